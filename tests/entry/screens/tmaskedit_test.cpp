// The masked edit typed into as an operator would.
#include "entry/screens/tmaskedit.h"

#include <gtest/gtest.h>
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

} // namespace
