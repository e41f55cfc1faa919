#pragma once
// The survey document: one questionnaire of the web-survey side held as a
// flat, ordered list of entries, each carrying one element. Containers are
// begin/end pairs in that order; the answers of a choice question follow it
// as entries whose parent is the question. Elements refer to each other by
// absolute index: after every edit a refresh walk renumbers the elements
// and sends them a change notice so that they move or drop what they hold.
//
// Classes of higher libraries (choice question, answer, page break, table
// and sub-questionnaire markers...) are known by registered name and
// ancestry; new elements are made through the element registry.
#include "base/tlist2int.h"
#include "base/tlist3int.h"
#include "base/tlistint.h"
#include "base/tlobjlangue.h"
#include "platform/tstringlist.h"
#include "survey/document/ielementspage.h"
#include "survey/document/ioptiondocmessages.h"
#include "survey/document/tdv_paramfichier.h"
#include "survey/document/tdvnode.h"
#include "survey/document/tdvverifquestionnaire.h"
#include "survey/document/tlistequota.h"
#include "survey/document/tlisterotation.h"
#include "survey/document/tlnodegen.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tlmsglanguesjvs.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/model/tlstquest.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TDVAnalyseModeleHTML;
class TCopiesRessources;
class TLDVNode;
class TDVElementsApercu;
class TDV_Generator;
class TLDVPageHTML;
class TObjLangue;
class TDVCibleItem;
class TDVCibles;
class TDocumentTemplate;
class TFicheNote;
class TGroupeQuota;
class TGroupeRotation;
class TStream;
class TStxGroupe;
class TStxQuota;
class TTraductionReferences;
class TVultarQuestion;
class TvultarParam;
class TInfoObjetDV;
class TLDVQuestVultar;
class TObjetDV;
class TOptionDoc;
class TOptionDocGen;
class TRD_TracingList;
class TRenumerotationQuestions;

// Events of the document. Each fires only when a handler is set.
using TNotifyAddElement =
    std::function<void(TObject* Sender, TObjetDV* Element, TTMajQuestionnaire TypeMaj, bool& Allow)>;
using TOnModified = std::function<void(TObject* Sender, bool Value)>;
using TOnMajElement = std::function<void(TObject* Sender, TObjetDV* Element, TTMajQuestionnaire TypeMaj)>;
using TNotifyEventDocument = std::function<void(TObject* Sender)>;
using TOnAttachedFilesPlanDeTri =
    std::function<void(TObject* Sender, const QString& FichierPDT, TStringList& AttachedFiles)>;
// ErrWindows: an errno value where the original gave a Windows error code.
using TOnErrorSave = std::function<void(const QString& ValMess, TObject* Sender, quint32 ErrWindows)>;
// Page generation: progress over the elements (index, count) and over the
// pages written (page, count).
using TOnProgressPreview = std::function<void(TObject* Sender, int Index, int MaxElement)>;
// Makes the generator that replaces the page generation.
using TDV_GeneratorClass = std::function<std::unique_ptr<TDV_Generator>(TLDVNode* Document)>;
// The width in pixels of an element's label in its font.
using TMesureLibelle = std::function<int(const TObjetDV& Element)>;
using TOnErrorItem = std::function<void(const QString& LeMessage, int Item, TObject* Sender)>;
using TNotifyPassword = std::function<void(QString& Password, bool& Cancel, TObject* Sender)>;

// The element kinds whose texts are gathered for translation.
enum class TRecupObjLangue : quint8 {
    trQuestion = 0x01,
    trReponse = 0x02,
    trInsertTexte = 0x04,
    trDebTableau = 0x08,
    trTheme = 0x10
};
Q_DECLARE_FLAGS(TRecupObjLangues, TRecupObjLangue)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRecupObjLangues)

// The markup generated pages are written in; values 2 to 9 are reserved.
enum class TTypeGenerationHTML : quint8 { tghHTML4, tghHTML5 };

class TLDVNode : public TLNodeGen, public IDocumentDV, public IElementsPage
{
public:
    TLDVNode();
    ~TLDVNode() override;
    QString ClassName() const override { return QStringLiteral("TLDVNode"); }

    // Empties the container, then adds the data-entry ("VULTAR") and
    // paper-form ("OMR") option documents when their classes are registered.
    void InitParametres() override;
    // Frees every entry and element and puts every setting back.
    void Clear() override;

    // ---- the document seen by its elements -------------------------------------
    double Version() const override { return FVersion; }
    quint32 VersionMineur() const override { return FVersionMineur; }
    bool Traduire() const override { return FTraduire; }
    QString LangueActive() const override { return FLangueActive; }
    // Without a stored code: the default reference, else "FRA", stored.
    QString LangueReference() const override;
    bool CheckTraduction(TObjLangue& objLangue, const QString& value) override;
    QString TraduitTexteDocument(const QString& texte) const override;
    TTypeModUtilisation ModDravenhol() const override;
    TTypeExploitation ParamExploit() const override;
    TOptChanges OptChanges() const override;
    bool GetPoliceOption(TOptChange Quelle, TFont& Police) const override;
    TColor CouleurDeFond() const override;
    QString ImageDeFond() const override;
    qint32 NbSautDeLigne() const override;
    QString PuceQuest() const override;
    QString PuceQuestDansTableau() const override;
    bool IsModEditionHTML() const override;
    QString StyleInitialLiaison(const TObjetDV* element, bool destinationQuestion) const override;
    bool AffCondIndexAbsolu() const override;
    bool IsDestinationAffCond(qint32 destination) const override;
    bool UseAideObligatoireHTML() const override;
    QString SymboleObligatoireTexte() const override;
    QString ImageSymboleObligatoire() const override;
    bool ForceAffichageCrochet() const override { return FForceAffichageCrochet; }
    qint32 EcartXLibelleReponseDefaut() const override;
    qint32 EcartYApresLibelleDefaut() const override;
    TTypeUniteEcartY UniteEcartYApresLibelleDefaut() const override;
    QString AppliqueConstantesDocument(const QString& texte) const override;
    QString ConditionAffichage(qint32 destination) const override;
    bool UseBulleAideInformation() const override;
    bool GarderOuvertBulleAideInformation() const override;
    // A target item's document answers the file of the document owning the
    // item.
    QString Fichier() const override;
    QString PathMod() override { return FPathMod; }
    QString PathStyle() const override;
    QString GetCheminFichierDocument(const QString& nom) const override;
    QString GetCheminFichierLangue(const QString& nom, const QString& langueExt) const override;
    QString GetCheminFichierLangueActive(const QString& nom) const override;
    int Count() const override { return static_cast<int>(FLNode.size()); }
    TObjetDV* GetObjetDV(int index) const override;
    int GetNextObjetDV(const QString& typeQuest, const TObjetDV* odv) const override;
    int IndexOfNoVulQuestionRef(qint32 noQuest, const TObjetDV* ref) const override;
    void SignaleErreurElement(const QString& message, int item) override { DoOnErrorItem(message, item); }
    IDocumentDV* DocumentSource() const override { return nullptr; }
    int GetPageCount() override;
    QString TitlePage() const override;
    TObjetDV* GetLastODVPage(int noPage) override;
    bool Modified() const override { return FModified; }
    void SetModified(bool value) override;
    void MajFrom(TObjetDV* sender, TTMajQuestionnaire typeMaj) override;

    // ---- the page of the last page break ---------------------------------------
    QList<TObjetDV*>& GetElementsDernierePage() override { return FListElementsDernierePage; }

    // ---- access -----------------------------------------------------------------
    int GetCount() const { return Count(); }
    // The list's own bounds error outside 0..Count-1.
    TDVNode* GetNode(int i) const;
    // The entry takes the element; the element it held before is handed back
    // when the entry owned it (an answer stays with its question).
    std::unique_ptr<TObjetDV> SetObjetDV(int i, std::unique_ptr<TObjetDV> element);
    int IndexOf(const TDVNode* entry) const;
    // The element's own index when it holds there, else a search; -1.
    int IndexOfDVObjet(const TObjetDV* element) const;
    // The first question with that unique number; null.
    TObjetDV* IndexOfDVObjet(qint32 NumeroUniqueQuestion) const;
    TObjetDV* IndexOfODVOriginal(const TObjetDV* ODVOriginal) const;
    TObjetDV* GetObjetDVStatut(qint32 Statut) const;
    // The page's largest score total: the most each choice question adds
    // under its score mode (GetTotalPage).
    double GetTotal() const;

    // ---- navigation (list indexes; "Objet non trouvé" for an unlisted entry) ----
    int GetParent(const TDVNode* ND) const;
    int LastChild(int Item) const;
    int GetPrevNodeBase(const TDVNode* ND) const;
    int GetNextNodeBase(const TDVNode* ND) const;
    int GetPrevNodeTab(const TDVNode* ND) const;
    int GetNextObjDVBase(const TObjetDV* ODV) const;
    int GetPrevObjDVBase(const TObjetDV* ODV) const;
    int GetNextObjUtilisepourHTML(const TObjetDV* ODV) const;
    int GetNextObjetDV(const TObjetDV* ODV) const;
    int GetPrevObjetDV(const TObjetDV* ODV) const;
    // Exactly that class.
    int GetPrevObjetDV(const QString& TypeQuest, const TObjetDV* ODV) const;
    // Any class but that one.
    int GetNextObjetDV(const TObjetDV* ODV, const QString& Excluding) const;
    int GetPrevObjetDV(const TObjetDV* ODV, const QString& Excluding) const;
    void GetNextThemeTableau(const TObjetDV* ODV, int& IdxTheme, int& IdxTableau) const;
    void GetPrevThemeTableau(const TObjetDV* ODV, int& IdxTheme, int& IdxTableau) const;
    int IndexOfQuest(qint32 NoVulQuest) const;
    int IndexOfNoVulQuestion(qint32 NoQuest, const TObjetDV* SousQuest) const;
    int IndexOfNoVulQuestionPage(qint32 NoQuest, int FromPage) const;
    int IndexOfNoVulQuestionContainer(qint32 NoQuest, int FromPage) const;
    int SearchNoVulQuestionPage(qint32 NoQuest, int NumPage) const;
    TObjetDV* GetFirstODVPage(int Nopage) const;
    IElementsPage* GetInterfacePage(int Nopage);
    // (answer-bearing elements up to the next theme, the theme's duration)
    // per theme.
    void GetNbQuestParTheme(TList2Int& TLI) const;
    void GetListeThemes(TList2Int& TLI) const;
    int GetCountQuestions() const;
    int GetCountTopNodes() const;
    int NbQuestions() const { return GetCountQuestions(); }
    int CountTopNodes() const { return GetCountTopNodes(); }

    // ---- editing ----------------------------------------------------------------
    // Each operation that brings an element in asks `OnBeforeAdd` first; a
    // refused element is freed at once and the operation answers -1 (false).
    int Add(std::unique_ptr<TObjetDV> LeObjetDV);
    int AddObjetDV(std::unique_ptr<TObjetDV> LeObjetDV);
    int AddBeforeEmptyODV(std::unique_ptr<TObjetDV> LeObjetDV);
    // `IndexMAJ`: the first index the walk sends its notice to.
    bool Insert(int item, std::unique_ptr<TObjetDV> LeObjetDV, int IndexMAJ);
    bool _InsertObjetDV(int item, std::unique_ptr<TObjetDV> LeObjetDV);
    int AddChild(int No, std::unique_ptr<TObjetDV> TCS);
    int AddChild(TObjetDV* ODVPere, std::unique_ptr<TObjetDV> TCS);
    void InsertChild(int IdxChild, std::unique_ptr<TObjetDV> TCS);
    void RegisterChilds(TObjetDV* ODV);
    void UnRegisterChilds(TObjetDV* ODV);
    void Delete(int Item);
    void DeleteSelection();
    // Takes the entry out of the list without freeing its element; the
    // caller gets the entry, which holds the element when no question does.
    std::unique_ptr<TDVNode> ClearLeNode(int Item);
    void ClearListe();
    bool ChangeType(TObjetDV* Dest, const QString& ChangeTo);
    bool ChangeAndAssignType(const TObjetDV* Srce, TObjetDV* Dest);
    void EffaceReponses(int Item);
    void ClearObjetDVChild(TObjetDV* ODV);
    void CopyNode(int Item);
    void CutNode(int Item);
    void CutNode(TListInt& TLI);
    void PasteNode(int Item);
    bool PasteNode(int Item, std::unique_ptr<TObjetDV> ODV);
    void ClearCopyNode();
    // Both forms move entries: the element keeps its identity.
    void MoveNode(int Srce, int Dest);
    bool MoveNode(TObjetDV* Srce, TObjetDV* Dest);
    void SetStateSautdePage(bool Enable);

    // ---- the refresh walk -------------------------------------------------------
    void MajPereLNode(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase, int IndexMaj);
    void Maj();
    void SetPageCount(int Value) { FPageCount = Value; }
    // The entries of the copy list (a cut or a copy).
    const std::vector<TDVNode*>& LCopyNode() const { return FLCopyNode; }
    bool Couper() const { return FCouper; }

    // ---- properties, folders and option documents --------------------------------
    QString GetPathStyle() const;
    void SetPathStyle(const QString& Value);
    QString GetPathCGI() const;
    void SetPathCGI(const QString& Value) { FPathCGI = Value; }
    QString GetPathModeleQuestions() const;
    void SetPathModeleQuestions(const QString& Value) { FPathModeleQuestions = Value; }
    const QString& PathJavascript() const { return FPathJavascript; }
    // The ".NPR" files of the style folder, each line's object holding the
    // full path.
    void GetListStyle(TStringList& TS) const;
    QString GetFichierStyle(int Index, const TStringList& TS) const;
    void EffaceListStyle(TStringList& TS) const;
    QString GetTitlePage() const;
    void SetTitlePage(const QString& Value) { FTitlePage = Value; }
    QString GetModeleDeDocument();
    void SetModeleDeDocument(const QString& Value) { FModeleDeDocument = Value; }
    // The title the pages show: none when it is only the document file's
    // name, which says nothing to a respondent.
    QString GetTitreDocumentSecure();
    QString LogFile();
    QString IdQuestionnaire();
    void SetIdQuestionnaire(const QString& Value) { FIdQuestionnaire = Value; }
    const QString& OperationID() const { return FOperationID; }
    void SetOperationID(const QString& Value) { FOperationID = Value; }
    bool GenJavaExterieur();
    void SetGenJavaExterieur(bool Value) { FGenJavaExterieur = Value; }
    bool IsModImpressionPapier() const;
    bool UseClavierVirtuel() const;
    QString ModeleClavierVirtuel();
    void SetModeleClavierVirtuel(const QString& Value) { FModeleClavierVirtuel = Value; }
    bool YaTilBreakPage() const { return !FListBreakPage.isEmpty(); }
    bool TextEnRichText() const { return FTextEnRichText; }
    void SetTextEnRichText(bool Value) { FTextEnRichText = Value; }
    TOptionDocGen* ParametresOMR();
    TOptionDocGen* ParametresVultar();
    TOptionDocGen* ParametresTorvelin();
    TOptionDocGen* ParametresKordane();
    bool IsParametresKordane() const;
    void DoOnBeforeVerifQuestionnaire();
    void DoOnAttachedFilesPlanDeTri(const QString& FichierPDT, TStringList& AttachedFiles);

    // The document options, made with the document.
    TOptionDoc& OptionDoc() { return *FOptionDoc; }
    const TOptionDoc& OptionDoc() const { return *FOptionDoc; }
    // The page template as analysed for the generation in progress.
    TDVAnalyseModeleHTML* AnalyseModeleHTML() const { return FAnalyseModeleHTML.get(); }
    // The options' events: the elements follow the script flag, page breaks
    // are switched off for the mail deployments.
    void DoOnChangeJavaScript(bool Value);
    void DoOnChangeParamExploit(TTypeExploitation Value);

    // ---- answer controls and resume lists --------------------------------------------
    TLstControlRep& LstControl() { return FLstControl; }
    const TLstControlRep& LstControl() const { return FLstControl; }
    TLstQuest& LstQuestReprise() { return FLstQuestReprise; }
    TLstQuest& LstQuestRepriseOpt() { return FLstQuestRepriseOpt; }
    bool UseLstQuestReprise() const { return FUseLstQuestReprise; }
    void SetUseLstQuestReprise(bool Value) { FUseLstQuestReprise = Value; }

    // ---- rotations, quotas, targets and the follow-up log -------------------------
    // Rotations and quotas of the classic questionnaire; the walk renumbers
    // their questions.
    TListeRotation& ListeRotation() { return FListeRotation; }
    const TListeRotation& ListeRotation() const { return FListeRotation; }
    TListeQuota& ListeQuota() { return FListeQuota; }
    const TListeQuota& ListeQuota() const { return FListeQuota; }
    // The target list, made on first request; the walk hands it every notice
    // but a load's, after which its items refresh themselves.
    TDVCibles* Cibles();
    // Replaces the targets by copies of the source's.
    void SetCibles(const TDVCibles* Value);
    // Whether the document has a target list (what its stream records).
    bool HasCibles() const { return FCibles != nullptr; }
    // The follow-up log, made on first request.
    TRD_TracingList* TracingObj();
    bool HasTracingObj() const { return FTracingObj != nullptr; }

    // ---- plain properties -------------------------------------------------------
    void SetFichier(const QString& Value) { FFichier = Value; }
    void SetVersion(double Value) { FVersion = Value; }
    void SetVersionMineur(quint32 Value) { FVersionMineur = Value; }
    void SetTraduire(bool Value) { FTraduire = Value; }
    bool JavaScript() const { return FJavaScript; }
    // Copied to every element.
    void SetJavaScript(bool Value);
    bool Locked() const override { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    bool EnChargement() const { return FEnChargement; }
    void SetEnChargement(bool Value) { FEnChargement = Value; }
    bool QuickDelete() const { return FQuickDelete; }
    void SetQuickDelete(bool Value) { FQuickDelete = Value; }
    bool QuickAddChild() const { return FQuickAddChild; }
    void SetQuickAddChild(bool Value) { FQuickAddChild = Value; }
    bool QuickAddODV() const { return FQuickAddODV; }
    void SetQuickAddODV(bool Value) { FQuickAddODV = Value; }
    bool YaTilSousQuestionnaire() const override { return FYaTilSousQuestionnaire; }
    void SetYaTilSousQuestionnaire(bool Value) { FYaTilSousQuestionnaire = Value; }
    bool IsMemoTextExists() const { return FIsMemoTextExists; }
    void SetIsMemoTextExists(bool Value) override { FIsMemoTextExists = Value; }
    bool IsUploadFile() const { return FIsUploadFile; }
    bool IsRubrique() const { return FIsRubrique; }
    bool IsTagsExists() const { return FIsTagsExists; }
    bool IsGoogleAnalytics() const { return FIsGoogleAnalytics; }
    bool IsMetaDataExists() const { return FIsMetaDataExists; }
    // Page number, first index and last index of each page.
    const TList3Int& ListPage() const { return FListPage; }
    TListInt& ListeNumeroUnique() override { return FListeNumeroUnique; }
    qint32 NoMaxQuestionnaire() const { return FNoMaxQuestionnaire; }
    void SetNoMaxQuestionnaire(qint32 Value) { FNoMaxQuestionnaire = Value; }
    bool IsVerifierNumeroUnique() const override { return FIsVerifierNumeroUnique; }
    void SetIsVerifierNumeroUnique(bool Value) { FIsVerifierNumeroUnique = Value; }
    // The next free unique question number, recorded as used.
    qint32 GetNextNumeroUnique() override;
    QList<TObjetDV*>& ListBreakPage() { return FListBreakPage; }
    TLMsgLanguesJvs& FichierMessages() { return FFichierMessages; }
    TLMsgLanguesGen& FichiersPrTraductions() { return FFichiersPrTraductions; }
    TStringList& FonctionsJavascriptExt() { return FFonctionsJavascriptExt; }
    TStringList& StyleCssExt() { return FStyleCssExt; }
    bool CreateDefaultDirectory() const { return FCreateDefaultDirectory; }
    void SetCreateDefaultDirectory(bool Value) { FCreateDefaultDirectory = Value; }
    bool AllFiles() const { return FAllFiles; }
    void SetAllFiles(bool Value) { FAllFiles = Value; }
    bool UseLibelleVideTrad() const { return FUseLibelleVideTrad; }
    void SetUseLibelleVideTrad(bool Value) { FUseLibelleVideTrad = Value; }
    bool SilentPassword() const { return FSilentPassword; }
    void SetSilentPassword(bool Value) { FSilentPassword = Value; }
    bool RegenJavaScript() const { return FRegenJavaScript; }
    void SetRegenJavaScript(bool Value) { FRegenJavaScript = Value; }
    const QString& DataBaseName() const { return FDataBaseName; }
    void SetDataBaseName(const QString& Value) { FDataBaseName = Value; }
    bool ModelePersonnalise() const { return FModelePersonnalise; }
    void SetModelePersonnalise(bool Value) { FModelePersonnalise = Value; }

    // ---- the document file (tldvnode_flux.cpp) ------------------------------------------
    // The stream at the stream's position. Param pairs the elements with the
    // study's classic questionnaire; null reads the stream alone.
    bool SaveToStream(TStream& Flx);
    bool LoadFromStream(TStream& Flx, TvultarParam* Param);
    bool LoadFromFile(const QString& FileName, bool ChargerVultar, bool Silence);
    // True only once the new file is in place and every file its pages use
    // is copied beside it; a failed write or replace keeps the previous file,
    // is reported through `OnErrorSave` and answers false. A file not copied
    // is reported there too, naming each: the document itself is then saved
    // but stays modified, and the answer is false.
    bool SaveToFile(const QString& FileName, bool SaveVultar, bool CheckQuestionnaire,
                    const QString& RepTemp = QString(), bool Trad = true);
    // Asks `OnPassWord` until it gives the study password or cancels.
    bool VerifMPasseVultar(TvultarParam* Prm);
    // Locked when the file has data files beside it.
    bool MajVerrou(const QString& FileName);
    QString GetFichierP() const;
    QString GetFichierHTML() const;
    TDV_ParamFichier& ParametreFichier() { return FParametreFichier; }
    TDVVerifQuestionnaire& ProprieteVerifQuestionnaire() { return FProprieteVerifQuestionnaire; }
    TDocumentTemplate& DocumentTemplate() { return *FDocumentTemplate; }
    TTypeGenerationHTML TypeGenerationHTML() const { return FTypeGenerationHTML; }
    void SetTypeGenerationHTML(TTypeGenerationHTML Value) { FTypeGenerationHTML = Value; }
    const QString& MotDePasseVultar() const { return FMotDePasseVultar; }
    void SetMotDePasseVultar(const QString& Value) { FMotDePasseVultar = Value; }
    // The parameters, data entry, processing and users the password guards.
    void GetProtections(bool& Param, bool& Saisie, bool& Traite, bool& Util) const;
    void SetProtections(bool Param, bool Saisie, bool Traite, bool Util);
    const QString& NomFichierInterne() const { return FNomFichierInterne; }
    bool IsIDQuestionnaireLu() const { return FIsIDQuestionnaireLu; }
    bool EnSauvegarde() const { return FEnSauvegarde; }
    bool IsCible() const { return FIsCible; }
    void SetIsCible(bool Value) { FIsCible = Value; }
    // The target item owning this document; its file is then the owner's.
    TDVCibleItem* CibleOwner() const { return FCibleOwner; }
    void SetCibleOwner(TDVCibleItem* Value) { FCibleOwner = Value; }
    TObjectList<TFicheNote>& LesCommentaires() { return *FLesCommentaires; }

    // ---- attached files and paths (tldvnode_fichiers.cpp) ------------------------------
    // The page scripts' own file beside the pages, per language when
    // translating.
    QString GetFichierJavaExterieur();
    QString GetPathMod() const;
    void SetPathMod(const QString& Value) { FPathMod = Value; }
    // The ".PRF" files of the models folder, each line's object holding the
    // full path.
    void GetListModele(TStringList& TS) const;
    void EffaceListModele(TStringList& TS) const;
    QString GetFichierModele(int Index, const TStringList& TS) const;
    // Every existing file that goes with the document, each once.
    void AttachedFiles(TStringList& TSL, bool IsRecupInterne);
    void AllAttachedFiles(TStringList& TSL);
    // Copies the referenced files beside the document (every save does);
    // a copy not made is gathered in `Copies`.
    void CopieFichierAttache(TCopiesRessources& Copies);
    TStringList& TmpCSSFile() { return FTmpCSSFile; }
    TStringList& TmpJvsFile() { return FTmpJvsFile; }

    // ---- languages and translations (tldvnode_langues.cpp) --------------------------------
    // The options' language list.
    TObjLangue& Langues();
    QString GetLangueReference() const { return LangueReference(); }
    // Also the reference of the three message sets.
    void SetLangueReference(const QString& Value);
    // A code the document lacks activates the reference language.
    void SetLangueActive(const QString& Value);
    const QString& DefaultLangueReference() const { return FDefaultLangueReference; }
    void SetDefaultLangueReference(const QString& Value) { FDefaultLangueReference = Value; }
    const QString& FichierDeLangue() const { return FFichierDeLangue; }
    void SetFichierDeLangue(const QString& Value) { FFichierDeLangue = Value; }
    void AddLangue(qint32 LangueID);
    void AddLangue(const QString& LangueExt);
    void DelLangue(qint32 LangueID);
    void DelLangue(const QString& LangueExt);
    // Another document language becomes the reference, every text taking its
    // version in that language; false when nothing but the code changed.
    bool ChangeLangueReference(qint32 LangueID);
    bool ChangeLangueReference(const QString& LangueExt);
    // Renames the reference language, the texts untouched.
    void ModifierLangueReference(const QString& LangueExt);
    void ClearTraduction(TObjLangue* ObjLangue);
    void ClearListeLibellePrTraduc();
    // The multilingual texts to translate, gathered afresh (each aligned with
    // the document's languages on the way).
    TLObjLangue& GetListeLibellePrTraduc();
    TLObjLangue& ListeLibellePrTraduc() { return GetListeLibellePrTraduc(); }
    TRecupObjLangues ObjLanguesARecup = TRecupObjLangues(0x1F);
    // Every text to translate holds exactly the document's languages.
    bool GetIsTradAjour();
    bool IsTradAjour() { return GetIsTradAjour(); }
    // Adds the missing languages to the message sets.
    void VerifLangues();
    // The browser messages, filled from the application's message file or
    // the defaults when empty; the option captions at positions 15 to 19.
    TLMsgLanguesJvs& GetFichierMessages();
    // The translated file names, rebuilt from the files to translate when
    // the document is modified, else the reference names made full paths.
    TLMsgLanguesGen& GetFichiersPrTraductions();
    QString GetFichierHTMLTraduit() const;
    QString FichierHTMLTraduit() const { return GetFichierHTMLTraduit(); }
    void DoOnInitMessages(TCstmLMSGLangues* Messages, qint32 LangueID);

    // ---- XML questionnaire import (questionnairexml.cpp) ------------------------------------
    // Clears the document, then reads the file; false when the file is
    // missing or gave no element.
    bool LoadXML(const QString& Filename);

    // ---- structure checks (tldvnode_verif.cpp) ---------------------------------------------
    // The first error is reported through `OnErrorItem` and answers false.
    bool VerifQuestionnaire();

    // ---- whole-document maintenance (tldvnode_maintenance.cpp) ------------------------------
    // Takes over the source's settings and a copy of each of its elements.
    void Assign(const TLDVNode& Source);
    // Re-applies the page template's option attributes and table model.
    void ReinitDocument();
    // Every element re-applies the document-level defaults.
    void ReinitWithOptionDoc();
    bool LoadOption(const QString& FileName);
    bool LoadInfo(const QString& FileName);
    void VerifNumeroUnique();
    void VerifNoMaxQuestionnaire();

    // ---- conversion from the classic questionnaire (tldvnode_devultar.cpp) ----------
    // Builds the whole document from a classic questionnaire file.
    bool LoadVultar(const QString& FileName);
    // The same from `Ouvert` when that questionnaire is open on this very
    // file, which is then not read a second time; its questions keep the
    // numbers they were read with. Closed, or open on another file, the
    // file is read as above.
    bool LoadVultar(const QString& FileName, TvultarParam* Ouvert);
    // The new element for one classic question; null when none is made. An
    // inline sub-questionnaire is added to the document itself (null).
    std::unique_ptr<TObjetDV> ChargeVultarQuestion(TVultarQuestion* TVQ);
    // Inserts the element of TVQ before the element bound to NoQuestion.
    bool InsertTVQ(qint32 NoQuestion, TVultarQuestion* TVQ, bool Liberer);
    // Appends the element of TVQ before the closing element; its index, -1.
    int AddTVQ(TVultarQuestion* TVQ, bool Liberer);
    // Removes the element bound to NoQuestion with the container marks that
    // hold nothing else.
    bool DeleteQuestion(qint32 NoQuestion);
    void ChargerQuotasFromP();
    // The dynamic quotas and the quota list of the sibling document named
    // with that extension; any failure leaves them as they are.
    void ChargerQuotasFromExt(const QString& Ext);
    // New questions are refused while the options name a sorting plan.
    bool LockedToAddQuest() const;
    // True (the default): converted from a study that holds respondents,
    // the document keeps whole every classic question it cannot carry, so
    // that the classic file written back still reads the stored records.
    // A reader that never writes the classic file back and numbers the
    // questions as the plain conversion does (linked texts folded) turns it
    // off.
    bool ConserveQuestionsVultar() const { return FConserveQuestionsVultar; }
    void SetConserveQuestionsVultar(bool Value) { FConserveQuestionsVultar = Value; }
    bool LoadAncienSousQuestionnaire() const { return FLoadAncienSousQuestionnaire; }
    void SetLoadAncienSousQuestionnaire(bool Value) { FLoadAncienSousQuestionnaire = Value; }
    const QString& FichierVultarEnChargment() const { return FFichierVultarEnChargment; }
    // True once the conversion gave the elements' references (formulas,
    // jumps, display conditions, a transition screen's next screen) in the
    // document's own numbering, and stored so with the document; false for
    // a document that holds them as its classic questionnaire counted them
    // when it was converted (one converted before they were translated), or
    // that numbers every question of that questionnaire alike.
    bool ReferencesDocument() const { return FReferencesDocument; }
    // The pairing reads the references in one numbering or the other.
    void SetReferencesDocument(bool Value)
    {
        if (Value != FReferencesDocument)
            IndexQuestPerime();
        FReferencesDocument = Value;
    }
    // True once the conversion gave the elements' labels and information
    // texts too (their answer markers "#n" and the labels' title formulas)
    // in the document's numbering;
    // false for a document that holds them as the questionnaire counted
    // them (one converted before they were translated).
    bool TitresDocument() const { return FReferencesDocument && FTitresDocument; }
    void SetTitresDocument(bool Value)
    {
        if (Value != FTitresDocument)
            IndexQuestPerime();
        FTitresDocument = Value;
    }
    // What the last conversion says about the questions it gave no element
    // (no page field; the references to them), once for the whole study;
    // empty when there is nothing to say. Shown in a message box at the end
    // of the conversion unless the caller holds it to say it itself.
    const QString& MessageConversion() const { return FMessageConversion; }
    bool RetientMessageConversion() const { return FRetientMessageConversion; }
    void SetRetientMessageConversion(bool Value) { FRetientMessageConversion = Value; }
    // A reference held by `Porteur` (the number of a question it names), as
    // data entry numbers that question in Prm: a screen (1-based); 0 when it
    // names none there. The number itself when the element holds its
    // references as the questionnaire counted them: in a document that keeps
    // them so, or a question kept whole (or the element that shows one).
    qint32 EcranDeReference(TvultarParam& Prm, qint32 Reference, const TObjetDV* Porteur) const;
    // The same for a jump's target: the end (2000) when it names no
    // question of Prm; 0 stays no jump.
    qint32 SautDeReference(TvultarParam& Prm, qint32 Reference, const TObjetDV* Porteur) const;
    // Each prefixed reference of a formula held by `Porteur`, numbered as
    // data entry numbers the questions of Prm (0 for none).
    QString FormuleDeReferences(TvultarParam& Prm, const QString& Formule, const QString& Prefixes,
                                const TObjetDV* Porteur) const;
    // A label or an information text held by `Porteur` with its answer
    // markers and title formulas naming the questions as data entry numbers
    // them in Prm.
    QString TitreDeReferences(TvultarParam& Prm, const QString& Titre, const TObjetDV* Porteur) const;
    // How many times the translation these readers go through was made:
    // once per change of the document or of the questionnaire's screens,
    // not once per reference read.
    qint64 TraductionsFaites() const { return FTraductionsFaites; }
    // The one point where what is worked out from the element list and kept
    // is dropped: the index by number, the pairing with a questionnaire and
    // the translation of references (for data entry and for a paper form's
    // jumps) are all worked out again when next asked. Every change of the
    // list makes it (an entry inserted, moved, removed or replaced, the list
    // cleared or read), so do a change of the numbering the references are
    // held in and a save; an element renumbered is seen without it. An edit
    // that changes in place what the pairing reads (an element's kind or
    // title, the references it holds renumbered) makes it too: a translation
    // kept past such an edit names other questions in titles and jumps.
    void IndexQuestPerime() const { ++FChangementsListe; }
    // A jump's target held by `Porteur`, as the document numbers the
    // question jumped to (the number its paper form gives it): an element
    // holding its references as the questionnaire counted them is read
    // through the classic questionnaire the document goes with (the one it
    // was made from, else its classic file); without one, as it stands.
    qint32 SautDuDocument(qint32 Reference, const TObjetDV* Porteur) const;
    // The screen data entry gives, in the classic file the document writes
    // (the questions it has no element for kept in their places), the
    // question of each element number of its main questionnaire; empty
    // when the document writes none. Nothing is written.
    QHash<qint32, qint32> EcransVultarEcrits();
    // Whether `Porteur` holds its references as the questionnaire counted
    // them (see above).
    bool ReferencesCommeQuestionnaire(const TObjetDV* Porteur) const;

    // ---- conversion to the classic questionnaire (tldvnode_versvultar.cpp) -----------
    // Writes the classic questionnaire files of the document (the old layout
    // with OldP). False when nothing was written: the classic file would
    // lose a part of the document, or would no longer read the respondents
    // its study holds (the reason shown in a message box), or writing failed
    // (the reason sent to `OnErrorSave`).
    bool GenereVultar(bool OldP);
    // The kept classic questions that hold stored answers (a cell in the
    // record, or a sub-questionnaire's own; never a transition screen) and
    // that the pages and the paper form do not show (none respondents fill,
    // or one inside a table of questions), as "number (title)"; empty when
    // there is none.
    QStringList QuestionsConserveesNonMontrees() const;
    // Whether a kept question is shown through an ordinary element: one
    // respondents fill themselves (a closed question with answers to tick, a
    // text, a number, a date or a time) or a transition screen.
    static bool QuestionConserveeMontrable(const TVultarQuestion& TVQ);
    // The element that shows Element, for every reader of the document (the
    // pages, the paper form, the entry windows): Element itself, or for a
    // kept question the ordinary element of its kept definition (a transition
    // screen gives a transition element), standing at its place and under
    // its number; null for a kept question that is not shown.
    TObjetDV* ElementMontre(TObjetDV* Element);
    // Which element shows which question of Prm, the questionnaire the
    // document was made from. The document numbers only what it has an
    // element for: made before the study had data, it leaves out what it
    // cannot show (an identifier) and folds a "{LINK}" text continuation
    // into the text before it; made after, it keeps them whole under numbers
    // of their own; saved with its classic file, a continuation it showed
    // apart stays apart. So its numbers are read from what it holds, never
    // taken for the questionnaire's own: a question's element is the one of
    // its kind and title (the document and its classic file write the one
    // from the other), found in order, or moved when no other question or
    // element has its kind and title. A question whose element cannot be
    // told so has none: it is shown with its own title and plain widgets,
    // never under another question's element.
    // The number of the element that shows question n (1-based, display
    // order); -1 when none does.
    qint32 NoElementDeQuestion(TvultarParam& Prm, qint32 n) const;
    // The same for a question of Prm.
    qint32 NoElementDeQuestion(TvultarParam& Prm, const TVultarQuestion* Q) const;
    // The question (1-based, display order) that the element numbered NoVul
    // shows; 0 when it shows none. A folded continuation's text answers.
    qint32 QuestionDeNoElement(TvultarParam& Prm, qint32 NoVul) const;
    // The questions of Prm (1-based, file order) the document should show
    // and has no element of their own for: the document no longer fits its
    // questionnaire there. Empty for a document without any question.
    QList<qint32> QuestionsSansMiseEnForme(TvultarParam& Prm) const;
    // What the operator is told once at opening about those questions
    // ("Le document de l'étude ne correspond plus à son questionnaire :
    // les questions 4 à 9 sont présentées sans leur mise en forme."); empty
    // for none.
    static QString TexteQuestionsSansMiseEnForme(const QList<qint32>& Questions);
    // Those questions as the messages name them: "4 à 9, 12 et 15".
    static QString ListeDeQuestions(const QList<qint32>& Questions);

    // Names them in a message box, so that a form is never generated
    // without them in silence; false when there was something to name.
    bool SignaleQuestionsConserveesNonMontrees() const;
    // A new question, owned by the caller, for the element bound to that
    // classic number, framed by its theme and table; null.
    TVultarQuestion* GetVultarQuestionParNo(qint32 NoQuest);

    // ---- events ---------------------------------------------------------------------
    TNotifyEventDocument OnBeforeSave;
    TNotifyEventDocument OnAfterSave;
    TNotifyEventDocument OnFileLoaded;
    TNotifyEventDocument OnAfterLoad;
    TOnErrorSave OnErrorSave;
    TOnErrorItem OnErrorItem;
    TNotifyPassword OnPassWord;
    TNotifyAddElement OnBeforeAdd;
    TOnModified OnModified;
    TOnMajElement OnMajElement;
    TNotifyEventDocument OnBeforeVerifQuestionnaire;
    TOnAttachedFilesPlanDeTri OnAttachedFilesPlanDeTri;
    const TNotifyEventMessages& OnInitMessages() const { return FOnInitMessages; }
    // Also handed to the mobile options when the document has them.
    void SetOnInitMessages(const TNotifyEventMessages& Value);

    // The main window, set by the application; never used here.
    void* FenPrinc = nullptr;
    // The walk shifts question numbers and indexes; bulk builders switch it
    // off around their work.
    bool AutoActualise = true;
    // Index of the element of the last check error.
    int ErreurOnItem = -1;
    TStringList LesQuotasDynVul;

    // ---- page generation of the whole document (tldvnode_generation.cpp, ------------
    // ---- tldvnode_etapesgeneration.cpp) -------------------------------------------------
    // Page < 1: every page. `Apercu` is not used.
    void GenereHTML(int Page, bool Apercu);
    // With a generator class, the generator alone does the work; with the
    // HTML locked, the page file is only cut into pages; else nothing unless
    // the document file exists. Path, when set, is the folder of the pages.
    void GenereHTML2(int Page, const TListInt* ListePageTLI, const QString& Path,
                     const QString& RefUrlResource, const TDV_GeneratorClass& GeneratorClass);
    void GenereFinHTML() {}
    void GenereAccHTML() {}
    // The start link (or the user and password form) written into the
    // welcome page of the options.
    void GenLienFirstPage();
    void GenFieldMotsDePasse();
    // The picture marked "[START]" (or "[CLOSE]") of an existing page
    // becomes the start (or close) link, unless the page already links to
    // the server module.
    void GenLienFirstPage(const QString& aFichier);
    void GenLienLastPage(const QString& aFichier);
    bool EnGenerationHTML() const { return FEnGenerationHTML; }
    bool IsGenHTMLAutomatique() const { return FIsGenHTMLAutomatique; }
    void SetIsGenHTMLAutomatique(bool Value) { FIsGenHTMLAutomatique = Value; }
    // Lays out the labels of runs of simple questions.
    void MiseEnFormeAutomatique();
    // Reshapes a text field to `Largeur` characters a line; true when it
    // changed.
    bool AjusteTexteLargeur(TObjetDV& Texte, int Largeur);
    void AjouteLiaisonsTemporaires(QList<TObject*>& Liste);
    void RetireLiaisonsTemporaires(QList<TObject*>& Liste);
    void GenStylesCSSManquants(TLDVPageHTML& PageHTML, TStringList& Liste);
    // Cuts the generated HTML file into one file per page.
    void DecoupePagesHTML();
    void DoOnProgressPreview(int Index, int MaxElement);
    // Generates and copies the whole survey into a folder, in every
    // language; the usage mode comes back whatever happens.
    void DeployTo(const QString& aPath);
    // The preview list of element-preview generations.
    TDVElementsApercu& ElementsApercu();
    TOnProgressPreview OnProgressPreview;
    TOnProgressPreview OnProgressPagePreview;
    // Label widths in pixels; a screen measure by default, tests fix it.
    TMesureLibelle MesureLibelle;

private:
    // Page generation.
    void GenereJavascriptDocument(TLDVPageHTML& PageList, TStringList& Lines, const TList2Int& Themes,
                                  double Total, const TStringList& ExtraLines);
    void GenereJvsVerifQuestOblig(TLDVPageHTML& PageList, TStringList& Lines);
    void ChoisitLangueMessagesGeneration();
    QString TexteEnPoliceGeneration(const QString& Texte, int Police);
    QStringList DebutPageAccueil();
    static QString CouleurHexaGeneration(TColor Couleur);
    std::unique_ptr<TDVElementsApercu> FElementsApercu;

    // Languages.
    void AjouteLangueAuxTextes(qint32 LangueID, bool Ecraser);
    // The mobile options' message set; null without mobile options.
    TCstmLMSGLangues* MessagesMobile();
    // The elements whose texts are gathered (the kind filter only with
    // AvecFiltre).
    bool ElementATraduire(TObjetDV* Element, bool AvecFiltre) const;
    std::unique_ptr<TLObjLangue> FListeLibellePrTraduc;

    // Conversion from the classic questionnaire.
    void ChargeQuotasDynVultar(TvultarParam& Prm);
    void ChargeRotationsQuotasVultar(TvultarParam& Prm);
    void ChargeConstantesVultar(TvultarParam& Prm);
    void ChargeTitreVultar(const QString& FileName);
    void ChargeIntroVultar(const QString& FileName);
    void ChargeClotureVultar(const QString& FileName);
    bool ChargeQuestionsVultar(TvultarParam& Prm);
    // In a study with data files: the element of TVQ when it gives the
    // question back whole, else an element keeping the classic question as
    // it is; appended to the document, returned (null when nothing is made).
    TObjetDV* ChargeQuestionVerrouillee(TvultarParam& Prm, TVultarQuestion* TVQ, bool Liee);
    // True when `ChargeVultarQuestion` has an element class for TVQ.
    bool ElementVultarPossible(const TVultarQuestion* TVQ) const;
    void AjouteTextePREVultar(const QString& FileName, const QString& Cle, const QString& CleFont,
                              const QString& ClePosition);
    void AligneThemeTableauVultar(TVultarQuestion* TVQ, TObjetDV* ODV, int Index);
    // An element made by class name; a class that is not registered is
    // reported once per conversion and gives null.
    std::unique_ptr<TObjetDV> CreeElementVultar(const QString& Classe, const QString& Texte);
    QStringList FClassesNonCreees;
    // The factories of the classes conversions made, by the names asked:
    // thousands of elements of a dozen classes, each class found once.
    QHash<QString, std::unique_ptr<TCstmObjetDV> (*)(TObject*, const QString&)> FFabriquesVultar;
    std::unique_ptr<TStxGroupe> RotationVersVultar(const TGroupeRotation& Groupe) const;
    std::unique_ptr<TStxQuota> QuotaVersVultar(const TGroupeQuota& Groupe) const;

    TDVNode* Node(int i) const { return FLNode[static_cast<size_t>(i)].get(); }
    void VerifieIndex(int Item) const;
    [[noreturn]] static void ObjetNonTrouve();
    // Answers the kind of an admission and frees a refused element.
    bool Admet(std::unique_ptr<TObjetDV>& Element, TTMajQuestionnaire TypeMaj);
    void AttribueNumeroUnique(TObjetDV* Element);
    // Entries: a new one holding an element the document owns, or one for an
    // answer its question owns.
    static std::unique_ptr<TDVNode> EntreePossedee(std::unique_ptr<TObjetDV> Element);
    static std::unique_ptr<TDVNode> EntreeReponse(TObjetDV* Reponse, int Pere);
    void InsereEntree(int Index, std::unique_ptr<TDVNode> Entree);
    std::unique_ptr<TDVNode> RetireEntree(int Index);
    // Frees the entry at Index; the copy list no longer names it.
    void SupprimeEntree(int Index);
    void OublieCopie(const TDVNode* Entree);
    // Puts every answer entry's parent index back on its question's entry.
    void MajPeres();
    // The walk with the index shift fixed to what an operation really moved
    // (the notice's own arithmetic counts the question's children).
    void MajPereLNodeDecale(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                            qint32 DecalageIndex);
    void MajPereLNodeInterne(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                             int IndexMaj, std::optional<qint32> DecalageIndex);
    void PrepareNotice(TInfoObjetDV& Info, TObjetDV* Sender, int Item, int Item2, TTMajQuestionnaire TypeMaj,
                       bool TypeDeBase, std::optional<qint32> DecalageIndex);
    // Walks every element from `Debut` with the notice: each is numbered,
    // placed on its page and told of the change, and the page table and the
    // counts the walk leaves behind are built again. `Neutre`: an element
    // just inserted, which its own insertion does not renumber.
    void ParcoursElements(TInfoObjetDV& Info, int Debut, TObjetDV* Neutre);
    void FireOnMajElement(TObjetDV* Sender, TTMajQuestionnaire TypeMaj);

    // ---- an edit's renumbering (tldvnode_renumerotation.cpp) ----------------------------
    // A reference names a question, not a place. Before an edit, each
    // question element's numbers and the block they count in; once the
    // edit's walk has numbered the elements anew, every reference the
    // document holds in its own numbering is translated, by the routine the
    // conversion uses, to the number of the question it named (nothing, for
    // a question that left; a jump goes on with the next one that stayed),
    // and what the walk's other holders keep follows the same renumbering.
    // What the document holds in the numbering of the classic questionnaire
    // it goes with stays: the classic file written from it translates that.
    struct NumerotationAvant
    {
        struct Numerote
        {
            TObjetDV* Element = nullptr;
            const TObjetDV* Bloc = nullptr; // a sub-questionnaire's start; null for the main questionnaire
            qint32 Premier = 0;
            qint32 Nombre = 0;
        };
        std::vector<Numerote> Numerotes;
        // The block each element was in.
        QHash<const TObjetDV*, const TObjetDV*> Blocs;
    };
    std::unique_ptr<NumerotationAvant> NumerotationAvantEdition(TObjetDV* Sender, TTMajQuestionnaire TypeMaj);
    void RenumeroteApresEdition(const NumerotationAvant& Avant, TObjetDV* Sender, TTMajQuestionnaire TypeMaj);
    // The title of each question an edit took out, by its block and number: what is told names it.
    using TitresQuittees = QHash<QPair<const TObjetDV*, qint32>, QString>;
    // One table of what each number before the edit names after it, so every holder follows alike.
    TRenumerotationQuestions RenumerotationDe(const NumerotationAvant& Avant, TObjetDV* Sender,
                                              TTMajQuestionnaire TypeMaj, TitresQuittees& Quittees) const;
    // Without a classic questionnaire, rotations, quotas and side files count as the document does.
    void RenumeroteRotationsQuotas(const NumerotationAvant& Avant,
                                   const TRenumerotationQuestions& Renumerotation,
                                   const TSensReferences& Principal, const TitresQuittees& Quittees);
    // One road for rotations and quotas held in the document's numbering; `Quittee`: a left question's title.
    void TraduitRotationsQuotas(const TSensReferences& Sens,
                                const std::function<std::optional<QString>(qint32)>& Quittee);
    // Options, resume lists and what elements hold beside their references are reached only by a walk.
    void RenumeroteAutresReferences(TRenumerotationQuestions& Renumerotation, TObjetDV* Neutre,
                                    const TitresQuittees& Quittees);
    // Writes into Element what it held (`Tenues`, read before the edit)
    // translated by `Sens`, but for what it holds in the numbering of the
    // classic questionnaire the document goes with (`Tenu`); what was left
    // naming nothing is told at the next save. `Nouvelle`: whether a number
    // after the edit is a question the document did not hold before it (a
    // range may take it in). `Bloc`: the block the element's numbers count
    // in, where a jump goes instead.
    void TraduitReferencesElement(TObjetDV& Element, const TReferencesQuestion& Tenues,
                                  const TSensReferences& Sens, const std::function<bool(qint32)>& Nouvelle,
                                  bool Tenu, const TObjetDV* Bloc);
    // The same, written nowhere: false when the element holds nothing in the
    // document's numbering.
    bool ReferencesTraduites(const TObjetDV& Element, const TReferencesQuestion& Tenues,
                             const TSensReferences& Sens, const std::function<bool(qint32)>& Nouvelle,
                             bool Tenu, TReferencesQuestion& Traduites,
                             QList<TReferenceLaissee>& Laissees) const;
    // A copied or cut element holds its references in the numbering of the
    // moment it was taken; edits may come between that and the paste, the
    // paste itself included. Each number of its block is kept as the
    // question that held it then (its identity and its rank among that
    // element's numbers) so the pasted element names what the source named.
    struct NumerosParIdentite
    {
        std::map<qint32, std::pair<QString, qint32>> Numeros;
        QHash<qint32, QString> Titres;
    };
    NumerosParIdentite NumerosDuBlocDe(TObjetDV* Element) const;
    NumerosParIdentite NumerosDuBloc(const TObjetDV* Bloc) const;
    void TraduitReferencesCollees(TObjetDV& Collee, const TReferencesQuestion& Tenues,
                                  const NumerosParIdentite& Numeros);
    // A numbering kept by identity read in the document as it stands, in the
    // block `Bloc`; the questions of `Absentes` read as gone. With it, whether
    // a number now is a question that numbering did not hold.
    std::pair<TSensReferences, std::function<bool(qint32)>>
    SensParIdentite(const NumerosParIdentite& Numeros, const TObjetDV* Bloc,
                    const QSet<QString>& Absentes) const;
    // What named a question a cut took out: an element's references just
    // before the cut, read in the numbering of that moment, and what the cut
    // told of them. A paste back gives them back, as a move would, to each
    // element no one changed since.
    struct NommantCoupee
    {
        const TObjetDV* Element = nullptr; // only while the cut runs
        QString Identite;
        TReferencesQuestion Tenues;
        NumerosParIdentite Numeros;
        QStringList Textes;
    };
    void CoupeEntrees(const QList<int>& Items);
    void RendNommantCoupees();
    // Whether the document goes with a classic questionnaire: the one it was
    // made from in this session, else its own classic file.
    bool QuestionnaireTenu() const;
    // The references edits left naming nothing since the last save: the
    // designer is told once, when the document is saved.
    QStringList FReferencesLaissees;
    void SignaleReferencesLaissees();
    // What the designer is told of a reference left naming nothing:
    // `Source` holds it, `Destination` says where a jump goes instead.
    static QString TexteReferencePerdue(const TReferenceLaissee& R, const QString& Source,
                                        const std::function<QString(qint32)>& Destination);
    // What is told of a formula an edit left naming nothing where it named
    // a question: data entry refuses it whole. Empty when it still reads.
    static QString TexteFormuleRefusee(const QString& Source, const QString& Avant, const QString& Apres);
    // What the way back wrote naming nothing of what an element held in the
    // questionnaire's numbering (`References`: its jumps, condition and
    // formula; `Titres`: its title and information text).
    static void DitPerdues(const TObjetDV& Element, const TReferencesQuestion& Tenues,
                           const TReferencesQuestion& Ecrites, const QList<TReferenceLaissee>& Perdues,
                           bool References, bool Titres, const TTraductionReferences& Fichier,
                           QStringList& Textes);
    void MajReferencesOptions(TInfoObjetDV& Info, TObjetDV* Sender);
    void MajIndexControles(const TInfoObjetDV& Info);
    // The entries after a choice question that hold its answers.
    int NbEntreesReponses(int Item) const;
    // Moves entries [Debut, Debut + Nombre) to just before the entry now at
    // Avant (an index counted before the move).
    void DeplaceEntrees(int Debut, int Nombre, int Avant);
    std::vector<TObjetDV*> ElementsParIndex() const;
    void RenumeroteControlesApresDeplacement(const std::vector<TObjetDV*>& Avant);
    bool DeplaceReponse(TObjetDV* Srce, TObjetDV* Dest, int IdxSrce, int IdxDest);
    TObjetDV* CibleDeplacement(TObjetDV* Srce, TObjetDV* Dest);
    // The entries that move with an element: a choice question's answers, a
    // container's content, a page break's page.
    QList<int> BlocDeplace(TObjetDV* Srce, bool SurSautDePage);
    TOptionDocGen* ParametresCache(TOptionDocGen*& Cache, const QString& Classe,
                                   const QString& Identificateur);
    int SousQuestionnaireDe(const TObjetDV* Element) const;
    int IndexOfNoVulQuestionDans(qint32 NoQuest, int Debut) const;

    std::unique_ptr<TDVAnalyseModeleHTML> FAnalyseModeleHTML;
    std::unique_ptr<TOptionDoc> FOptionDoc;
    TListeRotation FListeRotation;
    TListeQuota FListeQuota;
    std::unique_ptr<TDVCibles> FCibles;
    std::unique_ptr<TRD_TracingList> FTracingObj;

    // Settings the options will hold.
    bool FIsUploadFile = false;
    bool FIsRubrique = false;
    bool FIsTagsExists = false;
    bool FIsGoogleAnalytics = false;
    bool FIsMetaDataExists = false;
    QList<TObjetDV*> FListElementsDernierePage;
    int FNbQuestions = 0;
    QString FPathModeleQuestions;
    bool FCreateDefaultDirectory = false;
    bool FQuickDelete = false;
    bool FUseLstQuestReprise = false;
    TLstQuest FLstQuestReprise;
    TLstQuest FLstQuestRepriseOpt;
    bool FPWDTraite = false;
    bool FPWDSaisie = false;
    bool FPWDUtil = false;
    bool FPWDParam = false;
    bool FLoadAncienSousQuestionnaire = false;
    bool FConserveQuestionsVultar = true;
    QString FPathJavascript;
    bool FQuickAddChild = false;
    bool FGenJavaExterieur = true;
    QString FDefaultLangueReference;
    QString FLogFile;
    bool FUseLibelleVideTrad = true;
    QString FModeleClavierVirtuel;
    bool FIsIDQuestionnaireLu = false;
    bool FForceAffichageCrochet = false;
    bool FQuickAddODV = false;
    bool FIsMemoTextExists = false;
    TListInt FListeNumeroUnique;
    bool FIsVerifierNumeroUnique = false;
    TList3Int FListPage;
    bool FIsGenere_P_UTF8 = false;
    QString FNomFichierInterne;
    QString FIdQuestionnaire;
    bool FEnGenerationHTML = false;
    bool FYaTilSousQuestionnaire = false;
    bool FIsGenHTMLAutomatique = false;
    quint32 FVersionMineur = VersionMineurDocumentDV;
    QString FFichierVultarEnChargment;
    bool FReferencesDocument = false;
    bool FTitresDocument = false;
    QString FMessageConversion;
    bool FRetientMessageConversion = false;
    // The classic file this document was last made from in this session:
    // its questions without element are written back in their places.
    QString FFichierVultarSource;
    // The questions of the classic file the document was made from that no
    // element shows (identifiers, program questions, key variables, "{LINK}"
    // continuations), by title: that file alone holds them, so the document
    // cannot write its classic file without it. Stored with a document whose
    // references count as it numbers its elements; `FSansElementConnu` is
    // false when the file read did not say (one saved before it did).
    QStringList FQuestionsSansElement;
    bool FSansElementConnu = false;
    // Rotations and quotas name questions as the classic file the document
    // goes with numbers them, "{LINK}" continuations counted, which the
    // document alone cannot count again. Stored with them: each number they
    // are held in, by the question that holds it; read back, a document
    // opened without that file holds them in its own numbering.
    NumerosParIdentite NumerotationRotationsQuotas();
    std::optional<NumerosParIdentite> FNumerotationRotationsLue;
    void RotationsQuotasParIdentite(const NumerosParIdentite& Numeros);
    // While a document is saved under another name: the classic file it
    // went with under its former name.
    QString FFichierPPropre;
    // The classic file the document goes with besides the one it was made
    // from: its own, under the name it had before the save in progress.
    QString FichierPApparie() const;
    bool FTextEnRichText = false;
    TOptionDocGen* FParametresOMR = nullptr;
    TOptionDocGen* FParametresVultar = nullptr;
    TOptionDocGen* FParametresTorvelin = nullptr;
    TOptionDocGen* FParametresKordane = nullptr;
    TLstControlRep FLstControl;
    QString FPathCGI;
    TLMsgLanguesJvs FFichierMessages;
    mutable QString FLangueReference;
    TStringList FFonctionsJavascriptExt;
    TStringList FStyleCssExt;
    QString FModeleDeDocument;
    bool FModelePersonnalise = false;
    bool FCouper = false;
    qint32 FNoMaxQuestionnaire = 0;
    bool FEnChargement = false;
    bool FEnSauvegarde = false;
    bool FAllFiles = true;
    TLMsgLanguesGen FFichiersPrTraductions;
    bool FTraduire = false;
    QString FDataBaseName;
    bool FSilentPassword = true;
    QString FMotDePasseVultar;
    QString FTitlePage;
    QString FFichierDeLangue;
    QString FLangueActive;
    QString FPathStyle;
    bool ISJvsBarreNavig = false;
    QString FOperationID;
    bool FRegenJavaScript = false;
    double FVersion = VersionDocumentDV;
    QString FPathMod;
    bool FModified = false;
    bool FLocked = false;
    int FPageCount = 0;
    bool FJavaScript = true;
    QString FFichier;
    TDVNode* FCopyNode = nullptr;
    // Entries to paste; a cut also holds them here, out of the document.
    std::vector<TDVNode*> FLCopyNode;
    std::vector<std::unique_ptr<TDVNode>> FEntreesCoupees;
    // The numbering each cut entry's references were read in.
    QHash<const TDVNode*, NumerosParIdentite> FNumerosCoupes;
    std::vector<NommantCoupee> FNommantCoupees;
    // While a cut renumbers: what is told of each element's references.
    QHash<const TObjetDV*, QStringList>* FTextesCoupe = nullptr;
    // An element given another kind is still the question it was: by its
    // identity, the kind and title that question has in the classic file
    // last written or read, until the file is written again with its kind.
    struct QuestionRemplacee
    {
        QString Genre, Titre;
    };
    QHash<QString, QuestionRemplacee> FQuestionsRemplacees;
    void RetientQuestionRemplacee(TObjetDV* Ancien, TObjetDV* Nouveau);
    QList<TObjetDV*> FListBreakPage;
    std::vector<std::unique_ptr<TDVNode>> FLNode;
    // The state of the element list as what is worked out from it and kept
    // (the index by number, the pairing with a questionnaire, the
    // translation of references) compares it: the changes of the list that
    // keep its count, its count, and the renumbering of any element, which
    // the list does not see.
    struct MarqueElements
    {
        quint64 Changements = 0;
        int Nombre = -1;
        quint64 Numeros = 0;
        bool operator==(const MarqueElements&) const = default;
    };
    MarqueElements Marque() const { return {FChangementsListe, Count(), TNoVulQuestionSuivi::Changements()}; }
    mutable quint64 FChangementsListe = 0;
    // Classic question number -> position of the first question element of
    // that number, built on demand while the list stays as `FIndexQuestMarque`.
    mutable QHash<qint32, int> FIndexQuest;
    mutable MarqueElements FIndexQuestMarque;
    const QHash<qint32, int>& IndexQuest() const;
    // The element number of each question of a questionnaire (file order;
    // -1 for a question without one), worked out by
    // `CorrespondanceQuestions` for the questionnaire, its count and the
    // numbering it was built for; the questions that should have one and
    // whose element could not be told (file order, 1-based).
    mutable QHash<const TVultarQuestion*, qint32> FCorrespondanceNumeros;
    mutable QHash<qint32, const TVultarQuestion*> FCorrespondanceQuestionsParNo;
    mutable QList<qint32> FCorrespondanceSansElement;
    mutable const TvultarParam* FCorrespondanceParam = nullptr;
    // The address alone could name a questionnaire made where that one was
    // freed.
    mutable quint64 FCorrespondanceIdentite = 0;
    mutable qint32 FCorrespondanceNombre = -1;
    mutable MarqueElements FCorrespondanceMarque;
    // Grows each time the pairing is worked out: what is made from it holds
    // while it stays the same.
    mutable quint64 FCorrespondancesFaites = 0;
    // Worked out again when the questionnaire, its count or the document's
    // elements changed, or when `Demandee` (the question a reader asks
    // about) is not one it was worked out for: a question replaced since.
    void CorrespondanceQuestions(const TvultarParam& Prm, const TVultarQuestion* Demandee) const;
    // The translation of references between the screens of the
    // questionnaire the document is paired with and the document's numbers,
    // made from the pairing when a reference is first read, and kept while
    // the pairing stays and the questionnaire shows the same screens.
    mutable std::shared_ptr<const TTraductionReferences> FTraduction;
    mutable quint64 FTraductionCorrespondance = 0;
    mutable quint64 FTraductionEcrans = 0;
    mutable qint64 FTraductionsFaites = 0;
    const TTraductionReferences& TraductionLecture(TvultarParam& Prm) const;
    // The same through the classic questionnaire the document goes with,
    // read from its file, for the elements that hold their references as
    // that questionnaire counts them; kept while the document's elements and
    // the files stay as they were.
    struct TraductionApparie;
    mutable std::shared_ptr<TraductionApparie> FTraductionApparie;
    // Null when no questionnaire the document goes with can be read.
    const TTraductionReferences* TraductionDocument() const;
    // The conversion cannot tell its reader which element shows which
    // question (a sub-questionnaire expanded inline, a locked study's
    // questions kept): the reader works it out by titles.
    bool FConversionIncertaine = false;
    // Each classic questionnaire a conversion reads (the study's, then the
    // file of each sub-questionnaire it expands) with the element it gave
    // each question, kept until the elements are numbered and their
    // references translated.
    struct NiveauConversion
    {
        TvultarParam* Prm = nullptr;
        std::unique_ptr<TvultarParam> Possede;
        // A sub-questionnaire's file: its key variable is its block's number 1.
        bool Bloc = false;
        // The element that shows each question (null for none, the text it
        // widened for a folded "{LINK}", the block of a sub-questionnaire
        // call).
        std::vector<std::pair<const TVultarQuestion*, const TObjetDV*>> Faits;
    };
    std::vector<std::unique_ptr<NiveauConversion>>* FNiveauxConversion = nullptr;
    NiveauConversion* FNiveauConversion = nullptr;
    // The block a sub-questionnaire call just opened.
    const TObjetDV* FDernierBlocVultar = nullptr;
    // Gives every element made by the conversion its references in the
    // document's numbering, and says once what had no element.
    void TraduitReferencesConversion(std::vector<std::unique_ptr<NiveauConversion>>& Niveaux);
    // Every element written into the classic file being built, in order.
    void GenereElementsVultar(TLDVQuestVultar& Liste, int& Index);
    // On the way to the classic file: the questions of the questionnaire the
    // document goes with that it has no element for (an identifier, a
    // program question, a key variable, the "{LINK}" continuations a text
    // took in) go back in their places, and every element's references are
    // written in the file's numbering.
    // `Ecrans`, when given, receives the screen of each element number's
    // question in the main file written.
    // `SansQuestionnaire`, when given, is set when the document holds its
    // references in its own numbering and no questionnaire it goes with could
    // be read: its questions without element cannot be written back.
    // `ApresEcriture`, when given, receives what the document holds once the
    // file is written: what it keeps in the numbering of the classic file it
    // goes with, renumbered as the file written numbers it, and the side
    // files of its questions moved to their places in it.
    void QuestionsEtReferencesVersVultar(TLDVQuestVultar& Liste, QHash<qint32, qint32>* Ecrans = nullptr,
                                         bool* SansQuestionnaire = nullptr,
                                         std::vector<std::function<void()>>* ApresEcriture = nullptr);
    // The steps of that way back, on the state they share.
    struct FichierEcrit;
    struct EcritureVultar;
    // The questionnaire's questions go back only where the file pairs them, so pairing comes first.
    void QuestionsApparieesVersVultar(EcritureVultar& E);
    // A call the questionnaire holds without an index question has no cell for one: it stays so.
    void AppelsSansIndexVersVultar(EcritureVultar& E);
    // Data entry reads the questions no element shows and the "{LINK}" cells: copies go back in place.
    void CopiesQuestionnaireVersVultar(EcritureVultar& E);
    // Data entry rotates and counts the questions of its file: blocks and quotas take its numbering.
    void RotationsQuotasVersVultar(EcritureVultar& E);
    // Settings naming a question by its place (index question, "selon question" lists) follow it.
    void ReglagesVersVultar(EcritureVultar& E);
    // A question's answer lists are found by its place: they follow it once the file is written.
    void FichiersAnnexesVersVultar(EcritureVultar& E);
    // Each file's questions name what the elements name, in that file's numbering (`Bloc`: its rank).
    void ReferencesVersVultar(EcritureVultar& E, size_t Bloc);
    // What `CorrespondanceQuestions` would work out, taken from the
    // conversion that just made the document from `Prm`: no title to match.
    void RetientCorrespondanceConversion(
        const TvultarParam& Prm,
        const std::vector<std::pair<const TVultarQuestion*, const TObjetDV*>>& Faits);
    TStringList FTmpCSSFile;
    TStringList FTmpJvsFile;
    TNotifyEventMessages FOnInitMessages;

    // ---- the document file -------------------------------------------------------------
    bool LitEntete(TStream& Flx);
    void EcritEntete(TStream& Flx);
    void LitTracing(TStream& Flx);
    void EcritTracing(TStream& Flx);
    // Writes the document to a temporary file of RepTemp, then puts it in
    // place of `Fichier`; false when the new file is not in place.
    bool EnregistreTemp(const QString& RepTemp);
    void LitElements(TStream& Flx, TvultarParam* Param);
    void LitChampsSuivants(TStream& Flx);
    void EcritChampsSuivants(TStream& Flx);
    // An empty file answers false; otherwise the document is cleared and
    // takes the file's version, refused when newer than this program's.
    bool LitVersionFichier(TStream& Flx);
    void DoOnErrorSave(const QString& ValMess, quint32 ErrWindows);
    void DoOnErrorItem(const QString& LeMessage, int Item);
    bool DoOnPassWord(QString& Password, bool& Cancel);
    // The options record of the stream, or their bare block for older
    // versions.
    void EcritOptions(TStream& Flx);
    void LitOptions(TStream& Flx, double VersionOptions, bool Enregistrement);
    // The options of a stream above version 1.0: their size, then a bare
    // block below 2.37 or a record. False when no byte remained for the size.
    bool LitBlocOptions(TStream& Flx);

    // ---- attached files ------------------------------------------------------------------
    QString CopieVersDossierDocument(const QString& Nom, TCopiesRessources& Copies) const;
    void AjouteSourcesPageExterne(const QString& Page, TStringList& Liste) const;

    // ---- structure checks ----------------------------------------------------------------------
    bool IndexValide(int i) const { return i >= 0 && i <= Count() - 1; }
    bool VerifDebutFin(int i, TList2Int& Liste, bool& Ouvert, const QString& Debut, const QString& Fin,
                       const QString& ManqueFin, const QString& ManqueDebut);
    bool VerifTableau(int i, TList2Int& Liste, bool& Ouvert);
    bool VerifTabImage(int i, TList2Int& Liste, bool& Ouvert);
    bool VerifMasquageZone(int i, TList2Int& Liste, bool& Ouvert);
    void NoteSection(int i, TList2Int& Liste);
    bool VerifContenu(TList2Int& Liste, int Genre);
    // The change in the number of entries.
    int AligneReponsesTableau(int Debut, int Fin);
    bool IsVerifTableauDeQuali() const;
    bool FEntreesDecalees = false;

    TDV_ParamFichier FParametreFichier;
    TDVVerifQuestionnaire FProprieteVerifQuestionnaire;
    std::unique_ptr<TDocumentTemplate> FDocumentTemplate;
    std::unique_ptr<TObjectList<TFicheNote>> FLesCommentaires;
    TTypeGenerationHTML FTypeGenerationHTML = TTypeGenerationHTML::tghHTML4;
    bool FIsCible = false;
    TDVCibleItem* FCibleOwner = nullptr;
};
