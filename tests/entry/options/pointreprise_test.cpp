// Each data file of a study keeps its own resume point in the ".pre" file the
// files share: the latest in the keys older programs read, the others under
// their file's name.
#include "entry/options/pointreprise.h"
#include "platform/tinifile.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

class PointsDesFichiers : public ::testing::Test
{
protected:
    QString Donnees(const char* code) const
    {
        return dir.filePath(QStringLiteral("DEMO.") + QLatin1String(code));
    }
    QString Pre() const { return dir.filePath(QStringLiteral("DEMO.pre")); }
    QString Cle(const char* section, const char* cle) const
    {
        return TIniFile(Pre()).ReadString(QLatin1String(section), QLatin1String(cle),
                                          QStringLiteral("absent"));
    }
    void Ecrit(const char* section, const char* cle, const char* valeur) const
    {
        TIniFile(Pre()).WriteString(QLatin1String(section), QLatin1String(cle), QLatin1String(valeur));
    }
    // The point read for data file `code`: "individu;question", with "?"
    // when it names no data file.
    QString Lu(const char* code) const
    {
        TPointReprise p;
        p.Lit(nullptr, QString(), Donnees(code));
        return QStringLiteral("%1;%2%3")
            .arg(p.Individu())
            .arg(p.Question())
            .arg(p.SansFichier() ? QStringLiteral("?") : QString());
    }

    QTemporaryDir dir;
};

// An older program's point (no name) beside one kept for S001: S001 takes
// its own, named (whatever the case of its name), and clearing it leaves the
// older point, which the other file still reads as naming none.
TEST_F(PointsDesFichiers, AKeptPointComesBeforeAnOlderProgramsPointAndIsClearedAlone)
{
    Ecrit("SAI", "INDIV", "2");
    Ecrit("SAI", "QUESTREP", "5");
    Ecrit("REPRISES", "DEMO.S001", "4;3");
    EXPECT_EQ(Lu("S001"), QStringLiteral("4;3"));
    EXPECT_EQ(Lu("s001"), QStringLiteral("4;3"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("2;5?"));
    {
        TPointReprise p;
        p.Lit(nullptr, QString(), Donnees("S001"));
        EXPECT_EQ(p.Efface(), TPointReprise::TEffacement::Efface);
    }
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("absent"));
    EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("2"));
    EXPECT_EQ(Cle("SAI", "QUESTREP"), QStringLiteral("5"));
    EXPECT_EQ(Lu("S001"), QStringLiteral("2;5?"));
}

// A point read from the latest keys, which another station's interruption
// in another data file then moves aside before this one clears it: the
// clearing finds it where it is now and leaves the other file's point.
TEST_F(PointsDesFichiers, APointMovedAsideSinceItWasReadIsClearedWhereItIsNow)
{
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
    TPointReprise p;
    p.Lit(nullptr, QString(), Donnees("S001"));
    ASSERT_EQ(p.Individu(), 4);
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S002"), 1, 6));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("4;3"));
    EXPECT_EQ(p.Efface(), TPointReprise::TEffacement::Efface);
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("absent"));
    EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("6"));
    EXPECT_EQ(Cle("SAI", "QUESTREP"), QStringLiteral("1"));
    EXPECT_EQ(Cle("SAI", "FICHREP"), QStringLiteral("6;1;DEMO.S002"));
    EXPECT_EQ(Lu("S001"), QStringLiteral("-1;-1"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("6;1"));
}

// Interruptions in turn in three files, one of them twice: each file reads
// its latest point, the latest keys hold the last interruption's, and a
// file's new point replaces its kept one rather than standing beside it.
TEST_F(PointsDesFichiers, EachFileReadsItsLatestInterruption)
{
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S002"), 7, 2));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S003"), 2, 9));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 8, 5));
    EXPECT_EQ(Lu("S001"), QStringLiteral("5;8"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("2;7"));
    EXPECT_EQ(Lu("S003"), QStringLiteral("9;2"));
    EXPECT_EQ(Lu("S004"), QStringLiteral("-1;-1"));
    EXPECT_EQ(Cle("SAI", "FICHREP"), QStringLiteral("5;8;DEMO.S001"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("absent"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S002"), QStringLiteral("2;7"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S003"), QStringLiteral("9;2"));
}

} // namespace

namespace {

// An older program's point (no name) that a file did not take up stays for
// the file it was left for: that file's own interruption is kept under its
// name instead of over it, and read back first.
TEST_F(PointsDesFichiers, AnInterruptionKeepsAnOlderProgramsPointNotTakenUp)
{
    Ecrit("SAI", "INDIV", "2");
    Ecrit("SAI", "QUESTREP", "5");
    {
        TPointReprise p;
        p.Lit(nullptr, QString(), Donnees("S002"));
        ASSERT_TRUE(p.SansFichier());
        // Declined by the operator: no longer this file's.
        p.ChangeFichierDonnees(Donnees("S002"));
        EXPECT_TRUE(p.Ecrit(1, 6));
    }
    EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("2"));
    EXPECT_EQ(Cle("SAI", "QUESTREP"), QStringLiteral("5"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("6;1"));
    EXPECT_EQ(Lu("S001"), QStringLiteral("2;5?"));
    // Nothing to resume either (an interruption before any answer): the
    // older point is not cleared by a file that did not take it.
    {
        TPointReprise p;
        p.ChangeFichierDonnees(Donnees("S003"));
        EXPECT_TRUE(p.Ecrit(-1, -1));
    }
    EXPECT_EQ(Lu("S001"), QStringLiteral("2;5?"));
    // Taken up, it is that file's to replace.
    {
        TPointReprise p;
        p.Lit(nullptr, QString(), Donnees("S001"));
        ASSERT_TRUE(p.SansFichier());
        EXPECT_TRUE(p.Ecrit(3, 2));
    }
    EXPECT_EQ(Lu("S001"), QStringLiteral("2;3"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("6;1"));
}

} // namespace
