#pragma once
// The data-entry options of a study, kept in the survey document's option
// container under the identifier "VULTAR": entry mode, offered commands,
// information display, sounds, touch-screen settings, custom screens,
// identification cards, style templates, printed layout, mail-return texts,
// resume point and text export. The same record also serves as a stand-alone
// template file whose page layout is merged into another study's options.
#include "base/tcstmlmsglangues.h"
#include "base/tlistint.h"
#include "entry/options/tlafichesignaletique.h"
#include "entry/options/tsaisiemepvultar.h"
#include "entry/options/tvul_modelequest.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/tobjectlist.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TDVSautDePage;

enum class TTypeCalculMultiple : qint32 { tpSomme, tpMax, tpMin, tpMoyenne };
// Text export of the data file: none, when the main window closes, or on a
// button.
enum class TTypeExport : qint32 { TeSans, TeAuto, TeManuel };
enum class TAlignementTexte : qint32 { taLeftJustify, taRightJustify, taCenter };

// A floating drawing kept as the record it was read from: its class name and
// its own record (Int32 version, Int32 length, block). No drawing class of
// the paper-form layout is built in this program, so drawings are carried
// and written back byte for byte.
struct TObjetFlottantGarde
{
    QString NomClasse;
    QByteArray Enregistrement;
    bool operator==(const TObjetFlottantGarde&) const = default;
};

// A drawing placed on one page (page number as stored).
struct TObjetFlottantPage
{
    qint32 Page = 0;
    TObjetFlottantGarde Dessin;
    bool operator==(const TObjetFlottantPage&) const = default;
};

class TOptionDocVultar : public TOptionDocOMR
{
public:
    DECLARE_CLASS_NAME(TOptionDocVultar, TOptionDocOMR)
    explicit TOptionDocVultar(TMFParametres* AParent);
    ~TOptionDocVultar() override;

    // The frame, then a legacy trailer repeating entries 1 to 120 for older
    // readers. The trailer's values win over the block's.
    void LoadFromStream(TStream& Flx) override;
    void SaveToStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    // Every default; the cards, templates and drawings stay.
    void Init() override;

    bool GetAfficherLesTranches() const override { return AfficherLesTranches; }
    bool GetAfficherInformation() const override { return AfficherInformation; }
    bool GetVoirBranchement() const override { return VoirBranchement; }
    bool GetVoirTypeVariable() const override { return VoirTypeVariable; }
    bool GetVoirCorriger() const override { return VoirCorriger; }
    bool GetVoirRapport() const override { return VoirRapport; }
    bool GetVoirScore() const override { return VoirScore; }
    bool GetVoirAffichageConditionnel() const override { return VoirAffichageConditionnel; }

    // The answer-box pictures beside the program; empty when missing.
    static QString FichierCarre();
    static QString FichierCercle();
    static QString FichierRecFin();
    static QString FichierRectangle();

    // Cards.
    void AjouterUneFiche(TLaFicheSignaletique* LaFiche, bool DetruireFiche);
    // Null at or past the count; the card itself, or a copy the caller owns.
    TLaFicheSignaletique* VoirFiche(int i, bool CreerFiche);
    int NbFiches() const { return ListeFicheSignaletique.Count(); }

    // Page drawings.
    QList<TObjetFlottantPage> ObjetFlottantDansPage(qint32 i) const;
    void AjouterObjFlottant(qint32 i, const TObjetFlottantGarde& Dessin);
    // Page below 1 drops every page drawing.
    void SupprimerObjFlottantPage(qint32 Page);
    // Takes the drawings of that page out of the list.
    void EnleveObjGraphiqueDePage(qint32 numPage);
    const QList<TObjetFlottantPage>& LesObjetsGraphiques() const { return FLesObjetsGraphiques; }
    QList<TObjetFlottantGarde> LiObjFond;

    // Template file: the whole record.
    void SauvegarderModele(const QString& LeFichier);
    // Takes the page layout, the drawings repeated on every page, the
    // background objects and the first style template of a template file;
    // false when the file cannot be read.
    bool ChargerModele(const QString& LeFichier);

    void SetLesQuestionsReprises(const TListInt* Value);

    TSaisieMEPVultar SMEPVultar;
    TObjectList<TLaFicheSignaletique> ListeFicheSignaletique;
    TListModeleQuest LiModeleQuest;
    TListInt LesQuestionsReprises;
    QStringList EnteteGauche, EnteteCentre, EnteteDroite, PiedGauche, PiedCentre, PiedDroite;
    std::unique_ptr<TDVSautDePage> SautPageAuto;
    TCstmLMSGLangues LiMessagesTrad;

    // Entry and window.
    qint32 TypeDeSaisie = 1;
    bool PleinEcran = true;
    bool BipperSurErreur = true;
    qint32 NbLigneHistorique = 5;
    bool ArborescenceVisible = true;
    bool AfficherNoQuestion = true;
    bool ClavierVirtuel = false;
    bool ModificationDuModele = true;
    QString LeModeleParDefaut;
    bool OptionPresentationSaisie = true;
    bool FenetreInformation = false;
    qint32 PositionInformation = 0;
    bool InformationOnTop = false;
    bool AddConstatRapport = false;
    TColor ColorPostIt = clYellow;
    TColor ColorTheme1 = clWhite;
    TColor ColorTheme2 = clSilver;
    TFont PoliceTheme1, PoliceTheme2;
    bool AfficherNumeroDansTableau = true;
    QString ImageDeFondSaisie;
    bool RecapSaisieEnTexte = true;

    // Commands offered.
    bool OptionImpRapport = false;
    bool OptionScore = false;
    bool OptionImpScore20 = false;
    bool OptionImpFicheSaisie = false;
    bool OptionImpCorrig = false;
    bool OptionImpressions = true;
    bool OptionVisualisationReponses = true;
    bool OptionVisualisationFicheCourante = true;
    bool OptionCorrecIndividus = true;
    bool OptionGenerationAleatoire = true;
    bool OptionChangerFichierDonnees = true;
    bool VisualisationAvantImpression = true;
    bool OptionRecalculer = true;

    // Resume, single questionnaire and mail return.
    qint32 IndividuRepris = -1;
    qint32 QuestionRepris = -1;
    // The data file the point above was left for, with the pair it was
    // written with ("2;5;ETUDE.S001"): a point an older program wrote or
    // changed since (its pair no longer the one named) names no file.
    // Stored after every entry older programs read, and only when set.
    QString FichierRepris;
    bool RepriseQuestion = false;
    bool QuestionnaireUnique = false;
    bool RetourByMail = false;
    QString RetourMailAdresse, RetourMailAide, RetourMailTitre, RetourMailTitreBas, RetourMailTitreEnvoi,
        RetourMailRevoir, RetourMailEtape11, RetourMailEtape12, RetourMailEtape2, RetourMailEtape3;

    // Sounds and audio assistant.
    bool JouerSonEntreQuestion = false;
    QString FichierSonOkInterQuestion, FichierSonBadInterQuestion;
    bool AssistantAudio = false;
    bool AudioQuestion = true;
    bool AudioReponse = false;
    bool AudioAvertissement = false;

    // Touch-screen entry.
    TFont PoliceDesQuestionsTactileParDefaut, PoliceDesReponsesTactileParDefaut, PoliceThemeTactile1Defaut,
        PoliceInfoTactile;
    TColor CouleurThemeTactile1Defaut = clBlack;
    bool AfficherInfoTactile = true;
    qint32 PositionInfoTactile = 0;
    qint32 HauteurInfoTactile = 30;
    TColor CouleurInfoTactile = clBlack;
    bool RetourArriereTactile = true;
    bool AvanceAutoPage = false;
    bool UseSautPageAuto = true;

    // Printed questionnaire layout (hundredths of a millimetre).
    qint32 MargeTitreHaut = 100, MargeTitreBas = 300;
    bool AfficherTitre = false;
    bool AucunFondtitre = true;
    TColor CouleurFondTitre = clGray;
    QString ImageFondTitre;
    bool AfficherFondCouleurTitre = false, AfficherImageTitre = false;
    qint32 EspacementTitreRect = 100;
    bool ImgTouteLaLargeur = false, ImgStrech = false;
    qint32 AlignementTitre = 0;
    TFont PoliceTitre;
    bool LigneInterQuestionAvant = false, LigneInterQuestionApres = true;
    bool AfficherLesMarges = false, EncadrerLaPage = false;
    qint32 MargeHautPage = 1500, MargeGauchePage = 1500, MargeDroitePage = 1500, MargeBasPage = 1500;
    qint32 MargeEntete = 600, MargePiedPage = 600;
    qint32 LargeurPage = 21000, HauteurPage = 29700;
    quint8 OrientationPage = 1;
    QString FormatPage;
    qint32 MargeCadreHaut = 500, MargeCadreBas = 500, MargeCadreGauche = 500, MargeCadreDroite = 500;
    bool AfficherLesTranches = false;
    bool AfficherNumeroQuestion = true, AfficherNumeroReponse = false;
    qint32 NumeroPremiereQuestion = 1;
    bool AfficherLaNumerotationDansLeTableau = true;
    QString Introduction, Conclusion;
    TAlignementTexte AlignementIntroduction = TAlignementTexte::taLeftJustify;
    TAlignementTexte AlignementConclusion = TAlignementTexte::taLeftJustify;
    bool AfficherIntroduction = true, AfficherConclusion = true;
    TFont PoliceIntroduction, PoliceConclusion, PoliceDesQuestionsParDefaut, PoliceDesReponsesParDefaut;
    TColor CouleurDesCases = clBlack;
    QString FichierImageCase;
    qint32 DecalageCase = 0;
    double FacteurImage = 1.0;
    qint32 NombreDeColonne = 1;
    QString FichierWordToPrint;

    // Annotations of the paper-form question drawings.
    bool VoirBranchement = true, VoirFormules = false, VoirTypeVariable = false, VoirCorriger = false,
         VoirRapport = false, VoirScore = false, VoirRemplissageAuto = false,
         VoirAffichageConditionnel = false, AfficherInformation = false;

    // Calculated multiple questions.
    bool CalculErreur = true, CalculManquant = true;
    TTypeCalculMultiple TypeCalcul = TTypeCalculMultiple::tpSomme;

    // Text export.
    TTypeExport TypeETexte = TTypeExport::TeSans;
    QString FichierETexte, SeparateurETexte, DelimiteurETexte, SepaQMultiETexte, CaracNonRepETexte;
    bool LibelleETexte = false, UneColQMultiETexte = true, NumeroETexte = false, ValeurETexte = false;

private:
    friend class TEntreesOptionVultar;
    QList<TObjetFlottantPage> FLesObjetsGraphiques;
};

// Registers the class with the option-document container.
void RegisterEntryOptionsClasses();
