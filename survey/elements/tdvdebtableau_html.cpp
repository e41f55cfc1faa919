// Page output of a table of questions: the choice of layout, the grid model
// filled row by row, the layouts over N columns and of cursors, the older
// direct layout and the Flash view.
#include "survey/elements/tdvdebtableau.h"

#include "base/format.h"
#include "base/tlist2int.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/imagefichier.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/colonnestableau.h"
#include "survey/elements/largeurzeropolice.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/scripts/parametreselement.h"
#include "survey/scripts/parcoursdocument.h"

#include <cmath>

namespace {

// Gives null for a null page list, a negative index or one past the last page, so callers have one
// test to make before they write to the page.
TDVPageHTML* PageDe(TLDVPageHTML* PHtm, int Idx)
{
    return PHtm && Idx >= 0 && Idx < PHtm->Count() ? PHtm->GetItem(Idx) : nullptr;
}

QString Guillemets(const QString& Texte)
{
    return QLatin1Char('"') + Texte + QLatin1Char('"');
}

// Joins with CR LF and adds none after the last line, so several lines of markup can be stored as
// the text of one cell.
QString LignesJointesTableau(const TStringList& Lignes)
{
    return Lignes.ToQStringList().join(QLatin1String("\r\n"));
}

// Tests by class name, so the class's own header is not needed here. A null element gives false,
// which lets callers pass the result of a look-up without testing it first.
bool EstDe(const TObjetDV* Element, const char* Classe)
{
    return Element && InheritsFrom(Element, QString::fromLatin1(Classe));
}

// The presentation number of a closed question; -1 for any other element.
int PresentationQuali(const TObjetDV* Element)
{
    // The cast is tried after the class test; if either fails, the result is -1. Tests such as ">
    // 0" therefore reject null, other classes and presentation 0 together.
    const auto* q = EstDe(Element, "TDVQuali") ? dynamic_cast<const IQuestionQuali*>(Element) : nullptr;
    return q ? q->NumeroPresentation() : -1;
}

// Answer count of a closed question shown as boxes, minus 1; else 1.
int ColspanTitreAncien(const TObjetDV* Element)
{
    // A value above 0 proves that the cast to IQuestionQuali succeeded, so the cast below can be
    // dereferenced without a test. With 5 real answers the title spans 4 columns.
    const int p = PresentationQuali(Element);
    if (p <= 0)
        return 1;
    return dynamic_cast<const IQuestionQuali*>(Element)->NbReponsesReelles() - 1;
}

// 1-based: the page breaks met before the element.
int NumeroPageElement(const IDocumentDV& Document, int Index)
{
    // A break at Index itself is not counted. With breaks at 3 and 8, element 8 is on page 2 and
    // element 9 on page 3.
    int page = 1;
    for (int i = 0; i < Index && i < Document.Count(); ++i)
        if (Document.GetObjetDV(i)->GetIsLikeSautdepage())
            ++page;
    return page;
}

// The XML text of a label or a name in an attribute.
QString EchappeXml(const QString& Texte)
{
    // Replaces <, >, & and the double quote, so the result fits between double quotes. Apostrophes
    // stay as they are: do not use it for an attribute in single quotes.
    return Texte.toHtmlEscaped();
}

} // namespace

// ---- what a question row reads ----------------------------------------------

int TDVDebTableau::NbColonnesTableau()
{
    return GetNbColonnesTableau(*this);
}

bool TDVDebTableau::CouleurColonneTableau(int NoCol, TColor& Couleur) const
{
    return GetCouleurColonneTableau(this, NoCol, Couleur);
}

QString TDVDebTableau::ConditionColonneHTML(int NoCol)
{
    // Conditions are looked up by the table's absolute index together with the column number, so
    // the result depends on the table's current place in the document.
    return FAffCondCol->ConditionHTML(AbsoluteIndex(), NoCol);
}

void TDVDebTableau::GetNomObjetJvs(QString& S) const
{
    // Gives a script expression, not a bare name: the scripts reach the table through its zone id,
    // the same id that GetHTML2 hands to Init_MasquageZone.
    S = Format(QStringLiteral("FindElement('%s')"), {GetZoneIdx()});
}

// ---- small steps -----------------------------------------------------------------

TLDVNode* TDVDebTableau::Document() const
{
    // Null when the table has no document or one that is not a TLDVNode. The methods below test
    // for this and mostly answer with the table's own index.
    return dynamic_cast<TLDVNode*>(DocumentDV());
}

int TDVDebTableau::IndexFin() const
{
    // The first end element after the table wins. If there is none, the last element of the
    // document serves as the end; without a document the result is the table's own index. Callers
    // use the result as the exclusive bound of the questions and as the index they return.
    const TLDVNode* doc = Document();
    if (!doc)
        return AbsoluteIndex();
    for (int i = AbsoluteIndex() + 1; i < doc->Count(); ++i)
        if (EstDe(doc->GetObjetDV(i), "TDVFinTableau"))
            return i;
    return doc->Count() - 1;
}

void TDVDebTableau::InitRotationTri()
{
    // Both strings are built by appending, so they must be emptied before a layout adds its rows.
    // Otherwise the ids of an earlier generation would reach the page's script again.
    FStrRotation.clear();
    FStrElementTri.clear();
}

void TDVDebTableau::AjouteLigneRotation(const QString& Id)
{
    // Builds the inside of a script array, without its brackets: after rows 5 and 6 of table 4 it
    // holds 'line_4_5','line_4_6'. AjouteRotationPage adds the brackets.
    FStrRotation = FStrRotation.isEmpty() ? Format(QStringLiteral("'%s'"), {Id})
                                          : Format(QStringLiteral("%s,'%s'"), {FStrRotation, Id});
}

void TDVDebTableau::AjouteElementTri(const QString& IdLigne, const QString& IdColonne)
{
    // Double quotes are taken off before single ones, since the ids are quoted again below. The
    // string grows as pairs of row id and cell id, such as
    // ["line_4_2","col_4_2"],["line_4_3","col_4_3"].
    const QString l = RetireDelimiteurs(RetireDelimiteurs(IdLigne, u'"'), u'\'');
    const QString c = RetireDelimiteurs(RetireDelimiteurs(IdColonne, u'"'), u'\'');
    FStrElementTri = FStrElementTri.isEmpty()
                         ? Format(QStringLiteral("[\"%s\",\"%s\"]"), {l, c})
                         : Format(QStringLiteral("%s,[\"%s\",\"%s\"]"), {FStrElementTri, l, c});
}

void TDVDebTableau::AjouteLigneSeparation(TObjTableauHTML& Modele, int& ACol, bool AvecTitre, int& ARow)
{
    // With neither kind of separation switched on, no row is made and ARow stays put, so callers
    // can call this without testing the settings.
    if (!UseLigneSeparation && !UseImageSeparation)
        return;
    TCellule* c = Modele.MakeCellule(ACol, ARow);
    // The span is read from the model at this moment, so SetColCount must come before the first
    // separator row.
    c->Span = Modele.ColCount();
    // The row under the title has a form of its own. Elsewhere the drawn line takes precedence,
    // and the picture is used when the line is switched off.
    if (AvecTitre)
        c->Html = GenTableVide(1, LigneSeparationHauteur, 100, true, 0, true);
    else if (UseLigneSeparation)
        c->Html = GenTableVide(1, LigneSeparationHauteur, 100, true, LigneSeparationColor, false);
    else
        c->Html = GenTableImage(1, 100, true, ImageSeparation());
    // Marks the row as a separator in its own attributes, so that it can be told apart from the
    // question rows in the page.
    SetParamValue(Modele.GetLigne(ARow)->Params, QStringLiteral("dvssep"), QStringLiteral("\"1\""));
    ++ARow;
}

void TDVDebTableau::AjouteColonnePuce(TObjTableauHTML& Modele)
{
    // Shifts the existing columns one to the right, so it must run after the grid is filled and
    // before GenereHTML. Cells are made in the new column for each row, title and separator rows
    // included, and the picture then goes into the first one.
    Modele.insertCol(0, false);
    for (int r = 0; r < Modele.LigneCount(); ++r)
        Modele.MakeCellule(0, r);
    TCellule* c = Modele.MakeCellule(0, 0);
    c->AlignVertical = TTypeVAlign::vTop;
    c->Html = Format(QStringLiteral("<IMG SRC=\"%s\">"), {ExtractFileName(PuceQuestion())});
}

void TDVDebTableau::AppliqueAttributsTableau(TObjTableauHTML& Modele) const
{
    // With CheckTTab off the width is set to -1 and TailleTableau is ignored, even if it still
    // holds a value. With it on, 80 means 80 % unless the unit is pixels.
    if (CheckTTab) {
        Modele.Width = TailleTableau;
        Modele.IsWidthPercent = !IsUniteLargTableauPixel;
    } else {
        Modele.Width = -1;
    }
    // The border and colour values are copied even when their settings are off; the flag beside
    // each one says whether it counts.
    Modele.IsBorder = checBordure;
    Modele.Border = Bordure;
    if (checImgTab)
        Modele.Background = ImgFichierTab;
    Modele.IsBgColor = UseCouleurFondTab;
    Modele.BgColor = CouleurFondTab;
    Modele.CellPadding = CellPadding;
    Modele.Cellspacing = CellSpacing;
}

void TDVDebTableau::AjouteTableLineColor(TDVPageHTML& Page) const
{
    // The words go into script text, so booleans must be spelled as the script language spells
    // them.
    const auto booleen = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // The first argument must equal the ID that the layouts give to the TABLE tag, here TB_ and
    // the table's index. The fourth tells the script whether separator rows stand between the
    // question rows.
    Page.ListeTableCouleurLigne.Add(
        Format(QStringLiteral("TableLineColor('%s','%s','%s',%s,false,'%s',%s)"),
               {Format(QStringLiteral("TB_%d"), {AbsoluteIndex()}), CouleurEnHexa(CouleurLignePaire),
                CouleurEnHexa(CouleurLigneImpaire), booleen(UseLigneSeparation || UseImageSeparation),
                CouleurEnHexa(CouleurEnteteHTMLTab), booleen(UseCouleurEnteteHTMLTab)}));
}

void TDVDebTableau::AjouteRotationPage(TLDVPageHTML* PHtm, TDVPageHTML* Page)
{
    // To be called once the rows are complete, since it copies FStrRotation as it stands. A table
    // without any collected row registers nothing.
    if (!Rotation || FStrRotation.trimmed().isEmpty() || !Page)
        return;
    Page->ListeRotations.Add(Format(QStringLiteral("RotationTbl([%s]);"), {FStrRotation}));
    // The flag belongs to the page list, not to the single page. PHtm needs no test here because a
    // non-null Page was obtained from it.
    PHtm->Rotation = true;
}

// The bubble parameters of the information text; empty when there is none.
QString TDVDebTableau::BulleInformation(bool Sortie) const
{
    const TLDVNode* doc = Document();
    const QString information = InformationQuestion();
    // No bubble without a document, with a blank text or with the help bubble option off.
    if (!doc || information.trimmed().isEmpty() || !doc->OptionDoc().UseBulleAideInformation)
        return {};
    if (!Sortie)
        return QStringLiteral("onMouseOver=") + AttributPopupHint(information, GetZoneIdx());
    // An empty result for the way out means that the bubble stays open when the mouse leaves.
    // Callers therefore test the second parameter separately from the first.
    return doc->OptionDoc().IsGarderOuvertBulleAideInformation
               ? QString()
               : QStringLiteral("onMouseOut=\"ClosePopupHint()\"");
}

void TDVDebTableau::InitControlesTableau(TDVDebTableau& Tableau, TLDVPageHTML* PHtm, int IdxPageHTML)
{
    // The page is attached to the table even when there are no answer-count controls:
    // GenTableauSurNbColonnes later reads its page from there. Moving this below the return would
    // take the page away from tables without controls.
    Tableau.SetTLDVPageHTML(PHtm, IdxPageHTML);
    if (!PHtm || Tableau.ControleRep().Count() == 0)
        return;
    PHtm->IsOnLoadPage = true;
    const QString variable = Format(QStringLiteral("Tab%d"), {Tableau.AbsoluteIndex()});
    // Looked up first so that a second call for the same table does not declare Tab12 twice.
    if (PHtm->VarGlobale.IndexOf(variable) < 0)
        PHtm->VarGlobale.Add(variable);
    PHtm->IsVerifTableau = true;
}

// ---- entry point ---------------------------------------------------------------------

int TDVDebTableau::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* /*TLQParTheme*/,
                            QList<TObject*>* /*LDV*/, bool /*InTableau*/, int& Index)
{
    // Starts with empty rotation and sort strings, then opens the table's zone, registers its
    // condition, chooses one layout and closes the zone. Without a valid page it returns Index
    // unchanged, before any markup is written.
    InitRotationTri();
    TDVPageHTML* page = PageDe(PHtm, IdxPHtm);
    if (!page)
        return Index;
    TLDVNode* doc = Document();
    const int t = AbsoluteIndex();

    QString zone;
    // The text opens the DIV that the end of this method closes. A return added between the two
    // would leave the zone open around the rest of the page.
    GetStyleAffichageInitial(zone);
    page->CorpsHTML.Add(zone);

    // A table shown on condition carries the condition in a hidden field, TESTQIdxTab12 for table
    // 12. The page's start-up script gets the field name and the zone id. In edit mode the field
    // holds 1 instead of the condition.
    if (GetAffichageConditionnel() && doc) {
        const QString nom = Format(QStringLiteral("TESTQIdxTab%d"), {t});
        if (doc->IsModEditionHTML())
            page->CorpsHTML.Add(
                Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"1\">"), {nom}));
        else
            page->CorpsHTML.Add(
                Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%s\">"),
                       {nom, EchappeAttributPopupHint(doc->OptionDoc().LstAffCond().ConditionDVS(t))}));
        page->UseListeInit_Perso = true;
        page->ListeInit_Perso.Add(
            Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"), {nom, GetZoneIdx()}));
    }
    InitControlesTableau(*this, PHtm, IdxPHtm);
    // Recomputed at each generation, so a value set from outside does not last. Below,
    // "!NouveauHTML" amounts to "UseSurNbColonne is on".
    NouveauHTML = !UseSurNbColonne;
    // The flag is shared by the page's elements: once one has set it, a table without cursors must
    // not clear it. The scroll bar flag below follows the same rule.
    if (!page->UseCurseurs)
        page->UseCurseurs = IsUseCurseurHTML();
    if (!page->UseBarredeDefilement)
        page->UseBarredeDefilement = IsUseBarreDefilementHTML();

    int atteint = Index;
    // The first layout whose conditions hold is taken, so the order of the tests is the priority:
    // Flash, cursors, repeated template, N columns, then the grid model or the older layout. A
    // Flash table whose film file does not exist goes on to the later tests and is still shown.
    const QString modeleFlash = GetCheminFichierDocument(DocumentDV(), ModeleFlash);
    if (UseFlash && !ModeleFlash.isEmpty() && FileExists(modeleFlash)) {
        atteint = PresentationTab == TTypePresQuali::tqTabFlash ? GenTableauFlash(PHtm, IdxPHtm)
                                                                : GenTableauSequentielHTML(PHtm, IdxPHtm);
    } else if (UseAutomaticCurseurHTML && IsUseCurseurHTML() && !UseFichierModele) {
        // A template takes precedence over automatic cursors, which is why UseFichierModele
        // excludes this branch.
        atteint = GenTableauCurseurs(Sender, PHtm, IdxPHtm);
    } else if (!NouveauHTML && UseFichierModele && IsModeleUtilisable()) {
        atteint = GenTableauModeleSimple(Sender, page->CorpsHTML, IdxPHtm, PHtm);
    } else if (!NouveauHTML && UseSurNbColonne && SurNbColonne > 0) {
        atteint = GenTableauSurNbColonnes(Sender, page->CorpsHTML, PHtm);
    } else {
        if (UseCouleurLigne)
            PHtm->UseCouleurLigne = true;
        if (NouveauHTML || FLierAvec) {
            // SetObjTableau moves Index itself and returns the same value. It fills FObjTableau
            // without writing it, which leaves room for the bullet column before GenereHTML.
            atteint = SetObjTableau(Sender, PHtm, Index, IdxPHtm);
            if (doc && doc->IsModEditionHTML()) {
                // One field for each column condition, numbered from 1: TESTQTab12_1, TESTQTab12_2
                // and so on. In edit mode each holds 1.
                for (int k = 1; k <= FAffCondCol->Count(); ++k)
                    page->CorpsHTML.Add(
                        Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQTab%d_%d\" VALUE=\"1\">"),
                               {t, k}));
            } else if (!doc || !doc->IsModEditionHTML()) {
                for (int k = 1; k <= FAffCondCol->Count(); ++k) {
                    // The field numbers start at 1 and the list at 0, hence k - 1. Names must stay
                    // the same as in edit mode; only the value differs.
                    const QString condition =
                        FAffCondCol->ConditionDVS(FAffCondCol->Items(k - 1)->IndexDest());
                    page->CorpsHTML.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQTab%d_%d\" "
                                                              "VALUE=\"%s\">"),
                                               {t, k, EchappeAttributPopupHint(condition)}));
                }
            }
            if (IsPuceQuestionValide(*this))
                AjouteColonnePuce(FObjTableau);
            FObjTableau.GenereHTML(page->CorpsHTML);
            // Must come after GenereHTML, which reads the model. Do not count on ObjTableau() for
            // the rows once this method has returned.
            FObjTableau.Init();
        } else {
            // Reached when UseSurNbColonne is on but SurNbColonne is 0 or less, with no usable
            // template and no linked table after this one.
            atteint = GenTableauAncien(Sender, PHtm, IdxPHtm);
        }
    }
    // The line breaks go inside the zone, so they are hidden along with the table when its
    // condition hides the zone.
    AjouteSautsDeLigne(page->CorpsHTML);
    page->CorpsHTML.Add(QStringLiteral("</DIV>"));
    // The caller gets the last element consumed both ways and must go on after it; going on from
    // the table itself would write its questions a second time.
    Index = atteint;
    return atteint;
}

// ---- the grid model ---------------------------------------------------------------------

int TDVDebTableau::SetObjTableau(TObject* /*Sender*/, TLDVPageHTML* PHtm, int& Index, int IdxPageHTML)
{
    InitRotationTri();
    TLDVNode* doc = Document();
    TDVPageHTML* page = PageDe(PHtm, IdxPageHTML);
    // The template is tested before the chain, so linked tables with a usable template are filled
    // from it too. This path returns early, so it registers the obligatory check itself.
    if (IsModeleUtilisable()) {
        Index = FLierAvec ? SetObjTableauModeleLie(PHtm, IdxPageHTML)
                          : GenTableauModele(nullptr, PHtm, IdxPageHTML);
        GenVerifTabOblig(PHtm, IdxPageHTML);
        return Index;
    }
    if (FLierAvec)
        return SetObjTableauLie(PHtm, Index, IdxPageHTML);
    const int t = AbsoluteIndex();
    TObjTableauHTML& m = FObjTableau;
    // The column count must be known before the first title or separator cell, whose span is read
    // from it. The ID is the one that the line colour and obligatory-answer scripts are given.
    m.Init();
    m.SetColCount(GetNbColonnesTableau(*this));
    m.Params.Add(Format(QStringLiteral("ID=\"TB_%d\""), {t}));
    // Without a document or page the model keeps its column count and ID but has no rows, and
    // Index stays on the table.
    if (!doc || !page) {
        Index = t;
        return t;
    }
    if (UseCouleurLigne)
        AjouteTableLineColor(*page);

    int r = 0;
    int c = 0;
    bool apresTitre = false;
    int p = t;
    // The walk starts on the table itself, which writes the title, and stops on the end element or
    // on the last element of the document. With 20 elements and no end, p stops at 19, as
    // IndexFin() would.
    for (; p < doc->Count() - 1; ++p) {
        TObjetDV* e = doc->GetObjetDV(p);
        if (EstDe(e, "TDVFinTableau"))
            break;
        e->GetVariableGlobale(PHtm);
        if (e == this) {
            // A blank title gives neither a title row nor the separator under it, so the header
            // then starts at row 0.
            if (!Libelle().trimmed().isEmpty()) {
                TCellule* titre = m.MakeCellule(c, r);
                titre->Html = FormatTextePoliceHTML(*Font, GetTextHTML());
                titre->Span = m.ColCount();
                if (IsModApercuEnLigneHTML())
                    GetCodeHTMLApercuEnLigne(m.GetLigne(r)->Params);
                const QString survol = BulleInformation(false);
                if (!survol.isEmpty()) {
                    titre->Params.Add(survol);
                    if (const QString sortie = BulleInformation(true); !sortie.isEmpty())
                        titre->Params.Add(sortie);
                }
                ++r;
                AjouteLigneSeparation(m, c, true, r);
            }
            apresTitre = true;
            AppliqueAttributsTableau(m);
            continue;
        }
        // Runs once, on the first element after the table. It writes the header row and does not
        // skip the element, which goes on to get its own row below.
        if (apresTitre) {
            apresTitre = false;
            const int fin = IndexFin();
            if (t + 1 >= fin) {
                AjouteLigneSeparation(m, c, false, r);
            } else {
                TObjetDV* b = doc->GetObjetDV(t + 1);
                // Looks for the question that gives the header: the first element shown in the
                // page that is not a mask zone. If none is found, b is left on the last element
                // before the end and the tests below decide.
                for (int i = t + 1; i < fin; ++i) {
                    b = doc->GetObjetDV(i);
                    if (!EstDe(b, "TDVMasqueZone") && IsObjetUtilisePourHTML(b))
                        break;
                }
                if (!IsObjetQuestion(b) && !EstDe(b, "TDVReferenceQuest")) {
                    const int i = doc->GetNextObjDVBase(this);
                    b = i >= 0 ? doc->GetObjetDV(i) : nullptr;
                }
                // Only a closed question placed before the table's end writes a header. The bound
                // matters because GetNextObjDVBase may answer with a question that comes after the
                // table.
                if (b && b->AbsoluteIndex() < fin && EstDe(b, "TDVQuali")) {
                    c = 0;
                    m.MakeLigne(r);
                    b->GetColonneTableau(this, m, c, r);
                }
                // The row is counted even when no header was written. With title and separators
                // on, and as long as the element calls leave r alone, the title is row 0, its
                // separator 1, the header 2, its separator 3 and the first question 4. Without
                // separators these are rows 0, 1 and 2.
                ++r;
                AjouteLigneSeparation(m, c, false, r);
            }
        }
        // Called before the tests on the kind of element, so that elements which take no row can
        // still register their check.
        e->GenObligatoire(PHtm, IdxPageHTML);
        // A mask zone gets no separator and no step of r here. Unless GetCelluleTableau moves r,
        // the next element works on the same row.
        if (EstDe(e, "TDVMasqueZone")) {
            m.MakeLigne(r);
            c = 0;
            e->GetCelluleTableau(this, m, c, r);
        } else if (IsObjetUtilisePourHTML(e)) {
            TLCellule* ligne = m.MakeLigne(r);
            c = 0;
            // The same text serves as the row's ID and as its entry in the rotation list, so both
            // must keep the same form.
            const QString id = Format(QStringLiteral("line_%d_%d"), {t, e->AbsoluteIndex()});
            if (e->IsModInactif())
                ligne->Params.Add(QStringLiteral("style=\"display:none\""));
            else
                SetParamValue(ligne->Params, QStringLiteral("ID"), Guillemets(id));
            if (IsModApercuEnLigneHTML())
                e->GetCodeHTMLApercuEnLigne(ligne->Params);
            // The page is attached before the cells are asked for, so that the element can reach
            // it while it writes them.
            e->SetTLDVPageHTML(PHtm, IdxPageHTML);
            e->GetCelluleTableau(this, m, c, r);
            // Steps over the elements that belong to an enriched linked question. With Count() 4
            // at index 10, p becomes 15 and the loop goes on at 16, so 11 to 15 get no row of
            // their own.
            if (const auto* q = EstDe(e, "TDVQuali") ? dynamic_cast<const IQuestionQuali*>(e) : nullptr;
                q && q->IsQuestLiaisEnrichit())
                p += e->Count() + 1;
            if (Rotation)
                AjouteLigneRotation(id);
            ++r;
            AjouteLigneSeparation(m, c, false, r);
        }
    }
    // The steps from here on need the finished rows: the rotation list is complete and r is the
    // first free row, where the running total goes.
    AjouteRotationPage(PHtm, page);
    if (UseRepartition && IsTableauNumerique())
        GenRepartitionTableau(&m, r, page);
    GenVerifTabOblig(PHtm, IdxPageHTML);
    Index = p;
    return p;
}

void TDVDebTableau::GenRepartitionTableau(TObjTableauHTML* Modele, int& ARow, TDVPageHTML* Page,
                                          bool Enregistre)
{
    // Registers the constant sum with the page's script, then writes the cell for the running
    // total. Nothing happens without a page or when the table is not purely numeric; that test
    // also fills the list of questions.
    QList<TObjetDV*> questions;
    if (!IsTableauNumerique(&questions) || !Page)
        return;
    const int t = AbsoluteIndex();
    if (Modele)
        Modele->MakeCellule(0, ARow)->Html = QStringLiteral("&nbsp;");
    // The total stands in the last column: column 3 of 4. Without a model or columns the value is
    // 1.
    const int c = !Modele || Modele->ColCount() == 0 ? 1 : Modele->ColCount() - 1;

    QStringList noms;
    // A single optional question makes the whole sum optional. Elements that are not a
    // TObjetDVBase do not count in this test.
    bool obligatoires = true;
    int largeurBornes = 0;
    for (TObjetDV* q : std::as_const(questions)) {
        noms.append(Format(QStringLiteral("\"Q%d\""), {q->NoVulQuestion()}));
        if (const auto* base = dynamic_cast<const TObjetDVBase*>(q); base && !base->IsObligatoire())
            obligatoires = false;
        if (const auto* quanti = dynamic_cast<const IQuestionQuanti*>(q))
            largeurBornes = qMax(largeurBornes, static_cast<int>(quanti->LongueurMinMax()));
    }
    // At least 50, and wider when the bounds have more than 3 characters. If a zero is 8 wide, 6
    // characters give 8 * 1.25 * 6 = 60, while 4 give 40 and stay at 50. An unknown zero width, 0
    // or less, also leaves 50.
    int largeur = 50;
    if (largeurBornes > 3) {
        const double zero = LargeurZeroPolice(*Font);
        if (zero > 0)
            largeur = qMax(50, static_cast<int>(std::lround(zero * 1.25 * largeurBornes)));
    }

    // Both values are ready-made script text: no source question, and an empty name, until one is
    // found below.
    QString v = QStringLiteral("false");
    QString n = QStringLiteral("\"\"");
    TLDVNode* doc = Document();
    TObjetDV* valeur =
        doc && UseValeurRepartitionQuestion ? doc->GetObjetDV(IdxValeurRepartitionQuestion()) : nullptr;
    if (valeur && IsObjetQuestion(valeur)) {
        v = QStringLiteral("true");
        n = Format(QStringLiteral("\"Q%d\""), {valeur->NoVulQuestion()});
        // The script needs the source question's value on this page. If that question is on
        // another page, a hidden field of the same name is added, unless the page already has one.
        // The quotes around the name are already part of n.
        if (NumeroPageElement(*doc, valeur->AbsoluteIndex()) != NumeroPageElement(*doc, t) &&
            !Page->IsHiddenExists(Format(QStringLiteral("Q%d"), {valeur->NoVulQuestion()})))
            Page->TSLHiddenName.Add(Format(QStringLiteral("<input type=\"hidden\" name=%s>"), {n}));
    }
    // Enregistre set to false writes the cell without registering the sum again. The expected
    // total is rounded to a whole number, 99.5 to 100, and is passed even when a question supplies
    // the total.
    if (Enregistre) {
        Page->ListeInit_Perso.Add(
            Format(QStringLiteral("Add_ElementRepart(\"repart_%d\",new Array(%s),%d,%d,%s,%s,%s)"),
                   {t, noms.join(u','), static_cast<int>(std::lround(ValeurRepartition)), Page->NoPage,
                    obligatoires ? QStringLiteral("true") : QStringLiteral("false"), v, n}));
        Page->UseRepartition = true;
        Page->UseListeInit_Perso = true;
    }
    // Without a model only the registration is wanted; ARow is left as it was.
    if (!Modele)
        return;
    TCellule* total = Modele->MakeCellule(c, ARow);
    // The id must equal the name given to Add_ElementRepart above, by which the script finds the
    // place for the total.
    QString html = Format(QStringLiteral("<span id=\"repart_%d\" class=\"fontunitmarl\" "
                                         "style=\"width:%d;text-align:right\">&nbsp;</span>"),
                          {t, largeur});
    if (!UniteRepartition.isEmpty())
        html += Format(QStringLiteral("<span class=\"fontunitmarl\">&nbsp;%s</span>"), {UniteRepartition});
    total->Html = html;
    total->SetFont(*Font);
    ++ARow;
}

void TDVDebTableau::GenVerifTabOblig(TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TDVPageHTML* page = PageDe(PHtm, IdxPageHTML);
    if (!page)
        return;
    QStringList zones;
    // Follows the chain from this table to the last one linked after it; the cast ends the walk on
    // null. The zones of the whole chain go into one call under this table's ID, because the chain
    // is shown as one grid.
    for (auto* t = this; t; t = dynamic_cast<TDVDebTableau*>(t->LierAvec()))
        for (TObjetDV* e : t->GetListeElementsTableau())
            if (const auto* base = dynamic_cast<const TObjetDVBase*>(e); base && base->IsObligatoire())
                zones.append(Guillemets(base->GetNomZoneObligatoire()));
    // With no obligatory question in the chain, no check is registered at all.
    if (!zones.isEmpty())
        page->TSLOblig.Add(Format(QStringLiteral("VerifTabOblig(\"%s\",new Array(%s));"),
                                  {Format(QStringLiteral("TB_%d"), {AbsoluteIndex()}), zones.join(u',')}));
}

// ---- layout over N columns --------------------------------------------------------------

int TDVDebTableau::GenTableauSurNbColonnes(TObject* /*Sender*/, TStringList& Corps, TLDVPageHTML* PHtm)
{
    // Lays the questions out left to right over SurNbColonne columns, with a header row of labels
    // taken from the first of them. It writes straight into Corps, unlike SetObjTableau, which
    // leaves the writing to its caller.
    TLDVNode* doc = Document();
    if (!doc)
        return AbsoluteIndex();
    const int n = SurNbColonne;
    const int t = AbsoluteIndex();
    const int fin = IndexFin();
    if (UseCouleurLigne)
        PHtm->UseCouleurLigne = true;
    InitRotationTri();
    TObjTableauHTML& m = FObjTableau;
    m.Init();
    m.SetColCount(n);
    m.Params.Add(Format(QStringLiteral("ID=\"TB_%d\""), {t}));
    int i = 0;
    int c = 0;
    const auto idLigne = [t](int ligne) { return Format(QStringLiteral("line_%d_%d"), {t, ligne}); };
    SetParamValue(m.MakeLigne(0)->Params, QStringLiteral("ID"), Guillemets(idLigne(0)));
    TDVPageHTML* page = nullptr;
    int idxPage = -1;
    // The page index is no parameter here: it is read back from the page attached by
    // InitControlesTableau, so that call must come first. If idxPage stays at -1, page is null and
    // the colour and sort scripts are left out.
    getTLDVPageHTML(PHtm, idxPage);
    page = PageDe(PHtm, idxPage);
    if (UseCouleurLigne && page)
        AjouteTableLineColor(*page);
    // Columns count from 0 here but from 1 in the sort helper below, as TriCol does. The calls
    // pass k - 1 and k for the same cell.
    const auto couleurColonne = [this](TCellule* cellule, int colonne) {
        TColor couleur = 0;
        if (GetCouleurColonneTableau(this, colonne, couleur)) {
            cellule->Color = couleur;
            cellule->UseColor = true;
        }
    };
    const auto tri = [this](TCellule* cellule, int colonne, int ligne, const QString& idL) {
        if (TypeTriCol == TTypeTriChaine::ttcNone || TriCol != colonne)
            return;
        // The id carries the row number, not the column: one cell per row is marked, the one in
        // the sort column, and it is paired with its row's id for SortTbl.
        const QString idC = Format(QStringLiteral("col_%d_%d"), {AbsoluteIndex(), ligne});
        SetParamValue(cellule->Params, QStringLiteral("id"), Guillemets(idC));
        AjouteElementTri(idL, idC);
    };

    int k = 1;
    int p = t;
    for (; p < doc->Count() - 1; ++p) {
        TObjetDV* e = doc->GetObjetDV(p);
        if (EstDe(e, "TDVFinTableau"))
            break;
        e->GenObligatoire(PHtm, idxPage);
        e->GetVariableGlobale(PHtm);
        // Answers get no cell of their own; they are shown by their question. The two calls above
        // are still made for them.
        if (EstDe(e, "TDVReponse"))
            continue;
        if (e == this) {
            // The bubble is set on the TABLE tag here, so it works even without a title, whereas
            // SetObjTableau puts it on the title cell.
            if (const QString survol = BulleInformation(false); !survol.isEmpty()) {
                m.Params.Add(survol);
                if (const QString sortie = BulleInformation(true); !sortie.isEmpty())
                    m.Params.Add(sortie);
            }
            if (!Libelle().trimmed().isEmpty()) {
                TCellule* titre = m.MakeCellule(c, i);
                titre->Html = FormatTextePoliceHTML(*Font, GetTextHTML());
                titre->Span = n;
                ++i;
                SetParamValue(m.MakeLigne(i)->Params, QStringLiteral("ID"), Guillemets(idLigne(i)));
                AjouteLigneSeparation(m, c, true, i);
            }
            AppliqueAttributsTableau(m);
            ++i;
            SetParamValue(m.MakeLigne(i)->Params, QStringLiteral("ID"), Guillemets(idLigne(i)));
            const TObjetDV* courant = this;
            for (int j = 1; j <= n && courant; ++j) {
                c = j - 1;
                const int suivant = courant->AbsoluteIndex() < doc->Count() - 1
                                        ? doc->GetNextObjUtilisepourHTML(courant)
                                        : -1;
                if (suivant < 0)
                    break;
                courant = suivant >= fin ? static_cast<const TObjetDV*>(this) : doc->GetObjetDV(suivant);
                TCellule* cellule = m.MakeCellule(c, i);
                cellule->Params.Add(QStringLiteral("align=\"center\""));
                tri(cellule, j, i, idLigne(i));
                couleurColonne(cellule, j - 1);
                // A question's label is written in its own font unless the table sets a font for
                // its columns.
                if (IsObjetQuestion(courant))
                    cellule->Html = FormatTextePoliceHTML(FontColonneParDefaut ? *courant->Font : FontColonne,
                                                          courant->Libelle());
                else
                    cellule->Html = QStringLiteral("&nbsp;");
            }
            continue;
        }
        // k is the place in the row, from 1 to n. With n = 3 the fourth question sets k back to 1
        // and opens a row; rows are opened only when a question needs one.
        if (k > n)
            k = 1;
        if (k == 1) {
            ++i;
            SetParamValue(m.MakeLigne(i)->Params, QStringLiteral("ID"), Guillemets(idLigne(i)));
        }
        c = k - 1;
        TCellule* cellule = m.MakeCellule(c, i);
        couleurColonne(cellule, k - 1);
        tri(cellule, k, i, idLigne(i));
        cellule->Params.Add(QStringLiteral("align=\"center\""));
        TStringList representation;
        // The element writes its input controls into a separate list, which is then joined into
        // the text of this one cell.
        e->GetRepresentSaisieHTML(this, representation);
        cellule->Html = LignesJointesTableau(representation);
        ++k;
    }
    // Column numbers shift by one from here on, so this must stay after the last cell and before
    // the output.
    if (IsPuceQuestionValide(*this))
        AjouteColonnePuce(m);
    m.GenereHTML(Corps);
    // The sort call shares the page's rotation list and flag. It is added when a sort column was
    // set and at least one of its cells was marked.
    if (!FStrElementTri.isEmpty() && page) {
        page->ListeRotations.Add(Format(QStringLiteral("SortTbl([%s]);"), {FStrElementTri}));
        PHtm->Rotation = true;
    }
    return p;
}

// ---- cursor grid ---------------------------------------------------------------------------

namespace {

// The width of a cursor column: the horizontal picture of a cursor drawn
// without its own picture, else 100.
int GetLargeurCurseur(const TObjetDV* Question)
{
    const auto* q = dynamic_cast<const IQuestionQuali*>(Question);
    if (q && PresentationQuali(Question) == 10 && !q->ImageCurseurHorizontal().isEmpty()) {
        // A picture that cannot be read gives an invalid size, and the default of 100 is used.
        const QSize taille = TailleImage(ResolveExistingPath(q->ImageCurseurHorizontal()));
        if (taille.isValid())
            return taille.width();
    }
    return 100;
}

} // namespace

int TDVDebTableau::GenTableauCurseurs(TObject* Sender, TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TLDVNode* doc = Document();
    TDVPageHTML* page = PageDe(PHtm, IdxPageHTML);
    const int fin = IndexFin();
    // FListObj must have been filled before this call. When it is empty nothing is written, but
    // the end index is still returned, so the caller steps over the table's questions.
    if (FListObj.isEmpty() || !doc || !page)
        return fin;
    TStringList l;
    // The markup is gathered in l and added to the page in one go at the end. For a table that is
    // not linked, this call writes the title and opens the TABLE that the last line closes.
    GetHTML(Sender, l, true);
    const TFont& police = FontLigneParDefaut ? doc->OptionDoc().PoliceRep : FontLigne;
    // The page must be attached before the question registers its check and draws its cursor, so
    // keep these three calls in this order.
    const auto representation = [&](TObjetDV* q) {
        q->SetTLDVPageHTML(PHtm, IdxPageHTML);
        q->GenObligatoire(PHtm, IdxPageHTML);
        q->GetRepresentSaisieHTML(this, l);
    };
    const auto libelle = [&](TObjetDV* q) {
        return Format(QStringLiteral("<TD align=\"center\" width=\"%d\">%s</TD>"),
                      {GetLargeurCurseur(q), FormatTextePoliceHTML(police, q->GetTextHTML())});
    };
    if (UseSurNbColonne && SurNbColonne > 0) {
        int i = 0;
        while (i < FListObj.size() - 1) {
            if (EstDe(FListObj[i], "TDVReponse")) {
                ++i;
                continue;
            }
            l.Add(QStringLiteral("<TR>"));
            // Fills each row up to SurNbColonne cells: 5 questions over 3 columns give a second
            // row of two cursors and one blank cell. Each cursor has its label under it in a small
            // table of its own.
            for (int j = 1; j <= SurNbColonne; ++j) {
                while (i < FListObj.size() && EstDe(FListObj[i], "TDVReponse"))
                    ++i;
                if (i >= FListObj.size()) {
                    l.Add(QStringLiteral("<TD align=\"center\">&nbsp;</TD>"));
                    continue;
                }
                TObjetDV* q = FListObj[i++];
                l.Add(QStringLiteral("<TD align=\"center\">"));
                l.Add(QStringLiteral("<TABLE><TR><TD align=\"center\">"));
                representation(q);
                l.Add(QStringLiteral("</TD></TR><TR height=\"14\"><TD></TD></TR>"));
                l.Add(QStringLiteral("<TR>") + libelle(q));
                l.Add(QStringLiteral("</TD></TR></TABLE>"));
                l.Add(QStringLiteral("</TD>"));
            }
            l.Add(QStringLiteral("</TR>"));
        }
    } else {
        // All cursors in one row and all labels in another. Both loops must skip the same
        // elements, or a label would no longer stand under its cursor.
        l.Add(QStringLiteral("<TR>"));
        for (TObjetDV* q : std::as_const(FListObj)) {
            if (EstDe(q, "TDVReponse"))
                continue;
            l.Add(QStringLiteral("<TD>"));
            representation(q);
            l.Add(QStringLiteral("</TD>"));
        }
        l.Add(QStringLiteral("</TR>"));
        l.Add(QStringLiteral("<TR height=\"7\">"));
        // Counts the answers in the list as well, so the span is at least the number of cursor
        // columns.
        l.Add(Format(QStringLiteral("<td colspan=\"%d\">&nbsp;</td>"), {static_cast<int>(FListObj.size())}));
        l.Add(QStringLiteral("</TR>"));
        l.Add(QStringLiteral("<TR>"));
        for (TObjetDV* q : std::as_const(FListObj))
            if (!EstDe(q, "TDVReponse"))
                l.Add(libelle(q));
    }
    l.Add(QStringLiteral("</TR></TABLE>"));
    page->CorpsHTML.AddStrings(l);
    return fin;
}

// ---- older direct layout -----------------------------------------------------------------

QString TDVDebTableau::GetTitreTableauHTML(bool AvecSuite)
{
    QString titre = FormatTextePoliceHTML(*Font, GetTextHTML());
    // With a bullet, the title goes into a small table whose first cells are opened by
    // GenDebutPuceQuestion. AvecSuite leaves a second row with an open cell, into which the table
    // itself is then written; otherwise the small table is closed at once.
    if (!IsPuceQuestionValide(*this))
        return titre;
    TStringList l;
    GenDebutPuceQuestion(*this, l);
    l.Add(titre.isEmpty() ? QStringLiteral("&nbsp;") : titre);
    l.Add(QStringLiteral("</TD>"));
    l.Add(QStringLiteral("</TR>"));
    if (AvecSuite) {
        l.Add(QStringLiteral("<TR>"));
        l.Add(QStringLiteral("<TD>&nbsp;</TD>"));
        l.Add(QStringLiteral("<TD>"));
    } else {
        l.Add(QStringLiteral("</TABLE>"));
    }
    return LignesJointesTableau(l);
}

void TDVDebTableau::GetHTML(TObject* /*Sender*/, TStringList& TSL, bool /*Tableau*/)
{
    QString titre = FormatTextePoliceHTML(*Font, GetTextHTML());
    const bool puce = IsPuceQuestionValide(*this);
    const IDocumentDV* document = DocumentDV();
    TObjetDV* suivant = document ? document->GetObjetDV(AbsoluteIndex() + 1) : nullptr;
    // Each setting adds its attribute only when it is on. A negative padding or spacing leaves the
    // attribute out, while 0 is written. The width is WIDTH=80% or WIDTH=600 according to the
    // unit.
    const auto baliseTable = [this](bool avecBulle) {
        TTag tag;
        tag.SetName(QStringLiteral("TABLE"));
        if (CheckTTab)
            tag.AjouteParam(IsUniteLargTableauPixel ? Format(QStringLiteral("WIDTH=%d"), {TailleTableau})
                                                    : Format(QStringLiteral("WIDTH=%d%%"), {TailleTableau}));
        if (checBordure)
            tag.AjouteParam(Format(QStringLiteral("BORDER=%d"), {Bordure}));
        if (checImgTab)
            tag.AjouteParam(Format(QStringLiteral("BACKGROUND=\"%s\""), {ExtractFileName(ImgFichierTab)}));
        if (UseCouleurFondTab)
            tag.AjouteParam(Format(QStringLiteral("BGCOLOR=\"%s\""), {CouleurEnHexa(CouleurFondTab)}));
        if (CellPadding >= 0)
            tag.AjouteParam(Format(QStringLiteral("CELLPADDING=\"%d\""), {CellPadding}));
        if (CellSpacing >= 0)
            tag.AjouteParam(Format(QStringLiteral("CELLSPACING=\"%d\""), {CellSpacing}));
        if (avecBulle)
            for (const QString& p : {BulleInformation(false), BulleInformation(true)})
                if (!p.isEmpty())
                    tag.AjouteParam(p);
        return tag.Text();
    };
    // A table linked to the one before gives title cells only, because it goes on inside the TABLE
    // already open; this holds for the middle of a chain too. A table on its own puts the title
    // before its TABLE tag.
    if (!FLierAvec || FLieAvecLeTabPrec) {
        if (FLieAvecLeTabPrec) {
            if (puce)
                titre = GetTitreTableauHTML(false);
            TSL.Add(Format(QStringLiteral("<TD>&nbsp;</TD><TD colspan=\"%d\"><CENTER>%s</CENTER></TD>"),
                           {ColspanTitreAncien(suivant), titre}));
        } else {
            if (puce)
                titre = GetTitreTableauHTML(true);
            if (!titre.isEmpty())
                TSL.Add(titre);
            TSL.Add(baliseTable(true));
        }
        return;
    }
    // The head of a chain: the title goes inside the TABLE, in a row left open so that the title
    // cells of the next table can follow. The colspan comes from the first question found, or else
    // from the element right after the table.
    const int premier = document ? dynamic_cast<const TLDVNode*>(document)->GetNextObjDVBase(this) : -1;
    TObjetDV* question = premier >= 0 ? document->GetObjetDV(premier) : suivant;
    TSL.Add(baliseTable(false));
    if (puce)
        titre = GetTitreTableauHTML(false);
    TSL.Add(Format(QStringLiteral("<TR><TD></TD><TD colspan=\"%d\"><CENTER>%s</CENTER></TD>"),
                   {ColspanTitreAncien(question), titre}));
}

void TDVDebTableau::GenLigneSeparationHTML(TStringList& TSL, int NbCol, bool AvecTR,
                                           const TObjetDV* Courant) const
{
    // No line next to the table start or an answer. A null element passes this test and gets its
    // line.
    if ((!UseLigneSeparation && !UseImageSeparation) || Courant == this || EstDe(Courant, "TDVReponse"))
        return;
    if (AvecTR)
        TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(Format(QStringLiteral("<TD colspan=\"%d\">"), {NbCol}));
    TSL.Add(UseLigneSeparation
                ? GenTableVide(1, LigneSeparationHauteur, 100, true, LigneSeparationColor, false)
                : GenTableImage(1, 100, true, ImageSeparation()));
    TSL.Add(QStringLiteral("</TD>"));
    if (AvecTR)
        TSL.Add(QStringLiteral("</TR>"));
}

int TDVDebTableau::GenTableauAncien(TObject* Sender, TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TLDVNode* doc = Document();
    TDVPageHTML* page = PageDe(PHtm, IdxPageHTML);
    if (!doc || !page)
        return AbsoluteIndex();
    TStringList& corps = page->CorpsHTML;
    const int n = GetNbColonnesTableau(*this);
    const int fin = IndexFin();
    bool entete = false;
    int p = AbsoluteIndex();
    // The end element is left out of the walk and handled after it. The table's own step writes
    // the title and the TABLE tag before any row.
    while (p < fin) {
        TObjetDV* e = doc->GetObjetDV(p);
        e->GetVariableGlobale(PHtm);
        if (e == this) {
            GetHTML(Sender, corps, true);
            ++p;
            continue;
        }
        // A table linked to the one before writes its header row once, then one row per question
        // with the separator after it. A table on its own writes the separator before each element
        // instead.
        if (FLieAvecLeTabPrec) {
            if (EstDe(e, "TDVReponse")) {
                ++p;
                continue;
            }
            if (!entete) {
                entete = true;
                corps.Add(QStringLiteral("<TR>"));
                e->GetReponseHtml(this, corps, false, false);
                corps.Add(QStringLiteral("</TR>"));
            }
            corps.Add(QStringLiteral("<TR>"));
            e->GenTableau(this, corps, true, false);
            if (EstDe(e, "TDVQuali"))
                e->GenObligatoire(PHtm, IdxPageHTML);
            corps.Add(QStringLiteral("</TR>"));
            GenLigneSeparationHTML(corps, n, true, e);
            ++p;
            continue;
        }
        GenLigneSeparationHTML(corps, n, true, e);
        if (!entete) {
            entete = true;
            const int premier = doc->GetNextObjDVBase(this);
            // A missing question gives presentation -1, so the test below also guards against
            // null. The header is left out when the first question lies beyond the table's end.
            TObjetDV* q = premier >= 0 && premier < fin ? doc->GetObjetDV(premier) : nullptr;
            if (PresentationQuali(q) > 0)
                q->GetReponseHtml(this, corps, false, true);
        }
        // The element may move index past the answers it has written. Taking the larger value and
        // adding 1 ensures that the walk moves on: from 10, an index of 14 leads to 15 and an
        // unchanged one to 11.
        int index = p;
        e->GetHTML2(this, PHtm, IdxPageHTML, nullptr, nullptr, true, index);
        p = qMax(index, p) + 1;
    }
    // Closes the cell and row that GetTitreTableauHTML(true) left open for the table.
    if (IsPuceQuestionValide(*this))
        corps.Add(QStringLiteral("</TABLE></TD></TR>"));
    // Separators came before the elements, so the last one still lacks its line. In an empty table
    // fin - 1 is the table itself, and nothing is drawn.
    if (!FLieAvecLeTabPrec)
        GenLigneSeparationHTML(corps, n, true, doc->GetObjetDV(fin - 1));
    if (TObjetDV* finTableau = doc->GetObjetDV(fin))
        finTableau->GetHTML(this, corps, true);
    return fin;
}

// ---- Flash view -------------------------------------------------------------------------------

void TDVDebTableau::EcritFichierFlash(const QString& Fichier, const QList<TObjetDV*>& Questions)
{
    const TLObjPropFlash& f = *FPropFlash;
    // The same sum as in GenTableauFlash. Change both together, or the size given to the film and
    // that of its place in the page will differ.
    const int hauteur = f.HeightFlash + f.MarginTop + f.MarginBottom + f.HauteurDetail + f.HauteurMarge;
    QStringList l;
    l << QStringLiteral("<PUZZLE>") << QStringLiteral("<PARAMETRES>")
      << Format(QStringLiteral("<PARAM largeur=\"%d\" hauteur=\"%d\""), {f.WidthFlash, hauteur})
      << Format(QStringLiteral("titreQuestion=\"%s\""), {EchappeXml(Libelle())})
      << QStringLiteral(" repListeSelect=\"true\" imageDeFond=\"\" fctRetour=\"ReponseSelect\" />")
      << QStringLiteral("</PARAMETRES>") << QStringLiteral("<Questions>");
    // Pictures are named without their folder, and an element that is not a TObjetDVBase gives an
    // empty name.
    const auto image = [](const TObjetDV* e) {
        const auto* base = dynamic_cast<const TObjetDVBase*>(e);
        return base ? EchappeXml(ExtractFileName(base->VultarMultimedia().CheminImage())) : QString();
    };
    for (const TObjetDV* q : Questions)
        l << Format(QStringLiteral("\t<IMAGE  src=\"%s\" question=\"%d\" ></IMAGE>"),
                    {image(q), q->NoVulQuestion()});
    l << QStringLiteral("</Questions>");
    if (!Questions.isEmpty()) {
        l << QStringLiteral("<LISTE_IMAGE>");
        // The answer pictures come from the first question alone and serve for the whole table, so
        // the questions are expected to share their answers. With Count() 5, children 0 to 3 are
        // listed.
        const TObjetDV* premiere = Questions.first();
        for (int i = 0; i + 1 < premiere->Count(); ++i)
            l << Format(QStringLiteral("<IMAGE  src=\"%s\"  ></IMAGE>"), {image(premiere->Fils(i))});
        l << QStringLiteral("</LISTE_IMAGE>");
    }
    l << QStringLiteral("</PUZZLE>");
    // A failure leaves the previous file whole and stops the generation.
    EcritFichierGenere(ResolvePathForWrite(Fichier),
                       (l.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}

int TDVDebTableau::GenTableauFlash(TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TDVPageHTML* page = PageDe(PHtm, IdxPageHTML);
    if (!page)
        return AbsoluteIndex();
    // The zone of the table is already open: a second zone of the same id
    // would make the page's look-ups find the wrong one.
    page->UseFlash = true;
    const int t = AbsoluteIndex();
    const TLObjPropFlash& f = *FPropFlash;
    const int hauteur = f.HeightFlash + f.MarginTop + f.MarginBottom + f.HauteurDetail + f.HauteurMarge;
    const QString film = ExtractFileName(ModeleFlash);
    // Without a document the data file, the hidden fields and the start-up call are left out, but
    // the film is still placed in the page.
    if (const IDocumentDV* document = DocumentDV()) {
        QList<TObjetDV*> questions;
        for (TObjetDV* e : GetListeElementsTableau())
            if (EstDe(e, "TDVQuali"))
                questions.append(e);
        const QString fichier = GetNomFichierFlashXml(*document, *this);
        EcritFichierFlash(fichier, questions);
        QStringList noms;
        for (const TObjetDV* q : std::as_const(questions)) {
            // One empty field per question, Q7R1 for question 7. The start-up call gets the names
            // without the ending, joined as Q7;Q8, in the same order as in the data file.
            page->CorpsHTML.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%dR1\" value=\"\">"),
                                       {q->NoVulQuestion()}));
            noms.append(Format(QStringLiteral("Q%d"), {q->NoVulQuestion()}));
        }
        // The first argument must match the id of the object and the name of the embed written
        // below.
        page->ListeInit_Flash.Add(Format(QStringLiteral("init_flashTab(\"flash_%d\",\"%s\",\"%s\",1);"),
                                         {t, ExtractFileName(fichier), noms.join(u';')}));
    }
    TStringList& c = page->CorpsHTML;
    // The film is given twice, in the object and in the embed inside it, because browsers read one
    // or the other. Size and file name must stay equal in both.
    c.Add(QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\""));
    c.Add(QStringLiteral("codebase=\"http://fpdownload.macromedia.com/pub/shockwave/cabs/flash/"
                         "swflash.cab#version=8,0,0,0\""));
    c.Add(Format(QStringLiteral("id=\"flash_%d\" height=\"%d\" width=\"%d\" data=\"%s\">"),
                 {t, hauteur, f.WidthFlash, film}));
    c.Add(QStringLiteral("<param name=\"allowScriptAccess\" value=\"always\">"));
    c.Add(Format(QStringLiteral("<param name=\"movie\" value=\"%s\"><param name=\"quality\" value=\"high\">"),
                 {film}));
    c.Add(QStringLiteral("<param name=\"wmode\" value=\"transparent\">"));
    c.Add(Format(QStringLiteral("<embed src=\"%s\" quality=\"high\""), {film}));
    c.Add(Format(QStringLiteral("name=\"flash_%d\" allowscriptaccess=\"sameDomain\" "
                                "type=\"application/x-shockwave-flash\""),
                 {t}));
    c.Add(Format(QStringLiteral("pluginspage=\"http://www.macromedia.com/go/getflashplayer\" "
                                "height=\"%d\" width=\"%d\">"),
                 {hauteur, f.WidthFlash}));
    c.Add(QStringLiteral("</object>"));
    // The film stands for all the questions, so the caller has to go on after the table's end.
    return IndexFin();
}
