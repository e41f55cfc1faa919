/*
 * Manages a block of questions that is filled in several times as records: its settings, its
 * numbering and the question file generated for it. The document is a flat list, and a block runs
 * from this element to its matching end element, so the walks start at FAbsoluteIndex + 1 and have
 * to allow for nested blocks. MajDesElements and GenereVultar handle the contents themselves and
 * return the last position covered, from which the caller goes on. Numbering inside the block is
 * separate from the numbering around it, and both methods restore the caller's context before they
 * return.
 */
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/copiesressources.h"

#include "survey/document/tldvnode.h"
#include "survey/scripts/stylespage.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/tlist2int.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/questionnairexml.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tlstquest.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/stylespage.h"

using enum TTMajQuestionnaire;

namespace {
// The record index of a block counts records, not amounts.
constexpr double MaxIndexSousQuestionnaire = 99999999.0;

// Callers hand over the question with release(), so they must not use or delete it afterwards.
// AbsoluteIndex ties the generated question to the element it came from.
void AjouteQuestionVultar(TDVQuestVultar& Fichier, TVultarQuestion* Question, qint32 AbsoluteIndex)
{
    TDVQuestVultarItem* entree = Fichier.Add();
    entree->SetTVQ(Question);
    entree->SetAbsoluteIndexDVS(AbsoluteIndex);
}

bool EstDebutBloc(const TObjetDV* Element)
{
    return InheritsFrom(Element, QStringLiteral("TDVSousQuestionnaireV2"));
}

bool EstFinBloc(const TObjetDV* Element)
{
    return InheritsFrom(Element, QStringLiteral("TDVFinSousQuestionnaireV2"));
}

// The changes that MajDesElements keeps from crossing a block's border; other kinds pass through
// it unaltered.
bool EstModificationQuestions(TTMajQuestionnaire Genre)
{
    return Genre == ttmAjout || Genre == ttmInsert || Genre == ttmDelete;
}
} // namespace

// Hides the previous-page button and puts a return button in its place. With the former at
// position 2, the new one lands at 2 and the hidden one moves to 3; if the bar has none, the
// return button goes first. Each call adds another button, so call it once for a freshly prepared
// bar.
void RemplacePrecedentParRetour(TLBoutonDVS& Barre)
{
    const int i = Barre.IndexOfAction(TTActBarreNavig::tabPrecedent);
    if (i >= 0)
        Barre.Items(i)->SetVisible(false);
    // Add appends the button, so it is taken out again and inserted where it belongs.
    auto retour = Barre.Extract(Barre.Add(TTActBarreNavig::tbnPrecedent, SPrecedent));
    Barre.Insert(qMax(i, 0), std::move(retour));
}

TDVSousQuestionnaireV2::TDVSousQuestionnaireV2(TObject* AOwner)
    : TObjetDV(AOwner), FListeAfficheQuest(New<TLstQuest>()),
      FLstBoutonDVSPagePrec(std::make_unique<TLBoutonDVS>(this)),
      FLstBoutonDVSPageAct(std::make_unique<TLBoutonDVS>(this))
{
}

TDVSousQuestionnaireV2::~TDVSousQuestionnaireV2() = default;

void TDVSousQuestionnaireV2::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Repetition = 1;
    UseFichierModele = true;
    FFichierModele.clear();
    FListeAfficheQuest->Clear();
    UseAjouter = true;
    UseModifier = true;
    UseSupprimer = true;
    ImageAjouter.clear();
    ImageModifier.clear();
    ImageSupprimer.clear();
    CaptionAjouter = SAjouter;
    CaptionModifier = SModifier;
    CaptionSupprimer = SSupprimer;
    InitBarreBoutons(*FLstBoutonDVSPagePrec);
    InitBarreBoutons(*FLstBoutonDVSPageAct);
    // Has to follow InitBarreBoutons, since it looks for the previous-page button in the prepared
    // bar. The bar of the preceding page keeps its ordinary button.
    RemplacePrecedentParRetour(*FLstBoutonDVSPageAct);
    DeleteAllData = false;
    FIsLikeSautdepage = true;
    // The block takes two page numbers; Actualise advances the page counter by this amount.
    FNbPage = 2;
    FLibelleATraduire = true;
    FListeElementsPage.clear();
    FParcouru = false;
}

QString TDVSousQuestionnaireV2::GetTypeObjet() const
{
    return SDebutSousQuestionnaire;
}

TStringList& TDVSousQuestionnaireV2::GetInformations()
{
    // The list is a member rebuilt on each call, so a reference kept from an earlier call shows
    // the new content.
    FInformations.Clear();
    FInformations.Add(QStringLiteral("%1 %2").arg(SPageNo).arg(FNoPage));
    return FInformations;
}

void TDVSousQuestionnaireV2::setFieldInfo()
{
    if (TrimCtl(Libelle()).isEmpty())
        TObjetDV::setFieldInfo();
    else
        FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Libelle());
}

QString TDVSousQuestionnaireV2::FichierModele() const
{
    // A blank name gives an empty path, which callers can test, rather than a resolved folder.
    if (TrimCtl(FFichierModele).isEmpty())
        return QString();
    const IDocumentDV* document = DocumentDV();
    if (!document || HasDrive(FFichierModele))
        return GetCheminFichierDocument(document, FFichierModele);
    // A name without a drive is taken from the document's own folder: for a document C:\enq\a.dat
    // the starting point is C:\enq\. Without a document there is no such folder, hence the earlier
    // return.
    const QString absolu =
        CheminAbsolu(ExtractFilePath(document->Fichier()), FFichierModele, QStringLiteral("\\"));
    return GetCheminFichierDocument(document, absolu);
}

// ---- record -------------------------------------------------------------------------------

void TDVSousQuestionnaireV2::SaveStream(TStream& Flx)
{
    // The order of these writes is the record format: LoadStream reads the fields in the same
    // sequence, so a change here needs the same change there.
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, Repetition);
    StreamWriteAnsiStr(Flx, FFichierModele);
    StreamWriteBool(Flx, UseFichierModele);
    FListeAfficheQuest->SaveToStream(Flx);
    StreamWriteBool(Flx, UseAjouter);
    StreamWriteBool(Flx, UseModifier);
    StreamWriteBool(Flx, UseSupprimer);
    StreamWriteAnsiStr(Flx, ImageAjouter);
    StreamWriteAnsiStr(Flx, ImageModifier);
    StreamWriteAnsiStr(Flx, ImageSupprimer);
    StreamWriteAnsiStr(Flx, CaptionAjouter);
    StreamWriteAnsiStr(Flx, CaptionModifier);
    StreamWriteAnsiStr(Flx, CaptionSupprimer);
    FLstBoutonDVSPagePrec->SaveToStream(Flx);
    FLstBoutonDVSPageAct->SaveToStream(Flx);
    StreamWriteBool(Flx, DeleteAllData);
}

void TDVSousQuestionnaireV2::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Int(Repetition);
    l.Ansi(FFichierModele);
    l.Bool(UseFichierModele);
    // Every document since this element exists lists its records through a
    // template.
    UseFichierModele = true;
    // The nested lists read the stream directly instead of through the field reader, so they are
    // loaded only if it reports something left. A shorter record leaves them as they were.
    if (l.Reste())
        FListeAfficheQuest->LoadFromStream(Flx);
    l.Bool(UseAjouter);
    l.Bool(UseModifier);
    l.Bool(UseSupprimer);
    l.Ansi(ImageAjouter);
    l.Ansi(ImageModifier);
    l.Ansi(ImageSupprimer);
    l.Ansi(CaptionAjouter);
    l.Ansi(CaptionModifier);
    l.Ansi(CaptionSupprimer);
    if (l.Reste())
        FLstBoutonDVSPagePrec->LoadFromStream(Flx);
    if (l.Reste()) {
        FLstBoutonDVSPageAct->LoadFromStream(Flx);
        // A text that merely repeats the type's name counts as no title and is emptied, so that
        // GenereVultar uses its default title.
        if (SameText(FTexte, GetTypeObjet()))
            LeTexte(QString());
    }
    l.Bool(DeleteAllData);
}

// ---- walks ---------------------------------------------------------------------------------

void TDVSousQuestionnaireV2::Actualise(TInfoObjetDV& IODV)
{
    FParcouru = true;
    TObjetDV::Actualise(IODV);
    // From here on, this is the current block for the elements that follow; MajDesElements puts
    // the enclosing one back at the end.
    IODV.ObjInfoStructureDV().SetSousQuestionnaire(this);
    // With the page counter at 3, the block gets page 4 and the counter moves to 5, as FNbPage is
    // 2.
    FNoPage = IODV.PageEnCours() + 1;
    IODV.SetPageEnCours(IODV.PageEnCours() + FNbPage);
    FListeAfficheQuest->DecaleNoQuestions(IODV);
    // The elements gathered so far belong to the page this block closes. They are taken before the
    // shared list is emptied for the next page.
    FListeElementsPage = IODV.ElementsSautDePage();
    IODV.ElementsSautDePage().clear();
    MajFFieldName();
}

// Renumbers this element and its contents, up to the end element. Inner elements receive a
// separate context, so their question numbers and the pending change can differ from those
// outside. Returns the last position covered, which lets an enclosing walk skip the whole block.
int TDVSousQuestionnaireV2::MajDesElements(TInfoObjetDV& IODV)
{
    IDocumentDV* document = DocumentDV();
    if (!document)
        return FAbsoluteIndex;
    // Read before the base call, because updating this element can make it the current block.
    TObjetDV* englobant = IODV.ObjInfoStructureDV().SousQuestionnaire();
    TObjetDV::MajDesElements(IODV);
    FNoVulQuestion = IODV.NoVulQuestion() + 1;
    // The block uses two question numbers outside, matching the two questions GenereVultar adds to
    // the calling file. If the counter was 5, this element is number 6 and the counter continues
    // from 7.
    const qint32 numero = IODV.NoVulQuestion() + 2;

    // Inside the block numbering restarts: number 1 is its key variable.
    TInfoObjetDV interieur(document);
    interieur.Assign(IODV);
    interieur.SetNoVulQuestion(1);
    TTMajQuestionnaire genreExterieur = IODV.TypeModif();
    const qint32 lieu = IODV.ModAbsoluteIndex();
    // A change placed before the block shifts the outer numbers but not the inner ones, which
    // restart anyway. The inner context therefore drops it, while genreExterieur keeps it for what
    // follows.
    if (lieu < FAbsoluteIndex && EstModificationQuestions(interieur.TypeModif()))
        interieur.SetTypeModif(ttmNone);

    int i = FAbsoluteIndex + 1;
    int dernier = FAbsoluteIndex;
    bool finTrouvee = false;
    while (i < document->Count()) {
        TObjetDV* element = document->GetObjetDV(i);
        interieur.SetAbsoluteIndex(i);
        // The changed element is inside the block, so the elements after the block must not be
        // shifted for it.
        if (element && element == IODV.SenderObjDV() && EstModificationQuestions(genreExterieur))
            genreExterieur = ttmNone;
        const int atteint = element ? element->MajDesElements(interieur) : i;
        // A nested block returns the position of its own end element, so the next step starts
        // after it. The maximum guarantees that the walk advances by at least one.
        dernier = qMax(atteint, i);
        if (EstFinBloc(element)) {
            finTrouvee = true;
            break;
        }
        i = dernier + 1;
    }
    // The same rule applied by position: a change strictly between the start and the end leaves
    // the outer numbering alone.
    if (finTrouvee && lieu > FAbsoluteIndex && lieu < dernier && EstModificationQuestions(genreExterieur))
        genreExterieur = ttmNone;

    // The inner context carries over what the contents advanced, such as the page counter. The
    // question counter, the kind of change and the current block are put back afterwards, as this
    // assignment overwrites them.
    IODV.Assign(interieur);
    IODV.SetNoVulQuestion(numero);
    IODV.SetTypeModif(genreExterieur);
    IODV.ObjInfoStructureDV().SetSousQuestionnaire(englobant);
    return dernier;
}

// Calls Visite for the block's direct elements and returns the position of its end element. A
// nested block is visited as one element, without its contents or its end. With the block at 4, a
// nested one from 6 to 8 and the end at 10, it visits 5, 6 and 9 and returns 10.
template <class F> int TDVSousQuestionnaireV2::ParcoursBloc(F&& Visite) const
{
    const IDocumentDV* document = DocumentDV();
    if (!document)
        return FAbsoluteIndex;
    int i = FAbsoluteIndex + 1;
    for (; i < document->Count(); ++i) {
        TObjetDV* element = document->GetObjetDV(i);
        if (EstFinBloc(element))
            return i;
        Visite(element);
        if (EstDebutBloc(element)) {
            // A nested block: its contents are its own.
            int profondeur = 1;
            while (profondeur > 0 && ++i < document->Count()) {
                const TObjetDV* interieur = document->GetObjetDV(i);
                if (EstDebutBloc(interieur))
                    ++profondeur;
                else if (EstFinBloc(interieur))
                    --profondeur;
            }
        }
    }
    return i - 1;
}

// Pairs the position of each direct question with its question number; questions of nested blocks
// are left out.
int TDVSousQuestionnaireV2::GetListQuest(TList2Int& Paires) const
{
    return ParcoursBloc([&Paires](TObjetDV* element) {
        if (IsObjetQuestion(element))
            Paires.Add(element->AbsoluteIndex(), element->NoVulQuestion());
    });
}

int TDVSousQuestionnaireV2::GetListSautDePage(TList2Int& Paires) const
{
    return ParcoursBloc([&Paires](TObjetDV* element) {
        if (InheritsFrom(element, QStringLiteral("TDVSautDePage")))
            Paires.Add(element->AbsoluteIndex(), element->NoPage());
        else if (EstDebutBloc(element))
            Paires.Add(element->AbsoluteIndex(), element->NoPage() - 1);
    });
}

// ---- files and languages ---------------------------------------------------------------------

void TDVSousQuestionnaireV2::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (UseFichierModele) {
        // With AllFiles the files the template uses are gathered too; otherwise the template alone
        // is listed.
        if (AllFiles()) {
            // The template's scripts and style sheets are linked in the page
            // head, so the document keeps them with its working lists.
            if (AjouteFichiersModele(TSL, FichierModele(), true))
                if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
                    GetScriptsFichierHTML(FichierModele(), document->TmpJvsFile());
                    GetFeuillesStyleFichierHTML(FichierModele(), document->TmpCSSFile());
                }
        } else
            AjouteFichierAttache(TSL, FichierModele());
    }
    // An image counts only while its button is in use, even if a file name is still stored.
    if (UseAjouter)
        AjouteFichierAttache(TSL, ImageAjouter);
    if (UseModifier)
        AjouteFichierAttache(TSL, ImageModifier);
    if (UseSupprimer)
        AjouteFichierAttache(TSL, ImageSupprimer);
}

void TDVSousQuestionnaireV2::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    const QString dossier = AjouteAntiSlash(Path);
    const QString modele = FichierModele();
    if (UseFichierModele && FileExists(modele)) {
        // The attached files are collected through GetFichierAttached, so the two methods agree on
        // the list. The template itself is left out of this copy.
        TStringList fichiers;
        GetFichierAttached(fichiers);
        for (int i = 0; i < fichiers.Count(); ++i)
            if (fichiers[i] != modele && FileExists(fichiers[i]))
                Copies.CopieDans(fichiers[i], dossier, false);
    }
    // This pass does not depend on the template: when there is none, the loop above is skipped and
    // the button images are still copied.
    for (const auto& [utilise, image] :
         {std::pair{UseAjouter, ImageAjouter}, std::pair{UseModifier, ImageModifier},
          std::pair{UseSupprimer, ImageSupprimer}})
        if (utilise && FileExists(image))
            Copies.CopieDans(image, dossier, false);
}

int TDVSousQuestionnaireV2::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    // The two button bars hold texts of their own, which the base call does not reach; the result
    // returned is the base one.
    FLstBoutonDVSPagePrec->ChangeLangueReference(LangueID);
    FLstBoutonDVSPageAct->ChangeLangueReference(LangueID);
    return resultat;
}

TLObjLangue* TDVSousQuestionnaireV2::GetListeObjLangue()
{
    // The bars' translations are appended to the list the base class returns, so the caller
    // receives a single list.
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    AjouteTraductionsBarre(*FLstBoutonDVSPagePrec, DocumentDV(), *liste);
    AjouteTraductionsBarre(*FLstBoutonDVSPageAct, DocumentDV(), *liste);
    return liste;
}

// ---- copy and import -----------------------------------------------------------------------------

void TDVSousQuestionnaireV2::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVSousQuestionnaireV2*>(&Source);
    // A copy limited to tcAttrNotes, or taken from another type of element, ends with the base
    // part.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    Repetition = s->Repetition;
    // The resolved path is stored, since a relative one would be read from this document's folder
    // instead of the source's. The page number is not assigned here; Actualise computes it.
    FFichierModele = s->FichierModele();
    UseFichierModele = s->UseFichierModele;
    FListeAfficheQuest->Assign(*s->FListeAfficheQuest);
    UseAjouter = s->UseAjouter;
    UseModifier = s->UseModifier;
    UseSupprimer = s->UseSupprimer;
    ImageAjouter = s->ImageAjouter;
    ImageModifier = s->ImageModifier;
    ImageSupprimer = s->ImageSupprimer;
    CaptionAjouter = s->CaptionAjouter;
    CaptionModifier = s->CaptionModifier;
    CaptionSupprimer = s->CaptionSupprimer;
    FLstBoutonDVSPagePrec->Assign(*s->FLstBoutonDVSPagePrec);
    FLstBoutonDVSPageAct->Assign(*s->FLstBoutonDVSPageAct);
    DeleteAllData = s->DeleteAllData;
}

void TDVSousQuestionnaireV2::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    qint32 entier = 0;
    const QString repetition = tag->GetValeur(QStringLiteral("NRepet"));
    // A missing or non-integer value leaves the present repetition count untouched.
    if (EstEntier(repetition) && LitEntier(repetition, entier))
        Repetition = entier;
    const QString modele = tag->GetValeur(QStringLiteral("Modele"));
    if (!modele.isEmpty()) {
        // Naming a template also turns its use on; an empty attribute changes neither field.
        FFichierModele = modele;
        UseFichierModele = true;
    }
    // The font stops being the default one only if the tag really supplied one.
    if (Font && LitPoliceBaliseXML(*Font, Tp, Index))
        SetFontParDefaut(false);
}

// Writes the block as two questions in the calling file, a record index and the sub-questionnaire,
// then sends its contents to a new file of their own. Index selects the file being written and is
// passed on to the contents, so it is switched for the walk and restored afterwards.
int TDVSousQuestionnaireV2::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    IDocumentDV* document = DocumentDV();
    if (!document || !LQuests)
        return FAbsoluteIndex;
    TDVQuestVultar& courant = *LQuests->GetItem(Index);
    auto index = New<TvultarQuanti>();
    index->FTitre.SetText(SIndexSousQuestionnaire);
    index->Min = 0;
    index->max = MaxIndexSousQuestionnaire;
    AjouteQuestionVultar(courant, index.release(), FAbsoluteIndex);

    const QString titre = Libelle().isEmpty() ? SSousQuestionnaire : Libelle();
    auto sousQuestionnaire = New<TvultarSsQuest>();
    sousQuestionnaire->FTitre.SetText(titre);
    // The suffix uses the count before the new file is added. With one file in the list the name
    // ends in _1, and the new file also gets position 1.
    sousQuestionnaire->SetNom(
        AjouteSuffixeNom(LQuests->Fichier(), QStringLiteral("_%1").arg(LQuests->Count())));
    sousQuestionnaire->SetRepetition(Repetition);
    auto syntaxe = std::make_unique<TStxSSQuest>();
    // Must be read between the two additions: the count is then the number, from 1, of the index
    // question just added. After five earlier questions it is 6.
    syntaxe->QuestionIndex = courant.Count();
    sousQuestionnaire->AjouteStx(0, std::move(syntaxe));
    AjouteQuestionVultar(courant, sousQuestionnaire.release(), FAbsoluteIndex);

    // The block's own file opens with its key variable.
    LQuests->Add(std::make_unique<TDVQuestVultar>());
    const int appelant = Index;
    // Contents, including nested blocks, write to the file at Index, so it must point to the new
    // one before the loop.
    Index = LQuests->Count() - 1;
    auto clef = New<TvultarVarClef>();
    clef->FTitre.SetText(titre);
    AjouteQuestionVultar(*LQuests->GetItem(Index), clef.release(), FAbsoluteIndex);
    // Stops on the block's end, or with the document.
    int dernier = FAbsoluteIndex;
    for (int i = FAbsoluteIndex + 1; i < document->Count() - 1;) {
        TObjetDV* element = document->GetObjetDV(i);
        if (EstFinBloc(element)) {
            dernier = i;
            break;
        }
        // An element may cover several positions, as a nested block does; an empty slot counts as
        // one.
        dernier = element ? qMax(element->GenereVultar(LQuests, Index), i) : i;
        i = dernier + 1;
    }
    // What follows the block belongs to the calling file again.
    Index = appelant;
    return dernier;
}
