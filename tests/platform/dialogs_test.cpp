#include "platform/choixdialogs.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/titrefenetre.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox
{
    QString Title;
    QString Text;
    QStringList Buttons;
    QString Default;
};

// Clicks the button of the visible message box whose text (without the
// accelerator mark) is `buttonText`, once the box is up, and records what it
// showed.
void ClickWhenShown(const QString& buttonText, SeenBox* seen)
{
    QTimer::singleShot(0, [buttonText, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->Title = box->windowTitle();
        seen->Text = box->text();
        QPushButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            seen->Buttons.append(text);
            if (text == buttonText)
                target = qobject_cast<QPushButton*>(button);
        }
        if (box->defaultButton() != nullptr)
            seen->Default = box->defaultButton()->text().remove(QLatin1Char('&'));
        EXPECT_NE(target, nullptr) << qPrintable(buttonText);
        if (target == nullptr)
            box->done(0); // never leave the test waiting on a box
        else
            QTest::mouseClick(target, Qt::LeftButton);
    });
}

} // namespace

TEST(MessageBox, RealBoxReturnsTheWindowsIdentifierOfTheClickedButton)
{
    struct Case
    {
        quint16 Flags;
        const char* Click;
        qint32 Expected;
        QStringList Buttons;
        const char* Default;
    };
    const Case cases[] = {
        {MB_YESNO, "Oui", IDYES, {"Oui", "Non"}, "Oui"},
        {MB_YESNO | MB_ICONQUESTION, "Non", IDNO, {"Oui", "Non"}, "Oui"},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "Annuler", IDCANCEL, {"Oui", "Non", "Annuler"}, "Non"},
        {MB_OKCANCEL, "OK", IDOK, {"OK", "Annuler"}, "OK"},
        {MB_OK | MB_ICONWARNING, "OK", IDOK, {"OK"}, "OK"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
         "Recommencer",
         IDRETRY,
         {"Abandonner", "Recommencer", "Ignorer"},
         "Ignorer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        SeenBox seen;
        ClickWhenShown(QString::fromLatin1(c.Click), &seen);
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Enregistrer ?"), SCaptionSaisie, c.Flags), c.Expected);
        EXPECT_EQ(seen.Title, QStringLiteral("Saisie pour Vultar 7"));
        EXPECT_EQ(seen.Text, QStringLiteral("Enregistrer ?"));
        QStringList buttons = seen.Buttons;
        QStringList expected = c.Buttons;
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(seen.Default, QString::fromLatin1(c.Default));
    }
}

TEST(MessageBox, EscapeCancelsOnlyWhereTheSetHasCancel)
{
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ShowMessageBox(QStringLiteral("?"), QString(), MB_YESNOCANCEL), IDCANCEL);
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ShowMessageBox(QStringLiteral("!"), QString(), MB_OK), IDOK);
}

TEST(MessageBox, ScriptedSeamAnswersFromItsQueueAndLogsEveryBox)
{
    {
        ScriptedMessageBoxes boxes;
        boxes.Answer(IDNO).Answer(IDYES);
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Supprimer ?"), MB_YESNO), IDNO);
        EXPECT_EQ(
            ShowMessageBox(QStringLiteral("Vraiment ?"), QStringLiteral("Titre"), MB_YESNO | MB_ICONQUESTION),
            IDYES);
        // Queue empty: the default button answers, and the test can tell.
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Encore ?"), MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);

        const QList<MessageBoxRequest> expected = {
            {QStringLiteral("Supprimer ?"), QStringLiteral("Saisie pour Vultar 7"), MB_YESNO},
            {QStringLiteral("Vraiment ?"), QStringLiteral("Titre"), 36},
            {QStringLiteral("Encore ?"), QStringLiteral("Saisie pour Vultar 7"),
             MB_YESNOCANCEL | MB_DEFBUTTON3},
        };
        EXPECT_EQ(boxes.Log(), expected);
        EXPECT_EQ(boxes.Unanswered(), 1);
        EXPECT_EQ(boxes.Pending(), 0);

        // A nested script takes over and hands back when it ends.
        {
            ScriptedMessageBoxes inner;
            inner.Answer(IDOK);
            ShowMessageBox(QStringLiteral("interne"));
            EXPECT_EQ(inner.Log().size(), 1);
        }
        ShowMessageBox(QStringLiteral("externe"));
        EXPECT_EQ(boxes.Log().size(), 4);
    }
}

// The main window is hidden while the quick and keyed entry screens run, and
// no window is active when the operator has switched to another program. A
// box shown then must still belong to the program's window: a box of its own
// is the last window when it closes, and Qt would end the program with it.
TEST(MessageBox, BoxShownWithNoActiveWindowBelongsToTheProgramAndNeverEndsIt)
{
    QMainWindow principal;
    principal.show();
    principal.hide();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QSignalSpy derniere(qApp, &QGuiApplication::lastWindowClosed);

    QWidget* parent = nullptr;
    qint32 reponse = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Non"))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        reponse = ShowQtMessageBox({QStringLiteral("Sortie sans sauvegarder l'individu ?"), SCaptionSaisie,
                                    MB_YESNO | MB_ICONQUESTION});
        // Let a quit request posted by the box's closing arrive, if any.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();

    EXPECT_EQ(reponse, IDNO);
    EXPECT_EQ(parent, &principal);
    EXPECT_EQ(derniere.count(), 0);
}

// A short question under a longer caption: the box is wide enough for its
// title, which the desktop would otherwise cut.
TEST(MessageBox, TheBoxIsAsWideAsItsTitleNeeds)
{
    struct Cas
    {
        QString texte;
        QString titre;
    };
    const Cas cas[] = {
        {QStringLiteral("Enregistrer les modifications ?"), SCaptionSaisie},
        {QStringLiteral("Non"), QStringLiteral("Une légende bien plus longue que la question posée")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre.toStdString());
        int largeur = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            largeur = box->width();
            box->done(0);
        });
        ShowQtMessageBox({c.texte, c.titre, MB_YESNO});
        EXPECT_GE(largeur, LargeurPourTitre(c.titre));
    }
}

TEST(MessageBox, DefaultButtonFollowsTheFlags)
{
    EXPECT_EQ(DefaultMessageBoxButton(MB_OK), IDOK);
    EXPECT_EQ(DefaultMessageBoxButton(MB_YESNO), IDYES);
    EXPECT_EQ(DefaultMessageBoxButton(MB_YESNO | MB_DEFBUTTON2), IDNO);
    // A default beyond the set falls back to the first button, as Windows does.
    EXPECT_EQ(DefaultMessageBoxButton(MB_YESNO | MB_DEFBUTTON3), IDYES);
    EXPECT_EQ(DefaultMessageBoxButton(MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

TEST(FileDialog, ScriptedSeamAnswersAndLogsTheRequests)
{
    ScriptedFileDialogs dialogs;
    dialogs.Answer(QStringLiteral("/etudes/ENQ.P")).Answer(QString());
    FileDialogRequest request;
    request.Title = QStringLiteral("Ouvrir une étude");
    request.Filter = QStringLiteral("Questionnaires (*.p)|*.p");
    EXPECT_EQ(AskOpenFileName(request), QStringLiteral("/etudes/ENQ.P"));
    EXPECT_EQ(AskSaveFileName(request), QString());
    EXPECT_EQ(AskSaveFileName(request), QString());
    ASSERT_EQ(dialogs.Log().size(), 3);
    EXPECT_EQ(dialogs.Log().at(0).Kind, TFileDialogKind::Open);
    EXPECT_EQ(dialogs.Log().at(1).Kind, TFileDialogKind::Save);
    EXPECT_EQ(dialogs.Log().at(0).Title, QStringLiteral("Ouvrir une étude"));
    EXPECT_EQ(dialogs.Unanswered(), 1);
}

TEST(FileDialog, WindowsFiltersBecomeQtFilters)
{
    EXPECT_EQ(WindowsFilterToQt(QStringLiteral("Questionnaires (*.p)|*.p|Tous les fichiers|*.*")),
              QStringLiteral("Questionnaires (*.p);;Tous les fichiers (*.*)"));
    EXPECT_EQ(WindowsFilterToQt(QStringLiteral("Données|*.s*;*.g*")), QStringLiteral("Données (*.s* *.g*)"));
    EXPECT_EQ(WindowsFilterToQt(QString()), QString());
}

TEST(ColorFontDialogs, ScriptedSeamAnswersLogsAndRestoresThePreviousHandler)
{
    ScriptedColorFontDialogs externe;
    externe.AnswerColor(clRed);
    {
        ScriptedColorFontDialogs interne;
        const TFont choisie(QStringLiteral("Verdana"), 14, TFontStyle::fsBold, clBlue);
        interne.AnswerColor(clGreen).AnswerColor(std::nullopt).AnswerFont(choisie);
        TColor c = clBlack;
        EXPECT_TRUE(AskColor(c));
        EXPECT_EQ(c, clGreen);
        EXPECT_FALSE(AskColor(c)); // cancelled: unchanged
        EXPECT_EQ(c, clGreen);
        EXPECT_FALSE(AskColor(c)); // queue empty: cancelled
        TFont f;
        EXPECT_TRUE(AskFont(f));
        EXPECT_EQ(f, choisie);
        EXPECT_FALSE(AskFont(f));
        EXPECT_EQ(f, choisie);
        EXPECT_EQ(interne.ColorLog(), (QList<TColor>{clBlack, clGreen, clGreen}));
        EXPECT_EQ(interne.FontLog().size(), 2);
    }
    TColor c = clBlack;
    EXPECT_TRUE(AskColor(c));
    EXPECT_EQ(c, clRed);
}

TEST(ColorFontDialogs, RealColourDialogGivesTheChosenColour)
{
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    TColor c = clWhite;
    EXPECT_TRUE(AskColor(c));
    EXPECT_EQ(c, RGBColor(10, 20, 30));
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    TFont f(QStringLiteral("Arial"), 10);
    EXPECT_FALSE(AskFont(f));
    EXPECT_EQ(f, TFont(QStringLiteral("Arial"), 10));
}

// The list to tick, driven by keys as an operator does: nothing ticked at
// first, Space ticks the current line, Down moves, Enter is OK; Escape
// gives up.
TEST(CochesDialog, RealDialogTicksByKeysAndGivesTheLinesTicked)
{
    QStringList vus;
    QTimer::singleShot(0, [&vus] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* liste = d->findChild<QListWidget*>(QStringLiteral("Liste"));
        ASSERT_NE(liste, nullptr);
        vus << d->windowTitle() << d->findChild<QLabel*>(QStringLiteral("Texte"))->text();
        for (int i = 0; i < liste->count(); ++i)
            vus << liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "+" : "-");
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Space);
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Space);
        QTest::keyClick(liste, Qt::Key_Return);
    });
    QList<int> coches{7};
    ASSERT_TRUE(AskCoches(QStringLiteral("Numéro partagé"), QStringLiteral("Cochez ceux qui suivent."),
                          {QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")}, coches));
    EXPECT_EQ(coches, (QList<int>{1, 2}));
    EXPECT_EQ(vus, (QStringList{QStringLiteral("Numéro partagé"), QStringLiteral("Cochez ceux qui suivent."),
                                QStringLiteral("Un-"), QStringLiteral("Deux-"), QStringLiteral("Trois-")}));

    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    coches = {7};
    EXPECT_FALSE(AskCoches(QStringLiteral("T"), QStringLiteral("x"), {QStringLiteral("Un")}, coches));
    EXPECT_EQ(coches, QList<int>{7});
}

// The save dialog driven by keys as an operator does, started from a folder
// that holds a folder of the name typed: a name typed without an extension
// comes back with the default one, in the folder the file goes to; a
// folder of that name there is entered instead; a name that has its
// extension is kept; a file the completed name would replace is asked
// about by that name.
TEST(FileDialog, RealSaveDialogGivesATypedNameItsDefaultExtension)
{
    QTemporaryDir depart, cible;
    ASSERT_TRUE(QDir(depart.path()).mkpath(QStringLiteral("rapport")));
    ASSERT_TRUE(QDir(cible.path()).mkpath(QStringLiteral("archives")));
    {
        QFile existant(cible.filePath(QStringLiteral("liste.pdf")));
        ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    }
    const QString dossierAvant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(depart.path()));
    struct Cas
    {
        QStringList tapes; // typed in turn, each ended by Enter
        const char* attendu;
        bool remplace; // the dialog asks before replacing a file
    };
    const Cas cas[] = {
        {{QStringLiteral("fiches")}, "fiches.pdf", false},
        {{QStringLiteral("rapport")}, "rapport.pdf", false},
        {{QStringLiteral("fiches.pdf")}, "fiches.pdf", false},
        {{QStringLiteral("archives"), QStringLiteral("mars")}, "archives/mars.pdf", false},
        {{QStringLiteral("liste")}, "liste.pdf", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tapes.join(QLatin1Char('/')).toStdString());
        QStringList aTaper = c.tapes;
        QStringList questions;
        bool enter = false; // Enter is on its way
        QTimer pilote;
        pilote.setInterval(0);
        QObject::connect(&pilote, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
                questions << boite->text();
                QTest::mouseClick(boite->button(QMessageBox::Yes), Qt::LeftButton);
                return;
            }
            auto* dialogue = qobject_cast<QDialog*>(modal);
            if (dialogue == nullptr || !dialogue->isVisible() || enter)
                return;
            auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Still open after the names to type: refused, so that the
            // case fails rather than waits.
            if (aTaper.isEmpty() || nom == nullptr) {
                dialogue->reject();
                return;
            }
            nom->setFocus();
            nom->clear();
            QTest::keyClicks(nom, aTaper.takeFirst());
            // The list of names the typing opens is closed, as the
            // operator's Escape closes it, so that Enter takes the name typed.
            if (QCompleter* completion = nom->completer();
                completion != nullptr && completion->popup() != nullptr && completion->popup()->isVisible())
                QTest::keyClick(completion->popup(), Qt::Key_Escape);
            // Enter from a turn of its own: the question it may raise runs
            // an event loop in which this driver answers it.
            enter = true;
            QTimer::singleShot(0, nom, [nom, &enter] {
                enter = false;
                QTest::keyClick(nom, Qt::Key_Return);
            });
        });
        pilote.start();
        FileDialogRequest demande;
        demande.Title = QStringLiteral("Imprimer dans un fichier PDF");
        demande.InitialDir = cible.path();
        demande.Filter = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
        demande.DefaultExt = QStringLiteral("pdf");
        const QString choisi = AskSaveFileName(demande);
        pilote.stop();
        EXPECT_EQ(choisi.toStdString(), cible.filePath(QString::fromLatin1(c.attendu)).toStdString());
        EXPECT_TRUE(aTaper.isEmpty()) << aTaper.join(u'|').toStdString();
        EXPECT_EQ(questions.size(), c.remplace ? 1 : 0) << questions.join(u'|').toStdString();
        if (c.remplace && !questions.isEmpty()) {
            EXPECT_TRUE(questions.first().contains(QStringLiteral("liste.pdf")))
                << questions.first().toStdString();
        }
    }
    QDir::setCurrent(dossierAvant);
}
