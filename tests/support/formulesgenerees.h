#pragma once
// Formulas drawn from the whole formula language and the questions they are
// drawn over: for tests that judge a reading of formulas by evaluating them.
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/tvultarmemotext.h"

#include <optional>
#include <random>
#include <string>

namespace formules {

// The questions formulas are drawn over.
constexpr int kQuestionsGenerees = 13;

// Question k of them: 1-4, 8 and 12 numbers (2 and 8 unanswered unless
// `autre`), 5 a closed question with one answer, 6 one with three, 7, 9 and
// 11 texts, 10 a date, 13 a memo; `autre` gives it another answer.
inline void AjouteQuestionGeneree(TvultarParam& p, int k, bool autre)
{
    switch (k) {
    case 1:
        Numerique(p, autre ? 9 : 2);
        break;
    case 2:
        Numerique(p, autre ? std::optional<double>(4) : std::nullopt);
        break;
    case 3:
        Numerique(p, autre ? -1 : 5);
        break;
    case 4:
        Numerique(p, autre ? 0 : -3);
        break;
    case 5: {
        TvultarQuali& unique = autre ? Ferme(p, 1, 3, {3}) : Ferme(p, 1, 3, {2});
        for (int score : {1, 7, 3})
            unique.FLesScores.Add(score);
        break;
    }
    case 6: {
        TvultarQuali& plusieurs = autre ? Ferme(p, 3, 4, {3, 2}) : Ferme(p, 3, 4, {1, 3});
        for (int score : {4, 2, 1})
            plusieurs.FLesScores.Add(score);
        break;
    }
    case 7:
        Texte(p, autre ? QStringLiteral("Bonsoir !") : QStringLiteral("Bonjour"));
        break;
    case 8:
        Numerique(p, autre ? std::optional<double>(2.75) : std::nullopt);
        break;
    case 9:
        Texte(p, autre ? QStringLiteral("40") : QStringLiteral("12,5"));
        break;
    case 10:
        Date(p, autre ? QStringLiteral("02/03/2014") : QStringLiteral("14/07/2013"));
        break;
    case 11:
        Texte(p, autre ? QStringLiteral("ABC") : QStringLiteral("abc"));
        break;
    case 12:
        Numerique(p, autre ? 70 : 23);
        break;
    default: {
        auto memo = New<TVultarMemoText>();
        memo->SetString(autre ? QStringLiteral("ligne un\r\nligne deux") : QStringLiteral("ligne"));
        p.AjouteVraiChamps(std::move(memo));
        break;
    }
    }
}

// Formulas drawn from the whole language: variables and scores, every list
// function over every way of writing its items, the functions reading by
// position, the text functions, conditionals and operators, nested.
class GenerateurFormules
{
public:
    explicit GenerateurFormules(unsigned graine) : FAlea(graine) {}

    // The questions a formula may name: 1 to `n`.
    void Borne(int n) { FBorne = n; }

    std::string Formule(int profondeur)
    {
        switch (Tire(profondeur > 0 ? 9 : 4)) {
        case 0:
            return "V" + Question();
        case 1:
            return "S" + Question();
        case 2:
            return Position();
        case 3:
            return FonctionTexte();
        case 4:
        case 5:
            return Liste(profondeur - 1);
        case 6:
            return Un({"ABS(", "SQR(", "("}) + Formule(profondeur - 1) + ")";
        case 7:
            return Un({"SI(", "IF(", "@SI("}) + Formule(profondeur - 1) + Un({">", "=", "<>", "<="}) +
                   Formule(profondeur - 1) + ";" + Formule(profondeur - 1) + ";" + Formule(profondeur - 1) +
                   ")";
        default:
            return Formule(profondeur - 1) + Un({"+", "-", "*"}) + Formule(profondeur - 1);
        }
    }

private:
    int Tire(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FAlea); }
    std::string Un(std::initializer_list<const char*> choix)
    {
        return *(choix.begin() + Tire(int(choix.size())));
    }
    std::string Question() { return std::to_string(1 + Tire(FBorne)); }

    std::string Element(int profondeur)
    {
        switch (Tire(profondeur >= 0 ? 6 : 5)) {
        case 0:
            return "V" + Question();
        case 1: {
            const std::string l = Un({"V", "S"});
            return l + Question() + Un({":", " : "}) + l + Question();
        }
        case 2:
            return "V" + Question() + Un({"V", "S", " V", " S"}) + Question();
        case 3:
            return "S" + Question() + Un({"V", "S"}) + Question();
        case 4:
            return "V" + Question() + "*2";
        default:
            return Formule(profondeur);
        }
    }

    std::string Liste(int profondeur)
    {
        std::string texte = Un({"SOMME(", "@SOMME(", "SUM(", "MOYENNE(", "MEAN(", "MIN(", "MAX(", "@MAX(",
                                "SUPERIEUR(", "HIGHER(", "INFERIEUR(", "LOWER(", "SCOREMAX("});
        const std::string separateur = Un({";", ","});
        const int n = 1 + Tire(3);
        for (int i = 0; i < n; ++i)
            texte += (i ? separateur : "") + Element(profondeur);
        return texte + ")";
    }

    std::string Position()
    {
        switch (Tire(9)) {
        case 0:
            return "CNUM(V" + Question() + ")";
        case 1:
            // Its first character dropped: «CNUM(14)» reads question 4.
            return "CNUM(" + std::to_string(1 + Tire(9)) + Question() + ")";
        case 2:
            return "REPONDU(V" + Question() + ")";
        case 3:
            return "ANSWERED(V" + Question() + "," + std::to_string(1 + Tire(4)) + ")";
        case 4:
            return "NBCAR(" + Un({"V", "S", ""}) + std::to_string(1 + Tire(FBorne - 1)) + ")";
        case 5:
            return "VIDE(V" + Question() + ")";
        case 6:
            return "QUANTIEME(V" + Question() + ")";
        case 7:
            return "@DATE(" + Un({"V", "S"}) + Question() + ")";
        default:
            return "NBCHAR(V" + Question() + ")";
        }
    }

    std::string PlageOuListe()
    {
        switch (Tire(3)) {
        case 0:
            return Un({"V", ""}) + Question() + ":" + Un({"V", ""}) + Question();
        case 1:
            return "V" + Question() + ",V" + Question();
        default:
            return "\"V" + Question() + ":V" + Question() + "\"";
        }
    }

    std::string FonctionTexte()
    {
        switch (Tire(8)) {
        case 0:
            return Un({"RANK(V", "RANK(", "@RANK(V"}) + Question() + ";" + std::to_string(1 + Tire(4)) + ")";
        case 1:
            return "SCORERANK(V" + Question() + ";" + std::to_string(1 + Tire(4)) + ")";
        case 2:
            return "POSITION(V" + Question() + ";" + PlageOuListe() + Un({"", ";D", ";D;1", ";A;1"}) + ")";
        case 3:
            return "RNB(" + Un({"RQ", "NR", "2", "\"abc\"", "V4"}) + ";" + PlageOuListe() + ")";
        case 4:
            return Un({"YEAR(V", "MONTH(V", "DAY(V", "DAYWEEK(V", "ANNEE(V", "JOURSEM(V"}) + Question() + ")";
        case 5:
            return Un({"VALINT(V", "VALFLOAT(V"}) + Question() + ")";
        default:
            return Un({"VALINT(", "VALFLOAT("}) + "\"" + std::to_string(Tire(50)) + "\")";
        }
    }

    std::mt19937 FAlea;
    int FBorne = kQuestionsGenerees;
};

// Whether a formula holds a POSITION without its ex aequo argument: equal
// values are then told apart by the order of their questions, so its value
// depends on how the questions are numbered, not only on which it reads.
inline bool DepartageParNumero(const std::string& formule)
{
    for (size_t p = formule.find("POSITION("); p != std::string::npos; p = formule.find("POSITION(", p + 1)) {
        const size_t fin = formule.find(')', p);
        if (fin == std::string::npos || fin < 2 || formule.compare(fin - 2, 2, ";1") != 0)
            return true;
    }
    return false;
}

} // namespace formules
