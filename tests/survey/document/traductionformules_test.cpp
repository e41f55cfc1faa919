// An edit that puts questions in another order translates each computed
// question's formula so that it reads the same questions: judged by data
// entry's evaluation of the formula before and of its translation after,
// over the same answers in the new order.
#include "platform/clock.h"
#include "questionnaire/tarbre.h"
#include "support/formulesgenerees.h"
#include "survey/document/traductionreferences.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace {

using formules::kQuestionsGenerees;

// A formula's value as data entry computes it: its bytes, or its refusal.
std::string Valeur(TvultarParam& p, const QString& formule)
{
    try {
        const double v = p.CalculeFormule(formule);
        std::array<unsigned char, sizeof(double)> octets{};
        std::memcpy(octets.data(), &v, sizeof(double));
        return std::string(octets.begin(), octets.end());
    } catch (const ERefusFormule&) {
        return "refusée";
    }
}

} // namespace

// Formulas drawn from the whole language (every list function over every
// way of writing its items, ranges either way, CNUM's digits, the functions
// reading by position, the text functions and their lists, conditionals,
// nested), each translated by the designer's translation for a random new
// order of the questions read.
TEST(TraductionFormules, AFormulaTranslatedForQuestionsPutInAnotherOrderComputesTheSame)
{
    const FixedClock horloge(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    const ScopedClock portee(horloge);
    formules::GenerateurFormules generateur(20261219);
    std::mt19937 alea(4242);
    int refusees = 0;
    const int tours = 600;
    std::set<std::string> ecarts;
    for (int tour = 0; tour < tours; ++tour) {
        std::vector<qint32> ordre(kQuestionsGenerees);
        std::iota(ordre.begin(), ordre.end(), 1);
        std::shuffle(ordre.begin(), ordre.end(), alea);
        TvultarParam avant, apres;
        for (int k = 1; k <= kQuestionsGenerees; ++k)
            formules::AjouteQuestionGeneree(avant, k, false);
        for (int j = 1; j <= kQuestionsGenerees; ++j)
            formules::AjouteQuestionGeneree(
                apres, int(std::find(ordre.begin(), ordre.end(), j) - ordre.begin()) + 1, false);
        avant.CreerBuffer();
        apres.CreerBuffer();
        const TSensReferences sens = [&](qint32 n) {
            TCibleReference cible;
            cible.Numero = n >= 1 && n <= kQuestionsGenerees ? ordre[size_t(n - 1)] : 0;
            return cible;
        };
        const std::string tiree = generateur.Formule(1 + tour % 3);
        if (formules::DepartageParNumero(tiree))
            continue;
        const QString formule = QString::fromStdString(tiree);
        const QString traduite =
            TraduitFormuleReferences(formule, sens, nullptr, [](qint32) { return false; });
        const std::string attendue = Valeur(avant, formule);
        refusees += attendue == "refusée" ? 1 : 0;
        if (Valeur(apres, traduite) != attendue && ecarts.size() < 25)
            ecarts.insert(formule.toStdString() + "  ->  " + traduite.toStdString());
    }
    std::string liste;
    for (const std::string& x : ecarts)
        liste += "\n  " + x;
    EXPECT_TRUE(ecarts.empty()) << liste;
    EXPECT_LT(refusees, tours / 4);
}
