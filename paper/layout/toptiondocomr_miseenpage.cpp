// The layout of the items' drawings on the design pages.
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/ivaleurdefautdessin.h"
#include "paper/layout/seriesobjets.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpropappliomrdebsection.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tclassregistry.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebsection.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <set>

namespace {

// A kept question respondents answer is drawn as the ordinary element of
// its kept definition; the document builds that element and keeps it.
TObjetDV* ElementDessine(TObjetDV* Element)
{
    // When the kept question is not in a survey document, the question itself is returned. Null
    // comes back as null.
    if (auto* gardee = dynamic_cast<TDVQuestionConservee*>(Element))
        if (auto* document = dynamic_cast<TLDVNode*>(gardee->DocumentDV()))
            return document->ElementMontre(gardee);
    return Element;
}

TObjetDV* ElementDessine(TLDVNode& Document, int a)
{
    return ElementDessine(Document.GetObjetDV(a));
}

// The element is mapped first, so callers may pass the raw item and still reach the set of the
// element shown in its place. Null means there is no item, or no set of this kind.
TPropAppliOMR* JeuOMR(TObjetDV* Element)
{
    Element = ElementDessine(Element);
    return Element != nullptr ? dynamic_cast<TPropAppliOMR*>(Element->PropAppliOMR()) : nullptr;
}

// The items an item takes with it: a closed question its answers, a table
// start everything up to its table end.
int EtendueItem(const TLDVNode& Document, int a)
{
    // The layout loops add this result to their index. A closed question with 4 answers gives 5; a
    // table start at 10 with its end at 14 gives 5 too, and the loop goes on at 15. A table
    // without an end takes all the remaining items.
    const TObjetDV* e = Document.GetObjetDV(a);
    if (const auto* q = dynamic_cast<const TDVQuali*>(e))
        return 1 + q->Count();
    if (dynamic_cast<const TDVDebTableau*>(e) != nullptr) {
        const int fin = FinDuTableau(Document, a);
        return fin < Document.Count() ? fin - a + 1 : Document.Count() - a;
    }
    return 1;
}

// Images and inserted texts leave one more row below them.
bool AugmenteApres(const TObjetDV* e)
{
    return dynamic_cast<const TDVInsertTexte*>(e) != nullptr ||
           (e != nullptr && TClassRegistry::InheritsFrom(e->ClassName(), QStringLiteral("TDVImage")));
}

qint32 LargeurColonne(const TCustomOMR& Section)
{
    return Section.GetDroiteUneCol(1) - Section.GetGaucheUneCol(1);
}

// The width a drawing of an open section may take: one column, less the
// grid step that keeps it off the next column.
qint32 LargeurDansSection(const TCustomOMR* Section, const TPageAvecPb& Page)
{
    // Zero stands for no section limit; DessinImage then uses the room left on the page. A column
    // of 9000 with a step of 508 leaves 8492.
    if (Section == nullptr)
        return 0;
    return qMax(0, LargeurColonne(*Section) - Page.IncX());
}

// T and B bound the usable height of a page and are plain margins, not grid rows. X and Y are the
// place of the next drawing; they start on the reader grid and move as the layout goes on.
struct OrigineOMR
{
    qint32 T = 0;
    qint32 X = 0;
    qint32 Y = 0;
    qint32 B = 0;
};

// The conversion to the grid may answer a row or column before the margin, so both are pushed on
// step by step until they are inside it. With a margin of 1000, a first answer of 900 and a step
// of 400, Y becomes 1300. The step is at least 1, or the loops could run for ever.
OrigineOMR OrigineDePage(const TPageAvecPb& Page)
{
    OrigineOMR o;
    o.T = Page.MargeHaut();
    o.Y = Page.HautPDGToHautAUR(o.T);
    while (o.Y < o.T)
        o.Y += qMax(1, Page.IncY());
    o.X = Page.GauchePDGToGaucheAUR(Page.MargeGauche());
    while (o.X < Page.MargeGauche())
        o.X += qMax(1, Page.IncX());
    o.B = Page.TailleVerticalReel() - Page.MargeBas();
    return o;
}

// A picture of the document has no paper-form set that draws it: its
// drawing is made here, no wider than the room from X to the reader's first column
// (or the section's column) and no taller than the page's usable height,
// keeping its proportions. None for a file that gives no picture: the
// reader has nothing to read in it, so the form is not refused for it.
TOMR_GCustom* DessinImage(const TDVImage& Image, TPageAvecPb& Page, qint32 X, qint32 LgMax, qint32 HautMax)
{
    const qint32 pas = qMax(1, Page.IncX());
    qint32 largeur = LgMax > 0 ? LgMax : Page.TailleHorizontalReel() - Page.MargeDroiteIMP() - X;
    // Rounded down to whole grid steps: 9000 with a step of 508 gives 17 steps, so 8636. Less than
    // one step gives 0, and no drawing is made.
    largeur = largeur / pas * pas;
    if (largeur <= 0 || HautMax <= 0)
        return nullptr;
    // A picture that cannot be built becomes a null result here, so the layout's own handler does
    // not list it as a question left out.
    const auto construit = [&](qint32 Largeur) -> std::unique_ptr<TCustomOMR> {
        try {
            return CreeOMRParNom(QStringLiteral("TOMR_GImage"), &Page,
                                 {QString::number(Largeur), Image.Fichier(), QStringLiteral("0")});
        } catch (const Exception&) {
            return nullptr;
        }
    };
    std::unique_ptr<TCustomOMR> d = construit(largeur);
    if (d != nullptr && d->Height() > HautMax) {
        // The width shrinks in proportion to the height, then is rounded down to the grid: 8000 by
        // 12000 with 6000 allowed gives 4000, then 3556 with a step of 508. The product is taken
        // in 64 bits, as it can pass the 32-bit range. One reduction is tried; a result still too
        // tall is refused below.
        const qint32 reduite = qint32(qint64(d->Width()) * HautMax / d->Height()) / pas * pas;
        d = reduite > 0 ? construit(reduite) : nullptr;
    }
    auto* dessin = dynamic_cast<TOMR_GCustom*>(d.get());
    if (dessin == nullptr || dessin->Width() <= 0 || dessin->Height() <= 0 || dessin->Height() > HautMax)
        return nullptr;
    // Ownership passes to the caller once the checks have succeeded; on the earlier returns the
    // unique_ptr frees the drawing.
    d.release();
    return dessin;
}

} // namespace

// Looks at drawings already built and builds none, so the answer is -1 before the first layout
// even when pages were stored. SaveStream relies on that difference. The const_cast is there
// because LDVNode caches the document it finds.
qint32 TOptionDocOMR::NbPages() const
{
    TLDVNode* document = const_cast<TOptionDocOMR*>(this)->LDVNode();
    if (document == nullptr)
        return -1;
    qint32 plusGrand = -1;
    for (int i = 0; i < document->Count(); ++i)
        if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i)))
            if (TOMR_GCustom* d = jeu->ObjetDessin(); d != nullptr && d->NumPage() >= 0)
                plusGrand = qMax(plusGrand, d->NumPage());
    return plusGrand;
}

// GenereDessin calls this before it makes pages or drawings, so that both start from the current
// options. Without a page list there is nothing to update.
void TOptionDocOMR::MajConteneurPagesWithOptionDoc()
{
    TGPageListConception* l = ConteneurDesPages;
    if (l == nullptr)
        return;
    const TOptionsOMR& o = FOptionsOMR;
    l->SetIncY(o.IncY);
    l->SetRectoVerso(o.RectoVerso);
    l->SetColorRectAUR(o.CouleurRectAUR);
    l->SetDecalageQuestions(o.DecalQuest);
    l->SetDecalageReponses(o.DecalRep);
    l->SetDecalageColonnes(o.DecalCol);
    l->SetDecalageRubriques(o.DecalRub);
    l->SetFormeCoches(o.FormeCoches());
    l->SetImpPaysage(o.ImpPaysage);
    l->SetLargeurPage(o.LargeurPage);
    l->SetHauteurPage(o.HauteurPage);
    l->SetAugDessinBase(o.AugDessinBase);
}

// The option is set before the document is looked for, so it changes even outside a survey
// document. A set may have no question font, hence the null test.
void TOptionDocOMR::ChangePoliceQuestions(const TFont& Police)
{
    FOptionsOMR.PoliceQues.Assign(Police);
    if (TLDVNode* document = LDVNode())
        for (int i = 0; i < document->Count(); ++i)
            if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i)))
                if (TFont* p = jeu->PoliceQuestions())
                    p->Assign(Police);
}

void TOptionDocOMR::ChangePoliceReponses(const TFont& Police)
{
    FOptionsOMR.PoliceRep.Assign(Police);
    if (TLDVNode* document = LDVNode())
        for (int i = 0; i < document->Count(); ++i)
            if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i)))
                jeu->PoliceReponses().Assign(Police);
}

// The table test is made on the item itself; the other sets keep their column font.
void TOptionDocOMR::ChangePoliceColonnes(const TFont& Police)
{
    FOptionsOMR.PoliceColonnes.Assign(Police);
    if (TLDVNode* document = LDVNode())
        for (int i = 0; i < document->Count(); ++i)
            if (dynamic_cast<TDVDebTableau*>(document->GetObjetDV(i)) != nullptr)
                if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i)))
                    jeu->PoliceColonnes().Assign(Police);
}

// The class name is compared exactly: a set of the plain class is passed over, while sets of
// derived classes take the font.
void TOptionDocOMR::ChangePoliceRubriques(const TFont& Police)
{
    FOptionsOMR.PoliceRubriques.Assign(Police);
    if (TLDVNode* document = LDVNode())
        for (int i = 0; i < document->Count(); ++i)
            if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i));
                jeu != nullptr && jeu->ClassName() != QStringLiteral("TPropAppliOMR"))
                jeu->SetPoliceRubriques(Police);
}

// The fonts are copied first because each call below assigns its argument to the very option it
// comes from.
void TOptionDocOMR::ReinitPpliceWithOptionDoc()
{
    const TFont questions(FOptionsOMR.PoliceQues), reponses(FOptionsOMR.PoliceRep),
        colonnes(FOptionsOMR.PoliceColonnes), rubriques(FOptionsOMR.PoliceRubriques);
    ChangePoliceQuestions(questions);
    ChangePoliceReponses(reponses);
    ChangePoliceColonnes(colonnes);
    ChangePoliceRubriques(rubriques);
}

void TOptionDocOMR::TraduireLeDessin()
{
    TLDVNode* document = LDVNode();
    if (document == nullptr)
        return;
    // Translation is switched on for the length of the walk and off again after it.
    document->SetTraduire(true);
    for (int i = 0; i < document->Count() - 1; ++i) {
        TObjetDV* e = document->GetObjetDV(i);
        if (TPropAppliOMR* jeu = JeuOMR(e))
            jeu->TraduireItem();
        // The loop adds 1 itself, hence the - 1. A table of 5 items starting at 10 moves the index
        // to 14, and the walk goes on at 15.
        if (dynamic_cast<TDVDebTableau*>(e) != nullptr)
            i += EtendueItem(*document, i) - 1;
    }
    document->SetTraduire(false);
}

int TOptionDocOMR::IsReponseInTableau(const TObjetDV* Reponse)
{
    TLDVNode* document = LDVNode();
    if (document == nullptr)
        return -1;
    // An answer the document does not hold gives a negative index here, and the loop is then
    // skipped. Otherwise the walk goes backwards: a table end met before a table start means that
    // the answer stands after a closed table.
    const int i = document->IndexOfDVObjet(Reponse);
    // The first item is looked at too: a document may open with a table.
    for (int j = i - 1; j >= 0; --j) {
        const TObjetDV* e = document->GetObjetDV(j);
        if (dynamic_cast<const TDVFinTableau*>(e) != nullptr)
            return -1;
        if (dynamic_cast<const TDVDebTableau*>(e) != nullptr)
            return j;
    }
    return -1;
}

void TOptionDocOMR::EffacerMiseEnPage(TGPageListConception* ConteneurDePage)
{
    Q_UNUSED(ConteneurDePage);
    // The two halves have their own handlers, so a failure while forgetting the items' drawings
    // does not keep the floating ones from being dealt with.
    try {
        if (TLDVNode* document = LDVNode())
            for (int i = 0; i < document->Count(); ++i)
                if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(i)))
                    jeu->ClearDessin();
    } catch (...) {
    }
    // The generation option decides which floating drawings go with the
    // layout; kept ones are put back on their pages by the next layout.
    try {
        TListeObjFlottants& liste = FListeObjFlottants;
        const TOMR_CasserGraph casser = FOptionGeneration.CasserGraph;
        // Goes from the last to the first because Delete(i) moves the later entries down.
        for (qint32 i = liste.Count() - 1; i >= 0; --i) {
            TCustomObjetFlottant* f = liste.GetItem(i);
            // The link is noted before Delier removes it, since the decision below depends on it.
            // The drawing also leaves its page before it may be deleted, so that the page does not
            // keep a pointer to it.
            const bool lie = f->DessinLie != nullptr;
            f->Delier();
            if (TCustomPage* page = f->Parent())
                page->DeleteCetEnfant(f);
            if (casser == TOMR_CasserGraph::cgTous || (casser == TOMR_CasserGraph::cgNonLies && !lie))
                liste.Delete(i);
        }
    } catch (...) {
    }
}

// Works in one of two ways: it places all drawings anew, or puts the stored ones back on their
// pages. Both end with the same numbering of the tab orders. FUneMiseEnPage is set once a layout
// has run to the end; the early return without a document or a page list leaves it alone.
bool TOptionDocOMR::GenereDessin(bool& ModifManuelle, qint32& IdxSection)
{
    ModifManuelle = false;
    IdxSection = -1;
    FCutSectionSiTientPas = TDecoupSection::dsDemande;
    FCutSectionSiTropGrd = TDecoupSection::dsDemande;
    MajConteneurPagesWithOptionDoc();
    TLDVNode* document = LDVNode();
    TGPageListConception* pages = ConteneurDesPages;
    if (document == nullptr || pages == nullptr)
        return false;
    for (int i = 0; i < document->Count(); ++i)
        if (auto* jeu = dynamic_cast<TPropAppliOMRDebSection*>(JeuOMR(document->GetObjetDV(i))))
            jeu->SurUnePage = false;
    // The last item of the document is left out of the layout walks. An empty document gives -1,
    // and those loops do not run.
    const int fermeture = document->Count() - 1;
    auto nouvellePage = [&]() {
        const qint32 p = pages->AddPage(false, true, true);
        if (OnNouvellePage)
            OnNouvellePage(p);
        return p;
    };

    // A page index of -1 means that no layout was stored, so there are no positions to go back to
    // even when automatic layout is off.
    if (FNbPages == -1 || FMiseEnPageAuto) {
        document->SignaleQuestionsConserveesNonMontrees();
        RelancerMiseEnPage = false;
        // This must come before pages->Clear(): pages free the drawings they hold, so the sets
        // have to forget theirs and the floating drawings have to leave their pages first.
        EffacerMiseEnPage(pages);
        pages->Clear();
        pages->AddPage(false, true, true);
        if (OnInitConteneurDePage)
            OnInitConteneurDePage(this);
        // Fonts and table column widths are reset before the first drawing is built, because the
        // drawings take their size from the sets.
        ReinitPpliceWithOptionDoc();
        for (int i = 0; i < document->Count(); ++i)
            if (dynamic_cast<TDVDebTableau*>(document->GetObjetDV(i)) != nullptr)
                if (auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(JeuOMR(document->GetObjetDV(i))))
                    jeu->LargUneCol = FOptionsOMR.TabTailleCol;

        qint32 p = 0;
        OrigineOMR o = OrigineDePage(*pages->DonnePageIdx(0));
        const qint32 incY0 = pages->DonnePageIdx(0)->IncY();
        const qint32 margeHaut0 = pages->DonnePageIdx(0)->MargeHaut();
        // The open section: its start drawing, the column being filled.
        TCustomOMR* section = nullptr;
        qint32 colonne = 0;
        TCustomOMR* dernierPose = nullptr;
        // A column break chosen by the designer: the section keeps the
        // columns as laid out instead of having them shared out again.
        bool sautDeColonneVu = false;
        // Also resets the column: a section that goes on over the page starts again in column 1.
        // The origin is read from the new page, whose margins may differ.
        const auto ouvrePage = [&]() {
            p = nouvellePage();
            o = OrigineDePage(*pages->DonnePageIdx(p));
            colonne = 1;
        };
        // The section ends where the layout stands; its drawings are then
        // shared out over its columns on the last page.
        const auto fermeSection = [&]() {
            TPageAvecPb* page = pages->DonnePageIdx(p);
            std::unique_ptr<TCustomOMR> cree = CreeOMRParNom(QStringLiteral("TOMR_GFinSection2"), page, {});
            // The section is marked as closed before anything else, so the state is right even
            // when no end drawing can be made.
            TCustomOMR* ouverte = section;
            section = nullptr;
            if (cree == nullptr)
                return;
            TCustomOMR* fin = cree.release();
            // The end is placed with its foot at the current position, so it takes no extra
            // height.
            fin->SetHaut(o.Y - fin->Height());
            fin->SetGauche(page->GauchePDGToGaucheAUR(page->MargeGauche()));
            page->AjouteEnfant(fin);
            ouverte->AjouteFinSection(fin, false);
            fin->SetSection(ouverte);
            // Without a column break the drawings are shared out over the columns, which changes
            // the foot of the section; the end then moves to the bottom returned. With a break the
            // columns stay as they were filled.
            if (!sautDeColonneVu) {
                const qint32 derniere = pages->Count() - 1;
                const qint32 bas =
                    pages->DonnePageIdx(derniere)->OptimiseSectionV3ApresGenDessin(ouverte, derniere, false);
                // A page without sections answers no bottom: the end stays
                // where the layout stands.
                if (bas >= 0)
                    fin->SetHaut(bas - fin->Height());
            }
            o.Y = fin->Bas();
        };
        // The next column of the open section, on this page.
        const auto colonneSuivante = [&]() {
            TPageAvecPb* ici = pages->DonnePageIdx(p);
            // colonne still holds the number of the column just filled, so from column 1 the next
            // one starts one column width to the right of the margin.
            o.X = ici->GauchePDGToGaucheAUR(ici->MargeGauche()) + LargeurColonne(*section) * colonne;
            // On the page of the section's start, the new column begins at the height of that
            // start, level with the first column. On a later page it begins at the first grid row
            // below the margin.
            if (section->Parent() == ici) {
                o.Y = section->Haut();
            } else {
                o.Y = ici->HautPDGToHautAUR(ici->MargeHaut());
                while (o.Y < margeHaut0)
                    o.Y += qMax(1, incY0);
            }
            ++colonne;
        };
        for (int a = 0; a < fermeture; a += EtendueItem(*document, a)) {
            TObjetDV* e = ElementDessine(*document, a);
            TPropAppliOMR* jeu = JeuOMR(e);
            const bool debutSection = dynamic_cast<TDVDebSection*>(e) != nullptr;
            // Sections do not nest: a new start closes the open one. The left edge goes back to
            // the margin because the layout may have been in a later column.
            if (debutSection && section != nullptr) {
                fermeSection();
                o.X = OrigineDePage(*pages->DonnePageIdx(p)).X;
            }
            if (debutSection)
                colonne = 1;
            TPageAvecPb* page = pages->DonnePageIdx(p);
            TOMR_GCustom* d = nullptr;
            // Both ways of building a drawing are inside the handler. After a failure the loop
            // goes on with the next item, and the message waits on the page for the later refusal.
            try {
                d = jeu != nullptr ? jeu->GetDessin(page, LargeurDansSection(section, *page)) : nullptr;
                if (const auto* image = dynamic_cast<const TDVImage*>(e); image != nullptr && d == nullptr)
                    d = DessinImage(*image, *page, o.X, LargeurDansSection(section, *page), o.B - o.T);
            } catch (const Exception& ex) {
                // A question that cannot be drawn does not stop the layout:
                // the rest of the form is laid out, and the reader files and
                // the print are refused with its message.
                page->FQuestionsNonDessinees << QuestionLaisseeDeCote(jeu, ex.Message(), false);
                continue;
            }
            // Built now from a question the reader would read nothing of: left
            // off like a question that cannot be drawn, rather than printed
            // without a place among the fields. One rebuilt from its record
            // stays drawn, as stored, and is refused with the reader files.
            if (d != nullptr && jeu != nullptr && jeu->ChangerPositionDessin && d == jeu->ObjetDessin())
                if (const QString refus = RefusQuestionSansLecture(*d); !refus.isEmpty()) {
                    // The set forgets the drawing before it is deleted, so it keeps no pointer to
                    // freed memory. The drawing is not on a page yet.
                    jeu->ClearDessin();
                    delete d;
                    page->FQuestionsNonDessinees << QuestionLaisseeDeCote(jeu, refus, true);
                    continue;
                }
            if (d == nullptr) {
                // A column break has no drawing: the rest of the section goes
                // to its next column, when it has one.
                if (dynamic_cast<TDVSautCol*>(e) != nullptr && section != nullptr &&
                    section->NbCol() >= colonne + 1) {
                    // In a section of 2 columns, a break met in column 1 passes the test (2 >= 2)
                    // and moves on; one met in column 2 does not (2 >= 3) and is ignored.
                    sautDeColonneVu = true;
                    colonneSuivante();
                }
                continue;
            }
            d->SetObjSaisie(e);
            // The start becomes the open section before SetSection below, so it is also recorded
            // as a member of its own section.
            if (debutSection) {
                section = d;
                sautDeColonneVu = false;
            }
            d->SetSection(section);
            // The first item stays at the page origin. For the others the gap is the option less
            // one row of the first page: from 5000, with a gap of 600 and a step of 400, the next
            // drawing is tried at 5200. In the grid mode the drawing's own conversion to the
            // reader rows takes the place of the gap.
            if (a > 0)
                o.Y = FRespecterLesValeurOMR ? d->HautPDGToHautAUR(o.Y)
                                             : o.Y + FOptionsOMR.EspaceInterQuestionY - incY0;
            o.X = d->GauchePDGToGaucheAUR(o.X);
            if (d->Height() > o.B - o.T && OnDessinTropGrand) {
                TDecoupSection decision = FCutSectionSiTropGrd;
                bool repeter = false;
                OnDessinTropGrand(a, decision, repeter, true);
            }
            // A drawing settles on the reader rows where it is put and may
            // grow by part of a row: its foot is taken where it will stand.
            bool depasse = o.Y + d->Height() > o.B;
            // The first test uses the height alone and can miss the growth caused by snapping. The
            // drawing is therefore put in place for a trial and its real foot compared; the final
            // position is set further down.
            if (!depasse && o.Y >= o.T) {
                d->SetHaut(o.Y);
                depasse = d->Bas() > o.B;
            }
            // A drawing that does not fit has four outcomes: it stays on a page that is still
            // empty, opens a page when there is no further column, takes the section's start along
            // to a new page when that start was the last thing placed, or goes to the next column.
            if (depasse) {
                if (page->EnfantCount() == 0) {
                    // Nothing stands on this page yet: a drawing taller than
                    // a page would pass the next one's foot just the same,
                    // and this one would stay blank.
                } else if (section == nullptr || d == section || colonne >= section->NbCol()) {
                    ouvrePage();
                } else if (dernierPose == section) {
                    // A start never stays alone at the foot of a page.
                    TPageAvecPb* avant = pages->DonnePageIdx(p);
                    ouvrePage();
                    // The start leaves the old page before the new one takes it, since a drawing
                    // held by two pages would be freed twice. Its top is set from the new page's
                    // origin.
                    avant->DeleteCetEnfant(section);
                    section->SetHaut(o.Y);
                    pages->DonnePageIdx(p)->AjouteEnfant(section);
                } else {
                    colonneSuivante();
                }
                // The page may have changed above, and the drawing must be added to the one the
                // layout now stands on.
                page = pages->DonnePageIdx(p);
            }
            d->SetGauche(o.X);
            d->SetHaut(o.Y);
            // The setter snaps to the grid and may settle above the top margin, so the drawing is
            // moved down row by row until it is inside. With a margin of 1000, a top of 900 and a
            // step of 400, it ends at 1300 if that is a reader row.
            while (d->Haut() < o.T)
                d->SetHaut(d->Haut() + qMax(1, page->IncY()));
            d->SetNumCol(section != nullptr ? colonne : 1);
            // Saved once the position is final.
            d->SavePositionInit();
            // A section start does not push the position down: what follows is placed from the
            // height of the start itself, and the later columns also begin there.
            if (!debutSection)
                o.Y = d->Bas();
            if (FOptionsOMR.AugDessinBase && AugmenteApres(e))
                o.Y += page->IncY();
            page->AjouteEnfant(d);
            if (OnDessin)
                OnDessin(a);
            dernierPose = d;
        }
        // The last section has no following start to close it, so it is closed here.
        if (section != nullptr)
            fermeSection();
        RelancerMiseEnPage = false;
        // Done after the items, when the number of pages is known. A floating drawing without a
        // page number goes to the first page; one whose page lies beyond the last makes the
        // missing pages.
        for (qint32 i = 0; i < FListeObjFlottants.Count(); ++i) {
            TCustomObjetFlottant* f = FListeObjFlottants.GetItem(i);
            const qint32 numPage = qMax(0, f->NumPage());
            while (pages->Count() <= numPage)
                nouvellePage();
            pages->DonnePageIdx(numPage)->AjouteEnfant(f);
        }
    } else {
        if (pages->Count() == 0)
            nouvellePage();
        // FNbPages is the index of the last page, not a count: with 3 stored and one page there
        // already, three more give pages 0 to 3.
        for (qint32 k = 0; k < FNbPages; ++k)
            nouvellePage();
        // A drawing already held by its page (a rebuild over pages that
        // were kept) is not added twice: the page would free it twice.
        const auto surSaPage = [](const TCustomOMR* d) {
            return d->Parent() != nullptr && d->Parent()->IndexOf(d) >= 0;
        };
        TCustomOMR* section = nullptr;
        qint32 perdus = 0;
        // What this layout cannot draw is judged again on the document as
        // it stands.
        for (qint32 p = 0; p < pages->Count(); ++p)
            pages->DonnePageIdx(p)->FQuestionsNonDessinees.clear();
        // The items the form shows by themselves, as the automatic layout
        // walks them: neither a closed question's answers nor a table's rows.
        int prochainItem = 0;
        // Goes through the items one by one, unlike the automatic walk. With a closed question at
        // 3 that has 2 answers, item is true at 3, false at 4 and 5, and true again at 6.
        for (int a = 0; a < fermeture && a < document->Count(); ++a) {
            const bool item = a == prochainItem;
            if (item)
                prochainItem = a + EtendueItem(*document, a);
            TObjetDV* e = ElementDessine(*document, a);
            TPropAppliOMR* jeu = JeuOMR(e);
            TPageAvecPb* courante = pages->Page();
            const qint32 lgMax = courante != nullptr ? LargeurDansSection(section, *courante) : 0;
            // Tells an item with a stored drawing from one added later; the first counts as lost
            // when it comes back without a page.
            const bool enregistre = jeu != nullptr && !jeu->DessinMemoire().isEmpty();
            TOMR_GCustom* d = nullptr;
            try {
                d = jeu != nullptr ? jeu->GetDessin(courante, lgMax) : nullptr;
            } catch (const Exception& ex) {
                // As in the automatic layout: the rest of the form is laid
                // out, and the reader files and the print are refused with
                // the message.
                (courante != nullptr ? courante : pages->DonnePageIdx(0))->FQuestionsNonDessinees
                    << QuestionLaisseeDeCote(jeu, ex.Message(), false);
                continue;
            }
            if (d == nullptr)
                continue;
            const bool debutSection = dynamic_cast<TDVDebSection*>(e) != nullptr;
            if (debutSection)
                section = d;
            d->SetObjSaisie(e);
            d->SetSection(section);
            const qint32 numPage = d->NumPage();
            if (numPage == -1) {
                // Never placed, so held by no page. An item added since the
                // layout was stored has no place yet; one whose stored
                // place did not come back is lost, and said so. A question the
                // reader would read nothing of, which the automatic layout left
                // off for that, is refused again: the form would be read
                // without it.
                if (item)
                    if (const QString refus = RefusQuestionSansLecture(*d); !refus.isEmpty())
                        (courante != nullptr ? courante : pages->DonnePageIdx(0))->FQuestionsNonDessinees
                            << QuestionLaisseeDeCote(jeu, refus, true);
                // The section start is about to be deleted, so the items after it must not be
                // attached to it.
                if (d == section)
                    section = nullptr;
                delete d;
                jeu->ClearDessin();
                if (enregistre)
                    ++perdus;
                continue;
            }
            // The stored page number can lie beyond the pages made so far, for example when the
            // stored last index was too low.
            while (numPage >= pages->Count())
                nouvellePage();
            if (!surSaPage(d))
                pages->DonnePageIdx(numPage)->AjouteEnfant(d);
            if (OnDessin)
                OnDessin(a);
            // Section ends are not items of the document, so this walk would not meet them; they
            // are placed along with their start. An end without a page number goes to the first
            // page.
            if (debutSection)
                for (TCustomOMR* fin : d->FinsSection()) {
                    const qint32 pageFin = qMax(0, fin->NumPage());
                    while (pageFin >= pages->Count())
                        nouvellePage();
                    if (!surSaPage(fin))
                        pages->DonnePageIdx(pageFin)->AjouteEnfant(fin);
                    fin->SetSection(d);
                }
        }
        // One message with the total, after the walk, instead of one for each drawing.
        if (perdus > 0)
            ShowMessageBox(QStringLiteral("%1 dessin(s) de la mise en page enregistrée n'ont pas pu être "
                                          "replacés sur leur page.")
                               .arg(perdus),
                           MB_OK | MB_ICONWARNING);
        for (qint32 i = 0; i < FListeObjFlottants.Count(); ++i) {
            // Unlike the automatic layout, a floating drawing without a page number stays off the
            // pages here, and one that already has a parent is left where it is.
            TCustomObjetFlottant* f = FListeObjFlottants.GetItem(i);
            if (f->NumPage() == -1 || f->Parent() != nullptr)
                continue;
            const qint32 numPage = f->NumPage();
            while (numPage >= pages->Count())
                nouvellePage();
            pages->DonnePageIdx(numPage)->AjouteEnfant(f);
        }
        // A second walk, made once the floating drawings are on their pages, lets each item's
        // drawing find its own among them. A failure in one drawing does not stop the others.
        for (int a = 0; a < fermeture; ++a)
            if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(a)))
                if (TOMR_GCustom* d = jeu->ObjetDessin()) {
                    try {
                        d->ChargeFlottants(FListeObjFlottants);
                    } catch (...) {
                    }
                }
    }

    // Numbers run from 0 in document order without gaps, since the counter moves on just for
    // drawings that want a tab order.
    qint32 ordre = 0;
    for (int a = 0; a < fermeture; ++a)
        if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(a)))
            if (TOMR_GCustom* d = jeu->ObjetDessin(); d != nullptr && d->FWantTabOrder)
                d->SetTabOrder(ordre++);
    FUneMiseEnPage = true;
    return false;
}

namespace {

// The lowest grid row a drawing may reach on the page.
qint32 BasUtileGrille(const TPageAvecPb& Page)
{
    // Works like HautGrille in the other direction: with a limit of 28000, a grid answer of 28200
    // and a step of 400, the result is 27800. A step of zero or less skips the loop, which could
    // not end otherwise.
    const qint32 limite = Page.TailleVerticalReel() - Page.MargeBas();
    qint32 b = Page.HautPDGToHautAUR(limite);
    while (Page.IncY() > 0 && b > limite)
        b -= Page.IncY();
    return b;
}

// With a margin of 1000, a grid answer of 900 and a step of 400, the result is 1300.
qint32 HautGrille(const TPageAvecPb& Page)
{
    qint32 h = Page.HautPDGToHautAUR(Page.MargeHaut());
    while (Page.IncY() > 0 && h < Page.MargeHaut())
        h += Page.IncY();
    return h;
}

} // namespace

void TOptionDocOMR::MajDessinV2()
{
    TLDVNode* document = LDVNode();
    TGPageListConception* pages = ConteneurDesPages;
    if (document == nullptr || pages == nullptr || pages->Count() == 0)
        return;
    // Remembered because adding pages and drawings may change them; both are put back at the end.
    const qint32 pageCourante = pages->ItemIndex();
    TPageAvecPb* pageSel = pages->Page();
    TCustomOMR* selection = pageSel != nullptr ? pageSel->Sel() : nullptr;
    const int fermeture = document->Count() - 1;
    // The drawings are built in a first pass and placed in a second. The list is in item order, so
    // when a new drawing is found below as the nearest earlier one, it already stands on its page.
    QList<std::pair<TOMR_GCustom*, int>> nouveaux;
    for (int a = 0; a < fermeture; a += EtendueItem(*document, a)) {
        TObjetDV* e = ElementDessine(*document, a);
        TPropAppliOMR* jeu = JeuOMR(e);
        if (jeu == nullptr || jeu->ObjetDessin() != nullptr)
            continue;
        TOMR_GCustom* d = jeu->GetDessin(pages->DonnePageIdx(0), 0);
        if (d == nullptr)
            continue;
        d->SetObjSaisie(e);
        d->SetNumCol(1);
        nouveaux << std::pair{d, a};
    }
    if (nouveaux.isEmpty())
        return;
    for (const auto& [d, a] : nouveaux) {
        const QString classeJeu = JeuOMR(document->GetObjetDV(a))->ClassName();
        // The drawing of the nearest earlier item of the same kind of set.
        TOMR_GCustom* q = nullptr;
        // An earlier set also matches when its class derives from that of the new item's set. Sets
        // without a drawing are passed over.
        for (int j = a - 1; j >= 0 && q == nullptr; --j)
            if (TPropAppliOMR* autre = JeuOMR(document->GetObjetDV(j));
                autre != nullptr && autre->ObjetDessin() != nullptr &&
                TClassRegistry::InheritsFrom(autre->ClassName(), classeJeu))
                q = autre->ObjetDessin();
        // With no such drawing, or one that is on none of these pages, the index is -1 and the new
        // drawing goes to the top of the first page.
        const qint32 g = q != nullptr ? pages->IndexOf(q->Parent()) : -1;
        TPageAvecPb* page = nullptr;
        qint32 haut = 0;
        if (g < 0) {
            page = pages->DonnePageIdx(0);
            haut = HautGrille(*page);
        } else {
            TPageAvecPb* pageQ = pages->DonnePageIdx(g);
            const qint32 bas = BasUtileGrille(*pageQ);
            // With the lowest row at 27800 and the neighbour's foot at 26000, a height of 1500
            // ends at 27500 and fits; a height of 2000 would end at 28000 and goes to the next
            // page.
            if (q->Bas() < bas && q->Bas() + d->Height() <= bas) {
                page = pageQ;
                haut = q->Bas();
            } else {
                // A page is added when the neighbour is on the last one; otherwise page g + 1
                // exists already.
                if (g == pages->Count() - 1) {
                    const qint32 p = pages->AddPage(false, false, false);
                    if (OnNouvellePage)
                        OnNouvellePage(p);
                }
                page = pages->DonnePageIdx(g + 1);
                haut = HautGrille(*page);
            }
        }
        page->AjouteEnfant(d);
        d->SetGauche(page->MargeGauchePDG());
        d->SetHaut(haut);
        d->SavePositionInit();
        if (OnDessin)
            OnDessin(a);
    }
    qint32 ordre = 0;
    for (int a = 0; a < fermeture; ++a)
        if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(a)))
            if (TOMR_GCustom* d = jeu->ObjetDessin(); d != nullptr && d->FWantTabOrder)
                d->SetTabOrder(ordre++);
    pages->SetItemIndex(pageCourante);
    if (selection != nullptr)
        pages->SelectionneDessin(selection);
}

void TOptionDocOMR::RemiseEnFormeAutoSection(int NumSection)
{
    TLDVNode* document = LDVNode();
    TGPageListConception* pages = ConteneurDesPages;
    if (document == nullptr || pages == nullptr || NumSection < 0 || NumSection >= document->Count())
        return;
    auto* item = dynamic_cast<TDVDebSection*>(document->GetObjetDV(NumSection));
    TPropAppliOMR* jeu = item != nullptr ? JeuOMR(item) : nullptr;
    TCustomOMR* section = jeu != nullptr ? jeu->ObjetDessin() : nullptr;
    const qint32 pageSection = section != nullptr ? pages->IndexOf(section->Parent()) : -1;
    if (pageSection < 0)
        return;
    // The new number of columns must be in the drawing before the column width is read further
    // down. A count below 1 is raised to 1.
    section->Reinit({QString::number(qMax(1, item->NbCol))});
    // The next section start only: when it has no drawing, no section
    // after it is moved in its stead.
    TCustomOMR* sectionSuivante = nullptr;
    for (int i = NumSection + 1; i < document->Count(); ++i)
        if (dynamic_cast<TDVDebSection*>(document->GetObjetDV(i)) != nullptr) {
            if (TPropAppliOMR* autre = JeuOMR(document->GetObjetDV(i)))
                sectionSuivante = autre->ObjetDessin();
            break;
        }
    // The end is taken off its page while the members are laid out again. Its old page and top are
    // kept to work out afterwards how far the section grew or shrank.
    TCustomOMR* fin = section->DessinFinSection();
    qint32 pageFin = -1;
    qint32 hautFin = 0;
    if (fin != nullptr && fin->Parent() != nullptr) {
        pageFin = pages->IndexOf(fin->Parent());
        hautFin = fin->Haut();
        fin->Parent()->DeleteCetEnfant(fin);
    }

    // Members can stand on the section's page or on later ones, so all pages from there on are
    // searched. Drawings without an item, such as the section end, are not taken.
    QList<std::pair<int, TCustomOMR*>> membres;
    for (qint32 p = pageSection; p < pages->Count(); ++p) {
        TPageAvecPb* page = pages->DonnePageIdx(p);
        // The page's members are listed first because removing children during the walk would
        // shift the indexes.
        QList<TCustomOMR*> ici;
        for (qint32 i = 0; i < page->EnfantCount(); ++i)
            if (TCustomOMR* d = page->GetEnfant(i);
                d != section && d->Section() == section && d->ObjSaisie() != nullptr)
                ici.append(d);
        for (TCustomOMR* d : std::as_const(ici)) {
            const int idx = document->IndexOfDVObjet(dynamic_cast<TObjetDV*>(d->ObjSaisie()));
            // Rebuilds the same drawing object, so the pointer d stays good for the steps after
            // it.
            FormeInitiale2(idx);
            page->DeleteCetEnfant(d);
            membres.append({idx, d});
        }
    }
    // The drawings were collected by page and by their order on it; sorting by item index brings
    // back the document order before they are placed.
    std::stable_sort(membres.begin(), membres.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const qint32 largeur = LargeurColonne(*section);
    qint32 p = pageSection;
    TPageAvecPb* page = pages->DonnePageIdx(p);
    qint32 x = page->MargeGauchePDG();
    qint32 y = section->Haut();
    qint32 colonne = 1;
    for (const auto& [idx, d] : std::as_const(membres)) {
        // In column 1 of 2, an overflow moves to the margin plus one column width and column 2, at
        // the height of the section's start when it is on this page. In the last column it moves
        // to the next page, added if need be, and back to column 1.
        if (y + d->Height() > page->TailleVerticalReel() - page->MargeBas()) {
            if (colonne < section->NbCol()) {
                x = page->MargeGauchePDG() + largeur * colonne;
                y = section->Parent() == page ? section->Haut() : HautGrille(*page);
                ++colonne;
            } else {
                if (++p >= pages->Count()) {
                    p = pages->AddPage(false, true, true);
                    if (OnNouvellePage)
                        OnNouvellePage(p);
                }
                page = pages->DonnePageIdx(p);
                x = page->MargeGauchePDG();
                y = HautGrille(*page);
                colonne = 1;
            }
        }
        page->AjouteEnfant(d);
        d->SetGauche(x);
        d->SetHaut(y);
        d->SetSection(section);
        d->SetNumCol(colonne);
        y = d->Bas();
    }
    const qint32 bas = page->OptimiseSectionV3ApresGenDessin(section, p, true);
    // What follows concerns the section end and the distance to the next section, so without an
    // end there is nothing left to do.
    if (fin == nullptr)
        return;
    if (bas >= 0)
        fin->SetHaut(bas - fin->Height());
    page->AjouteEnfant(fin);

    // The next section keeps its distance to this one's end.
    auto* pageSuivante =
        sectionSuivante != nullptr ? dynamic_cast<TPageAvecPbOMR*>(sectionSuivante->Parent()) : nullptr;
    const qint32 pas = pages->DonnePageIdx(pageSection)->IncY();
    // The next section is moved when this one ends on the same page as before; on another page the
    // two tops could not be compared. An end that had no page gives -1 and stops here too.
    if (pageSuivante == nullptr || p != pageFin || pas <= 0)
        return;
    // An end that goes from 12000 to 13200 with a step of 400 gives 3, so three moves down; a
    // negative result moves up as many rows, and 0 makes no move. The moves stop early when one is
    // refused, or when a move down has carried the section to another page.
    const qint32 d = (fin->Haut() - hautFin) / pas;
    const TDirection sens = d >= 1 ? TDirection::dBas : TDirection::dHaut;
    for (qint32 n = qAbs(d); n > 0; --n)
        if (!pageSuivante->Deplacement2(sectionSuivante, sens, false) ||
            (sens == TDirection::dBas && sectionSuivante->Parent() != pageSuivante))
            break;
}

// An index out of range is ignored, so callers may pass the result of a failed search. The drawing
// is changed in place and not replaced, which keeps pointers to it good. A width of 0 is passed
// for a drawing that is not locked.
void TOptionDocOMR::FormeInitiale2(int Idx)
{
    TLDVNode* document = LDVNode();
    if (document == nullptr || Idx < 0 || Idx >= document->Count())
        return;
    TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(Idx));
    TOMR_GCustom* d = jeu != nullptr ? jeu->ObjetDessin() : nullptr;
    if (d == nullptr)
        return;
    d->Reinit(jeu->ConstruitChaineInitDessin(d->Bloque() ? d->Width() : 0));
}

void TOptionDocOMR::LoadFusionPanel(const QStringList& Entetes, const QStringList& Valeurs,
                                    QList<std::pair<QString, qint32>>& References)
{
    References.clear();
    FListeObjFlottants.LoadFusionPanel(Entetes, Valeurs);
    TLDVNode* document = LDVNode();
    if (document == nullptr)
        return;
    TGPageListConception* pages = ConteneurDesPages;
    // For a document whose file is a layout of the older program, the page list is marked as
    // loading from it while the values are put in; the mark is removed after the loop.
    const bool ancien = pages != nullptr && IsFichierOMR1(document->Fichier());
    if (ancien)
        pages->SetLoadingFromOMR1(true);
    for (int i = 0; i < document->Count(); ++i) {
        TObjetDV* e = ElementDessine(*document, i);
        if (dynamic_cast<TDVQuali*>(e) == nullptr && dynamic_cast<TDVQuanti*>(e) == nullptr)
            continue;
        TPropAppliOMR* jeu = JeuOMR(e);
        TOMR_GCustom* d = jeu != nullptr ? jeu->ObjetDessin() : nullptr;
        const auto* defaut = dynamic_cast<const IValeurDefautDessin*>(d);
        if (defaut == nullptr)
            continue;
        const QString valeur = defaut->ValeurDefautDessin();
        if (!valeur.startsWith(QLatin1Char('@')))
            continue;
        // Noted even when no header matches, so the list holds each default that names a field,
        // whether or not it was replaced.
        References << std::pair{valeur, qint32(i)};
        // "@Nom" is looked up as "[Nom]" without regard to case. The first matching header wins,
        // and a header beyond the end of the values gives an empty text.
        const QString cle = QLatin1Char('[') + valeur.mid(1) + QLatin1Char(']');
        for (qsizetype k = 0; k < Entetes.size(); ++k)
            if (Entetes.at(k).compare(cle, Qt::CaseInsensitive) == 0) {
                d->MajValeurDefaut(k < Valeurs.size() ? Valeurs.at(k) : QString());
                break;
            }
    }
    if (ancien)
        pages->SetLoadingFromOMR1(false);
}

void TOptionDocOMR::LoadFusionPanel_RemetAncienneValeurs(const QList<std::pair<QString, qint32>>& References)
{
    TLDVNode* document = LDVNode();
    if (document == nullptr)
        return;
    for (const auto& [texte, index] : References) {
        // The index was noted when the values were put in, so it is checked against the document
        // as it is now. The same two kinds of question are accepted as there.
        if (index < 0 || index >= document->Count())
            continue;
        TObjetDV* e = ElementDessine(*document, index);
        if (dynamic_cast<TDVQuali*>(e) == nullptr && dynamic_cast<TDVQuanti*>(e) == nullptr)
            continue;
        if (TPropAppliOMR* jeu = JeuOMR(e))
            if (TOMR_GCustom* d = jeu->ObjetDessin())
                d->MajValeurDefaut(texte);
    }
}

void TOptionDocOMR::MajDessin(TGPageListConception* ConteneurDePage)
{
    TLDVNode* document = LDVNode();
    if (document == nullptr || ConteneurDePage == nullptr || ConteneurDePage->Count() == 0)
        return;
    TGPageListConception& pages = *ConteneurDePage;
    qint32 p = pages.Count() - 1;
    TPageAvecPb* page = pages.DonnePageIdx(p);
    qint32 x = page->MargeGauchePDG();
    qint32 limite = page->TailleVerticalReel() - page->MargeBas();
    // The new drawings go below what is already on the last page.
    qint32 y = page->GetHautPourInsertionDessin();
    const int fermeture = document->Count() - 1;
    for (int a = 0; a < fermeture; a += EtendueItem(*document, a)) {
        TObjetDV* e = ElementDessine(*document, a);
        TPropAppliOMR* jeu = JeuOMR(e);
        if (jeu == nullptr)
            break;
        if (jeu->ObjetDessin() != nullptr)
            continue;
        // The kind of item decides which page the drawing is built for: the last page for the
        // first group, the list's current page for the second. Other kinds keep a null page and
        // get no drawing here.
        TPageAvecPb* surPage = nullptr;
        if (dynamic_cast<TDVQuali*>(e) != nullptr || dynamic_cast<TDVQuanti*>(e) != nullptr ||
            dynamic_cast<TDVTexte*>(e) != nullptr || dynamic_cast<TDVDebTableau*>(e) != nullptr)
            surPage = pages.DonnePageIdx(p);
        else if (dynamic_cast<TDVDate*>(e) != nullptr || dynamic_cast<TDVHeure*>(e) != nullptr ||
                 dynamic_cast<TDVInsertTexte*>(e) != nullptr)
            surPage = pages.Page();
        TOMR_GCustom* d = surPage != nullptr ? jeu->GetDessin(surPage, 0) : nullptr;
        if (d == nullptr)
            continue;
        d->SetObjSaisie(e);
        // Both coordinates are put on the reader grid by the drawing itself before its height is
        // checked against the limit.
        y = d->HautPDGToHautAUR(y);
        x = d->GauchePDGToGaucheAUR(x);
        // On a new page the drawing starts at the first grid row inside the margin, and from then
        // on the limit is that page's FBasMinimum.
        if (y + d->Height() > limite) {
            p = pages.AddPage(false, true, true);
            if (OnNouvellePage)
                OnNouvellePage(p);
            page = pages.DonnePageIdx(p);
            x = page->MargeGauchePDG();
            y = page->HautPDGToHautAUR(page->MargeHaut());
            while (page->IncY() > 0 && y < page->MargeHaut())
                y += page->IncY();
            limite = page->FBasMinimum;
        }
        d->SetGauche(x);
        d->SetHaut(y);
        d->SavePositionInit();
        pages.DonnePageIdx(p)->AjouteEnfant(d);
        if (OnDessin)
            OnDessin(a);
        // Leaves one grid row free below the drawing just placed.
        y = d->Bas() + pages.DonnePageIdx(p)->IncY();
    }
    // Covers the drawings that were there before as well, so that old and new ones share one
    // sequence in document order.
    qint32 ordre = 0;
    for (int a = 0; a < fermeture; ++a)
        if (TPropAppliOMR* jeu = JeuOMR(document->GetObjetDV(a)))
            if (TOMR_GCustom* d = jeu->ObjetDessin(); d != nullptr && d->FWantTabOrder)
                d->SetTabOrder(ordre++);
}
