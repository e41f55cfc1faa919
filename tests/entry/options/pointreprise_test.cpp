// Each data file of a study keeps its own resume points in the ".pre" file
// the files share: each under its file's name, the latest also in the keys
// older programs read; what older programs write there names no file.
#include "entry/options/pointreprise.h"
#include "platform/tinifile.h"
#include "support/compagnons.h"
#include "support/files.h"
#include "support/tirage.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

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
// in another data file then takes: clearing the first finds it where it is
// kept and leaves the other file's point, latest for older programs.
TEST_F(PointsDesFichiers, APointClearedAfterAnotherFilesInterruptionLeavesThatOne)
{
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
    TPointReprise p;
    p.Lit(nullptr, QString(), Donnees("S001"));
    ASSERT_EQ(p.Individu(), 4);
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S002"), 1, 6));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("4;3"));
    EXPECT_EQ(p.Efface(), TPointReprise::TEffacement::Efface);
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("absent"));
    // The form older programs read as 6 and 1, and never write.
    EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("06"));
    EXPECT_EQ(Cle("SAI", "QUESTREP"), QStringLiteral("01"));
    EXPECT_EQ(TIniFile(Pre()).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99), 6);
    EXPECT_EQ(Cle("SAI", "FICHREP"), QStringLiteral("6;1;DEMO.S002"));
    EXPECT_EQ(Lu("S001"), QStringLiteral("-1;-1"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("6;1"));
}

// Interruptions in turn in three files, one of them twice on the same
// respondent: each file reads its point, the latest keys hold the last
// interruption's, and a respondent's new point replaces its earlier one.
TEST_F(PointsDesFichiers, EachFileReadsItsLatestInterruption)
{
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S002"), 7, 2));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S003"), 2, 9));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 8, 4));
    EXPECT_EQ(Lu("S001"), QStringLiteral("4;8"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("2;7"));
    EXPECT_EQ(Lu("S003"), QStringLiteral("9;2"));
    EXPECT_EQ(Lu("S004"), QStringLiteral("-1;-1"));
    EXPECT_EQ(Cle("SAI", "FICHREP"), QStringLiteral("4;8;DEMO.S001"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("4;8"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S002"), QStringLiteral("2;7"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S003"), QStringLiteral("9;2"));
}

// Two stations interrupt two respondents of one data file: the second point
// is kept beside the first, and the file offers each in turn, the first
// left first, each cleared alone once its respondent is stored.
TEST_F(PointsDesFichiers, TwoPointsOfOneFileAreBothKeptAndOfferedInTurn)
{
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
    ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 8, 5));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("4;3,5;8"));
    EXPECT_EQ(Lu("S002"), QStringLiteral("-1;-1"));
    for (const char* attendu : {"4;3", "5;8"}) {
        TPointReprise p;
        p.Lit(nullptr, QString(), Donnees("S001"));
        EXPECT_EQ(QStringLiteral("%1;%2").arg(p.Individu()).arg(p.Question()), QLatin1String(attendu));
        EXPECT_TRUE(p.NommeFichier());
        EXPECT_EQ(p.Efface(), TPointReprise::TEffacement::Efface);
    }
    EXPECT_EQ(Lu("S001"), QStringLiteral("-1;-1"));
    EXPECT_EQ(Cle("REPRISES", "DEMO.S001"), QStringLiteral("absent"));
    EXPECT_FALSE(TIniFile(Pre()).SectionExists(QStringLiteral("REPRISES")));
    EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("-1"));
}

// The ".pre" keys written by an older program's rules (INDIV and QUESTREP
// only, FICHREP left as it was) between this program's: its point names no
// file wherever it is read, so that it is asked about and never taken as
// another file's, and this program's own points, kept under their files'
// names, are never lost under it.
TEST_F(PointsDesFichiers, AnOlderProgramsWritesBetweenOursNameNoFileAndLoseNothing)
{
    const auto ancien = [this](const char* individu, const char* question) {
        Ecrit("SAI", "QUESTREP", question);
        Ecrit("SAI", "INDIV", individu);
    };
    {
        SCOPED_TRACE("the same pair cleared, then written again for another file");
        ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 3, 4));
        ancien("-1", "-1");
        ancien("4", "3");
        EXPECT_EQ(Lu("S002"), QStringLiteral("4;3?"));
        EXPECT_EQ(Lu("S001"), QStringLiteral("4;3"));
        {
            TPointReprise p;
            p.Lit(nullptr, QString(), Donnees("S001"));
            ASSERT_TRUE(p.NommeFichier());
            EXPECT_EQ(p.Efface(), TPointReprise::TEffacement::Efface);
        }
        // S001's own point gone, the older program's stays for the file
        // it was left for, asked about.
        EXPECT_EQ(Lu("S001"), QStringLiteral("4;3?"));
        EXPECT_EQ(Lu("S002"), QStringLiteral("4;3?"));
        EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("4"));
    }
    Ecrit("SAI", "INDIV", "-1");
    {
        SCOPED_TRACE("an older program's interruption over a named point");
        ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S001"), 2, 6));
        ancien("7", "5");
        EXPECT_EQ(Lu("S001"), QStringLiteral("6;2"));
        EXPECT_EQ(Lu("S002"), QStringLiteral("7;5?"));
    }
    {
        SCOPED_TRACE("this program's interruption after it");
        // The older program's point, not taken up by S003, stays where
        // older programs read it.
        ASSERT_TRUE(TPointReprise::EcritPre(Donnees("S003"), 1, 9));
        EXPECT_EQ(Cle("SAI", "INDIV"), QStringLiteral("7"));
        EXPECT_EQ(Lu("S003"), QStringLiteral("9;1"));
        EXPECT_EQ(Lu("S001"), QStringLiteral("6;2"));
        EXPECT_EQ(Lu("S002"), QStringLiteral("7;5?"));
    }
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

namespace {

// Two, then three stations at once, each interrupting, taking up and
// storing respondents of its own data file of one study, as fast as it
// can: every opening reads its own point or none, never another file's
// nor a mixture of two states of the ".pre" file (which would read as an
// older program's point naming no file). SAISIE_TOURS sets the rounds of
// each station, SAISIE_GRAINE the first respondent drawn.
// A ".pre" name that is a link (to another data file of the study, to the
// data file itself, to a file outside the study), a second name of another
// data file or a pipe is neither read nor written: reading says so and
// finds no point, an interruption's point is refused with the reason, and
// every file is byte for byte as it was; nothing waits on the pipe.
TEST_F(PointsDesFichiers, APreThatIsNotARegularFileIsNeitherReadNorWritten)
{
    QTemporaryDir dehors;
    ASSERT_TRUE(dehors.isValid());
    const QString autre = dehors.filePath(QStringLiteral("notes.txt"));
    struct Forme
    {
        const char* nom;
        std::function<bool()> fait;
        const char* raison;
    };
    const Forme formes[] = {
        {"symbolic link to another data file",
         [&] { return FaitLienSymbolique(QStringLiteral("DEMO.S002"), Pre()); },
         "lien symbolique vers DEMO.S002"},
        {"symbolic link to the data file itself",
         [&] { return FaitLienSymbolique(QStringLiteral("DEMO.S001"), Pre()); },
         "lien symbolique vers DEMO.S001"},
        {"symbolic link to a file outside the study", [&] { return FaitLienSymbolique(autre, Pre()); },
         "lien symbolique vers /"},
        {"hard link to another data file", [&] { return FaitLienPhysique(Donnees("S002"), Pre()); },
         "lien physique"},
        {"named pipe", [&] { return FaitTube(Pre()); }, "tube nommé"},
    };
    for (const Forme& forme : formes) {
        SCOPED_TRACE(forme.nom);
        QFile::remove(Pre());
        WriteAll(Donnees("S001"), QByteArray(300, 'a'));
        WriteAll(Donnees("S002"), QByteArray(300, 'b'));
        WriteAll(autre, "hors de l'étude");
        ASSERT_TRUE(forme.fait());
        const auto etat = [&] {
            return QString(NatureNom(Pre()) + QLatin1Char(' ') +
                           QString::fromLatin1(ReadAll(Donnees("S001")) + ReadAll(Donnees("S002")) +
                                               ReadAll(autre)))
                .toStdString();
        };
        const std::string avant = etat();
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            QStringList dit;
            TPointReprise p;
            p.Lit(nullptr, QString(), Donnees("S001"));
            dit << p.Refus() << QString::number(p.Individu());
            p.Ecrit(3, 4);
            dit << p.ErreurPre();
            QString raison;
            dit << (TPointReprise::EcritPre(Donnees("S001"), 5, 6, true, &raison) ? QStringLiteral("écrit")
                                                                                  : raison);
            dit << (TPointReprise::EffacePre(Donnees("S001"), 4, 3, false) ? QStringLiteral("effacé")
                                                                           : QStringLiteral("gardé"));
            return dit.join(QLatin1Char('\n')).toUtf8();
        });
        ASSERT_TRUE(r.has_value()) << "the resume point waited on a pipe";
        const QStringList dit = QString::fromUtf8(*r).split(QLatin1Char('\n'));
        ASSERT_EQ(dit.size(), 5) << r->toStdString();
        EXPECT_TRUE(dit[0].startsWith(QStringLiteral("DEMO.pre n'est ni lu ni écrit : ")) &&
                    dit[0].contains(QString::fromUtf8(forme.raison)))
            << dit[0].toStdString();
        EXPECT_EQ(dit[1], QStringLiteral("-1"));
        for (int i : {2, 3})
            EXPECT_TRUE(dit[i].contains(Pre()) && dit[i].contains(QString::fromUtf8(forme.raison)))
                << dit[i].toStdString();
        EXPECT_EQ(dit[4].toStdString(), "gardé");
        EXPECT_EQ(etat(), avant);
    }
}

TEST(PointsDeReprisePostes, EachStationReadsItsOwnPointOrNone)
{
    const quint64 graine = tirage::Graine(143);
    const int tours = tirage::Tours(250);
    tirage::Annonce(graine, tours);
    for (const int postes : {2, 3}) {
        SCOPED_TRACE(postes);
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QProcess>> stations;
        for (int k = 1; k <= postes; ++k) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QStringLiteral(SAISIE_POSTEREPRISE),
                     {dir.filePath(QStringLiteral("DEMO.S00%1").arg(k)), QString::number(tours),
                      QString::number(quint32(graine) + quint32(k) * 1000u)});
            ASSERT_TRUE(p->waitForStarted());
            stations.push_back(std::move(p));
        }
        for (size_t k = 0; k < stations.size(); ++k) {
            QProcess& p = *stations[k];
            ASSERT_TRUE(p.waitForFinished(600000));
            const QString sortie = QString::fromLocal8Bit(p.readAll());
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0)
                << "station " << k + 1 << " : " << sortie.toStdString() << tirage::Rejoue(graine, tours);
            EXPECT_TRUE(sortie.contains(QStringLiteral("ouvertures %1 fausses 0").arg(2 * tours)))
                << sortie.toStdString();
        }
    }
}

} // namespace
