// What a formula reads is what its evaluation reads: the questions, in
// whatever numbering the function naming them uses (screens for «Vn», «Sn»
// and the text functions' lists, display positions for CNUM, REPONDU,
// NBCAR, VIDE, QUANTIEME and «@DATE(Vn)»), every branch of a conditional,
// and whether it reads the clock or chance.
#include "questionnaireformules.h"
#include "support/formulesgenerees.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/tmemorystream.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarmemotext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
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

// Many conditionals side by side, as operands, items of one list or pieces
// of one item: each branch not taken is read where it stands (a range's end,
// an item written against the next), however many stand before it, and the
// survey's work grows with their number, not with their combinations.
TEST(EntreesFormule, EveryBranchOfManyConditionalsIsReadWhereItStands)
{
    TvultarParam p;
    for (int n = 1; n <= 20; ++n)
        formules::Numerique(p, n);
    p.CreerBuffer();
    const auto survey = [&](const QString& formule, int* lectures = nullptr) {
        TReleveEntrees releve;
        try {
            p.CalculeFormule(formule);
        } catch (const Exception& e) {
            ADD_FAILURE() << formule.toStdString() << ": " << e.Message().toStdString();
        }
        if (lectures != nullptr)
            *lectures = releve.Lectures();
        return Positions(p, {releve.Questions(), releve.Horloge()});
    };
    QString chaine;
    for (int k = 1; k <= 19; ++k)
        chaine += QStringLiteral("SI(V1=%1;V%2;0)+").arg(k + 1).arg(k + 1);
    EXPECT_EQ(survey(chaine + QStringLiteral("0")), "1-20");
    QString liste = QStringLiteral("SOMME(");
    for (int k = 1; k <= 19; ++k)
        liste += QStringLiteral("SI(V1=%1;V%2;0);").arg(k + 1).arg(k + 1);
    EXPECT_EQ(survey(liste + QStringLiteral("0)")), "1-20");
    QString longue;
    for (int k = 1; k <= 300; ++k)
        longue += QStringLiteral("SI(V1=2;V2;0)+");
    EXPECT_EQ(survey(longue + QStringLiteral("SI(V1=3;V20;V19)")), "1-2 19-20");
    // Question 1 answers 1: a branch that reads a question only where it
    // stands (CNUM's digits, a position NBCAR reads), behind a hundred
    // others in the same list too.
    const QString enPlace = QStringLiteral("CNUM(SI(V1=1;14;17))+NBCAR(SI(V1=1;3;9))");
    EXPECT_EQ(survey(enPlace), "1 3-4 7 9");
    QString derriere = QStringLiteral("SOMME(");
    for (int k = 1; k <= 100; ++k)
        derriere += QStringLiteral("SI(V1=2;V2;0);");
    EXPECT_EQ(survey(derriere + enPlace + QStringLiteral(")")), "1-4 7 9");
    // Items of one list, and operands within one item: each branch costs a
    // reading of its call, so twice as many conditionals cost at most about
    // four times the work (read in every combination, a million times).
    const auto cote = [&](int n, bool operandes) {
        QString f = QStringLiteral("SOMME(");
        for (int k = 0; k < n; ++k)
            f += QStringLiteral("SI(V1=%1;V%2;V%3)").arg(k % 3).arg(2 + k % 19).arg(2 + (k + 7) % 19) +
                 (operandes ? QStringLiteral("+") : QStringLiteral(";"));
        int lectures = 0;
        EXPECT_EQ(survey(f + QStringLiteral("0)"), &lectures), "1-20") << n;
        return lectures;
    };
    for (const bool operandes : {false, true}) {
        SCOPED_TRACE(operandes ? "operands" : "items");
        const int vingt = cote(20, operandes);
        const int quarante = cote(40, operandes);
        EXPECT_LE(quarante, 5 * vingt);
        EXPECT_LE(vingt, 2000);
        RecordProperty(operandes ? "readings_of_40_operands" : "readings_of_40_items", quarante);
    }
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

using formules::kQuestionsGenerees;
constexpr int kCalculsGeneres = 6;

// The generated questions, then the computed questions, each formula free
// to read those before it, in the record layout `version` gives.
void ConstruitCorrigee(TvultarParam& p, int corrigee, const std::vector<std::string>& calculs, quint8 version)
{
    p.SetVersion(version);
    for (int k = 1; k <= kQuestionsGenerees; ++k)
        formules::AjouteQuestionGeneree(p, k, k == corrigee);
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

// The record data entry writes for the answers `p` holds, as its slot of
// the data file holds it.
QByteArray FicheEcrite(TvultarParam& p)
{
    if (p.Version() >= TvultarParam::VersionCourante) {
        TMemoryStream flux;
        p.SaveRecordToStream(flux);
        const QByteArray fiche = flux.Data();
        return fiche + QByteArray(qMax<qint64>(p.TailleIndividu - fiche.size(), 0), '\0');
    }
    p.Recupere();
    return p.FicheLue();
}

// What the cell of the computed question at display position `position`
// says in record `fiche`, decoded by the layout: its status, and its
// value's bytes when the status says there is one.
std::string ValeurCellule(TvultarParam& p, const QByteArray& fiche, int position)
{
    TVultarQuestion* q = p.GetQuestion(position);
    const bool flux = p.Version() >= TvultarParam::VersionCourante;
    const qint64 debut =
        flux ? TvultarParam::DebutCellulesFlux(fiche.constData(), fiche.size()) + q->PosQuestion()
             : q->PosBuffer() - 1;
    const QByteArray cellule = fiche.mid(debut, flux ? 9 : 7);
    const quint8 statut = quint8(cellule.at(0));
    if (statut == StatutRep::SansReponse || statut == StatutRep::NonConcerne)
        return std::string(1, char(statut));
    return cellule.toStdString();
}

} // namespace

// Each answer corrected alone: the computed questions the store renews are
// exactly those whose value changes, worked out by data entry's
// computation over the answers before and after (each record decoded by
// its layout), never by the routine under test; every other keeps its
// cell, whatever its formula reads (a factor that is zero, a branch not
// taken, a maximum another item holds), and through other computed
// questions however far down. Formulas are drawn from the whole language:
// variables and scores, every list function over every way of writing its
// items (ranges either way, items side by side), the functions reading by
// position, the text functions, memo answers, conditionals and operators,
// nested, and the computed questions before. What the formulas read is
// asked over answers that are neither those before nor those after: it is
// kept from one respondent to the next, and must miss nothing all the same.
TEST(EntreesFormule, GeneratedFormulasRenewExactlyTheCellsWhoseValueChanges)
{
    const FixedClock horloge(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    const ScopedClock portee(horloge);
    formules::GenerateurFormules generateur(20261217);
    int cellules = 0, changees = 0, manquees = 0, inexactes = 0, lectureSeule = 0;
    std::set<std::string> exemples;
    const auto exemple = [&](const std::string& texte) {
        if (exemples.size() < 20)
            exemples.insert(texte);
    };
    for (int tour = 0; tour < 250; ++tour) {
        const quint8 version = tour % 2 == 0 ? TvultarParam::VersionCourante : 21;
        std::vector<std::string> calculs;
        for (int j = 1; j <= kCalculsGeneres; ++j) {
            generateur.Borne(kQuestionsGenerees + j - 1);
            calculs.push_back(generateur.Formule(1 + (tour + j) % 3));
        }
        std::array<std::unique_ptr<TvultarParam>, kQuestionsGenerees + 1> questionnaires;
        for (int k = 0; k <= kQuestionsGenerees; ++k) {
            questionnaires[size_t(k)] = std::make_unique<TvultarParam>();
            ConstruitCorrigee(*questionnaires[size_t(k)], k, calculs, version);
        }
        TvultarParam& avant = *questionnaires[0];
        const QByteArray stockee = FicheEcrite(avant);
        std::vector<bool> gardables(size_t(kQuestionsGenerees + kCalculsGeneres), false);
        for (int j = 1; j <= kCalculsGeneres; ++j)
            gardables[size_t(kQuestionsGenerees + j - 1)] = true;
        for (int k = 1; k <= kQuestionsGenerees; ++k) {
            std::vector<bool> changee(size_t(kQuestionsGenerees + kCalculsGeneres), false);
            changee[size_t(k - 1)] = true;
            TvultarParam& autre = *questionnaires[size_t(k % kQuestionsGenerees + 1)];
            const std::vector<bool> lisent = autre.CalculsSuivants(changee, {});
            TvultarParam& apres = *questionnaires[size_t(k)];
            const QByteArray ecrite = FicheEcrite(apres);
            const std::vector<bool> renouveles = apres.CalculsRenouveles(stockee, gardables, changee, {});
            for (int j = 1; j <= kCalculsGeneres; ++j) {
                const int position = kQuestionsGenerees + j;
                const std::string cas = calculs[size_t(j - 1)] + " (V" + std::to_string(position) +
                                        ") when question " + std::to_string(k) + " is corrected";
                ++cellules;
                const bool change =
                    ValeurCellule(avant, stockee, position) != ValeurCellule(apres, ecrite, position);
                const bool lit = lisent[size_t(position - 1)];
                const bool renouvele = renouveles[size_t(position - 1)];
                changees += change ? 1 : 0;
                lectureSeule += lit && !change ? 1 : 0;
                if (change && !lit) {
                    ++manquees;
                    exemple(cas + ": its inputs miss what changed");
                }
                if (change != renouvele) {
                    ++inexactes;
                    exemple(cas + (change ? ": stale" : ": renewed, its value unchanged"));
                }
            }
        }
    }
    std::string liste;
    for (const std::string& x : exemples)
        liste += "\n  " + x;
    EXPECT_EQ(manquees, 0) << liste;
    EXPECT_EQ(inexactes, 0) << liste;
    // The draw reaches far enough to mean something, and shows cells whose
    // formula reads what changed while their value stays.
    EXPECT_GT(changees, cellules / 20);
    EXPECT_GT(lectureSeule, cellules / 50);
}

// The references a formula's text holds are those its evaluation reads by
// number: each one's digits are found, whatever the shape (items side by
// side, CNUM's digits after the one it drops, a range in either order, a
// text function's list with or without letters), and nothing else is (an
// answer's index, a constant, a quoted text, ALEA's bound).
TEST(ReferencesFormule, EachNumberTheEvaluationReadsAQuestionByAndNoOther)
{
    const auto marque = [](const char* formule) {
        return ReecritReferencesFormule(
                   QString::fromUtf8(formule), [](qint32 n) { return QStringLiteral("[%1]").arg(n); },
                   [](const TReferenceFormule& r) {
                       return QStringLiteral("<%1%2:%3%4>")
                           .arg(r.Lettre)
                           .arg(r.Numero)
                           .arg(r.Dernier)
                           .arg(r.Separateur);
                   })
            .toStdString();
    };
    const struct
    {
        const char* formule;
        const char* references;
    } cas[] = {
        {"V12+s3*2", "V[12]+s[3]*2"},
        {"SOMME(V3V4)+1", "SOMME(V[3]V[4])+1"},
        {"MAX(V3S1)", "MAX(V[3]S[1])"},
        {"MOYENNE(V2 V9;S5S6)", "MOYENNE(V[2] V[9];S[5]S[6])"},
        {"CNUM(14)", "CNUM(1[4])"},
        {"CNUM(V14)+CNUM(x7)", "CNUM(V[14])+CNUM(x[7])"},
        {"REPONDU(12,2)+ANSWERED(V3,4)", "REPONDU([12],2)+ANSWERED(V[3],4)"},
        {"NBCAR(12)+VIDE(S5)+QUANTIEME(V4)", "NBCAR([12])+VIDE(S[5])+QUANTIEME(V[4])"},
        {"@DATE(S3)-@DATE(V2)", "@DATE(S[3])-@DATE(V[2])"},
        {"SOMME(V3:V5;V12 : V9)", "SOMME(<V3:5;>;<V12:9;>)"},
        {"MIN(S1:S2,V4)", "MIN(<S1:2;>,V[4])"},
        {"SCOREMAX(V1;S2)", "SCOREMAX(V[1];S[2])"},
        {"RANK(V3;2)+SCORERANK(4;1)", "RANK(V[3];2)+SCORERANK([4];1)"},
        {"POSITION(V3;1:4,V7;D;1)", "POSITION(V[3];<1:4,>,V[7];D;1)"},
        {"RNB(V4;\"V1:V3\")+RNB(RQ;2,6)", "RNB(V[4];\"<V1:3,>\")+RNB(RQ;[2],[6])"},
        {"YEAR(V10)+VALINT(V9)+VALINT(\"12\")", "YEAR(V[10])+VALINT(V[9])+VALINT(\"12\")"},
        {"SI(V1>2;V3;ABS(V4))+MOD(V5;7)", "SI(V[1]>2;V[3];ABS(V[4]))+MOD(V[5];7)"},
        {"SI(ET(V1=1;V2=\"V4\");ALEA(5);0)", "SI(ET(V[1]=1;V[2]=\"V4\");ALEA(5);0)"},
        {"SOMME(V5;SI(V1=1;V2;V3V4))", "SOMME(V[5];SI(V[1]=1;V[2];V[3]V[4]))"},
        {"H(V2*3)", "H(V[2]*3)"},
        // What data entry refuses is read as far as it goes: its references
        // follow their questions all the same.
        {"V1*2+", "V[1]*2+"},
        {"@SON(V1.WAV)", "@SON(V1.WAV)"},
        {"V0+3", "V[0]+3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        EXPECT_EQ(marque(c.formule), c.references);
    }
}

namespace {

// A formula's value over a questionnaire, as data entry computes it: its
// bytes, or that data entry refuses it.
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

// Questions put in another order and every reference of a formula rewritten
// by that order (a range as the set of the questions it read): over the same
// answers, the formula computes what it computed. Judged by data entry's
// evaluation of both texts, never by the reading under test. Formulas are
// drawn from the whole language.
TEST(ReferencesFormule, AFormulaRenumberedLikeItsQuestionsComputesTheSame)
{
    const FixedClock horloge(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    const ScopedClock portee(horloge);
    formules::GenerateurFormules generateur(20261218);
    std::mt19937 alea(1217);
    int comparees = 0, refusees = 0;
    std::set<std::string> ecarts;
    for (int tour = 0; tour < 600; ++tour) {
        std::vector<int> ordre(kQuestionsGenerees);
        std::iota(ordre.begin(), ordre.end(), 1);
        std::shuffle(ordre.begin(), ordre.end(), alea);
        // Question k stands at `ordre[k - 1]` after.
        TvultarParam avant, apres;
        for (int k = 1; k <= kQuestionsGenerees; ++k)
            formules::AjouteQuestionGeneree(avant, k, false);
        for (int j = 1; j <= kQuestionsGenerees; ++j)
            formules::AjouteQuestionGeneree(
                apres, int(std::find(ordre.begin(), ordre.end(), j) - ordre.begin()) + 1, false);
        avant.CreerBuffer();
        apres.CreerBuffer();
        const auto nouveau = [&](qint32 n) {
            return n >= 1 && n <= kQuestionsGenerees ? ordre[size_t(n - 1)] : n;
        };
        const std::string tiree = generateur.Formule(1 + tour % 3);
        if (formules::DepartageParNumero(tiree))
            continue;
        const QString formule = QString::fromStdString(tiree);
        const QString renumerotee = ReecritReferencesFormule(
            formule, [&](qint32 n) { return QString::number(nouveau(n)); },
            [&](const TReferenceFormule& r) {
                QStringList items;
                for (qint32 n = qMin(r.Numero, r.Dernier); n <= qMax(r.Numero, r.Dernier); ++n)
                    items << r.Lettre + QString::number(nouveau(n));
                return items.join(r.Separateur);
            });
        const std::string attendue = Valeur(avant, formule);
        refusees += attendue == "refusée" ? 1 : 0;
        ++comparees;
        if (Valeur(apres, renumerotee) != attendue && ecarts.size() < 20)
            ecarts.insert(formule.toStdString() + "  ->  " + renumerotee.toStdString());
    }
    std::string liste;
    for (const std::string& x : ecarts)
        liste += "\n  " + x;
    EXPECT_TRUE(ecarts.empty()) << liste;
    // Most formulas drawn are computed, not refused.
    EXPECT_LT(refusees, comparees / 4);
}
