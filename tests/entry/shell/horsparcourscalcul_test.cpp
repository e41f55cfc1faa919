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

#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QFile>
#include <QTest>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");
const QString QuestionHorsParcours =
    QStringLiteral("Individu 1 : effacer ces réponses hors du parcours : Q2, Q3 ?");

class HorsParcoursCalcul : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    // Respondent 1's answers `un` (its questions `nc` not concerned) in
    // place of those above.
    void Etude(const QString& dossier, const QStringList& un = {"2", "5", "7", "", "a", "3"},
               const QList<qint32>& nc = {})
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
        feuilledonnees::Stocke(e, Code, un, nc);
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

// The same computed question off the route, in a record holding no answer
// off its route (Q2 and Q3 not concerned, as the record's own route leaves
// them; Q4 holding 6 as an earlier version computing over every answer
// left it): nobody is asked, and no road that stores the respondent changes
// that cell. A store that changes nothing the operator typed writes the
// record back byte for byte; a correction of another question changes that
// cell alone.
TEST_P(HorsParcoursCalcul, WithNoAnswerOffTheRouteEveryRoadKeepsTheComputedCell)
{
    const struct Route
    {
        const char* nom;
        // Runs the road; the cells the operator changed (respondent,
        // question).
        std::function<QList<QPair<int, int>>()> corrige;
    } routes[] = {
        {"feuille de données",
         [this] {
             // The cell confirmed as it is.
             feuilledonnees::DansFeuille(Donnees(), [](TVultarGrid2* grille) {
                 feuilledonnees::Tape(grille, 6, 1, QStringLiteral("3"));
                 feuilledonnees::LitLigne(grille, 6, 2);
             });
             return QList<QPair<int, int>>{};
         }},
        {"correction d'une autre question",
         [this] {
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
             f.VisuFiche = false;
             f.Classique1Execute();
             QApplication::setActiveWindow(&f);
             EXPECT_TRUE(f.Correction());
             EXPECT_EQ(f.Question(), 1);
             // Q1 kept as it is, Q5 too; Q6 becomes 8.
             f.TimeSafe = 0;
             QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
             EXPECT_EQ(f.Question(), 5);
             QTest::keyClick(f.Edit1, Qt::Key_Return);
             EXPECT_EQ(f.Question(), 6);
             boites.Answer(IDYES);
             f.Edit1->setFocus();
             f.Edit1->clear();
             QTest::keyClicks(f.Edit1, QStringLiteral("8"));
             QTest::keyClick(f.Edit1, Qt::Key_Return);
             EXPECT_FALSE(f.Correction());
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{{1, 6}};
         }},
        {"recalcul",
         [this] {
             TIniFile(e.nom + QStringLiteral(".pre"))
                 .WriteInteger(QStringLiteral("SAI"), QStringLiteral("OPTIONS"), 2);
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
             QAction* commande = f.Action(QStringLiteral("Recalculer1"));
             EXPECT_TRUE(commande->isEnabled());
             boites.Answer(IDYES);
             commande->trigger();
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{};
         }},
        {"/C",
         [this] {
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
             EXPECT_TRUE(f.Correction());
             boites.Answer(IDYES);
             f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{};
         }},
        {"ligne de la saisie kilométrique",
         [this] {
             TFoPrinc f;
             EXPECT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
             f.Classique1Execute();
             PiloteModal pilote;
             pilote.Puis([this](QDialog& d) {
                 auto& k = dynamic_cast<TSaisieKilometrique&>(d);
                 QApplication::setActiveWindow(&k);
                 TMonMask* q6 = nullptr;
                 for (const auto& l : k.LaListeDesLignes)
                     for (TMonMask* m : l)
                         if (m->Individu == 1 && m->Question == 6)
                             q6 = m;
                 ASSERT_NE(q6, nullptr);
                 QTest::mouseDClick(q6, Qt::LeftButton);
                 ASSERT_TRUE(k.Correction);
                 boites.Answer(IDYES);
                 q6->SetTexte(QString());
                 q6->setCursorPosition(0);
                 QTest::keyClicks(q6, QStringLiteral("08"));
                 EXPECT_FALSE(k.Correction);
                 d.close();
             });
             f.Action(QStringLiteral("Kilometrique1"))->trigger();
             EXPECT_EQ(pilote.Restantes(), 0);
             f.SortieDirecte = true;
             return QList<QPair<int, int>>{{1, 6}};
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        Etude(QStringLiteral("sans-") +
                  QString::fromLatin1(r.nom).replace(QLatin1Char('/'), QLatin1Char('_')),
              {"2", "", "", "", "a", "3"}, {2, 3});
        const QList<QList<QByteArray>> avant = Fiches();
        const QByteArray octets = Lit(Donnees());
        const QList<QByteArray> identites = feuilledonnees::Identites(e, Code);
        const qsizetype dits = boites.Log().size();
        const QList<QPair<int, int>> changees = r.corrige();
        EXPECT_EQ(HorsParcoursDits(dits), QStringList{});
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
        // The stream layout's records carry the date of their last write
        // besides their identity, which stays.
        EXPECT_EQ(feuilledonnees::Identites(e, Code), identites);
        if (changees.isEmpty() && e.version <= 22) {
            EXPECT_TRUE(Lit(Donnees()) == octets) << "the record is not written back byte for byte";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, HorsParcoursCalcul, ::testing::Values(quint8(21), quint8(23)));

} // namespace
