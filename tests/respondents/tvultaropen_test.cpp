#include "saisiefixture.h"

#include "platform/clock.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarinfofichieritem.h"
#include "respondents/tvultaropen.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QtEndian>

namespace {

// Three respondents in a data file (old layout unless told), with the
// questionnaire file beside it so that the cache can open the study on its own.
struct EtudeCache : EtudeTest
{
    explicit EtudeCache(quint8 version = 21) : EtudeTest(version)
    {
        param.sauvegarde(version);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        Repond(QStringLiteral("DUPONT"), QStringLiteral("41"), QStringLiteral("1"), QStringLiteral("Paul"));
        saisie.Enregistrer(-1);
        Repond(QStringLiteral("MARTIN"), QStringLiteral("29"), QStringLiteral("2"), QStringLiteral("Anne"));
        saisie.Enregistrer(-1);
        Repond(QStringLiteral("DURAND"), QStringLiteral("63"), QStringLiteral("1"), QStringLiteral("Luc"));
        saisie.Enregistrer(-1);
        saisie.SetOuvert(false);
    }
    ~EtudeCache() { cache.Clear(); }

    // Answers from the cache into a questionnaire that holds other values,
    // so that an answer left unset shows.
    bool Charge(qint32 n, const std::vector<qint32>& questions)
    {
        param.RAZTotal();
        return cache.LoadFromFile(Fichier(), n, param, questions);
    }
    qint64 Largeur(qint32 q) { return param.QuestionFichier(q - 1)->GetTailleQuestion(); }
    TVultarInfoFichierItem& Item() { return *cache.Fichiers().Item(Fichier(), false); }
    // Respondent n written anew.
    void Reecrit(qint32 n, const QString& nom)
    {
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        Repond(nom, QStringLiteral("30"), QStringLiteral("2"));
        saisie.Enregistrer(n);
        saisie.SetOuvert(false);
    }

    FluxSaisieTest flux;
    TVultarOpen cache;
};

TEST(TVultarOpen, ASecondCallForCachedColumnsReadsNoFile)
{
    EtudeCache e;
    ASSERT_TRUE(e.Charge(2, {1, 3}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    EXPECT_EQ(e.Reponse(3), e.param.GetQuestion(3)->GetAsString());
    const QString sexe = e.Reponse(3);
    EXPECT_FALSE(e.flux.etat.lectures.isEmpty());

    e.flux.etat.lectures.clear();
    ASSERT_TRUE(e.Charge(2, {3}));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());
    EXPECT_EQ(e.Reponse(3), sexe);
    // The other respondents are decoded from their own cells.
    ASSERT_TRUE(e.Charge(1, {1}));
    ASSERT_TRUE(e.Charge(3, {1}));
    e.flux.etat.lectures.clear();
    for (const auto& [n, nom] : {std::pair{1, "DUPONT"}, {2, "MARTIN"}, {3, "DURAND"}}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(e.Charge(n, {1}));
        EXPECT_EQ(e.Reponse(1), QLatin1String(nom));
    }
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());
}

TEST(TVultarOpen, ANewColumnGrowsTheBlockByItsWidthForEveryRespondent)
{
    EtudeCache e;
    ASSERT_TRUE(e.Charge(2, {1}));
    TVultarInfoFichierItem& item = e.Item();
    EXPECT_EQ(item.TailleBuffer(), 3 * e.Largeur(1));
    EXPECT_EQ(item.TailleIndividu(), e.Largeur(1));

    ASSERT_TRUE(e.Charge(2, {1, 4}));
    EXPECT_EQ(item.TailleBuffer(), 3 * (e.Largeur(1) + e.Largeur(4)));
    EXPECT_EQ(item.TailleIndividu(), e.Largeur(4));
    ASSERT_EQ(item.Colonnes().Count(), 2);
    EXPECT_EQ(item.Colonnes().GetEntier(1), 4);
    // Both answers come back: the cached one and the one just read.
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    EXPECT_EQ(e.Reponse(4), QStringLiteral("Anne"));
    // The old cell stayed where it was; the new one went to the end.
    const TVultarRecord& fiche = item.IndividusRecord()[1];
    ASSERT_EQ(fiche.Positions.size(), 2u);
    EXPECT_EQ(fiche.Positions[0], 1);
    EXPECT_EQ(fiche.Positions[1], 1 + e.Largeur(1));
    EXPECT_EQ(item.PositionBuffer(), 1 + e.Largeur(1) + e.Largeur(4));
}

TEST(TVultarOpen, ACachedRespondentIsStaleOnceTheFileIsNewer)
{
    EtudeCache e;
    const QDateTime maintenant = QDateTime::currentDateTime();
    FixedClock horloge(maintenant.addSecs(1));
    ScopedClock pose(horloge);
    ASSERT_TRUE(e.Charge(2, {1, 2}));
    const qint64 taille = e.Item().TailleBuffer();
    e.Reecrit(2, QStringLiteral("LEBLANC"));
    {
        QFile f(e.Fichier());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(maintenant.addSecs(60), QFileDevice::FileModificationTime));
    }
    horloge.Set(maintenant.addSecs(120));

    // Until the file is checked the cache trusts its cells.
    e.flux.etat.lectures.clear();
    ASSERT_TRUE(e.Charge(2, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());

    e.cache.CheckFile(e.Fichier().toUpper()); // names compare without case
    ASSERT_TRUE(e.Charge(2, {1}));
    EXPECT_FALSE(e.flux.etat.lectures.isEmpty());
    EXPECT_EQ(e.Reponse(1), QStringLiteral("LEBLANC"));
    // Every column of the respondent was read again, in place.
    EXPECT_EQ(e.Item().TailleBuffer(), taille);
    EXPECT_EQ(e.Item().IndividusRecord()[1].Positions[0], 1);
    e.flux.etat.lectures.clear();
    ASSERT_TRUE(e.Charge(2, {2}));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());
    EXPECT_EQ(e.Reponse(2), QStringLiteral("30"));
}

TEST(TVultarOpen, AFileThatGainedRespondentsExtendsTheEntriesAndTheBlock)
{
    EtudeCache e;
    ASSERT_TRUE(e.Charge(1, {1, 2}));
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("NOUVEAU"), QStringLiteral("18"), QStringLiteral("2"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);

    ASSERT_TRUE(e.Charge(4, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("NOUVEAU"));
    EXPECT_EQ(e.Item().IndividusRecord().size(), 4u);
    EXPECT_EQ(e.Item().TailleBuffer(), 4 * (e.Largeur(1) + e.Largeur(2)));
    EXPECT_FALSE(e.Charge(5, {1}));
}

// A respondent never read is not stale: it reads the columns asked for, from
// the data file's block of records, which stays in memory for the next one.
TEST(TVultarOpen, ARespondentNeverReadReadsOnlyWhatIsAsked)
{
    EtudeCache e;
    const QDateTime maintenant = QDateTime::currentDateTime();
    FixedClock horloge(maintenant.addSecs(3600)); // well after the file's last write
    ScopedClock pose(horloge);
    ASSERT_TRUE(e.Charge(1, {1, 4}));
    EXPECT_EQ(e.flux.etat.lectures.size(), 1);
    ASSERT_TRUE(e.Charge(2, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    ASSERT_TRUE(e.Charge(3, {4}));
    EXPECT_EQ(e.Reponse(4), QStringLiteral("Luc"));
    EXPECT_EQ(e.flux.etat.lectures.size(), 1); // one block for the three
    TVultarInfoFichierItem& item = e.Item();
    const TVultarRecord deux = item.IndividusRecord()[1];
    EXPECT_EQ(deux.Individu, 2);
    ASSERT_EQ(deux.Positions.size(), 2u);
    EXPECT_GT(deux.Positions[0], 0);
    EXPECT_EQ(deux.Positions[1], 0); // column 4 was not asked for respondent 2
    EXPECT_EQ(item.IndividusRecord()[2].Positions[0], 0);

    // Asked later, respondent 2's column 4 is read and joins the block.
    ASSERT_TRUE(e.Charge(2, {1, 4}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    EXPECT_EQ(e.Reponse(4), QStringLiteral("Anne"));
    EXPECT_GT(item.IndividusRecord()[1].Positions[1], 0);
    // What the item keeps beside the block stays small: a position per
    // column and a state per respondent.
    EXPECT_LE(item.TailleSuivi(), 3 * (2 * 4 + 1) + qint64(sizeof(double)));
}

// A record-stream file is cached too: first and later passes give what
// whole reads of the same respondents give.
TEST(TVultarOpen, RecordStreamsAreCachedLikeTheOldLayout)
{
    EtudeTest e(23);
    e.param.sauvegarde(23);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    for (int n = 1; n <= 4; ++n) {
        e.Repond(QStringLiteral("nom%1").arg(n), QString::number(40 + n), QString::number(1 + n % 2),
                 QStringLiteral("c%1").arg(n));
        e.saisie.Enregistrer(-1);
    }
    QStringList entiers;
    for (int n = 1; n <= 4; ++n) {
        e.saisie.SetIndividu(n);
        entiers << e.Reponse(1) + QLatin1Char('/') + e.Reponse(2) + QLatin1Char('/') + e.Reponse(4);
    }
    e.saisie.SetOuvert(false);
    TVultarOpen cache;
    for (int passe = 0; passe < 2; ++passe)
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(cache.LoadFromFile(e.Fichier(), n, e.param, {1, 2, 4}));
            EXPECT_EQ(e.Reponse(1) + QLatin1Char('/') + e.Reponse(2) + QLatin1Char('/') + e.Reponse(4),
                      entiers.at(n - 1));
        }
    cache.Clear();
}

// Cells are kept as the file holds them: a number the old layout's 6-byte
// real cannot hold comes back from a record stream's cache, first pass and
// later ones, exactly as a whole read of the respondent gives it.
TEST(TVultarOpen, RecordStreamNumbersComeBackAsTheFileHoldsThem)
{
    EtudeTest e(23);
    e.param.sauvegarde(23);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    const int nombre = 6;
    for (int n = 1; n <= nombre; ++n) {
        e.Repond(QStringLiteral("nom%1").arg(n), QStringLiteral("%1.123456789").arg(40 + n), QStringLiteral("1"));
        e.saisie.Enregistrer(-1);
    }
    std::vector<double> entiers;
    for (int n = 1; n <= nombre; ++n) {
        e.saisie.SetIndividu(n);
        entiers.push_back(e.param.QuestionFichier(1)->GetAsreal());
    }
    e.saisie.SetOuvert(false);
    ASSERT_NE(entiers[0], 41.0);
    TVultarOpen cache;
    // In order, then out of order: cells read ahead and cells read alone.
    const std::vector<std::vector<int>> passes{{1, 2, 3, 4, 5, 6}, {6, 4, 2, 1, 3, 5}};
    for (const std::vector<int>& passe : passes)
        for (const int n : passe) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(cache.LoadFromFile(e.Fichier(), n, e.param, {2}));
            EXPECT_EQ(e.param.QuestionFichier(1)->GetAsreal(), entiers[size_t(n - 1)]);
        }
    cache.Clear();
}

// A pass over the file in order caches the respondents the data file holds
// in memory after the one asked: they are served without reading the file,
// and those cells turn stale with the file like any others, groups of read
// dates crossed included.
TEST(TVultarOpen, APassInOrderCachesTheRecordsReadAhead)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeCache e(version);
        // Past one group of read dates: the third record copied to the end.
        const qint32 nombre = TVultarInfoFichierItem::IndividusParDate + 80;
        const qint64 t = e.param.TailleIndividu;
        QByteArray octets = e.Octets();
        ASSERT_EQ(octets.size(), TvultarSaisie::TailleEntete + 3 * t);
        const QByteArray troisieme = octets.mid(TvultarSaisie::TailleEntete + 2 * t, t);
        for (qint32 n = 4; n <= nombre; ++n)
            octets.append(troisieme);
        e.Ecrit(octets);

        const QDateTime maintenant = QDateTime::currentDateTime();
        FixedClock horloge(maintenant.addSecs(1));
        ScopedClock pose(horloge);
        ASSERT_TRUE(e.Charge(1, {1}));
        EXPECT_EQ(e.Reponse(1), QStringLiteral("DUPONT"));
        ASSERT_TRUE(e.Charge(2, {1}));
        EXPECT_EQ(e.Item().IndividusRecord()[size_t(nombre - 1)].Individu, nombre);
        e.flux.etat.lectures.clear();
        for (qint32 n = 3; n <= nombre; ++n)
            if (!e.Charge(n, {1}) || e.Reponse(1) != QStringLiteral("DURAND"))
                ADD_FAILURE() << "respondent " << n;
        EXPECT_TRUE(e.flux.etat.lectures.isEmpty());

        const qint32 change = TVultarInfoFichierItem::IndividusParDate + 40;
        e.Reecrit(change, QStringLiteral("LEBLANC"));
        {
            QFile f(e.Fichier());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(maintenant.addSecs(60), QFileDevice::FileModificationTime));
        }
        horloge.Set(maintenant.addSecs(120));
        e.cache.CheckFile(e.Fichier());
        for (const auto& [n, nom] : {std::pair{change, "LEBLANC"}, {change - 1, "DURAND"}, {1, "DUPONT"}}) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(e.Charge(n, {1}));
            EXPECT_EQ(e.Reponse(1), QLatin1String(nom));
        }
    }
}

// A record stream whose user information says it is longer than the layout
// pushes its cells along and its last one partly out of the record:
// whatever a partial read of the file makes of each cell, the cache makes of
// it too, in a pass in order and when asked alone.
TEST(TVultarOpen, ARecordWithALongerUserInformationReadsAsTheFileReads)
{
    EtudeCache e(23);
    QByteArray octets = e.Octets();
    const qint64 debut = TvultarSaisie::TailleEntete + e.param.TailleIndividu + 4;
    const quint32 longueur = qFromLittleEndian<quint32>(octets.constData() + debut);
    qToLittleEndian<quint32>(longueur + 4, octets.data() + debut);
    e.Ecrit(octets);

    auto lit = [&](const std::function<bool()>& lecture, qint32 q) -> QString {
        try {
            return lecture() ? e.Reponse(q) : QStringLiteral("(refusé)");
        } catch (const Exception& ex) {
            return QStringLiteral("! ") + ex.Message();
        }
    };
    const qint32 nombre = e.param.NbQuestionsFichier();
    QStringList attendus;
    e.saisie.SetOuvert(true);
    for (qint32 q = 1; q <= nombre; ++q)
        attendus << lit(
            [&] {
                e.param.RAZTotal();
                e.saisie.litVariable(2, {q}, nullptr, 23);
                return true;
            },
            q);
    e.saisie.SetOuvert(false);
    // The cells are read where the record says they are.
    ASSERT_NE(attendus.at(0), QStringLiteral("MARTIN"));

    for (qint32 q = 1; q <= nombre; ++q)
        for (const std::vector<qint32>& ordre : {std::vector<qint32>{1, 2, 3}, {3, 2}}) {
            SCOPED_TRACE(q);
            for (const qint32 n : ordre) {
                const QString obtenu = lit([&] { return e.Charge(n, {q}); }, q);
                if (n == 2) {
                    EXPECT_EQ(obtenu, attendus.at(q - 1));
                }
            }
        }
}

// The item a thread last used is remembered only while the list is as it
// was: after a Clear the next load makes a new item and reads the file.
TEST(TVultarOpen, ALoadAfterClearMakesANewItem)
{
    EtudeCache e;
    ASSERT_TRUE(e.Charge(2, {1}));
    auto avant = e.cache.Fichiers().Item(e.Fichier(), false);
    e.cache.Clear();
    // An item that left the list keeps neither its files nor its cells,
    // whoever still holds it.
    EXPECT_FALSE(avant->Saisie().Ouvert());
    EXPECT_EQ(avant->TailleBuffer(), 0);
    e.flux.etat.lectures.clear();
    ASSERT_TRUE(e.Charge(2, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    ASSERT_EQ(e.cache.Fichiers().Count(), 1);
    EXPECT_NE(e.cache.Fichiers().Items(0), avant);
    EXPECT_FALSE(e.flux.etat.lectures.isEmpty());

    TVultarOpen autre; // another cache never serves this one's items
    ASSERT_TRUE(autre.LoadFromFile(e.Fichier(), 3, e.param, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("DURAND"));
    EXPECT_EQ(autre.Fichiers().Count(), 1);
    autre.Clear();
}

TEST(TVultarOpen, RefusesWhatItCannotServe)
{
    EtudeCache e;
    EXPECT_TRUE(e.cache.LoadFromFile(e.Fichier()));
    EXPECT_FALSE(e.cache.LoadFromFile(e.Fichier())); // already held
    EXPECT_EQ(e.Item().NbOuvertures(), 1);
    EXPECT_FALSE(e.Charge(0, {1}));
    EXPECT_FALSE(e.Charge(9, {1}));
    EXPECT_FALSE(e.Charge(1, {77}));
    EXPECT_FALSE(e.cache.LoadFromFile(e.Fichier(QStringLiteral("S02")), 1, e.param, {1}));
    EXPECT_FALSE(e.cache.LoadFromFile(e.dir.filePath(QStringLiteral("AUTRE.S01"))));

    // Closing keeps the cells; a later load opens the files again.
    ASSERT_TRUE(e.Charge(3, {1}));
    e.cache.CloseFile(e.Fichier());
    EXPECT_EQ(e.Item().NbOuvertures(), 0);
    EXPECT_FALSE(e.Item().Saisie().Ouvert());
    e.flux.etat.lectures.clear();
    ASSERT_TRUE(e.Charge(3, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("DURAND"));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());
}

TEST(TVultarOpen, ClearAndAssignKeepNothingCached)
{
    EtudeCache e;
    ASSERT_TRUE(e.Charge(2, {1, 3}));
    TVultarOpen copie;
    copie.Assign(e.cache);
    ASSERT_EQ(copie.Fichiers().Count(), 1);
    auto item = copie.Fichiers().Items(0);
    EXPECT_EQ(item->FichierDonnees(), e.Fichier());
    EXPECT_EQ(item->Colonnes().Count(), 2);
    EXPECT_EQ(item->TailleBuffer(), 0);
    EXPECT_TRUE(item->IndividusRecord().empty());
    // The copied columns serve loads like columns of its own.
    ASSERT_TRUE(copie.LoadFromFile(e.Fichier(), 2, e.param, {3, 1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    ASSERT_TRUE(copie.LoadFromFile(e.Fichier(), 3, e.param, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("DURAND"));
    e.flux.etat.lectures.clear();
    ASSERT_TRUE(copie.LoadFromFile(e.Fichier(), 2, e.param, {1}));
    EXPECT_EQ(e.Reponse(1), QStringLiteral("MARTIN"));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());
    copie.Clear();

    e.cache.Clear();
    EXPECT_EQ(e.cache.Fichiers().Count(), 0);
    EXPECT_EQ(&GetVultarOpen(), &GetVultarOpen());
}

} // namespace

namespace {

TEST(TVultarOpen, ADataFileSendsItsPartialReadsThroughTheCache)
{
    EtudeCache e;
    e.saisie.SetUseOptimChargement(true);
    e.saisie.SetObjOptimisation(&e.cache);
    e.saisie.SetReadOnly(true);
    e.saisie.SetOuvert(true);
    e.saisie.litVariable(3, {1, 2}, nullptr, 21);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("DURAND"));
    ASSERT_EQ(e.cache.Fichiers().Count(), 1);

    e.flux.etat.lectures.clear();
    e.param.RAZTotal();
    e.saisie.litVariable(3, {2}, nullptr, 21);
    EXPECT_EQ(e.Reponse(2), QStringLiteral("63"));
    EXPECT_TRUE(e.flux.etat.lectures.isEmpty());

    // Closing the data file closes the cache's copy of it; the cells stay.
    e.saisie.SetOuvert(false);
    EXPECT_EQ(e.Item().NbOuvertures(), 0);
    EXPECT_EQ(e.Item().IndividusRecord().size(), 3u);
}

TEST(TVultarOpen, TheProcessWideCacheIsTheDefault)
{
    TvultarSaisie saisie;
    EXPECT_EQ(saisie.ObjOptimisation(), &GetVultarOpen());
}

} // namespace

namespace {

TEST(TVultarOpen, TwoThreadsShareOneCachedFile)
{
    EtudeCache e;
    const std::vector<std::pair<qint32, QString>> attendus{
        {1, QStringLiteral("DUPONT")}, {2, QStringLiteral("MARTIN")}, {3, QStringLiteral("DURAND")}};
    std::atomic<int> erreurs{0};
    auto travail = [&](int decalage) {
        TvultarParam p;
        p.SetNom(e.chemin);
        p.SetEstOuvert(true);
        for (int tour = 0; tour < 30; ++tour)
            for (size_t k = 0; k < attendus.size(); ++k) {
                const auto& [n, nom] = attendus[(k + size_t(decalage)) % attendus.size()];
                if (!e.cache.LoadFromFile(e.Fichier(), n, p, {1, qint32(1 + (tour % 4))}) ||
                    p.QuestionFichier(0)->GetAsString() != nom)
                    ++erreurs;
            }
    };
    std::unique_ptr<QThread> a(QThread::create(travail, 0));
    std::unique_ptr<QThread> b(QThread::create(travail, 1));
    a->start();
    b->start();
    ASSERT_TRUE(a->wait(20000));
    ASSERT_TRUE(b->wait(20000));
    EXPECT_EQ(erreurs.load(), 0);
    EXPECT_EQ(e.cache.Fichiers().Count(), 1);
    EXPECT_EQ(e.Item().Colonnes().Count(), 4);
}

} // namespace
