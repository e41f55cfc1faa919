// F7 in the main window: the typed answer, or the editors of a table page,
// take the changes of the spell check.
#include "fenetresfixture.h"

#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/tspellingdialogform.h"
#include "entry/shell/tfoprinc.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

namespace {

// Gives each test below a way to provide French dictionaries. A test that gets no files from
// Dictionnaires() skips itself instead of failing.
class OrthographeFenetre : public FenetresTest
{
protected:
    // The system's French dictionary as the study's lexicons.
    bool Dictionnaires()
    {
        const QString dossier = ToNativePath(TFoPrinc::DossierDictionnaires());
        // QFile::copy neither creates folders nor overwrites a file, so the folder must exist
        // first, and a second call in the same folder would return false. The file name is
        // appended directly, so `dossier` has to end with a separator.
        QDir().mkpath(dossier);
        for (const char* ext : {".aff", ".dic"})
            if (!QFile::copy(QStringLiteral("/usr/share/hunspell/fr_FR") + QLatin1String(ext),
                             dossier + QStringLiteral("fr_FR") + QLatin1String(ext)))
                return false;
        return true;
    }
};

} // namespace

TEST_F(OrthographeFenetre, WithoutAnyDictionaryF7SaysSo)
{
    // The folder list is shared by all windows and returned by reference. This copy lets the test
    // put it back right after CreeCorrecteur, before any check can end the test and leave later
    // ones looking in "vide".
    const QStringList systeme = TFoPrinc::DossiersDictionnairesSysteme();
    TFoPrinc::DossiersDictionnairesSysteme() = {Chemin(QStringLiteral("vide"))};
    TFoPrinc w;
    w.CreeCorrecteur();
    TFoPrinc::DossiersDictionnairesSysteme() = systeme;
    // With no dictionary the corrector stays null, yet the command keeps its shortcut and can
    // still be triggered: it must answer with a message, not use the null pointer.
    EXPECT_EQ(w.LeCorrecteur, nullptr);
    EXPECT_EQ(w.Action(QStringLiteral("Orthographe"))->shortcut(), QKeySequence(Qt::Key_F7));
    w.Action(QStringLiteral("Orthographe"))->trigger();
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_TRUE(boites.Texts().value(0).startsWith(QStringLiteral("Aucun dictionnaire")));
}

TEST_F(OrthographeFenetre, TheSystemDictionaryServesWhenTheProgramHasNone)
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/fr_FR.dic")))
        GTEST_SKIP() << "hunspell-fr is installed by scripts/setup.sh";
    // The system folder is only the fallback, so a program folder left here would make the next
    // check meaningless.
    ASSERT_FALSE(QDir(ToNativePath(TFoPrinc::DossierDictionnaires())).exists());
    EXPECT_EQ(TFoPrinc::DossierDictionnairesTrouve(), QStringLiteral("/usr/share/hunspell/"));
    TFoPrinc w;
    w.CreeCorrecteur();
    ASSERT_NE(w.LeCorrecteur, nullptr);
    TSpellingDialogForm& d = *w.LeCorrecteur;
    w.Edit1->setText(QStringLiteral("Bienvenue à Marseile"));
    QTest::keyClick(&w, Qt::Key_F7);
    if (!d.isVisible()) // the key reaches the window's commands only when it is active
        w.Action(QStringLiteral("Orthographe"))->trigger();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.ProblemWordEdit->text(), QStringLiteral("Marseile"));
    QStringList suggestions;
    for (int i = 0; i < d.SuggestionsList->count(); ++i)
        suggestions << d.SuggestionsList->item(i)->text();
    EXPECT_TRUE(suggestions.contains(QStringLiteral("Marseille"))) << suggestions.join(u',').toStdString();
    // The replacement is typed rather than picked from the list, so the result doesn't depend on
    // the order of hunspell's suggestions.
    d.ChangeToEdit->setText(QStringLiteral("Marseille"));
    d.ChangeBtn->click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Bienvenue à Marseille"));
    EXPECT_TRUE(boites.Log().isEmpty());

    // The program's own folder, when present, comes first.
    ASSERT_TRUE(Dictionnaires());
    // The folder is looked up again at each call: the same function that gave the system path
    // above now gives the program's.
    EXPECT_EQ(TFoPrinc::DossierDictionnairesTrouve(), ToNativePath(TFoPrinc::DossierDictionnaires()));
}

TEST_F(OrthographeFenetre, TheAnswerAndTheRightTableEditorTakeTheChange)
{
    if (!Dictionnaires())
        GTEST_SKIP() << "hunspell-fr is installed by scripts/setup.sh";
    TFoPrinc w;
    w.CreeCorrecteur();
    ASSERT_NE(w.LeCorrecteur, nullptr);
    EXPECT_TRUE(w.LeCorrecteur->ProblemWordEdit->isReadOnly());
    TSpellingDialogForm& d = *w.LeCorrecteur;

    // Selects the classic presentation, where the answer is typed in Edit1; the graphic one uses
    // Edit2.
    w.NouvelAffichage = false;
    w.Edit1->setText(QStringLiteral("une télé dans la maisonn"));
    w.sb_Orth->click();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.ProblemWordEdit->text(), QStringLiteral("maisonn"));
    d.ChangeToEdit->setText(QStringLiteral("maison"));
    d.ChangeBtn->click();
    EXPECT_FALSE(d.isVisible()); // the window answers "no further text"
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("une télé dans la maison"));

    // A table page: the word of the third line goes into the third editor.
    auto* a = new QLineEdit(QStringLiteral("le chat"), w.SaisieTableau2);
    auto* etiquette = new QLabel(w.SaisieTableau2);
    auto* c = new QLineEdit(QStringLiteral("un chein noir"), w.SaisieTableau2);
    w.SaisieTableau2->ListeDesComposants = {a, etiquette, c};
    // The page shown decides what is checked: the same command that read Edit1 now reads the
    // table's editors.
    w.Nb2->setCurrentIndex(TFoPrinc::PageTableau);
    w.Action(QStringLiteral("Orthographe"))->trigger();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.ProblemWordEdit->text(), QStringLiteral("chein"));
    d.ChangeToEdit->setText(QStringLiteral("chien"));
    d.ChangeBtn->click();
    EXPECT_EQ(a->text(), QStringLiteral("le chat"));
    EXPECT_EQ(c->text(), QStringLiteral("un chien noir"));
    // The label contributes a single space, which keeps the later lines aligned with their
    // editors.
    EXPECT_EQ(w.LesLignesCoor, (QStringList{"le chat", " ", "un chien noir"}));
    // The widgets belong to SaisieTableau2, their Qt parent; emptying the list leaves it no
    // pointers to them when `w` is destroyed.
    w.SaisieTableau2->ListeDesComposants.clear();
}
