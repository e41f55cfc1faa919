/*
 * Prints respondents' answer sheets on a test printer and checks what was drawn. A questionnaire
 * and its data file are written into a temporary folder, a param and a saisie are set on them, and
 * ImprimeFicheReponses draws through an ImprimanteEssai, which notes the texts with their pages
 * and makes a PDF. The checks ask on which pages a text stands, or read the PDF back. The test
 * backend's factory must be set before the current printer is made, or the system's would be used.
 */
#include "entry/screens/fichereponses.h"

#include "base/fileoperations.h"
#include "base/tlistint.h"
#include "entry/options/etudeessai.h"
#include "imprimanteessai.h"
#include "platform/clock.h"
#include "platform/standardfolders.h"
#include "questionnaire/tvultarcalcul.h"
#include "support/compagnons.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// imprimante only watches the backend, which belongs to the current printer, and is valid until
// LibereImprimanteCourante. saisie works on param through a pointer, so param is declared before
// it and outlives it.
class FicheReponsesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        auto* b = new ImprimanteEssai(tmp.filePath(QStringLiteral("fiche.pdf")), {QStringLiteral("P")},
                                      QStringLiteral("P"), nullptr);
        imprimante = b;
        // The factory wraps the one object b, so it may run once only: a second call would give b
        // two owners. Hence the order: set the factory, drop the old printer, make the new one at
        // once, then clear the factory.
        TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
    }
    // Runs before the members are destroyed, so the printer is gone before tmp removes the folder
    // of its PDF.
    void TearDown() override { LibereImprimanteCourante(); }
    // A study of `n` text questions and one stored respondent, open.
    void Etude(qint32 n)
    {
        const QString donnees = etudeessai::Cree(
            tmp.path(), QStringLiteral("FICHE"), QStringLiteral("S01"), [n](TvultarParam& p) {
                for (qint32 i = 1; i <= n; ++i)
                    p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Question numéro %1 ?").arg(i), 60));
            });
        QStringList reponses;
        for (qint32 i = 1; i <= n; ++i)
            reponses << QStringLiteral("Réponse %1").arg(i);
        etudeessai::Ajoute(donnees, {reponses});
        // param is given no name directly: it has to be attached and the data file named before it
        // is opened.
        saisie.SetParam(&param);
        saisie.SetNomComplet(donnees);
        param.SetEstOuvert(true);
    }

    QTemporaryDir tmp;
    ImprimanteEssai* imprimante = nullptr;
    TvultarParam param;
    TvultarSaisie saisie;
};

} // namespace

// Eighty questions run over several pages. The number -1 prints the answers in memory under the
// title Individu courant, so the sheet shows en cours, which was never stored.
TEST_F(FicheReponsesTest, ALongSheetRepeatsItsHeaderAndNumbersItsFooters)
{
    FixedClock horloge(QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    ScopedClock fixe(horloge);
    Etude(80);
    param.GetQuestion(1)->SetString(QStringLiteral("en cours"));
    ImprimeFicheReponses(saisie, QStringLiteral("Enquête"), QString(), nullptr, false, false, false, -1);

    const QList<qint32> entetes = imprimante->PagesDe(QStringLiteral("Enquête"));
    ASSERT_GE(entetes.size(), 2);
    const qint32 pages = qint32(entetes.size());
    for (qint32 i = 0; i < pages; ++i) {
        EXPECT_EQ(entetes.at(i), i + 1);
        EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Page : %1").arg(i + 1)), QList<qint32>{i + 1});
    }
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("07/05/2024")).size(), pages);
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Individu courant")), QList<qint32>{1});
    EXPECT_FALSE(imprimante->PagesDe(QStringLiteral("en cours")).isEmpty());
    EXPECT_EQ(ImprimanteEssai::Pages(tmp.filePath(QStringLiteral("fiche.pdf"))), pages);
    // Nothing is drawn under the footer line.
    const qint32 bas =
        ImprimanteCourante().PageHeight() - qRound(ImprimanteCourante().PageHeight() * 100.0 / 2800);
    // With a page height of 2800, bas is 2800 - 100 = 2700: a text other than the page number must
    // have a smaller y.
    for (const auto& t : imprimante->Textes)
        if (!t.Texte.startsWith(QStringLiteral("Page : "))) {
            EXPECT_LT(t.y, bas) << t.Texte.toStdString();
        }
    EXPECT_FALSE(ImprimanteCourante().Printing());
    EXPECT_FALSE(saisie.Ouvert());
    EXPECT_TRUE(QFile::exists(GetRepTemp() + QStringLiteral("saisieTSL.txt")));
}

// The layout trace goes under a fixed name in the temporary folder, which
// every user of the machine may write in: a link put there by another is
// never written through.
TEST_F(FicheReponsesTest, TheTraceIsNeverWrittenThroughALinkInTheTemporaryFolder)
{
    QTemporaryDir temp;
    // The temporary folder is moved to one of the test's own before GetRepTemp is asked, so the
    // link is laid exactly where the trace will go.
    StandardFolders::SetFolder(StandardFolders::Temp, temp.path());
    const QString autre = tmp.filePath(QStringLiteral("ETUDE.S01"));
    {
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("les individus");
    }
    const QString trace = GetRepTemp() + QStringLiteral("saisieTSL.txt");
    ASSERT_TRUE(FaitLienSymbolique(autre, trace));
    Etude(3);
    ImprimeFicheReponses(saisie, QStringLiteral("Enquête"), QString(), nullptr, false, false, false, -1);
    // The ASSERT below can leave the test early, so the usual folder is put back first; trace
    // already holds the full name in temp.
    StandardFolders::Reset();
    QFile f(autre);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("les individus"));
    // The name is still the link itself, pointing at the same target: the trace neither followed
    // it nor took its place.
    EXPECT_EQ(NatureNom(trace), QStringLiteral("lien -> ") + autre);
}

TEST_F(FicheReponsesTest, AStoredRespondentIsReadAndOnlyTheListedScreensPrinted)
{
    Etude(5);
    // Held in memory only: reading respondent 1 from the file replaces it, which is why it must
    // not appear on the sheet.
    param.GetQuestion(2)->SetString(QStringLiteral("en cours"));
    TListInt liste;
    liste.Add(2);
    liste.Add(4);
    ImprimeFicheReponses(saisie, QStringLiteral("Fiche"), QString(), &liste, false, false, false, 1);
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Réponses de l'individu 1")), QList<qint32>{1});
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Réponse 2")), QList<qint32>{1});
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Réponse 4")), QList<qint32>{1});
    EXPECT_TRUE(imprimante->PagesDe(QStringLiteral("Réponse 3")).isEmpty());
    EXPECT_TRUE(imprimante->PagesDe(QStringLiteral("en cours")).isEmpty());
    // Numbered in the order printed.
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("2 - Question numéro 4 ?")), QList<qint32>{1});

    // Another number prints the answers in memory under the next number.
    imprimante->Textes.clear();
    // One respondent is stored and 0 names none, so the sheet is headed with 1 + 1 = 2.
    ImprimeFicheReponses(saisie, QStringLiteral("Fiche"), QString(), nullptr, false, false, false, 0);
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Réponses de l'individu 2")), QList<qint32>{1});
}

// With no printer name and no default, the print call has to throw and still leave the data file
// closed. The fixture's imprimante is freed along with the old printer and must not be used here.
TEST_F(FicheReponsesTest, WithoutAPrinterNothingIsLeftOpen)
{
    Etude(2);
    auto* b = new ImprimanteEssai(tmp.filePath(QStringLiteral("x.pdf")), {}, {}, nullptr);
    TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
    LibereImprimanteCourante();
    // Made while the test backend is installed, not over the system's.
    ImprimanteCourante();
    TPrinterBackend::SetFabrique({});
    EXPECT_THROW(
        ImprimeFicheReponses(saisie, QStringLiteral("Fiche"), QString(), nullptr, false, false, false, 1),
        EMarlprinter);
    EXPECT_FALSE(saisie.Ouvert());
}

// Answer numbers start at 1: Paris gives 3, Lyon 0, Nice 1, so each question is worth at most 3.
// The respondent answers Lyon, 0, and then Paris, 3, which makes 3 out of 6.
TEST_F(FicheReponsesTest, ScoresGiveTheRightAnswersAndTheTotals)
{
    const QStringList libelles = {QStringLiteral("Paris"), QStringLiteral("Lyon"), QStringLiteral("Nice")};
    const QString donnees =
        etudeessai::Cree(tmp.path(), QStringLiteral("QUIZ"), QStringLiteral("S01"), [&](TvultarParam& p) {
            for (const char* titre : {"Capitale ?", "Ville des Lumières ?"}) {
                auto q = etudeessai::Ferme(QString::fromUtf8(titre), 1, libelles);
                q->SetLesScore(1, 3);
                q->SetLesScore(2, 0);
                q->SetLesScore(3, 1);
                p.AjouteVraiChamps(std::move(q));
            }
        });
    etudeessai::Ajoute(donnees, {{QStringLiteral("Lyon"), QStringLiteral("Paris")}});
    saisie.SetParam(&param);
    saisie.SetNomComplet(donnees);
    param.SetEstOuvert(true);

    ImprimeFicheReponses(saisie, QStringLiteral("Quiz"), QString(), nullptr, false, true, true, 1);
    // The wrong answer shows the right one; both scores count.
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Bonne Réponses : Paris")), QList<qint32>{1});
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Score Obtenu : 0 / 3")), QList<qint32>{1});
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Score Obtenu : 3 / 3")), QList<qint32>{1});
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Score total : 3 / 6")), QList<qint32>{1});

    imprimante->Textes.clear();
    // The first flag brings the total to a mark out of 20: 3 / 6 * 20 = 10.
    ImprimeFicheReponses(saisie, QStringLiteral("Quiz"), QString(), nullptr, true, true, false, 1);
    EXPECT_EQ(imprimante->PagesDe(QStringLiteral("Score total : 10 / 20")), QList<qint32>{1});
    EXPECT_TRUE(imprimante->PagesDe(QStringLiteral("Bonne Réponses : Paris")).isEmpty());
}

// Every question that scores prints the score its stored answers give,
// whichever answer it holds, the last one included (before, only codes
// below the count of scores printed a line: never the third answer here),
// and an answer without a score prints none (before: -2147483647, or 0 read
// as a page reads it); a question without scores prints no score line,
// neither a computed one (before: "0 / 0" for a negative value) nor one
// whose answers all score 0, as every closed question of the old layout
// stores them. Both record layouts, the sheets read back from the PDF's
// text.
TEST_F(FicheReponsesTest, EachSheetPrintsTheScoreItsRecordHolds)
{
    const double V = TVultarQuestion::ScoreVierge;
    const QStringList libelles = {QStringLiteral("Paris"), QStringLiteral("Lyon"), QStringLiteral("Nice")};
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        const QString dossier = tmp.filePath(QStringLiteral("v%1").arg(version));
        QDir().mkpath(dossier);
        const QString donnees = etudeessai::Cree(
            dossier, QStringLiteral("QUIZ"), QStringLiteral("S01"),
            [&](TvultarParam& p) {
                // Paris scores 3, Lyon has no score at all, which is not the same as 0, and Nice
                // scores 1; the best is 3.
                auto q = etudeessai::Ferme(QStringLiteral("Capitale ?"), 1, libelles);
                q->SetLesScore(1, 3);
                q->SetLesScore(3, 1);
                q->SetScoreVierge(2);
                p.AjouteVraiChamps(std::move(q));
                auto zero = etudeessai::Ferme(QStringLiteral("Aimez-vous voyager ?"), 1,
                                              {QStringLiteral("Oui"), QStringLiteral("Non")});
                zero->SetLesScore(1, 0);
                p.AjouteVraiChamps(std::move(zero));
                // A computed question with a negative value, 0 - 5 = -5; the data rows below hold
                // the same -5.
                auto calcul = New<TvultarCalcul>();
                calcul->FTitre.Add(QStringLiteral("Écart"));
                calcul->SetFormule(QStringLiteral("0-5"));
                p.AjouteVraiChamps(std::move(calcul));
            },
            version);
        // One respondent for each answer of the first question, so that each of its scores, the
        // missing one too, gets a sheet.
        etudeessai::Ajoute(donnees, {{QStringLiteral("Paris"), QStringLiteral("Oui"), QStringLiteral("-5")},
                                     {QStringLiteral("Lyon"), QStringLiteral("Non"), QStringLiteral("-5")},
                                     {QStringLiteral("Nice"), QStringLiteral("Oui"), QStringLiteral("-5")}});
        TvultarParam lu;
        TvultarSaisie fichier;
        fichier.SetParam(&lu);
        fichier.SetNomComplet(donnees);
        lu.SetEstOuvert(true);

        struct Cas
        {
            qint32 individu;
            double score;
            const char* ligne;
            const char* total;
        };
        // The total counts only the question that scores: 3 / 3, as the other two add nothing to
        // either side. Lyon has no score, so its line says aucun and no total is printed, hence
        // the null.
        for (const Cas& c : {Cas{1, 3, "Score Obtenu : 3 / 3", "Score total : 3 / 3"},
                             Cas{2, V, "Score Obtenu : aucun / 3", nullptr},
                             Cas{3, 1, "Score Obtenu : 1 / 3", "Score total : 1 / 3"}}) {
            SCOPED_TRACE(c.individu);
            // What the record holds, read by the engine: the score the
            // sheet must print.
            fichier.SetReadOnly(true);
            fichier.SetOuvert(true);
            fichier.SetIndividu(c.individu);
            EXPECT_EQ(lu.GetQuestion(1)->GetScore(), c.score);
            EXPECT_EQ(lu.GetQuestion(3)->GetAsInteger(), -5);
            fichier.SetOuvert(false);

            const QString pdf = dossier + QStringLiteral("/fiche%1.pdf").arg(c.individu);
            // A new printer for each respondent gives each its own PDF, and the factory is again
            // cleared after one use.
            auto* b = new ImprimanteEssai(pdf, {QStringLiteral("P")}, QStringLiteral("P"), nullptr);
            TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
            LibereImprimanteCourante();
            ImprimanteCourante();
            TPrinterBackend::SetFabrique({});
            ImprimeFicheReponses(fichier, QStringLiteral("Quiz"), QString(), nullptr, false, true, false,
                                 c.individu);
            const QString texte = ImprimanteEssai::TextePdf(pdf);
            ASSERT_FALSE(texte.isEmpty());
            // Three questions are on the sheet but only the first may print a score line: the one
            // whose answers score 0 and the computed one stay silent.
            EXPECT_EQ(texte.count(QStringLiteral("Score Obtenu")), 1) << texte.toStdString();
            EXPECT_TRUE(texte.contains(QString::fromUtf8(c.ligne))) << texte.toStdString();
            EXPECT_EQ(texte.contains(QStringLiteral("Score total")), c.total != nullptr) << texte.toStdString();
            if (c.total != nullptr) {
                EXPECT_TRUE(texte.contains(QString::fromUtf8(c.total))) << texte.toStdString();
            }
        }
    }
}
