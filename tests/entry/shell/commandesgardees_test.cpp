// Every command of the main window run with its seams failing: no printer,
// every file dialog answering a folder that does not exist, every question
// answered by its negative button and every dialog cancelled. Whatever each
// command meets is reported in the message box; none may end the program or
// lose the respondent being entered.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/imprimanteessai.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/exception.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The refusing answer of a box: Cancel when it has one, else No, else OK.
qint32 Refus(const MessageBoxRequest& demande)
{
    switch (demande.Flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

class CommandesGardees : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);

        auto* sansImprimante =
            new ImprimanteEssai(Chemin(QStringLiteral("fiche.pdf")), {}, QString(), nullptr);
        TPrinterBackend::SetFabrique(
            [sansImprimante] { return std::unique_ptr<TPrinterBackend>(sansImprimante); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
    }
    void TearDown() override
    {
        LibereImprimanteCourante();
        FenetresTest::TearDown();
    }

    TFoPrinc f;
};

} // namespace

TEST_F(CommandesGardees, EveryCommandWithFailingSeamsKeepsTheProgramAndTheRespondent)
{
    // A respondent under way: the first answer given, the age typed.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 2);
    QTest::keyClicks(f.Edit1, QStringLiteral("44"));
    f.QuestSuiv(true);
    const qint32 question = f.Question();
    ASSERT_GT(question, 2);

    const QString nulle = Chemin(QStringLiteral("absent/dossier/fichier.txt"));
    QStringList boitesVues;
    struct Seams
    {
        FileDialogHandler Fichiers;
        MessageBoxHandler Boites;
        ~Seams()
        {
            SetFileDialogHandler(Fichiers);
            SetMessageBoxHandler(Boites);
        }
    } seams{SetFileDialogHandler([&](const FileDialogRequest&) { return nulle; }),
            SetMessageBoxHandler([&](const MessageBoxRequest& demande) {
                boitesVues << demande.Text;
                return Refus(demande);
            })};
    PiloteModal pilote; // without steps: every dialog is cancelled

    QStringList commandes;
    for (QAction* a : f.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        // "Remise à zéro" clears the respondent without asking: it is the
        // one command whose purpose is to lose it.
        if (!a->objectName().isEmpty() && a->menu() == nullptr && a->objectName() != QStringLiteral("ActRAZ"))
            commandes << a->objectName();
    ASSERT_GT(commandes.size(), 40);
    for (const QString& nom : commandes) {
        SCOPED_TRACE(nom.toStdString());
        try {
            f.Action(nom)->trigger();
        } catch (const RecordingApplicationControl::HaltRequested&) {
            ADD_FAILURE() << "the command halted the program";
        } catch (...) {
            ADD_FAILURE() << "an error crossed the command";
        }
        EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 0);
        // Some commands hand over to another screen and come back: the
        // window and its questionnaire are still there.
        ASSERT_NE(f.Param(), nullptr);
        EXPECT_TRUE(f.Param()->EstOuvert());
    }

    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("44"));
}

// A question asked while no window of the program is active (the main
// window is hidden while the quick and keyed entry screens run): the real
// box belongs to the main window, Non keeps the program and the respondent,
// and closing the box is not taken for the last window closing.
TEST_F(CommandesGardees, ABoxAnsweredNoWhileNoWindowIsActiveKeepsTheProgramAndTheRespondent)
{
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    QTest::keyClicks(f.Edit1, QStringLiteral("44"));
    f.QuestSuiv(true);
    ASSERT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("44"));

    QStringList vues;
    QPointer<QWidget> parent;
    const MessageBoxHandler avant = SetMessageBoxHandler([&](const MessageBoxRequest& demande) {
        vues << demande.Text;
        return ShowQtMessageBox(demande);
    });
    QTimer repond;
    repond.setInterval(0);
    QObject::connect(&repond, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        parent = box->parentWidget();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Non"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    repond.start();
    QSignalSpy derniere(qApp, &QGuiApplication::lastWindowClosed);
    f.hide();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QTimer::singleShot(0, [&] {
        f.close();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    repond.stop();
    SetMessageBoxHandler(avant);

    EXPECT_EQ(vues, QStringList{QStringLiteral("Sortie sans sauvegarder l'individu ?")});
    EXPECT_EQ(parent.data(), &f);
    EXPECT_EQ(derniere.count(), 0);
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 0);
    EXPECT_TRUE(f.Param()->EstOuvert());
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("44"));
}

// The dialogs the commands open, with the same failing seams: every button of
// each dialog is pressed in turn (a dialog opened from one of them is driven
// the same way, one level down, then cancelled). What a handler meets is
// reported; nothing crosses the event loop, the program stays and so does
// the respondent being entered.
TEST_F(CommandesGardees, EveryButtonOfTheCommandsDialogsKeepsTheProgramAndTheRespondent)
{
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    QTest::keyClicks(f.Edit1, QStringLiteral("44"));
    f.QuestSuiv(true);
    ASSERT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("44"));

    const QString nulle = Chemin(QStringLiteral("absent/dossier/fichier.txt"));
    struct Seams
    {
        FileDialogHandler Fichiers;
        MessageBoxHandler Boites;
        ~Seams()
        {
            SetFileDialogHandler(Fichiers);
            SetMessageBoxHandler(Boites);
        }
    } seams{SetFileDialogHandler([&](const FileDialogRequest&) { return nulle; }),
            SetMessageBoxHandler([](const MessageBoxRequest& demande) { return Refus(demande); })};

    QStringList dialogues;
    int profondeur = 0;
    QSet<QDialog*> vus;
    QTimer pilote;
    pilote.setInterval(0);
    QObject::connect(&pilote, &QTimer::timeout, [&] {
        QPointer<QDialog> d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible())
            return;
        if (vus.contains(d.data()) || profondeur >= 2) {
            d->reject();
            return;
        }
        vus.insert(d.data());
        dialogues << d->objectName();
        ++profondeur;
        const QList<QAbstractButton*> boutons = d->findChildren<QAbstractButton*>();
        QList<QPointer<QAbstractButton>> suivis(boutons.begin(), boutons.end());
        for (const QPointer<QAbstractButton>& b : suivis) {
            if (d == nullptr || !d->isVisible())
                break;
            if (b == nullptr || !b->isVisible() || !b->isEnabled())
                continue;
            SCOPED_TRACE(QString(d->objectName() + u'.' + b->objectName() + u' ' + b->text()).toStdString());
            QTest::mouseClick(b.data(), Qt::LeftButton);
        }
        --profondeur;
        if (d != nullptr && d->isVisible())
            d->reject();
    });
    pilote.start();

    // A correction confirmed in its dialog replaces the respondent being
    // entered by a stored one, as the operator asked: those run last.
    const QStringList remplacent = {
        QStringLiteral("Corrigerunindividus1"), QStringLiteral("Corrigerungroupedequestionsundindividu1"),
        QStringLiteral("Corrigerunquestion1"), QStringLiteral("Correctionconditionnelles1")};
    QStringList commandes;
    for (QAction* a : f.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (!a->objectName().isEmpty() && a->menu() == nullptr &&
            a->objectName() != QStringLiteral("ActRAZ") && !remplacent.contains(a->objectName()))
            commandes << a->objectName();
    ASSERT_GT(commandes.size(), 40);
    for (const QString& nom : commandes + remplacent) {
        SCOPED_TRACE(nom.toStdString());
        vus.clear();
        try {
            f.Action(nom)->trigger();
        } catch (const RecordingApplicationControl::HaltRequested&) {
            ADD_FAILURE() << "the command halted the program";
        } catch (...) {
            ADD_FAILURE() << "an error crossed the command";
        }
        EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 0);
        ASSERT_NE(f.Param(), nullptr);
        EXPECT_TRUE(f.Param()->EstOuvert());
        if (!remplacent.contains(nom)) {
            EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
            EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("44"));
        }
    }
    pilote.stop();
    EXPECT_GT(dialogues.size(), 10) << dialogues.join(u' ').toStdString();
}
