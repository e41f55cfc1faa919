#include "entry/options/extensionsetude.h"
#include "entry/options/questionssaisie.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

TEST(GetExtensionEtude, NormalisesTheTypedCode)
{
    QTemporaryDir dir;
    const QString etude = dir.filePath(QStringLiteral("ENQ.P"));
    const struct
    {
        const char* saisie;
        const char* attendu;
    } cas[] = {
        {"se", "SE"},
        {"SE", "SE"},
        {"X1", ""},
        {"1", "S001"},
        {"G12", "G012"},
        {"123", "S123"},
        {"s5", "S005"},
        {"1234", "S1234"},
        {"7", "S007"},
        {"", ""},
        {"S", ""},
        {"G", ""},
        {"abc", ""},
        {"S 1", ""},
        // Digits only: a sign or a hexadecimal number would name a data file
        // the study's own list never offers.
        {"-5", ""},
        {"$1F", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.saisie);
        EXPECT_EQ(GetExtensionEtude(etude, QString::fromUtf8(c.saisie)), QString::fromUtf8(c.attendu));
    }
}

TEST(GetExtensionEtude, KeepsTheShortFormOfAnExistingDataFile)
{
    QTemporaryDir dir;
    const QString etude = dir.filePath(QStringLiteral("ENQ.P"));
    for (const char* nom : {"ENQ.S7", "enq.g5"}) {
        QFile f(dir.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(GetExtensionEtude(etude, QStringLiteral("7")), QStringLiteral("S7"));
    EXPECT_EQ(GetExtensionEtude(etude, QStringLiteral("s7")), QStringLiteral("S7"));
    EXPECT_EQ(GetExtensionEtude(etude, QStringLiteral("G5")), QStringLiteral("G5")); // found without case
    EXPECT_EQ(GetExtensionEtude(etude, QStringLiteral("8")), QStringLiteral("S008"));
    // No study chosen: nothing to look for.
    EXPECT_EQ(GetExtensionEtude(QString(), QStringLiteral("7")), QStringLiteral("S007"));
}

TEST(IsExtensionEtude, SOrGFollowedByDigits)
{
    const struct
    {
        const char* fichier;
        bool attendu;
    } cas[] = {
        {"ENQ.S001", true}, {"ENQ.G12", true},   {"c:\\x\\enq.s1", true}, {"ENQ.S", false},
        {"ENQ.SX1", false}, {"ENQ.T001", false}, {"ENQ.SE", false},       {"ENQ", false},
        {"ENQ.dbf", false}, {"S001", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        EXPECT_EQ(IsExtensionEtude(QString::fromUtf8(c.fichier)), c.attendu);
    }
}

TEST(GetMasqueSaisieQuanti, SignDigitsAndDecimals)
{
    const struct
    {
        double min, max;
        quint8 decimales;
        const char* attendu;
    } cas[] = {
        {-50, 1000, 1, "#9999.9;1; "}, {-50, -1, 0, "-99;1; "},
        {-5, 0, 0, "-9;1; "},          {0, 100, 0, "999;1; "},
        {1, 2.5, 2, "9.99;1; "},       {-1234.9, 12, 3, "#9999.999;1; "}, // integer parts only
        {0, 0.5, 1, "9.9;1; "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        auto q = New<TvultarQuanti>();
        q->Min = c.min;
        q->max = c.max;
        q->Decimal = c.decimales;
        EXPECT_EQ(GetMasqueSaisieQuanti(*q), QString::fromUtf8(c.attendu));
    }
}

TEST(EstEcranTransition, ClosedQuestionWithoutAnswerAndTheFourFlags)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = 0;
    q->Enrichie = q->rotation = q->classement = q->Ordonne = true;
    EXPECT_TRUE(EstEcranTransition(q.get()));
    for (bool TvultarQuali::*drapeau : {&TvultarQuali::Enrichie, &TvultarQuali::rotation,
                                        &TvultarQuali::classement, &TvultarQuali::Ordonne}) {
        (*q).*drapeau = false;
        EXPECT_FALSE(EstEcranTransition(q.get()));
        (*q).*drapeau = true;
    }
    q->NbrRep = 1;
    EXPECT_FALSE(EstEcranTransition(q.get()));
    EXPECT_FALSE(EstEcranTransition(New<TvultarQuanti>().get()));
    EXPECT_FALSE(EstEcranTransition(nullptr));
}
