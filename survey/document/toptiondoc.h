#pragma once
// The document-wide options of one survey document: title, page look,
// template and frame, welcome and end pages, buttons, deployment, access
// control, bubbles, progress bar, links, display conditions, profiles,
// constants and the other document-level lists. The rest of the survey
// model reads them; they act only through their two change events.
//
// Every survey document owns one; a document template holds another, and
// an options file holds a stand-alone one (no owner).
#include "base/tlistint.h"
#include "platform/tfont.h"
#include "platform/tobject.h"
#include "platform/tstringlist.h"
#include "platform/tvariant.h"
#include "questionnaire/tconstantesvultar.h"
#include "survey/document/ipossesseuranalysemodelehtml.h"
#include "survey/model/imodeutilisation.h"
#include "survey/model/tdvinfopath.h"
#include "survey/model/typesobjetdv.h"

#include <functional>
#include <memory>
#include <QString>

class IDocumentDV;
class TDVCallEventCalcul;
class TDVHTMLProperties;
class TDVInfoModeleCSS;
class TDVPageQuestCalcul;
class TDVParamGoogleAnalytics;
class TDVRegleCalculScore;
class TInfoConteneurIFRAME;
class TInfoObjetDV;
class TLAffCondItem;
class TLBoutonDVS;
class TLDVNode;
class TListActionCompagnon;
class TListPageLiaison;
class TLNodeGen;
class TLPaireItems;
class TLProfileUtilisateur;
class TLRenvoiMail;
class TObjetDV;
class TObjLangue;
class TParamBarreProgression;
class TRD_DV_LTag;
class TStream;
enum class TTActBarreNavig : quint8;

// Mobile target of the pages.
enum class TTypeCibleCAMI : quint8 { tccNone, tccAndroid, tccIPad };
// What the input-help bubble aggregates.
enum class TTypeValeurRegroupement : quint8 {
    tvrNone,
    tvrSomme,
    tvrMoyenne,
    tvrMax,
    tvrMin,
    tvrValplusFrequente,
    tvrValMoinsFrequente
};
// Anchor of the information bubble.
enum class TTypeCoordScreen : quint8 {
    tsHautGauche,
    tsHautDroit,
    tsBasDroit,
    tsBasGauche,
    tsSpecific,
    tsCentrer
};

using TOnChangeJavaScript = std::function<void(bool Value)>;
using TOnChangeParamExploit = std::function<void(TTypeExploitation Value)>;
using TOnInfoPathEvent = std::function<void(TObject* Sender, TDVInfoPath& InfoPath)>;

// The resource texts the placeholders of a new document are built on.
inline constexpr const char* kRessourceVotreSite = "votre_site";
inline constexpr const char* kRessourceVotreDomaine = "votre_domaine";
inline constexpr const char* kRessourceVotreDossier = "votre_dossier";

class TOptionDoc : public TObject, public IModeUtilisation, public IPossesseurAnalyseModeleHTML
{
public:
    // AOwner: the owning document; none for stand-alone options.
    explicit TOptionDoc(TLNodeGen* AOwner = nullptr);
    ~TOptionDoc() override;
    TOptionDoc(const TOptionDoc&) = delete;
    TOptionDoc& operator=(const TOptionDoc&) = delete;
    QString ClassName() const override { return QStringLiteral("TOptionDoc"); }

    // Every option to its default; tags, analytics and call events freed.
    void Clear();
    // Clear, then every option of OD but the document-bound ones (the
    // welcome and end pages, the number font, the translations...).
    virtual void Assign(TOptionDoc& OD);
    // The presentation attributes, read through the computing getters.
    void AssignAttribut(TOptionDoc& OD);
    void AssignProfilFTP(const TOptionDoc& Source);

    // The options record: Double version, Int32 length, block.
    void _LoadFromStream(TStream& Flx);
    void _SaveToStream(TStream& Flx);
    // The bare block, read against `Version`, which the caller sets.
    void _LoadStream(TStream& Flx);
    void _SaveStream(TStream& Flx);
    void LoadFromFile(const QString& FileName);
    // Replaces the file atomically.
    void SaveToFile(const QString& FileName);

    bool IsQuestValid(TObjetDV* Element, const TVariant& Rep) const;
    // The refresh walk's notice.
    void Actualise(TInfoObjetDV& Info);
    void ChangeLangueReference(qint32 LangueID);
    void ModifierLangues(const QString& OldLangueExt, const QString& NewLangueExt);
    void setAllOptChanges(bool Value);
    // The placeholder site of a new document; the same text on every call.
    static QString AdresseSiteDefaut();
    static QString AdresseFTPDefaut();
    static QString PassWordDefaut();
    bool IsModeleHTMLNoFRAME();
    void ClearInfoPath() { FInfoPath.Clear(); }
    void ClearLiaisonPage();

    // ---- the files the options name (toptiondoc_fichiers.cpp) -----------------------
    // Adds every file the options reference, each line once; "file=name"
    // lines give the file to take and its name at the destination. With all
    // files, the template and its frames are copied into the temporary
    // folder, the frames given the frame navigation script. Repertoire is
    // not consulted.
    void AttachedFiles(TStringList& AList, const QString& Repertoire);
    void GetFichiersCalendrier(TStringList& AList);
    void GetFichiersUpload(TStringList& AList);

    // ---- the owner's interfaces --------------------------------------------------
    bool IsModApercuHTML() const override { return ModDravenhol == TTypeModUtilisation::tmuApercuWeb; }
    TDVAnalyseModeleHTML* GetAnalyseModeleHTML() const override;

    // ---- version and bookkeeping ------------------------------------------------
    double VersionObj() const { return FVersionObj; }
    double Version() const { return FVersion; }
    void SetVersion(double Value) { FVersion = Value; }
    const QString& Fichier() const { return FFichier; }
    TLNodeGen* Owner() const { return FOwner; }
    bool AllFiles = true;
    TOptChanges OptChanges;
    TDVInfoPath& InfoPath() { return FInfoPath; }
    TOnInfoPathEvent OnGetInfoPath;
    TOnChangeJavaScript OnChangeJavaScript;
    TOnChangeParamExploit OnChangeParamExploit;

    // ---- title, languages and page look ----------------------------------------
    QString TitreDocument() const;
    void SetTitreDocument(const QString& Value) { FTitreDocument = Value; }
    TObjLangue& TitreTrad() { return *FTitreTrad; }
    TObjLangue& Langues() { return *FLangues; }
    bool ShowTitre = false;
    TColor CouleurDeFond = 16777215;
    QString ImageDeFond() const;
    void SetImageDeFond(const QString& Value) { FImageDeFond = Value; }
    TFont PoliceQues;
    TFont PoliceRep;
    TFont PoliceTitre;
    TFont PoliceNum;
    TFont PoliceTitleTab;
    TFont PoliceTexte;
    TFont PoliceTheme;
    QString PuceQuest() const;
    QString PuceTableau() const;
    QString PuceQuestDansTableau() const;
    void SetPuceQuest(const QString& Value) { FPuceQuest = Value; }
    void SetPuceTableau(const QString& Value) { FPuceTableau = Value; }
    void SetPuceQuestDansTableau(const QString& Value) { FPuceQuestDansTableau = Value; }
    qint32 NbSautDeLigne = 1;
    bool CheckEncadre = false;
    qint32 TailleEncadre = 0;
    qint32 HRLargeur = 100;
    qint32 HRHauteur = 1;
    qint32 HRPosition = 1;
    bool ChkLargeurPage = false;
    qint32 LargeurPage = 800;
    qint32 MargeHaut = -1; // -1: not set, as the three below
    qint32 MargeGauche = -1;
    qint32 LargeurMarge = -1;
    qint32 HauteurMarge = -1;
    qint32 EcartXLibelleReponse = 5;
    qint32 EcartXCaseReponse = 5;
    qint32 EcartXInterReponse = 5;
    qint32 EcartYApresLibelle = 0;
    TTypeUniteEcartY UniteEcartYApresLibelle = TTypeUniteEcartY::tuePixel;
    bool HTMLDynamique = false;
    bool Sommaire = false;
    bool ParTheme = false;
    TDVHTMLProperties& HTMLProperties() { return *FHTMLProperties; }
    QString ModeleCSS; // not stored in the record
    TDVInfoModeleCSS& ModeleCSSCustomized() { return *FModeleCSSCustomized; }

    // ---- templates, generated files and resources --------------------------------
    QString FichierModeleHTML() const;
    // Keeps the template only when it exists, and makes it the frame file too.
    void SetFichierModeleHTML(const QString& Value);
    // Empty, and forgotten, without a template.
    QString FichierCadre();
    void SetFichierCadre(const QString& Value) { FFichierCadre = Value; }
    bool LockHTML = false;
    bool IsGenererHTML = true;
    QString ModeleHTMLAppletJava() const;
    void SetModeleHTMLAppletJava(const QString& Value) { FModeleHTMLAppletJava = Value; }
    QString EncodageHTML();
    void SetEncodageHTML(const QString& Value) { FEncodageHTML = Value; }
    TStringList LstFichEditDVS; // name=path lines
    TStringList LstFichEditDVSAccueil;
    TStringList LstFichEditDVSFin;
    TStringList FileAttached;
    const QString& PathCGI() const { return FPathCGI; }
    QString EditPreviewJs();
    QString EditPreviewHtm();
    QString PageBreakHtm();
    // Templates of the online preview and of the paper-print page break.
    void SetEditPreviewHtm(const QString& Value) { FEditPreviewHtm = Value; }
    void SetPageBreakHtm(const QString& Value) { FPageBreakHtm = Value; }
    QString MrlfldCommonJs();
    QString DvsObjectsJs();
    bool UseMrlCommonJs();
    bool UseDvsObjectsJs();
    QString UploadFlashName();
    QString RepertoireUploadFlash();
    QString Calendrier() const;
    QString RepertoireModeleCalendrier() const;
    bool IsPopUpCalendar = false;
    const QString& RefUrlResource() const { return FRefUrlResource; }
    void SetRefUrlResource(const QString& Value);
    bool IsModeleDeDocument = false;
    bool IsSimulation = false; // not stored

    // ---- pages, navigation and deployment ------------------------------------------
    QString PageAcceuil() const;
    void SetPageAcceuil(const QString& Value) { FPageAcceuil = Value; }
    QString PageFin() const;
    void SetPageFin(const QString& Value) { FPageFin = Value; }
    bool usePageAccueil = false;
    bool usePageFin = true;
    TListInt TriQuestAcceuil;
    TListInt TriQuestFin;
    QString PageSuspendu() const;
    void SetPageSuspendu(const QString& Value) { FPageSuspendu = Value; }
    bool UsePageSuspendu = false;
    QString PageCookie() const;
    void SetPageCookie(const QString& Value) { FPageCookie = Value; }
    bool UsePageCookie = false;
    bool GestionParCookie = false;
    TLBoutonDVS& LstBouton() { return *FLstBouton; }
    bool ShowScore = false;
    bool JavaScript() const { return FJavaScript; }
    void SetJavaScript(bool Value);
    TTypeExploitation ParamExploit() const { return FParamExploit; }
    void SetParamExploit(TTypeExploitation Value);
    TTypeCibleCAMI CibleCAMI = TTypeCibleCAMI::tccNone;
    TTypeModUtilisation ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    bool MailTo = true;
    QString EncType = QStringLiteral("text/plain");
    bool IsDocSubmit = false;
    bool UseSubmitOnCloseWindow = false;
    bool DisableBackNavigateur = false;
    QString AdresseRetour;
    QString AdresseSite;
    QString SiteWeb;
    QString AdrCGIScript;
    QString AdrCGIMultimedia;
    QString AdresseFTP;
    QString Login;
    QString PassWord;
    bool _IsServeurDeploiement = false;
    bool UploadParServeur = true;
    bool UseDeploiementData = false;
    bool UseCompressEnquete = false;
    bool DeployNoDLL = false;
    bool DeployNoMPS = false;
    TLRenvoiMail& RenvoiMail() { return *FRenvoiMail; }
    TInfoConteneurIFRAME& InfoFichierHTMLConteneur() { return *FInfoFichierHTMLConteneur; }
    qint32 TailleUploadMin = 0;
    qint32 TailleUploadMax = 1048576;
    bool IsDeployed() const;
    // Made on first read.
    TDVParamGoogleAnalytics* GoogleAnalytics();
    // Null frees the object; a value is copied into it.
    void SetGoogleAnalytics(const TDVParamGoogleAnalytics* Value);
    bool IsGoogleAnalyticsExists() const { return FGoogleAnalytics != nullptr; }
    TRD_DV_LTag* Tags();
    void SetTags(const TRD_DV_LTag* Value);
    bool IsTagsExists() const { return FLTags != nullptr; }
    bool RapportsEnLigne = false;
    bool UsePosteLocal = false;
    QString ClefAccesPosteLocal;
    QString FichierPublipostage;
    QString TablePublipostage;
    TStringList ChampsPublipostage;

    // ---- access control and exclusion ---------------------------------------------
    bool GestionParMotdePasse = false;
    qint32 NoPagePWD = 1; // 1-based page number
    bool MPasseAuto = false;
    bool NePasRemplirSiMPSAbsent = false;
    bool RemplirPlusieursFois = false;
    QString PagePWDNoValid() const;
    void SetPagePWDNoValid(const QString& Value) { FPagePWDNoValid = Value; }
    qint32 NbTentative = 0; // 0: no exclusion
    qint32 DelaiExclusion = 0;
    bool IsExclusionIllimite = false;
    bool IsMessageExclusionTxt = true;
    QString MessageExclusionTxt() const;
    void SetMessageExclusionTxt(const QString& Value) { FMessageExclusionTxt = Value; }
    TObjLangue& MessageExclusionTxtTrad() { return *FMessageExclusionTxtTrad; }
    QString MessageExclusionHTML() const;
    void SetMessageExclusionHTML(const QString& Value) { FMessageExclusionHTML = Value; }
    bool UseClavierVirtuel = false;

    // ---- validation, compulsory answers and document-level lists -------------------
    qint32 NoQuestValid = 0;
    qint32 NoRepIntValid = 0;
    QString NoRepTxtValid;
    bool UseMsgNoValidJavascript = false;
    qint32 IdxQuesValidationQuota = -1; // absolute index; -1: none
    qint32 RepIntValidationQuota = -1;
    bool UseQuestValidationQuota() const
    {
        return IdxQuesValidationQuota != -1 && RepIntValidationQuota >= 1;
    }
    bool UseQuestObligatoire = false;
    TColor CouleurRappelObligatoire = 255;
    bool UseAideObligatoireHTML = false; // not stored
    bool UseSymboleObligatoire = false;
    QString SymboleObligatoire = QStringLiteral("*");
    QString ImageSymboleObligatoire;
    bool IsImageSymboleObligatoire() const;
    bool IsCadreObligatoire = false;
    bool IsVerifTableauDeQuali = true;
    TDVRegleCalculScore& RegleCalculScoreDefaut() { return *FRegleCalculScoreDefaut; }
    TLAffCondItem& LstAffCond() { return *FLstAffCond; }
    TListPageLiaison& ListPageLiaison() { return *FListPageLiaison; }
    TLPaireItems& PaireItems() { return *FPaireItems; }
    bool UseCalculQuestPage = false;
    TDVPageQuestCalcul& CalculQuestPage() { return *FCalculQuestPage; }
    TDVCallEventCalcul* CallEventCalcul();
    bool IsUseCallEventCalcul() const;
    TLProfileUtilisateur& Profils() { return *FProfils; }
    TListInt _TriFiche;

    // ---- bubbles, progress bar, companion ----------------------------------------
    bool UseBulleAideSaisie = false;
    bool IsBulleAideSaisieAffValueActif = false;
    bool UseValeurRegroupementBulleAideSaisie = false;
    TTypeValeurRegroupement ValeurRegroupementBulleAideSaisie = TTypeValeurRegroupement::tvrNone;
    QString ChampRegroupement;
    qint32 ChampQIdent = 0;
    TColor CouleurBulleAideSaisie = 16777215;
    bool UseBulleAideInformation = false;
    bool UseModeleBulleAideInformation = true;
    QString ModeleBulleAideInformation;
    TColor CouleurBulleAideInformation = 16777215;
    TFont PoliceBulleAideInformation;
    bool UseCoordBulleAideInformation = false;
    qint32 CoordBulleAideInformation_X = 0;
    qint32 CoordBulleAideInformation_Y = 0;
    qint32 TailleBulleAideInformation = 200;
    bool IsTailleBulleAideInformationPixel = true;
    TTypeCoordScreen CoordBulleAideInformation = TTypeCoordScreen::tsHautDroit;
    bool IsGarderOuvertBulleAideInformation = false;
    bool ExpandBulleAideInformation = true;
    bool UseBarreProgressionAuto = false;
    TParamBarreProgression& BarreProgressionAuto() { return *FBarreProgressionAuto; }
    TListActionCompagnon& ActionsCompagnon() { return *FActionsCompagnon; }

    // ---- constants, answer boxes and other files ---------------------------------
    bool StockeCSTInDVS = true;
    // Reloaded from the document's ".cst" file on every call when the
    // constants are kept beside the document.
    TConstantesVultar& Constantes();
    QString PlanDeTri() const;
    void SetPlanDeTri(const QString& Value) { FPlanDeTri = Value; }
    QString RefPathModeleCase();
    bool UseModeleCaseQuali = false;
    QString ModeleCaseQualiUniqueChecked();
    QString ModeleCaseQualiUniqueEmpty();
    QString ModeleCaseQualiUniqueDisabled();
    QString ModeleCaseQualiMultipleChecked();
    QString ModeleCaseQualiMultipleEmpty();
    QString ModeleCaseQualiMultipleDisabled();
    void SetModeleCaseQualiUniqueChecked(const QString& V) { FModeleCaseQualiUniqueChecked = V; }
    void SetModeleCaseQualiUniqueEmpty(const QString& V) { FModeleCaseQualiUniqueEmpty = V; }
    void SetModeleCaseQualiUniqueDisabled(const QString& V) { FModeleCaseQualiUniqueDisabled = V; }
    void SetModeleCaseQualiMultipleChecked(const QString& V) { FModeleCaseQualiMultipleChecked = V; }
    void SetModeleCaseQualiMultipleEmpty(const QString& V) { FModeleCaseQualiMultipleEmpty = V; }
    void SetModeleCaseQualiMultipleDisabled(const QString& V) { FModeleCaseQualiMultipleDisabled = V; }

    // ---- buttons: captions and visibility live in the button list -----------------
    QString CaptionNext() const;
    QString CaptionPrior() const; // through the document's text translation
    QString CaptionCancel() const;
    QString CaptionRecalcul() const;
    QString CaptionSend() const;
    void SetCaptionNext(const QString& Value);
    void SetCaptionPrior(const QString& Value);
    void SetCaptionCancel(const QString& Value);
    void SetCaptionRecalcul(const QString& Value);
    void SetCaptionSend(const QString& Value);
    bool ShowNext() const;
    bool ShowPrior() const;
    bool ShowReset() const;
    bool ShowRecalcul() const;
    bool ShowSend() const;
    void SetShowNext(bool Value);
    void SetShowPrior(bool Value);
    void SetShowReset(bool Value);
    void SetShowRecalcul(bool Value);
    void SetShowSend(bool Value);
    // Message Index of the reference language's browser messages := Text,
    // when the document has languages and does not translate.
    void MajMessageBouton(int Index, const QString& Text);

    // Raw stored names, as the record holds them.
    const QString& FichierModeleHTMLStocke() const { return FFichierModeleHTML; }
    const QString& FichierCadreStocke() const { return FFichierCadre; }

private:
    IDocumentDV* Document() const;
    TLDVNode* LDVNode() const;
    QString CheminDocument(const QString& Nom) const;
    QString ModeleCase(const QString& Stocke);
    // Line Ligne of L names the template: the template and its frames go to
    // the temporary folder (toptiondoc_fichiers.cpp).
    void CopieModeleTemporaire(TStringList& L, int Ligne, const QString& Modele);
    QString RessourceJavascript(QString& Champ, const QString& Relatif);
    void SetCaption(TTActBarreNavig Action, int Message, const QString& Value);
    void ReadTriList(TStream& Flx, TListInt& Liste);
    void ReadStringRows(TStream& Flx, TStringList& Liste);

    double FVersionObj = 1.6;
    double FVersion = 1.6;
    QString FFichier;
    TLNodeGen* FOwner;
    TDVInfoPath FInfoPath;

    QString FTitreDocument;
    std::unique_ptr<TObjLangue> FTitreTrad;
    std::unique_ptr<TObjLangue> FLangues;
    QString FImageDeFond;
    QString FPuceQuest;
    QString FPuceTableau;
    QString FPuceQuestDansTableau;
    std::unique_ptr<TDVHTMLProperties> FHTMLProperties;
    std::unique_ptr<TDVInfoModeleCSS> FModeleCSSCustomized;

    QString FFichierModeleHTML;
    QString FFichierCadre;
    QString FModeleHTMLAppletJava;
    QString FEncodageHTML = QStringLiteral("utf-8");
    QString FPathCGI;
    QString FEditPreviewJs;
    QString FEditPreviewHtm;
    QString FPageBreakHtm;
    QString FMrlfldCommonJs;
    QString FDvsObjectsJs;
    QString FUploadFlashName;
    QString FRepertoireUploadFlash;
    QString FRefUrlResource;

    QString FPageAcceuil;
    QString FPageFin;
    QString FPageSuspendu;
    QString FPageCookie;
    std::unique_ptr<TLBoutonDVS> FLstBouton;
    bool FJavaScript = true;
    TTypeExploitation FParamExploit = TTypeExploitation::teCGI;
    std::unique_ptr<TLRenvoiMail> FRenvoiMail;
    std::unique_ptr<TInfoConteneurIFRAME> FInfoFichierHTMLConteneur;
    std::unique_ptr<TDVParamGoogleAnalytics> FGoogleAnalytics;
    std::unique_ptr<TRD_DV_LTag> FLTags;

    QString FPagePWDNoValid;
    QString FMessageExclusionTxt;
    std::unique_ptr<TObjLangue> FMessageExclusionTxtTrad;
    QString FMessageExclusionHTML;

    std::unique_ptr<TDVRegleCalculScore> FRegleCalculScoreDefaut;
    std::unique_ptr<TLAffCondItem> FLstAffCond;
    std::unique_ptr<TListPageLiaison> FListPageLiaison;
    std::unique_ptr<TLPaireItems> FPaireItems;
    std::unique_ptr<TDVPageQuestCalcul> FCalculQuestPage;
    std::unique_ptr<TDVCallEventCalcul> FCallEventCalcul;
    std::unique_ptr<TLProfileUtilisateur> FProfils;
    std::unique_ptr<TParamBarreProgression> FBarreProgressionAuto;
    std::unique_ptr<TListActionCompagnon> FActionsCompagnon;

    TConstantesVultar FConstantes;
    QString FPlanDeTri;
    QString FModeleCaseQualiUniqueChecked;
    QString FModeleCaseQualiUniqueEmpty;
    QString FModeleCaseQualiUniqueDisabled;
    QString FModeleCaseQualiMultipleChecked;
    QString FModeleCaseQualiMultipleEmpty;
    QString FModeleCaseQualiMultipleDisabled;
};

// The bare name of File, after the document's resource address when the
// options set one.
QString GetUrlRessource(TLDVNode* Document, const QString& File);
// "true" when the element's document draws compulsory reminders as a frame.
QString GetJvsIsCadreObligatoire(const TObjetDV* Element);
