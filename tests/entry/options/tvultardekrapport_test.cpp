#include "entry/options/tvultardekrapport.h"

#include "etudeessai.h"
#include "platform/tinifile.h"
#include "platform/tstringlist.h"
#include "support/compagnons.h"
#include "support/enfants.h"
#include "support/golden.h"
#include "support/tirage.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

TEST(TvultarDekRapport, NamesTheNotesFileAfterTheDataFileCode)
{
    const struct
    {
        const char* donnees;
        const char* notes;
    } cas[] = {
        {"/e/ETUDE.S01", "/e/ETUDE.SD01"}, {"/e/ETUDE.S123", "/e/ETUDE.SD123"},
        {"/e/ETUDE.SE", "/e/ETUDE.SDE"},   {"/e/ETUDE.G01", "/e/ETUDE.GD01"},
        {"/e/etude.s01", "/e/etude.SD01"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.donnees);
        EXPECT_EQ(TvultarDekRapport::NomFichierNotes(QString::fromUtf8(c.donnees)),
                  QString::fromUtf8(c.notes));
    }
}

namespace {

class DekRapportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        donnees =
            etudeessai::Cree(tmp.path(), QStringLiteral("ETUDE"), QStringLiteral("S01"), [](TvultarParam& p) {
                for (int i = 1; i <= 3; ++i)
                    p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Q%1").arg(i), 10));
            });
        QList<QStringList> lignes;
        for (int i = 1; i <= 7; ++i)
            lignes.append({QStringLiteral("r%1").arg(i)});
        etudeessai::Ajoute(donnees, lignes);
        saisie.SetParam(&param);
        saisie.SetNomComplet(donnees);
        param.SetEstOuvert(true);
    }
    QString Notes() const { return tmp.filePath(QStringLiteral("ETUDE.SD01")); }
    QString Lit(const QString& section, const QString& cle) const
    {
        return TIniFile(Notes()).ReadString(section, cle, QStringLiteral("<absent>"));
    }

    QTemporaryDir tmp;
    QString donnees;
    TvultarParam param;
    TvultarSaisie saisie;
};

} // namespace

TEST_F(DekRapportTest, StoresLinesWithABackslashNAndReadsThemBack)
{
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.Dek(0), nullptr);
    EXPECT_EQ(r.Dek(4), nullptr);
    r.SetIndividu(3);
    r.Dek(1)->FConstat = QStringLiteral("A\r\nB");
    r.Dek(1)->FNiveau = 4;
    r.Dek(2)->FObservation = QStringLiteral("obs seule");
    r.EnregistrerIndividu();

    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("cons1")), QStringLiteral("A\\nB"));
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("niv1")), QStringLiteral("4"));
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("obs1")), QStringLiteral("<absent>"));
    // An observation alone writes "obs" and "niv" only.
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("cons2")), QStringLiteral("<absent>"));
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("obs2")), QStringLiteral("obs seule"));
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("niv2")), QStringLiteral("1"));
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("niv3")), QStringLiteral("<absent>"));

    TvultarDekRapport relu;
    relu.SetSaisie(&saisie);
    relu.SetIndividu(3);
    EXPECT_EQ(relu.Dek(1)->FConstat, QStringLiteral("A\r\nB"));
    EXPECT_EQ(relu.Dek(1)->FNiveau, 4);
    EXPECT_EQ(relu.Dek(2)->FObservation, QStringLiteral("obs seule"));

    // Clearing both texts removes the three keys at the next write.
    relu.Dek(1)->FConstat.clear();
    relu.Dek(2)->FObservation.clear();
    relu.EnregistrerIndividu();
    for (const char* cle : {"cons1", "niv1", "obs2", "niv2"})
        EXPECT_EQ(Lit(QStringLiteral("3"), QString::fromLatin1(cle)), QStringLiteral("<absent>")) << cle;
}

TEST_F(DekRapportTest, SwitchingRespondentWritesTheOldSectionAndLoadsTheNew)
{
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    r.SetIndividu(3);
    r.Dek(2)->FConstat = QStringLiteral("vu");
    r.Dek(2)->FNiveau = 5;
    r.SetIndividu(7);
    EXPECT_EQ(Lit(QStringLiteral("3"), QStringLiteral("cons2")), QStringLiteral("vu"));
    // Never annotated: empty texts at level 1.
    EXPECT_EQ(r.Individu(), 7);
    EXPECT_TRUE(r.Dek(2)->FConstat.isEmpty());
    EXPECT_EQ(r.Dek(2)->FNiveau, 1);
    r.SetIndividu(3);
    EXPECT_EQ(r.Dek(2)->FConstat, QStringLiteral("vu"));
    EXPECT_EQ(r.Dek(2)->FNiveau, 5);

    // Binding the same file again keeps the items.
    r.Dek(3)->FObservation = QStringLiteral("gardé");
    r.SetSaisie(&saisie);
    EXPECT_EQ(r.Dek(3)->FObservation, QStringLiteral("gardé"));
}

TEST_F(DekRapportTest, NotesOfANewRespondentGoUnderTheLastStoredOne)
{
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    r.SetIndividu(0);
    r.Dek(1)->FConstat = QStringLiteral("nouveau");
    r.EnregistrerIndividu();
    EXPECT_EQ(r.Individu(), 7);
    EXPECT_EQ(Lit(QStringLiteral("7"), QStringLiteral("cons1")), QStringLiteral("nouveau"));
    r.RAZ();
    EXPECT_TRUE(r.Dek(1)->FConstat.isEmpty());
    EXPECT_EQ(r.Dek(1)->FNiveau, 1);
}

TEST_F(DekRapportTest, AFailedWriteIsReported)
{
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    r.SetIndividu(2);
    // A folder in the notes file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkdir(Notes()));
    r.Dek(1)->FConstat = QStringLiteral("perdu ?");
    EXPECT_THROW(r.EnregistrerIndividu(), Exception);
    EXPECT_TRUE(QFileInfo(Notes()).isDir());
}

// The notes file is kept beside the data file under a name derived from it;
// a link or a second name there (to the data file itself, say) is refused
// with its name, never written through.
TEST_F(DekRapportTest, ANotesNameThatIsALinkIsNeverWrittenThrough)
{
    const QByteArray avant = [this] {
        QFile f(donnees);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const bool physique : {false, true}) {
        SCOPED_TRACE(physique ? "second name" : "link");
        QFile::remove(Notes());
        ASSERT_TRUE(physique ? FaitLienPhysique(donnees, Notes()) : FaitLienSymbolique(donnees, Notes()));
        TvultarDekRapport r;
        r.SetSaisie(&saisie);
        r.SetIndividu(2);
        r.Dek(1)->FConstat = QStringLiteral("noté");
        try {
            r.EnregistrerIndividu();
            ADD_FAILURE() << "the notes were written";
        } catch (const Exception& x) {
            EXPECT_TRUE(x.Message().contains(QStringLiteral("ETUDE.SD01"))) << x.Message().toStdString();
        }
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), avant);
    }
}

// On a full disk (files may not grow: here a file-size limit) the notes of
// the next respondent are refused, and the notes file keeps every earlier
// respondent's notes, byte for byte.
TEST_F(DekRapportTest, AFullDiskKeepsTheEarlierNotes)
{
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    for (int n = 1; n <= 3; ++n) {
        r.SetIndividu(n);
        r.Dek(1)->FConstat = QStringLiteral("constat du répondant %1").arg(n);
        r.Dek(2)->FObservation = QString(200, QLatin1Char('o'));
        r.EnregistrerIndividu();
    }
    QFile avant(Notes());
    ASSERT_TRUE(avant.open(QIODevice::ReadOnly));
    const QByteArray octets = avant.readAll();
    avant.close();

    r.SetIndividu(4);
    r.Dek(1)->FConstat = QString(3000, QLatin1Char('n'));
    bool refuse = false;
    {
        auto* signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        const rlimit ancienne = limite;
        limite.rlim_cur = rlim_t(octets.size());
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        try {
            r.EnregistrerIndividu();
        } catch (const Exception&) {
            refuse = true;
        }
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, signal);
    }
    EXPECT_TRUE(refuse);
    QFile apres(Notes());
    ASSERT_TRUE(apres.open(QIODevice::ReadOnly));
    EXPECT_EQ(apres.readAll(), octets);
    EXPECT_EQ(Lit(QStringLiteral("2"), QStringLiteral("cons1")), QStringLiteral("constat du répondant 2"));
}

// Two stations sharing the data file store notes of different respondents
// at the same moment, round after round: every note reported saved must be
// in the notes file. Each store reads the file, changes its respondent's
// section and replaces the file; the other station's store must not fall
// between that read and that replacement.
TEST_F(DekRapportTest, TwoStationsStoringNotesAtOnceLoseNone)
{
    const int tours = tirage::Tours(200);
    std::printf("SAISIE_TOURS=%d\n", tours);
    enfants::Enfant a(QStringLiteral("DekRapportEnfant.Notes"), donnees + QStringLiteral("|1"));
    enfants::Enfant b(QStringLiteral("DekRapportEnfant.Notes"), donnees + QStringLiteral("|2"));
    ASSERT_TRUE(a.Demarre());
    ASSERT_TRUE(b.Demarre());
    QList<qint32> enregistres;
    QStringList echecs;
    for (int tour = 0; tour < tours; ++tour) {
        a.Lance(tour);
        b.Lance(tour);
        for (auto [enfant, poste] : {std::pair{&a, 1}, std::pair{&b, 2}}) {
            const QString issue = enfant->Issue(tour);
            if (issue.isEmpty())
                enregistres << 2 * tour + poste;
            else
                echecs << QStringLiteral("%1/%2: %3").arg(poste).arg(tour).arg(issue);
        }
    }
    EXPECT_TRUE(a.Termine());
    EXPECT_TRUE(b.Termine());
    EXPECT_TRUE(echecs.isEmpty()) << echecs.join(QLatin1Char('\n')).toStdString();

    QStringList perdues;
    for (const qint32 n : enregistres) {
        const QString section = QString::number(n);
        if (Lit(section, QStringLiteral("cons1")) != QStringLiteral("constat %1").arg(n) ||
            Lit(section, QStringLiteral("obs2")) != QStringLiteral("observation %1").arg(n) ||
            Lit(section, QStringLiteral("niv2")) != QString::number(n % 5 + 1))
            perdues << section;
    }
    EXPECT_TRUE(perdues.isEmpty()) << perdues.size() << " of " << enregistres.size()
                                   << " notes reported saved are lost (respondents "
                                   << perdues.join(QLatin1Char(' ')).toStdString() << ")";
}

// The child: one station's notes, respondent 2 * round + station.
TEST(DekRapportEnfant, Notes)
{
    const QString consigne = enfants::Consigne();
    if (consigne.isEmpty())
        GTEST_SKIP() << "started by TwoStationsStoringNotesAtOnceLoseNone only";
    const QString donnees = consigne.section(QLatin1Char('|'), 0, 0);
    const int poste = consigne.section(QLatin1Char('|'), 1, 1).toInt();
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    ASSERT_EQ(r.Count(), 3);
    enfants::Boucle([&](int tour) {
        const qint32 n = 2 * tour + poste;
        r.ChargeIndividu(n);
        r.Dek(1)->FConstat = QStringLiteral("constat %1").arg(n);
        r.Dek(2)->FObservation = QStringLiteral("observation %1").arg(n);
        r.Dek(2)->FNiveau = quint8(n % 5 + 1);
        r.EnregistrerIndividu();
        return QString();
    });
}

// Most respondents carry no notes: moving through them reads them as never
// annotated and writes nothing, while an annotated one beside them keeps its
// notes and gets back the ones it had.
TEST_F(DekRapportTest, RespondentsWithoutNotesLeaveTheFileAsItIs)
{
    auto octets = [&] {
        QFile f(Notes());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    };
    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    r.SetIndividu(2);
    r.SetIndividu(4);
    r.EnregistrerIndividu();
    EXPECT_EQ(octets(), QByteArray("<absent>"));

    r.Dek(3)->FObservation = QStringLiteral("vue");
    r.Dek(3)->FNiveau = 2;
    r.SetIndividu(5);
    const QByteArray apresQuatre = octets();
    ASSERT_NE(apresQuatre, QByteArray("<absent>"));
    for (qint32 i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r.Dek(i)->FConstat.isEmpty() && r.Dek(i)->FObservation.isEmpty());
        EXPECT_EQ(r.Dek(i)->FNiveau, 1);
    }
    r.SetIndividu(6);
    r.EnregistrerIndividu();
    EXPECT_EQ(octets(), apresQuatre);

    r.SetIndividu(4);
    EXPECT_EQ(r.Dek(3)->FObservation, QStringLiteral("vue"));
    EXPECT_EQ(r.Dek(3)->FNiveau, 2);
    EXPECT_TRUE(r.Dek(1)->FObservation.isEmpty());
    EXPECT_EQ(r.Dek(1)->FNiveau, 1);
    r.Dek(3)->FObservation.clear();
    r.EnregistrerIndividu();
    EXPECT_EQ(Lit(QStringLiteral("4"), QStringLiteral("obs3")), QStringLiteral("<absent>"));
    EXPECT_EQ(Lit(QStringLiteral("4"), QStringLiteral("niv3")), QStringLiteral("<absent>"));
}

// A respondent's end writes the notes, makes the next respondent current and
// clears the items: on a long study, what it looks at must be the notes
// there are, not every question, and the notes written must be those given.
TEST(DekRapportLong, ARespondentsEndLooksAtTheNotesGivenNotAtEveryQuestion)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    constexpr int nombre = 600;
    const QString donnees =
        etudeessai::Cree(tmp.path(), QStringLiteral("LONG"), QStringLiteral("S01"), [](TvultarParam& p) {
            for (int i = 1; i <= nombre; ++i)
                p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Q%1").arg(i), 4));
        });
    etudeessai::Ajoute(donnees, {{QStringLiteral("a")}, {QStringLiteral("b")}});
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);
    TIniFile notes(tmp.filePath(QStringLiteral("LONG.SD01")));

    TvultarDekRapport r;
    r.SetSaisie(&saisie);
    r.ChargeIndividu(0);
    // As the main window's end of a respondent does, once the respondent is
    // stored.
    int stockes = 2;
    const auto fin = [&] {
        etudeessai::Ajoute(donnees, {{QStringLiteral("r")}});
        ++stockes;
        const qint64 avant = r.ItemsParcourus();
        r.EnregistrerIndividu();
        r.ChargeIndividu(0);
        r.RAZ();
        return r.ItemsParcourus() - avant;
    };
    EXPECT_LT(fin(), 10) << "a respondent without notes";
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("LONG.SD01"))));

    r.Dek(7)->FConstat = QStringLiteral("A\r\nB");
    r.Dek(7)->FNiveau = 3;
    r.Dek(nombre - 1)->FObservation = QStringLiteral("fin");
    const qint64 annote = fin();
    const QString section = QString::number(stockes);
    EXPECT_EQ(notes.ReadString(section, QStringLiteral("cons7"), QString()), QStringLiteral("A\\nB"));
    EXPECT_EQ(notes.ReadString(section, QStringLiteral("niv7"), QString()), QStringLiteral("3"));
    EXPECT_EQ(notes.ReadString(section, QStringLiteral("obs%1").arg(nombre - 1), QString()), QStringLiteral("fin"));
    EXPECT_EQ(notes.ReadString(section, QStringLiteral("niv%1").arg(nombre - 1), QString()), QStringLiteral("1"));
    TStringList cles;
    notes.ReadSections(cles);
    EXPECT_EQ(cles.Count(), 1);
    notes.ReadSection(section, cles);
    EXPECT_EQ(cles.Count(), 4);
    EXPECT_LT(annote, 20) << "a respondent with two notes";
    for (int i : {7, nombre - 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r.Dek(i)->FConstat.isEmpty() && r.Dek(i)->FObservation.isEmpty());
        EXPECT_EQ(r.Dek(i)->FNiveau, 1);
    }

    // The next respondent without notes: nothing walked again, the file as
    // it was.
    QFile f(tmp.filePath(QStringLiteral("LONG.SD01")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    EXPECT_LT(fin(), 10) << "the respondent after";
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octets);
    f.close();

    // Notes read back for a correction and left for a respondent without
    // any: nothing of them is held, nor written, for the latter.
    r.SetIndividu(section.toInt());
    r.SetIndividu(1);
    r.EnregistrerIndividu();
    notes.ReadSections(cles);
    EXPECT_EQ(cles.Count(), 1);
    for (int i : {7, nombre - 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r.Dek(i)->FConstat.isEmpty() && r.Dek(i)->FObservation.isEmpty());
        EXPECT_EQ(r.Dek(i)->FNiveau, 1);
    }
}
