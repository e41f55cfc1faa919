#pragma once
#include "entry/shell/numerotationquestions.h"

#include <memory>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TLDVNode;
class TObjetDV;
class TMarlOvcSplitter;
class TMediaPlayer;
class TDVTexte;
class TMaskEdit;
class TSaisieQuali;
class TSaisieTableauAv;
class Tmontre;
class QScrollArea;
class QTableWidget;
class TStringList;
class TVultarQuestion;
class TvultarParam;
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
    void SetIndiReprise(qint32 Value) { FIndiReprise = Value; }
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
    QComboBox* CbLangues;
    QComboBox* cbModelePCG;
    QLabel* PaQuest2;
    QLabel* PaQuest2x;
    QLabel* Panel11; // banner of the study's closing text
    QFrame* PaBtnArb;
    QPushButton* sb_AfficherMasquerListe;
    QPushButton* SBExportText;
    QPushButton* sb_Orth;
    QPushButton* sb_AddConstat;
    QPushButton* TrBtn;
    QFrame* Panel7;
    QFrame* Panel9;
    QFrame* PanelFleches;
    QLabel* ImgFondNumQuest;
    QLabel *ImPrem, *ImPrec, *ImSuiv, *ImFin;
    QLabel *ImPremOn, *ImPrecOn, *ImSuivOn, *ImFinOn;
    QLabel *Label6, *Label9, *Label10, *LabelInfo, *MInfo, *LabelTheme, *PaBasDroite;
    QFrame *Panel10, *Panel21, *Panel22, *PanelInfo, *PanelTheme;
    QTimer *Timer1, *Timer2, *TimerCati;

    // Every command, by its action name.
    QAction* Action(const QString& nom) const;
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
    // Rebuilds the numbering texts and the question list.
    void NumeroterQuestions();
    // The description of each question the numbering reads.
    QList<TQuestionNumerotee> QuestionsNumerotees();
    // Fills the title editor with the title lines.
    void AfficheTitre(TStringList& T);
    // Replaces the answer markers of the lines with the window's study.
    void RemplaceReponsesTitre(TStringList& Lignes);

    // ---- layout ------------------------------------------------------------------------
    void AppliquePresentation();
    void NbEnter();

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

    // ---- end of a respondent (tfoprinc_fin.cpp) ---------------------------------------
    // Past the last question: confirm, mark the route, store the respondent
    // (over the resumed one, or appended) and start the next one.
    bool FinIndividu();
    // The single-questionnaire mode ends the program once its respondent is
    // stored; true otherwise.
    bool EnvoyerQuestionnaireUnique();
    // The simulation's temporary files of the study `nom`.
    void SupprimeFichiersSimulation(const QString& nom);
    bool Fin = false;
    qint32 ModificationSsQuestionnaire = -1;

    // ---- sounds between questions (tfoprinc_sons.cpp) ---------------------------------
    // The player of the window's sounds; none (silence) until the shell or
    // a test hands one in.
    TMediaPlayer* MP1 = nullptr;
    void JoueSonOK();
    void JoueSonErreur();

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

    // ---- validation (tfoprinc_validation.cpp) ------------------------------------------
    // Reads, checks and stores the answer of the current question; true when
    // the move may happen.
    bool ChangeDeQuestion(bool Avance);
    void SaisieQualiSaisie();
    void SaisieQualiEnrichi();
    void lb_ChoixDblClick();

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
    // The suspended levels: questionnaires, data files and documents.
    std::vector<std::unique_ptr<TvultarParam>> ListeParamTmp;
    std::vector<std::unique_ptr<TvultarSaisie>> ListeSaisieTmp;
    std::vector<std::unique_ptr<TLDVNode>> ListeNodesTmp;
    QList<QList<qint32>> SsQListQ;
    QList<QStringList> SsQListQTheme;
    QStringList SsQTitreTheme;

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
    void CreeCommandes();
    QAction* Commande(const QString& nom, const QString& legende, const QKeySequence& raccourci = {},
                      QMenu* menu = nullptr);
    // Opening and closing (tfoprinc_ouverture.cpp).
    void LitIniProgramme();
    bool ChargeDocument(const QString& S);
    void FormActivate();
    // The order of the close questions; true when the window may close.
    bool FormCloseQuery();
    void FormClose();
    // Question display helpers (tfoprinc_affichage.cpp).
    void AfficheInformation(const QString& Texte);
    void RemplitArbre(const QList<TNoeudQuestion>& Noeuds, QTreeWidgetItem* Parent);
    // Navigation pictures (tfoprinc_presentation.cpp).
    void SurligneNavigation(QLabel* Survolee);
    qint32 DispoLargeur() const;
    // The element starts a table of questions standing beside the previous
    // table on the same screen.
    static bool DebutTableauJuxtapose(const TObjetDV* Element);
    qint32 DispoHauteur() const;

    std::unique_ptr<TvultarParam> FParam;
    std::unique_ptr<TvultarSaisie> FSaisie;
    std::unique_ptr<TLDVNode> FLaListeDeNode;
    QPointer<QWidget> FAncetre;
    QString FLeFichier;
    bool FFichierFGE = false;
    // 0 until a study is opened (the closing tells the two apart), then -1
    // until its first question shows.
    qint32 FQuestion = 0;
    qint32 FIndiReprise = -1;
    qint32 QuestionReprise = -1;
    bool FCorrection = false;
    qint32 FIndiv = 0;
    bool FQuitterMtn = false;
    qint32 FGeneAlea = 0;
    bool FDansParametrage = false;
    // Guards the close questions against a second close asked meanwhile.
    bool FDansFermeture = false;
    bool FFerme = false;
    // Entry loop helpers.
    void CreeComposantsReponse();
    void PasseQuestionsCachees(bool Calcule);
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
    // Stored answers of the questions checked for unique texts, by number.
    QMap<qint32, QStringList> LesQuestionsUnique;
};
