/*
 * Holds the options of one survey document: texts, fonts, pages, buttons, access rules and the
 * helper objects it owns. Clear sets the defaults and is the starting point of both the
 * constructor and Assign. The document is reached by casting the owner, so many getters return a
 * translated text or a located path while the field keeps what was stored. Button captions live in
 * FLstBouton and are mirrored into the reference messages through SetCaption. Actualise passes a
 * change of the question list on to the options that point at questions.
 */
#include "survey/document/toptiondoc.h"

#include "base/fontfunctions.h"
#include "base/langues.h"
#include "base/pathfunctions.h"
#include "base/textfunctions.h"
#include "base/tobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "platform/winpath.h"
#include "survey/document/boutonsdv.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tdvcalleventcalcul.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tinfoconteneuriframe.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/tlpaireitems.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/document/trenvoimail.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tobjetdv.h"

using enum TTActBarreNavig;

// The initializers already call Document(), which reads FOwner, so FOwner has to stay declared
// ahead of the members built from it.
TOptionDoc::TOptionDoc(TLNodeGen* AOwner)
    : FOwner(AOwner), FTitreTrad(std::make_unique<TObjLangue>()), FLangues(std::make_unique<TObjLangue>()),
      FHTMLProperties(New<TDVHTMLProperties>(this)), FModeleCSSCustomized(New<TDVInfoModeleCSS>()),
      FLstBouton(std::make_unique<TLBoutonDVS>(AOwner)), FRenvoiMail(std::make_unique<TLRenvoiMail>()),
      FInfoFichierHTMLConteneur(New<TInfoConteneurIFRAME>()),
      FMessageExclusionTxtTrad(std::make_unique<TObjLangue>()),
      FRegleCalculScoreDefaut(New<TDVRegleCalculScore>()),
      FLstAffCond(std::make_unique<TLAffCondItem>(Document())),
      FListPageLiaison(std::make_unique<TListPageLiaison>(Document())), FPaireItems(New<TLPaireItems>()),
      FCalculQuestPage(New<TDVPageQuestCalcul>()), FProfils(New<TLProfileUtilisateur>(Document())),
      FBarreProgressionAuto(New<TParamBarreProgression>(this)), FActionsCompagnon(New<TListActionCompagnon>())
{
    // FPathCGI is settled before Clear because Clear looks for the default start and end pages
    // there. It stays empty when the folder is absent, and Clear never changes it.
    const QString cgi = IncludeTrailingPathDelimiter(DossierBaseDocument() + QStringLiteral("CGI"));
    if (DirectoryExists(cgi))
        FPathCGI = cgi;
    Clear();
}

// Defaulted here, where the headers of the owned types are included and their destructors can be
// called.
TOptionDoc::~TOptionDoc() = default;

// Null when there is no owner or when the owner does not implement the interface, so callers test
// the result before using it.
IDocumentDV* TOptionDoc::Document() const
{
    return dynamic_cast<IDocumentDV*>(FOwner);
}

// Same cast to the richer node type, which gives access to the script folder, the messages and the
// translation state. It can be null while Document() is not.
TLDVNode* TOptionDoc::LDVNode() const
{
    return dynamic_cast<TLDVNode*>(FOwner);
}

// Doubles as the mark of an address nobody has filled in: IsDeployed compares AdresseSite with
// this text.
QString TOptionDoc::AdresseSiteDefaut()
{
    return QStringLiteral("http://www.%1.com").arg(QLatin1String(kRessourceVotreSite));
}

QString TOptionDoc::AdresseFTPDefaut()
{
    return QStringLiteral("ftp.%1.com").arg(QLatin1String(kRessourceVotreDomaine));
}

QString TOptionDoc::PassWordDefaut()
{
    return QStringLiteral("anonymous@%1.com").arg(QLatin1String(kRessourceVotreDomaine));
}

// Brings the options back to their defaults, reusing the owned helper objects except for the three
// optional ones dropped at the end. The button list is reset first because the caption and
// visibility setters further down write into it.
void TOptionDoc::Clear()
{
    FVersion = FVersionObj;

    FLstBouton->Clear();
    FLstBouton->Init();
    FLstBouton->InitV0();
    // With the later calls to SetShowSend, SetShowReset and SetShowRecalcul, the bar ends with
    // send and cancel visible and next, previous and recalculate hidden.
    FLstBouton->SetVisibleAction(tabPrecedent, false);
    FLstBouton->SetVisibleAction(tabSuivant, false);
    FLstBouton->SetVisibleAction(tabEnvoyer, true);

    FTitreDocument.clear();
    FImageDeFond.clear();
    CouleurDeFond = 16777215;
    AdresseRetour.clear();
    AdresseSite = AdresseSiteDefaut();
    SiteWeb = AdresseSiteDefaut();
    SetCaptionNext(GetCaptionBoutonDV(tbnSuivant));
    SetCaptionPrior(GetCaptionBoutonDV(tbnPrecedent));
    HRLargeur = 100;
    HRHauteur = 1;
    HRPosition = 1;
    // Goes through the setter, so a connected OnChangeParamExploit handler also hears of the
    // reset; SetJavaScript below does the same for its own handler.
    SetParamExploit(TTypeExploitation::teCGI);
    CibleCAMI = TTypeCibleCAMI::tccNone;
    AdrCGIScript = QLatin1String(kRessourceVotreDossier);
    AdrCGIMultimedia = QLatin1String(kRessourceVotreDossier);

    // Gives the four main fonts one common base; the lines after the loop add only what differs,
    // size 14 and bold for the title and bold for the questions.
    for (TFont* police : {&PoliceTexte, &PoliceQues, &PoliceRep, &PoliceTitre}) {
        police->SetName(QStringLiteral("VERDANA"));
        police->SetSize(10);
        police->SetStyle({});
        police->SetColor(clBlack);
    }
    PoliceTitre.SetSize(14);
    PoliceQues.SetStyle(TFontStyle::fsBold);
    PoliceTitre.SetStyle(TFontStyle::fsBold);
    // Copied after PoliceQues has become bold, so table titles start as Verdana 10 bold. Moving
    // this line above the SetStyle calls would lose the bold.
    PoliceTitleTab.Assign(PoliceQues);
    TexteVersPolice(PoliceTheme, QStringLiteral("16777215,calibri,14,0000"));

    FRenvoiMail->Clear();
    AdresseFTP = AdresseFTPDefaut();
    Login = QStringLiteral("Anonymous");
    PassWord = PassWordDefaut();
    SetCaptionCancel(QStringLiteral("Annuler"));
    SetCaptionSend(QStringLiteral("Envoyer"));
    SetJavaScript(true);
    ShowScore = false;

    FPageAcceuil.clear();
    FPageFin.clear();
    // The folder is tested again because Clear can run long after the constructor did. A page is
    // set only when its file exists, otherwise the name stays empty.
    if (!FPathCGI.isEmpty() && DirectoryExists(FPathCGI)) {
        // FPathCGI already ends with a delimiter, so no separator is added. The two-argument arg()
        // fills both places in one pass, so a percent sign inside the path is not taken for a
        // placeholder.
        const QString debut = QStringLiteral("%1%2.htm").arg(FPathCGI, QStringLiteral("debut"));
        const QString fin = QStringLiteral("%1%2.htm").arg(FPathCGI, QStringLiteral("fin"));
        if (FileExists(debut))
            FPageAcceuil = debut;
        if (FileExists(fin))
            FPageFin = fin;
    }

    TriQuestAcceuil.Clear();
    TriQuestFin.Clear();
    SetShowSend(true);
    SetShowReset(true);
    MailTo = true;
    EncType = QStringLiteral("text/plain");

    AllFiles = true;
    OptChanges = {};
    FTitreTrad->Clear();
    FLangues->Clear();
    ShowTitre = false;
    FPuceQuest.clear();
    FPuceTableau.clear();
    FPuceQuestDansTableau.clear();
    NbSautDeLigne = 1;
    CheckEncadre = false;
    TailleEncadre = 0;
    ChkLargeurPage = false;
    LargeurPage = 800;
    MargeHaut = MargeGauche = LargeurMarge = HauteurMarge = -1;
    EcartXLibelleReponse = EcartXCaseReponse = EcartXInterReponse = 5;
    EcartYApresLibelle = 0;
    UniteEcartYApresLibelle = TTypeUniteEcartY::tuePixel;
    HTMLDynamique = Sommaire = ParTheme = false;
    FHTMLProperties->Init();
    ModeleCSS.clear();
    FModeleCSSCustomized->Init();
    FFichierModeleHTML.clear();
    FFichierCadre.clear();
    LockHTML = false;
    IsGenererHTML = true;
    FModeleHTMLAppletJava.clear();
    FEncodageHTML = QStringLiteral("utf-8");
    LstFichEditDVS.Clear();
    LstFichEditDVSAccueil.Clear();
    LstFichEditDVSFin.Clear();
    FileAttached.Clear();
    IsPopUpCalendar = false;
    FRefUrlResource.clear();
    IsModeleDeDocument = false;
    IsSimulation = false;
    usePageAccueil = false;
    usePageFin = true;
    FPageSuspendu.clear();
    UsePageSuspendu = false;
    FPageCookie.clear();
    UsePageCookie = false;
    GestionParCookie = false;
    ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    IsDocSubmit = UseSubmitOnCloseWindow = DisableBackNavigateur = false;
    _IsServeurDeploiement = false;
    UploadParServeur = true;
    UseDeploiementData = UseCompressEnquete = DeployNoDLL = DeployNoMPS = false;
    FInfoFichierHTMLConteneur->Init();
    TailleUploadMin = 0;
    TailleUploadMax = 1048576;
    RapportsEnLigne = false;
    UsePosteLocal = false;
    ClefAccesPosteLocal.clear();
    FichierPublipostage.clear();
    TablePublipostage.clear();
    ChampsPublipostage.Clear();
    GestionParMotdePasse = false;
    NoPagePWD = 1;
    MPasseAuto = NePasRemplirSiMPSAbsent = RemplirPlusieursFois = false;
    FPagePWDNoValid.clear();
    NbTentative = 0;
    DelaiExclusion = 0;
    IsExclusionIllimite = false;
    IsMessageExclusionTxt = true;
    FMessageExclusionTxt.clear();
    FMessageExclusionTxtTrad->Clear();
    FMessageExclusionHTML.clear();
    UseClavierVirtuel = false;
    NoQuestValid = 0;
    NoRepIntValid = 0;
    NoRepTxtValid.clear();
    UseMsgNoValidJavascript = false;
    IdxQuesValidationQuota = -1;
    RepIntValidationQuota = -1;
    UseQuestObligatoire = false;
    CouleurRappelObligatoire = 255;
    UseAideObligatoireHTML = false;
    UseSymboleObligatoire = false;
    SymboleObligatoire = QStringLiteral("*");
    ImageSymboleObligatoire.clear();
    IsCadreObligatoire = false;
    IsVerifTableauDeQuali = true;
    FRegleCalculScoreDefaut->Init();
    FLstAffCond->Clear();
    FPaireItems->Init();
    UseCalculQuestPage = false;
    FCalculQuestPage->Init();
    FProfils->Init();
    _TriFiche.Clear();
    UseBulleAideSaisie = IsBulleAideSaisieAffValueActif = false;
    UseValeurRegroupementBulleAideSaisie = false;
    ValeurRegroupementBulleAideSaisie = TTypeValeurRegroupement::tvrNone;
    ChampRegroupement.clear();
    ChampQIdent = 0;
    CouleurBulleAideSaisie = 16777215;
    UseBulleAideInformation = false;
    CouleurBulleAideInformation = 16777215;
    UseCoordBulleAideInformation = false;
    CoordBulleAideInformation_X = CoordBulleAideInformation_Y = 0;
    TailleBulleAideInformation = 200;
    IsTailleBulleAideInformationPixel = true;
    CoordBulleAideInformation = TTypeCoordScreen::tsHautDroit;
    IsGarderOuvertBulleAideInformation = false;
    ExpandBulleAideInformation = true;
    UseBarreProgressionAuto = false;
    FActionsCompagnon->Init();
    StockeCSTInDVS = true;
    FConstantes.Clear();
    FPlanDeTri.clear();
    UseModeleCaseQuali = false;
    FModeleCaseQualiUniqueChecked.clear();
    FModeleCaseQualiUniqueEmpty.clear();
    FModeleCaseQualiUniqueDisabled.clear();
    FModeleCaseQualiMultipleChecked.clear();
    FModeleCaseQualiMultipleEmpty.clear();
    FModeleCaseQualiMultipleDisabled.clear();
    SetShowRecalcul(false);
    SetCaptionRecalcul(QStringLiteral("Recalculer"));
    FListPageLiaison->Clear();

    // Both defaults below depend on the document's PathMod folder, so they need an owner that is a
    // document. The file name is appended directly, which relies on PathMod ending with a
    // separator.
    IDocumentDV* document = Document();
    if (document) {
        const QString modele = document->PathMod() + QStringLiteral("ModeleBulle.htm");
        // The flag records whether the template was found, and the path is filled only in that
        // case.
        UseModeleBulleAideInformation = FileExists(modele);
        ModeleBulleAideInformation = UseModeleBulleAideInformation ? modele : QString();
    } else {
        UseModeleBulleAideInformation = true;
        ModeleBulleAideInformation.clear();
    }
    // The placeholder receives 0, so the text parsed is "0,ARIAL,10,0000".
    TexteVersPolice(PoliceBulleAideInformation, QStringLiteral("%1,ARIAL,10,0000").arg(0));

    FBarreProgressionAuto->Init();
    // These two paths are composed without looking at the disk, unlike the bubble template above.
    if (document) {
        FBarreProgressionAuto->ModeleBarre = document->PathMod() + QStringLiteral("FondBleu.gif");
        FBarreProgressionAuto->ModeleFond = document->PathMod() + QStringLiteral("FondRouge.gif");
    }

    // These objects exist only once asked for. Dropping them makes the options count as unused
    // again, and any pointer obtained earlier from CallEventCalcul(), Tags() or GoogleAnalytics()
    // is dead after a Clear.
    FCallEventCalcul.reset();
    FLTags.reset();
    FGoogleAnalytics.reset();
}

// ---- copies ------------------------------------------------------------------------

void TOptionDoc::AssignAttribut(TOptionDoc& OD)
{
    // Read through the getter: if the source document is translating, the copy takes the wording
    // of the active language as its own stored title.
    FTitreDocument = OD.TitreDocument();
    CouleurDeFond = OD.CouleurDeFond;
    // The getter answers the located path, so the copy holds that result and not the name the
    // source stored. The bullets and box templates below are also read through their getters.
    FImageDeFond = OD.ImageDeFond();
    AdresseRetour = OD.AdresseRetour;
    AdresseSite = OD.AdresseSite;
    SiteWeb = OD.SiteWeb;
    CheckEncadre = OD.CheckEncadre;
    TailleEncadre = OD.TailleEncadre;
    // The setters write the button and also offer the text to the reference messages, which a
    // plain copy of the button list would not do from here.
    SetCaptionNext(OD.CaptionNext());
    SetCaptionPrior(OD.CaptionPrior());
    SetCaptionCancel(OD.CaptionCancel());
    SetCaptionRecalcul(OD.CaptionRecalcul());
    SetCaptionSend(OD.CaptionSend());
    HRLargeur = OD.HRLargeur;
    HRHauteur = OD.HRHauteur;
    HRPosition = OD.HRPosition;
    // Uses the setter so that a handler on this object is told of the new mode.
    SetParamExploit(OD.ParamExploit());
    CibleCAMI = OD.CibleCAMI;
    AdrCGIScript = OD.AdrCGIScript;
    AdrCGIMultimedia = OD.AdrCGIMultimedia;
    PoliceQues.Assign(OD.PoliceQues);
    PoliceRep.Assign(OD.PoliceRep);
    PoliceTitre.Assign(OD.PoliceTitre);
    PoliceTitleTab.Assign(OD.PoliceTitleTab);
    PoliceTexte.Assign(OD.PoliceTexte);
    PoliceTheme.Assign(OD.PoliceTheme);
    ShowTitre = OD.ShowTitre;
    MailTo = OD.MailTo;
    EncType = OD.EncType;
    Sommaire = OD.Sommaire;
    SetShowNext(OD.ShowNext());
    SetShowPrior(OD.ShowPrior());
    SetShowReset(OD.ShowReset());
    SetShowRecalcul(OD.ShowRecalcul());
    SetShowSend(OD.ShowSend());
    // Both names are copied as stored. Going through SetFichierModeleHTML would empty them if the
    // file could not be found from this side.
    FFichierCadre = OD.FFichierCadre;
    FFichierModeleHTML = OD.FFichierModeleHTML;
    FileAttached.Assign(OD.FileAttached);
    NbSautDeLigne = OD.NbSautDeLigne;
    NoQuestValid = OD.NoQuestValid;
    NoRepIntValid = OD.NoRepIntValid;
    NoRepTxtValid = OD.NoRepTxtValid;
    IdxQuesValidationQuota = OD.IdxQuesValidationQuota;
    RepIntValidationQuota = OD.RepIntValidationQuota;
    FPuceQuest = OD.PuceQuest();
    FPuceTableau = OD.PuceTableau();
    FPuceQuestDansTableau = OD.PuceQuestDansTableau();
    UseBulleAideInformation = OD.UseBulleAideInformation;
    UseModeleBulleAideInformation = OD.UseModeleBulleAideInformation;
    ModeleBulleAideInformation = OD.ModeleBulleAideInformation;
    CouleurBulleAideInformation = OD.CouleurBulleAideInformation;
    PoliceBulleAideInformation.Assign(OD.PoliceBulleAideInformation);
    UseCoordBulleAideInformation = OD.UseCoordBulleAideInformation;
    CoordBulleAideInformation_X = OD.CoordBulleAideInformation_X;
    CoordBulleAideInformation_Y = OD.CoordBulleAideInformation_Y;
    TailleBulleAideInformation = OD.TailleBulleAideInformation;
    IsTailleBulleAideInformationPixel = OD.IsTailleBulleAideInformationPixel;
    CoordBulleAideInformation = OD.CoordBulleAideInformation;
    ExpandBulleAideInformation = OD.ExpandBulleAideInformation;
    UseBarreProgressionAuto = OD.UseBarreProgressionAuto;
    FBarreProgressionAuto->Assign(*OD.FBarreProgressionAuto);
    FLstBouton->Assign(*OD.FLstBouton);
    FActionsCompagnon->Assign(*OD.FActionsCompagnon);
    FEncodageHTML = OD.FEncodageHTML;
    IsDocSubmit = OD.IsDocSubmit;
    CouleurRappelObligatoire = OD.CouleurRappelObligatoire;
    UseSymboleObligatoire = OD.UseSymboleObligatoire;
    SymboleObligatoire = OD.SymboleObligatoire;
    ImageSymboleObligatoire = OD.ImageSymboleObligatoire;
    IsGarderOuvertBulleAideInformation = OD.IsGarderOuvertBulleAideInformation;
    UseClavierVirtuel = OD.UseClavierVirtuel;
    UsePosteLocal = OD.UsePosteLocal;
    ClefAccesPosteLocal = OD.ClefAccesPosteLocal;
    DisableBackNavigateur = OD.DisableBackNavigateur;
    IsPopUpCalendar = OD.IsPopUpCalendar;
    UseQuestObligatoire = OD.UseQuestObligatoire;
    UseModeleCaseQuali = OD.UseModeleCaseQuali;
    // Resolved by the source, with its own search folders, so this may trigger the source's
    // OnGetInfoPath. That is one reason the parameter is not const.
    FModeleCaseQualiUniqueChecked = OD.ModeleCaseQualiUniqueChecked();
    FModeleCaseQualiUniqueEmpty = OD.ModeleCaseQualiUniqueEmpty();
    FModeleCaseQualiUniqueDisabled = OD.ModeleCaseQualiUniqueDisabled();
    FModeleCaseQualiMultipleChecked = OD.ModeleCaseQualiMultipleChecked();
    FModeleCaseQualiMultipleEmpty = OD.ModeleCaseQualiMultipleEmpty();
    FModeleCaseQualiMultipleDisabled = OD.ModeleCaseQualiMultipleDisabled();
    FPlanDeTri = OD.PlanDeTri();
    IsModeleDeDocument = OD.IsModeleDeDocument;
    UseSubmitOnCloseWindow = OD.UseSubmitOnCloseWindow;
    IsCadreObligatoire = OD.IsCadreObligatoire;
    TailleUploadMin = OD.TailleUploadMin;
    TailleUploadMax = OD.TailleUploadMax;
    EcartXLibelleReponse = OD.EcartXLibelleReponse;
    EcartXCaseReponse = OD.EcartXCaseReponse;
    EcartXInterReponse = OD.EcartXInterReponse;
    EcartYApresLibelle = OD.EcartYApresLibelle;
    UniteEcartYApresLibelle = OD.UniteEcartYApresLibelle;
    IsVerifTableauDeQuali = OD.IsVerifTableauDeQuali;
}

// Makes a full copy on top of AssignAttribut, which can also be called alone to carry over the
// presentation without touching the rest.
void TOptionDoc::Assign(TOptionDoc& OD)
{
    if (&OD == this)
        return;
    // Resets everything first, which is why copying onto itself has to return earlier. A field
    // named neither here nor in AssignAttribut ends with the default set by Clear, so a new option
    // needs a line in one of the two to be copied.
    Clear();
    AssignAttribut(OD);
    FRenvoiMail->Assign(*OD.FRenvoiMail);
    AdresseFTP = OD.AdresseFTP;
    Login = OD.Login;
    PassWord = OD.PassWord;
    SetJavaScript(OD.JavaScript());
    ShowScore = OD.ShowScore;
    TriQuestAcceuil.Assign(OD.TriQuestAcceuil);
    TriQuestFin.Assign(OD.TriQuestFin);
    HTMLDynamique = OD.HTMLDynamique;
    LargeurPage = OD.LargeurPage;
    ChkLargeurPage = OD.ChkLargeurPage;
    GestionParMotdePasse = OD.GestionParMotdePasse;
    GestionParCookie = OD.GestionParCookie;
    LockHTML = OD.LockHTML;
    RemplirPlusieursFois = OD.RemplirPlusieursFois;
    MargeHaut = OD.MargeHaut;
    MargeGauche = OD.MargeGauche;
    LargeurMarge = OD.LargeurMarge;
    HauteurMarge = OD.HauteurMarge;
    FListPageLiaison->Assign(*OD.FListPageLiaison);
    NoPagePWD = OD.NoPagePWD;
    OptChanges = OD.OptChanges;
    _TriFiche.Assign(OD._TriFiche);
    UseMsgNoValidJavascript = OD.UseMsgNoValidJavascript;
    usePageAccueil = OD.usePageAccueil;
    usePageFin = OD.usePageFin;
    FLstAffCond->Assign(*OD.FLstAffCond);
    FLangues->Assign(*OD.FLangues);
    MPasseAuto = OD.MPasseAuto;
    RapportsEnLigne = OD.RapportsEnLigne;
    NbTentative = OD.NbTentative;
    DelaiExclusion = OD.DelaiExclusion;
    IsExclusionIllimite = OD.IsExclusionIllimite;
    IsMessageExclusionTxt = OD.IsMessageExclusionTxt;
    // As in AssignAttribut, the getter gives the translated message and located pages, and those
    // become the stored values here.
    FMessageExclusionTxt = OD.MessageExclusionTxt();
    FMessageExclusionHTML = OD.MessageExclusionHTML();
    FPagePWDNoValid = OD.PagePWDNoValid();
    ChampRegroupement = OD.ChampRegroupement;
    ChampQIdent = OD.ChampQIdent;
    UseBulleAideSaisie = OD.UseBulleAideSaisie;
    IsBulleAideSaisieAffValueActif = OD.IsBulleAideSaisieAffValueActif;
    UseValeurRegroupementBulleAideSaisie = OD.UseValeurRegroupementBulleAideSaisie;
    ValeurRegroupementBulleAideSaisie = OD.ValeurRegroupementBulleAideSaisie;
    CouleurBulleAideSaisie = OD.CouleurBulleAideSaisie;
    IsGenererHTML = OD.IsGenererHTML;
    FModeleHTMLAppletJava = OD.ModeleHTMLAppletJava();
    NePasRemplirSiMPSAbsent = OD.NePasRemplirSiMPSAbsent;
    ModDravenhol = OD.ModDravenhol;
    LstFichEditDVS.Assign(OD.LstFichEditDVS);
    LstFichEditDVSAccueil.Assign(OD.LstFichEditDVSAccueil);
    LstFichEditDVSFin.Assign(OD.LstFichEditDVSFin);
    FPageSuspendu = OD.PageSuspendu();
    UsePageSuspendu = OD.UsePageSuspendu;
    FPageCookie = OD.PageCookie();
    UsePageCookie = OD.UsePageCookie;
    _IsServeurDeploiement = OD._IsServeurDeploiement;
    UseDeploiementData = OD.UseDeploiementData;
    UseCompressEnquete = OD.UseCompressEnquete;
    DeployNoDLL = OD.DeployNoDLL;
    DeployNoMPS = OD.DeployNoMPS;
    FichierPublipostage = OD.FichierPublipostage;
    TablePublipostage = OD.TablePublipostage;
    ChampsPublipostage.Assign(OD.ChampsPublipostage);
    FInfoFichierHTMLConteneur->Assign(*OD.FInfoFichierHTMLConteneur);
    FRegleCalculScoreDefaut->Assign(*OD.FRegleCalculScoreDefaut);
    UploadParServeur = OD.UploadParServeur;
    FProfils->Assign(*OD.FProfils);
    FPaireItems->Assign(*OD.FPaireItems);
    StockeCSTInDVS = OD.StockeCSTInDVS;
    // Asking the source through Constantes() may first load its .cst file, so the copy gets the
    // constants as the file has them.
    FConstantes.Assign(OD.Constantes());
    UseCalculQuestPage = OD.UseCalculQuestPage;
    FCalculQuestPage->Assign(OD.FCalculQuestPage.get());
    ModeleCSS = OD.ModeleCSS;
    FModeleCSSCustomized->Assign(*OD.FModeleCSSCustomized);
    // CallEventCalcul() creates the object on demand. Without this test every copy would own an
    // empty one, although the source uses none.
    if (OD.IsUseCallEventCalcul())
        CallEventCalcul()->Assign(*OD.FCallEventCalcul);
    // Passes the source's raw pointers, not Tags() or GoogleAnalytics(), which would create empty
    // objects in the source. A null pointer leaves this copy without one.
    SetTags(OD.FLTags.get());
    SetGoogleAnalytics(OD.FGoogleAnalytics.get());
}

// Carries over only the publishing account and its site; nothing is cleared first. AdresseSite,
// the address that IsDeployed examines, is left alone.
void TOptionDoc::AssignProfilFTP(const TOptionDoc& Source)
{
    AdresseFTP = Source.AdresseFTP;
    Login = Source.Login;
    PassWord = Source.PassWord;
    SiteWeb = Source.SiteWeb;
    _IsServeurDeploiement = Source._IsServeurDeploiement;
}

// ---- computed properties -----------------------------------------------------------

namespace {

// The entry of the active language when the document translates into a
// language other than its reference one, else the untranslated text.
QString TexteOptionTraduit(const IDocumentDV* Document, const TObjLangue& Traductions, const QString& Texte)
{
    if (!Document || !Document->Traduire() || Traductions.Count() == 0 ||
        SameText(Document->LangueActive(), Document->LangueReference()))
        return Texte;
    const int i = Traductions.IndexOfLangueExt(Document->LangueActive());
    return i >= 0 ? Traductions.GetChaine(i) : Texte;
}

} // namespace

// FTitreDocument is the text in the reference language and FTitreTrad its translations;
// ChangeLangueReference moves an entry from the second to the first.
QString TOptionDoc::TitreDocument() const
{
    return TexteOptionTraduit(Document(), *FTitreTrad, FTitreDocument);
}

QString TOptionDoc::MessageExclusionTxt() const
{
    return TexteOptionTraduit(Document(), *FMessageExclusionTxtTrad, FMessageExclusionTxt);
}

// Bullets have no translation table in this class, unlike the title, so the stored text is handed
// to the document-wide translation.
QString TOptionDoc::PuceQuest() const
{
    return TraduitTexteDocument(Document(), FPuceQuest);
}

QString TOptionDoc::PuceTableau() const
{
    return TraduitTexteDocument(Document(), FPuceTableau);
}

QString TOptionDoc::PuceQuestDansTableau() const
{
    return TraduitTexteDocument(Document(), FPuceQuestDansTableau);
}

// Common route of the simple file getters below. They locate the name on every call and leave the
// field untouched, so a document that moves is followed without rewriting the options.
QString TOptionDoc::CheminDocument(const QString& Nom) const
{
    return GetCheminFichierDocument(Document(), Nom);
}

QString TOptionDoc::ImageDeFond() const
{
    return CheminDocument(FImageDeFond);
}

QString TOptionDoc::PageAcceuil() const
{
    return CheminDocument(FPageAcceuil);
}

QString TOptionDoc::PageFin() const
{
    return CheminDocument(FPageFin);
}

QString TOptionDoc::PageCookie() const
{
    return CheminDocument(FPageCookie);
}

QString TOptionDoc::PageSuspendu() const
{
    return CheminDocument(FPageSuspendu);
}

QString TOptionDoc::PagePWDNoValid() const
{
    return CheminDocument(FPagePWDNoValid);
}

QString TOptionDoc::MessageExclusionHTML() const
{
    return CheminDocument(FMessageExclusionHTML);
}

QString TOptionDoc::ModeleHTMLAppletJava() const
{
    return CheminDocument(FModeleHTMLAppletJava);
}

// Works in three stages: a blank name answers empty, a name without a document answers as stored,
// and any other is made absolute if needed and then handed to the document.
QString TOptionDoc::FichierModeleHTML() const
{
    if (FFichierModeleHTML.trimmed().isEmpty())
        return QString();
    IDocumentDV* document = Document();
    if (!document)
        return FFichierModeleHTML;
    QString nom = FFichierModeleHTML;
    // A name without a drive is taken from the document's folder: modele.htm of a document in
    // C:\Etudes is looked up there. A document that has no file yet gives an empty folder, and the
    // name goes on unchanged.
    const QString dossier = ExtractFilePath(document->Fichier());
    if (!HasDrive(nom) && !dossier.isEmpty())
        nom = CheminAbsolu(dossier, nom, QStringLiteral("\\"));
    return document->GetCheminFichierDocument(nom);
}

// Accepts only a file that exists after resolution against the document. Anything else, blank
// included, empties both names, so a wrong path does not keep the previous template.
void TOptionDoc::SetFichierModeleHTML(const QString& Value)
{
    QString situe = Value;
    IDocumentDV* document = Document();
    if (document && !document->Fichier().isEmpty() && !Value.trimmed().isEmpty())
        situe = ResoutCheminFichier(Value, document->Fichier());
    if (!situe.trimmed().isEmpty() && FileExists(situe)) {
        FFichierModeleHTML = situe;
        FFichierCadre = situe;
    } else {
        FFichierModeleHTML.clear();
        FFichierCadre.clear();
    }
}

// Reading also repairs: without a template there can be no frame file, so a leftover frame name is
// erased. This is why the getter is not const.
QString TOptionDoc::FichierCadre()
{
    if (FFichierModeleHTML.isEmpty()) {
        FFichierCadre.clear();
        return QString();
    }
    return FFichierCadre;
}

// True when a template is set but its frame name is empty. SetFichierModeleHTML writes both names
// alike, so it never brings about this state by itself.
bool TOptionDoc::IsModeleHTMLNoFRAME()
{
    return !FichierModeleHTML().isEmpty() && FichierCadre().isEmpty();
}

// Answers utf-8 whatever the field held and writes it back, so an encoding copied from elsewhere
// is overwritten at the first call.
QString TOptionDoc::EncodageHTML()
{
    FEncodageHTML = QStringLiteral("utf-8");
    return FEncodageHTML;
}

// Champ is the caller's cache field. The path is built at the first call that finds an LDV node;
// until then the field stays empty and the next call tries again. Once filled it no longer follows
// a change of PathJavascript, and Clear does not reset it.
QString TOptionDoc::RessourceJavascript(QString& Champ, const QString& Relatif)
{
    if (Champ.isEmpty())
        if (TLDVNode* ldv = LDVNode())
            Champ = ldv->PathJavascript() + Relatif;
    return Champ;
}

QString TOptionDoc::EditPreviewHtm()
{
    return RessourceJavascript(FEditPreviewHtm, QStringLiteral("EditPreview\\edtprev.htm"));
}

QString TOptionDoc::EditPreviewJs()
{
    return RessourceJavascript(FEditPreviewJs, QStringLiteral("EditPreview\\edtprev.js"));
}

QString TOptionDoc::PageBreakHtm()
{
    return RessourceJavascript(FPageBreakHtm, QStringLiteral("PageBreak\\pagebreak.htm"));
}

QString TOptionDoc::MrlfldCommonJs()
{
    return RessourceJavascript(FMrlfldCommonJs, QStringLiteral("Common\\mrlfldcommon.js"));
}

QString TOptionDoc::DvsObjectsJs()
{
    return RessourceJavascript(FDvsObjectsJs, QStringLiteral("Common\\DvsObjects.js"));
}

// Only the path is cached. The disk is checked at each call, so a script added or removed later is
// noticed.
bool TOptionDoc::UseMrlCommonJs()
{
    return FileExists(MrlfldCommonJs());
}

bool TOptionDoc::UseDvsObjectsJs()
{
    return FileExists(DvsObjectsJs());
}

QString TOptionDoc::RepertoireUploadFlash()
{
    return RessourceJavascript(FRepertoireUploadFlash, QStringLiteral("Upload\\"));
}

QString TOptionDoc::UploadFlashName()
{
    if (FUploadFlashName.isEmpty())
        FUploadFlashName = QStringLiteral("swfupload.swf");
    return FUploadFlashName;
}

// Built afresh each time because the file depends on IsPopUpCalendar, which can change. Without an
// LDV node the answer is empty.
QString TOptionDoc::Calendrier() const
{
    TLDVNode* ldv = LDVNode();
    if (!ldv)
        return QString();
    return ldv->PathJavascript() +
           (IsPopUpCalendar ? QStringLiteral("Calendar.html") : QStringLiteral("calendar\\calendarembd.js"));
}

// Without an LDV node the folder is relative: empty for the pop-up calendar, "calendar\modele1\"
// for the embedded one.
QString TOptionDoc::RepertoireModeleCalendrier() const
{
    TLDVNode* ldv = LDVNode();
    const QString racine = ldv ? ldv->PathJavascript() : QString();
    return IsPopUpCalendar ? racine : racine + QStringLiteral("calendar\\modele1\\");
}

// Guarantees the closing slash that GetUrlRessource relies on when it appends a file name: "res"
// becomes "res/", "res/" stays as it is. A blank value gets no slash, so that it still means no
// prefix.
void TOptionDoc::SetRefUrlResource(const QString& Value)
{
    FRefUrlResource = Value;
    if (!Value.trimmed().isEmpty() && !Value.endsWith(u'/'))
        FRefUrlResource += u'/';
}

// Judged from the address alone: an empty one or the default text, whatever its case, counts as
// not deployed.
bool TOptionDoc::IsDeployed() const
{
    return !AdresseSite.isEmpty() && !SameText(AdresseSite, AdresseSiteDefaut());
}

// The test is a drive in the name: "C:\img\star.gif" counts as an image, a bare "star.gif" does
// not.
bool TOptionDoc::IsImageSymboleObligatoire() const
{
    return !ExtractFileDrive(ImageSymboleObligatoire).isEmpty();
}

QString TOptionDoc::PlanDeTri() const
{
    // A name that is found nowhere stays as stored.
    IDocumentDV* document = Document();
    if (!document || document->Fichier().isEmpty())
        return FPlanDeTri;
    // The resolved path is used only if a file is really there, so a caller may receive a name
    // that cannot be opened.
    const QString situe = ResoutCheminFichier(FPlanDeTri, document->Fichier());
    return FileExists(situe) ? situe : FPlanDeTri;
}

// The folders are requested from the handler once and kept in FInfoPath. If the handler is missing
// or leaves it uninitialised, the next call asks again.
QString TOptionDoc::RefPathModeleCase()
{
    if (!FInfoPath.IsInitialized() && OnGetInfoPath)
        OnGetInfoPath(this, FInfoPath);
    return ConcateneAvecSeparateur(FInfoPath.PathModelCase, FInfoPath.PathModelCaseCustom,
                                   QStringLiteral(";"));
}

// Searches a list separated by semicolons: the two template folders first, then the folder of the
// document. With folders A and B and a document in C the list reads "A;B;C". Without a document
// the stored name is returned as is.
QString TOptionDoc::ModeleCase(const QString& Stocke)
{
    IDocumentDV* document = Document();
    if (!document)
        return Stocke;
    return ResoutCheminFichier(Stocke, RefPathModeleCase() + u';' + ExtractFilePath(document->Fichier()));
}

QString TOptionDoc::ModeleCaseQualiUniqueChecked()
{
    return ModeleCase(FModeleCaseQualiUniqueChecked);
}

QString TOptionDoc::ModeleCaseQualiUniqueEmpty()
{
    return ModeleCase(FModeleCaseQualiUniqueEmpty);
}

QString TOptionDoc::ModeleCaseQualiUniqueDisabled()
{
    return ModeleCase(FModeleCaseQualiUniqueDisabled);
}

QString TOptionDoc::ModeleCaseQualiMultipleChecked()
{
    return ModeleCase(FModeleCaseQualiMultipleChecked);
}

QString TOptionDoc::ModeleCaseQualiMultipleEmpty()
{
    return ModeleCase(FModeleCaseQualiMultipleEmpty);
}

QString TOptionDoc::ModeleCaseQualiMultipleDisabled()
{
    return ModeleCase(FModeleCaseQualiMultipleDisabled);
}

// When the constants are not kept in the document, they come from the file beside it with the
// extension .cst, quest.cst for quest.dvs. That file is loaded again at every call into the same
// object, so a reference obtained earlier sees the reload too. If no such file exists, the
// constants in memory are returned.
TConstantesVultar& TOptionDoc::Constantes()
{
    IDocumentDV* document = Document();
    if (!StockeCSTInDVS && document) {
        const QString fichier =
            ResolveExistingPath(ChangeFileExt(document->Fichier(), QStringLiteral(".cst")));
        if (!fichier.isEmpty() && FileExists(fichier))
            FConstantes.LoadFromFile(fichier);
    }
    return FConstantes;
}

// Creates the object at first use, so merely calling this changes the state. IsUseCallEventCalcul
// answers whether there is anything in it without creating it.
TDVCallEventCalcul* TOptionDoc::CallEventCalcul()
{
    if (!FCallEventCalcul)
        FCallEventCalcul = New<TDVCallEventCalcul>();
    return FCallEventCalcul.get();
}

bool TOptionDoc::IsUseCallEventCalcul() const
{
    return FCallEventCalcul && FCallEventCalcul->Count() > 0;
}

TDVParamGoogleAnalytics* TOptionDoc::GoogleAnalytics()
{
    if (!FGoogleAnalytics)
        FGoogleAnalytics = New<TDVParamGoogleAnalytics>();
    return FGoogleAnalytics.get();
}

// Copies the values and does not take over the pointer, which stays with the caller. Null removes
// the settings; the object already held here is recognised and left alone.
void TOptionDoc::SetGoogleAnalytics(const TDVParamGoogleAnalytics* Value)
{
    if (!Value)
        FGoogleAnalytics.reset();
    else if (Value != FGoogleAnalytics.get())
        GoogleAnalytics()->Assign(*Value);
}

TRD_DV_LTag* TOptionDoc::Tags()
{
    if (!FLTags)
        FLTags = New<TRD_DV_LTag>();
    return FLTags.get();
}

// Follows the same rules as SetGoogleAnalytics: null drops the tags, another object is copied, its
// own is ignored.
void TOptionDoc::SetTags(const TRD_DV_LTag* Value)
{
    if (!Value)
        FLTags.reset();
    else if (Value != FLTags.get())
        Tags()->Assign(Value);
}

TDVAnalyseModeleHTML* TOptionDoc::GetAnalyseModeleHTML() const
{
    TLDVNode* ldv = LDVNode();
    return ldv ? ldv->AnalyseModeleHTML() : nullptr;
}

// ---- setters with effects ------------------------------------------------------------

void TOptionDoc::SetJavaScript(bool Value)
{
    // The field is written before the handler runs, so a handler that reads the option back sees
    // the new value. It is called even when the value has not changed.
    FJavaScript = Value;
    if (OnChangeJavaScript)
        OnChangeJavaScript(Value);
}

void TOptionDoc::SetParamExploit(TTypeExploitation Value)
{
    FParamExploit = Value;
    if (OnChangeParamExploit)
        OnChangeParamExploit(Value);
}

// Replaces the whole set in both cases; flags set before the call do not survive it.
void TOptionDoc::setAllOptChanges(bool Value)
{
    OptChanges = {};
    // 8190 is 8192 - 2, that is bits 1 to 12 set and bit 0 clear. A new flag above bit 12 would
    // not be covered by this number.
    if (Value)
        OptChanges = TOptChanges::fromInt(8190);
}

void TOptionDoc::ClearLiaisonPage()
{
    FListPageLiaison->Clear();
}

// ---- buttons -------------------------------------------------------------------------

QString TOptionDoc::CaptionNext() const
{
    return FLstBouton->GetCaptionAction(tabSuivant);
}

// The button's text passes through the document translation here, so what is read back can differ
// from what SetCaptionPrior stored.
QString TOptionDoc::CaptionPrior() const
{
    return TraduitTexteDocument(Document(), FLstBouton->GetCaptionAction(tabPrecedent));
}

QString TOptionDoc::CaptionCancel() const
{
    return FLstBouton->GetCaptionAction(tabAnnuler);
}

QString TOptionDoc::CaptionRecalcul() const
{
    return FLstBouton->GetCaptionAction(tabRecalculer);
}

QString TOptionDoc::CaptionSend() const
{
    return FLstBouton->GetCaptionAction(tabEnvoyer);
}

// Keeps two places in step: the button itself and the entry of the reference messages. The numbers
// 15 to 19 given by the setters below are repeated in ChangeLangueReference and have to match
// there.
void TOptionDoc::SetCaption(TTActBarreNavig Action, int Message, const QString& Value)
{
    FLstBouton->SetCaptionAction(Action, Value);
    MajMessageBouton(Message, Value);
}

void TOptionDoc::SetCaptionNext(const QString& Value)
{
    SetCaption(tabSuivant, 15, Value);
}

void TOptionDoc::SetCaptionPrior(const QString& Value)
{
    SetCaption(tabPrecedent, 16, Value);
}

void TOptionDoc::SetCaptionCancel(const QString& Value)
{
    SetCaption(tabAnnuler, 17, Value);
}

void TOptionDoc::SetCaptionRecalcul(const QString& Value)
{
    SetCaption(tabRecalculer, 18, Value);
}

void TOptionDoc::SetCaptionSend(const QString& Value)
{
    SetCaption(tabEnvoyer, 19, Value);
}

bool TOptionDoc::ShowNext() const
{
    return FLstBouton->GetVisibleAction(tabSuivant);
}

bool TOptionDoc::ShowPrior() const
{
    return FLstBouton->GetVisibleAction(tabPrecedent);
}

// Reset and cancel are one button: this reads the visibility of the same action whose text
// CaptionCancel returns.
bool TOptionDoc::ShowReset() const
{
    return FLstBouton->GetVisibleAction(tabAnnuler);
}

bool TOptionDoc::ShowRecalcul() const
{
    return FLstBouton->GetVisibleAction(tabRecalculer);
}

bool TOptionDoc::ShowSend() const
{
    return FLstBouton->GetVisibleAction(tabEnvoyer);
}

void TOptionDoc::SetShowNext(bool Value)
{
    FLstBouton->SetVisibleAction(tabSuivant, Value);
}

void TOptionDoc::SetShowPrior(bool Value)
{
    FLstBouton->SetVisibleAction(tabPrecedent, Value);
}

void TOptionDoc::SetShowReset(bool Value)
{
    FLstBouton->SetVisibleAction(tabAnnuler, Value);
}

void TOptionDoc::SetShowRecalcul(bool Value)
{
    FLstBouton->SetVisibleAction(tabRecalculer, Value);
}

void TOptionDoc::SetShowSend(bool Value)
{
    FLstBouton->SetVisibleAction(tabEnvoyer, Value);
}

// Writes only when the options list at least one language and the LDV node is not translating.
// During a translation the text may belong to another language and must not replace the reference
// wording.
void TOptionDoc::MajMessageBouton(int Index, const QString& Text)
{
    TLDVNode* ldv = LDVNode();
    if (!FLangues || FLangues->Count() < 1 || !ldv || ldv->Traduire())
        return;
    TMsgLangue* reference = ldv->FichierMessages().Reference();
    // A message file that is too short is left as it is: entry 19 needs a count of at least 20.
    if (reference && Index >= 0 && Index < reference->Count())
        reference->Put(Index, Text);
}

// ---- languages -----------------------------------------------------------------------

void TOptionDoc::ChangeLangueReference(qint32 LangueID)
{
    // The translation into the new reference language becomes the main text. If there is none, the
    // old text stays.
    if (const int i = FTitreTrad->IndexOfLangueID(LangueID); i >= 0)
        FTitreDocument = FTitreTrad->GetChaine(i);
    if (const int i = FMessageExclusionTxtTrad->IndexOfLangueID(LangueID); i >= 0)
        FMessageExclusionTxt = FMessageExclusionTxtTrad->GetChaine(i);
    // The stored file names are replaced for good by what the document answers for its active
    // language, not for LangueID.
    if (IDocumentDV* document = Document())
        for (QString* nom :
             {&FFichierModeleHTML, &FImageDeFond, &FPageAcceuil, &FMessageExclusionHTML, &FPageFin,
              &FModeleHTMLAppletJava, &FPageSuspendu, &FPagePWDNoValid, &FPageCookie})
            *nom = document->GetCheminFichierLangueActive(*nom);
    if (TLDVNode* ldv = LDVNode()) {
        // The reference has to be switched first, since Reference() below must answer the messages
        // of the new language.
        ldv->FichierMessages().SetLangueReference(GetExtLangue(LangueID));
        if (TMsgLangue* reference = ldv->FichierMessages().Reference()) {
            // Pairs each message number with its caption setter, using the same numbers as the
            // setters themselves.
            const std::pair<int, void (TOptionDoc::*)(const QString&)> messages[] = {
                {15, &TOptionDoc::SetCaptionNext},   {16, &TOptionDoc::SetCaptionPrior},
                {17, &TOptionDoc::SetCaptionCancel}, {18, &TOptionDoc::SetCaptionRecalcul},
                {19, &TOptionDoc::SetCaptionSend},
            };
            // Missing entries are skipped one by one: with 17 messages only 15 and 16 are applied.
            // Each setter may put the same text back into the entry it came from through
            // MajMessageBouton.
            for (const auto& [index, setter] : messages)
                if (index < reference->Count())
                    (this->*setter)(reference->Strings(index));
        }
    }
    // Comes after the captions have been set from the messages, so the button list makes its own
    // switch last.
    FLstBouton->ChangeLangueReference(LangueID);
}

// Renames a language in the title translations and the buttons. Extensions that differ only in
// case are treated as equal and nothing is done.
void TOptionDoc::ModifierLangues(const QString& OldLangueExt, const QString& NewLangueExt)
{
    if (SameText(OldLangueExt, NewLangueExt))
        return;
    FTitreTrad->ModifierLangues(OldLangueExt, NewLangueExt);
    FLstBouton->ModifierLangues(OldLangueExt, NewLangueExt);
}

// ---- questions and the walk ---------------------------------------------------------

bool TOptionDoc::IsQuestValid(TObjetDV* Element, const TVariant& Rep) const
{
    // The question must be the one designated by NoQuestValid; a null element or another question
    // is refused before the answer is looked at.
    if (!Element || Element->NoVulQuestion() != NoQuestValid)
        return false;
    // The type of the answer decides what it is compared with. If NoRepIntValid is 2, the integer
    // 2 matches, while the string "2" is compared with NoRepTxtValid, ignoring case. Other types,
    // floating numbers among them, never match.
    switch (Rep.VarType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return Rep.AsInt64() == NoRepIntValid;
    case varString:
        return SameText(Rep.AsString(), NoRepTxtValid);
    default:
        return false;
    }
}

// To be run when the question list changes, so that stored references follow. The quota question
// is kept as an absolute index and the validating one as a question number, hence two different
// shifts.
void TOptionDoc::Actualise(TInfoObjetDV& Info)
{
    IdxQuesValidationQuota = DecaleIndexAbsolu(IdxQuesValidationQuota, Info);
    NoQuestValid = DecaleNoQuestion(NoQuestValid, Info);
    FProfils->Actualise(Info);
    FPaireItems->Actualiser(Info);
    FCalculQuestPage->Actualise(Info);
    // The object may not exist, and an empty one has nothing to update.
    if (IsUseCallEventCalcul())
        FCallEventCalcul->Actualise(Info);
}

// ---- page fragments that read the options ----------------------------------------------

QString GetUrlRessource(TLDVNode* Document, const QString& File)
{
    // Only the file name is kept, the folder is dropped: "C:\img\logo.gif" gives "res/logo.gif"
    // with the prefix "res/", and "logo.gif" without a document or prefix.
    const QString nom = ExtractFileName(File);
    if (Document && !Document->OptionDoc().RefUrlResource().isEmpty())
        return Document->OptionDoc().RefUrlResource() + nom;
    return nom;
}

// Answers the word as text, ready to be placed in a page. A null element, or one whose document is
// not an LDV node, gives "false".
QString GetJvsIsCadreObligatoire(const TObjetDV* Element)
{
    auto* ldv = Element ? dynamic_cast<TLDVNode*>(Element->DocumentDV()) : nullptr;
    return ldv && ldv->OptionDoc().IsCadreObligatoire ? QStringLiteral("true") : QStringLiteral("false");
}
