/*
 * Builds the whole touch entry window in code, runs it modally and keeps its frame, keys, closing
 * and inactivity time-out under control. Execute checks the document and the layout model before
 * showing anything; the show event then queues FormActivate, which loads the model and opens the
 * home screen. Actions, the deferred start and the time-out go through Garde, which counts the
 * commands under way, so that a time-out coming during one waits for its end. The time-out itself
 * is a wake-up timer compared with a deadline that an application-wide event filter pushes back at
 * each touch. Closing is the shared flag that tells every later step that the window is on its way
 * out.
 */
#include "entry/touch/tfrm_saisietactile.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/touch/habillagetactile.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "entry/touch/ttableauctrlsq.h"
#include "platform/applicationcontrol.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvtheme.h"

#include <limits>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// A surface painted and touched through the form's handlers.
class TPeintreTactile : public QWidget
{
public:
    // Both callbacks may be empty: a painter without `clic` ignores touches, and one without
    // `peint` draws nothing. They capture the form, so the painter must not outlive it; being its
    // descendant ensures that.
    TPeintreTactile(const QString& nom, QWidget* parent, std::function<void(QWidget&)> peint,
                    std::function<void()> clic = {})
        : QWidget(parent), FPeint(std::move(peint)), FClic(std::move(clic))
    {
        setObjectName(nom);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (FPeint)
            FPeint(*this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (FClic && e->button() == Qt::LeftButton)
            FClic();
    }

private:
    std::function<void(QWidget&)> FPeint;
    std::function<void()> FClic;
};

// A picture that runs its action when touched.
class TImageBouton : public QLabel
{
public:
    TImageBouton(const QString& nom, QWidget* parent, QAction* action) : QLabel(parent), FAction(action)
    {
        setObjectName(nom);
        // Stays hidden until other code gives it a picture and a place.
        hide();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt sends the release to the widget that took the press, wherever the finger ends. The
        // rectangle test drops a touch that slid off the picture before lifting.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            FAction->trigger();
    }

private:
    QAction* FAction;
};

QWidget* Panneau(const QString& nom, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(nom);
    return w;
}

// Removes margins and spacing so that neighbouring bands touch without a gap. It hands back the
// same layout, which lets a caller create, strip and fill it in one expression.
QBoxLayout* SansMarge(QBoxLayout* l)
{
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

} // namespace

TFrm_SaisieTactile::TFrm_SaisieTactile(QWidget* parent) : QDialog(parent)
{
    FormCreate();
}

// The body runs while the form's child widgets still exist, since the base class deletes them only
// afterwards. PInvisible has no parent, so nothing else would free it; it goes after the questions
// because hidden ones are parked on it.
TFrm_SaisieTactile::~TFrm_SaisieTactile()
{
    LiTableau.clear();
    LiQuest.clear();
    delete PInvisible;
}

// The order matters: the actions come first because the picture buttons and push buttons copy
// their pointers, then the frame, then the painters, then what lies over them.
void TFrm_SaisieTactile::FormCreate()
{
    setObjectName(QStringLiteral("Frm_SaisieTactile"));
    setWindowTitle(QStringLiteral("Saisie Tactile"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);

    // Fills the member through the reference and connects it through Garde, so that each command
    // is counted and its errors are reported. addAction is what makes the shortcut work, as no
    // menu holds these actions. An empty key sequence means no shortcut.
    auto action = [this](QAction*& a, const char* nom, const QString& texte, void (TFrm_SaisieTactile::*f)(),
                         QKeySequence raccourci = {}) {
        a = new QAction(texte, this);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(raccourci);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, f] { Garde([this, f] { (this->*f)(); }); });
    };
    action(Act_Valider, "Act_Valider", QStringLiteral("Valider"), &TFrm_SaisieTactile::Act_ValiderExecute);
    action(Act_Effacer, "Act_Effacer", QStringLiteral("Effacer"), &TFrm_SaisieTactile::Act_EffacerExecute);
    action(Act_Suiv, "Act_Suiv", QStringLiteral("Suivant"), &TFrm_SaisieTactile::Act_SuivExecute);
    action(Act_Prec, "Act_Prec", QStringLiteral("Précédent"), &TFrm_SaisieTactile::Act_PrecExecute,
           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    action(ActGoTo, "ActGoTo", QStringLiteral("AllerA"), &TFrm_SaisieTactile::ActGoToExecute,
           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G));
    action(Act_Debut, "Act_Debut", QStringLiteral("Début"), &TFrm_SaisieTactile::Act_DebutExecute);
    action(Act_Legende, "Act_Legende", QStringLiteral("Légende"), &TFrm_SaisieTactile::Act_LegendeExecute);
    action(Act_curseur, "Act_curseur", QStringLiteral("Affcihe/cache le curseur"),
           &TFrm_SaisieTactile::Act_curseurExecute, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));

    PGlobal = Panneau(QStringLiteral("PGlobal"), this);
    auto* global = SansMarge(new QVBoxLayout(PGlobal));
    PHaut = Panneau(QStringLiteral("PHaut"), PGlobal);
    PBas = Panneau(QStringLiteral("PBas"), PGlobal);
    auto* milieu = Panneau(QStringLiteral("PCentre"), PGlobal);
    global->addWidget(PHaut);
    // The stretch of 1 gives the centre all the height that the top and bottom bands leave; the
    // middle column gets the spare width in the same way below.
    global->addWidget(milieu, 1);
    global->addWidget(PBas);
    auto* ligne = SansMarge(new QHBoxLayout(milieu));
    PGauche = Panneau(QStringLiteral("PGauche"), milieu);
    PMilieuEtInfo = Panneau(QStringLiteral("PMilieuEtInfo"), milieu);
    PDroite = Panneau(QStringLiteral("PDroite"), milieu);
    ligne->addWidget(PGauche);
    ligne->addWidget(PMilieuEtInfo, 1);
    ligne->addWidget(PDroite);
    auto* colonne = SansMarge(new QVBoxLayout(PMilieuEtInfo));
    PTheme = Panneau(QStringLiteral("PTheme"), PMilieuEtInfo);
    PTheme->hide();
    Ltheme = new QLabel(PTheme);
    Ltheme->setObjectName(QStringLiteral("Ltheme"));
    PInfo = Panneau(QStringLiteral("PInfo"), PMilieuEtInfo);
    PInfo->hide();
    LInfo = new QLabel(PInfo);
    LInfo->setObjectName(QStringLiteral("LInfo"));
    SansMarge(new QHBoxLayout(PInfo))->addWidget(LInfo);
    PMilieu = Panneau(QStringLiteral("PMilieu"), PMilieuEtInfo);
    // PlaceInfo counts on this order: theme at 0, information at 1, questions at 2.
    colonne->addWidget(PTheme);
    colonne->addWidget(PInfo);
    colonne->addWidget(PMilieu, 1);

    // Each band's painter fills it.
    auto peintre = [this](QWidget* bande, const QString& nom, void (TFrm_SaisieTactile::*f)(QWidget&),
                          std::function<void()> clic = {}) {
        // The painter is the only widget in the band's layout and so follows its size. Pictures
        // and buttons added to the same band stay out of that layout and are placed by hand.
        auto* p = new TPeintreTactile(
            nom, bande, [this, f](QWidget& w) { (this->*f)(w); }, std::move(clic));
        SansMarge(new QHBoxLayout(bande))->addWidget(p);
        return p;
    };
    PBH = peintre(PHaut, QStringLiteral("PBH"), &TFrm_SaisieTactile::PBHPaint);
    PBB = peintre(PBas, QStringLiteral("PBB"), &TFrm_SaisieTactile::PBBPaint);
    PBG = peintre(PGauche, QStringLiteral("PBG"), &TFrm_SaisieTactile::PBGPaint);
    PBD = peintre(PDroite, QStringLiteral("PBD"), &TFrm_SaisieTactile::PBDPaint);
    // A touch on the bare centre carries no box; ClicCoche then acts only if the page starts with
    // a transition screen.
    PBC = peintre(PMilieu, QStringLiteral("PBC"), &TFrm_SaisieTactile::PBCPaint,
                  [this] { ClicCoche(nullptr); });
    auto image = [](const QString& nom, QWidget* parent) {
        auto* l = new QLabel(parent);
        l->setObjectName(nom);
        l->hide();
        return l;
    };
    // Created after the painters, these labels stack above them: Qt puts a later sibling on top.
    ImageHaut = image(QStringLiteral("ImageHaut"), PHaut);
    ImageBas = image(QStringLiteral("ImageBas"), PBas);
    ImageGauche = image(QStringLiteral("ImageGauche"), PGauche);
    ImageDroite = image(QStringLiteral("ImageDroite"), PDroite);
    ImageCentre = image(QStringLiteral("ImageCentre"), PMilieu);
    imgScreenShot = image(QStringLiteral("imgScreenShot"), this);

    Img_B_Prec = new TImageBouton(QStringLiteral("Img_B_Prec"), PBas, Act_Prec);
    Img_B_Valider = new TImageBouton(QStringLiteral("Img_B_Valider"), PBas, Act_Valider);
    Img_B_Annuler = new TImageBouton(QStringLiteral("Img_B_Annuler"), PBas, Act_Effacer);
    Img_B_Suiv = new TImageBouton(QStringLiteral("Img_B_Suiv"), PBas, Act_Suiv);
    Img_B_Debut = new TImageBouton(QStringLiteral("Img_B_Debut"), PBas, Act_Debut);
    Img_B_Legende = new TImageBouton(QStringLiteral("Img_B_Legende"), PBas, Act_Legende);
    // Without focus, a touched button leaves the cursor in the edit box being filled. Auto-default
    // is off so that Enter does not press one of them.
    auto bouton = [this](QPushButton*& b, const char* nom, QAction* a) {
        b = new QPushButton(a->text(), PBas);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
    };
    bouton(BPrior, "BPrior", Act_Prec);
    bouton(Bnext, "Bnext", Act_Suiv);
    bouton(BEffacer, "BEffacer", Act_Effacer);
    bouton(BValider, "BValider", Act_Valider);
    bouton(BDebut, "BDebut", Act_Debut);

    inactif = new QTimer(this);
    inactif->setObjectName(QStringLiteral("inactif"));
    // Single shot: after each wake-up InactifEcoule decides whether to start it again.
    inactif->setSingleShot(true);
    connect(inactif, &QTimer::timeout, this, [this] { InactifEcoule(); });

    accueil = new TFrm_Tactile_Accueil(this);
    // Escape between two respondents asks to leave, as on a page; leaving
    // closes the home screen with the form.
    accueil->OnEchap = [this] {
        // close() asks the quit question and may be refused, so Closing is read afterwards to
        // learn the answer. Ending the home screen lets the exec() in RetourAccueil return, and
        // that method stops there on Closing.
        close();
        if (Closing)
            accueil->done(QDialog::Rejected);
    };
    Clavier = new TClavierVirtuel(PMilieu);
    Clavier->hide();
    Clavier->SetOnEnterChar([this](QObject*) {
        // Enter on the keyboard frame moves on only when the page holds a single question; with
        // several, the others may still be unanswered.
        if (LiQuest.size() == 1)
            Garde([this] { Act_SuivExecute(); });
    });
    PCache = Panneau(QStringLiteral("PCache"), this);
    PCache->hide();
    // A parentless widget that is not shown here: whatever is moved into it disappears from the
    // page without being destroyed.
    PInvisible = new QWidget;
    PInvisible->resize(2000, 2000);
    langueActuelle = 0;
    // Comes last because it sets the cursor on the children that exist at the time of the call.
    SetcurseurVisible(false);
}

// Refuses to start, with a message, when the document lacks a question or the model file is not
// found; the window is then not shown. Otherwise it blocks in exec() until the form closes.
// `saisie` and `liste` are kept as plain pointers and must stay alive for the whole run.
void TFrm_SaisieTactile::Execute(TvultarSaisie* saisie, TLDVNode* liste, const QString& modelePCG)
{
    Saisie = saisie;
    ListeNode = liste;
    // Reset before the checks, so a refused start also reports that nothing was stored.
    FPremierEnregistre = 0;
    // The pages are made of the document's elements: a question it has no
    // element for would never be asked, and stored unanswered. A computed
    // one is worked out at the store whatever the pages hold.
    QList<qint32> sans = ListeNode->QuestionsSansMiseEnForme(*Saisie->Param());
    sans.removeIf([this](qint32 q) { return dynamic_cast<TvultarCalcul*>(Saisie->Param()->GetQuestion(q)); });
    if (!sans.isEmpty()) {
        const QString questions =
            sans.size() == 1 ? QStringLiteral("la question %1 sans sa mise en forme.").arg(sans.first())
                             : QStringLiteral("les questions %1 sans leur mise en forme.")
                                   .arg(TLDVNode::ListeDeQuestions(sans));
        ShowMessageBox(
            QStringLiteral("Le document de l'étude ne correspond plus à son questionnaire : la saisie "
                           "tactile ne peut pas présenter ") +
                questions + QStringLiteral(" Impossible de continuer."),
            MB_OK | MB_ICONERROR);
        return;
    }
    Modele = ResoutFichierModele(modelePCG);
    if (Modele.isEmpty() || !FileExists(Modele)) {
        ShowMessageBox(HabillageTactile::MessageModeleIntrouvable(modelePCG), MB_OK | MB_ICONERROR);
        return;
    }
    // Pictures named by the model are looked up from this folder, by GetFichierLangue for one.
    RepModele = ExtractFilePath(Modele);
    Param = Saisie->Param();
    ODVul = dynamic_cast<TOptionDocVultar*>(ListeNode->ParametresVultar());
    for (QWidget* w : {PHaut, PBas, PGauche, PDroite, PMilieu, PCache}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::white);
        w->setPalette(p);
        // A child widget does not paint its palette's background unless this is set, and the white
        // would not show.
        w->setAutoFillBackground(true);
    }
    // Keeps the indexes of the theme starts and ends in ascending order. The last element of the
    // document is not examined.
    LiTheme.Clear();
    for (int s = 0; s < ListeNode->Count() - 1; ++s) {
        TObjetDV* e = ListeNode->GetObjetDV(s);
        if (dynamic_cast<TDVTheme*>(e) || dynamic_cast<TDVFinTheme*>(e))
            LiTheme.Add(s);
    }
    // The filter sits on the application, so it also sees events of child controls and of dialogs.
    // It is installed only around exec(), to watch nothing once the run is over.
    qApp->installEventFilter(this);
    exec();
    qApp->removeEventFilter(this);
}

// Only observes: the event goes on to its target as usual. A key pressed in several nested widgets
// may pass here more than once, which merely restarts the same delay.
bool TFrm_SaisieTactile::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        // A stopped timer is not started by a touch, so the home screen and the dialogs that pause
        // the time-out stay without one.
        if (inactif->isActive() && o->isWidgetType())
            for (QWidget* w = static_cast<QWidget*>(o); w; w = w->parentWidget())
                if (w == this) {
                    DemarreInactif(FDelaiInactif);
                    break;
                }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// Sets the full delay that every later touch gives again, whereas ReprendInactif only sets the
// time left now. With a delay of 60000 and a dialog opened when 20000 remained, the timer resumes
// for 20000, and the next touch brings it back to 60000.
void TFrm_SaisieTactile::DemarreInactif(qint32 millisecondes)
{
    FDelaiInactif = millisecondes;
    ReprendInactif(millisecondes);
}

void TFrm_SaisieTactile::ReprendInactif(qint32 reste)
{
    // The deadline is written with the timer, because InactifEcoule trusts the deadline and not
    // the wake-up. A zero or negative rest fires at the next turn of the event loop.
    FEcheanceInactif = CurrentDateTime().addMSecs(reste);
    inactif->start(qMax(0, reste));
}

void TFrm_SaisieTactile::InactifEcoule()
{
    // Woken before the delay has passed since the last touch (the timer may
    // also run a little early): wait for the rest.
    const qint64 reste = CurrentDateTime().msecsTo(FEcheanceInactif);
    if (reste > 0) {
        // If the timer wakes 10 ms before the deadline, it is started again for 10 ms. The
        // difference is 64-bit while start() takes an int, hence the cap.
        inactif->start(int(qMin<qint64>(reste, std::numeric_limits<int>::max())));
        return;
    }
    inactif->stop();
    if (FProfondeurCommande > 0) {
        // A command waits in a message box of the page (a refused answer):
        // the box closes, and the time-out runs once the command is over,
        // for the page it was checking may be replaced under it.
        FInactifDiffere = true;
        FermeBoites();
        return;
    }
    Garde([this] { inactifTimer(); });
}

// Closes only visible QMessageBox descendants. Another kind of dialog stays open, and a deferred
// time-out then waits until its command ends by itself.
void TFrm_SaisieTactile::FermeBoites()
{
    for (QMessageBox* b : findChildren<QMessageBox*>())
        if (b->isVisible())
            b->done(QDialog::Rejected);
}

void TFrm_SaisieTactile::DisposeGlobal()
{
    // An invalid size, the initial state, means the whole form. For a 1920 x 1080 form and a
    // forced 1280 x 800, the margins of 640 and 280 are halved and the frame starts at 320, 140.
    if (FTailleForcee.isValid())
        PGlobal->setGeometry(HabillageTactile::Moitie(width() - FTailleForcee.width()),
                             HabillageTactile::Moitie(height() - FTailleForcee.height()),
                             FTailleForcee.width(), FTailleForcee.height());
    else
        PGlobal->setGeometry(rect());
    // Activates the layouts from the outside in, so that each works with the size its parent has
    // just received. Without this the bands would keep their old sizes until Qt handled the
    // pending layout requests.
    PGlobal->layout()->activate();
    PMilieuEtInfo->parentWidget()->layout()->activate();
    PMilieuEtInfo->layout()->activate();
}

void TFrm_SaisieTactile::PlaceInfo(bool haut)
{
    auto* colonne = static_cast<QBoxLayout*>(PMilieuEtInfo->layout());
    colonne->removeWidget(PInfo);
    // With PInfo taken out, two widgets remain: index 1 puts it between the theme and the
    // questions, index 2, the count, under the questions.
    colonne->insertWidget(haut ? 1 : colonne->count(), PInfo);
}

void TFrm_SaisieTactile::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    HabillageTactile::CouvreEcranTactile(*this);
    // The model is loaded once the form has its maximised size.
    QTimer::singleShot(0, this, [this] { Garde([this] { FormActivate(); }); });
}

void TFrm_SaisieTactile::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    DisposeGlobal();
}

// Queued at each show, it does nothing once Loaded or Closing is set. On success it enters the
// home screen's loop and returns only when that loop has ended.
void TFrm_SaisieTactile::FormActivate()
{
    if (Loaded || Closing)
        return;
    DisposeGlobal();
    if (ChargeModeleTactile()) {
        RetourAccueil();
        return;
    }
    ShowMessageBox(
        QStringLiteral("Problème les images du modèle n'ont pas été trouvée. Impossible de continuer."),
        MB_OK | MB_ICONERROR);
    ApplicationControl::Current().Terminate();
    Ferme();
}

// Counts the command while it runs, then runs a time-out that was put off during it. For instance,
// Act_Suiv raises the depth to 1 and waits in a message box; the time-out closes the box and sets
// FInactifDiffere; the command returns, the depth falls to 0 and inactifTimer runs. A nested
// command leaves the depth above 0, so the outermost one does this.
void TFrm_SaisieTactile::Garde(const std::function<void()>& commande)
{
    struct Profondeur
    {
        int& n;
        explicit Profondeur(int& v) : n(v) { ++n; }
        // The destructor lowers the count even if an exception passes, otherwise each later
        // time-out would be deferred.
        ~Profondeur() { --n; }
    };
    {
        Profondeur p(FProfondeurCommande);
        GardeCommande(commande);
    }
    if (FProfondeurCommande == 0 && FInactifDiffere && !Closing) {
        // Cleared first, so that one deferred time-out runs once.
        FInactifDiffere = false;
        Profondeur p(FProfondeurCommande);
        GardeCommande([this] { inactifTimer(); });
    }
}

void TFrm_SaisieTactile::Ferme()
{
    // Set before close(), which makes closeEvent skip the quit question.
    Closing = true;
    inactif->stop();
    close();
}

void TFrm_SaisieTactile::reject()
{
    // Esc and the window's close both go through the quit question.
    close();
}

// The base handler is not called: it would call reject(), which here calls close() again. Refusing
// the question ignores the event and leaves the window and its timer as they were.
void TFrm_SaisieTactile::closeEvent(QCloseEvent* e)
{
    if (!Closing && ShowMessageBox(QStringLiteral("Voulez-vous quitter la saisie ?"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
        e->ignore();
        return;
    }
    Closing = true;
    inactif->stop();
    e->accept();
    // Ends the exec() in Execute; accepting the event alone would not set the dialog's result.
    QDialog::done(QDialog::Rejected);
}

// Enter and Tab reach neither the base class nor the keyboard frame: their texts, 0x0D and 0x09,
// are below 0x20. Keys held with Ctrl or Alt go to the base class.
void TFrm_SaisieTactile::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    // Characters typed with no edit box focused go to the control bound to
    // the keyboard frame; Backspace deletes, other control characters are
    // dropped.
    if (e->key() == Qt::Key_Backspace) {
        // The blank is only a filler; the mode tcsSuppr is what asks for the deletion.
        Clavier->DoOnNewChar(this, QLatin1Char(' '), tcsSuppr);
        return;
    }
    for (QChar c : e->text())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            Clavier->DoOnNewChar(this, c, tcsCaractere);
}

void TFrm_SaisieTactile::SetcurseurVisible(bool v)
{
    FCurseurVisible = v;
    const QCursor curseur(v ? Qt::ArrowCursor : Qt::BlankCursor);
    setCursor(curseur);
    // Some children, such as edit boxes, have a cursor of their own that would replace the form's,
    // so each one is set.
    for (QWidget* w : findChildren<QWidget*>())
        w->setCursor(curseur);
    if (isVisible())
        QApplication::processEvents();
}

void TFrm_SaisieTactile::SetLeEdit(QObject* obj)
{
    // Any other object, null included, leaves the current edit box in place.
    if (auto* edit = qobject_cast<QLineEdit*>(obj))
        Clavier->FEdit = edit;
}

void TFrm_SaisieTactile::Act_curseurExecute()
{
    SetcurseurVisible(!FCurseurVisible);
}

void TFrm_SaisieTactile::CaptureEcran()
{
    // Has to be called before a picture dialog opens, so that the capture holds the bare page. The
    // label only stores the picture, which is then passed to the dialogs.
    imgScreenShot->setPixmap(grab());
}
