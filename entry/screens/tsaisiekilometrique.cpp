/*
 * Runs a keyed entry screen where a respondent is a row of masked fields and earlier respondents
 * stay above as deactivated rows. Both Execute methods read the history through the same row
 * builder, archive those rows, then build the row being keyed and enter the modal loop.
 * HauteurLigne carries the top of the next row and DebPanel the column starts, so ConstruitEntete
 * must follow ConstruitLigne. Keys typed in a field pass through eventFilter, to AvantTouche on
 * press and ApresTouche on release. Param and Saisie are set for the length of an Execute call and
 * null after it.
 */
#include "entry/screens/tsaisiekilometrique.h"

#include "entry/options/calculsignale.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/tindividucorrige.h"
#include "entry/screens/champkilometrique.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/clavierdialogue.h"
#include "entry/screens/membresfenetre.h"
#include "entry/screens/ouvertureetude.h"
#include "entry/screens/tmonmask.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* kiloPanneau(QWidget* parent, const char* nom)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

// The arrow under the character being keyed, on a transparent ground.
QPixmap FlecheCurseurKilo()
{
    QPixmap image(21, 20);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0));
    // The tip is at x = 10, the middle of the 21 pixels, and points up at the field above. Curseur
    // and Img take the same 21 by 20 size, so a larger drawing would be cropped.
    p.drawPolygon(QPolygon({QPoint(10, 0), QPoint(20, 12), QPoint(14, 12), QPoint(14, 19), QPoint(6, 19),
                            QPoint(6, 12), QPoint(0, 12)}));
    return image;
}

// The bracket over the slots of a closed question taking several answers.
class TKiloAccolade : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(128, 0, 0), 1));
        // The last visible column is width() - 1; a leg drawn at width() would fall outside the
        // widget. The bottom stays open, towards the slots.
        const int d = width() - 1;
        p.drawLine(0, 0, d, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.drawLine(d, 0, d, height() - 1);
    }
};

} // namespace

// Creates the fixed parts: menu, toolbar, question band, scrolling area and status line. Rows and
// column headers depend on the questionnaire and are added during Execute. The widgets made here
// end up with a Qt parent, which deletes them with the dialog.
TSaisieKilometrique::TSaisieKilometrique(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaisieKilometrique"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Saisie Kilométrique"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    principal->setMenuBar(MainMenu1);
    QMenu* fichier = MainMenu1->addMenu(QStringLiteral("&Fichier"));
    // An entry made here is also added to the dialog itself, so its shortcut does not depend on
    // the menu alone. Confirmation1 and SautAutomatique1 start checked, the other checkable
    // entries unchecked.
    const auto action = [this, fichier](const char* nom, const QString& legende, bool coche) {
        QAction* a = fichier->addAction(legende);
        a->setObjectName(QString::fromLatin1(nom));
        a->setCheckable(coche);
        a->setChecked(coche && (qstrcmp(nom, "Confirmation1") == 0 || qstrcmp(nom, "SautAutomatique1") == 0));
        addAction(a);
        return a;
    };
    Confirmation1 = action("Confirmation1", QStringLiteral("&Confirmation des enregistrements"), true);
    SautAutomatique1 = action("SautAutomatique1", QStringLiteral("Saut &automatique"), true);
    EmettreSon1 = action("EmettreSon1", QStringLiteral("Emettre un son en cas d'erreur"), true);
    ImprimerFiches1 = action("ImprimerFiches1", QStringLiteral("Imprimer les fiches saisies"), true);
    Historique1 = action("Historique1", QStringLiteral("&Historique"), false);
    QAction* imprimante = action("ChoixImprimante1", QStringLiteral("Choix de l'imprimante"), false);
    imprimante->setVisible(false);
    ModifierEnrichissement1 =
        action("ModifierEnrichissement1", QStringLiteral("Modifier Enrichissement"), false);
    ModifierEnrichissement1->setShortcut(Qt::Key_F11);
    Rechercher1 = action("Rechercher1", QStringLiteral("Rechercher"), false);
    Rechercher1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    fichier->addSeparator();
    Quitter1 = action("Quitter1", QStringLiteral("&Quitter"), false);
    QMenu* aide = MainMenu1->addMenu(QStringLiteral("&?"));
    APropos1 = aide->addAction(QStringLiteral("&A propos..."));
    APropos1->setObjectName(QStringLiteral("APropos1"));

    PanelBarreOutils = kiloPanneau(this, "PanelBarreOutils");
    PanelBarreOutils->setFixedHeight(32);
    auto* barre = new QHBoxLayout(PanelBarreOutils);
    barre->setContentsMargins(2, 2, 2, 2);
    sbRAZ = new QToolButton(PanelBarreOutils);
    sbRAZ->setObjectName(QStringLiteral("sbRAZ"));
    sbRAZ->setAutoRaise(true);
    sbRAZ->setToolTip(QStringLiteral("Mettre la fiche courante à zéro"));
    // Without focus of its own, the button can be clicked while the keyboard stays in the field
    // being keyed. EnrichBtn and lb_Reponses are set up the same way.
    sbRAZ->setFocusPolicy(Qt::NoFocus);
    barre->addWidget(sbRAZ);
    barre->addStretch();
    PanelQuit = kiloPanneau(PanelBarreOutils, "PanelQuit");
    PanelQuit->setFixedWidth(80);
    auto* quit = new QHBoxLayout(PanelQuit);
    quit->setContentsMargins(0, 0, 0, 0);
    ImageQuit = new QLabel(PanelQuit);
    ImageQuit->setObjectName(QStringLiteral("ImageQuit"));
    Label1 = new QLabel(QStringLiteral("Quitter"), PanelQuit);
    Label1->setObjectName(QStringLiteral("Label1"));
    quit->addWidget(ImageQuit);
    quit->addWidget(Label1);
    barre->addWidget(PanelQuit);
    principal->addWidget(PanelBarreOutils);

    Splitter_Question_Reponses = new QSplitter(Qt::Vertical, this);
    Splitter_Question_Reponses->setObjectName(QStringLiteral("Splitter_Question_Reponses"));
    PanelQuestion = kiloPanneau(Splitter_Question_Reponses, "PanelQuestion");
    auto* question = new QVBoxLayout(PanelQuestion);
    question->setContentsMargins(10, 10, 10, 10);
    Memo1 = new QPlainTextEdit(PanelQuestion);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFrameStyle(0);
    // The title reads as part of its grey band, white and bold.
    PanelQuestion->setAutoFillBackground(true);
    PanelQuestion->setPalette(QPalette(Qt::gray));
    {
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, Qt::gray);
        p.setColor(QPalette::Text, Qt::white);
        Memo1->setPalette(p);
        QFont titre(QStringLiteral("MS Sans Serif"));
        titre.setPixelSize(13);
        titre.setBold(true);
        Memo1->setFont(titre);
        Memo1->viewport()->setCursor(Qt::ArrowCursor);
    }
    question->addWidget(Memo1);
    // Never shown: the row fields are measured with its font.
    CV = kiloPanneau(PanelQuestion, "CV");
    QFont mesure(QStringLiteral("SimSun"));
    mesure.setPixelSize(13);
    CV->setFont(mesure);
    CV->hide();
    Splitter_Question_Reponses->addWidget(PanelQuestion);

    Splitter_Saisie_Reponses = new QSplitter(Qt::Vertical, Splitter_Question_Reponses);
    Splitter_Saisie_Reponses->setObjectName(QStringLiteral("Splitter_Saisie_Reponses"));
    ScrollParent = new QScrollArea(Splitter_Saisie_Reponses);
    ScrollParent->setObjectName(QStringLiteral("ScrollParent"));
    ScrollParent->setFocusPolicy(Qt::NoFocus);
    {
        // Money green shows around the rows.
        QPalette p = ScrollParent->palette();
        p.setColor(QPalette::Window, QColor(192, 220, 192));
        ScrollParent->setPalette(p);
        ScrollParent->setBackgroundRole(QPalette::Window);
    }
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. The row fields, labels and headers are its children.
    LePanelQuestionnaire = kiloPanneau(nullptr, "LePanelQuestionnaire");
    LePanelQuestionnaire->setAutoFillBackground(true);
    LePanelQuestionnaire->setPalette(QPalette(Qt::white));
    LePanelQuestionnaire->resize(1300, 500);
    ScrollParent->setWidget(LePanelQuestionnaire);
    // A child of the scrolled panel, so the arrow travels with the rows when the area scrolls.
    Curseur = kiloPanneau(LePanelQuestionnaire, "Curseur");
    Curseur->setGeometry(0, 0, 21, 20);
    Img = new QLabel(Curseur);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setAttribute(Qt::WA_TranslucentBackground);
    Img->setPixmap(FlecheCurseurKilo());
    Img->setGeometry(0, 0, 21, 20);
    PanelScrolDroite = kiloPanneau(LePanelQuestionnaire, "PanelScrolDroite");
    PanelScrolDroite->hide();
    Splitter_Saisie_Reponses->addWidget(ScrollParent);

    PanelReponse = kiloPanneau(Splitter_Saisie_Reponses, "PanelReponse");
    auto* reponse = new QVBoxLayout(PanelReponse);
    auto* panel1 = kiloPanneau(PanelReponse, "Panel1");
    auto* entete = new QHBoxLayout(panel1);
    entete->setContentsMargins(0, 0, 0, 0);
    lblReponses = new QLabel(QStringLiteral("Reponses :"), panel1);
    lblReponses->setObjectName(QStringLiteral("lblReponses"));
    LblInfo = new QLabel(panel1);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    EnrichBtn = new QPushButton(QStringLiteral("&Enrichissement"), panel1);
    EnrichBtn->setObjectName(QStringLiteral("EnrichBtn"));
    EnrichBtn->setFocusPolicy(Qt::NoFocus);
    entete->addWidget(lblReponses);
    entete->addWidget(LblInfo);
    entete->addStretch();
    entete->addWidget(EnrichBtn);
    reponse->addWidget(panel1);
    Edit1 = new QLineEdit(PanelReponse);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    reponse->addWidget(Edit1);
    pa_rep = kiloPanneau(PanelReponse, "pa_rep");
    auto* rep = new QVBoxLayout(pa_rep);
    rep->setContentsMargins(0, 0, 0, 0);
    lb_Reponses = new QListWidget(pa_rep);
    lb_Reponses->setObjectName(QStringLiteral("lb_Reponses"));
    lb_Reponses->setFocusPolicy(Qt::NoFocus);
    rep->addWidget(lb_Reponses);
    reponse->addWidget(pa_rep, 1);
    Splitter_Saisie_Reponses->addWidget(PanelReponse);
    Splitter_Question_Reponses->addWidget(Splitter_Saisie_Reponses);
    // QSplitter shares out its real height in proportion to these figures: 141 out of 741 gives
    // the question band about a fifth, as far as minimum sizes permit.
    Splitter_Question_Reponses->setSizes({141, 600});
    Splitter_Saisie_Reponses->setSizes({217, 300});
    principal->addWidget(Splitter_Question_Reponses, 1);

    auto* panelBas = kiloPanneau(this, "PanelBas");
    panelBas->setFixedHeight(22);
    auto* bas = new QHBoxLayout(panelBas);
    bas->setContentsMargins(0, 0, 0, 0);
    LblNoInd = new QLabel(panelBas);
    LblNoInd->setObjectName(QStringLiteral("LblNoInd"));
    LblNoInd->setFixedWidth(300);
    LblNoInd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblErreur = new QLabel(panelBas);
    LblErreur->setObjectName(QStringLiteral("LblErreur"));
    LblErreur->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bas->addWidget(LblNoInd);
    bas->addWidget(LblErreur, 1);
    principal->addWidget(panelBas);

    PopupEnrichi = new QMenu(this);
    PopupEnrichi->setObjectName(QStringLiteral("PopupEnrichi"));
    QAction* enrichir = PopupEnrichi->addAction(QStringLiteral("Enrichir"));
    enrichir->setObjectName(QStringLiteral("Enrichir1"));

    connect(sbRAZ, &QToolButton::clicked, this, CommandeGardee(this, &TSaisieKilometrique::sbRAZClick));
    connect(Quitter1, &QAction::triggered, this, &QDialog::close);
    connect(APropos1, &QAction::triggered, this, CommandeGardee(this, [this] {
                // With no handler installed in OnAPropos the entry does nothing.
                if (OnAPropos)
                    OnAPropos(GetDossierProgramme() + QStringLiteral("VultarFra5_5.chm"),
                              QStringLiteral("Saisie"));
            }));
    connect(Historique1, &QAction::triggered, this,
            CommandeGardee(this, &TSaisieKilometrique::Historique1Click));
    connect(ModifierEnrichissement1, &QAction::triggered, this,
            CommandeGardee(this, &TSaisieKilometrique::ModifierEnrichissement1Click));
    connect(Rechercher1, &QAction::triggered, this,
            CommandeGardee(this, &TSaisieKilometrique::Rechercher1Click));
    connect(EnrichBtn, &QPushButton::clicked, this,
            CommandeGardee(this, &TSaisieKilometrique::EnrichBtnClick));
    connect(enrichir, &QAction::triggered, this, CommandeGardee(this, &TSaisieKilometrique::EnrichBtnClick));
    connect(lb_Reponses, &QListWidget::itemDoubleClicked, this,
            CommandeGardee(this, &TSaisieKilometrique::lb_ReponsesDblClick));
    // QLabel and QWidget have no clicked signal, so eventFilter turns a mouse release on one of
    // these three into close().
    for (QWidget* w : std::initializer_list<QWidget*>{ImageQuit, Label1, PanelQuit})
        w->installEventFilter(this);
}

TSaisieKilometrique::~TSaisieKilometrique() = default;

// Zero while no questionnaire is attached, which makes the loops from 1 to NbQuestions() do
// nothing and QuestionCourante return null.
qint32 TSaisieKilometrique::NbQuestions() const
{
    return Param ? Param->GetNBChamps() : 0;
}

// Questions count from 1. FQuestion is 0 after Archive and at the start of showEvent, and the
// result is then null, so callers must test it.
TVultarQuestion* TSaisieKilometrique::QuestionCourante() const
{
    return FQuestion >= 1 && FQuestion <= NbQuestions() ? Param->GetQuestion(FQuestion) : nullptr;
}

qint32 TSaisieKilometrique::LargeurCar(QChar c) const
{
    return QFontMetrics(CV->font()).horizontalAdvance(c);
}

// Leaves a data set that is already open for writing alone. Otherwise it closes it first, so that
// the read-only flag changes while closed, and reopens it. The result is the state read back
// afterwards, not an assumption that opening worked.
bool TSaisieKilometrique::OuvreDonnees()
{
    if (!Saisie->Ouvert() || Saisie->ReadOnly()) {
        Saisie->SetOuvert(false);
        Saisie->SetReadOnly(false);
        Saisie->SetOuvert(true);
    }
    return Saisie->Ouvert();
}

// Keys into a data set lent by the caller. Its open and read-only states, and the open state of
// its questionnaire, are noted first and put back once the modal loop ends. H is the number of
// history rows, B the starting state of EmettreSon1, and the result is the value FQuestion has
// when the screen closes.
qint32 TSaisieKilometrique::Execute(TvultarSaisie* Sa, qint32 /*Q*/, qint32 H, bool B)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    Saisie = Sa;
    Param = Sa->Param();
    FDonneesOuvertes = Sa->Ouvert();
    FDonneesLecture = Sa->ReadOnly();
    const bool paramOuvert = Param->EstOuvert();
    const qint32 nombre = Sa->NombreIndividu();
    // A respondent taken up again must still exist. With 12 stored, FIndividuRepris = 5 keys
    // number 5 again, while 15 falls back to 0 and the row becomes number 13.
    if (FIndividuRepris > nombre)
        FIndividuRepris = 0;
    const qint32 numero = FIndividuRepris > 0 ? FIndividuRepris : nombre + 1;
    LblNoInd->setText(QStringLiteral("   Saisie de l'individu %1").arg(numero));
    HauteurLigne = 30;
    FPremierEnregistre = 0;
    TailleHisto = H;
    EmettreSon1->setChecked(B);

    // The history is read through the same question objects that hold the answers in progress.
    // These are saved here and given back after RAZTotal, just before ConstruitLigne copies them
    // into the fields.
    TReponsesGardees gardees = GardeReponses();
    // The history is read in read-only mode, then the data set is reopened for writing. Both
    // changes of mode happen between a close and an open.
    Sa->SetOuvert(false);
    Sa->SetReadOnly(true);
    Sa->SetOuvert(true);
    // Takes the last H respondents: with 12 stored and H = 5 the start is 12 - 5 + 1 = 8, giving 8
    // to 12. With 3 stored the sum gives -1, raised to 1.
    if (H > 0 && nombre > 0)
        LitHistorique(qMax(1, nombre - H + 1), nombre);
    Sa->SetOuvert(false);
    Sa->SetReadOnly(false);
    Sa->SetOuvert(true);

    Param->RAZTotal();
    setWindowTitle(Sa->NomComplet());
    RendReponses(gardees);
    ConstruitLigne(numero);
    ConstruitEntete();
    FFermetureAcceptee = false;
    MembresFenetre::SignaleUneFois(*Param);
    exec();

    // Closed first, so that the caller's read-only flag returns on a closed data set before its
    // open state does.
    Saisie->SetOuvert(false);
    Saisie->SetReadOnly(FDonneesLecture);
    Saisie->SetOuvert(FDonneesOuvertes);
    Param->SetEstOuvert(paramOuvert);
    Param = nullptr;
    Saisie = nullptr;
    // Lets the next showEvent start again at question 1.
    EstVisible = false;
    return FQuestion;
}

// Opens a study by name into local objects instead of borrowing the caller's. The row keyed is the
// one after the last stored respondent, and the history length is whatever TailleHisto already
// holds. A visible Qui is hidden first and is not shown again here.
void TSaisieKilometrique::Execute(QWidget* Qui, const QString& Nom)
{
    if (Qui && Qui->isVisible())
        Qui->hide();
    TvultarParam param;
    TvultarSaisie saisie;
    LieEtudeEnEcriture(param, saisie, Nom);
    Param = &param;
    Saisie = &saisie;
    // Declared after param and saisie, so it is destroyed before them: the data is closed and
    // detached from param while both still exist. Being a destructor, it also covers the early
    // return below and an exception, and leaves no pointer to the dead locals in the dialog.
    struct TKiloLibere
    {
        TSaisieKilometrique* k;
        TvultarSaisie& s;
        ~TKiloLibere()
        {
            s.SetOuvert(false);
            s.SetParam(nullptr);
            k->Param = nullptr;
            k->Saisie = nullptr;
            k->EstVisible = false;
        }
    } libere{this, saisie};
    if (param.GetNBChamps() == 0) {
        ShowMessageBox(QStringLiteral("Ce fichier ne contient pas de questions\nImpossible de saisir"),
                       QStringLiteral("Saisie"), MB_OK);
        return;
    }
    SignaleFormulesRefusees(param);
    setWindowState(windowState() | Qt::WindowMaximized);
    param.RAZTotal();
    saisie.SetOuvert(true);
    const qint32 nombre = saisie.NombreIndividu();
    LblNoInd->setText(QStringLiteral("   Saisie de l'individu %1").arg(nombre + 1));
    HauteurLigne = 30;
    if (TailleHisto > 0 && nombre > 0)
        LitHistorique(qMax(1, nombre - TailleHisto + 1), nombre);
    // Needed a second time because the questions still hold the last history row, and
    // ConstruitLigne fills the new fields from them.
    param.RAZTotal();
    setWindowTitle(saisie.NomComplet());
    ConstruitLigne(nombre + 1);
    ConstruitEntete();
    MembresFenetre::SignaleUneFois(param);
    exec();
}

// Both bounds are included, and nothing happens when de is above a. A history row is built exactly
// like a keyed one, then archived; SetIndividu has to come before ConstruitLigne, which takes its
// texts from the questions.
void TSaisieKilometrique::LitHistorique(qint32 de, qint32 a)
{
    for (qint32 n = de; n <= a; ++n) {
        // The respondent taken up again is the row being keyed, not one
        // of its history.
        if (n == FIndividuRepris)
            continue;
        // Passing through 0 makes the next call a change of respondent even if n was already the
        // current one.
        Saisie->SetIndividu(0);
        Saisie->SetIndividu(n);
        ConstruitLigne(n);
        Archive();
    }
}

// Saves text and both flags in question order, so question i sits at index i - 1, together with
// the answers the route set aside. It goes with one later call to RendReponses, which moves those
// set-aside answers out of the result.
TSaisieKilometrique::TReponsesGardees TSaisieKilometrique::GardeReponses()
{
    TReponsesGardees r;
    for (qint32 i = 1; i <= NbQuestions(); ++i) {
        TVultarQuestion* q = Param->GetQuestion(i);
        r.Reponses.push_back({q->GetAsString(), q->GetNSP(), q->Nc()});
    }
    // Reading the history rows drops what the route set aside: it goes
    // with the row being keyed.
    r.Ecartees = Param->PrendReponsesEcartees();
    return r;
}

// Stops at the shorter of the question list and the saved list. The text goes back before the
// flags, so the flags have the last word; an answer saved with both NSP and Nc comes back with Nc
// alone.
void TSaisieKilometrique::RendReponses(TReponsesGardees& r)
{
    for (qint32 i = 1; i <= NbQuestions() && i <= qint32(r.Reponses.size()); ++i) {
        TVultarQuestion* q = Param->GetQuestion(i);
        const TReponseGardee& g = r.Reponses[size_t(i - 1)];
        q->SetString(g.Texte);
        // The flags as they were, not on top of what the last history row
        // left: marking not concerned keeps a "not answered" already there,
        // and a question holding both is neither to the end of the route.
        q->SetNSP(g.NSP);
        if (g.Nc) {
            q->SetNSP(false);
            q->Setnc(true);
        }
    }
    Param->RendReponsesEcartees(std::move(r.Ecartees));
    // A moved-from container may still hold something; clearing it leaves r empty for certain.
    r.Ecartees.clear();
}

// Creates one field at the current HauteurLigne and connects its events. Question and answer slot
// count from 1: Champ_12_3_2 is the second slot of question 3 for respondent 12. The panel owns
// the field, and SupprimeLigneAncienne deletes it earlier when its row leaves the history.
TMonMask* TSaisieKilometrique::NouveauChamp(qint32 x, qint32 individu, qint32 question, qint32 reponse)
{
    auto* m = new TMonMask(LePanelQuestionnaire);
    m->setObjectName(QStringLiteral("Champ_%1_%2_%3").arg(individu).arg(question).arg(reponse));
    m->move(x, HauteurLigne);
    m->Individu = individu;
    m->Question = question;
    m->Reponse = reponse;
    m->PopupEnrichi = PopupEnrichi;
    ChampReponse::BipSurRefus(m);
    m->installEventFilter(this);
    connect(m, &TMonMask::Entree, this, [this](TMonMask* c) { GardeCommande([this, c] { ChampEntre(c); }); });
    // A click past the typed text sends the caret to the start: with a real length of 2, position
    // 5 becomes 0 and position 1 stays. Deactivated fields are left alone.
    connect(m, &TMonMask::Clic, this, [this](TMonMask* c) {
        if (!c->EstDesactive() && c->cursorPosition() > c->LongueurReel())
            c->setCursorPosition(0);
    });
    connect(m, &TMonMask::DoubleClic, this,
            [this](TMonMask* c) { GardeCommande([this, c] { Corrige(c); }); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m->show();
    return m;
}

// Lays out one row from what the questions hold at this moment. LesPanels receives every field of
// the row, MaskEditQuestion just the first field of a question, and DebPanel the left edge of each
// question plus a closing mark. The caller must therefore have loaded or cleared the questions
// beforehand.
void TSaisieKilometrique::ConstruitLigne(qint32 n)
{
    auto* label = new QLabel(TexteNumeroLigne(n), LePanelQuestionnaire);
    label->move(16, HauteurLigne + 4);
    label->adjustSize();
    label->show();
    LesLabels.push_back(label);
    // Drops pointers, not widgets: the fields of an archived row live on in LaListeDesLignes.
    LesPanels.clear();
    DebPanel.clear();
    MaskEditQuestion.clear();
    const qint32 w9 = LargeurCar(u'9');
    const qint32 wM = LargeurCar(u'M');
    // The history rows are built before the form shows maximised: every row
    // measures against the width it will have, so that columns stay under
    // their headers.
    const qint32 largeurForme =
        !isVisible() && screen() != nullptr ? qMax(width(), screen()->availableGeometry().width()) : width();
    // The respondent's number stands apart from the first answer, whatever
    // the width of its digits in the screen's font: every row's label is
    // six digits, so every row starts its fields at the same place.
    qint32 x = qMax(60, 16 + QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("000000")) + 12);
    for (qint32 i = 1; i <= NbQuestions(); ++i) {
        TVultarQuestion* q = Param->GetQuestion(i);
        DebPanel.append(x);
        const TChampKilo c = DescriptionChampKilo(q, 1);
        TMonMask* m = NouveauChamp(x, n, i, 1);
        MaskEditQuestion.push_back(m);
        LesPanels.push_back(m);
        TStxQuestionP* stx = q->VoirQuestion();
        m->Obligatoire = stx && stx->Obligatoire;
        m->SetMasqueKilo(c.Masque, c.Longueur);
        qint32 largeur = 0;
        switch (c.Genre) {
        case TGenreChampKilo::Quali:
        case TGenreChampKilo::Quanti:
            // Three digits of 7 pixels give 3 * 7 + 6 = 27.
            largeur = c.Longueur * w9 + 6;
            break;
        case TGenreChampKilo::Texte:
            largeur = c.Longueur * wM + 6;
            // Keeps a long text from taking more than half the form: on 1200 pixels a width of 700
            // becomes 600, and 600 stays as it is.
            if (largeurForme < 2 * largeur)
                largeur = largeurForme / 2;
            break;
        case TGenreChampKilo::Date:
        case TGenreChampKilo::Heure:
            largeur = c.Longueur * wM + 6;
            break;
        case TGenreChampKilo::Autre:
            // Measured in digits, not blanks: a value of the format's width
            // reads whole.
            largeur = c.Longueur * w9 + 6;
            m->setEnabled(false);
            break;
        }
        m->setFixedWidth(largeur);
        // A field of the Autre kind is disabled above and just displays its value, so it goes
        // through MontreValeur; the others receive theirs through SetTexte.
        if (c.Genre == TGenreChampKilo::Autre)
            m->MontreValeur(c.Texte);
        else
            m->SetTexte(c.Texte);
        // ConstruitEntete subtracts this same gap of 10 to find where a column ends, so the two
        // must change together.
        x += largeur + 10;
        auto* ql = dynamic_cast<TvultarQuali*>(q);
        if (!ql)
            continue;
        m->IsMultiple = ql->NbrRep > 1;
        m->QualiEnrichissable = ql->Enrichie;
        TStxQuali* sq = q->VoirQuali();
        // Slot 1 exists already, so a question with one answer adds nothing here. The further
        // slots reuse the width of the first and stay out of MaskEditQuestion, which keeps one
        // entry per question.
        for (qint32 k = 2; k <= ql->NbrRep; ++k) {
            const TChampKilo ck = DescriptionChampKilo(q, k);
            TMonMask* s = NouveauChamp(x, n, i, k);
            s->IsMultiple = true;
            s->QualiEnrichissable = ql->Enrichie;
            // Slots up to the minimum are mandatory if the question is. With Min = 3, slots 2 and
            // 3 pass (1 < 3, 2 < 3) and slot 4 does not (3 < 3). Slot 1 follows Obligatoire alone.
            s->Obligatoire = m->Obligatoire && sq && k - 1 < sq->Min;
            s->SetMasqueKilo(ck.Masque, ck.Longueur);
            s->setFixedWidth(largeur);
            s->SetTexte(ck.Texte);
            LesPanels.push_back(s);
            x += largeur + 10;
        }
    }
    // The closing mark gives the last question a right edge; ConstruitEntete reads DebPanel[i] as
    // the end of question i.
    DebPanel.append(x);
    Curseur->move(Curseur->x(), HauteurLigne + 20);
    // Rows are 23 pixels apart, at 30, 53, 76 and so on. SupprimeLigneAncienne shifts by the same
    // 23, so changing one means changing the other.
    HauteurLigne += 23;
    // The width can grow here but not shrink, while the height follows the arrow so that some room
    // stays below the row.
    LePanelQuestionnaire->resize(qMax(LePanelQuestionnaire->width(), x + 60), Curseur->y() + 50);
}

// Replaces the column numbers and brackets using DebPanel, so it needs a row that has been built
// and not yet archived. After Archive, DebPanel is empty and the call just removes the old
// headers.
void TSaisieKilometrique::ConstruitEntete()
{
    qDeleteAll(FEntetes);
    FEntetes.clear();
    if (DebPanel.isEmpty())
        return;
    const qint32 fin = DebPanel.last();
    // Sets the exact width, so unlike ConstruitLigne it can also narrow the panel.
    LePanelQuestionnaire->resize(fin + 60, LePanelQuestionnaire->height());
    QFont f(QStringLiteral("SimSun"));
    f.setPixelSize(13);
    for (qint32 i = 1; i <= NbQuestions() && i < DebPanel.size(); ++i) {
        const qint32 gauche = DebPanel[i - 1];
        const qint32 suivant = DebPanel[i];
        auto* ql = dynamic_cast<TvultarQuali*>(Param->GetQuestion(i));
        if (ql && ql->NbrRep > 1) {
            auto* accolade = new TKiloAccolade(LePanelQuestionnaire);
            // With a column starting at 100 and the next at 180, the slots end at 170 and the
            // bracket is 180 - 11 - 100 = 69 wide, just short of that edge. The floor of 1 keeps
            // the width positive.
            accolade->setGeometry(gauche, 24, qMax(1, suivant - 11 - gauche), 5);
            accolade->show();
            FEntetes.append(accolade);
        }
        auto* numero = new QLabel(QString::number(i), LePanelQuestionnaire);
        numero->setObjectName(QStringLiteral("Entete%1").arg(i));
        numero->setFont(f);
        numero->adjustSize();
        numero->setFixedHeight(22);
        // Centres the number over the fields without the gap: (100 + 180 - 10) / 2 = 135, so a
        // label 14 wide starts at 128.
        const qint32 centre = (gauche + suivant - 10) / 2;
        numero->move(centre - numero->width() / 2, 10);
        numero->show();
        FEntetes.append(numero);
    }
}

// Turns the current row into history: its fields are deactivated, the row joins the list, and the
// oldest rows go until TailleHisto remain. With TailleHisto = 5 the sixth archived row removes the
// first; with 0 the row goes at once.
void TSaisieKilometrique::Archive()
{
    for (TMonMask* m : LesPanels)
        m->Desactive(true);
    LaListeDesLignes.push_back(LesPanels);
    // Must be emptied before old rows are removed. DecaleLignes moves both LaListeDesLignes and
    // LesPanels, so a row still present in both would be shifted twice.
    LesPanels.clear();
    DebPanel.clear();
    MaskEditQuestion.clear();
    while (qint32(LaListeDesLignes.size()) > TailleHisto)
        SupprimeLigneAncienne();
    FQuestion = 0;
}

// Deletes the oldest row with its number, then closes the gap. LesLabels is filled in the same
// order as the rows, so the first label belongs to the first row.
void TSaisieKilometrique::SupprimeLigneAncienne()
{
    if (LaListeDesLignes.empty())
        return;
    for (TMonMask* m : LaListeDesLignes.front()) {
        // The current field may belong to this row; without the reset LeMaskEditCourant would
        // point to a deleted widget.
        if (m == LeMaskEditCourant)
            LeMaskEditCourant = nullptr;
        delete m;
    }
    LaListeDesLignes.erase(LaListeDesLignes.begin());
    if (!LesLabels.empty()) {
        delete LesLabels.front();
        LesLabels.erase(LesLabels.begin());
    }
    DecaleLignes(-23);
}

// Moves the rows, their numbers, the arrow and HauteurLigne together, so the next row lands in
// line. After six rows HauteurLigne is 30 + 6 * 23 = 168; removing the first brings the second
// from 53 to 30 and HauteurLigne to 145.
void TSaisieKilometrique::DecaleLignes(qint32 dy)
{
    for (auto& ligne : LaListeDesLignes)
        for (TMonMask* m : ligne)
            m->move(m->x(), m->y() + dy);
    // While correcting, the row being keyed is one of the history rows.
    if (!Correction)
        for (TMonMask* m : LesPanels)
            m->move(m->x(), m->y() + dy);
    for (QLabel* l : LesLabels)
        l->move(l->x(), l->y() + dy);
    HauteurLigne += dy;
    Curseur->move(Curseur->x(), Curseur->y() + dy);
}

void TSaisieKilometrique::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Whatever was done to it meanwhile, the screen comes back maximised.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TSaisieKilometrique::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come again within the same session, for instance when a minimised window is
    // restored. EstVisible keeps that from sending the user back to question 1.
    if (EstVisible)
        return;
    EstVisible = true;
    FQuestion = 0;
    GardeCommande([this] { AllerA(1); });
}

// When the focus is outside the row, these keys bring it back instead of reaching QDialog, where
// Enter could press a button. While Critique is set, or when a field has the focus, QDialog gets
// the key as usual.
void TSaisieKilometrique::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!Critique && qobject_cast<TMonMask*>(QApplication::focusWidget()) == nullptr) {
            GardeCommande([this] { RendClavierAuRang(); });
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TSaisieKilometrique::focusNextPrevChild(bool next)
{
    // The fields take no Tab focus of their own (the row moves on Tab's
    // release): from anywhere else Tab gives the keyboard back to the row.
    if (!Critique && qobject_cast<TMonMask*>(QApplication::focusWidget()) == nullptr && LeMaskEditCourant) {
        GardeCommande([this] { RendClavierAuRang(); });
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// Sees the events of the row fields and of the quit panel before they do. Returning true keeps an
// event from its widget, and false lets it through: letters, digits and the left and right arrows
// thus reach the field after AvantTouche has run.
bool TSaisieKilometrique::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == ImageQuit || objet == Label1 || objet == PanelQuit) {
        if (event->type() == QEvent::MouseButtonRelease)
            close();
        return false;
    }
    auto* champ = qobject_cast<TMonMask*>(objet);
    if (!champ)
        return QDialog::eventFilter(objet, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* e = static_cast<QKeyEvent*>(event);
        const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Qt can send a ShortcutOverride ahead of the KeyPress for the same key. Letting it pass
        // here makes AvantTouche run for the press alone, not twice.
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        GardeCommande([&] { AvantTouche(champ, e); });
        // The screen moves on key release: Tab and Enter must not move the
        // focus or press a default button on the way down.
        return tab || entree || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
               e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Holding a key down can produce repeated releases. These are skipped, so holding Tab
        // calls ApresTouche once, when the key really comes up.
        if (!e->isAutoRepeat())
            GardeCommande([&] { ApresTouche(champ, e); });
        return true;
    }
    return QDialog::eventFilter(objet, event);
}
