// What a formula reads, as written: every question of a range, in the
// numbering of the function that names it (screens for «Vn», «Sn» and the
// text functions' lists, display positions for CNUM, REPONDU, NBCAR, VIDE,
// QUANTIEME and «@DATE(Vn)»), and whether it reads the clock or chance.
#include "questionnaireformules.h"

#include "platform/exception.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarmemotext.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

using Plages = std::vector<TPlageFormule>;

std::string TextePlages(const Plages& v)
{
    std::string s;
    for (const TPlageFormule& p : v)
        s += (s.empty() ? "" : " ") + std::to_string(p.De) + (p.A != p.De ? "-" + std::to_string(p.A) : "");
    return s;
}

} // namespace

TEST(EntreesFormule, EachFormulaReadsWhatItNames)
{
    struct Cas
    {
        const char* formule;
        const char* ecrans;
        const char* positions = "";
        bool horloge = false;
    };
    const Cas cas[] = {
        {"V1+V2", "1-2"},
        {"s 2 + 1", "2"},
        {"v8-1", "8"},
        {"V 12*2", "12"},
        // A range is read whole, in either order, past its ends too.
        {"MIN(V4:V9)", "4-9"},
        {"SOMME(S1:S3)+V20", "1-3 20"},
        {"MAX(V9:V4)", "4-9"},
        {"MOYENNE(V1;V3:V5)", "1 3-5"},
        {"INFERIEUR(V2*2;V7)", "2 7"},
        // Items side by side are two items, as the lists' evaluation reads
        // them, and a range runs either way.
        {"SOMME(V3V4)", "3-4"},
        {"MAX(V3S1)", "1 3"},
        {"MOYENNE(V2 V9;S5S6)", "2 5-6 9"},
        {"MIN(V12:V9)+SOMME(V1:V2,V4)", "1-2 4 9-12"},
        // The text functions' lists: numbers alone name screens, and so
        // does a quoted list of RNB; a code or an order flag names none.
        {"RNB(RQ;1:5)", "1-5"},
        {"RNB(RQ;\"V3:V4\")", "3-4"},
        {"RNB(V6;V1,V2)", "1-2 6"},
        {"POSITION(V2;1:4;D;1)", "1-4"},
        {"RANK(4;3)", "4"},
        {"SCORERANK(V1;1)", "1"},
        {"YEAR(V2)", "2"},
        // Display positions, the number after the question a code.
        {"REPONDU(V3,2)", "", "3"},
        {"CNUM(V3)+1", "", "3"},
        // CNUM drops the first character of its argument, whatever it is.
        {"CNUM(14)", "", "4"},
        {"CNUM(V14)", "", "14"},
        // Blanks go before the value reads the argument; the pieces as
        // written are read over.
        {"NBCAR(V1 2)", "", "1 12"},
        {"NBCAR(S2)", "", "2"},
        {"VIDE(V5)", "", "5"},
        {"QUANTIEME(V4)", "", "4"},
        {"@DATE(S2)", "", "2"},
        // Nothing the answers hold.
        {"SCOREMAX(V1;S2)", ""},
        {"ABS(V7)", "7"},
        {"SI(V1=1;3;V4)", "1 4"},
        {"VALINT(\"V3\")", ""},
        {"V0+V99999999999", ""},
        {"@SON(V1.WAV)", ""},
        {"H(V2*3)", "2"},
        {"D(V2)", "2"},
        // Chance and time: computed again, the value is another.
        {"@HEURE", "", "", true},
        {"@DATE", "", "", true},
        {"A-V1", "1", "", true},
        {"ALEA(5)+V2", "2", "", true},
        {"YEAR()", "", "", true},
        {"SECONDES*2", "", "", true},
        {"NOW()", "", "", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const TEntreesFormule e = EntreesFormule(QString::fromUtf8(c.formule));
        EXPECT_EQ(TextePlages(e.Ecrans), c.ecrans);
        EXPECT_EQ(TextePlages(e.Positions), c.positions);
        EXPECT_EQ(e.Horloge, c.horloge);
    }
}

namespace {

// Answers of the fixture below: the one each question holds, and another
// it takes when it is the one corrected.
constexpr int kQuestionsGenerees = 13;

// 1-4, 8 and 12 numbers (2 and 8 unanswered at first), 5 a closed question
// with one answer, 6 one with three, 7, 9 and 11 texts, 10 a date, 13 a memo.
void ConstruitCorrigee(TvultarParam& p, int corrigee)
{
    using namespace formules;
    const auto autre = [corrigee](int n) { return n == corrigee; };
    Numerique(p, autre(1) ? 9 : 2);
    Numerique(p, autre(2) ? std::optional<double>(4) : std::nullopt);
    Numerique(p, autre(3) ? -1 : 5);
    Numerique(p, autre(4) ? 0 : -3);
    TvultarQuali& unique = autre(5) ? Ferme(p, 1, 3, {3}) : Ferme(p, 1, 3, {2});
    for (int score : {1, 7, 3})
        unique.FLesScores.Add(score);
    TvultarQuali& plusieurs = autre(6) ? Ferme(p, 3, 4, {3, 2}) : Ferme(p, 3, 4, {1, 3});
    for (int score : {4, 2, 1})
        plusieurs.FLesScores.Add(score);
    Texte(p, autre(7) ? QStringLiteral("Bonsoir !") : QStringLiteral("Bonjour"));
    Numerique(p, autre(8) ? std::optional<double>(2.75) : std::nullopt);
    Texte(p, autre(9) ? QStringLiteral("40") : QStringLiteral("12,5"));
    Date(p, autre(10) ? QStringLiteral("02/03/2014") : QStringLiteral("14/07/2013"));
    Texte(p, autre(11) ? QStringLiteral("ABC") : QStringLiteral("abc"));
    Numerique(p, autre(12) ? 70 : 23);
    auto memo = New<TVultarMemoText>();
    memo->SetString(autre(13) ? QStringLiteral("ligne un\r\nligne deux") : QStringLiteral("ligne"));
    p.AjouteVraiChamps(std::move(memo));
    p.CreerBuffer();
}

// Formulas drawn from the whole language: variables and scores, every list
// function over every way of writing its items, the functions reading by
// position, the text functions, conditionals and operators, nested.
class GenerateurFormules
{
public:
    explicit GenerateurFormules(unsigned graine) : FAlea(graine) {}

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
                   Formule(profondeur - 1) + ";" + Formule(profondeur - 1) + ";" + Formule(profondeur - 1) + ")";
        default:
            return Formule(profondeur - 1) + Un({"+", "-", "*"}) + Formule(profondeur - 1);
        }
    }

private:
    int Tire(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FAlea); }
    std::string Un(std::initializer_list<const char*> choix) { return *(choix.begin() + Tire(int(choix.size()))); }
    std::string Question() { return std::to_string(1 + Tire(kQuestionsGenerees)); }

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
            return "NBCAR(" + Un({"V", "S", ""}) + std::to_string(1 + Tire(kQuestionsGenerees - 1)) + ")";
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
};

bool NommeeParEntrees(const TEntreesFormule& e, qint32 n)
{
    for (const auto* v : {&e.Ecrans, &e.Positions})
        for (const TPlageFormule& p : *v)
            if (n >= p.De && n <= p.A)
                return true;
    return false;
}

} // namespace

// Every question whose correction changes a formula's value is one the
// formula is told to read: the value is worked out by evaluating the formula
// over the answers before and after, never by the routine under test. Here
// screens and display positions are the same numbers.
TEST(EntreesFormule, GeneratedFormulasReadEveryQuestionTheirValueDependsOn)
{
    std::array<std::unique_ptr<TvultarParam>, kQuestionsGenerees + 1> questionnaires;
    for (int k = 0; k <= kQuestionsGenerees; ++k) {
        questionnaires[size_t(k)] = std::make_unique<TvultarParam>();
        ConstruitCorrigee(*questionnaires[size_t(k)], k);
    }
    const auto valeur = [&](const QString& f, int k, double& v) {
        try {
            v = EvaluateFormula(f, questionnaires[size_t(k)].get(), FormulaFunctions);
            return true;
        } catch (const Exception&) {
            return false;
        }
    };
    GenerateurFormules generateur(20261216);
    int lues = 0, dependances = 0, manquees = 0;
    std::set<std::string> exemples;
    for (int i = 0; i < 3000; ++i) {
        const std::string texte = generateur.Formule(1 + i % 3);
        const QString f = QString::fromStdString(texte);
        double avant = 0;
        if (!valeur(f, 0, avant))
            continue;
        ++lues;
        const TEntreesFormule e = EntreesFormule(f);
        EXPECT_FALSE(e.Horloge) << texte;
        for (int k = 1; k <= kQuestionsGenerees; ++k) {
            double apres = 0;
            if (!valeur(f, k, apres) || std::memcmp(&avant, &apres, sizeof avant) == 0)
                continue;
            ++dependances;
            if (!NommeeParEntrees(e, k)) {
                ++manquees;
                if (exemples.size() < 20)
                    exemples.insert(texte + " misses question " + std::to_string(k));
            }
        }
    }
    std::string liste;
    for (const std::string& x : exemples)
        liste += "\n  " + x;
    EXPECT_EQ(manquees, 0) << liste;
    // The draw reaches far enough to mean something.
    EXPECT_GT(lues, 1500);
    EXPECT_GT(dependances, 1500);
}
