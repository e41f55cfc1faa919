// The on-screen keyboards and the numeric pad: the typing rules alone, then
// the keys clicked on the graphic presentation of the demo study.
#include "entry/shell/claviervirtuel.h"
#include "entry/shell/tfoprinc.h"

#include "fenetresfixture.h"

#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each row is a state before the key, the key, and the state expected after it; Insere changes the
// state in place. The selection is a length counted from the cursor: in "abcd" with cursor 1 and
// selection 2, "bc" goes, "x" takes its place and the cursor ends at 2, with nothing selected.
TEST(ReglesClavier, InsertionCasseEtLongueur)
{
    const struct
    {
        const char* texte;
        // Positions and the limit count QString characters, not the UTF-8 bytes of the literals:
        // "é" takes two bytes here but moves the cursor by 1.
        qint32 curseur, selection, max;
        const char* tape;
        // The flag sets the case of the letter whatever case the key gives: "Q" enters as "q" when
        // it is true, "q" as "Q" when it is false.
        bool minuscules;
        const char* attendu;
        qint32 curseurApres, selectionApres;
    } cas[] = {
        {"abc", 1, 0, 10, "x", true, "axbc", 2, 0},
        {"abcd", 1, 2, 10, "x", true, "axd", 2, 0}, // the selection is replaced
        {"abc", 3, 0, 10, "Q", true, "abcq", 4, 0},
        {"abc", 3, 0, 10, "q", false, "abcQ", 4, 0},
        {"", 0, 0, 10, "\xc3\xa9", false, "\xc3\xa9", 1, 0}, // accented letters keep their case
        {"abc", 3, 0, 3, "x", true, "abc", 3, 0},            // limit reached
        {"abc", 0, 1, 3, "x", true, "xbc", 1, 0},            // the selection frees room
        {"", 0, 0, 0, "x", true, "", 0, 0},
    };
    for (const auto& c : cas) {
        // The aggregate is filled in member order: text, cursor, selection, limit.
        TEtatSaisieClavier e{QString::fromUtf8(c.texte), c.curseur, c.selection, c.max};
        ClavierVirtuel::Insere(e, QString::fromUtf8(c.tape), c.minuscules);
        EXPECT_EQ(e.Texte, QString::fromUtf8(c.attendu)) << c.texte << " + " << c.tape;
        EXPECT_EQ(e.Curseur, c.curseurApres) << c.texte << " + " << c.tape;
        EXPECT_EQ(e.Selection, c.selectionApres) << c.texte << " + " << c.tape;
    }
}

// The rows show where the pad's rules part from plain editing. EffaceAvant at position 0 does
// nothing, while EffacerNum there removes the last character. Moins adds or removes a leading
// minus and shifts the cursor with it, so it stays beside the same digit. Virgule writes at the
// end wherever the cursor is, puts a 0 first in an empty text, and with a comma already present
// only moves the cursor to the end.
TEST(ReglesClavier, EffacementsEtPaveNumerique)
{
    using namespace ClavierVirtuel;
    const struct
    {
        void (*regle)(TEtatSaisieClavier&);
        const char* texte;
        qint32 curseur, selection;
        const char* attendu;
        qint32 curseurApres;
    } cas[] = {
        {&EffaceAvant, "abc", 2, 0, "ac", 1},
        {&EffaceAvant, "abc", 0, 0, "abc", 0},
        {&EffaceApres, "abc", 1, 0, "ac", 1},
        {&EffacerNum, "123", 0, 0, "12", 2}, // at the start: the last character
        {&EffacerNum, "123", 2, 0, "13", 1},
        {&EffacerNum, "1234", 1, 2, "14", 1},
        {&Moins, "12", 1, 0, "-12", 2},
        {&Moins, "-12", 2, 0, "12", 1},
        {&Virgule, "", 0, 0, "0,", 2},
        {&Virgule, "12", 0, 0, "12,", 3},
        {&Virgule, "1,2", 0, 0, "1,2", 3},
    };
    for (const auto& c : cas) {
        // The limit is 3 for every row, so "-12" and "12," just fit. "1234" starts above it and is
        // still shortened normally, to "14".
        TEtatSaisieClavier e{QString::fromUtf8(c.texte), c.curseur, c.selection, 3};
        c.regle(e);
        EXPECT_EQ(e.Texte, QString::fromUtf8(c.attendu)) << c.texte;
        EXPECT_EQ(e.Curseur, c.curseurApres) << c.texte;
    }
}

class Claviers : public FenetresTest
{
protected:
    // The study is changed on disk by a separate TvultarParam, gone before the window opens the
    // file, so the window reads the changed questions. An empty modifie skips that step. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Ouvre(qint32 question, const std::function<void(TvultarParam&)>& modifie = {})
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        if (modifie) {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            modifie(param);
            param.sauvegarde(etudedemo::Version);
        }
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        f.Graphique1Execute();
        f.SetQuestion(question);
        f.AfficheQ();
    }
    // The key is found by object name inside the given panel, as both keyboards have keys of the
    // same name, such as Touche_A. The click lands on the middle of the key.
    void Touche(QWidget* clavier, const char* nom)
    {
        auto* boite = clavier->findChild<QWidget*>(QString::fromLatin1(nom));
        ASSERT_NE(boite, nullptr) << nom;
        QTest::mouseClick(boite, Qt::LeftButton);
    }
    void Bouton(const char* nom)
    {
        auto* b = f.PanelNum->findChild<QPushButton*>(QString::fromLatin1(nom));
        ASSERT_NE(b, nullptr) << nom;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The fixture is built anew for each test, so the digit and capital states never carry over
    // from one test to another.
    TFoPrinc f;
};

// A keyboard's picture is drawn when it first shows, the other one's when
// the operator switches to it.
TEST_F(Claviers, LesImagesDesClaviersSeDessinentALeurPremierAffichage)
{
    EXPECT_TRUE(f.ImageAzerty->pixmap().isNull());
    EXPECT_TRUE(f.ImageQwerty->pixmap().isNull());
    Ouvre(11);
    ASSERT_TRUE(f.PanelAzerty->isVisible());
    EXPECT_EQ(f.ImageAzerty->pixmap().size(), QSize(611, 203));
    EXPECT_TRUE(f.ImageQwerty->pixmap().isNull());
    // The keys' faces are drawn on the grey ground.
    const QImage azerty = f.ImageAzerty->pixmap().toImage();
    // The sample point comes from the key's own geometry, so it follows the key if the layout
    // moves. This needs the picture and the keys to share the same origin.
    const QWidget* touche = f.PanelAzerty->findChild<QWidget*>(QStringLiteral("Touche_2e"));
    ASSERT_NE(touche, nullptr);
    EXPECT_EQ(azerty.pixelColor(touche->geometry().topLeft() + QPoint(3, 3)), QColor(0xf4, 0xf4, 0xf4));
    EXPECT_EQ(azerty.pixelColor(1, 1), QColor(0xd8, 0xd8, 0xd8));

    f.Action(QStringLiteral("Qwerty1"))->trigger();
    ASSERT_TRUE(f.PanelQwerty->isVisible());
    EXPECT_EQ(f.ImageQwerty->pixmap().size(), QSize(611, 203));
}

TEST_F(Claviers, RangeeDesChiffresEnSymbolesEtMajuscules)
{
    Ouvre(11);
    ASSERT_TRUE(f.PanelAzerty->isVisible());
    EXPECT_FALSE(f.PanelQwerty->isVisible());
    EXPECT_EQ(f.PanelAzerty->size(), QSize(611, 203));
    // Listed in the order 1 to 9, then 0, so a single run of clicks checks the whole row, first as
    // digits and then as symbols.
    const char* rangee[] = {"Touche_UnEt",   "Touche_2e", "Touche_3guill", "Touche_4apos",    "Touche_5par",
                            "Touche_6moins", "Touche_7e", "Touche_8_",     "Touche_9cedille", "Touche_0a"};
    for (const char* t : rangee)
        Touche(f.PanelAzerty, t);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("1234567890"));

    f.Edit2->clear();
    Touche(f.PanelAzerty, "Touche_NumLock");
    // One press changes the indicator of both keyboards. isVisibleTo is needed because the Qwerty
    // panel is hidden at this point, and isVisible would be false for anything inside it.
    EXPECT_TRUE(f.imNumOff->isVisibleTo(f.PanelAzerty));
    EXPECT_TRUE(f.imNumQOff->isVisibleTo(f.PanelQwerty));
    for (const char* t : rangee)
        Touche(f.PanelAzerty, t);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("&é\"'(-è_çà"));

    f.Edit2->clear();
    Touche(f.PanelAzerty, "ToucheShift");
    // isHidden reads the widget's own flag, so it also works for the indicator on the hidden
    // Qwerty panel.
    EXPECT_TRUE(f.iMajOff->isHidden());
    EXPECT_TRUE(f.iMajQOff->isHidden());
    for (const char* t :
         {"Touche_2e", "Touche_7e", "Touche_9cedille", "Touche_0a", "Touche_A", "Touche_supinf"})
        Touche(f.PanelAzerty, t);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("éèçàA>"));

    // Both states hold across questions and keyboards.
    f.Qwerty1Execute();
    EXPECT_FALSE(f.PanelAzerty->isVisible());
    ASSERT_TRUE(f.PanelQwerty->isVisible());
    f.Edit2->clear();
    // The digit row is still on symbols and capitals are still on, hence "@" and "A". NumLock then
    // brings the digits back, and the same key gives "2" even with capitals on.
    for (const char* t : {"Touche_2at", "Touche_A", "Touche_NumLock", "Touche_2at"})
        Touche(f.PanelQwerty, t);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("@A2"));
}

TEST_F(Claviers, EditionParLesTouches)
{
    Ouvre(11);
    // setText leaves the cursor at the end. Home and right bring it to 1, suppr removes "b"
    // (leaving "ac"), End and left return to 1, efface removes "a", and the space goes in before
    // "c", leaving the cursor at 1.
    f.Edit2->setText(QStringLiteral("abc"));
    for (const char* t : {"Touche_home", "Touche_right", "Touche_suppr", "Touche_End", "Touche_left",
                          "Touche_efface", "Touche_Espace"})
        Touche(f.PanelAzerty, t);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral(" c"));
    EXPECT_EQ(f.Edit2->cursorPosition(), 1);
}

TEST_F(Claviers, LargeurTotaleDuTexte)
{
    // The two widths sit on either side of the limit: at 80 the question keeps the keyboard, at 81
    // it gets the large memo instead. Each width has its own window and study folder, so neither
    // run sees the other's settings.
    for (const auto& [largeur, clavier] : {std::pair{80, true}, std::pair{81, false}}) {
        TFoPrinc g;
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude%1").arg(largeur)));
        {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            dynamic_cast<TvultarTexte*>(param.GetQuestion(11))->Champ = largeur;
            param.sauvegarde(etudedemo::Version);
        }
        ASSERT_TRUE(g.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        g.Graphique1Execute();
        g.SetQuestion(11);
        g.AfficheQ();
        EXPECT_EQ(g.PanelAzerty->isVisible(), clavier) << largeur;
        EXPECT_EQ(g.MemoSa2->isVisible(), !clavier) << largeur;
        g.Action(QStringLiteral("Aucun1"))->trigger();
        EXPECT_FALSE(g.PanelAzerty->isVisible());
    }
}

TEST_F(Claviers, PaveNumerique)
{
    // A signed number with decimals: both the sign and the comma keys work.
    Ouvre(6, [](TvultarParam& p) { dynamic_cast<TvultarQuanti*>(p.GetQuestion(6))->Min = -1; });
    ASSERT_TRUE(f.PanelNum->isVisible());
    EXPECT_FALSE(f.PanelAzerty->isVisible());
    const qint32 max = f.Edit2->maxLength();
    // One press more than the field holds: with a maximum of 2, three presses still give "11".
    for (qint32 i = 0; i <= max; ++i)
        Bouton("SbNum1");
    EXPECT_EQ(f.Edit2->text(), QString(max, QLatin1Char('1')));
    // The field is already full, yet the comma and the sign are still accepted: with a maximum of
    // 2, "11" becomes "-11,".
    Bouton("sbVirg");
    Bouton("sbMoins");
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("-") + QString(max, QLatin1Char('1')) + QStringLiteral(","));

    f.Edit2->setText(QStringLiteral("123"));
    // setText left the cursor at the end; it must be at 0 to reach the case where the last
    // character is removed.
    f.Edit2->setCursorPosition(0);
    Bouton("SbBtnEffacerNum");
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("12"));
    EXPECT_EQ(f.Edit2->cursorPosition(), 2);

    f.Action(QStringLiteral("Aucun1"))->trigger();
    EXPECT_FALSE(f.PanelNum->isVisible());
    EXPECT_TRUE(f.Action(QStringLiteral("Aucun1"))->isChecked());
    EXPECT_FALSE(f.Action(QStringLiteral("Azerty1"))->isChecked());
}

TEST_F(Claviers, GrandMemoSurUneLigneEtListeDeChoix)
{
    Ouvre(11, [](TvultarParam& p) { dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Champ = 81; });
    ASSERT_TRUE(f.MemoSa2->isVisible());
    QTest::keyClicks(f.MemoSa2, QStringLiteral("Lyon"));
    // Return ends the answer instead of adding a line: the stored text has no line break and the
    // next question comes up.
    QTest::keyClick(f.MemoSa2, Qt::Key_Return);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QStringLiteral("Lyon"));
    EXPECT_EQ(f.Question(), 12);

    f.SetQuestion(11);
    f.AfficheQ();
    f.lb_Choix2->clear();
    // Sorting is turned off before the items are added, so they keep this order and "Lyon" is row
    // 2.
    f.lb_Choix2->setSortingEnabled(false);
    f.lb_Choix2->addItems({QStringLiteral("Paris"), QStringLiteral("Lille"), QStringLiteral("Lyon")});
    f.lb_Choix2->show();
    f.MemoSa2->clear();
    // The match ignores case and follows each key typed: "l" alone also fits "Lille", and "y"
    // leaves only "Lyon".
    QTest::keyClicks(f.MemoSa2, QStringLiteral("ly"));
    EXPECT_EQ(f.lb_Choix2->currentRow(), 2);
    QTest::keyClicks(f.MemoSa2, QStringLiteral("x")); // nothing matches: the selection stays
    EXPECT_EQ(f.lb_Choix2->currentRow(), 2);
}

} // namespace
