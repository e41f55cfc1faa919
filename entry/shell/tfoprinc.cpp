// Creation of the main window: its components, its commands and the
// defaults it holds until a study is opened.
#include "entry/shell/tfoprinc.h"
#include "entry/screens/moteurorthographe.h" // the spell check the window owns
#include "entry/screens/tecransmep.h"
#include "entry/screens/tspellingdialogform.h"
#include "entry/shell/trd_skinsconf.h" // the skin objects the window owns

#include "entry/options/lignesssquestionnaire.h"
#include "entry/options/membresindividu.h"
#include "entry/options/timpressionrapport.h"
#include "entry/options/tindividucorrige.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tbailcle.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Runs its function each time the watched widget is shown or resized, before
// the widget itself sees the event.
class SurTaille : public QObject
{
public:
    SurTaille(QObject* Parent, std::function<void()> Fonction)
        : QObject(Parent), FFonction(std::move(Fonction))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            FFonction();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FFonction;
};

template <class W> W* NommePrinc(W* w, const char* nom)
{
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

QFrame* PanneauPrinc(QWidget* parent, const char* nom)
{
    auto* f = NommePrinc(new QFrame(parent), nom);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

QLabel* ImagePrinc(QWidget* parent, const char* nom, const QString& bulle = {})
{
    auto* l = NommePrinc(new QLabel(parent), nom);
    l->setToolTip(bulle);
    l->setMouseTracking(true);
    l->setFixedSize(24, 24);
    // The navigation pictures are built in; the background has none.
    const QPixmap image(QStringLiteral(":/navigation/") + QString::fromLatin1(nom) + QStringLiteral(".png"));
    if (!image.isNull()) {
        l->setPixmap(image);
        l->setScaledContents(true); // drawn at the design's 24 x 24
        l->setCursor(Qt::PointingHandCursor);
    }
    return l;
}

// Keyboard access to the ribbon, as the desktop's menus give it: Alt and a
// tab's underlined letter opens that tab with the focus on its first
// command; Tab and Shift+Tab go from command to command, Space or Enter runs
// one (or opens its menu), Escape goes back to where the operator was
// typing.
class ClavierRuban : public QObject
{
public:
    ClavierRuban(QTabWidget* Ruban) : QObject(Ruban), FRuban(Ruban), FOnglets(Ruban->tabBar())
    {
        setObjectName(QStringLiteral("ClavierRuban"));
        FOnglets->installEventFilter(this);
    }
    // The ribbon's buttons in their order on the ribbon, which Tab follows.
    void Suit(QWidget* Bouton)
    {
        Bouton->setFocusPolicy(Qt::TabFocus);
        Bouton->installEventFilter(this);
        // A command has run once its button says clicked (its action and any
        // dialog it opened are over by then), or once its menu's entry was
        // chosen.
        if (auto* bouton = qobject_cast<QToolButton*>(Bouton)) {
            connect(bouton, &QToolButton::clicked, this, &ClavierRuban::RendClavier);
            if (bouton->menu() != nullptr)
                connect(bouton->menu(), &QMenu::triggered, this, &ClavierRuban::RendClavier);
        }
        if (FDernier != nullptr)
            QWidget::setTabOrder(FDernier, Bouton);
        FDernier = Bouton;
    }
    // After a bar's last button, the "»" that holds what a narrow window
    // cannot show of the bar: shown only then, Tab reaches it only then.
    void SuitDebordement(QToolBar* Barre)
    {
        if (auto* debordement = Barre->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            Suit(debordement);
    }
    // The application menu's button: its letter opens the menu at once.
    void Menu(QToolButton* Bouton)
    {
        FMenu = Bouton;
        Bouton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The ribbon's own destruction sends events to this filter (its
        // buttons lose their actions) while it is no longer a tab widget:
        // only shortcut and key events, which never come then, reach it.
        if (event->type() != QEvent::Shortcut && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        if (watched == FMenu && event->type() == QEvent::Shortcut) {
            FMenu->showMenu();
            return true;
        }
        if (watched == FOnglets && event->type() == QEvent::Shortcut) {
            const QKeySequence touche = static_cast<QShortcutEvent*>(event)->key();
            for (int i = 0; i < FRuban->count(); ++i) {
                if (!FRuban->isTabVisible(i) || QKeySequence::mnemonic(FRuban->tabText(i)) != touche)
                    continue;
                FRuban->setCurrentIndex(i);
                if (QWidget* premier = PremierBouton(FRuban->widget(i))) {
                    QWidget* avant = QApplication::focusWidget();
                    if (avant != nullptr && !FRuban->isAncestorOf(avant))
                        FAvant = avant;
                    premier->setFocus(Qt::ShortcutFocusReason);
                }
                return true;
            }
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FAvant != nullptr) {
            FAvant->setFocus(Qt::ShortcutFocusReason);
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            // Enter runs the command as Space does; a button with a menu
            // opens it, its arrows and Enter choose.
            const auto* k = static_cast<QKeyEvent*>(event);
            auto* bouton = qobject_cast<QToolButton*>(watched);
            if (bouton != nullptr && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (bouton->menu() != nullptr && bouton->popupMode() != QToolButton::MenuButtonPopup)
                    bouton->showMenu();
                else
                    bouton->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A command run from the ribbon's keys gives the keyboard back to where
    // the operator was typing, as the Escape key would; one that moved the
    // focus somewhere else of its own keeps it there. Left on the button,
    // the next Enter would run the command again.
    void RendClavier()
    {
        if (FAvant == nullptr || !FAvant->isVisible() || !FAvant->isEnabled())
            return;
        QWidget* focus = FRuban->window()->focusWidget();
        if (focus == nullptr || FRuban->isAncestorOf(focus))
            FAvant->setFocus(Qt::OtherFocusReason);
    }

    static QWidget* PremierBouton(QWidget* Page)
    {
        for (QToolBar* barre : Page->findChildren<QToolBar*>())
            for (QAction* a : barre->actions())
                if (QWidget* w = barre->widgetForAction(a);
                    w != nullptr && w->isVisibleTo(Page) && w->isEnabled())
                    return w;
        return nullptr;
    }

    QTabWidget* FRuban;
    QObject* FOnglets; // compared only, never called
    QWidget* FDernier = nullptr;
    QToolButton* FMenu = nullptr;
    QPointer<QWidget> FAvant;
};

} // namespace

TFoPrinc::TFoPrinc(QWidget* parent)
    : QMainWindow(parent), LignesSsQuest(std::make_unique<TLignesSsQuestionnaire>()),
      FMembresRepris(std::make_unique<TMembresIndividu>()), FParam(std::make_unique<TvultarParam>()),
      FSaisie(std::make_unique<TvultarSaisie>())
{
    setObjectName(QStringLiteral("FoPrinc"));
    setAttribute(Qt::WA_QuitOnClose, false); // the end of the program is asked explicitly
    FSaisie->SetParam(FParam.get());
    FEntreeCles = TBailCle::NouvelleEntree();
    FSaisie->SetEntree(FEntreeCles);
    // The loops of the libraries below show their wait window over this one.
    new TAttentePatientez(this);
    CreeComposants();
    CreeComposantsReponse();
    CreeCommandes();
    CreeSkins();
    ConnecteOrthographe();
    ConnecteRapports();
    ConnecteCorrection();
    ConnecteSaisieRapide();
    ConnecteCommandesDiverses();
    ConnecteCommandesImpression();
    ConnecteVisualisation();
    ConnecteKilometrique();
    ConnecteTactile();
    ConnecteGeneration();
    ConnecteCommandesFenetre();
    ConnecteMultimedia();
    CreeClaviers();
    CreeFiches();
    BrancheCadreGraphique();
    InstalleApercuClavier();

    // Creation, in the design's order; values hold until a study is opened.
    dxRibbon->setCurrentIndex(0);
    leFichierHTMLTemp =
        QDir::temp().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".html"));
    dxRibbon->setTabVisible(2, false); // "Communication"
    SetCommandeVisible(QStringLiteral("Changerlefichierdedonnes1"), false);
    SetCommandeVisible(QStringLiteral("ActAssistantAudio"), false);
    setWindowTitle(SCaptionSaisie);
    Timer1->setInterval(1001);
    TimerCati->setInterval(30000);
    for (const char* nom : {"Modem1", "Prefixe1", "MiseEnPageTactile1", "Tactile1", "ActLangues"})
        SetCommandeVisible(QString::fromLatin1(nom), false);
    FLaListeDeNode = std::make_unique<TLDVNode>();
    // The entry only reads the document for its screens, numbering the
    // questions as the plain conversion does; it never writes it back.
    FLaListeDeNode->SetConserveQuestionsVultar(false);
    FLaListeDeNode->FenPrinc = this;
    FLaListeDeNode->OnPassWord = [this](QString& Password, bool& Cancel, TObject*) {
        bool accepte = !Cancel;
        DemandeMotDePasse(Password, accepte, *FLaListeDeNode);
        Cancel = !accepte;
    };
    OvcSplitter2->show();
    PanelNouvelleInterface->hide();
    Action(QStringLiteral("Classique1"))->setChecked(true);
    VST->setHeaderHidden(true);
    connect(VST, &QTreeWidget::itemDoubleClicked, this, Garde([this] { VSTDblClick(); }));
}

TFoPrinc::~TFoPrinc()
{
    // The ribbon's keyboard filter goes before the ribbon does.
    if (dxRibbon != nullptr)
        delete dxRibbon->findChild<QObject*>(QStringLiteral("ClavierRuban"), Qt::FindDirectChildrenOnly);
    for (const QString& fichier : LesFichiersLiees)
        QFile::remove(fichier);
    if (QFile::exists(leFichierHTMLTemp))
        QFile::remove(leFichierHTMLTemp);
}

void TFoPrinc::CreeComposants()
{
    dxRibbon = NommePrinc(new QTabWidget(this), "dxRibbon");
    setMenuWidget(dxRibbon);

    auto* centre = new QWidget(this);
    auto* miseCentre = new QVBoxLayout(centre);
    miseCentre->setContentsMargins(0, 0, 0, 0);
    miseCentre->setSpacing(0);
    setCentralWidget(centre);

    PC = NommePrinc(new QStackedWidget(centre), "PC");
    TabSheetSaisie = NommePrinc(new QWidget, "TabSheetSaisie");
    TabSheetTransition = NommePrinc(new QWidget, "TabSheetTransition");
    TabSheetNewSaisie = NommePrinc(new QWidget, "TabSheetNewSaisie");
    TabSheetInternet = NommePrinc(new QWidget, "TabSheetInternet");
    for (QWidget* page : {TabSheetSaisie, TabSheetTransition, TabSheetNewSaisie, TabSheetInternet})
        PC->addWidget(page);
    miseCentre->addWidget(PC, 1);

    // Entry page: the question list beside the title over the answer area.
    auto* miseSaisie = new QVBoxLayout(TabSheetSaisie);
    miseSaisie->setContentsMargins(0, 0, 0, 0);
    OvcSplitterListe_Question =
        NommePrinc(new TMarlOvcSplitter(Qt::Horizontal, TabSheetSaisie), "OvcSplitterListe_Question");
    miseSaisie->addWidget(OvcSplitterListe_Question);
    auto* liste = PanneauPrinc(OvcSplitterListe_Question, "PanelListe");
    auto* miseListe = new QVBoxLayout(liste);
    miseListe->setContentsMargins(0, 0, 0, 0);
    miseListe->addWidget(new QLabel(QStringLiteral("  Liste des questions"), liste));
    VST = NommePrinc(new QTreeWidget(liste), "VST");
    // Whole lines, scrolled sideways rather than cut with "…": the column
    // takes its lines' width when the tree is filled or a branch opened.
    VST->header()->setStretchLastSection(false);
    connect(VST, &QTreeWidget::itemExpanded, VST, [this] {
        // Closing every branch again lays out every line: between
        // respondents it is done only once one was opened.
        VST->setProperty("brancheOuverte", true);
        VST->resizeColumnToContents(0);
    });
    VST->installEventFilter(new SurTaille(VST, [this] { AjusteLargeurArbre(); }));
    miseListe->addWidget(VST);
    OvcSplitterListe_Question->addWidget(liste);

    // Right of the list: the classic splitter or the new display's panel,
    // one of them shown.
    auto* droite = PanneauPrinc(OvcSplitterListe_Question, "PanelDroite");
    auto* miseDroite = new QVBoxLayout(droite);
    miseDroite->setContentsMargins(0, 0, 0, 0);
    OvcSplitterListe_Question->addWidget(droite);
    OvcSplitter2 = NommePrinc(new TMarlOvcSplitter(Qt::Vertical, droite), "OvcSplitter2");
    miseDroite->addWidget(OvcSplitter2);
    PanelNouvelleInterface = PanneauPrinc(droite, "PanelNouvelleInterface");
    miseDroite->addWidget(PanelNouvelleInterface);
    OvcSplitterListe_Question->ApresResize = [this] {
        if (isVisible())
            AppliquePresentation();
    };

    auto* titre = PanneauPrinc(OvcSplitter2, "PanelTitre");
    PanelTheme = PanneauPrinc(titre, "PanelTheme");
    LabelTheme = NommePrinc(new QLabel(PanelTheme), "LabelTheme");
    PanelTheme->hide();
    auto* miseTitre = new QVBoxLayout(titre);
    miseTitre->setObjectName(QStringLiteral("MiseTitre"));
    miseTitre->addWidget(PanelTheme);
    Panel_ImgQuest = PanneauPrinc(titre, "Panel_ImgQuest");
    ImQuest = NommePrinc(new QLabel(Panel_ImgQuest), "ImQuest");
    (new QHBoxLayout(Panel_ImgQuest))->addWidget(ImQuest);
    Panel_ImgQuest->hide();
    miseTitre->addWidget(Panel_ImgQuest);
    Mo_Titre = NommePrinc(new QTextEdit(titre), "Mo_Titre");
    miseTitre->addWidget(Mo_Titre, 1);
    Mo_Titre->setReadOnly(true);
    Mo_Titre->setFocusPolicy(Qt::NoFocus); // the title never keeps the focus
    OvcSplitter2->addWidget(titre);

    Panel3 = PanneauPrinc(OvcSplitter2, "Panel3");
    OvcSplitter2->addWidget(Panel3);
    auto* miseReponse = new QVBoxLayout(Panel3);
    miseReponse->setContentsMargins(0, 0, 0, 0);
    Nb = NommePrinc(new QStackedWidget(Panel3), "Nb");
    for (const char* page : {"Text", "Quali", "Tel", "Tableau texte", "Tableau Quali", "QualiJauge",
                             "TableDB", "SsQuestionnaire", "Multimedia", "ImageMap"}) {
        auto* w = new QWidget(Nb);
        w->setObjectName(QStringLiteral("Nb_") + QString::fromUtf8(page));
        w->setWindowTitle(QString::fromUtf8(page));
        Nb->addWidget(w);
    }
    // A question's side picture docks on any side of the notebook.
    GrilleImageClassique = new QGridLayout;
    GrilleImageClassique->setObjectName(QStringLiteral("GrilleImageClassique"));
    GrilleImageClassique->setSpacing(0);
    GrilleImageClassique->addWidget(Nb, 1, 1);
    GrilleImageClassique->setRowStretch(1, 1);
    GrilleImageClassique->setColumnStretch(1, 1);
    miseReponse->addLayout(GrilleImageClassique, 1);
    QWidget* texte = Nb->widget(PageTexte);
    Edit1 = NommePrinc(new QLineEdit(texte), "Edit1");
    Memo1 = NommePrinc(new QPlainTextEdit(texte), "Memo1");
    Memo1->hide();
    MaskEdit1 = NommePrinc(new TMaskEdit(texte), "MaskEdit1");
    MaskEdit1->hide();
    lb_Choix = NommePrinc(new QListWidget(texte), "lb_Choix");
    lb_Choix->hide();
    Pb_0 = NommePrinc(new QWidget(texte), "Pb_0");
    Pb_0->hide();
    SaisieQuali = NommePrinc(new TSaisieQuali(Nb->widget(PageQuali)), "SaisieQuali");
    SaisieQuali->NumEnChiffre = false;

    PanelInfo = PanneauPrinc(Panel3, "PanelInfo");
    auto* miseInfo = new QVBoxLayout(PanelInfo);
    LabelInfo = NommePrinc(new QLabel(PanelInfo), "LabelInfo");
    LabelInfo->setWordWrap(true);
    MInfo = NommePrinc(new QLabel(PanelInfo), "MInfo");
    MInfo->hide();
    miseInfo->addWidget(LabelInfo);
    miseInfo->addWidget(MInfo);
    PanelInfo->hide();
    miseReponse->addWidget(PanelInfo);
    Panel10 = PanneauPrinc(Panel3, "Panel10");
    Label6 = NommePrinc(new QLabel(Panel10), "Label6");
    Label6->setWordWrap(true);
    Panel10->hide();
    miseReponse->addWidget(Panel10);
    Panel21 = PanneauPrinc(Panel3, "Panel21");
    Label9 = NommePrinc(new QLabel(Panel21), "Label9");
    Panel21->hide();
    Panel22 = PanneauPrinc(Panel3, "Panel22");
    Label10 = NommePrinc(new QLabel(Panel22), "Label10");
    Panel22->hide();

    // The new display: its title editor over its notebook inside the
    // graphic frame.
    CreeCadreGraphique();
    Edit2 = NommePrinc(new QLineEdit(Nb2->widget(PageTexte)), "Edit2");
    Memo2 = NommePrinc(new QPlainTextEdit(Nb2->widget(PageTexte)), "Memo2");
    Memo2->hide();
    MaskEdit2 = NommePrinc(new TMaskEdit(Nb2->widget(PageTexte)), "MaskEdit2");
    MaskEdit2->hide();
    SaisieQuali2 = NommePrinc(new TSaisieQuali(Nb2->widget(PageQuali)), "SaisieQuali2");
    SaisieQuali2->Droite = false;
    for (TSaisieQuali* grille : {SaisieQuali, SaisieQuali2}) {
        grille->ColorCochee = grille->ColorNonSelection = clWhite;
        grille->ColorSelection = grille->ColorSelectionCochee = clSilver;
        grille->ajRowHt = true;
        grille->hide();
    }
    CreeGrillesTableau();

    // Bottom bar: question counter, navigation pictures, side buttons; under
    // it the banner of the study's closing text, hidden while that is blank.
    Panel1 = PanneauPrinc(centre, "Panel1");
    auto* miseBas = new QHBoxLayout(Panel1);
    miseBas->setContentsMargins(2, 2, 2, 2);
    PaQuest2 = NommePrinc(new QLabel(Panel1), "PaQuest2");
    miseBas->addWidget(PaQuest2);
    PanelFleches = PanneauPrinc(Panel1, "PanelFleches");
    PanelFleches->setMouseTracking(true);
    auto* miseFleches = new QHBoxLayout(PanelFleches);
    ImgFondNumQuest = ImagePrinc(PanelFleches, "ImgFondNumQuest");
    ImPrem = ImagePrinc(PanelFleches, "ImPrem");
    ImPremOn = ImagePrinc(PanelFleches, "ImPremOn");
    ImPrec = ImagePrinc(PanelFleches, "ImPrec", QStringLiteral("Aller à la question précédente"));
    ImPrecOn = ImagePrinc(PanelFleches, "ImPrecOn", QStringLiteral("Aller à la question précédente"));
    PaQuest2x = NommePrinc(new QLabel(PanelFleches), "PaQuest2x");
    PaQuest2x->setToolTip(QStringLiteral("Questions"));
    PaQuest2x->setMouseTracking(true);
    ImSuiv = ImagePrinc(PanelFleches, "ImSuiv", QStringLiteral("Aller à la question suivante"));
    ImSuivOn = ImagePrinc(PanelFleches, "ImSuivOn", QStringLiteral("Aller à la question suivante"));
    ImFin = ImagePrinc(PanelFleches, "ImFin", QStringLiteral("Aller à la dernière question"));
    ImFinOn = ImagePrinc(PanelFleches, "ImFinOn", QStringLiteral("Aller à la dernière question"));
    for (QWidget* w :
         {static_cast<QWidget*>(ImgFondNumQuest), static_cast<QWidget*>(ImPrem),
          static_cast<QWidget*>(ImPremOn), static_cast<QWidget*>(ImPrec), static_cast<QWidget*>(ImPrecOn),
          static_cast<QWidget*>(PaQuest2x), static_cast<QWidget*>(ImSuiv), static_cast<QWidget*>(ImSuivOn),
          static_cast<QWidget*>(ImFin), static_cast<QWidget*>(ImFinOn)})
        miseFleches->addWidget(w);
    for (QLabel* on : {ImPremOn, ImPrecOn, ImSuivOn, ImFinOn})
        on->hide();
    miseBas->addWidget(PanelFleches);

    Panel9 = PanneauPrinc(Panel1, "Panel9");
    Panel9->setMouseTracking(true);
    auto* miseOutils = new QHBoxLayout(Panel9);
    sb_Orth = NommePrinc(new QPushButton(QStringLiteral("F7"), Panel9), "sb_Orth");
    sb_Orth->setToolTip(QStringLiteral("Correcteur orthographique"));
    sb_AddConstat = NommePrinc(new QPushButton(Panel9), "sb_AddConstat");
    sb_AddConstat->setToolTip(QStringLiteral("Ajouter un constat ou une observation"));
    SBExportText = NommePrinc(new QPushButton(Panel9), "SBExportText");
    ImageQuit = NommePrinc(new QPushButton(Panel9), "ImageQuit");
    ImageQuit->setToolTip(QStringLiteral("Quitter"));
    SpeedButton2 = NommePrinc(new QPushButton(Panel9), "SpeedButton2");
    SpeedButton2->setToolTip(QStringLiteral("Quitter la saisie"));
    SBExportText->setToolTip(QStringLiteral("Exportation dans un fichier texte"));
    PaBtnArb = PanneauPrinc(Panel9, "PaBtnArb");
    sb_AfficherMasquerListe = NommePrinc(new QPushButton(PaBtnArb), "sb_AfficherMasquerListe");
    (new QHBoxLayout(PaBtnArb))->addWidget(sb_AfficherMasquerListe);
    sb_AfficherMasquerListe->setToolTip(QStringLiteral("Afficher/masquer la liste des questions"));
    PLangues = PanneauPrinc(Panel9, "PLangues");
    CbLangues = NommePrinc(new TMarlcxComboBox(PLangues), "CbLangues");
    (new QHBoxLayout(PLangues))->addWidget(CbLangues);
    PanelModele = PanneauPrinc(Panel9, "PanelModele");
    cbModelePCG = NommePrinc(new TMarlcxComboBox(PanelModele), "cbModelePCG");
    (new QHBoxLayout(PanelModele))->addWidget(cbModelePCG);
    PanelConstat = PanneauPrinc(Panel9, "PanelConstat");
    PanelPause = PanneauPrinc(Panel9, "PanelPause");
    // The transition screen's own bottom strip: its start button lies on
    // the screen it starts from.
    Panel7 = PanneauPrinc(TabSheetTransition, "Panel7");
    TrBtn = NommePrinc(new QPushButton(Panel7), "TrBtn");
    for (QWidget* w : {static_cast<QWidget*>(sb_Orth), static_cast<QWidget*>(sb_AddConstat),
                       static_cast<QWidget*>(SBExportText), static_cast<QWidget*>(PaBtnArb),
                       static_cast<QWidget*>(PLangues), static_cast<QWidget*>(PanelModele),
                       static_cast<QWidget*>(PanelConstat), static_cast<QWidget*>(PanelPause)})
        miseOutils->addWidget(w);
    // Small pictures keep the bar narrow enough for the small window sizes;
    // the hints name the commands.
    const std::pair<QPushButton*, QStyle::StandardPixmap> images[] = {
        {sb_AddConstat, QStyle::SP_FileDialogContentsView},
        {SBExportText, QStyle::SP_DialogSaveButton},
        {sb_AfficherMasquerListe, QStyle::SP_FileDialogListView},
        {ImageQuit, QStyle::SP_DialogCloseButton},
        {SpeedButton2, QStyle::SP_BrowserStop}};
    for (const auto& [bouton, image] : images)
        bouton->setIcon(style()->standardIcon(image));
    for (QPushButton* b : {ImageQuit, SpeedButton2}) {
        miseOutils->addWidget(b);
        connect(b, &QPushButton::clicked, this, Garde(&TFoPrinc::Quitter1Click));
    }
    miseBas->addWidget(Panel9);
    miseBas->addStretch();
    PaBasDroite = NommePrinc(new QLabel(Panel1), "PaBasDroite");
    // A long entry hint is cut rather than widening the window: "640x480"
    // and "800x600" must fit their screens.
    PaBasDroite->setMinimumWidth(1);
    miseBas->addWidget(PaBasDroite);
    miseCentre->addWidget(Panel1);
    Panel11 = NommePrinc(new QLabel(centre), "Panel11");
    Panel11->setAlignment(Qt::AlignCenter);
    Panel11->hide();
    miseCentre->addWidget(Panel11);

    Timer1 = NommePrinc(new QTimer(this), "Timer1");
    Timer2 = NommePrinc(new QTimer(this), "Timer2");
    TimerCati = NommePrinc(new QTimer(this), "TimerCati");

    connect(sb_AfficherMasquerListe, &QPushButton::clicked, this, Garde(&TFoPrinc::Sb_AfficheListeQClick));
    connect(CbLangues, &QComboBox::activated, this, Garde([this] { CbLanguesChange(); }));
    for (QObject* o :
         {static_cast<QObject*>(ImPrem), static_cast<QObject*>(ImPremOn), static_cast<QObject*>(ImPrec),
          static_cast<QObject*>(ImPrecOn), static_cast<QObject*>(ImSuiv), static_cast<QObject*>(ImSuivOn),
          static_cast<QObject*>(ImFin), static_cast<QObject*>(ImFinOn), static_cast<QObject*>(PaQuest2x),
          static_cast<QObject*>(Panel9), static_cast<QObject*>(ImgFondNumQuest),
          static_cast<QObject*>(PanelFleches), static_cast<QObject*>(Nb), static_cast<QObject*>(Nb2)})
        o->installEventFilter(this);
}

QAction* TFoPrinc::Commande(const QString& nom, const QString& legende, const QKeySequence& raccourci,
                            QMenu* menu)
{
    auto* a = new QAction(legende, this);
    a->setObjectName(nom);
    a->setShortcut(raccourci);
    // Held by the window itself: a command without a button still answers
    // its key.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    if (menu != nullptr) {
        menu->addAction(a);
        // Hidden entries leave the menu only while it is open, so that their
        // keys keep working the rest of the time.
        if (!menu->property("entreesFiltrees").toBool()) {
            menu->setProperty("entreesFiltrees", true);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                for (QAction* entree : menu->actions())
                    if (!entree->objectName().isEmpty())
                        entree->setVisible(CommandeVisible(entree->objectName()));
            });
            connect(menu, &QMenu::aboutToHide, this, [menu] {
                for (QAction* entree : menu->actions())
                    entree->setVisible(true);
            });
        }
    }
    return a;
}

QAction* TFoPrinc::Action(const QString& nom) const
{
    return findChild<QAction*>(nom, Qt::FindDirectChildrenOnly);
}

void TFoPrinc::SetCommandeVisible(const QString& nom, bool visible)
{
    QAction* a = Action(nom);
    if (a == nullptr)
        return;
    a->setProperty("commandeCachee", !visible);
    // The bar holds a twin of the command: hiding the twin takes it out of
    // the bar and of the bar's overflow menu, while the command itself keeps
    // answering its key.
    if (auto* bouton = qobject_cast<QAction*>(a->property("boutonBarre").value<QObject*>()))
        bouton->setVisible(visible);
}

QAction* TFoPrinc::BoutonBarre(QAction* Commande, QObject* Barre)
{
    auto* bouton = new QAction(Commande->text(), Barre);
    bouton->setObjectName(Commande->objectName() + QStringLiteral("_Barre"));
    Commande->setProperty("boutonBarre", QVariant::fromValue<QObject*>(bouton));
    const auto recopie = [Commande, bouton] {
        bouton->setText(Commande->text());
        bouton->setIcon(Commande->icon());
        bouton->setToolTip(Commande->toolTip());
        bouton->setEnabled(Commande->isEnabled());
        bouton->setCheckable(Commande->isCheckable());
        bouton->setChecked(Commande->isChecked());
    };
    recopie();
    connect(Commande, &QAction::changed, bouton, recopie);
    connect(bouton, &QAction::triggered, Commande, [Commande, recopie] {
        // The twin toggled itself: the command decides.
        recopie();
        Commande->trigger();
    });
    return bouton;
}

bool TFoPrinc::CommandeVisible(const QString& nom) const
{
    QAction* a = Action(nom);
    return a != nullptr && !a->property("commandeCachee").toBool();
}

void TFoPrinc::CreeCommandes()
{
    struct Def
    {
        const char* nom;
        const char* legende;
        QKeySequence raccourci;
        // The drop-down of the bar that holds the command, none when it has
        // its own button.
        const char* menu = nullptr;
    };
    auto* clavier = new ClavierRuban(dxRibbon);
    // One ribbon tab per group of bars; a bar is a tool bar of the tab. The
    // "&" of a tab's title marks the letter that opens it with Alt.
    const auto onglet = [this, clavier](const QString& titre,
                                        const QList<QPair<QString, QList<Def>>>& barres) {
        auto* page = new QWidget(dxRibbon);
        auto* mise = new QHBoxLayout(page);
        mise->setContentsMargins(0, 0, 0, 0);
        for (const auto& [legende, defs] : barres) {
            auto* barre = new QToolBar(legende, page);
            QToolButton* deroulant = nullptr;
            for (const Def& d : defs) {
                QAction* a = Commande(QString::fromLatin1(d.nom), QString::fromUtf8(d.legende), d.raccourci);
                if (d.menu == nullptr) {
                    QAction* bouton = BoutonBarre(a, barre);
                    barre->addAction(bouton);
                    if (QWidget* w = barre->widgetForAction(bouton))
                        clavier->Suit(w);
                    continue;
                }
                if (deroulant == nullptr || deroulant->text() != QString::fromUtf8(d.menu)) {
                    deroulant = new QToolButton(barre);
                    deroulant->setObjectName(QStringLiteral("Menu") + QString::fromUtf8(d.menu));
                    deroulant->setText(QString::fromUtf8(d.menu));
                    deroulant->setPopupMode(QToolButton::InstantPopup);
                    deroulant->setToolButtonStyle(Qt::ToolButtonTextOnly);
                    deroulant->setMenu(new QMenu(deroulant));
                    barre->addWidget(deroulant);
                    clavier->Suit(deroulant);
                }
                deroulant->menu()->addAction(BoutonBarre(a, deroulant->menu()));
            }
            clavier->SuitDebordement(barre);
            mise->addWidget(barre);
        }
        mise->addStretch();
        dxRibbon->addTab(page, titre);
    };
    onglet(QStringLiteral("&Correction"),
           {{QStringLiteral("Correction en mode saisie"),
             {{"Corrigerunindividus1", "&Corriger un individu", {}},
              {"Corrigerungroupedequestionsundindividu1", "Corriger un groupe d'individus", {}},
              {"Corrigerunquestion1", "Corriger des &questions pour tous les individus", {}},
              {"Correctionconditionnelles1", "Correction co&nditionnelle...", {}}}},
            {QStringLiteral("Mode tableur"), {{"Correctiontableur1", "Correction mode tableur...", {}}}},
            {QStringLiteral("Stop"), {{"Arrterlacorrection1", "&Arrêter la correction", {}}}}});
    onglet(QStringLiteral("&Affichage"),
           {{QStringLiteral("Mode d'affichage"),
             {{"Graphique1", "&Graphique", {}},
              {"Classique1", "&Classique", {}},
              {"Rapide1", "Rapide", {}},
              {"Kilometrique1", "Kilométrique", {}},
              {"Tactile1", "Tactile", {}}}},
            {QStringLiteral("Mise en page"),
             {{"MiseEnPage1", "Mise en page", {}}, {"MiseEnPageTactile1", "Mise en page tactile", {}}}},
            {QStringLiteral("Interface"),
             {{"BarreOutils1", "Barre d'outils", {}},
              {"Arborescence1", "Arborescence", {}},
              {"Azerty1", "Azerty", {}, "Clavier"},
              {"Qwerty1", "Qwerty", {}, "Clavier"},
              {"Aucun1", "Aucun", {}, "Clavier"}}},
            {QStringLiteral("Taille d'écran"),
             {{"Plein1", "Plein écran", Qt::Key_F12},
              {"Optimal1", "Optimal", {}, "Zoom"},
              {"Zoom6401", "640x480", {}, "Zoom"},
              {"Zoom8001", "800x600", {}, "Zoom"},
              {"Zoom10241", "1024x768", {}, "Zoom"}}}});
    onglet(QStringLiteral("Co&mmunication"),
           {{QStringLiteral("Communication"),
             {{"ArretEnCours1", "Arrêt en cours", QKeySequence(Qt::CTRL | Qt::Key_A)},
              {"Pause1", "Pause", QKeySequence(Qt::CTRL | Qt::Key_W)},
              {"Raccrocher1", "Raccrocher", Qt::Key_F2},
              {"Bis1", "Bis", Qt::Key_F9},
              {"Changerlefichierdedonnes1", "Changer le fichier de données", {}},
              {"Modem1", "Paramétrage du &modem...", {}},
              {"Prefixe1", "&Préfixe de numérotation", {}}}}});
    onglet(QStringLiteral("&Options"), {{QStringLiteral("Options"),
                                         {{"LienInternet1", "Lien Internet", Qt::Key_F8},
                                          {"ActAssistantAudio", "Assistant Audio", {}},
                                          {"ActLangues", "Langues", {}},
                                          {"ActRapport2", "Rapport", {}},
                                          {"ActExportText", "Exporter en texte", {}},
                                          {"Recalculer1", "&Recalculer toutes les questions", {}},
                                          {"GenerationAleatoire1", "&Génération aléatoire...", {}},
                                          {"Personnaliser1", "Personnaliser...", {}}}}});

    // The application menu and the commands that act through their keys.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuApplication"));
    Commande(QStringLiteral("VisualisationAvantImpression1"),
             QStringLiteral("Visualisation &avant impression"), {}, menu);
    Commande(QStringLiteral("ParametresImpression1"), QStringLiteral("P&aramètres d'impression"), {}, menu);
    Commande(QStringLiteral("ActRAZ"), QStringLiteral("Remise à zéro"), {}, menu);
    Commande(QStringLiteral("Rapport"), QStringLiteral("Rapport"), Qt::Key_F10, menu);
    Commande(QStringLiteral("Visualisationdesrponses1"), QStringLiteral("Visualiser les réponses"), {}, menu);
    QMenu* imprimer = menu->addMenu(QStringLiteral("Imprimer"));
    Commande(QStringLiteral("Imprimerlesindividus1"), QStringLiteral("&Imprimer les individus"), {},
             imprimer);
    Commande(QStringLiteral("Imprimerlafichecourante1"), QStringLiteral("Imprimer la &fiche courante"), {},
             imprimer);
    Commande(QStringLiteral("ImprimerLaFicheSaisie1"), QStringLiteral("Imprimer &la fiche saisie"), {},
             imprimer);
    Commande(QStringLiteral("ImprimeRapport1"), QStringLiteral("Imprimer &Rapport"), {}, imprimer);
    Commande(QStringLiteral("ImprimeCorrige1"), QStringLiteral("Imprime Corrigé"), {}, imprimer);
    Commande(QStringLiteral("ImprimeScore1"), QStringLiteral("Imprime &Score"), {}, imprimer);
    Commande(QStringLiteral("ImprimeScore201"), QStringLiteral("Imprime Score / &20"), {}, imprimer);
    Commande(QStringLiteral("VisualisationFiche1"), QStringLiteral("Visualisation d'une &fiche"));
    Commande(QStringLiteral("APropos2"), QStringLiteral("A &propos..."), {}, menu);
    Commande(QStringLiteral("Quitter1"), QStringLiteral("&Quitter"), {}, menu);
    Commande(QStringLiteral("Orthographe"), QStringLiteral("Orthographe"), Qt::Key_F7);
    Commande(QStringLiteral("ActModEnrichissement"), QStringLiteral("Modification de l'enrichissement"),
             Qt::Key_F11);
    Commande(QStringLiteral("ActFindModal"), QStringLiteral("Recherche de modalité"),
             QKeySequence(Qt::CTRL | Qt::Key_F));
    Commande(QStringLiteral("Aide2"), QStringLiteral("&Rubrique d'aide..."), Qt::Key_F1);
    auto* boutonMenu = new QToolButton(dxRibbon);
    boutonMenu->setObjectName(QStringLiteral("BoutonApplication"));
    // Alt+F opens the application menu, as a desktop program's "Fichier".
    boutonMenu->setText(QStringLiteral("&Fichier"));
    boutonMenu->setMenu(menu);
    boutonMenu->setPopupMode(QToolButton::InstantPopup);
    dxRibbon->setCornerWidget(boutonMenu, Qt::TopLeftCorner);
    clavier->Menu(boutonMenu);

    for (const char* nom :
         {"Graphique1", "Classique1", "Rapide1", "Kilometrique1", "Tactile1", "Arborescence1", "Plein1",
          "ImprimerLaFicheSaisie1", "ImprimeRapport1", "ImprimeCorrige1", "ImprimeScore1", "ImprimeScore201",
          "Azerty1", "Qwerty1", "Aucun1"})
        Action(QString::fromLatin1(nom))->setCheckable(true);
    Action(QStringLiteral("ImprimeRapport1"))->setChecked(true);
    for (const char* nom : {"Plein1", "ImprimerLaFicheSaisie1", "VisualisationAvantImpression1",
                            "VisualisationFiche1", "ImprimeCorrige1", "ImprimeScore1", "ImprimeScore201"})
        SetCommandeVisible(QString::fromLatin1(nom), false);

    connect(Action(QStringLiteral("Quitter1")), &QAction::triggered, this, Garde(&TFoPrinc::Quitter1Click));
    connect(Action(QStringLiteral("Graphique1")), &QAction::triggered, this,
            Garde(&TFoPrinc::Graphique1Execute));
    connect(Action(QStringLiteral("Classique1")), &QAction::triggered, this,
            Garde(&TFoPrinc::Classique1Execute));
    connect(Action(QStringLiteral("Arborescence1")), &QAction::triggered, this,
            Garde(&TFoPrinc::Sb_AfficheListeQClick));
    connect(Action(QStringLiteral("ActRAZ")), &QAction::triggered, this, Garde([this] { ActRAZExecute(); }));
    connect(Action(QStringLiteral("ActModEnrichissement")), &QAction::triggered, this,
            Garde([this] { ActModEnrichissementExecute(); }));
    // Recalculation of the stored respondents.
    connect(Action(QStringLiteral("Recalculer1")), &QAction::triggered, this,
            Garde([this] { Recalculer1Click(); }));
}
