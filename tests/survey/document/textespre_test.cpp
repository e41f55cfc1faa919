// The presentation texts of a classic questionnaire read from the section
// "MEP" of its ".PRE" file.
#include "platform/tinifile.h"
#include "survey/document/textespre.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

struct Entree
{
    const char* cle;
    const char* valeur;
};

} // namespace

TEST(TextesPRE, LinesAlignmentsAndMissingFile)
{
    QTemporaryDir dossier;
    // The questionnaire itself is never created: its path only serves to find the .PRE file of the
    // same base name beside it.
    const QString questionnaire = dossier.filePath(QStringLiteral("quest.q"));
    {
        // The braces end the life of the writer before the first read of the same file.
        TIniFile ini(dossier.filePath(QStringLiteral("quest.PRE")));
        // A text is stored as its number of lines under the bare key, then one key for each line
        // counted from 0: INTRO is 2, followed by INTRO0 and INTRO1.
        const Entree entrees[] = {{"INTRO", "2"},   {"INTRO0", "Bonjour"}, {"INTRO1", "et merci"},
                                  {"CLS", "3"},     {"CLS0", ""},          {"CLS1", "A"},
                                  {"CLS2", "B"},    {"VIDE", "0"},         {"PRESIntro", "2"},
                                  {"PRESCLS", "3"}, {"PRESX", "7"},        {"ftIntro", "255,Arial,12,"}};
        for (const Entree& e : entrees)
            ini.WriteString(QStringLiteral("MEP"), QLatin1String(e.cle), QString::fromUtf8(e.valeur));
    }
    struct Cas
    {
        const char* cle;
        QString texte;
    };
    const Cas textes[] = {
        {"INTRO", QStringLiteral("Bonjour\r\net merci")},
        // Empty lines before the first text are dropped.
        {"CLS", QStringLiteral("A\r\nB")},
        {"VIDE", QString()},
        {"ABSENT", QString()},
    };
    for (const Cas& c : textes) {
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(TextesPRE::LitTextePRE(questionnaire, QLatin1String(c.cle)), c.texte);
    }
    // The stored number is one above the mode: 2 gives 1 and 3 gives 2. A value out of range, such
    // as 7, gives 0, as does an absent key.
    const std::pair<const char*, qint32> modes[] = {
        {"PRESIntro", 1}, {"PRESCLS", 2}, {"PRESX", 0}, {"ABSENT", 0}};
    for (const auto& [cle, mode] : modes) {
        SCOPED_TRACE(cle);
        EXPECT_EQ(TextesPRE::LitModePRE(questionnaire, QLatin1String(cle)), mode);
    }
    // The string comes back whole, with its commas and the empty last field.
    EXPECT_EQ(TextesPRE::LitChainePRE(questionnaire, QStringLiteral("ftIntro")),
              QStringLiteral("255,Arial,12,"));

    // No file beside the questionnaire: nothing at all.
    const QString seul = dossier.filePath(QStringLiteral("autre.q"));
    EXPECT_TRUE(TextesPRE::LitTextePRE(seul, QStringLiteral("INTRO")).isEmpty());
    EXPECT_EQ(TextesPRE::LitModePRE(seul, QStringLiteral("PRESIntro")), 0);
    EXPECT_TRUE(TextesPRE::LitChainePRE(seul, QStringLiteral("ftIntro")).isEmpty());
}
