/*
 * Builds, resets and tears down the survey document, and gives the basic steps its editing
 * operations rest on. The entries sit in one ordered vector; an entry points at its element and
 * owns it too, unless the element is an answer, which its question owns. Elements read
 * document-wide settings through short methods that forward to the options object. Searches walk
 * the vector and answer an index or a pointer, with -1 or null for no match. The insertion and
 * removal steps change the vector and mark the derived indexes stale, but leave parent indexes and
 * element numbers to be put right afterwards.
 */
#include "survey/document/tldvnode.h"

#include "survey/model/tdvelementsapercu.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/document/classesdocument.h"
#include "survey/document/classesoptiondoc.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/toptiondocgen.h"
#include "survey/document/trd_tracinglist.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tfichenote.h"
#include "survey/model/tobjetdv.h"

namespace {

QString SousDossierBase(const QString& nom)
{
    // The name is joined to the base folder with no separator between them, so the base must bring
    // its own. The delimiter added at the end lets callers append a file name directly.
    return IncludeTrailingPathDelimiter(DossierBaseDocument() + nom);
}

} // namespace

TLDVNode::TLDVNode() : FLstControl(this)
{
    FPathMod = SousDossierBase(QStringLiteral("MOD"));
    FPathStyle = FPathMod;
    FPathModeleQuestions = FPathMod;
    FPathCGI = SousDossierBase(QStringLiteral("CGI"));
    FPathJavascript = SousDossierBase(QStringLiteral("javascript"));
    // Sorted and without duplicates, so a question number recorded twice is held once.
    FListeNumeroUnique.SetSorted(true);
    FListeNumeroUnique.SetDuplicates(TDuplicates::dupIgnore);
    FParametreFichier.Init();
    FLesCommentaires = std::make_unique<TObjectList<TFicheNote>>();
    FAnalyseModeleHTML = std::make_unique<TDVAnalyseModeleHTML>();
    // Made once the folders are set: new options look for their bubble
    // model and progress-bar images in the model folder.
    FOptionDoc = std::make_unique<TOptionDoc>(this);
    // The handlers are attached once the options exist, so nothing their constructor sets comes
    // back here. The forwarding methods below dereference FOptionDoc without a test and cannot be
    // called before it is assigned.
    FOptionDoc->OnChangeJavaScript = [this](bool Value) { DoOnChangeJavaScript(Value); };
    FOptionDoc->OnChangeParamExploit = [this](TTypeExploitation Value) { DoOnChangeParamExploit(Value); };
    // The template's table model and options read the document's options.
    FDocumentTemplate = std::make_unique<TDocumentTemplate>(this);
    FDocumentTemplate->SetPathStyle(FPathStyle);
}

TLDVNode::~TLDVNode()
{
    // The entries go before the elements they point at, the copy list before
    // the entries it names.
    FLCopyNode.clear();
    FEntreesCoupees.clear();
    // Last to first, so that answer entries go before the question entry they follow, whose
    // element owns the answers. The slots stay in the vector as null pointers: nothing may walk
    // the list from here on.
    for (auto it = FLNode.rbegin(); it != FLNode.rend(); ++it)
        it->reset();
}

void TLDVNode::InitParametres()
{
    // These cached pointers name documents held by the container, so they are dropped before the
    // container is emptied.
    FParametresOMR = nullptr;
    FParametresVultar = nullptr;
    FParametresTorvelin = nullptr;
    FParametresKordane = nullptr;
    TLNodeGen::InitParametres();
    const std::pair<QString, QString> defauts[] = {
        {QStringLiteral("TOptionDocVultar"), QStringLiteral("VULTAR")},
        {QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")},
    };
    for (const auto& [classe, identificateur] : defauts) {
        std::unique_ptr<TOptionDocGen> document = ClassesOptionDoc().Create(classe, &Parametres());
        if (!document)
            continue;
        // A failure is swallowed for one document at a time: if "VULTAR" cannot be added, "OMR" is
        // still tried.
        try {
            Parametres().Add(document, identificateur);
        } catch (const Exception&) {
            // The document is freed with its holder.
        }
    }
}

// Entries go first, then the settings. The file name, the folders and the active and reference
// languages are not assigned here, so a caller that wants them changed must do it itself.
void TLDVNode::Clear()
{
    TLNodeGen::Clear();
    // The copy list holds plain pointers to entries, so it is emptied while those entries still
    // exist.
    ClearCopyNode();
    FQuestionsRemplacees.clear();
    FCouper = false;
    // Counted before the list is emptied: clearing a document that had no entry does not mark it
    // modified at this step.
    const int avant = Count();
    FLNode.clear();
    // Needed although the count changes: a list emptied and refilled to the same count could
    // otherwise pass for the old one, and the kept indexes would point at freed elements.
    IndexQuestPerime();
    FOptionDoc->Clear();
    FLocked = false;
    // OnModified fires here, when the entries are gone but the settings below still hold their
    // former values.
    if (avant != 0)
        SetModified(true);
    FTitlePage.clear();
    FMotDePasseVultar.clear();
    FDataBaseName.clear();
    FTraduire = false;
    FAllFiles = true;
    FFichiersPrTraductions.Clear();
    FFichierMessages.Clear();
    // The gathered texts belong to the elements about to go.
    if (FListeLibellePrTraduc)
        FListeLibellePrTraduc->Clear();
    FFonctionsJavascriptExt.Clear();
    FStyleCssExt.Clear();
    FModeleDeDocument.clear();
    // Goes with the emptying of FListeNumeroUnique below: with both reset, the next unique number
    // given is 1.
    FNoMaxQuestionnaire = 0;
    LesQuotasDynVul.Clear();
    FListeRotation.Clear();
    FListeQuota.Clear();
    FCibles.reset();
    FTracingObj.reset();
    FLstControl.Clear();
    FQuickDelete = false;
    FLstQuestReprise.Clear();
    FLstQuestRepriseOpt.Clear();
    FUseLstQuestReprise = false;
    FTextEnRichText = false;
    FPWDTraite = false;
    FPWDSaisie = false;
    FPWDUtil = false;
    FPWDParam = false;
    FFichierVultarEnChargment.clear();
    FReferencesDocument = false;
    FTitresDocument = false;
    FFichierVultarSource.clear();
    FQuestionsSansElement.clear();
    FSansElementConnu = false;
    FNumerotationRotationsLue.reset();
    FReferencesLaissees.clear();
    FGenJavaExterieur = true;
    FIsGenHTMLAutomatique = false;
    FDefaultLangueReference.clear();
    FYaTilSousQuestionnaire = false;
    FIsUploadFile = false;
    FIsRubrique = false;
    FIsGoogleAnalytics = false;
    FTmpCSSFile.Clear();
    FTmpJvsFile.Clear();
    FEnGenerationHTML = false;
    FIsGenere_P_UTF8 = false;
    FListPage.Clear();
    FForceAffichageCrochet = false;
    FQuickAddODV = false;
    FIsVerifierNumeroUnique = false;
    FListeNumeroUnique.Clear();
    FIsMemoTextExists = false;
    FVersion = VersionDocumentDV;
    FListBreakPage.clear();
    FListElementsDernierePage.clear();
    FVersionMineur = VersionMineurDocumentDV;
    FNbQuestions = 0;
    // A count cached for the old entries would outlive them.
    FPageCount = 0;
    FIsTagsExists = false;
    FIsMetaDataExists = false;
    ErreurOnItem = -1;
    FProprieteVerifQuestionnaire.Clear();
    FTypeGenerationHTML = TTypeGenerationHTML::tghHTML4;
    FLesCommentaires->Clear();
}

// ---- the document seen by its elements -------------------------------------------

TTypeModUtilisation TLDVNode::ModDravenhol() const
{
    return FOptionDoc->ModDravenhol;
}

TTypeExploitation TLDVNode::ParamExploit() const
{
    return FOptionDoc->ParamExploit();
}

TOptChanges TLDVNode::OptChanges() const
{
    return FOptionDoc->OptChanges;
}

bool TLDVNode::GetPoliceOption(TOptChange Quelle, TFont& Police) const
{
    const TOptionDoc& options = *FOptionDoc;
    switch (Quelle) {
    case TOptChange::topPoliceQues:
        Police.Assign(options.PoliceQues);
        return true;
    case TOptChange::topPoliceRep:
        Police.Assign(options.PoliceRep);
        return true;
    case TOptChange::topPoliceTitleTab:
        Police.Assign(options.PoliceTitleTab);
        return true;
    case TOptChange::topPoliceTexte:
        Police.Assign(options.PoliceTexte);
        return true;
    case TOptChange::topPoliceTheme:
        Police.Assign(options.PoliceTheme);
        return true;
    default:
        // Police is left as the caller passed it.
        return false;
    }
}

TColor TLDVNode::CouleurDeFond() const
{
    return FOptionDoc->CouleurDeFond;
}

QString TLDVNode::ImageDeFond() const
{
    return FOptionDoc->ImageDeFond();
}

qint32 TLDVNode::NbSautDeLigne() const
{
    return FOptionDoc->NbSautDeLigne;
}

QString TLDVNode::PuceQuest() const
{
    return FOptionDoc->PuceQuest();
}

QString TLDVNode::PuceQuestDansTableau() const
{
    return FOptionDoc->PuceQuestDansTableau();
}

bool TLDVNode::UseAideObligatoireHTML() const
{
    return FOptionDoc->UseAideObligatoireHTML;
}

bool TLDVNode::IsModEditionHTML() const
{
    // A range test on the enum's order: a mode declared between these two bounds counts as HTML
    // editing without any change here.
    const int mode = static_cast<int>(ModDravenhol());
    return mode >= static_cast<int>(TTypeModUtilisation::tmuImpression) &&
           mode <= static_cast<int>(TTypeModUtilisation::tmuEditionImpressionPapier);
}

bool TLDVNode::IsModImpressionPapier() const
{
    const TTypeModUtilisation mode = ModDravenhol();
    return mode == TTypeModUtilisation::tmuImpressionPapier ||
           mode == TTypeModUtilisation::tmuEditionImpressionPapier;
}

bool TLDVNode::AffCondIndexAbsolu() const
{
    return FOptionDoc->LstAffCond().UseAbsoluteIndexDest();
}

bool TLDVNode::IsDestinationAffCond(qint32 destination) const
{
    return FOptionDoc->LstAffCond().IndexOfDest(destination) >= 0;
}

QString TLDVNode::Fichier() const
{
    // Climbs from the target item to its list, then to the document owning that list, and asks
    // again there, so nested targets reach the outermost document. While such an owner is found,
    // the name given to SetFichier on this document is not what is answered.
    if (FCibleOwner && FCibleOwner->Owner())
        if (const auto* proprietaire = dynamic_cast<const TLDVNode*>(FCibleOwner->Owner()->Owner()))
            return proprietaire->Fichier();
    return FFichier;
}

QString TLDVNode::PathStyle() const
{
    return GetPathStyle();
}

TObjetDV* TLDVNode::GetObjetDV(int index) const
{
    // Out of range gives null here, where GetNode throws.
    return index >= 0 && index < Count() ? Node(index)->FLeObjetDV : nullptr;
}

void TLDVNode::SetModified(bool value)
{
    FModified = value;
    // Fires on every call, even when the value was already the same.
    if (OnModified)
        OnModified(this, value);
}

// ---- access -------------------------------------------------------------------------

TDVNode* TLDVNode::GetNode(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(i));
    return Node(i);
}

std::unique_ptr<TObjetDV> TLDVNode::SetObjetDV(int i, std::unique_ptr<TObjetDV> element)
{
    TDVNode* entree = GetNode(i);
    std::unique_ptr<TObjetDV> ancien = std::move(entree->FPossede);
    // The plain pointer is taken before ownership moves into the entry, since `element` is null
    // after the move. The entry keeps its parent index.
    entree->FLeObjetDV = element.get();
    IndexQuestPerime();
    entree->FPossede = std::move(element);
    SetModified(true);
    return ancien;
}

int TLDVNode::IndexOf(const TDVNode* entry) const
{
    for (int i = 0; i < Count(); ++i)
        if (Node(i) == entry)
            return i;
    return -1;
}

int TLDVNode::IndexOfDVObjet(const TObjetDV* element) const
{
    if (!element)
        return -1;
    // The element's own index may be out of date between an edit and the refresh walk, so it is
    // trusted only if that entry really holds the element. Otherwise the whole list is searched.
    const int i = element->AbsoluteIndex();
    if (i >= 0 && i < Count() && Node(i)->FLeObjetDV == element)
        return i;
    for (int j = 0; j < Count(); ++j)
        if (Node(j)->FLeObjetDV == element)
            return j;
    return -1;
}

TObjetDV* TLDVNode::IndexOfDVObjet(qint32 NumeroUniqueQuestion) const
{
    for (const auto& entree : FLNode)
        if (IsObjetQuestion(entree->FLeObjetDV) &&
            entree->FLeObjetDV->NumeroUniqueDeQuestion() == NumeroUniqueQuestion)
            return entree->FLeObjetDV;
    return nullptr;
}

// A null argument matches the first element that has no original.
TObjetDV* TLDVNode::IndexOfODVOriginal(const TObjetDV* ODVOriginal) const
{
    for (const auto& entree : FLNode)
        if (entree->FLeObjetDV && entree->FLeObjetDV->ODVOriginal() == ODVOriginal)
            return entree->FLeObjetDV;
    return nullptr;
}

TObjetDV* TLDVNode::GetObjetDVStatut(qint32 Statut) const
{
    for (const auto& entree : FLNode)
        if (entree->FLeObjetDV && entree->FLeObjetDV->StatutElement() == Statut)
            return entree->FLeObjetDV;
    return nullptr;
}

double TLDVNode::GetTotal() const
{
    double total = 0;
    for (const auto& entree : FLNode)
        if (EstQuali(entree->FLeObjetDV))
            total += entree->FLeObjetDV->GetTotalPage();
    return total;
}

void TLDVNode::SetJavaScript(bool Value)
{
    FJavaScript = Value;
    for (const auto& entree : FLNode)
        if (entree->FLeObjetDV)
            entree->FLeObjetDV->SetJavaScript(Value);
}

void TLDVNode::DoOnChangeJavaScript(bool Value)
{
    SetJavaScript(Value);
}

void TLDVNode::DoOnChangeParamExploit(TTypeExploitation Value)
{
    SetStateSautdePage(Value != TTypeExploitation::teEMail && Value != TTypeExploitation::teEMailSite);
}

void TLDVNode::SetOnInitMessages(const TNotifyEventMessages& Value)
{
    FOnInitMessages = Value;
    // Only mobile options present at this moment receive the handler from this call.
    if (IsParametresKordane())
        if (auto* mobile = dynamic_cast<IOptionDocMessages*>(ParametresKordane()))
            mobile->SetOnMessages(Value);
}

// ---- admission and entries -----------------------------------------------------------

void TLDVNode::VerifieIndex(int Item) const
{
    if (Item < 0 || Item >= Count())
        throw Exception(SIndexListeHorsBorne);
}

void TLDVNode::ObjetNonTrouve()
{
    throw Exception(SObjetNonTrouve);
}

bool TLDVNode::Admet(std::unique_ptr<TObjetDV>& Element, TTMajQuestionnaire TypeMaj)
{
    // Starts true, so an element is admitted when there is no handler or when the handler leaves
    // the flag alone. During a load the handler is told ttmLoad, whatever kind the caller passed.
    bool accepte = true;
    if (OnBeforeAdd)
        OnBeforeAdd(this, Element.get(), FEnChargement ? TTMajQuestionnaire::ttmLoad : TypeMaj, accepte);
    if (!accepte)
        Element.reset();
    return accepte;
}

qint32 TLDVNode::GetNextNumeroUnique()
{
    // The counter moves at least once and skips numbers in use: at 4 with 5 and 6 recorded, it
    // answers 7 and stays there. Numbers below the counter are not tried again.
    do
        ++FNoMaxQuestionnaire;
    while (FListeNumeroUnique.IndexOf(FNoMaxQuestionnaire) != -1);
    FListeNumeroUnique.Add(FNoMaxQuestionnaire);
    return FNoMaxQuestionnaire;
}

void TLDVNode::AttribueNumeroUnique(TObjetDV* Element)
{
    // -1 stands for a question not yet numbered; a number already held is kept.
    if (IsObjetQuestion(Element) && Element->NumeroUniqueDeQuestion() == -1)
        Element->SetNumeroUniqueDeQuestion(GetNextNumeroUnique());
}

std::unique_ptr<TDVNode> TLDVNode::EntreePossedee(std::unique_ptr<TObjetDV> Element)
{
    auto entree = std::make_unique<TDVNode>();
    entree->FLeObjetDV = Element.get();
    entree->FPossede = std::move(Element);
    return entree;
}

// FPossede stays empty because the question owns the answer: freeing this entry does not free the
// element. Pere is a list index, valid until entries before it move.
std::unique_ptr<TDVNode> TLDVNode::EntreeReponse(TObjetDV* Reponse, int Pere)
{
    auto entree = std::make_unique<TDVNode>();
    entree->FLeObjetDV = Reponse;
    entree->FPere = Pere;
    return entree;
}

// Index may equal Count to append. Parent indexes of the entries pushed down are not shifted here;
// MajPeres does that.
void TLDVNode::InsereEntree(int Index, std::unique_ptr<TDVNode> Entree)
{
    FLNode.insert(FLNode.begin() + Index, std::move(Entree));
    IndexQuestPerime();
}

void TLDVNode::OublieCopie(const TDVNode* Entree)
{
    // Entree serves only as an address to compare, but it must be forgotten before that address
    // can be given to a new entry.
    std::erase(FLCopyNode, Entree);
    FNumerosCoupes.remove(Entree);
    if (FCopyNode == Entree)
        FCopyNode = nullptr;
}

void TLDVNode::SupprimeEntree(int Index)
{
    // The local holds the entry until the copy list has dropped it; entry and owned element are
    // freed on return.
    std::unique_ptr<TDVNode> entree = RetireEntree(Index);
    OublieCopie(entree.get());
}

std::unique_ptr<TDVNode> TLDVNode::RetireEntree(int Index)
{
    // The move leaves a null slot, erased at once so that no search meets it. Index is not checked
    // here.
    auto entree = std::move(FLNode[static_cast<size_t>(Index)]);
    FLNode.erase(FLNode.begin() + Index);
    IndexQuestPerime();
    return entree;
}

// Top-level entries (parent -1) are left alone. With a question at 3 and its answers at 4 and 5,
// inserting one entry at 0 moves them to 4, 5 and 6 while the answers still say 3; the walk meets
// the question at 4 and writes 4 into both. The last top-level entry passed is tried first, which
// spares a search for answers standing right after their question. An answer whose parent is not
// listed keeps its old index.
void TLDVNode::MajPeres()
{
    int question = -1;
    for (int i = 0; i < Count(); ++i) {
        TDVNode* entree = Node(i);
        if (entree->FPere == -1) {
            question = i;
            continue;
        }
        const TObjetDV* parent = entree->FLeObjetDV ? entree->FLeObjetDV->Parent() : nullptr;
        if (question >= 0 && parent == Node(question)->FLeObjetDV)
            entree->FPere = question;
        else if (const int p = IndexOfDVObjet(parent); p >= 0)
            entree->FPere = p;
    }
}

int TLDVNode::NbEntreesReponses(int Item) const
{
    int n = 0;
    // Counts the unbroken run whose parent index is Item: for a question at 3 with entries 4 and 5
    // naming 3 and entry 6 naming -1, the answer is 2. Parent indexes must be up to date, since
    // after an unrepaired insertion the run would be missed.
    while (Item + 1 + n < Count() && Node(Item + 1 + n)->FPere == Item)
        ++n;
    return n;
}
