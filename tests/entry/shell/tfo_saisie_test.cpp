#include "fenetresfixture.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tregistry.h"
#include "platform/tstringlist.h"
#include "support/compagnons.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString SEtudeAbsente =
    QStringLiteral("L'étude sélectionnée n'existe pas, veuillez en choisir une autre");

class StartDialog : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The studies go in <tmp>/etudes.
        ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("etudes"))));
    }
    // The dialog, created once its recent list is in place.
    TFo_Saisie& Dialogue()
    {
        if (!dialogue) {
            dialogue = std::make_unique<TFo_Saisie>(&principal);
            dialogue->show();
        }
        return *dialogue;
    }
    template <class T> T* Controle(const char* nom)
    {
        T* w = Dialogue().findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    QListWidget* Etude() { return Controle<QListWidget>("Etude"); }
    QComboBox* CB() { return Controle<QComboBox>("CB"); }
    QStringList Lignes()
    {
        QStringList lignes;
        for (int i = 0; i < Etude()->count(); ++i)
            lignes << Etude()->item(i)->text();
        return lignes;
    }
    // Clicks line `i` of the study list.
    void Choisit(int i)
    {
        QListWidgetItem* item = Etude()->item(i);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(Etude()->viewport(), Qt::LeftButton, {}, Etude()->visualItemRect(item).center());
    }
    QString EtudeFichier(const QString& nom) const { return Chemin(QStringLiteral("etudes/") + nom); }
    void EcritHisto(const QStringList& lignes) const
    {
        TStringList histo;
        histo.Assign(lignes);
        const QString fichier = GetFichierAppliOuAppData(QStringLiteral(".Histo"), true);
        histo.SaveToFile(fichier);
    }
    static QStringList LitHisto()
    {
        TStringList histo;
        histo.LoadFromFile(TFo_Saisie::FichierHisto());
        return histo.ToQStringList();
    }

    TFoPrinc principal;
    std::unique_ptr<TFo_Saisie> dialogue;
};

} // namespace

TEST_F(StartDialog, DesignOfTheDialog)
{
    TFo_Saisie& d = Dialogue();
    EXPECT_EQ(d.objectName(), QStringLiteral("Fo_Saisie"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("VULTAR pour Windows - Version 7"));
    EXPECT_EQ(d.size(), QSize(500, 431));
    EXPECT_EQ(Controle<QPushButton>("cxButton1")->text(), QStringLiteral("Démarrer la saisie"));
    EXPECT_EQ(Controle<QPushButton>("cxButton2")->text(), QStringLiteral("Quitter"));
    EXPECT_EQ(Controle<QPushButton>("cxButton3")->text(), QStringLiteral("Parcourir"));
    EXPECT_TRUE(CB()->isEditable());
    EXPECT_FALSE(d.Premier);
    EXPECT_FALSE(principal.isVisible());
}

TEST_F(StartDialog, CodesOfTheStudysExistingDataFiles)
{
    for (const char* nom : {"ENQ.P", "ENQ.S001", "ENQ.G002", "ENQ.PRE", "ENQ.pidx", "ENQ.S", "AUTRE.S003"})
        Ecrit(EtudeFichier(QString::fromLatin1(nom)));
    EcritHisto({EtudeFichier(QStringLiteral("ENQ.P"))});
    CB()->setEditText(QStringLiteral("12"));
    Choisit(0);
    QStringList codes;
    for (int i = 0; i < CB()->count(); ++i)
        codes << CB()->itemText(i);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("G002"), QStringLiteral("S001")}));
    EXPECT_EQ(CB()->currentText(), QStringLiteral("12")); // what was typed stays
}

TEST_F(StartDialog, TypedCodeIsNormalisedAndEnterStarts)
{
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("ENQ"));
    const struct
    {
        const char* tape;
        const char* existant; // a data file of the study, or null
        const char* ouvert;
    } cas[] = {
        {"7", nullptr, "ENQ.S007"},   {"7", "ENQ.S7", "ENQ.S7"}, {"g2", nullptr, "ENQ.G002"},
        {"abc", nullptr, "ENQ.S001"}, {"", nullptr, "ENQ.S001"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        if (c.existant)
            Ecrit(EtudeFichier(QString::fromLatin1(c.existant)));
        EcritHisto({EtudeFichier(QStringLiteral("ENQ.P"))});
        dialogue.reset();
        Choisit(0);
        CB()->setFocus();
        CB()->lineEdit()->clear();
        QTest::keyClicks(CB(), QString::fromLatin1(c.tape));
        QTest::keyClick(CB(), Qt::Key_Return);
        EXPECT_EQ(principal.LeFichier(), EtudeFichier(QString::fromLatin1(c.ouvert)));
        EXPECT_EQ(principal.Ancetre(), dialogue.get());
        EXPECT_FALSE(dialogue->isVisible()); // the main window took over
        EXPECT_TRUE(principal.isVisible());
        principal.hide();
    }
    EXPECT_TRUE(boites.Log().isEmpty());
}

TEST_F(StartDialog, MissingQuestionnaireIsReportedAndTheDialogStays)
{
    EcritHisto({EtudeFichier(QStringLiteral("PERDUE.P"))});
    Etude()->setCurrentRow(-1);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton); // nothing chosen
    Choisit(0);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    ASSERT_EQ(boites.Log().size(), 2);
    for (const MessageBoxRequest& boite : boites.Log()) {
        EXPECT_EQ(boite.Text, SEtudeAbsente);
        EXPECT_EQ(boite.Caption, QStringLiteral("Saisie pour Vultar 7"));
        EXPECT_EQ(boite.Flags & MB_TYPEMASK, MB_OK);
    }
    EXPECT_TRUE(Dialogue().isVisible());
    EXPECT_TRUE(principal.LeFichier().isEmpty());
    EXPECT_FALSE(principal.isVisible());
}

TEST_F(StartDialog, RecentListKeepsTenStudiesNewestFirst)
{
    QStringList dix;
    for (int i = 1; i <= 11; ++i) {
        // The study opened in the end is a real one.
        if (i == 11)
            EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("E11"));
        else
            Ecrit(EtudeFichier(QStringLiteral("E%1.P").arg(i)));
        if (i <= 10)
            dix << EtudeFichier(QStringLiteral("E%1.P").arg(i));
    }
    EcritHisto(dix);
    EXPECT_EQ(Lignes(), dix);

    // An eleventh study chosen by browsing goes on top; the last one goes.
    dialogues.Answer(EtudeFichier(QStringLiteral("E11.P")));
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    QStringList attendu = QStringList{EtudeFichier(QStringLiteral("E11.P"))} + dix.mid(0, 9);
    EXPECT_EQ(LitHisto(), attendu);
    EXPECT_EQ(Lignes(), attendu);
    EXPECT_EQ(principal.LeFichier(), EtudeFichier(QStringLiteral("E11.S001")));

    // One already listed moves up without a duplicate.
    dialogue.reset();
    Choisit(4);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    attendu.move(4, 0);
    EXPECT_EQ(LitHisto(), attendu);
    EXPECT_EQ(attendu.size(), 10);
}

TEST_F(StartDialog, RecentListBesideTheProgramWhenItIsThere)
{
    Ecrit(EtudeFichier(QStringLiteral("ENQ.P")));
    Ecrit(Programme() + QStringLiteral("Saisie.Histo"), QByteArray());
    EXPECT_EQ(TFo_Saisie::FichierHisto(), Programme() + QStringLiteral("Saisie.Histo"));
    dialogues.Answer(EtudeFichier(QStringLiteral("ENQ.P")));
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(Lit(Programme() + QStringLiteral("Saisie.Histo")),
              (EtudeFichier(QStringLiteral("ENQ.P")) + QStringLiteral("\r\n")).toUtf8());
}

// The recent list beside the program may be anything under its name: a
// link to another study's data file there is not written through, and the
// operator hears that the list is not kept, which file and why; the study
// opens all the same.
TEST_F(StartDialog, ARecentListThatCannotBeWrittenIsSaidAndNothingIsWrittenThrough)
{
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("ENQ"));
    const QString autre = Chemin(QStringLiteral("autre/AUTRE.S001"));
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("autre"))));
    Ecrit(autre, QByteArrayLiteral("les individus d'une autre étude\r\n"));
    const QString histo = Programme() + QStringLiteral("Saisie.Histo");
    ASSERT_TRUE(FaitLienSymbolique(autre, histo));
    dialogues.Answer(EtudeFichier(QStringLiteral("ENQ.P")));
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    ASSERT_EQ(boites.Texts().size(), 1) << qPrintable(boites.Texts().join(u'\n'));
    const QString dit = boites.Texts()[0];
    EXPECT_TRUE(dit.startsWith(QStringLiteral("La liste des études récentes n'est pas enregistrée.")))
        << qPrintable(dit);
    EXPECT_TRUE(dit.contains(QStringLiteral("Saisie.Histo")) &&
                dit.contains(QStringLiteral("lien symbolique")))
        << qPrintable(dit);
    EXPECT_EQ(Lit(autre), QByteArrayLiteral("les individus d'une autre étude\r\n"));
    EXPECT_EQ(NatureNom(histo).left(4), QStringLiteral("lien"));
    EXPECT_EQ(principal.LeFichier(), EtudeFichier(QStringLiteral("ENQ.S001")));
}

TEST_F(StartDialog, IndexDataFileMadeWhenMissing)
{
    const QString etude = EtudeReelle(Chemin(QStringLiteral("etudes/idx")));
    const QString pid1 = ChangeFileExt(etude, QStringLiteral(".pid1"));
    Ecrit(ChangeFileExt(etude, QStringLiteral(".pidx")));
    EcritHisto({etude});
    Choisit(0);
    QTest::mouseClick(Controle<QPushButton>("cxButton1"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pid1));
    EXPECT_EQ(QFileInfo(pid1).size(), 255); // the header of an empty data file

    // Both present: nothing is made or touched.
    Ecrit(pid1, "garde");
    Dialogue().CreePid(etude);
    EXPECT_EQ(Lit(pid1), QByteArray("garde"));
    // Without ".pidx" nothing happens.
    QFile::remove(ChangeFileExt(etude, QStringLiteral(".pidx")));
    QFile::remove(pid1);
    Dialogue().CreePid(etude);
    EXPECT_FALSE(QFile::exists(pid1));
}

TEST_F(StartDialog, BrowseStartsInTheLanguageFolderThenTheLastOne)
{
    ASSERT_TRUE(QDir().mkpath(Programme() + QStringLiteral("FRA")));
    dialogues.Answer(QString());
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    ASSERT_EQ(dialogues.Log().size(), 1);
    const FileDialogRequest& premier = dialogues.Log().at(0);
    EXPECT_EQ(premier.Title, QStringLiteral("Ouverture de l'étude."));
    EXPECT_EQ(premier.InitialDir, Programme() + QStringLiteral("FRA/"));
    EXPECT_EQ(premier.Filter, QStringLiteral("Fichiers Vultar|*.P"));
    EXPECT_EQ(premier.DefaultExt, QStringLiteral("S01"));
    EXPECT_EQ(premier.Kind, TFileDialogKind::Open);
    EXPECT_EQ(Etude()->count(), 0); // cancelled

    // A study picked: listed, selected, its folder remembered.
    const QString etude = EtudeFichier(QStringLiteral("ENQ.P"));
    Ecrit(etude);
    Ecrit(EtudeFichier(QStringLiteral("ENQ.S004")));
    dialogues.Answer(etude);
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    EXPECT_EQ(Lignes(), QStringList{etude});
    EXPECT_EQ(Etude()->currentRow(), 0);
    EXPECT_EQ(CB()->count(), 1);
    TRegistry registre(HKEY_CURRENT_USER);
    ASSERT_TRUE(registre.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\MARLOW FIELD\\Vultar 7\\Vultar_E\\GEN")));
    EXPECT_EQ(registre.ReadString(QStringLiteral("PATH")), Chemin(QStringLiteral("etudes/")));

    // The same study again is not listed twice; the next browse opens in the
    // remembered folder.
    dialogues.Answer(etude);
    QTest::mouseClick(Controle<QPushButton>("cxButton3"), Qt::LeftButton);
    EXPECT_EQ(Lignes(), QStringList{etude});
    EXPECT_EQ(dialogues.Log().at(2).InitialDir, Chemin(QStringLiteral("etudes/")));
}

// With no study in the list, Enter there browses, once per stroke: the
// release of an Enter pressed elsewhere (the one that closed the browse
// dialog) does nothing. The next Enter starts the study chosen.
TEST_F(StartDialog, EnterInTheListBrowsesOncePerStrokeThenStartsTheStudyChosen)
{
    Etude()->setFocus();
    ASSERT_EQ(Etude()->currentItem(), nullptr);
    QTest::keyClick(Etude(), Qt::Key_Return);
    EXPECT_EQ(dialogues.Log().size(), 1);
    QTest::keyRelease(Etude(), Qt::Key_Return);
    EXPECT_EQ(dialogues.Log().size(), 1);
    QTest::keyClick(Etude(), Qt::Key_Enter);
    EXPECT_EQ(dialogues.Log().size(), 2);
    EXPECT_TRUE(boites.Log().isEmpty());

    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("ENQ"));
    dialogues.Answer(EtudeFichier(QStringLiteral("ENQ.P")));
    QTest::keyPress(Etude(), Qt::Key_Return);
    QTest::keyRelease(Etude(), Qt::Key_Return);
    ASSERT_EQ(dialogues.Log().size(), 3);
    EXPECT_EQ(Etude()->currentRow(), 0);
    // Whether the release of the file dialog's Enter came here or not, the
    // next Enter starts the study chosen.
    QTest::keyClick(Etude(), Qt::Key_Return);
    EXPECT_EQ(dialogues.Log().size(), 3);
    EXPECT_EQ(principal.LeFichier(), EtudeFichier(QStringLiteral("ENQ.S001")));
    principal.hide();
}

// A second start: the study opened last is the one the list shows first,
// current as the dialog opens, and Enter there starts it, as "Démarrer la
// saisie" does; nothing is browsed.
TEST_F(StartDialog, SecondStartEnterOnTheListStartsTheStudyShownFirst)
{
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("ENQ"));
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("AUTRE"));
    EcritHisto({EtudeFichier(QStringLiteral("ENQ.P")), EtudeFichier(QStringLiteral("AUTRE.P"))});
    Etude()->setFocus();
    EXPECT_EQ(Etude()->currentRow(), 0);
    QTest::keyClick(Etude(), Qt::Key_Return);
    EXPECT_TRUE(dialogues.Log().isEmpty());
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(principal.LeFichier(), EtudeFichier(QStringLiteral("ENQ.S001")));
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_TRUE(principal.isVisible());
    principal.hide();
}

// Enter on the study selected in the list starts it, as "Démarrer la
// saisie" does, keyboard only; nothing is browsed.
TEST_F(StartDialog, EnterOnTheSelectedStudyStartsIt)
{
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("ENQ"));
    EtudeNommee(Chemin(QStringLiteral("etudes")), QStringLiteral("AUTRE"));
    EcritHisto({EtudeFichier(QStringLiteral("AUTRE.P")), EtudeFichier(QStringLiteral("ENQ.P"))});
    Etude()->setFocus();
    QTest::keyClick(Etude(), Qt::Key_Home);
    QTest::keyClick(Etude(), Qt::Key_Down);
    ASSERT_EQ(Etude()->currentRow(), 1);
    QTest::keyClick(Etude(), Qt::Key_Return);
    EXPECT_TRUE(dialogues.Log().isEmpty());
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(principal.LeFichier(), EtudeFichier(QStringLiteral("ENQ.S001")));
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_TRUE(principal.isVisible());
    principal.hide();
}

TEST_F(StartDialog, EscapeClosesTheDialogAndEndsTheProgram)
{
    TFo_Saisie& d = Dialogue();
    // The release of an Escape pressed elsewhere (the browse dialog it
    // cancelled) is not a stroke of this dialog.
    QTest::keyRelease(Etude(), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(application.Terminated());

    QTest::keyClick(CB(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(application.Terminated()); // the main window closed with it
}

TEST_F(StartDialog, QuitButtonEndsTheProgram)
{
    QTest::mouseClick(Controle<QPushButton>("cxButton2"), Qt::LeftButton);
    EXPECT_FALSE(Dialogue().isVisible());
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 1);
}
