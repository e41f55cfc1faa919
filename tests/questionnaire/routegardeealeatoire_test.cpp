// The route kept from one step to the next, on studies drawn at random
// (jumps on answers and fixed ones, some leading back; screens naming the
// question after them, earlier or later; conditions on earlier answers and
// on computed questions; rotated blocks drawn anew for each respondent), through respondents answering in
// order, going back to change an earlier answer, answering off their route, and ending: after every step, the
// route kept is the one the whole walk from question 1 gives on a fresh copy of the study holding the answers
// as they stand, and each answer is where the respondent's route puts it.
#include "questionnairememoire.h"

#include "platform/randomgenerator.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace memoire;

namespace {

enum class Genre { Fermee, Nombre, Texte, Calcul, Ecran };

struct QuestionTiree
{
    Genre genre = Genre::Nombre;
    int codes = 0;             // labels of a closed question
    int parReponse = 1;        // codes a closed question takes at most
    std::vector<qint32> sauts; // by code, 0: none
    qint32 sautFixe = 0;
    QString condition;
    qint32 suiteCondition = 0;
    QString formule;
    qint32 nommee = 0; // the question a screen leads to
};

struct EtudeTiree
{
    std::vector<QuestionTiree> questions;
    qint32 rotationDe = 0, rotationA = 0;
};

using Tirage = std::mt19937;

int Entre(Tirage& t, int a, int b)
{
    return std::uniform_int_distribution<int>(a, b)(t);
}

bool Chance(Tirage& t, int pourcent)
{
    return Entre(t, 1, 100) <= pourcent;
}

// A condition line on the answer of screen j as its kind reads it.
QString LigneSur(Tirage& t, qint32 j, const QuestionTiree& lue)
{
    switch (lue.genre) {
    case Genre::Fermee:
        switch (Entre(t, 0, 2)) {
        case 0:
            return QStringLiteral("Q%1=%2").arg(j).arg(Entre(t, 1, lue.codes));
        case 1:
            return QStringLiteral("Q%1<>%2").arg(j).arg(Entre(t, 1, lue.codes));
        default:
            return QStringLiteral("Q%1OU(M%2M%3)")
                .arg(j)
                .arg(Entre(t, 1, lue.codes))
                .arg(Entre(t, 1, lue.codes));
        }
    case Genre::Texte:
        return Chance(t, 50) ? QStringLiteral("Q%1=\"a\"").arg(j) : QStringLiteral("Q%1<>\"\"").arg(j);
    default: {
        const char* signes[] = {">", "<", "="};
        return QStringLiteral("Q%1%2%3")
            .arg(j)
            .arg(QLatin1String(signes[Entre(t, 0, 2)]))
            .arg(Entre(t, 0, 9));
    }
    }
}

EtudeTiree Tire(Tirage& t)
{
    EtudeTiree e;
    const qint32 n = Entre(t, 4, 16);
    e.questions.resize(size_t(n));
    for (qint32 k = 1; k <= n; ++k) {
        QuestionTiree& q = e.questions[size_t(k - 1)];
        const int g = Entre(t, 1, 100);
        q.genre = g <= 42   ? Genre::Fermee
                  : g <= 64 ? Genre::Nombre
                  : g <= 75 ? Genre::Texte
                  : g <= 90 ? Genre::Calcul
                            : Genre::Ecran;
        // Forward most of the time, to the end now and then, back rarely.
        const auto cible = [&] {
            if (k > 1 && Chance(t, 10))
                return Entre(t, 1, k - 1);
            return Entre(t, k + 1, n + 1);
        };
        if (q.genre == Genre::Fermee) {
            q.codes = Entre(t, 2, 4);
            q.parReponse = Chance(t, 20) ? 2 : 1;
            q.sauts.assign(size_t(q.codes), 0);
            for (qint32& s : q.sauts)
                if (Chance(t, 30))
                    s = cible();
        }
        if (q.genre == Genre::Ecran)
            q.nommee = k > 1 && Chance(t, 75) ? Entre(t, 1, k - 1) : Entre(t, k + 1, n + 1);
        else if (Chance(t, 8))
            q.sautFixe = cible();
        if (q.genre == Genre::Calcul) {
            // What it reads: numbers, codes and computed values before it.
            std::vector<qint32> lisibles;
            for (qint32 j = 1; j < k; ++j)
                if (e.questions[size_t(j - 1)].genre != Genre::Texte &&
                    e.questions[size_t(j - 1)].genre != Genre::Ecran)
                    lisibles.push_back(j);
            if (lisibles.empty())
                q.formule = QStringLiteral("3");
            else if (Chance(t, 50))
                q.formule =
                    QStringLiteral("V%1*2+1").arg(lisibles[size_t(Entre(t, 0, int(lisibles.size()) - 1))]);
            else
                q.formule = QStringLiteral("V%1+V%2")
                                .arg(lisibles[size_t(Entre(t, 0, int(lisibles.size()) - 1))])
                                .arg(lisibles[size_t(Entre(t, 0, int(lisibles.size()) - 1))]);
        }
    }
    // Conditions read earlier screens; with a rotation, whatever question
    // the draw put there.
    for (qint32 k = 2; k <= n; ++k) {
        if (!Chance(t, 35))
            continue;
        QuestionTiree& q = e.questions[size_t(k - 1)];
        const auto ligne = [&] {
            const qint32 j = Entre(t, 1, k - 1);
            return LigneSur(t, j, e.questions[size_t(j - 1)]);
        };
        q.condition = ligne();
        if (Chance(t, 30))
            q.condition += (Chance(t, 50) ? QStringLiteral(" OU ") : QStringLiteral(" ET ")) + ligne();
        q.suiteCondition = Entre(t, k + 1, n + 1) - 1;
    }
    if (n >= 6 && Chance(t, 40)) {
        e.rotationDe = Entre(t, 2, n - 3);
        e.rotationA = Entre(t, e.rotationDe + 1, qMin(n, e.rotationDe + 4));
    }
    return e;
}

void Construit(TvultarParam& p, const EtudeTiree& e)
{
    for (const QuestionTiree& d : e.questions) {
        switch (d.genre) {
        case Genre::Fermee: {
            auto q = Quali(quint8(d.parReponse), d.codes);
            q->LeNbDeRep = quint8(d.codes);
            p.AjouteVraiChamps(std::move(q));
            break;
        }
        case Genre::Nombre:
            p.AjouteVraiChamps(Quanti());
            break;
        case Genre::Texte:
            p.AjouteVraiChamps(Texte());
            break;
        case Genre::Calcul: {
            auto c = New<TvultarCalcul>();
            c->FTitre.Add(QStringLiteral("Calcul"));
            c->SetFormule(d.formule);
            p.AjouteVraiChamps(std::move(c));
            break;
        }
        case Genre::Ecran: {
            auto ecran = Quali(0, 0);
            ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
            auto reglages = std::make_unique<TStxTransition>();
            reglages->QNext = d.nommee;
            ecran->AjouteStx(0, std::move(reglages));
            p.AjouteVraiChamps(std::move(ecran));
            break;
        }
        }
    }
    p.CreerBuffer();
    for (size_t k = 0; k < e.questions.size(); ++k) {
        const QuestionTiree& d = e.questions[k];
        TVultarQuestion* q = p.QuestionFichier(qint32(k));
        q->ChemineR.resize(d.sauts.size());
        for (size_t c = 0; c < d.sauts.size(); ++c)
            if (d.sauts[c] != 0)
                q->ChemineR[c].push_back(Tchemine{quint16(d.sauts[c]), ' '});
        if (d.sautFixe != 0)
            q->ChemineQ.push_back(Tchemine{quint16(d.sautFixe), ' '});
        if (!d.condition.isEmpty()) {
            auto ligne = std::make_unique<TStxConditionnel>();
            ligne->Formule = d.condition;
            ligne->Suite = d.suiteCondition;
            q->AjouteStx(0, std::move(ligne));
        }
    }
    if (e.rotationA != 0) {
        auto bloc = std::make_unique<TStxGroupe>();
        bloc->Qd = e.rotationDe;
        bloc->Qf = e.rotationA;
        bloc->Melange = true;
        auto groupe = std::make_unique<TStxGroupe>();
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        groupe->Liste->Add(std::move(bloc));
        p.Rotation.Add(std::move(groupe));
    }
}

std::vector<qint32> SurLeQuestionnaire(std::vector<qint32> route, qint32 n)
{
    std::erase_if(route, [n](qint32 q) { return q < 1 || q > n; });
    return route;
}

qint32 PlaceFichier(TvultarParam& p, const TVultarQuestion* q)
{
    for (qint32 f = 0; f < p.NbQuestionsFichier(); ++f)
        if (p.QuestionFichier(f) == q)
            return f;
    return -1;
}

// The whole walk from question 1, as a step made it before any route was
// kept, on a fresh copy of the study in the same display order holding the
// same answers.
std::vector<qint32> MarcheEntiere(const EtudeTiree& e, TvultarParam& vivante)
{
    TvultarParam copie;
    Construit(copie, e);
    const qint32 n = vivante.NbQuestionsAffichage();
    std::vector<TVultarQuestion*> ordre;
    for (qint32 d = 1; d <= n; ++d) {
        TVultarQuestion* q = copie.QuestionFichier(PlaceFichier(vivante, vivante.GetQuestion(d)));
        q->NumeroL2 = d - 1;
        ordre.push_back(q);
    }
    copie.RemplaceOrdreAffichage(std::move(ordre));
    for (qint32 f = 0; f < n; ++f)
        copie.QuestionFichier(f)->AssignRep(vivante.QuestionFichier(f), true);
    return SurLeQuestionnaire(copie.RejoueRoute(), n);
}

// Gives display position d an answer drawn for its kind; the answer as the
// question then reads it.
QString Repond(Tirage& t, const EtudeTiree& e, TvultarParam& p, qint32 d)
{
    TVultarQuestion* q = p.GetQuestion(d);
    const QuestionTiree& desc = e.questions[size_t(PlaceFichier(p, q))];
    switch (desc.genre) {
    case Genre::Fermee: {
        auto& fermee = dynamic_cast<TvultarQuali&>(*q);
        const quint8 a = quint8(Entre(t, 1, desc.codes));
        quint8 b = quint8(Entre(t, 1, desc.codes));
        if (desc.parReponse == 2 && b != a && Chance(t, 50))
            Donne(fermee, {a, b});
        else
            Donne(fermee, {a});
        break;
    }
    case Genre::Nombre:
        q->SetString(QString::number(Entre(t, 0, 9)));
        break;
    case Genre::Texte:
        q->SetString(Chance(t, 50) ? QStringLiteral("a") : QStringLiteral("b"));
        break;
    case Genre::Calcul:
    case Genre::Ecran:
        break;
    }
    return q->GetAsString();
}

} // namespace

TEST(RouteGardeeAleatoire, TheRouteKeptIsTheWholeWalksAfterEveryStep)
{
    int jugees = 0, changees = 0, pas = 0;
    for (quint32 graine = 1; graine <= 400; ++graine) {
        SCOPED_TRACE(graine);
        Tirage t(graine);
        const EtudeTiree e = Tire(t);
        const qint32 n = qint32(e.questions.size());
        TvultarParam p;
        Construit(p, e);
        SeededRandom generateur(graine);
        ScopedRandom seam(generateur);
        // The last answer given to each question (file order).
        std::map<qint32, QString> donnees;
        std::vector<qint32> route;
        const auto calcule = [&] {
            for (qint32 d : route)
                if (dynamic_cast<TvultarCalcul*>(p.GetQuestion(d)) != nullptr)
                    p.Calcul(d);
        };
        const auto repondable = [&](qint32 d) {
            const Genre g = e.questions[size_t(PlaceFichier(p, p.GetQuestion(d)))].genre;
            return g != Genre::Calcul && g != Genre::Ecran;
        };
        const auto juge = [&](const std::string& quoi, bool reponses) {
            ++pas;
            if (!p.QuestionsInstables().empty())
                return;
            ++jugees;
            SCOPED_TRACE(quoi);
            ASSERT_EQ(route, MarcheEntiere(e, p));
            if (!reponses)
                return;
            for (qint32 d = 1; d <= n; ++d) {
                TVultarQuestion* q = p.GetQuestion(d);
                const qint32 f = PlaceFichier(p, q);
                const bool sur = std::find(route.begin(), route.end(), d) != route.end();
                if (!sur) {
                    EXPECT_TRUE(q->Nc()) << "screen " << d << " off the route keeps its answer";
                } else if (repondable(d)) {
                    const auto donnee = donnees.find(f);
                    EXPECT_EQ(q->GetAsString(), donnee == donnees.end() ? QString() : donnee->second)
                        << "screen " << d << " on the route";
                }
            }
        };
        for (int repondant = 0; repondant < 3; ++repondant) {
            p.RAZTotal();
            donnees.clear();
            p.MelangeQuestion();
            route = SurLeQuestionnaire(p.AppliqueRoute(), n);
            juge("start", true);
            for (int k = 0; k < 24; ++k) {
                // The first question of the route without an answer yet.
                qint32 suivante = 0;
                for (qint32 d : route)
                    if (repondable(d) && donnees.count(PlaceFichier(p, p.GetQuestion(d))) == 0) {
                        suivante = d;
                        break;
                    }
                const int action = Entre(t, 1, 100);
                qint32 d = suivante;
                std::string quoi = "next";
                if (action <= 25 || suivante == 0) {
                    quoi = "back";
                    d = route[size_t(Entre(t, 0, int(route.size()) - 1))];
                } else if (action <= 32) {
                    quoi = "off the route";
                    d = Entre(t, 1, n);
                }
                if (!repondable(d))
                    continue;
                donnees[PlaceFichier(p, p.GetQuestion(d))] = Repond(t, e, p, d);
                const std::vector<qint32> avant = route;
                calcule();
                route = SurLeQuestionnaire(p.AppliqueRoute(), n);
                changees += route != avant;
                juge(quoi + " Q" + std::to_string(d), true);
                if (HasFatalFailure())
                    return;
            }
            // The respondent's end: every computed question computed as the
            // walk reaches it.
            route = SurLeQuestionnaire(p.AppliqueRoute(
                                           [&](qint32 q) {
                                               if (dynamic_cast<TvultarCalcul*>(p.GetQuestion(q)) != nullptr)
                                                   p.Calcul(q);
                                           },
                                           true),
                                       n);
            juge("end", false);
            if (HasFatalFailure())
                return;
        }
    }
    // The draws reach the cases that matter: most steps judged, many of them
    // changing the route.
    EXPECT_GE(jugees, pas * 9 / 10);
    EXPECT_GE(changees, pas / 10);
    std::printf("%d steps, %d judged, %d changing the route\n", pas, jugees, changees);
}

// Each respondent entered twice: on a study that keeps its walk from one
// step to the next and ends by asking it again (computed questions alone
// reported), and on a twin that keeps nothing, walking from question 1 at
// every step and reporting every question at the end. After each end both
// hold the same route and, question by question, the same answer state.
TEST(RouteGardeeAleatoire, AnEndOnTheWalkKeptIsTheWholeWalksOnATwinThatKeepsNothing)
{
    int fins = 0, calculees = 0, deroutees = 0;
    for (quint32 graine = 1; graine <= 400; ++graine) {
        SCOPED_TRACE(graine);
        Tirage t(graine);
        const EtudeTiree e = Tire(t);
        const qint32 n = qint32(e.questions.size());
        TvultarParam p, jumelle;
        Construit(p, e);
        Construit(jumelle, e);
        SeededRandom generateur(graine);
        ScopedRandom seam(generateur);
        const auto calcule = [](TvultarParam& param, const std::vector<qint32>& route) {
            for (qint32 d : route)
                if (dynamic_cast<TvultarCalcul*>(param.GetQuestion(d)) != nullptr)
                    param.Calcul(d);
        };
        const auto repondable = [&](qint32 d) {
            const Genre g = e.questions[size_t(PlaceFichier(p, p.GetQuestion(d)))].genre;
            return g != Genre::Calcul && g != Genre::Ecran;
        };
        for (int repondant = 0; repondant < 3; ++repondant) {
            p.RAZTotal();
            jumelle.RAZTotal();
            p.MelangeQuestion();
            // The twin takes the order drawn.
            std::vector<TVultarQuestion*> ordre;
            for (qint32 d = 1; d <= n; ++d) {
                TVultarQuestion* q = jumelle.QuestionFichier(PlaceFichier(p, p.GetQuestion(d)));
                q->NumeroL2 = d - 1;
                ordre.push_back(q);
            }
            jumelle.RemplaceOrdreAffichage(std::move(ordre));
            std::vector<qint32> route = p.AppliqueRoute();
            jumelle.InvalideRoute();
            jumelle.AppliqueRoute();
            const int etapes = Entre(t, 0, 20);
            for (int k = 0; k < etapes; ++k) {
                const std::vector<qint32> surRoute = SurLeQuestionnaire(route, n);
                qint32 d = Chance(t, 85) && !surRoute.empty()
                               ? surRoute[size_t(Entre(t, 0, int(surRoute.size()) - 1))]
                               : Entre(t, 1, n);
                if (!repondable(d))
                    continue;
                Repond(t, e, p, d);
                jumelle.QuestionFichier(PlaceFichier(p, p.GetQuestion(d)))->AssignRep(p.GetQuestion(d), true);
                // Now and then the computed questions are left to the end,
                // which then computes them and may route elsewhere.
                const bool calculs = Chance(t, 50);
                if (calculs)
                    calcule(p, route);
                route = p.AppliqueRoute();
                if (calculs)
                    calcule(jumelle, jumelle.RouteEnVigueur());
                jumelle.InvalideRoute();
                jumelle.AppliqueRoute();
            }
            std::vector<qint32> entendues;
            const std::vector<qint32> fin = p.AppliqueRoute(
                [&](qint32 q) {
                    entendues.push_back(q);
                    if (auto* c = dynamic_cast<TvultarCalcul*>(p.GetQuestion(q));
                        c != nullptr && !c->MomentPris())
                        p.Calcul(q);
                },
                true, true);
            jumelle.InvalideRoute();
            const std::vector<qint32> finJumelle = jumelle.AppliqueRoute(
                [&](qint32 q) {
                    if (auto* c = dynamic_cast<TvultarCalcul*>(jumelle.GetQuestion(q));
                        c != nullptr && !c->MomentPris())
                        jumelle.Calcul(q);
                },
                true);
            ++fins;
            deroutees += SurLeQuestionnaire(fin, n) != SurLeQuestionnaire(route, n);
            ASSERT_EQ(fin, finJumelle) << "respondent " << repondant;
            ASSERT_EQ(p.QuestionsInstables(), jumelle.QuestionsInstables());
            for (qint32 q : entendues) {
                EXPECT_NE(dynamic_cast<TvultarCalcul*>(p.GetQuestion(q)), nullptr) << "screen " << q;
                ++calculees;
            }
            for (qint32 f = 0; f < n; ++f) {
                TVultarQuestion* a = p.QuestionFichier(f);
                TVultarQuestion* b = jumelle.QuestionFichier(f);
                EXPECT_EQ(a->TypeRep, b->TypeRep) << "question " << f + 1 << ", respondent " << repondant;
                EXPECT_EQ(a->GetNSP(), b->GetNSP()) << "question " << f + 1;
                EXPECT_EQ(a->Nc(), b->Nc()) << "question " << f + 1;
                EXPECT_EQ(a->GetAsString(), b->GetAsString()) << "question " << f + 1;
            }
            if (HasFailure())
                return;
        }
    }
    // The draws reach ends that compute and ends whose route moves.
    EXPECT_GE(calculees, fins / 4);
    EXPECT_GE(deroutees, fins / 60);
    std::printf("%d ends, %d computed questions heard, %d ends off the route of the last step\n", fins,
                calculees, deroutees);
}
