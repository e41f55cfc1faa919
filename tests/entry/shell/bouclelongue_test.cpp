// Long loops over the stored respondents, run on the interface thread, show
// the main window's wait window once they pass a moment, keep it painted
// with its meter moving, and never hold the event loop for 2 s.
#include "entry/options/etudeessai.h"
#include "entry/options/exportetexte.h"
#include "entry/options/tbouclelongue.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

const QStringList kCouleurs = {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")};

// The meter's value at each of its paints, and the longest time the event
// loop went without running a timer.
class Surveillance : public QObject
{
public:
    Surveillance()
    {
        qApp->installEventFilter(this);
        FHorloge.start();
        FVeille.setInterval(20);
        QObject::connect(&FVeille, &QTimer::timeout, [this] { Tic(); });
        FVeille.start();
    }
    ~Surveillance() override { qApp->removeEventFilter(this); }
    void Tic()
    {
        PlusLongue = qMax(PlusLongue, FHorloge.elapsed() - FDerniere);
        FDerniere = FHorloge.elapsed();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            if (auto* m = qobject_cast<TMarlMeter*>(o))
                Valeurs << m->LAValeur();
        return false;
    }
    qint64 Duree() const { return FHorloge.elapsed(); }

    QList<qint32> Valeurs;
    qint64 PlusLongue = 0;

private:
    QElapsedTimer FHorloge;
    qint64 FDerniere = 0;
    QTimer FVeille;
};

class BoucleLongueTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // A data file of `n` respondents: one stored the usual way, then its
    // record written again as the layout stores them (a header, then
    // records of the questionnaire's size), far quicker than storing each.
    QString Etude(qint32 n)
    {
        const QString donnees =
            etudeessai::Cree(tmp.path(), QStringLiteral("LONG"), QStringLiteral("S01"), [](TvultarParam& p) {
                p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Couleur"), 1, kCouleurs));
                p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Nom"), 20));
                p.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Quand")));
            });
        etudeessai::Ajoute(donnees,
                           {{QStringLiteral("2"), QStringLiteral("Dupont"), QStringLiteral("14/07/2020")}});
        QFile f(donnees);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray tout = f.readAll();
        const QByteArray enregistrement = tout.mid(TvultarSaisie::TailleEntete);
        EXPECT_GT(enregistrement.size(), 0);
        QByteArray plus;
        plus.reserve(enregistrement.size() * (n - 1));
        for (qint32 i = 1; i < n; ++i)
            plus += enregistrement;
        f.write(plus);
        return donnees;
    }

    QTemporaryDir tmp;
};

} // namespace

// The text export of a large data file used to hold the window frozen,
// unpainted, until it ended: now the wait window shows and its meter moves.
TEST_F(BoucleLongueTest, TextExportOfManyRespondentsKeepsTheLoopAliveAndTheMeterMoving)
{
    const qint32 n = 150000;
    const QString donnees = Etude(n);
    QWidget fenetre;
    TAttentePatientez attente(&fenetre);
    const QString sortie = tmp.filePath(QStringLiteral("export.txt"));
    Surveillance s;
    const qint32 r = ExporteTexte(sortie, QStringLiteral("#34"), QStringLiteral("#59"), false, true, donnees,
                                  {}, {}, false, false);
    s.Tic();
    std::cout << n << " respondents exported in " << s.Duree() << " ms, longest wait " << s.PlusLongue
              << " ms, " << s.Valeurs.size() << " paints of the meter\n";

    EXPECT_EQ(r, 0);
    QFile f(sortie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), n);
    EXPECT_LT(s.PlusLongue, 2000);
    ASSERT_GE(s.Valeurs.size(), 3);
    EXPECT_TRUE(std::is_sorted(s.Valeurs.begin(), s.Valeurs.end()));
    EXPECT_GT(s.Valeurs.last(), s.Valeurs.first());
    ASSERT_NE(attente.Dialogue(), nullptr);
    EXPECT_EQ(attente.Dialogue()->Meter->LAValeurMax(), n);
    EXPECT_FALSE(attente.Dialogue()->isVisible()) << "the wait window is put away at the end";
}

// A loop over a few respondents ends before anything shows.
TEST_F(BoucleLongueTest, AShortLoopShowsNothing)
{
    const QString donnees = Etude(3);
    QWidget fenetre;
    TAttentePatientez attente(&fenetre);
    EXPECT_EQ(ExporteTexte(tmp.filePath(QStringLiteral("a.txt")), {}, {}, false, false, donnees, {}, {},
                           false, false),
              0);
    EXPECT_EQ(attente.Dialogue(), nullptr);
}

// Main windows may close in any order: the loops never reach the side of
// one that went.
TEST_F(BoucleLongueTest, EachWindowsSideGoesWithItsWindow)
{
    TAfficheurAttente* const avant = TBoucleLongue::Afficheur();
    QWidget fenetre;
    auto* a = new TAttentePatientez(&fenetre);
    auto* b = new TAttentePatientez(&fenetre);
    EXPECT_EQ(TBoucleLongue::Afficheur(), b);
    delete a;
    EXPECT_EQ(TBoucleLongue::Afficheur(), b);
    delete b;
    EXPECT_EQ(TBoucleLongue::Afficheur(), avant);
}

// A loop inside another one stacks on its meter and gives it back.
TEST_F(BoucleLongueTest, ANestedLoopGivesTheMeterBackToTheOneAroundIt)
{
    QWidget fenetre;
    TAttentePatientez attente(&fenetre);
    attente.Montre(100);
    attente.Progresse(40);
    TDlgPatientez* d = attente.Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    attente.Montre(10);
    attente.Progresse(5);
    EXPECT_EQ(d->Meter->LAValeurMax(), 10);
    EXPECT_EQ(d->Meter->LAValeur(), 5);
    attente.Cache();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Meter->LAValeurMax(), 100);
    EXPECT_EQ(d->Meter->LAValeur(), 40);
    attente.Cache();
    EXPECT_FALSE(d->isVisible());
}
