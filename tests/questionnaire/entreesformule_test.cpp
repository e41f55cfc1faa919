// What a formula reads is what its evaluation reads: the questions, in
// whatever numbering the function naming them uses (screens for «Vn», «Sn»
// and the text functions' lists, display positions for CNUM, REPONDU,
// NBCAR, VIDE, QUANTIEME and «@DATE(Vn)»), every branch of a conditional,
// and whether it reads the clock or chance.
#include "questionnaireformules.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarmemotext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

// The display positions of the questions read, "1-3 5".
std::string Positions(TvultarParam& p, const TEntreesFormule& e)
{
    std::vector<qint32> n;
    for (const TVultarQuestion* q : e.Questions)
        for (qint32 k = 1; k <= p.GetNBChamps(); ++k)
            if (p.GetQuestion(k) == q)
                n.push_back(k);
    std::sort(n.begin(), n.end());
    std::string s;
    for (size_t i = 0; i < n.size();) {
        size_t j = i;
        while (j + 1 < n.size() && n[j + 1] == n[j] + 1)
            ++j;
        s += (s.empty() ? "" : " ") + std::to_string(n[i]) + (j > i ? "-" + std::to_string(n[j]) : "");
        i = j + 1;
    }
    return s;
}

struct CasLecture
{
    const char* formule;
    const char* lues;
    bool horloge = false;
};

void VerifieLectures(TvultarParam& p, std::initializer_list<CasLecture> cas)
{
    for (const CasLecture& c : cas) {
        SCOPED_TRACE(c.formule);
        const TEntreesFormule e = EntreesFormule(p, QString::fromUtf8(c.formule));
        EXPECT_EQ(Positions(p, e), c.lues);
        EXPECT_EQ(e.Horloge, c.horloge);
    }
}

} // namespace

TEST(EntreesFormule, EachFormulaReadsWhatItsValueReads)
{
    // Twenty numbers, question n answering n.
    TvultarParam p;
    for (int n = 1; n <= 20; ++n)
        formules::Numerique(p, n);
    p.CreerBuffer();
    VerifieLectures(p, {
                           {"V1+V2", "1-2"},
                           {"s2 + 1", "2"},
                           {"v8-1", "8"},
                           {"v12*2", "12"},
                           // A range is read whole, in either order, within the
                           // questionnaire.
                           {"MIN(V4:V9)", "4-9"},
                           {"SOMME(S1:S3)+V20", "1-3 20"},
                           {"MAX(V9:V4)", "4-9"},
                           {"MAX(V12:V9)", "9-12"},
                           {"MOYENNE(V1;V3:V5)", "1 3-5"},
                           {"INFERIEUR(V2*2;V7)", "2 7"},
                           // Items side by side are two items.
                           {"SOMME(V3V4)", "3-4"},
                           {"MAX(V3S1)", "1 3"},
                           {"MOYENNE(V2 V9;S5S6)", "2 5-6 9"},
                           {"MIN(V12:V9)+SOMME(V1:V2,V4)", "1-2 4 9-12"},
                           // The text functions' lists.
                           {"RNB(RQ;1:5)", "1-5"},
                           {"RNB(RQ;\"V3:V4\")", "3-4"},
                           {"RNB(V6;V1,V2)", "1-2 6"},
                           {"POSITION(V2;1:4;D;1)", "1-4"},
                           {"RANK(4;3)", "4"},
                           {"SCORERANK(V1;1)", "1"},
                           {"YEAR(V2)", "2"},
                           {"VALINT(V3)", "3"},
                           // By display position; CNUM drops the first character of its
                           // argument, whatever it is.
                           {"REPONDU(V3,2)", "3"},
                           {"CNUM(V3)+1", "3"},
                           {"CNUM(14)", "4"},
                           {"CNUM(V14)", "14"},
                           {"NBCAR(V1 2)", "12"},
                           {"NBCAR(S2)", "2"},
                           {"VIDE(V5)", "5"},
                           {"QUANTIEME(V4)", "4"},
                           {"@DATE(S2)", "2"},
                           // Every branch, every condition, whichever the answers decide.
                           {"ABS(V7)", "7"},
                           {"SI(V1=1;3;V4)", "1 4"},
                           {"SI(V1=2;V3;V4)", "1 3-4"},
                           {"SI(V1=1;V2;SI(V5>0;V6;V7))*V8", "1-2 5-8"},
                           {"SOMME(V5;SI(V1=1;V2;V3))", "1-3 5"},
                           {"SI(OU(V1=1;V5=2);1;0)+SI(ET(V2=1;V6=1);1;0)", "1-2 5-6"},
                           // Nothing the answers hold, nor what data entry refuses to
                           // compute (it keeps what it holds).
                           {"SCOREMAX(V1;S2)", ""},
                           {"VALINT(\"V3\")", ""},
                           {"V0+V99999999999", ""},
                           {"@SON(V1.WAV)", ""},
                           {"V1*2+", ""},
                           {"s 2 + 1", ""},
                           {"SOMME(V18:V25)", ""},
                           {"SOMME(SI(V1=1;V2;V3V4))", ""},
                           {"H(V2*3)", "2"},
                           {"D(V2)", "2"},
                           // Chance and time: computed again, the value is another.
                           {"@HEURE", "", true},
                           {"@DATE", "", true},
                           {"A-V1", "1", true},
                           {"ALEA(5)+V2", "2", true},
                           {"SI(V1=2;ALEA(3);0)", "1", true},
                           {"YEAR()", "", true},
                           {"SECONDES*2", "", true},
                           {"NOW()", "", true},
                       });
}

// Many conditionals side by side, as operands or items of a list: each
// branch not taken is read, however many there are (past the survey's
// budget, or too deep to follow within the whole text, a branch is read
// alone).
TEST(EntreesFormule, EveryBranchOfManyConditionalsIsRead)
{
    TvultarParam p;
    for (int n = 1; n <= 20; ++n)
        formules::Numerique(p, n);
    p.CreerBuffer();
    QString chaine;
    for (int k = 1; k <= 19; ++k)
        chaine += QStringLiteral("SI(V1=%1;V%2;0)+").arg(k + 1).arg(k + 1);
    chaine += QStringLiteral("0");
    EXPECT_EQ(Positions(p, EntreesFormule(p, chaine)), "1-20");
    QString liste = QStringLiteral("SOMME(");
    for (int k = 1; k <= 19; ++k)
        liste += QStringLiteral("SI(V1=%1;V%2;0);").arg(k + 1).arg(k + 1);
    liste += QStringLiteral("0)");
    EXPECT_EQ(Positions(p, EntreesFormule(p, liste)), "1-20");
    QString longue;
    for (int k = 1; k <= 300; ++k)
        longue += QStringLiteral("SI(V1=2;V2;0)+");
    longue += QStringLiteral("SI(V1=3;V20;V19)");
    EXPECT_EQ(Positions(p, EntreesFormule(p, longue)), "1-2 19-20");
}

TEST(EntreesFormule, ScreensAndPositionsAreTheEvaluatorsOwn)
{
    // Screen 2 is a text with its continuation: «V2» adds both, «S2» and
    // the functions by position read one question.
    TvultarParam p;
    formules::Numerique(p, 1);
    formules::Texte(p, QStringLiteral("12"));
    formules::Texte(p, QStringLiteral("3"), true);
    formules::Numerique(p, 4);
    formules::Numerique(p, 5);
    p.SetUseLink(true);
    p.CreerBuffer();
    VerifieLectures(p, {
                           {"V2", "2-3"},
                           {"S2", "2"},
                           {"V3", "4"},
                           {"MAX(V4:V3)", "4-5"},
                           {"SOMME(V2V3)", "2-4"},
                           {"CNUM(V3)", "3"},
                           {"REPONDU(V3)", "3"},
                           {"SI(V2=\"123\";1;0)", "2-3"},
                       });
}

TEST(EntreesFormule, ASurveyDrawsNoChanceAndChangesNoAnswer)
{
    TvultarParam p;
    formules::Numerique(p, 1);
    formules::Numerique(p, 2);
    p.CreerBuffer();
    SeededRandom hasard(77);
    RandomGenerator* avant = RandomGenerator::SetCurrent(&hasard);
    const TEntreesFormule e = EntreesFormule(p, QStringLiteral("ALEA(9)+SI(V1=1;ALEA(4);V2)"));
    RandomGenerator::SetCurrent(avant);
    EXPECT_TRUE(e.Horloge);
    EXPECT_EQ(Positions(p, e), "1-2");
    // The study's sequence of draws stays where it was.
    EXPECT_EQ(hasard.Seed(), 77u);
    EXPECT_EQ(p.GetQuestion(1)->GetAsreal(), 1);
    EXPECT_EQ(p.GetQuestion(2)->GetAsreal(), 2);
}

namespace {

// Answers of the fixture below: the one each question holds, and another
// it takes when it is the one corrected.
constexpr int kQuestionsGenerees = 13;
constexpr int kCalculsGeneres = 6;

// 1-4, 8 and 12 numbers (2 and 8 unanswered at first), 5 a closed question
// with one answer, 6 one with three, 7, 9 and 11 texts, 10 a date, 13 a memo;
// then the computed questions, each formula free to read those before it.
void ConstruitCorrigee(TvultarParam& p, int corrigee, const std::vector<std::string>& calculs)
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
    for (const std::string& f : calculs) {
        auto calcul = New<TvultarCalcul>();
        calcul->SetFormule(QString::fromStdString(f));
        p.AjouteVraiChamps(std::move(calcul));
    }
    p.CreerBuffer();
    // Data entry computes them in display order, each over what the ones
    // before it hold.
    for (int j = 1; j <= int(calculs.size()); ++j)
        p.Calcul(kQuestionsGenerees + j);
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

// What a computed question holds, as its cell keeps it.
std::pair<std::array<unsigned char, sizeof(double)>, bool> Tenue(TvultarParam& p, int position)
{
    auto* calcul = dynamic_cast<TvultarCalcul*>(p.GetQuestion(position));
    std::array<unsigned char, sizeof(double)> octets{};
    std::memcpy(octets.data(), &calcul->rep, sizeof(double));
    return {octets, calcul->Repondu};
}

} // namespace

// Each answer corrected alone: every computed question whose value changes
// (worked out by data entry's computation over the answers before and
// after, never by the routine under test) is one the correction renews,
// through other computed questions however far down. Formulas are drawn
// from the whole language: variables and scores, every list function over
// every way of writing its items (ranges either way, items side by side),
// the functions reading by position, the text functions, memo answers,
// conditionals and operators, nested, and the computed questions before.
TEST(EntreesFormule, GeneratedFormulasRenewEveryCellWhoseValueChanges)
{
    const FixedClock horloge(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    const ScopedClock portee(horloge);
    GenerateurFormules generateur(20261217);
    int cellules = 0, changees = 0, manquees = 0, renouveleesEnVain = 0;
    std::set<std::string> exemples;
    for (int tour = 0; tour < 250; ++tour) {
        std::vector<std::string> calculs;
        for (int j = 1; j <= kCalculsGeneres; ++j) {
            generateur.Borne(kQuestionsGenerees + j - 1);
            calculs.push_back(generateur.Formule(1 + (tour + j) % 3));
        }
        std::array<std::unique_ptr<TvultarParam>, kQuestionsGenerees + 1> questionnaires;
        for (int k = 0; k <= kQuestionsGenerees; ++k) {
            questionnaires[size_t(k)] = std::make_unique<TvultarParam>();
            ConstruitCorrigee(*questionnaires[size_t(k)], k, calculs);
        }
        TvultarParam& avant = *questionnaires[0];
        for (int k = 1; k <= kQuestionsGenerees; ++k) {
            std::vector<bool> changee(size_t(kQuestionsGenerees + kCalculsGeneres), false);
            changee[size_t(k - 1)] = true;
            // What the formulas read is kept from one respondent to the
            // next: asked over answers that are neither those before nor
            // those after, it must hold all the same.
            TvultarParam& autre = *questionnaires[size_t(k % kQuestionsGenerees + 1)];
            const std::vector<bool> suivent = autre.CalculsSuivants(changee, {});
            for (int j = 1; j <= kCalculsGeneres; ++j) {
                const int position = kQuestionsGenerees + j;
                ++cellules;
                const bool change = Tenue(avant, position) != Tenue(*questionnaires[size_t(k)], position);
                const bool suit = suivent[size_t(position - 1)];
                changees += change ? 1 : 0;
                renouveleesEnVain += suit && !change ? 1 : 0;
                if (change && !suit) {
                    ++manquees;
                    if (exemples.size() < 20)
                        exemples.insert(calculs[size_t(j - 1)] + " (V" + std::to_string(position) +
                                        ") stale when question " + std::to_string(k) + " is corrected");
                }
            }
        }
    }
    std::string liste;
    for (const std::string& x : exemples)
        liste += "\n  " + x;
    EXPECT_EQ(manquees, 0) << liste;
    // The draw reaches far enough to mean something.
    EXPECT_GT(changees, cellules / 20);
    RecordProperty("renewed_with_the_same_value", renouveleesEnVain);
}
