// The masked edit typed into as an operator would.
#include "entry/screens/tmaskedit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

TEST(MaskEdit, LesChiffresRemplissentLesPlacesEtSautentLesLitteraux)
{
    TMaskEdit e;
    e.SetEditMask(QStringLiteral("00/00/0000;1; "));
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("1a4072001"));
    EXPECT_EQ(e.text(), QStringLiteral("14/07/2001")) << "a letter has no place";
    EXPECT_EQ(e.Texte(), QStringLiteral("14/07/2001"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.Texte(), QStringLiteral("14/07/20  "));
    // Beyond the last place typing changes nothing.
    QTest::keyClicks(&e, QStringLiteral("1234"));
    EXPECT_EQ(e.Texte(), QStringLiteral("14/07/2012"));
}

TEST(MaskEdit, LeTexteSurvitAuChangementDeMasque)
{
    TMaskEdit e;
    e.SetTexte(QStringLiteral("0612"));
    e.SetEditMask(QStringLiteral("00-00;0;_"));
    EXPECT_EQ(e.text(), QStringLiteral("06-12"));
    EXPECT_EQ(e.Texte(), QStringLiteral("0612"));
    e.SetEditMask(QString());
    EXPECT_EQ(e.Texte(), QStringLiteral("0612"));
}

// Editing keys blank the digit places they cover and never shorten the
// text: a digit typed next always has a place to go (a selection reaching
// the end of the field, then Delete, used to leave a shorter text that the
// next digit wrote past).
TEST(MaskEdit, LesTouchesDEditionBlanchissentSansRaccourcir)
{
    struct Cas
    {
        const char* nom;
        const char* masque;
        const char* avant;
        qint32 curseur;
        qint32 selection; // characters selected from the cursor, 0 for none
        QKeySequence::StandardKey touche;
        const char* chiffres;
        const char* apres;
    };
    const Cas cas[] = {
        {"Ctrl+A, Delete, digit", "99;1;_", "12", 0, 2, QKeySequence::Delete, "7", "7_"},
        {"date: tail selected, Delete", "99/99/9999;1;_", "14/07/2001", 3, 7, QKeySequence::Delete, "1",
         "14/1_/____"},
        {"date: tail selected, Cut", "99/99/9999;1;_", "14/07/2001", 6, 4, QKeySequence::Cut, "99",
         "14/07/99__"},
        {"time: all cut, digits", "99:99:99;1;_", "10:20:30", 0, 8, QKeySequence::Cut, "1122334455",
         "11:22:33"},
        {"Delete with no selection", "99:99:99;1;_", "10:20:30", 2, 0, QKeySequence::Delete, "", "10:_0:30"},
        {"paste types its digits", "99/99/9999;1;_", "", 0, 0, QKeySequence::Paste, "", "01/02/2003"},
        {"paste over a selection at the end", "99,99;1;_", "12,34", 3, 2, QKeySequence::Paste, "", "12,01"},
        {"undo changes nothing", "99,99;1;_", "12,34", 5, 0, QKeySequence::Undo, "5", "12,34"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TMaskEdit e;
        e.SetEditMask(QString::fromLatin1(c.masque));
        e.SetTexte(QString::fromLatin1(c.avant));
        const qint32 longueur = qint32(e.text().size());
        QApplication::clipboard()->setText(QStringLiteral("01/02/2003"));
        e.setCursorPosition(c.curseur);
        if (c.selection > 0)
            e.setSelection(c.curseur, c.selection);
        const QKeySequence touche = QKeySequence::keyBindings(c.touche).value(0);
        ASSERT_FALSE(touche.isEmpty());
        QTest::keyClick(&e, touche[0].key(), touche[0].keyboardModifiers());
        EXPECT_EQ(e.text().size(), longueur);
        QTest::keyClicks(&e, QString::fromLatin1(c.chiffres));
        EXPECT_EQ(e.text(), QString::fromLatin1(c.apres));
        EXPECT_EQ(e.text().size(), longueur);
    }
    // What was cut went to the clipboard.
    TMaskEdit e;
    e.SetEditMask(QStringLiteral("99:99;1;_"));
    e.SetTexte(QStringLiteral("12:34"));
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12:34"));
    EXPECT_EQ(e.text(), QStringLiteral("__:__"));
}

} // namespace
