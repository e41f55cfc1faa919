// "Non" to "effacer ces réponses hors du parcours" keeps the record as it is
// off its route: a computed question there, reading the answers kept, keeps
// its cell too, on every road that stores a corrected respondent (the
// recalculation, "/C", the window's "Corriger un individu", the data sheet),
// in the old record layout and in the stream layout. Records read back cell
// by cell from the record layout.
//
// Q1 closed (answer 2 jumps to Q5), Q2 and Q3 numbers, Q4 = V2 x 2, Q5 a
// text, Q6 a number. Respondent 1, as an earlier version stored it: Q1 = 2,
// yet Q2 = 5 and Q3 = 7 off its route, and Q4 holding 6 (computed while Q2
// said 3), Q5 = "a", Q6 = 3. Respondent 2: Q1 = 1, Q2 = 3, Q3 = 1, Q4 = 6,
// Q5 = "b", Q6 = 2, all on its route.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/shell/recalculindividus.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QFile>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");
const QString QuestionHorsParcours =
    QStringLiteral("Individu 1 : effacer ces réponses hors du parcours : Q2, Q3 ?");

class HorsParcoursCalcul : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    void Etude(const QString& dossier)
    {
        e = {};
        e.version = GetParam();
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 3;
        q1.saut.insert(2, 5);
        Question q4 = question(Genre::Calcul);
        q4.operande = 2;
        e.q = {q1, question(Genre::Entier), question(Genre::Entier),
               q4, question(Genre::Texte),  question(Genre::Entier)};
        etudetactilealeatoire::Ecrit(e, Chemin(dossier));
        feuilledonnees::Stocke(e, Code, {"2", "5", "7", "", "a", "3"});
        feuilledonnees::Stocke(e, Code, {"1", "3", "1", "", "b", "2"});
        // Respondent 1's Q4 as computed while its Q2 said 3.
        QFile f(Donnees());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const QList<QList<QByteArray>> fiches = Fiches();
        ASSERT_EQ(fiches.size(), 2);
        const qsizetype q4Un = octets.indexOf(fiches[0].join() /* the cells, last in the record */) +
                               fiches[0][0].size() + fiches[0][1].size() + fiches[0][2].size();
        ASSERT_GT(q4Un, 0);
        octets.replace(q4Un, fiches[1][3].size(), fiches[1][3]);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(octets), octets.size());
        f.close();
        ASSERT_EQ(Fiches().value(0).value(3), fiches[1][3]);
        ASSERT_NE(fiches[0][3], fiches[1][3]);
        ASSERT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(4), Fiches()[0][3].constData()).nombre, 6.0);
    }
    QList<QList<QByteArray>> Fiches() { return feuilledonnees::Cellules(e, Code); }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    QStringList HorsParcoursDits(qsizetype dits) const
    {
        QStringList l;
        for (const QString& t : boites.Texts().mid(dits))
            if (t.contains(QStringLiteral("hors du parcours")))
                l << t;
        return l;
    }

    etudetactilealeatoire::Etude e;
};

TEST_P(HorsParcoursCalcul, NonKeepsTheComputedQuestionOffTheRouteOnEveryRoad)
{
    const struct Route
    {
        const char* nom;
        // Runs the road, "Non" answering the question about the answers off
        // the route; the cells the operator changed (respondent, question).
        std::function<QList<QPair<int, int>>()> corrige;
    } routes[] = {
        {"recalcul",
         [this] {
             TvultarParam p;
             TvultarSaisie donnees;
             etudetactilealeatoire::Ouvre(p, e.nom);
             donnees.SetParam(&p);
             donnees.SetExtension(Code);
             boites.Answer(IDNO);
             QList<qint32> boucles;
             RecalculerIndividus(donnees, nullptr, [&](qint32 r) { boucles << r; });
             EXPECT_TRUE(boucles.isEmpty());
             return QList<QPair<int, int>>{};
         }},
        {"/C",
         [this] {
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
             EXPECT_TRUE(f.Correction());
             boites.Answer(IDYES).Answer(IDNO);
             f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{};
         }},
        {"Corriger un individu",
         [this] {
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
             PiloteModal pilote;
             pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
             f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
             EXPECT_EQ(f.Indiv(), 1);
             EXPECT_TRUE(f.Correction());
             boites.Answer(IDYES).Answer(IDNO);
             f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{};
         }},
        {"feuille de données",
         [this] {
             boites.Answer(IDNO);
             feuilledonnees::DansFeuille(Donnees(), [](TVultarGrid2* grille) {
                 feuilledonnees::Tape(grille, 6, 1, QStringLiteral("8"));
                 // Stored once another row is chosen.
                 feuilledonnees::LitLigne(grille, 6, 2);
             });
             return QList<QPair<int, int>>{{1, 6}};
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        Etude(QString::fromLatin1(r.nom).replace(QLatin1Char('/'), QLatin1Char('_')));
        const QList<QList<QByteArray>> avant = Fiches();
        const qsizetype dits = boites.Log().size();
        const QList<QPair<int, int>> changees = r.corrige();
        EXPECT_EQ(HorsParcoursDits(dits), QStringList{QuestionHorsParcours});
        while (boites.Pending() > 0)
            ShowMessageBox(QStringLiteral("vide"), MB_OK);
        const QList<QList<QByteArray>> apres = Fiches();
        QList<QList<QByteArray>> attendues = avant;
        for (const auto& [n, k] : changees) {
            attendues[n - 1][k - 1] = apres.value(n - 1).value(k - 1);
            EXPECT_NE(apres.value(n - 1).value(k - 1), avant[n - 1][k - 1])
                << "the operator's change is stored";
        }
        EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, apres).join(u'\n').toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, HorsParcoursCalcul, ::testing::Values(quint8(21), quint8(23)));

} // namespace
