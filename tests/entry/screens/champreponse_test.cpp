// The answer fields' shared behaviour: reached, a field shows its whole
// answer selected with the caret at its start; a key it cannot take beeps;
// a memo keeps to its length, typed or pasted.
#include "entry/screens/champreponse.h"
#include "entry/screens/tmaskedit.h"

#include "platform/beeper.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

TEST(ChampReponse, TheWholeAnswerIsSelectedTheCaretAtItsStart)
{
    QLineEdit ligne;
    ligne.setText(QStringLiteral("Paris"));
    TMaskEdit masque;
    masque.SetEditMask(QStringLiteral("00/00/0000;1;_"));
    masque.SetTexte(QStringLiteral("01/02/1990"));
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Une remarque"));
    for (QWidget* w : {static_cast<QWidget*>(&ligne), static_cast<QWidget*>(&masque)}) {
        auto* e = static_cast<QLineEdit*>(w);
        e->setCursorPosition(e->text().size());
        ChampReponse::SelectionneTout(e);
        EXPECT_EQ(e->selectedText(), e->text());
        EXPECT_EQ(e->cursorPosition(), 0);
    }
    ChampReponse::SelectionneTout(&memo);
    EXPECT_EQ(memo.textCursor().selectedText(), memo.toPlainText());
    EXPECT_EQ(memo.textCursor().position(), 0);

    // Typed over: replaced, the masked field's places kept.
    QTest::keyClicks(&ligne, QStringLiteral("Lyon"));
    EXPECT_EQ(ligne.text(), QStringLiteral("Lyon"));
    QTest::keyClicks(&masque, QStringLiteral("15061985"));
    EXPECT_EQ(masque.text(), QStringLiteral("15/06/1985"));
    QTest::keyClicks(&memo, QStringLiteral("Autre"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Autre"));
}

TEST(ChampReponse, AKeyTheFieldCannotTakeBeeps)
{
    QLineEdit plein;
    plein.setMaxLength(2);
    ChampReponse::BipSurRefus(&plein);
    ChampReponse::BipSurRefus(&plein); // asked twice, one beep a key still
    QLineEdit lecture;
    lecture.setText(QStringLiteral("12,5"));
    lecture.setReadOnly(true);
    ChampReponse::BipSurRefus(&lecture);
    TMaskEdit masque;
    masque.SetEditMask(QStringLiteral("00000;1;_"));
    masque.SetTexte(QString());
    ChampReponse::BipSurRefus(&masque);
    QPlainTextEdit memo;
    ChampReponse::LimiteMemo(&memo, 5);
    QPlainTextEdit memoLecture;
    memoLecture.setReadOnly(true);
    ChampReponse::BipSurRefus(&memoLecture);
    QLineEdit libre;
    ChampReponse::BipSurRefus(&libre);

    struct Cas
    {
        const char* nom;
        QWidget* champ;
        QString tape;
        QString reste;
        int bips;
    };
    const Cas cas[] = {
        {"plein", &plein, QStringLiteral("123"), QStringLiteral("12"), 1},
        {"lecture seule", &lecture, QStringLiteral("7"), QStringLiteral("12,5"), 1},
        {"lettre dans des chiffres", &masque, QStringLiteral("1a2"), QStringLiteral("12___"), 1},
        {"masque plein", &masque, QStringLiteral("3456"), QStringLiteral("12345"), 1},
        {"mémo à sa longueur", &memo, QStringLiteral("abcdefg"), QStringLiteral("abcde"), 2},
        {"mémo en lecture seule", &memoLecture, QStringLiteral("x"), QString(), 1},
        {"sans limite", &libre, QStringLiteral("Saint-Étienne"), QStringLiteral("Saint-Étienne"), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScopedBeepCounter bips;
        for (QChar ch : c.tape)
            QTest::sendKeyEvent(QTest::Click, c.champ, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        const auto* e = qobject_cast<QLineEdit*>(c.champ);
        const QString texte = e != nullptr ? e->text() : static_cast<QPlainTextEdit*>(c.champ)->toPlainText();
        EXPECT_EQ(texte, c.reste);
        EXPECT_EQ(bips.Count(), c.bips);
    }
    // Moves and commands are no typing.
    ScopedBeepCounter bips;
    QTest::keyClick(&plein, Qt::Key_Left);
    QTest::keyClick(&lecture, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(bips.Count(), 0);
}

// A paste past the memo's length keeps the answer there and what fits of
// the paste, at the caret.
TEST(ChampReponse, APastePastTheMemosLengthKeepsWhatFits)
{
    QPlainTextEdit memo;
    ChampReponse::LimiteMemo(&memo, 10);
    memo.setPlainText(QStringLiteral("abcdef"));
    QTextCursor c = memo.textCursor();
    c.setPosition(3);
    memo.setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    ScopedBeepCounter bips;
    memo.paste();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc1234def"));
    EXPECT_EQ(bips.Count(), 1);
    // A length taken back lets the memo hold anything again.
    ChampReponse::LimiteMemo(&memo, 0);
    QTest::keyClicks(&memo, QStringLiteral("xyz"));
    EXPECT_EQ(memo.toPlainText().size(), 13);
    EXPECT_EQ(bips.Count(), 1);
}
