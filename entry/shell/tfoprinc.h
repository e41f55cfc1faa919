#pragma once
#include "entry/options/pointreprise.h"
#include "entry/shell/numerotationquestions.h"
#include "platform/gardecommande.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <set>
#include <type_traits>
#include <vector>

class QAction;
class TDlgPatientez;
class TMarlcxComboBox;
class TMoteurOrthographe;
class TSpellingDialogForm;
class TRD_SkinsConf;
class TRD_SkinIni;
class QComboBox;
class QFrame;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QSize;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QGridLayout;
class QSlider;
class QStackedWidget;
class QTableWidget;
struct TResultatRequete;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBailCle;
class TVerrouEcrivains;
class TLDVNode;
class TLignesSsQuestionnaire;
class TListInt;
class TObjetDV;
class TObjetDVBase;
class TImpressionRapport;
class TMarlOvcSplitter;
class TMediaPlayer;
class TVultarMultimedia;
class TEcranSMEP;
class TDVTexte;
class TVisuFichecourante;
class TMaskEdit;
class TSaisieQuali;
class TSaisieTableauAv;
class TIndividuCorrige;
class TMembresIndividu;
struct TDetenteurCle;
class TvultarSsQuest;
class Tmontre;
class QScrollArea;
class QTableWidget;
class TStringList;
class TVultarQuestion;
class TvultarParam;
class TvultarDekRapport;
class TvultarSaisie;

// The main data-entry window. Created first at start-up and hidden until a
// study is opened; being the application's main form, closing it ends the
// program. Built in code: every component keeps the design's name as its
// objectName, commands are named actions whose shortcuts work while hidden.
//
// Its methods are split by concern: creation and commands (tfoprinc.cpp),
// opening and closing a study (tfoprinc_ouverture.cpp), the question display
// (tfoprinc_affichage.cpp), the layout and the question list
// (tfoprinc_presentation.cpp), the other services (tfoprinc_services.cpp).
class TFoPrinc : public QMainWindow
{
    Q_OBJECT

public:
    // Pages of `PC`.
    enum { PageSaisie = 0, PageTransition = 1, PageNouvelleSaisie = 2, PageInternet = 3 };
    // Pages of the answer notebooks `Nb` and `Nb2` (the same numbers in both).
    enum {
        PageTexte = 0,
        PageQuali = 1,
        PageTableau = 4,
        PageJauge = 5,
        PageTableDB = 6,
        PageSsQuestionnaire = 7,
        PageMultimedia = 8,
        PageImageMap = 9
    };

    explicit TFoPrinc(QWidget* parent = nullptr);
    ~TFoPrinc() override;

    // Opens the data file `S` (full name, its extension the data-file code)
    // and starts entry. `Qui` is the window to hide once the study is open
    // (the start dialog) or null; `Individu` from 1 to the number of stored
    // respondents opens that respondent for correction, `QA` then leaving the
    // program once it is stored; `Affichage` 0 shows the window normally, 1
    // modally. True when entry is running.
    bool Execute(QWidget* Qui, const QString& S, qint32 Individu, bool QA, qint32 Affichage);

    // The wait window of the opening of the study `S`, shown and painted:
    // the program's start shows it before its windows are made, and
    // `Execute` makes its own when it is given none.
    static std::unique_ptr<TDlgPatientez> MontreAttenteOuverture(const QString& S, QWidget* Parent);
    // The next `Execute` goes on with `Attente` instead of showing its own.
    void ReprendAttenteOuverture(std::unique_ptr<TDlgPatientez> Attente);

    // The start dialog hidden by Execute; null when opened from the command
    // line.
    QWidget* Ancetre() const { return FAncetre; }
    // Full name of the open data file.
    const QString& LeFichier() const { return FLeFichier; }

    // ---- the open study --------------------------------------------------------
    TvultarParam* Param() const { return FParam.get(); }
    TvultarSaisie* Saisie() const { return FSaisie.get(); }
    TLDVNode* LaListeDeNode() const { return FLaListeDeNode.get(); }
    bool FichierFGE() const { return FFichierFGE; }
    // 1-based current question; -1 before any question is shown.
    qint32 Question() const { return FQuestion; }
    void SetQuestion(qint32 Value) { FQuestion = Value; }
    bool Correction() const { return FCorrection; }
    qint32 Indiv() const { return FIndiv; }
    bool QuitterMtn() const { return FQuitterMtn; }
    qint32 IndiReprise() const { return FIndiReprise; }
    // Sets or clears the respondent to resume (tfoprinc_reprise.cpp).
    void SetIndiReprise(qint32 Value);
    bool Questionnaireunique = false;
    bool SortieDirecte = false;
    qint32 GeneAlea() const { return FGeneAlea; }
    void SetGeneAlea(qint32 Value) { FGeneAlea = Value; }
    bool DansParametrage() const { return FDansParametrage; }
    void SetDansParametrage(bool Value) { FDansParametrage = Value; }

    // ---- settings of the program ini ------------------------------------------------
    qint32 TypeModem = 0;
    QString Prefixe;
    QString InitCom;
    QString AttCom;
    bool MODEDEBUG = false;
    bool DroiteSaisieQuali = true;
    bool PossibiliteChangerModele = false;
    QString LeRepertoirePresentation;
    QString TelEnCours;
    qint32 Hdl = -1;

    // ---- display state (defaults of the window's creation) -------------------------
    bool AfficheNbQuest = true;
    bool NumParEcran = true;
    QColor CouleurFd1{Qt::white};
    QColor CouleurFd2{Qt::white};
    QColor CouleurPostIT{Qt::yellow};
    QFont Font1, Font2;
    bool InfoDansFenetre = false;
    bool InfoTjrsVisible = false;
    qint32 PosInfo = 0;
    bool BipSurErreur = false;
    // The study's entry options, applied once the study is open: from the
    // document's options, else from the study's ".pre" file.
    void AppliqueOptionsEtude();
    qint32 NbLgnHistoKilo = 5;
    bool VisuFiche = false;
    bool RetMail = false;
    QString AdresseMail, TextAideMail, TitreBas, TxtRep, TxtReview, ETP11, ETP12, ETP2, ETP3, EDTitre, EDBAS;
    class TInfoPopup* InfoPopup = nullptr;
    qint32 QuestionAReprendre() const { return QuestionReprise; }
    bool NouvelAffichage = false;
    bool PeutRedessiner = false;
    bool Prem = false;
    bool AutoActivate = false;
    qint32 DecalageEdit = 5;
    bool PremEng = true;
    bool EnAvant = true;
    bool Deplacement = true;
    qint32 QuestionSuivanteSiTableauxJuxtaposes = -1;
    qint32 QuestionPrecedanteSiTableauxJuxtaposes = -1;
    qint32 TailleMaxQuestion = 100;
    qint32 TailleMinQuestion = 0;
    qint32 TailleOvcSplit2 = 180;
    // Answer area placed by the presentation (pixels).
    qint32 Ha = 30, He = 0, Ga = 15, Wi = 0;
    // Line spacing given to the answer-list and table grids.
    qint32 InterLigne = 6;
    // Answers numbered in the answer-list and table grids.
    bool FNumerique = true;
    const QString AText = QStringLiteral("Autre à préciser");
    QString leFichierHTMLTemp;
    QStringList LesFichiersLiees;

    // ---- numbering, information text, visited path ----------------------------------
    QStringList NumerosDesQuestions;
    QList<qint32> NumQuestionDVS;
    qint32 Qprec = -1;
    QString Tjs;
    QString TexteQuestion;
    qint32 NoQuestionInsert = -1;
    bool Tableau = false;
    bool ResultatQuota = true;
    QList<qint32> ListQ;
    // The transition screens that sent this respondent's walk back to an
    // earlier question (`TvultarParam::QSuivante`); emptied at its first
    // question, when correction starts or stops and at each respondent it
    // reads.
    std::set<qint32> RetoursEcrans;
    QStringList ListQTheme;
    QList<qint32> ListeQC;
    QList<qint32> ListeIC;
    QList<qint32> LAfficheAlea;
    // Language commands made for the document's languages, and the
    // languages' codes by index.
    QList<QAction*> lesItemsLng;
    QStringList CodesLangues;
    QPointer<QAction> LangueCochee;

    // ---- components ----------------------------------------------------------------
    QTabWidget* dxRibbon;
    QStackedWidget* PC;
    QWidget* TabSheetSaisie;
    QWidget* TabSheetTransition;
    QWidget* TabSheetNewSaisie;
    QWidget* TabSheetInternet;
    QStackedWidget* Nb;
    QStackedWidget* Nb2;
    QTreeWidget* VST;
    TMarlOvcSplitter* OvcSplitterListe_Question;
    TMarlOvcSplitter* OvcSplitter2;
    QTextEdit* Mo_Titre;
    QTextEdit* RichEditTitre;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    TMaskEdit* MaskEdit1;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo2;
    TMaskEdit* MaskEdit2;
    QListWidget* lb_Choix;
    QWidget* Pb_0;
    TSaisieQuali* SaisieQuali;
    TSaisieQuali* SaisieQuali2;
    TSaisieTableauAv* SaisieTableau1 = nullptr;
    TSaisieTableauAv* SaisieTableau2 = nullptr;
    QFrame* Panel3;
    QFrame* PanelNouvelleInterface;
    QFrame* PanelPause;
    QFrame* PanelModele;
    QFrame* PanelConstat;
    QFrame* PLangues;
    // The operator's choice in either combo is reported by its `activated`
    // signal; what code sets fires nothing.
    TMarlcxComboBox* CbLangues;
    TMarlcxComboBox* cbModelePCG;
    QLabel* PaQuest2;
    QLabel* PaQuest2x;
    QLabel* Panel11; // banner of the study's closing text
    QFrame* PaBtnArb;
    QPushButton* sb_AfficherMasquerListe;
    QPushButton* SBExportText;
    // "Quitter" and "Quitter la saisie": both close the window.
    QPushButton* ImageQuit;
    QPushButton* SpeedButton2;
    QPushButton* sb_Orth;
    QPushButton* sb_AddConstat;
    QPushButton* TrBtn;
    QFrame* Panel7;
    QFrame* Panel9;
    // The bottom bar: question counter, navigation pictures, side buttons.
    QFrame* Panel1;
    QFrame* PanelFleches;
    QLabel* ImgFondNumQuest;
    QLabel *ImPrem, *ImPrec, *ImSuiv, *ImFin;
    QLabel *ImPremOn, *ImPrecOn, *ImSuivOn, *ImFinOn;
    QLabel *Label6, *Label9, *Label10, *LabelInfo, *MInfo, *LabelTheme, *PaBasDroite;
    QFrame *Panel10, *Panel21, *Panel22, *PanelInfo, *PanelTheme;
    QTimer *Timer1, *Timer2, *TimerCati;

    // Every command, by its action name.
    QAction* Action(const QString& nom) const;
    // A handler (member or callable) run inside the commands' guard, for
    // connecting to a command, button or event: what it raises is reported
    // in the message box and the window stays with its respondent.
    template <class F> auto Garde(F handler) { return CommandeGardee(this, handler); }
    // A hidden command loses its button and menu entry but keeps answering
    // its key (a hidden action would not).
    void SetCommandeVisible(const QString& nom, bool visible);
    bool CommandeVisible(const QString& nom) const;

    // ---- question display ------------------------------------------------------------
    // Shows the current question: number, title, information text; the
    // answer widgets come with the entry loop.
    void AfficheQ();
    // Runs a title formula on the current question (tfoprinc_formules.cpp).
    void ExecuteFormuleTitre(const QString& texte);
    // Rebuilds the numbering texts and the question list. Between two
    // respondents (`entreIndividus`) the document is the one the list was
    // made with: only the questions are compared, in place.
    void NumeroterQuestions(bool entreIndividus = false);
    // The description of each question the numbering reads.
    QList<TQuestionNumerotee> QuestionsNumerotees();
    // Fills the title editor with the title lines.
    void AfficheTitre(TStringList& T);
    // Replaces the answer markers of the lines with the window's study.
    void RemplaceReponsesTitre(TStringList& Lignes);

    // ---- layout ------------------------------------------------------------------------
    void AppliquePresentation();
    void NbEnter();
    // After a change of display: the answer field focused and selected.
    void ReselectionneReponse();

    // ---- services ----------------------------------------------------------------------
    // The document's languages (names and three-letter codes, in the
    // document's order) become the language commands and the combo's
    // entries, the reference language selected and applied; without any the
    // language panel is hidden.
    void OuvreLangues(const QStringList& Noms, const QStringList& Codes, qint32 Reference);
    void AjouteLangue(const QString& Nom, qint32 Index);
    void ActChangeExecute(QAction* Commande);
    void CbLanguesChange();
    // The password the study's document asks for: the entry password dialog
    // when the document protects entry, else the questionnaire password the
    // document holds (`Accepted` then unchanged).
    void DemandeMotDePasse(QString& Password, bool& Accepted, const TLDVNode& Document);
    qint32 NoQuestionDocument(qint32 n);
    qint32 IndexObjetDocument(qint32 n);
    // The document's element that shows question n (1-based): for a
    // question kept whole, the element of its kept definition; null without
    // one.
    TObjetDV* ElementAffiche(qint32 n);
    // The title lines question q shows: its document element's, its grid
    // block's, else the questionnaire's.
    QStringList LignesTitre(qint32 q);
    // The title formulas of the study that cannot be run, each named by
    // its question with its reason.
    QStringList FormulesTitreRefusees();
    // The table grids' look-up of a question's element in `Document`.
    void IndexObjetTableau(qint32 n, const TLDVNode& Document, qint32& Index);
    QString InformationQuestionDV(qint32 n);
    void SignaleBoucle(qint32 Individu);
    void ActRAZExecute();
    void ActModEnrichissementExecute();
    // Renames the added answer at row `r` (0-based, the answer's label
    // index) of the current closed question, shown in an answer list of
    // `lignes` rows, through the enrichment dialog; the new label, empty
    // when nothing was renamed.
    QString CorrigeEnrichissement(qint32 r, qint32 lignes);
    void AfficherRTexte();
    // The window's message box (its speech comes with the media support).
    qint32 LeMessageParle(const QString& Texte, const QString& Titre, quint16 Flags);

    // ---- graphic frame and layout models (tfoprinc_cadre.cpp) ---------------------------
    // One piece of the picture frame of the graphic presentation, indexed as
    // TModeleCadre::Piece (HG, H, HD, G, D, BG, B, BD, C).
    struct TPieceCadre
    {
        QString Img;         // picture file
        qint32 FStretch = 0; // 0 stretched, 1 tiled, 2 centred, -1 nothing
        QImage Pict;         // the picture loaded from Img
        QImage bmh;          // the tile copy of a tiled piece
        qint32 Taille_bmh = 0;
    };
    std::array<TPieceCadre, 9> Cadre;
    // Known model files, index-parallel to the items of `cbModelePCG`.
    QStringList LesModeles;
    // Folder of the models, ending with a separator.
    QString FRepModele;
    QString FichierModele;
    bool HauteurRichEditVariable = true;
    qint32 HauteurAvant = 20, HauteurApres = 20, HauteurApresReponse = 20;
    qint32 EspaceGauche = 20, EspaceDroite = 20, EspaceIndic = 20;
    QString sPoliceQuestion;
    QFrame *PanelH = nullptr, *PanelB = nullptr, *PanelG = nullptr, *PanelD = nullptr, *PanelPere = nullptr;
    QFrame *PanelRichEdit = nullptr, *PanelReponses = nullptr;
    QFrame *MargeQuestionHaut = nullptr, *MargeQuestionBas = nullptr, *MargeQuestionGauche = nullptr,
           *MargeQuestionDroit = nullptr;
    QFrame *MargeReponseHaut = nullptr, *MargeReponseBas = nullptr, *MargeReponseGauche = nullptr,
           *MargeReponseDroit = nullptr;
    // The question picture shown in the title area.
    QFrame* Panel_ImgQuestGra = nullptr;
    QLabel* ImQuestGra = nullptr;
    // The paint box of each piece ("pbHG" ... "pbC").
    std::array<QWidget*, 9> pbCadre{};
    QPushButton* sb_Modeles = nullptr;
    // Applies the model file F to the window and keeps a copy of it for the
    // next opening.
    void AfficherLeCadreGraphique(const QString& F);
    void ChargeCadre(qint32 X, qint32 mode);
    // Draws piece X in its paint box of the given size.
    void PeintPieceCadre(qint32 X, QPainter& canvas, const QSize& taille);
    void ChangeHauteur();
    void MAJHauteurs();
    // `Rep` is used as given: it must end with a separator.
    void ChargeListeModeles(const QString& Rep);
    void cbModelePCGChange();
    // The study's model: the listed one of that name, else the copy of the
    // last applied model when there is one.
    void AppliqueModeleParDefaut(const QString& Nom);
    void Optimal1Click();
    void N640x4802Click();
    void N800x600Execute();
    void N1024x768Execute();
    void Panel3Resize();
    void PanelReponsesResize();
    void OvcSplitter2Resize();

    // ---- record view and printing dialogs (tfoprinc_visufiche.cpp) ----------------------
    // "Visualisation de la fiche courante" on the respondent being entered;
    // true when the operator chose to store it. `FichRapport`: the findings
    // report the view links, empty for none.
    bool VisualiseFicheCourante(const QString& FichRapport = QString());
    // The answer sheet on the program's printer; a printing error is
    // reported, never thrown at the caller (the answers are stored by then).
    // True when the sheet was printed.
    bool ImprimeFicheReponses(TvultarSaisie* Sa, const QString& LeFichier, const QString& Texte,
                              const TListInt* ListQ, bool Sur20, bool Score, bool Correct, qint32 Individu);
    // Tells the operator how the print of the sheets of respondents
    // `Premier` to `Dernier` ended (0 for the respondent being entered):
    // `Imprimes` sheets, where they went.
    void DitFinImpression(qint32 Premier, qint32 Dernier, qint32 Imprimes);
    void SPrinterSetupDialog1Execute();

    // ---- end of a respondent (tfoprinc_fin.cpp) ---------------------------------------
    // Past the last question: confirm, mark the route, store the respondent
    // (over the resumed one, or appended) and start the next one.
    bool FinIndividu();
    // The next respondent, once the one entered is stored (here or by
    // another entry mode): a fresh order and numbering, no answer nor note,
    // an empty path, the first question and its number on the status line.
    // `avantEffacement` runs in between, while the answers are still those
    // of the respondent stored.
    void IndividuSuivant(const std::function<void()>& avantEffacement = {});
    // The single-questionnaire mode ends the program once its respondent is
    // stored; true otherwise.
    bool EnvoyerQuestionnaireUnique();
    // The simulation's temporary files of the study `nom`.
    void SupprimeFichiersSimulation(const QString& nom);
    bool Fin = false;
    qint32 ModificationSsQuestionnaire = -1;
    // The window as it was before full screen (F12), given back after it.
    QRect FGeometrieAvantPleinEcran;
    Qt::WindowStates FEtatAvantPleinEcran;

    // ---- resuming an interrupted respondent (tfoprinc_reprise.cpp) -----------------------
    // Single-questionnaire mode: the respondent already in the data file is
    // checked again, or dropped for a new one, or the program ends.
    void ReprendreQuestionnaireUnique();
    // Stores the respondent as it stands and notes where to go on next
    // time, then ends the program.
    void sb_SaisieArretClick();

    // ---- countdown of a title formula (tfoprinc_decompte.cpp) ----------------------------
    // The countdown "@DECOMPTE(T;A[;OUI])": `T` seconds, then answer `A`;
    // an absent value was not a whole number.
    void LanceDecompte(std::optional<qint32> T, std::optional<qint32> A, bool Montrer);
    // Stops a countdown left by the previous question and hides its clock.
    void ArreteDecompte();
    void Timer1Timer();
    void Montre1Alarme();
    qint32 ReponseDecompte = 0;
    QFrame* PanelMontre = nullptr;
    Tmontre* Montre1 = nullptr;

    // ---- recalculation of the stored respondents (tfoprinc_recalcul.cpp) -----------------
    void Recalculer1Click();

    // ---- sounds between questions (tfoprinc_sons.cpp) ---------------------------------
    // The player of the window's sounds; none (silence) until the shell or
    // a test hands one in.
    TMediaPlayer* MP1 = nullptr;
    void JoueSonOK();
    void JoueSonErreur();

    // ---- sounds of a question (tfoprinc_multimedia.cpp) ---------------------------------
    // Set by the player's end-of-play notification.
    bool termine = false;
    void MP1Notify();
    // Sound of the question as its media ask: 1 played through before
    // going on, 2 played without waiting, 3 kept for after the answer, 4
    // offered on its button.
    void AfficheSonMultimedia(const QString& fichier, qint32 mode);
    // The sound kept for after the answer, played through before the
    // forward move goes on.
    bool ApresS = false;
    QString FSonApres;
    void JoueSonQuestion(const QString& fichier, bool attendre);
    // The media object of the question shown; none for a study without
    // document, whose media are the question's own items.
    TVultarMultimedia* eMultimedia = nullptr;
    // The question's web link, also opened by "Lien Internet".
    QLabel* OvcURL1 = nullptr;
    void AfficheLienWeb();
    void LienInternet1Execute();
    // The media buttons (F3 to F6) present the question's media on demand.
    void sb_JoueVideoClick();
    void sb_JoueSonClick();
    void sb_AfficheBitMapClick();
    void sb_AfficheTexteClick();
    void ConnecteMultimedia();
    // The picture of the question's media object: 1 offered on its button,
    // 3 kept for after the answer, 4 shown at once, entry then moving
    // straight on (true: nothing more of the question is presented).
    bool ApresB = false;
    bool AfficheImageMultimedia();
    // Presents the media of the question shown: at once, on their buttons,
    // or kept for after the answer.
    void AfficheMultimedia();
    // What the question kept for after its answer, presented as entry moves
    // forward from it; every flag is cleared.
    void AfficheMultimediaEnFin();
    bool ApresT = false, ApresV = false, ApresE = false;
    QString FVideoApres, FTexteApres, FImageApres;
    // Background, title, answer and side pictures of the two presentations.
    QLabel* ImBackGround = nullptr;
    QLabel* ImBackGroundGra = nullptr;
    QFrame* Panel_ImgQuest = nullptr;
    QLabel* ImQuest = nullptr;
    QLabel* ImRep = nullptr;
    QLabel* imRepGra = nullptr;
    QFrame* Pa_Img = nullptr;
    QLabel* ImPanel = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* ImPanelGra = nullptr;
    // Where a side picture docks around each answer notebook.
    QGridLayout* GrilleImageClassique = nullptr;
    QGridLayout* GrilleImageGra = nullptr;
    // The side picture of `mode` 9 to 17.
    void AfficheImageCote(const QString& fichier, qint32 mode);
    // Places the side picture in its panel as the panel's mode asks.
    void PlaceImageCote(QFrame* P);
    // One medium by its display mode; `document` when it comes from the
    // question's media object rather than its classic items.
    void AfficheImageQuestion(const QString& fichier, qint32 mode, bool document);
    void AfficheTexteQuestion(const QString& fichier, qint32 mode, bool document);
    void AfficheVideoQuestion(const QString& fichier, qint32 mode, bool document);
    // Hides every picture and button a question's media may have shown.
    void CacheMultimedia();
    // The image-map page of the document element at `index`, written beside
    // the window's temporary page and opened in the browser.
    void GerePageInternet(qint32 index);

    // ---- entry loop (tfoprinc_boucle.cpp) ---------------------------------------------
    void PremQuest();
    void QuestSuiv(bool Auto);
    void QuestPrec(bool Afficher);
    void DernQuest();
    // True when the current question is shown to the operator; passes over
    // key variables, computed questions, looked-up and automatic answers.
    bool TesteQuestion();
    void AjouteQuestion(qint32 Num);
    qint32 NoeudDeQuestion(qint32 Num);
    // Question q is passed over at entry: its element is hidden there, or
    // the document has none for it.
    bool CacheeALaSaisie(qint32 q);
    void ChangerNiveauSsQuest(bool Entrer);
    void SB_PremiereQuestionClick();
    void SB_QuestionPrecClick();
    void Sb_QuestionSuivClick();
    void SB_DerniereQuestionClick();
    // The window's key table, run before the focused control; true when the
    // key was handled (and is swallowed).
    bool FormKeyDown(QKeyEvent* Key);
    void AjusteTheme();
    void AlterneCouleurTheme();
    QString TitreTheme;
    bool AvanceQ = false;
    bool Affiche = false;
    QStringList RepExclu;
    QStringList RepOnly;
    qint64 TimeSafe = 0;
    qint32 NiveauSsQuest = 0;
    bool FSsquestionnaire = false;
    QList<qint32> AncQ;
    // Whether each enclosing level was being corrected. A sub-questionnaire
    // record is entered with the entry moves and stored as entry stores it,
    // whatever its enclosing record: the correction's moves and store belong
    // to the record being corrected, and applied to a sub-record they would
    // write it over the record of the corrected respondent's number.
    QList<bool> SsQCorrection;
    // The record of the current level modified in place, as it was read:
    // written back over what its file holds at the store, so that what
    // another station stored meanwhile stays. Each enclosing level keeps its
    // own, with its `ModificationSsQuestionnaire`, while a level within it
    // is open.
    std::unique_ptr<TIndividuCorrige> FModifieSsQuest;
    struct ModificationSuspendue
    {
        qint32 Numero = -1;
        std::unique_ptr<TIndividuCorrige> Lue;
    };
    std::vector<ModificationSuspendue> SsQModifications;

    // ---- answer area (tfoprinc_reponse.cpp) --------------------------------------------
    void AfficheR();
    // The window's flag set by title formulas: the next validation leaves the
    // widgets unread.
    bool ContinueNoSave = false;
    bool ChoixUnique = false;
    bool ChoixAjoute = false;
    bool ChoixMarque = false;
    QString ChoixSauve;
    // The text of the database grid's query, one entry a line.
    QStringList Query2;
    QPlainTextEdit* MemoSa1 = nullptr;
    QPlainTextEdit* MemoSa2 = nullptr;
    QListWidget* lb_Choix2 = nullptr;
    QFrame* PanelNum = nullptr;
    QPushButton* sbMoins = nullptr;
    QPushButton* sbVirg = nullptr;
    QLabel* LaUnit = nullptr;
    QLabel* LaUnit2 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* PaBasGauche = nullptr;

    // ---- answer area: database grid, gauge, slider, media keys, sub-questionnaire
    //      levels, transitions (tfoprinc_tabledb.cpp, tfoprinc_jauge.cpp,
    //      tfoprinc_reponse.cpp, tfoprinc_boucle.cpp, tfoprinc_transition.cpp) --------------
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    // Column selected in the database grids; -1 for none.
    qint32 SelCol = -1;
    QSlider* TrackBar1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QSlider* EchellePourNum = nullptr;
    QLabel* LabelMin = nullptr;
    QLabel* LabelMax = nullptr;
    QLabel* LaUnit3 = nullptr;
    // The slider's thumb shows again once the operator enters the slider.
    void EchellePourNumEnter();
    bool PouceEchelleVisible() const { return FPouceEchelleVisible; }
    // The question's media, each also reached by its key (F3 to F6).
    QPushButton* sb_JoueVideo = nullptr;
    QPushButton* sb_AfficheBitMap = nullptr;
    QPushButton* sb_JoueSon = nullptr;
    QPushButton* sb_AfficheTexte = nullptr;
    // One entry a sub-questionnaire level entered: the enclosing
    // questionnaire, data file, document, visited path, its themes and
    // theme text, pushed by whoever enters the level.
    std::vector<std::unique_ptr<TvultarParam>> ListeParamTmp;
    std::vector<std::unique_ptr<TvultarSaisie>> ListeSaisieTmp;
    std::vector<std::unique_ptr<TLDVNode>> ListeNodesTmp;
    QList<QList<qint32>> SsQListQ;
    QList<QStringList> SsQListQTheme;
    QStringList SsQTitreTheme;
    // Transition screens and answers given by their pictures
    // (tfoprinc_transition.cpp).
    QLabel* TrImage = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QTextEdit* TrRichEdit = nullptr;
    // True when the answers are shown as pictures to click.
    bool AfficheReponse();
    // True when the question is a transition screen now shown.
    bool AfficheTransition();
    void AfficheEcranTransition();
    void ClickIm(QWidget* Image);
    void TrBtnClick();

    // ---- validation (tfoprinc_validation.cpp) ------------------------------------------
    // Reads, checks and stores the answer of the current question; true when
    // the move may happen.
    bool ChangeDeQuestion(bool Avance);
    void SaisieQualiSaisie();
    void SaisieQualiEnrichi();
    void lb_ChoixDblClick();

    // ---- findings, findings report and text export (tfoprinc_rapports.cpp) ------------
    // The operator's notes of the open study, bound to its data file at
    // opening; the HTML report of a respondent reads them.
    std::unique_ptr<TvultarDekRapport> LesRapports;
    std::unique_ptr<TImpressionRapport> imprRap;
    // The notes dialog on the current question.
    void RapportExecute();
    // The report options dialog.
    void ActRapport2Execute();
    // Exports the data file to text under the document's export options and
    // says where, or that it failed.
    void ActExportTextExecute();
    // Writes the current respondent's notes, under `Individu` when given
    // (the number another entry mode stored it under); a failed write is
    // reported.
    void EnregistreConstats(qint32 Individu = 0);
    // Connects the commands of this concern (at creation) and binds the
    // store and the report to the study being opened.
    void ConnecteRapports();
    void OuvreRapports();

    // ---- correction of stored respondents (tfoprinc_correction.cpp) ---------------------
    // Only a change of mode touches the stop command, which is enabled
    // exactly while correction is on.
    void SetCorrection(bool Value);
    void Corrigerunindividus1Click();
    void Corrigerungroupedequestionsundindividu1Click();
    void Corrigerunquestion1Click();
    void Correctionconditionnelles1Click();
    void Correctiontableur1Click();
    void Arrterlacorrection1Click();
    // The entry loop's first, previous, next and last moves while
    // correction is on.
    void CorrectionPrem();
    void CorrectionPrec();
    void CorrectionSuiv();
    void CorrectionDern();
    // Asks, writes the corrected respondent over its record and goes on with
    // the next one listed.
    void EnregistrerCorrection();
    // Appends to `ListeQC` the questions a correction walks (1-based).
    void ListeQuestionsACorriger();
    // Another data file of the study, chosen through the data-file dialog.
    void Changerlefichierdedonnes1Click();
    // Data view of the whole data file (tfoprinc_visualisation.cpp).
    void Visualisationdesrponses1Click();

    // ---- table grids and the elapsed-time clock (tfoprinc_tableaux.cpp) --------
    // Creates and sets up both table grids, once, at the window's creation.
    void CreeGrillesTableau();
    // Lays out the table starting at the current question on the grid in
    // use; false when its questions are all hidden and the move went on.
    bool AfficheTableau();
    // Focus of the table page: its first editor, else the grid.
    void FocusTableau();
    TSaisieTableauAv* GrilleTableau() const;
    // The grid's cell selection: hidden rows are stepped over; the row's
    // question gives the information text.
    void SaisieTableau1SelectCell(TSaisieTableauAv* Grille, qint32 ACol, qint32 ARow, bool& CanSelect);
    // Leaving a table: its obligatory questions answered, the next question.
    void ArriveAlaDerniereLigne(TSaisieTableauAv* T);
    // The date picker of the date field (a double click).
    void Edit1DblClick(QLineEdit* Champ);
    QScrollArea* ScrollBox3 = nullptr;
    QScrollArea* ScrollBox4 = nullptr;
    QFrame* PanelMontre2 = nullptr;
    Tmontre* Montre2 = nullptr;

    // ---- sub-questionnaires (tfoprinc_ssquest.cpp) ---------------------------------
    // Fills both sub-questionnaire grids for the current question.
    void RemplitSsQuestionnaire();
    void SgSsQDblClick(QTableWidget* Grille);
    // Enter opens the row.
    bool SgSsQKeyDown(QTableWidget* Grille, int& Key, Qt::KeyboardModifiers Shift);
    QTableWidget* SgSsQ = nullptr;
    QTableWidget* SgSsQ2 = nullptr;
    // The records this entry wrote into sub-questionnaires, until the
    // record they belong to is stored.
    std::unique_ptr<TLignesSsQuestionnaire> LignesSsQuest;
    // The records tied to the current level's record take its key as it
    // is now; a file that cannot be written is reported. False then.
    bool SuitLignesSsQuest();
    // The current level's record is stored: the records tied to it are no
    // longer followed; those left under another key (the key without a
    // value, a file that could not be written) are named to the operator.
    // `Suivi`: that record is itself followed by this entry; the levels
    // that follow its key cell stay followed with it.
    void FinLignesSsQuest(bool Suivi = false);
    // The sub-questionnaire record just stored at `Place` of the current
    // level's data file (appended: `Ajout`), tied to the enclosing record;
    // false when it is not followed (a stored record's, left to it).
    bool NoteLigneSsQuest(qint32 Place, bool Ajout);
    // The respondent is abandoned: the records written for it are detached
    // from its key, and the operator is told.
    void LaisseLignesSsQuest();
    // The numbers this entry holds while records of a level below are
    // stored under them before their own record (see TBailCle): per level,
    // the lease of each number its record not stored yet took; given back
    // once the record is stored, or given up, or its records follow another
    // number.
    struct TBailNiveau
    {
        qint32 Niveau = 0;
        qint32 QuestionCle = 0;
        std::unique_ptr<TBailCle> Bail;
    };
    std::vector<TBailNiveau> FBaux;
    // Whom the leases name: this window's entry.
    QByteArray FEntreeCles;
    // The current level's record, not stored yet, takes number `Cle` of its
    // key question `QuestionCle` for its records below: true when it holds
    // it; otherwise the refusal is shown, the free number offered.
    bool TientCleSsQuest(qint32 QuestionCle, qint32 Cle);
    // Gives back the leases of level `Niveau` and deeper (`Toutes`), or
    // only those of `Niveau` its records no longer carry.
    void RendBaux(qint32 Niveau, bool Toutes);
    // Right before a new record of the current level (below the first) is
    // stored for a stored enclosing record: under the enclosing data file's
    // writers' lock (held by `Verrou` until the store is done, unless this
    // window holds that file open already), its key cell takes the number
    // the enclosing record holds now, which another station may have
    // changed since it was read. What the operator is told of such a
    // change; empty when there was none. Raises when the lock cannot be had.
    QString SuitNumeroEnveloppe(std::unique_ptr<TVerrouEcrivains>& Verrou);
    // The number a stored record of level `Niveau` (at `Place`) was read
    // with at its key question `QuestionCle`, and the one it holds now,
    // another station having changed it: its records are listed and entered
    // under the new one.
    struct TRenumerote
    {
        qint32 Niveau = 0;
        qint32 QuestionCle = 0;
        qint32 Place = 0;
        qint32 Lue = 0;
        qint32 Actuelle = 0;
    };
    QList<TRenumerote> FRenumerotes;
    // The key value the records of the current level's record carry, by the
    // enclosing questionnaire's key question `QuestionCle`: a stored
    // respondent being corrected or taken up again keeps the value its
    // record holds until it is stored again (its members are listed and
    // entered under it, and all follow a new value when it is stored);
    // otherwise the question's value as it is now.
    qint32 CleMembresSsQuest(qint32 QuestionCle);
    // The stored record (1-based) the current level's answers will be
    // written over: the respondent corrected or taken up again, the record
    // of a level below modified in place; 0 for a new one.
    qint32 IndividuStockeCourant() const;
    // Empty, or why the records of the current level's sub-questionnaire
    // `Q` cannot be told apart: another record of the data file holds the
    // number that ties them (for a record not stored yet: that number is
    // another's, and the text says so).
    QString CleSsQuestPartagee(const TvultarSsQuest& Q);
    // Empty, or why key question `QuestionCle` of the current level may not
    // be left without a number (0 or less): records of a level below are
    // tied to its record by the number `Remise`, which the field takes back.
    QString RefusCleSansValeur(qint32 QuestionCle, qint32& Remise);
    // Number `n` offered in the answer field shown, for Enter to take it
    // and a digit typed to replace it.
    void ProposeNombre(qint32 n);
    // A store refused for a number that ties what is not its record's
    // (`Detenteur`): the operator is put back on that question of the
    // current level, the free number offered, and the route walked before
    // kept so that taking the number stores the record again. False when
    // the refusal concerns another level's file or a question not shown.
    bool RetourneALaCle(const TDetenteurCle& Detenteur);
    // Right after the number offered by a refused store is taken: the
    // record is stored again at once when the route goes where it went
    // before (it asks nothing new); true then.
    bool ReprendStockageApresCle();
    // Whether record `Place` of questionnaire `Questionnaire` is one this
    // entry wrote for the current level's record at key question
    // `QuestionCle`.
    bool LigneSsQuestNotee(qint32 QuestionCle, const QString& Questionnaire, qint32 Place) const;
    // The question the last refused store put the operator back on, and
    // the route walked before it (0 and empty once used or left); under
    // correction, what the refused store was to do once written (go on
    // with the next respondent listed, or end the correction).
    qint32 FCleRefusee = 0;
    QList<qint32> FCheminRefuse;
    std::function<void()> FSuiteCleRefusee;
    void OublieCleRefusee()
    {
        FCleRefusee = 0;
        FCheminRefuse.clear();
        FSuiteCleRefusee = nullptr;
    }
    // The keys of the respondent taken up again, as read.
    std::unique_ptr<TMembresIndividu> FMembresRepris;
    // Tells the operator, once for each document, which questions the
    // window's document has no element for any more and shows plain.
    void SignaleDocumentNonConforme();
    // Tells the operator, once for each study, what the conversion of its
    // questionnaire made of the questions it gave no element.
    void SignaleConversion();
    QSet<QString> DocumentsSignales;

signals:
    // The window accepted to close.
    void Ferme();

public slots:
    // The two presentations of a question; the answer typed so far moves to
    // the other presentation's fields.
    void Graphique1Execute();
    void Classique1Execute();
    void VSTDblClick();
    void Sb_AfficheListeQClick();
    void Quitter1Click();
    void FormDblClick();

    // ---- quick entry launcher (tfoprinc_rapide.cpp) ----
    void ConnecteSaisieRapide();
    void Rapide1Execute();
    // Before quick, keyed or touch entry starts: they store respondents of
    // their own, so a correction in progress refuses them with a word to the
    // operator (the corrected respondent would be stored again as a new
    // one). False when refused.
    bool AutreModePermis();
    // The stored respondent the window's answers belong to when it took one
    // up again (1-based record number), 0 otherwise: the other modes write
    // their first respondent over it.
    qint32 IndividuReprisPourAutreMode() const { return FIndiReprise > 0 ? FIndiReprise : 0; }
    // That respondent as the window read it, for the other modes' store.
    TIndividuCorrige* ReprisePourAutreMode() const;
    // After quick, keyed or touch entry has run on the window's answers.
    // `PremierEnregistre` is the record number (1-based) of the first
    // respondent the mode stored, 0 for none: as the modes start from the
    // window's answers, that one is the window's respondent (written over
    // its record when the window had taken it up again, whose resume point
    // is then forgotten), and the window goes on with the next one, unless
    // `IndividuEntame` (the mode hands back a respondent it has begun, at
    // the current question). The status line names the respondent the
    // window goes on with, and the display in force is the only mode shown
    // pressed (the other modes run once, they stay in force for no
    // question). True when the next respondent was started (its first
    // question shown). `RepriseRestante` is the stored respondent the mode
    // would still have written over (its `IndividuRepris`, 0 once stored or
    // dropped by a return to its start): the window's resume ends with it.
    bool RetourDUnAutreMode(qint32 PremierEnregistre, bool IndividuEntame = false,
                            qint32 RepriseRestante = -1);
    // The status line's respondent: the one being corrected, the one taken
    // up again, else the next one the data file will hold.
    void AfficheIndividuEnCours();
    // Only the display in force shown pressed on the Affichage tab.
    void MontreAffichageEnVigueur();
    // ---- look-up write-back and small commands (tfoprinc_lookup.cpp) ----
    void ConnecteCommandesDiverses();
    // Writes the current question's new value back into its look-up; a
    // data file that refuses the write is reported. A value the look-up
    // cannot hold is not written: the operator is told why and chooses to
    // go on without it (true) or to stay on the question (false).
    bool EcritLookUp(const QString& X);
    void DBGrid1CellClick(qint32 Colonne);
    void DBGrid1TitleClick(qint32 Colonne);
    // Runs `Query2` and shows its rows in both database grids; false (grids
    // untouched) when the query fails.
    bool OuvreQuery2();
    // One database grid given a query's columns and rows.
    static void RemplitGrilleTableDB(QTableWidget* Grille, const TResultatRequete& Resultat);
    void Timer2Timer();
    void Raccrocher1Click() {}
    void Bis1Click() {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation (tfoprinc.cpp).
    void CreeComposants();
    // The key preview over every control of the window
    // (tfoprinc_presentation.cpp).
    void InstalleApercuClavier();
    // The new display's frame, title and answer area (tfoprinc_cadre.cpp).
    void CreeCadreGraphique();
    // Its commands, the information block's scrolling memo and the model
    // list, once the rest of the window exists.
    void BrancheCadreGraphique();
    // The information block follows the presentation shown.
    void PlaceBlocInformation();
    void CreeCommandes();
    QAction* Commande(const QString& nom, const QString& legende, const QKeySequence& raccourci = {},
                      QMenu* menu = nullptr);
    // Opening and closing (tfoprinc_ouverture.cpp).
    void LitIniProgramme();
    // Reads the study's document, or makes one from its questionnaire when
    // it has none that reads; true when its own document was read.
    bool ChargeDocument(const QString& S);
    // Reads the window's document from the study's own file `Fge`; true
    // when it read. One that does not is told to the operator, the study
    // going on with the document made from `Questionnaire`.
    bool LitDocumentPropre(const QString& Fge, const QString& Questionnaire, bool ChargerVultar);
    QSet<QString> DocumentsIllisibles;
    void FormActivate();
    // The order of the close questions; true when the window may close.
    bool FormCloseQuery();
    void FormClose();
    // Question display helpers (tfoprinc_affichage.cpp).
    void AfficheInformation(const QString& Texte);
    void RemplitArbre(const QList<TNoeudQuestion>& Noeuds, QTreeWidgetItem* Parent);
    // What the numbering texts and the question list were last made from,
    // with `NumParEcran` then: the same questions need neither again.
    QList<TQuestionNumerotee> FNumerotees;
    bool FNumeroteesParEcran = false;
    bool FNumeroteesFaites = false;
    // The questions they were read from, in display order, and the
    // screens' revision then (the order, the rotations' marks).
    std::vector<const TVultarQuestion*> FQuestionsNumerotees;
    quint64 FRevisionNumerotees = 0;
    // Whether the questions are still those `FNumerotees` describes, read
    // where they stand without making their lines.
    bool NumeroteesInchangees();
    // The question list's column still to be fitted to its lines: measuring
    // every line is the costliest part of filling the list, and the list
    // opens folded away (tfoprinc_affichage.cpp).
    bool FLargeurArbreAFaire = false;
    void AjusteLargeurArbre();
    // Navigation pictures (tfoprinc_presentation.cpp).
    void SurligneNavigation(QLabel* Survolee);
    // Runs the move of a navigation picture clicked; false for any other object.
    bool ClicNavigation(QObject* Image);
    // The tool bar's button of a command: a twin action that follows the
    // command's caption and states and triggers it (tfoprinc.cpp).
    QAction* BoutonBarre(QAction* Commande, QObject* Barre);
    qint32 DispoLargeur() const;
    // The element starts a table of questions standing beside the previous
    // table on the same screen.
    static bool DebutTableauJuxtapose(const TObjetDV* Element);
    qint32 DispoHauteur() const;

    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    std::unique_ptr<TLDVNode> FLaListeDeNode;
    // The record view, made at its first showing and kept for the next
    // respondents (owned by this window): each showing reads the answers
    // again, and the rows already made take the new texts.
    TVisuFichecourante* FVueFiche = nullptr;
    QPointer<QWidget> FAncetre;
    QString FLeFichier;
    bool FFichierFGE = false;
    // 0 until a study is opened (the closing tells the two apart), then -1
    // until its first question shows.
    qint32 FQuestion = 0;
    qint32 FIndiReprise = -1;
    qint32 QuestionReprise = -1;
    // Where the resume point was read from, where it is cleared.
    TPointReprise FPointReprise;
    bool FCorrection = false;
    qint32 FIndiv = 0;
    bool FQuitterMtn = false;
    qint32 FGeneAlea = 0;
    bool FDansParametrage = false;
    std::unique_ptr<TDlgPatientez> FAttenteOuverture;
    // Guards the close questions against a second close asked meanwhile.
    bool FDansFermeture = false;
    bool FFerme = false;
    // Entry loop helpers.
    void CreeComposantsReponse();
    void PasseQuestionsCachees(bool Calcule);
    // Shows `FQuestion`, reached by a forward move: recorded as visited,
    // the questions not shown passed over (the computed ones computed), its
    // theme's banner. `FermaitTheme`: the question left closed a theme.
    void ArriveEnAvant(bool Auto, bool FermaitTheme);
    void RemonteBlocs(qint32& q);
    bool DocumentCalculVisible(qint32 q);
    void AfficheBanniereTheme(const QString& texte);
    // False when the answer area ends at once (no focus step): a date or
    // time filled from the clock or a default and validated.
    bool AfficheChampsOuverts(TVultarQuestion* Q);
    // The presets of a text question set up by its document element: an
    // edit mask or a list of ready-made answers (tfoprinc_textedocument.cpp).
    // True when a list was shown, which ends the title scan.
    bool PresetTexteDocument(TVultarQuestion* Q, const TDVTexte& Element);
    QString ValeurTexteSaisie();
    // Answer area: database grid, gauge, slider, answer functions,
    // transitions.
    void CreeComposantsTransition();
    // Heights of the notice panels and of the information panel, fitted to
    // their wrapped texts.
    void AjusteBandeaux();
    void JoueMediaTransition(const QString& fichier);
    void CreeComposantsTableDB();
    void AfficheTableDB(const QString& LigneTitre);
    void CreeComposantsJauge();
    void AfficheJauge(TVultarQuestion* Q);
    // True when the numeric question is shown on the slider instead of the
    // edit.
    bool AfficheEchelle(TVultarQuestion* Q);
    void PlaceListesChoix();
    void PlaceChamps();
    // The answer function of the question's closed element; true when the
    // question was answered and the entry moved on.
    bool AppliqueFonctionReponses(const TObjetDVBase& Element);
    bool FPouceEchelleVisible = true;
    // Width of the unit label of the numeric question shown; -1 without one.
    qint32 FLargeurUnite = -1;
    // Stored answers of the questions checked for unique texts, by the
    // question's place in the file (1-based): rotations move its number.
    QMap<qint32, QStringList> LesQuestionsUnique;

    // ---- correction of stored respondents (tfoprinc_correction.cpp) ---------------------
    // Reads respondent n (1-based) into the answers, the file read-only for
    // the time of the read; `Rapports` also points the findings store at n.
    void ChargeIndividuCorrection(qint32 n, bool Rapports);
    // Right after respondent n was read: its correction starts from there.
    void CommenceCorrection(qint32 n);
    // Points the findings store at respondent n, which saves the findings
    // of the respondent it held; 0 for none.
    void PointeRapportsCorrection(qint32 n);
    // Writes the answers over record `FIndiv`; false (reported) when the
    // file refused. Refused for its number, the operator is put on that
    // question with the free number selected: Enter taking it writes the
    // respondent again and then runs `Suite`.
    bool EcritCorrection(const std::function<void()>& Suite = {});
    // What a correction written does next: the next respondent listed, or
    // the end of the correction (`EnregistrerCorrection`); the end asked
    // by "Arrêter la correction" (`Ecrite`: the respondent was written).
    void SuiteCorrectionEcrite();
    void FinArretCorrection(bool Ecrite);
    // The respondent being corrected, as its record was read: its store
    // changes only what the correction changed.
    std::unique_ptr<TIndividuCorrige> FCorrige;
    // The respondent taken up again as it was read, while `FIndiReprise`
    // names it: its store goes over what the file holds then.
    std::unique_ptr<TIndividuCorrige> FReprise;
    // Reads the record just loaded as the respondent taken up again.
    void CommenceReprise(qint32 n);
    // Clears the resume point where it was read, telling the operator when
    // it cannot be.
    void EffacePointReprise();
    // The ".pre" file left unread for what its name is (a link, a pipe...):
    // the operator is told at the opening.
    void SignaleRefusPre();
    // Writes the answers over the respondent taken up again.
    void StockeReprise();
    void BanniereCorrection();
    void ConnecteCorrection();
    // The first question offered for correction that the respondent's route
    // passes (the first offered when none is); 1 without any.
    qint32 PremiereCorrigee();

    // ---- data view (tfoprinc_visualisation.cpp) ------------------------------------------
    void ConnecteVisualisation();

    // ---- report and answer sheet after a store (tfoprinc_impressionfin.cpp) -------------
public:
    // Screens the answer sheets print, in order (1-based); empty prints
    // every screen.
    QList<qint32> ListeDesQuestionsImprimable;

private:
    // Builds the findings report of respondent `Ind` when "Imprimer &Rapport"
    // is ticked; its file, or empty when not asked or not written (reported).
    QString CreeRapportFin(qint32 Ind);
    // Opens the report last built, when there is one.
    void OuvreRapportFin();
    // Prints the answer sheet of respondent `Ind` when "Imprimer &la fiche
    // saisie" is ticked, with the ticked score and answer-key options.
    void ImprimeFicheFin(qint32 Ind);
    // ---- keyed entry and answer search (tfoprinc_kilometrique.cpp) ---------------------
public:
    void Kilometrique1Execute();
    void ActFindModalExecute();

private:
    void ConnecteKilometrique();
    // ---- touch-screen entry and the models folder (tfoprinc_tactile.cpp) ---------------
public:
    void Tactile1Execute();
    void Personnaliser1Click();
    // The layout-model editors: touch layout, frame layout, model manager.
    void ActMepTactileExecute();
    void Miseenpage1Click();
    void sb_ModelesClick();
    // The model chosen in the model list, else the model last applied.
    QString ModeleCourant() const;

private:
    void ConnecteTactile();
    // ---- random respondents and the question tree's follow-up (tfoprinc_generation.cpp) --
public:
    void Gnrationalatoire1Click();
    void AchangeDeQuestion();

private:
    void ConnecteGeneration();
    // ---- help, about, full screen, printing respondents (tfoprinc_commandesfenetre.cpp) --
public:
    void Aide2Click();
    void APropos2Click();
    void Plein1Click();
    // The title never keeps the focus: it goes on to the answer area.
    void Mo_TitreEnter();
    void Imprimerlesindividus1Click();
    void Imprimerlafichecourante1Click();

private:
    void ConnecteCommandesFenetre();
    // One answer sheet with the print options the menu has ticked; true
    // when it was printed.
    bool ImprimeFicheCommande(qint32 Individu);

    // ---- on-screen keyboards and numeric pad (tfoprinc_claviers.cpp) ------------------
public:
    QFrame* PanelAzerty = nullptr;
    QFrame* PanelQwerty = nullptr;
    QLabel* ImageAzerty = nullptr;
    QLabel* ImageQwerty = nullptr;
    // Case indicators (shown: lower case) and digit-row layer indicators
    // (shown: symbols); the two keyboards always agree.
    QLabel *iMajOff = nullptr, *iMajQOff = nullptr, *imNumOff = nullptr, *imNumQOff = nullptr;
    QPushButton* SbBtnEffacerNum = nullptr;
    QPushButton* SbValiderQNum = nullptr;
    // Types into `Edit2` through the case and length rules.
    void InsereTexteClavier(const QString& Texte);
    // The window's key table with that virtual key code (113 for F2 ...).
    void EnvoieToucheFonction(qint32 Code);
    // Keyboards and pad for the current question.
    void AfficheClaviers();
    // Hides every typing widget before a question builds its own.
    void AfficheRCacher();
    void Azerty1Execute();
    void Qwerty1Execute();
    void ActSansClavierExecute();

private:
    void CreeClaviers();
    QFrame* CreeClavier(bool Azerty);
    // Runs the key box named `Touche` ("Touche_2e").
    void ToucheClavier(const QString& Touche);
    void AppliqueEtatEdit2(const struct TEtatSaisieClavier& Etat);
    struct TEtatSaisieClavier EtatEdit2() const;

    // ---- identity cards and the information pop-up's place (tfoprinc_fiches.cpp) -------
public:
    // One card window a card of the study's options, in their order.
    QList<class TInfoQuest*> FichesSignaletiques;
    // Indexes in `FichesSignaletiques` of the cards the current question shows.
    QList<qint32> LesInfoQuestAccessibles;
    QLabel* Resum = nullptr;
    QLabel* ImgAfficheFiches = nullptr;
    QFrame* PanelFiches = nullptr;
    QListWidget* ComboFiches = nullptr;
    // Replaces the cards by those of the study's options.
    void CreeFichesSignaletiques(const QList<const class TLaFicheSignaletique*>& Definitions);
    void AfficheRSignaletique();
    void ResumClick();
    void ResumResize();
    void ComboFichesClick();
    void Barredoutils1Click();
    // Puts the information pop-up back at its anchor after the window moved
    // or changed size.
    void MAJPopupInfo();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void CreeFiches();
    void PlacePanelFiches();

    // ---- custom layout screens (tfoprinc_smep.cpp) ---------------------------------------
public:
    // The host of the custom screens: the frame of the graphic presentation,
    // the scroll box of page 2 in the classic one.
    QWidget* PanneauSMEP() const;
    void AfficherSMEP(qint32 i);
    bool SauverEtLibererSMEP();
    // Before the loop leaves the question shown: stores and frees the custom
    // screen on show, if any (EcranStocke tells). False when the screen
    // refuses its answers; the move is then given up.
    bool QuitteEcranSMEP(bool& EcranStocke);
    // A custom screen is on show; set by the answer display, cleared by the
    // loop once the screen is stored.
    bool isSMEP = false;
    QScrollArea* ScrollBox2 = nullptr;
    TEcranSMEP* EcranSMEP() const { return FEcranSMEP.get(); }

private:
    // The question the loop goes to once the screen of the current one is
    // stored: the first after it that is not on the same screen.
    qint32 QuestionApresSMEP() const;
    std::unique_ptr<TEcranSMEP> FEcranSMEP;
    // ---- skin chooser (tfoprinc_skins.cpp) ----------------------------------------------
public:
    TMarlcxComboBox* dxBarCBSkin = nullptr;
    std::unique_ptr<TRD_SkinsConf> skinConf;
    std::unique_ptr<TRD_SkinIni> skinIni;
    // The look on the window now, by its engine name.
    QString SkinCourant;
    void dxBarCBSkinChange();
    // Resources folder + "Resources\Skins", made when missing.
    static QString GetDossierSkins();
    // Reloads the catalogues and the chooser's lines.
    void ChargeSkins();

private:
    void CreeSkins();
    // ---- spell check of typed answers (tfoprinc_orthographe.cpp) ---------------------------
public:
    // Absent when no dictionaries folder is found.
    std::unique_ptr<TSpellingDialogForm> LeCorrecteur;
    std::unique_ptr<TMoteurOrthographe> FMoteurOrthographe;
    // Texts of the table grid's editors while they are checked.
    QStringList LesLignesCoor;
    // The program's folder + "SpellCheck\FRA\".
    static QString DossierDictionnaires();
    // Folders searched for the system's French dictionary when the program's
    // folder has none (tests point them elsewhere).
    static QStringList& DossiersDictionnairesSysteme();
    // The program's folder when it exists, else the first system folder
    // holding a French dictionary; empty when there is none.
    static QString DossierDictionnairesTrouve();
    void CreeCorrecteur();
    void OrthographeExecute();

private:
    void ConnecteOrthographe();
    // ---- print dialogs and telephone commands of the menus (tfoprinc_commandesimpression.cpp) ----
public:
    void ConnecteCommandesImpression();
    void Imprimerlafichesaisie1Click();
    // Fills the printable questions with every real question the first time.
    void Prsentation2Click();
    // Their buttons act only on panels the window never shows.
    void Arretencours1Click() {}
    void Pause1Click() {}
};
