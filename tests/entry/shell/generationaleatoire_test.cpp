#include "entry/shell/generationaleatoire.h"

#include "entry/options/etudeessai.h"
#include "platform/randomgenerator.h"
#include "platform/scripteddialogs.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tfluxsaisie.h"

#include "entry/shell/tmarlmeter.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class GenerationTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString Etude(const std::function<void(TvultarParam&)>& questions)
    {
        return etudeessai::Cree(tmp.path(), QStringLiteral("ALEA"), QStringLiteral("S01"), questions);
    }

    QTemporaryDir tmp;
    SeededRandom hasard{12345};
    ScopedRandom seam{hasard};
};

const QStringList kCouleurs = {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu"),
                               QStringLiteral("Jaune")};

} // namespace

TEST_F(GenerationTest, AppendsRespondentsWhoseClosedAnswersAreAmongTheLabels)
{
    const QString donnees = Etude([](TvultarParam& p) {
        p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Couleur"), 1, kCouleurs));
        p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Plusieurs"), 3, kCouleurs));
        p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Quand")));
    });
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);
    EXPECT_EQ(GenerationAleatoire(s, 3, QString()), 3);
    // Every answer is reset afterwards.
    EXPECT_TRUE(p.GetQuestion(1)->GetAsString().isEmpty());

    s.SetReadOnly(true);
    s.SetOuvert(true);
    ASSERT_EQ(s.NbIndividus(), 3);
    for (qint32 r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        s.SetIndividu(r);
        EXPECT_TRUE(kCouleurs.contains(p.GetQuestion(1)->GetAsString()))
            << p.GetQuestion(1)->GetAsString().toStdString();
        auto* multiple = dynamic_cast<TvultarQuali*>(p.GetQuestion(2));
        EXPECT_GE(multiple->LeNbRep, 1);
        EXPECT_LE(multiple->LeNbRep, 3);
        EXPECT_TRUE(p.GetQuestion(3)->Repondu);
    }
}

TEST_F(GenerationTest, NumbersAndTextsFollowTheirDefinitions)
{
    TvultarParam p;
    p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Combien ?"), 0, 30, 0));
    p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Adresse"), 40));
    p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Taille"), 1, 2.5, 2));
    p.CreerBuffer();
    const TMotsAleatoires mots = TMotsAleatoires::Charge(QString());
    ASSERT_EQ(mots.Mots.size(), 28);

    // A count from 0 to 30 without decimals: around a third of the maximum
    // (the thinned low tail, set to 0, pulls the mean a little under it).
    double somme = 0;
    const int tirages = 2000;
    for (int i = 0; i < tirages; ++i) {
        GenereReponse(p, 1, mots);
        const double v = p.GetQuestion(1)->GetAsreal();
        ASSERT_EQ(v, std::trunc(v));
        ASSERT_GE(v, 0);
        somme += v;
    }
    EXPECT_GT(somme / tirages, 8.0);
    EXPECT_LT(somme / tirages, 11.0);

    const QRegularExpression adresse(QStringLiteral("^[0-9]{2,5} [A-Z]? (\\S+)$"));
    for (int i = 0; i < 50; ++i) {
        GenereReponse(p, 2, mots);
        const QString s = p.GetQuestion(2)->GetAsString();
        const auto m = adresse.match(s);
        ASSERT_TRUE(m.hasMatch()) << s.toStdString();
        EXPECT_TRUE(mots.Mots.contains(m.captured(1))) << s.toStdString();

        GenereReponse(p, 3, mots);
        const double t = p.GetQuestion(3)->GetAsreal();
        EXPECT_GE(t, 1.0);
        EXPECT_LE(t, 2.51);
    }
}

TEST_F(GenerationTest, BoundedDrawsStayWithinTheirBounds)
{
    double somme = 0;
    for (int i = 0; i < 1000; ++i) {
        const double v = AleaEntreBornes(20, 10);
        ASSERT_GE(v, 10);
        ASSERT_LE(v, 20);
        somme += v;
    }
    EXPECT_NEAR(somme / 1000, 15, 0.5);
}

TEST_F(GenerationTest, AFailedStoreIsReportedAndKeepsTheRespondentsBeforeIt)
{
    const QString donnees = Etude([](TvultarParam& p) {
        p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Couleur"), 1, kCouleurs));
    });
    int ecritures = 0;
    struct FluxLimite : TFluxSaisie
    {
        FluxLimite(std::unique_ptr<TFileStream> f, int& n) : TFluxSaisie(std::move(f)), FN(n) {}
        qint64 Write(const void* b, qint64 c) override { return ++FN > 2 ? 0 : TFluxSaisie::Write(b, c); }
        int& FN;
    };
    TvultarSaisie::SetFabriqueFlux([&ecritures](std::unique_ptr<TFileStream> f) {
        return std::make_unique<FluxLimite>(std::move(f), ecritures);
    });
    ScriptedMessageBoxes boites;
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);
    const qint32 n = GenerationAleatoire(s, 5, QString());
    TvultarSaisie::SetFabriqueFlux({});
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 5);
    EXPECT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(s.NombreIndividu(), n);
}

TEST_F(GenerationTest, ADataFileThatCannotBeMadeGivesMinusOne)
{
    TvultarParam p;
    p.SetNom(tmp.filePath(QStringLiteral("absent/ALEA")));
    p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Couleur"), 1, kCouleurs));
    p.CreerBuffer();
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S01"));
    EXPECT_EQ(GenerationAleatoire(s, 2, QString()), -1);
}

// Twenty thousand respondents take several seconds on the interface thread:
// the event loop is never held for 2 s, and the wait window is painted with
// its meter moving (it used to be shown but never painted, the window
// frozen until the end).
TEST_F(GenerationTest, TwentyThousandRespondentsKeepTheEventLoopAliveAndTheMeterMoving)
{
    const QString donnees = Etude([](TvultarParam& p) {
        p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Couleur"), 1, kCouleurs));
        p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Quand")));
    });
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);

    // The meter's value at each of its paints, and the longest time the
    // loop went without running a timer.
    struct Peintures : QObject
    {
        QList<qint32> valeurs;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                if (auto* m = qobject_cast<TMarlMeter*>(o))
                    valeurs << m->LAValeur();
            return false;
        }
    } peintures;
    qApp->installEventFilter(&peintures);
    QElapsedTimer horloge;
    horloge.start();
    // The hold is counted in the interface thread's own processor time: on
    // a loaded machine the thread waits for a processor, which is no hold
    // of the loop by the generation.
    const auto travail = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    qint64 derniere = travail(), plusLongue = 0;
    QTimer veille;
    veille.setInterval(20);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        plusLongue = qMax(plusLongue, travail() - derniere);
        derniere = travail();
    });
    veille.start();
    const qint32 n = GenerationAleatoire(s, 20000, QString());
    plusLongue = qMax(plusLongue, travail() - derniere);
    qApp->removeEventFilter(&peintures);
    std::cout << "20000 respondents in " << horloge.elapsed() << " ms, longest wait " << plusLongue << " ms, "
              << peintures.valeurs.size() << " paints of the meter\n";

    EXPECT_EQ(n, 20000);
    EXPECT_EQ(s.NombreIndividu(), 20000);
    EXPECT_LT(plusLongue, 2000);
    ASSERT_GE(peintures.valeurs.size(), 3);
    EXPECT_TRUE(std::is_sorted(peintures.valeurs.begin(), peintures.valeurs.end()));
    EXPECT_GT(peintures.valeurs.last(), peintures.valeurs.first());
    EXPECT_GT(peintures.valeurs.last(), 10000);
}

// A study with a sub-questionnaire: the households' number, drawn between
// 1 and 4, ties their members. The generated households never take a
// number another household holds (household 2 was entered first): the
// numbers free are drawn again until found, and once none is left the
// household is stored without one and the operator is told how many. A
// number another station stores while the generation runs (here 1 and 3,
// appended as the first store opens the file) is met by the store and
// drawn again. Both record layouts.
TEST_F(GenerationTest, AGeneratedHouseholdNeverTakesANumberAnotherHolds)
{
    for (const quint8 version : {quint8(21), quint8(23)})
        for (const bool autrePoste : {false, true}) {
            SCOPED_TRACE(QStringLiteral("v%1 %2").arg(version).arg(autrePoste).toStdString());
            QDir(tmp.path()).removeRecursively();
            QDir().mkpath(tmp.path());
            const QString membres = QDir(tmp.path()).filePath(QStringLiteral("MEMBRES"));
            {
                TvultarParam p;
                p.SetNom(membres);
                p.AjouteVraiChamps(New<TvultarVarClef>());
                p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Prénom"), 20));
                p.sauvegarde(version);
            }
            const QString donnees = etudeessai::Cree(
                tmp.path(), QStringLiteral("ALEA"), QStringLiteral("S01"),
                [&](TvultarParam& p) {
                    p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Numéro du foyer"), 1, 4, 0));
                    auto ssq = New<TvultarSsQuest>();
                    ssq->FTitre.Add(QStringLiteral("Membres"));
                    ssq->SetNom(membres + QStringLiteral(".P"));
                    ssq->SetRepetition(9);
                    p.AjouteVraiChamps(std::move(ssq));
                },
                version);
            etudeessai::Ajoute(donnees, {{QStringLiteral("2")}});
            // The other station's households 1 and 3, as records.
            QByteArray autres;
            if (autrePoste) {
                const QString ailleurs = ChangeFileExt(donnees, QStringLiteral(".S99"));
                {
                    TvultarParam p;
                    TvultarSaisie s;
                    p.SetNom(ChangeFileExt(donnees, QString()));
                    p.SetEstOuvert(true);
                    s.SetParam(&p);
                    s.SetExtension(QStringLiteral("S99"));
                    s.Fabrique();
                }
                etudeessai::Ajoute(ailleurs, {{QStringLiteral("1")}, {QStringLiteral("3")}});
                QFile f(ailleurs);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                autres = f.readAll().mid(255);
            }
            int ouvertures = 0;
            TvultarSaisie::SetFabriqueFlux([&](std::unique_ptr<TFileStream> fichier) {
                // The generation opens the file for writing once before its
                // stores.
                if ((::fcntl(fichier->Handle(), F_GETFL) & O_ACCMODE) == O_RDWR && ++ouvertures == 2 &&
                    !autres.isEmpty()) {
                    fichier->Seek(0, TSeekOrigin::soEnd);
                    fichier->WriteBuffer(autres.constData(), autres.size());
                }
                return std::make_unique<TFluxSaisie>(std::move(fichier));
            });
            ScriptedMessageBoxes boites;
            TvultarParam p;
            TvultarSaisie s;
            s.SetParam(&p);
            s.SetNomComplet(donnees);
            p.SetEstOuvert(true);
            EXPECT_EQ(GenerationAleatoire(s, 5, QString()), 5);
            TvultarSaisie::SetFabriqueFlux({});
            s.SetReadOnly(true);
            s.SetOuvert(true);
            const qint32 total = autrePoste ? 8 : 6;
            ASSERT_EQ(s.NbIndividus(), total);
            QList<qint32> numeros;
            for (qint32 r = 1; r <= total; ++r) {
                s.SetIndividu(r);
                numeros << p.GetQuestion(1)->GetAsInteger();
            }
            std::sort(numeros.begin(), numeros.end());
            const qint32 sans = autrePoste ? 4 : 2;
            QList<qint32> attendus(sans, 0);
            attendus << 1 << 2 << 3 << 4;
            EXPECT_EQ(numeros, attendus);
            ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
            EXPECT_EQ(
                boites.Texts().at(0),
                QStringLiteral("%1 individu(s) sur 5 sont enregistrés sans numéro à la question 1 : les "
                               "tirages n'ont trouvé aucun numéro qu'un autre individu du fichier ne "
                               "porte déjà.")
                    .arg(sans));
        }
}

// Records of a level below that wait under a number no household holds
// (an entry cut before its household was stored): a member under 1, with
// its child, and a child of a member keyed by the members' key cell under
// 3. A generated household stored with one of these numbers would take
// them: the numbers drawn that records wait under are set aside as a held
// one is, and the operator is told which. Households numbered 1 to 6,
// household 2 entered first: the three generated take 4, 5 and 6. Both
// record layouts.
TEST_F(GenerationTest, AGeneratedHouseholdNeverTakesANumberRecordsBelowWaitUnder)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        const QString membres = QDir(tmp.path()).filePath(QStringLiteral("MEMBRES"));
        const QString enfants = QDir(tmp.path()).filePath(QStringLiteral("ENFANTS"));
        {
            TvultarParam p;
            p.SetNom(enfants);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Prénom"), 20));
            p.sauvegarde(version);
        }
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Prénom"), 20));
            // No settings item: the children follow the members' key cell,
            // the household's number.
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Enfants"));
            ssq->SetNom(enfants + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(version);
        }
        const QString donnees = etudeessai::Cree(
            tmp.path(), QStringLiteral("ALEA"), QStringLiteral("S01"),
            [&](TvultarParam& p) {
                p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Numéro du foyer"), 1, 6, 0));
                auto ssq = New<TvultarSsQuest>();
                ssq->FTitre.Add(QStringLiteral("Membres"));
                ssq->SetNom(membres + QStringLiteral(".P"));
                ssq->SetRepetition(9);
                p.AjouteVraiChamps(std::move(ssq));
            },
            version);
        etudeessai::Ajoute(donnees, {{QStringLiteral("2")}});
        const auto attend = [&](const QString& niveau, const QString& nomCourt, qint32 cle) {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(niveau);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S01"));
            s.SetReadOnly(false);
            auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            clef->rep.Nom = nomCourt;
            clef->rep.Individu = cle;
            clef->SetTypeRep(1);
            p.GetQuestion(2)->SetString(QStringLiteral("Orphelin"));
            ASSERT_TRUE(s.AjouterIndividuCourant());
        };
        attend(membres, NomCourtFichier(donnees), 1);
        attend(enfants, NomCourtFichier(membres + QStringLiteral(".S01")), 1);
        attend(enfants, NomCourtFichier(membres + QStringLiteral(".S01")), 3);

        ScriptedMessageBoxes boites;
        TvultarParam p;
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetNomComplet(donnees);
        p.SetEstOuvert(true);
        EXPECT_EQ(GenerationAleatoire(s, 3, QString()), 3);
        s.SetReadOnly(true);
        s.SetOuvert(true);
        ASSERT_EQ(s.NbIndividus(), 4);
        QList<qint32> numeros;
        for (qint32 r = 1; r <= 4; ++r) {
            s.SetIndividu(r);
            numeros << p.GetQuestion(1)->GetAsInteger();
        }
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, (QList<qint32>{2, 4, 5, 6}));
        // What was set aside is said: the waiting numbers the draws met.
        ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
        static const QRegularExpression ecartes(
            QStringLiteral("^Numéros tirés écartés à la question 1 : (1|3|1, 3)\\. Des enregistrements de "
                           "sous-questionnaire les attendent ; un individu enregistré avec l'un d'eux les "
                           "aurait pris\\.$"));
        EXPECT_TRUE(ecartes.match(boites.Texts().at(0)).hasMatch()) << boites.Texts().at(0).toStdString();
    }
}
