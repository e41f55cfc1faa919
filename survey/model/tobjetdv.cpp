/*
 * Implements what survey elements have in common: a tree of owned children, scores, translated
 * texts, import from a classic question, and the answers to questions about the current mode. Init
 * puts an element in its default state, SetVultarQuestion fills it from a classic question, and
 * Actualise then keeps its controls and its link to an original in step with document changes.
 * Much of this depends on DocumentDV(), which may be null; the mode predicates then answer false
 * and the refresh stops after the controls. Children are held by unique pointers and carry a back
 * pointer and their position, which the methods that add or move them maintain.
 */
#include "survey/model/tobjetdv.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/tfont.h"
#include "platform/winpath.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/libellepageobjet.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

#include <utility>

// These three objects are made at once because Init uses them without a test. The style and the
// information properties wait for their first use.
TObjetDV::TObjetDV(TObject* AOwner)
    : TCstmObjetDV(AOwner), FHTMLProperties(std::make_unique<TDVHTMLProperties>(this)),
      FPropriete(std::make_unique<TPropObj>(this)), FControles(std::make_unique<TLstControlParType>())
{
}

TObjetDV::~TObjetDV() = default;

// Created on the first read, even through a const element, so callers get a reference without
// testing for null. Later calls return the same object.
const TPropInformationQuestion& TObjetDV::PropInformationQuestion() const
{
    if (!FPropInformationQuestion)
        FPropInformationQuestion = New<TPropInformationQuestion>();
    return *FPropInformationQuestion;
}

TPropInformationQuestion& TObjetDV::PropInformationQuestion()
{
    // Goes through the const form so that creation is written once; the cast only takes off the
    // const that as_const put on.
    return const_cast<TPropInformationQuestion&>(std::as_const(*this).PropInformationQuestion());
}

const TStyleQuest& TObjetDV::StyleQuest() const
{
    if (!FStyleQuest)
        FStyleQuest = std::make_unique<TStyleQuest>();
    return *FStyleQuest;
}

TStyleQuest& TObjetDV::StyleQuest()
{
    return const_cast<TStyleQuest&>(std::as_const(*this).StyleQuest());
}

// Sets the links that Init leaves alone: the parent, and the original with its index, where -1
// means no original.
void TObjetDV::AfterCreate()
{
    TCstmObjetDV::AfterCreate();
    CreePropAppli();
    CanUseModApercuEnLigne = true;
    FParent = nullptr;
    FODVOriginal = nullptr;
    FODVOriginalIdx = -1;
}

// Returns the element to its defaults and drops its children, so calling it on a filled element
// loses them. The parent and the link to the original are kept.
void TObjetDV::Init(const QString& Fld)
{
    TCstmObjetDV::Init(Fld);
    FUserData = nullptr;
    FIdxChild = -1;
    FNoPageSMEP = -1;
    Clear();
    // Created on the first call only; later calls keep the same font object.
    if (!FontNum)
        FontNum = std::make_unique<TFont>();
    VerifCount = 0;
    FUseFichierDonnee = false;
    FFichierDonnee.clear();
    FNoQuestFichierDonnee = -1;
    StyleAppliquer = false;
    FAffichageConditionnel = false;
    FNoIndividu = -1;
    FPuceQuestion.clear();
    FPuceReponse.clear();
    FPuceTableau.clear();
    FUsePuceQuestion = false;
    FUsePuceReponse = false;
    FUsePuceTableau = false;
    FProfilQuestion.clear();
    FAlignPuceQuest = TPlaceImageVerti::tvCenter;
    FDisabled = false;
    FVisibleImpression = true;
    FVisibleSaisie = true;
    FNumeroUniqueDeQuestion = -1;
    FControles->Clear();
    FControles->Init();
    FPropriete->Clear();
    FPropriete->Init();
    FVAlignLibelle = TPlaceTxt::ttCenter;
    UseIdSpan = true;
    FSuiteAffConditionnel = -1;
    FFormuleAffConditionnel.clear();
    FValeurAffConditionnel.clear();
    FCouleurEnteteHTML = clWhite;
    FUseCouleurEnteteHTML = false;
    FTailleSepImgLib = 2;
    FVisibleLibelle = true;
    FEcartYApresLibelle = -1;
    // One not made yet is made in its default state.
    if (FPropInformationQuestion)
        FPropInformationQuestion->Init();
    FHTMLProperties->Init();
    FVisibleRecapSaisie = true;
    FInactif = false;
    FEcartXLibelleReponse = -1;
    FUniteEcartYApresLibelle = TTypeUniteEcartY::tuePixel;
    FBackgroundImage.clear();
    FPuceAudio.clear();
    FNiveauQR = 1;
    FNiveauNR = 1;
    // A zero identifier means none yet: ObjetID() draws a new one on request, so an element
    // initialised again changes identity.
    FObjetID = TGUID();
    FStatutElement = 0;
}

void TObjetDV::ReInit()
{
    TCstmObjetDV::ReInit();
    IDocumentDV* document = DocumentDV();
    if (!document)
        return;
    // Only the bullets whose option is flagged as changed are taken from the document; the others
    // keep the element's own setting.
    const TOptChanges changes = document->OptChanges();
    if (changes.testFlag(TOptChange::topPuceQuest)) {
        FPuceQuestion = document->PuceQuest();
        // The bullet is switched on only if its file exists, tested on the path the accessor
        // returns.
        FUsePuceQuestion = FileExists(PuceQuestion());
    }
    if (changes.testFlag(TOptChange::topPuceQuestDansTableau)) {
        FPuceTableau = document->PuceQuestDansTableau();
        FUsePuceTableau = FileExists(PuceTableau());
    }
}

// ---- children ---------------------------------------------------------------

void TObjetDV::SetOwner(TObject* Value)
{
    // The owner is handed down through the children, so the whole subtree ends up with the same
    // one.
    TCstmObjetDV::SetOwner(Value);
    for (const auto& enfant : FFils)
        enfant->SetOwner(Value);
}

// Takes ownership and appends; the plain pointer is taken first because the move empties the
// argument. The parent and position are set here, but the child's owner is not changed.
int TObjetDV::AddChild(std::unique_ptr<TObjetDV> LeObjetDV)
{
    TObjetDV* enfant = LeObjetDV.get();
    const int position = FFils.Add(std::move(LeObjetDV));
    enfant->FParent = this;
    enfant->FIdxChild = position;
    return position;
}

void TObjetDV::Clear()
{
    FFils.Clear();
}

void TObjetDV::InsertChild(int Index, std::unique_ptr<TObjetDV> LeObjetDV)
{
    TObjetDV* enfant = LeObjetDV.get();
    FFils.Insert(Index, std::move(LeObjetDV));
    enfant->FParent = this;
    // Inserting shifts every later sibling, so the positions are written again: with three
    // children, inserting at 1 turns the old 1 and 2 into 2 and 3.
    for (int i = 0; i < FFils.Count(); ++i)
        FFils.Items(i)->FIdxChild = i;
}

void TObjetDV::MoveChild(int Srce, int Dest)
{
    if (Srce == Dest)
        return;
    FFils.Move(Srce, Dest);
    // A move shifts the children between the two places as well, in a direction that depends on
    // which is greater, so all positions are rewritten.
    for (int i = 0; i < FFils.Count(); ++i)
        FFils.Items(i)->FIdxChild = i;
}

// Hands the child over to the caller; ignoring the result destroys it.
std::unique_ptr<TObjetDV> TObjetDV::Delete(int Item)
{
    auto enfant = FFils.Extract(Item);
    // The child outlives its place here; it must not point at a parent that
    // may be freed before it.
    enfant->FParent = nullptr;
    return enfant;
}

void TObjetDV::MajTexte(const QString& Chaine)
{
    // Setting the same text again neither marks the document modified nor sends a notice. Without
    // a document the text is simply stored.
    if (Chaine != FTexte) {
        if (IDocumentDV* document = DocumentDV()) {
            document->SetModified(true);
            document->MajFrom(this, TTMajQuestionnaire::ttmModifLibelle);
        }
    }
    FTexte = Chaine;
}

// ---- scores -------------------------------------------------------------------

double TObjetDV::GetTotal() const
{
    // The total is the best score among the children, not their sum.
    return ScoreMax();
}

double TObjetDV::GetScore() const
{
    return FScore;
}

// Finds the child with the highest or lowest score, passing over those with no score set; -1 when
// none has one. For scores 2, unset, 5, 5 the highest is at position 2 and the lowest at 0.
int TObjetDV::PositionScoreExtreme(bool plusGrand) const
{
    int position = -1;
    // This 0 is never compared with a score: the first scored child is taken because position is
    // still negative. Scores of -3 and -1 therefore give -1 as the highest.
    double extreme = 0;
    for (int i = 0; i < FFils.Count(); ++i) {
        const TObjetDV* enfant = FFils.Items(i);
        if (enfant->IsScoreVierge())
            continue;
        const double score = enfant->GetScore();
        // On equal scores the first child keeps the place.
        if (position < 0 || (plusGrand ? score > extreme : score < extreme)) {
            position = i;
            extreme = score;
        }
    }
    return position;
}

int TObjetDV::FilsScoreMax() const
{
    return PositionScoreExtreme(true);
}

int TObjetDV::FilsScoreMin() const
{
    return PositionScoreExtreme(false);
}

// Gives 0 when no child has a score, the same as a real best score of 0; FilsScoreMax tells the
// two apart by returning -1.
double TObjetDV::ScoreMax() const
{
    const int i = FilsScoreMax();
    return i < 0 ? 0 : FFils.Items(i)->GetScore();
}

double TObjetDV::ScoreMin() const
{
    const int i = FilsScoreMin();
    return i < 0 ? 0 : FFils.Items(i)->GetScore();
}

// ---- texts and languages --------------------------------------------------------

TStringList& TObjetDV::GetInformations()
{
    // The list is a member rebuilt at each call, so a reference kept from an earlier call shows
    // the new content.
    FInformations.Clear();
    FInformations.Add(GetLibellePageObjet(*this));
    return FInformations;
}

TLObjLangue* TObjetDV::GetListeObjLangue()
{
    TLObjLangue* liste = TCstmObjetDV::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    if (document && !TrimCtl(FInformationQuestion).isEmpty()) {
        document->CheckTraduction(FTradInformationQuestion, FInformationQuestion);
        // The list receives the address of this element's own member, so that entry is good only
        // while the element lives. A blank text is not offered for translation.
        liste->Add(&FTradInformationQuestion);
    }
    return liste;
}

QString TObjetDV::InformationQuestion() const
{
    const IDocumentDV* document = DocumentDV();
    // This is the fallback. The element's own translation replaces it when the document is
    // translating, the active language is not the reference one and an entry for that language
    // exists.
    const QString texte = TraduitTexteDocument(document, FInformationQuestion);
    if (document && document->Traduire() && FTradInformationQuestion.Count() > 0 &&
        document->LangueActive() != document->LangueReference()) {
        const int i = FTradInformationQuestion.IndexOfLangueExt(document->LangueActive());
        if (i >= 0)
            return FTradInformationQuestion.GetChaine(i);
    }
    return texte;
}

int TObjetDV::ChangeLangueReference(qint32 LangueID)
{
    // The result is the greatest value from the element and its children: -1 for itself with 3, -1
    // and 5 below gives 5. It stays -1 only if nothing in the subtree reports more.
    int resultat = TCstmObjetDV::ChangeLangueReference(LangueID);
    for (const auto& enfant : FFils) {
        const int r = enfant->ChangeLangueReference(LangueID);
        if (r != -1 && r > resultat)
            resultat = r;
    }
    const IDocumentDV* document = DocumentDV();
    FFichierDonnee = GetCheminFichierLangueActive(document, FFichierDonnee);
    FPuceQuestion = GetCheminFichierLangueActive(document, FPuceQuestion);
    FPuceReponse = GetCheminFichierLangueActive(document, FPuceReponse);
    FPuceTableau = GetCheminFichierLangueActive(document, FPuceTableau);
    // The reference text changes only if a translation in that language exists; otherwise the
    // present text stays.
    const int i = FTradInformationQuestion.IndexOfLangueID(LangueID);
    if (i >= 0)
        FInformationQuestion = FTradInformationQuestion.GetChaine(i);
    FBackgroundImage = GetCheminFichierLangueActive(document, FBackgroundImage);
    FPuceAudio = GetCheminFichierLangueActive(document, FPuceAudio);
    return resultat;
}

// ---- the classic question ---------------------------------------------------------

bool TObjetDV::SetVultarQuestion(TVultarQuestion* TVQ)
{
    // The base import runs even for a null question; everything after it reads the question and is
    // skipped in that case.
    const bool resultat = TCstmObjetDV::SetVultarQuestion(TVQ);
    if (!TVQ)
        return resultat;
    // Only the first branch of the question is kept as the destination; with no branch the present
    // one stays.
    if (!TVQ->ChemineQ.empty())
        FBranchement = TVQ->ChemineQ.front().ou;
    FConstatQR = TVQ->Dek1;
    FObservationQR = TVQ->Dek2;
    FNiveauQR = TVQ->Dekn1;
    FConstatNR = TVQ->Dek3;
    FObservationNR = TVQ->Dek4;
    FNiveauNR = TVQ->Dekn2;
    FFichierRemplissage = TVQ->LookUpTable;
    FQuestionIndex = TVQ->lookUpFrom;
    FColonneRemplissage = TVQ->LookUpTo;
    FIndexRemplissage = 1;
    FImageCorrection = TVQ->Image;
    if (const TStxQuestionP* reglages = TVQ->VoirQuestion()) {
        FModificationRemplissage = reglages->ModifBase;
        FNoPageSMEP = reglages->NoPage;
    } else {
        // A question without settings gets the neutral values, so nothing remains from an earlier
        // import.
        FModificationRemplissage = false;
        FNoPageSMEP = -1;
    }
    FNumeroUniqueDeQuestion = TVQ->NumeroUnique;
    LeTexte(TrimCtl(TVQ->GetTitre().Text()));
    FInformationQuestion = TVQ->GetInfSt();
    const int reponses = TVQ->NbReponses();
    // Extra children are removed from the end, which leaves the first ones and their positions
    // untouched: five children for three answers lose 4, then 3. Missing children are not created
    // by this loop.
    while (FFils.Count() > reponses && FFils.Count() > 0)
        FFils.Delete(FFils.Count() - 1);
    if (const TStxConditionnel* condition = TVQ->VoirConditionnel()) {
        FSuiteAffConditionnel = condition->Suite;
        FFormuleAffConditionnel = condition->Formule;
    }
    // Runs after the trimming, so it never meets more children than the question has answers.
    SetReponsesVultar(*TVQ);
    Corrige.SetText(TVQ->GetCorrection());
    return resultat;
}

// ---- refresh walk ------------------------------------------------------------------

void TObjetDV::Actualise(TInfoObjetDV& IODV)
{
    TCstmObjetDV::Actualise(IODV);
    // The controls follow the question numbers whatever the owner.
    FControles->Actualise(IODV);
    IDocumentDV* document = DocumentDV();
    if (!document)
        return;
    // Worked out again at each refresh. The document decides whether targets are known by absolute
    // index or by question number, and the matching key has to be passed.
    FAffichageConditionnel =
        document->IsDestinationAffCond(document->AffCondIndexAbsolu() ? FAbsoluteIndex : GetNoVulQuestion());
    // In a target copy the original lives in the source document.
    if (const IDocumentDV* source = document->DocumentSource()) {
        switch (IODV.TypeModifOriginal()) {
        case TTMajQuestionnaire::ttmLoad:
            // A load restores only the index, so the pointer is looked up here. An index outside
            // the source gives null: with 10 elements, 0 to 9 are accepted.
            FODVOriginal = FODVOriginalIdx >= 0 && FODVOriginalIdx < source->Count()
                               ? source->GetObjetDV(FODVOriginalIdx)
                               : nullptr;
            break;
        case TTMajQuestionnaire::ttmDelete:
            // The pointer is not owned, so a deletion or a type change in the source must be
            // followed here, or it would go on designating an object that is gone.
            FODVOriginal = EffaceReferenceObjet(FODVOriginal, IODV);
            break;
        case TTMajQuestionnaire::ttmChangeType:
            FODVOriginal = RemplaceReferenceObjet(FODVOriginal, IODV);
            break;
        default:
            break;
        }
    }
}

// The result tells whether a style file was found and applied; the flag is set the same way on the
// element and its direct children.
bool TObjetDV::InitStyle()
{
    if (FFichierSTyle.isEmpty() || !FileExists(FFichierSTyle)) {
        StyleAppliquer = false;
        for (const auto& enfant : FFils)
            enfant->StyleAppliquer = false;
        return false;
    }
    StyleAppliquer = true;
    TStyleQuest& style = StyleQuest();
    style.LoadFromFile(FFichierSTyle);
    Font->Assign(style.FontQuest());
    FNbDeLigneApresTitre = style.NbDeLigneApresTitre();
    for (const auto& enfant : FFils) {
        // The parent's answer font and answer CSS become the child's own font and question CSS.
        // The child's style is cleared first so that no earlier setting mixes in.
        enfant->Font->Assign(style.FontRep());
        enfant->StyleAppliquer = true;
        enfant->StyleQuest().Clear();
        enfant->StyleQuest().SetCSSQuestion(style.CSSReponse());
    }
    return true;
}

// An element is inactive by its own flag or, when running, deploying or previewing a deployment,
// through the table, sub-questionnaire or theme around it. In other modes the containers are not
// consulted.
bool TObjetDV::GetInactif()
{
    if (FInactif)
        return true;
    if (!IsModExecution() && !IsModDeploiement() && !IsModApercuDeploiement())
        return false;
    const TObjInfoStructureDV* structure = GetObjInfoStructure();
    for (TObjetDV* conteneur : {structure->Tableau(), structure->SousQuestionnaire(), structure->Theme()})
        if (conteneur && conteneur != this && conteneur->GetInactif())
            return true;
    return false;
}

TGUID TObjetDV::ObjetID()
{
    // A zero first part stands for no identifier, so a fresh one that happened to start with zero
    // is drawn again. Once made, it stays until the next Init.
    while (FObjetID.D1 == 0)
        FObjetID = TGUID::NewGuid();
    return FObjetID;
}

// Recomputes the index from the pointer, as the original may have moved. After a load, Actualise
// must resolve the pointer before this is called, because a null pointer overwrites the loaded
// index with -1.
qint32 TObjetDV::ODVOriginalIdx()
{
    FODVOriginalIdx = FODVOriginal ? FODVOriginal->AbsoluteIndex() : -1;
    return FODVOriginalIdx;
}

// ---- mode predicates ------------------------------------------------------------------

namespace {

// True when the document's mode is one of those listed; without a document every mode is refused.
bool EnMode(const IDocumentDV* document, std::initializer_list<TTypeModUtilisation> modes)
{
    if (!document)
        return false;
    const TTypeModUtilisation mode = document->ModDravenhol();
    for (TTypeModUtilisation m : modes)
        if (m == mode)
            return true;
    return false;
}

} // namespace

using enum TTypeModUtilisation;

bool TObjetDV::IsModDeploiement() const
{
    return EnMode(DocumentDV(), {tmuDeploiement});
}
bool TObjetDV::IsModApercuHTML() const
{
    return EnMode(DocumentDV(), {tmuApercuWeb});
}
bool TObjetDV::IsModApercuEditionHTML() const
{
    return EnMode(DocumentDV(), {tmuApercuEdition});
}
bool TObjetDV::IsModApercuEnLigneHTML() const
{
    return EnMode(DocumentDV(), {tmuApercuEnLigne});
}
// The paper modes are nested: tmuEditionImpressionPapier satisfies this,
// IsModApercuImpressionPapier and IsModImpressionHTML, whereas tmuImpression satisfies only the
// last.
bool TObjetDV::IsModImpressionPapier() const
{
    return EnMode(DocumentDV(), {tmuImpressionPapier, tmuEditionImpressionPapier});
}
bool TObjetDV::IsModApercuImpressionPapier() const
{
    return EnMode(DocumentDV(), {tmuEditionImpressionPapier});
}
bool TObjetDV::IsModImpressionHTML() const
{
    return EnMode(DocumentDV(), {tmuImpression, tmuImpressionPapier, tmuEditionImpressionPapier});
}
bool TObjetDV::IsModExecution() const
{
    return EnMode(DocumentDV(), {tmuExecution});
}
bool TObjetDV::IsModApercuQuestion() const
{
    return EnMode(DocumentDV(), {tmuApercuQuestion});
}
bool TObjetDV::IsModApercuDeploiement() const
{
    return EnMode(DocumentDV(), {tmuApercuDeploiement});
}
bool TObjetDV::IsModApercuPage() const
{
    return EnMode(DocumentDV(), {tmuApercuPage});
}
bool TObjetDV::IsModApercuElement() const
{
    return EnMode(DocumentDV(), {tmuApercuQuestion, tmuApercuPage});
}
bool TObjetDV::IsModEditionHTML() const
{
    const IDocumentDV* document = DocumentDV();
    return document && document->IsModEditionHTML();
}
bool TObjetDV::IsModCAMI() const
{
    const IDocumentDV* document = DocumentDV();
    return document && document->ParamExploit() == TTypeExploitation::teCAMI;
}
// Narrower than GetInactif: in execution mode an inactive element still answers false here.
bool TObjetDV::IsModInactif()
{
    return GetInactif() && (IsModDeploiement() || IsModImpressionPapier() || IsModApercuDeploiement());
}
bool TObjetDV::IsModStatic() const
{
    return IsModImpressionPapier() || EnMode(DocumentDV(), {tmuApercuEnLigne, tmuApercuEdition,
                                                            tmuApercuQuestion, tmuApercuDeploiement});
}

// ---- small operations of the family ---------------------------------------------------

void TObjetDV::GetIdZoneReponse(QString& S) const
{
    // Built on the absolute index, so the identifier changes when the element moves in the
    // document.
    S = QStringLiteral("IdxRepZone%1").arg(FAbsoluteIndex);
}

void TObjetDV::GetHTMLZoneReponse(const QString& S, QString& Res) const
{
    QString id;
    GetIdZoneReponse(id);
    // Both values go in with one call, so a percent sign followed by a digit in the content is not
    // taken for a marker. The content is inserted as it stands and has to be HTML already.
    Res = QStringLiteral("<div id=\"%1\">%2</div>").arg(id, S);
}

void TObjetDV::GetNomObjetJvs(QString& S) const
{
    S = QStringLiteral("this");
}

bool TObjetDV::GetAffichageConditionnel() const
{
    return FAffichageConditionnel;
}

TPlaceTxt TObjetDV::GetVAlignLibelle() const
{
    return FVAlignLibelle;
}

bool TObjetDV::GetUseToInactifModExecution() const
{
    return true;
}

QString TObjetDV::GetZoneIdx() const
{
    return QStringLiteral("IdxZone%1").arg(FAbsoluteIndex);
}

QString TObjetDV::GetZoneTableIdx() const
{
    return QStringLiteral("IdxTab%1").arg(FAbsoluteIndex);
}

// Writes nothing to the page; it only records the page and the position for getTLDVPageHTML to
// give back.
void TObjetDV::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
}

QString TObjetDV::GetJvsfonctionConvert(const QString& Chaine) const
{
    return Chaine;
}

// Adds nothing here and leaves the row and column arguments as the caller set them.
void TObjetDV::GetCelluleTableau(TObject*, TObjTableauHTML&, int&, int&) {}

void TObjetDV::GetConditionCacherCelluleTableau(TObjTableauHTML&, int&, int&) {}

// Answers true without touching the table or the counters.
bool TObjetDV::GetColonneTableau(TObject*, TObjTableauHTML&, int&, int&)
{
    return true;
}

int TObjetDV::GetNbCol() const
{
    return 1;
}

void TObjetDV::SetTLDVPageHTML(TLDVPageHTML* PHtm, int IdxPHtm)
{
    // Only the pointer is kept, so the page must live as long as something may read it back.
    FTmpPHtm = PHtm;
    FTmpIdxPHtm = IdxPHtm;
}

void TObjetDV::getTLDVPageHTML(TLDVPageHTML*& PHtm, int& IdxPHtm) const
{
    PHtm = FTmpPHtm;
    IdxPHtm = FTmpIdxPHtm;
}

void TObjetDV::GetTextJvsExtarVerifQn(TStringList&, bool) {}

bool TObjetDV::IsUseCAMI() const
{
    return false;
}

void TObjetDV::GetListChampsBase(TLFieldMPS&) {}

QString TObjetDV::GetChampIdentification() const
{
    return QString();
}

void TObjetDV::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TCstmObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    FIsMisEnForme = true;
    // A value of 1 for below gives false; any other value gives true.
    FPosition = Tp.GetTag(Index)->GetValeur(QStringLiteral("below")) != QLatin1String("1");
}
