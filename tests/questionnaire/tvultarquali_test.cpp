/*
 * Checks closed questions from the outside: answers given as text, typed codes or clicks, read
 * back as text, numbers and scores, and written to and read from both cell layouts. The small
 * builders below make a question and put codes straight into it, so a test can start from a known
 * answer without going through the setter it checks. Most tests are tables of cases run in a loop,
 * with a trace naming the failing row. An answer is seen through its code slots, the number of
 * slots used and a status, which must agree along with the answered and no-answer flags. The last
 * parts cover two relatives that hold no codes in their cells: one reads a fictive's row for the
 * current respondent, the other follows one code of another closed question.
 */
#include "fakequestionowner.h"
#include "support/golden.h"

#include "base/streamio.h"
#include "base/tlistint.h"
#include "platform/tmemorystream.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarfictif.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualieclate.h"
#include "questionnaire/tvultarqualific.h"
#include "support/tirage.h"

#include <numeric>
#include <random>
#include <vector>

namespace {

// Builds a question from its number of answers and its labels. The label list and LeNbDeRep are
// set together because they describe the same count; a test that replaces one must keep the other
// in step. A label's code is its place in the list counted from 1.
std::unique_ptr<TvultarQuali> Quali(quint8 nbrRep, QStringList libelles)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    q->FReponses.Assign(libelles);
    q->LeNbDeRep = int(libelles.size());
    return q;
}

// Labels are R1, R2 and so on, so the digit in a label is also its code: R3 is code 3.
std::unique_ptr<TvultarQuali> Quali(quint8 nbrRep, int nbLabels)
{
    QStringList l;
    for (int i = 1; i <= nbLabels; ++i)
        l << QStringLiteral("R%1").arg(i);
    return Quali(nbrRep, l);
}

// Puts codes straight into the slots, without matching, limits or duplicate checks, so a test can
// also set up answers the setters would refuse, such as code 7 with three labels. Give at most 255
// codes: the count is kept in one byte and 256 would wrap to 0.
void Donne(TvultarQuali& q, std::vector<quint8> codes)
{
    // Clears what an earlier answer left in the slots past the new codes.
    q.rep.fill(0);
    for (size_t i = 0; i < codes.size(); ++i)
        q.rep[i] = codes[i];
    q.LeNbRep = quint8(codes.size());
    // The status means two things. With one answer allowed it is the code itself, so {3} gives 3;
    // with several it is the number of codes, so {1, 3} gives 2. No code gives 0 in both.
    q.SetTypeRep(q.NbrRep == 1 ? (codes.empty() ? 0 : q.rep[0]) : q.LeNbRep);
}

// Reads the used slots alone, in the order they were given. What lies behind LeNbRep is not
// compared here; the drawn test near the end compares the whole array.
std::vector<quint8> Codes(const TvultarQuali& q)
{
    return std::vector<quint8>(q.rep.begin(), q.rep.begin() + q.LeNbRep);
}

QStringList Libelles(const TStringList& l)
{
    return l.ToQStringList();
}

// Oui is code 1 and Non is code 2, which is what the expected codes below count on.
const QStringList kOuiNon{QStringLiteral("Oui"), QStringLiteral("Non")};

} // namespace

// ---- SetString ----------------------------------------------------------------

TEST(QualiSetString, SingleAnswer)
{
    struct Cas
    {
        const char* valeur;
        bool enrichie;
        quint8 avant; // rep[0] before the call
        // For a single answer this is the code itself: 0 for no answer, 254 for undetermined.
        quint8 statut;
        quint8 nb;
    };
    // A text is tried as a label, then as a code number. "2" matches no label but is a valid code,
    // so it gives 2; "3" is past the two labels and gives nothing. An unknown text leaves an
    // undetermined answer alone but clears an ordinary one, hence the two "Peut-être" rows that
    // differ in the slot's earlier value. With enrichment on, the same text becomes label 3.
    const Cas cas[] = {
        {"Non", false, 0, 2, 1},
        {"non", false, 0, 2, 1},           // folded comparison
        {" n o N ", false, 0, 2, 1},       // blanks removed too
        {"2", false, 0, 2, 1},             // a code number
        {"2,7", false, 0, 0, 0},           // not an integer text
        {"3", false, 0, 0, 0},             // beyond the labels
        {"0", false, 0, 0, 0},             // not a code
        {"", false, 2, 0, 0},              // no answer
        {"   ", false, 2, 0, 0},           // blanks only
        {"Peut-être", false, 254, 254, 1}, // the undetermined answer stays
        {"Peut-être", false, 1, 0, 0},
        {"?", true, 254, 254, 1},
        {"Peut-être", true, 0, 3, 1}, // enrichment: a new label, code 3
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        auto q = Quali(1, kOuiNon);
        q->Enrichie = c.enrichie;
        // Seeds the slot directly because the outcome for an unknown text depends on what it held
        // before the call.
        q->rep[0] = c.avant;
        q->SetString(QString::fromUtf8(c.valeur));
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(q->LeNbRep, c.nb);
        EXPECT_EQ(q->Repondu, c.statut != 0);
        // In these cases the two flags are opposites: a refused or empty text counts as no answer
        // given.
        EXPECT_EQ(q->FNSP, c.statut == 0);
        if (c.statut != 0) {
            EXPECT_EQ(q->rep[0], c.statut);
        } else {
            EXPECT_EQ(q->GetAsString(), QString()); // no stale label shows
        }
    }
}

// A text that matches no label is appended and takes the next code: with two labels the new one is
// code 3, at index 2. It is also listed in LesEnrichi, the list that is saved as enrichment. Once
// there are 250 labels the overflow label takes its place.
TEST(QualiSetString, EnrichmentAddsLabelsUpTo250ThenAutres)
{
    auto q = Quali(1, 2);
    q->Enrichie = true;
    q->SetString(QStringLiteral("Nouveau"));
    EXPECT_EQ(q->TypeRep, 3);
    EXPECT_EQ(Libelles(q->LesEnrichi), QStringList{QStringLiteral("Nouveau")});
    EXPECT_EQ(q->FReponses.Strings(2), QStringLiteral("Nouveau"));
    EXPECT_EQ(q->GetAsString(), QStringLiteral("Nouveau"));

    // At 250 labels the typed text is dropped: label 251 is "Autres" and LesEnrichi stays empty,
    // so the overflow label is not recorded as an enrichment.
    auto plein = Quali(1, 250);
    plein->Enrichie = true;
    plein->SetString(QStringLiteral("Encore"));
    EXPECT_EQ(plein->TypeRep, 251);
    EXPECT_EQ(plein->FReponses.Count(), 251);
    EXPECT_EQ(plein->FReponses.Strings(250), QStringLiteral("Autres"));
    EXPECT_EQ(plein->LesEnrichi.Count(), 0);
    // A second unknown text must find the overflow label and give 251 again, not append label 252.
    plein->SetString(QStringLiteral("Et encore"));
    EXPECT_EQ(plein->TypeRep, 251);
    EXPECT_EQ(plein->FReponses.Count(), 251); // "Autres" only once
}

TEST(QualiSetString, MultipleAnswers)
{
    // Codes 1 to 4 in this order. The fourth label is the one that catches unmatched texts under
    // grouping 10.
    const QStringList abc{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Très bien"),
                          QStringLiteral("Autre")};
    struct Cas
    {
        const char* nom;
        const char* valeur;
        quint8 nbrRep;
        qint32 regroupe;
        const char* sep;
        bool importeNumero;
        bool enrichie;
        std::vector<quint8> codes;
    };
    // The usual separator is ¤; grouping 11 cuts at / and grouping 10 at Sep. Under grouping 10,
    // "Non;Jamais; ;Oui" gives 2 and 1 for the matched texts, then a single 4 after them for what
    // was not matched. With imported numbers, "3¤3¤9¤0¤Oui" keeps both 3s, drops 9 and 0 as out of
    // range and does not look up the label. Enrichment turns Jamais into a fifth label, hence code
    // 5.
    const Cas cas[] = {
        {"duplicate dropped", "Oui¤Non¤Oui", 2, 0, "", false, false, {1, 2}},
        {"case, blanks, accents", "NON¤ tres  BIEN ", 3, 0, "", false, false, {2, 3}},
        {"code numbers", "4¤1", 3, 0, "", false, false, {4, 1}},
        {"unknown dropped", "Jamais¤Oui", 3, 0, "", false, false, {1}},
        {"empty pieces skipped", "¤¤Non¤", 3, 0, "", false, false, {2}},
        {"cut to the maximum", "Oui¤Non¤Autre", 2, 0, "", false, false, {1, 2}},
        {"grouping 11 uses /", "Non/Oui", 3, 11, "", false, false, {2, 1}},
        {"grouping 10, own separator", "Non;Jamais; ;Oui", 3, 10, ";", false, false, {2, 1, 4}},
        {"grouping 10, all matched", "Non;Oui", 3, 10, ";", false, false, {2, 1}},
        {"grouping 10, empty separator", "Non", 3, 10, "", false, false, {2}},
        {"numbers imported", "3¤3¤9¤0¤Oui", 4, 0, "", true, false, {3, 3}},
        {"enrichment", "Oui¤Jamais", 3, 0, "", false, true, {1, 5}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, abc);
        q->regroupe = c.regroupe;
        q->Sep = QString::fromUtf8(c.sep);
        q->ImporteNumero = c.importeNumero;
        q->Enrichie = c.enrichie;
        // Autre is an index from 0, while codes count from 1, so 3 here leads to code 4.
        q->Autre = 3; // unmatched texts of grouping 10 go to "Autre"
        q->SetString(QString::fromUtf8(c.valeur));
        EXPECT_EQ(Codes(*q), c.codes);
        // With several answers the status is the number of codes, not a code.
        EXPECT_EQ(q->TypeRep, c.codes.size());
        EXPECT_EQ(q->Repondu, !c.codes.empty());
    }

    // An empty text must wipe an answer already given, not merely add nothing: the count drops to
    // 0 and the first slot takes 255.
    auto vide = Quali(3, abc);
    Donne(*vide, {1, 2});
    vide->SetString(QString());
    EXPECT_EQ(vide->TypeRep, 0);
    EXPECT_TRUE(vide->FNSP);
    EXPECT_EQ(vide->LeNbRep, 0);
    EXPECT_EQ(vide->rep[0], 255);
}

// ---- entry grid -----------------------------------------------------------------

TEST(QualiEditText, SetAndGet)
{
    struct Cas
    {
        const char* valeur;
        quint8 nbrRep;
        qint32 regroupe;
        quint8 statut;
        std::vector<quint8> codes;
        const char* texte;
    };
    // Typed text is read as codes, not labels, and characters around the digits act as separators.
    // "1/3/9" with five labels keeps 1 and 3. A question mark anywhere makes the whole answer
    // undetermined, held as the one code 254 whatever digits surround it. Unlike label texts,
    // typed duplicates stay: "2/2" gives two codes.
    const Cas cas[] = {
        {"3", 1, 0, 3, {3}, "3"},
        {"a3b", 1, 0, 3, {3}, "3"},
        {"6", 1, 0, 0, {}, ""},
        {"", 1, 0, 0, {}, ""},
        {"1?3", 1, 0, 254, {254}, "?"},
        {"1/3/9", 3, 0, 2, {1, 3}, "1¤3"},
        {"1 2,3 4", 3, 11, 3, {1, 2, 3}, "1/2/3"}, // at most three codes
        {"2/2", 3, 0, 2, {2, 2}, "2¤2"},           // duplicates kept
        {"1?3", 3, 0, 254, {254}, "?"},
        {"7/9", 3, 0, 0, {}, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        auto q = Quali(c.nbrRep, 5);
        q->regroupe = c.regroupe;
        q->SetEditText(QString::fromUtf8(c.valeur));
        EXPECT_EQ(q->TypeRep, c.statut);
        EXPECT_EQ(Codes(*q), c.codes);
        EXPECT_EQ(q->Repondu, c.statut != 0);
        EXPECT_EQ(q->FNSP, c.statut == 0);
        // The text read back is a normalised form of what was typed: "1 2,3 4" comes back as
        // "1/2/3" under grouping 11, and ¤ joins the codes without grouping.
        EXPECT_EQ(q->GetEditText(), QString::fromUtf8(c.texte));
        // The undetermined answer is the one state of this table that counts as an error; a
        // refused code merely leaves the question unanswered.
        EXPECT_EQ(q->Erreur(), c.statut == 254);
    }

    // A locked question ignores typed text: a valid code leaves the status at 0.
    auto fige = Quali(1, 5);
    fige->CanModified = false;
    fige->SetEditText(QStringLiteral("2"));
    EXPECT_EQ(fige->TypeRep, 0);

    // A question set with Setnc shows an empty cell in the grid.
    auto nc = Quali(3, 5);
    nc->Setnc(true);
    EXPECT_EQ(nc->GetEditText(), QString());
}

// ---- clicks ---------------------------------------------------------------------

TEST(QualiAjouterRep, TogglesCodes)
{
    // One row is one click on code quoi, starting from avant. The expected status is a number of
    // codes, also in the one-answer rows.
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        std::vector<quint8> avant;
        qint32 quoi;
        bool resultat;
        std::vector<quint8> apres;
        quint8 statut;
    };
    // A click on a code already given takes it out and closes the gap: {1, 2} less 1 leaves {2} in
    // the first slot. A click on a new code is refused when several answers are allowed and the
    // maximum is reached, but replaces the code when one answer is allowed. 0 and 255 are not
    // codes, so they change nothing and return false.
    const Cas cas[] = {
        {"full question refuses", 2, {1, 2}, 3, false, {1, 2}, 2},
        {"click removes", 2, {1, 2}, 1, true, {2}, 1},
        {"last one removed", 2, {2}, 2, true, {}, 0},
        {"added", 3, {1}, 3, true, {1, 3}, 2},
        {"single answer replaced", 1, {1}, 3, true, {3}, 1},
        {"single answer given", 1, {}, 3, true, {3}, 1},
        {"not a code", 3, {1}, 0, false, {1}, 1},
        {"status value", 3, {1}, 255, false, {1}, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, 5);
        Donne(*q, c.avant);
        EXPECT_EQ(q->AjouterRep(c.quoi), c.resultat);
        EXPECT_EQ(Codes(*q), c.apres);
        EXPECT_EQ(q->Repondu, !c.apres.empty());
        EXPECT_EQ(q->FNSP, c.apres.empty());
        EXPECT_FALSE(q->Fnc);
        // The status of a one-answer question is not a count of codes, so it is compared for such
        // a question only when nothing is left and both readings give 0.
        if (c.nbrRep > 1 || c.apres.empty()) {
            EXPECT_EQ(q->TypeRep, c.statut);
        }
    }

    // ARepondu gives -1 for a code that is not held. A click on a question set with Setnc must end
    // that state as well as add the code, or the question would be answered and Fnc at once.
    auto nc = Quali(2, 5);
    nc->Setnc(true);
    EXPECT_EQ(nc->ARepondu(1), -1);
    EXPECT_TRUE(nc->AjouterRep(4));
    EXPECT_TRUE(nc->Repondu);
    EXPECT_FALSE(nc->Fnc);
    EXPECT_EQ(nc->ARepondu(4), 1);
    EXPECT_EQ(nc->ARepondu(2), -1);
}

// ---- texts and numbers -----------------------------------------------------------

TEST(QualiConversions, TextsIntegersAndReals)
{
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        qint32 regroupe;
        std::vector<quint8> codes;
        const char* texte;
        qint32 entier;
    };
    // The whole number is the sum of the codes, so {2, 3} gives 5. A code past the labels still
    // counts as a number though it has no text: 7 gives "" and 7. Code 0 is skipped in the text
    // and adds nothing to the sum.
    const Cas cas[] = {
        {"single", 1, 0, {2}, "B", 2},
        {"single beyond the labels", 1, 0, {7}, "", 7},
        {"several", 3, 0, {2, 3}, "/ B / C /", 5},
        {"several, grouping 5", 3, 5, {2, 3}, "B¤C", 5},
        {"code 0 skipped", 3, 0, {0, 1}, "/ A /", 1},
        {"none", 3, 0, {}, "", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        q->regroupe = c.regroupe;
        Donne(*q, c.codes);
        EXPECT_EQ(q->GetAsString(), QString::fromUtf8(c.texte));
        EXPECT_EQ(q->GetAsInteger(), c.entier);
    }

    struct Reel
    {
        TQualireal mode;
        double attendu;
    };
    // Worked for codes 1 and 3 out of three labels. Normal gives 2, the number of answers. Inverse
    // counts a code from the other end, so 1 becomes 3 and 3 becomes 1, together 4. Score adds 2
    // and 8, Force adds 0.5 and 2.25, and Lineaire adds the codes themselves.
    const Reel reels[] = {{TQualireal::TQRNormal, 2},
                          {TQualireal::TQRInverse, (3 - 1 + 1) + (3 - 3 + 1)},
                          {TQualireal::TQRScore, 2 + 8},
                          {TQualireal::TQRForce, 0.5 + 2.25},
                          {TQualireal::TRQLineaire, 4}};
    for (const Reel& r : reels) {
        SCOPED_TRACE(int(r.mode));
        auto q = Quali(2, 3);
        q->Typereal = r.mode;
        // Scores are appended in label order, so code 3 reads the third one, 8. Force below is
        // indexed by the code itself, without a shift.
        q->FLesScores.Add(2);
        q->FLesScores.Add(4);
        q->FLesScores.Add(8);
        q->Force[1] = 0.5;
        q->Force[3] = 2.25;
        Donne(*q, {1, 3});
        EXPECT_DOUBLE_EQ(q->GetAsreal(), r.attendu);
        // After Setnc both numbers must be 0 in every mode, even though codes had been given.
        q->Setnc(true);
        EXPECT_EQ(q->GetAsreal(), 0.0);
        EXPECT_EQ(q->GetAsInteger(), 0);
    }
}

TEST(QualiTextes, DesignerAndEntryTexts)
{
    struct Cas
    {
        quint8 nbrRep;
        bool ordonne, enrichie, obligatoire;
        const char* information;
        const char* information2;
        const char* titre;
    };
    // Texts are compared to the last character, so the trailing and doubled spaces in the titles
    // are part of what is expected.
    const Cas cas[] = {
        {1, false, false, false, "Question qualitative une réponse", "Cocher une case",
         "Question qualitative unique "},
        {3, true, true, true, "Question qualitative 3 réponses ordonnées",
         "Cocher dans l'ordre au plus 3 cases - Réponse obligatoire",
         "Question qualitative 3 réponses enrichissable  ordonnées"},
        {2, false, false, false, "Question qualitative 2 réponses", "Cocher au plus 2 cases",
         "Question qualitative 2 réponses"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.information);
        auto q = Quali(c.nbrRep, 3);
        q->Ordonne = c.ordonne;
        q->Enrichie = c.enrichie;
        if (c.obligatoire) {
            // Being compulsory is not a field of the question: it is read from the attached
            // settings object. The question takes over ownership, so the flag is set before the
            // move.
            auto stx = std::make_unique<TStxQuali>(0);
            stx->Obligatoire = true;
            q->AjouteStx(0, std::move(stx));
        }
        EXPECT_EQ(q->Information(), QString::fromUtf8(c.information));
        EXPECT_EQ(q->Information2(), QString::fromUtf8(c.information2));
        EXPECT_EQ(q->Letitre(), QString::fromUtf8(c.titre));
    }
}

// ---- checks and routing -----------------------------------------------------------

TEST(QualiVerifierRep, OperatorsOnCodes)
{
    struct Cas
    {
        const char* nom;
        quint8 nbrRep;
        std::vector<quint8> codes; // empty: not answered
        const char* op;
        qint32 i;
        bool attendu;
    };
    // With several answers a comparison holds as soon as one code satisfies it. So {1, 2} passes
    // "<> 2" because of the 1, while "> 2" fails because neither code is above 2. ALL needs all
    // the labels given, here three. An unknown operator passes on an answered question. An
    // unanswered one passes NONE and fails "<>", even though no code equals the value.
    const Cas cas[] = {
        {"NONE unanswered", 2, {}, "NONE", 0, true},
        {"NONE answered", 2, {1}, "NONE", 0, false},
        {"ALL", 3, {1, 2, 3}, "ALL", 0, true},
        {"ALL missing one", 3, {1, 2}, "ALL", 0, false},
        {"= one of the codes", 3, {1, 2}, "=", 2, true},
        {"empty operator is =", 3, {1, 2}, "", 2, true},
        {"= none of the codes", 3, {1, 2}, "=", 3, false},
        {"<> any code differs", 3, {1, 2}, "<>", 2, true},
        {"> none above", 3, {1, 2}, ">", 2, false},
        {">= one", 3, {1, 2}, ">=", 2, true},
        {"unknown operator", 3, {1, 2}, "~", 9, true},
        {"unanswered is false", 3, {}, "<>", 2, false},
        {"single =", 1, {3}, "=", 3, true},
        {"single <", 1, {3}, "<", 3, false},
        {"single <=", 1, {3}, "<=", 3, true},
        {"single unknown", 1, {3}, "?", 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto q = Quali(c.nbrRep, 3);
        // An empty list stands for a question set as no answer through SetNSP, not for one left as
        // it was built.
        if (c.codes.empty())
            q->SetNSP(true);
        else
            Donne(*q, c.codes);
        EXPECT_EQ(q->VerifierRep(QString(), c.i, QString::fromUtf8(c.op)), c.attendu);
    }
    // After Setnc the test must fail even under "<>", where a leftover code of 0 compared with
    // another value would pass.
    auto nc = Quali(1, 3);
    nc->Setnc(true);
    EXPECT_FALSE(nc->VerifierRep(QString(), 0, QStringLiteral("<>")));
}

TEST(QualiRoutage, AnswersPickTheirPaths)
{
    auto q = Quali(1, 3);
    // One list of paths per label, in label order: code 1 leads to question 10, while codes 2 and
    // 3 have none. QSuivante gives 0 when no path applies.
    q->ChemineR = {{Tchemine{10, ' '}}, {}, {}};
    q->SetString(QStringLiteral("R1"));
    EXPECT_EQ(q->QSuivante(-1), 10);
    q->SetEditText(QStringLiteral("?")); // undetermined: no closed answer, next question
    EXPECT_EQ(q->QSuivante(-1), 0);
    EXPECT_TRUE(q->ReponduRep(254));
}

// ---- scores ---------------------------------------------------------------------

TEST(QualiScores, GetScore)
{
    // Marks a label that has no score, which differs from a score of 0: a blank is left out of
    // sums and means, a 0 is counted.
    const double V = TVultarQuestion::ScoreVierge;
    struct Cas
    {
        const char* nom;
        // The reading of several scores: 0 adds them, 1 takes the highest, 2 the lowest and 3 the
        // mean.
        qint32 typeCalcul;
        std::vector<double> scores;
        std::vector<quint8> codes;
        // When false, one given answer whose score is 0 or less brings the whole score to 0.
        bool calcSiFaux;
        double attendu;
        bool toutOuRien = false;
    };
    // A score is found by its code: {1, 3} reads the first and third. The mean divides by the
    // scores found, not by the answers given: 2, blank and 8 give 10 / 2 = 5, and 2, blank, -1 and
    // 0 give 1 / 3. All or nothing compares the sum with the best one: adding the wrong answer
    // gives 2 + 5 - 1 + 8 = 14, short of 15, hence 0.
    const Cas cas[] = {
        {"sum skips the blank score", 0, {2, 5, V}, {1, 3}, true, 2},
        {"sum", 0, {2, 5, 1}, {1, 2, 3}, true, 8},
        {"no answer", 0, {2, 5, 1}, {}, true, 0},
        {"one answer", 0, {2, 5, 1}, {2}, true, 5},
        {"one blank answer", 0, {2, V, 1}, {2}, true, V},
        {"a wrong answer voids", 0, {2, -1, 1}, {1, 2}, false, 0},
        {"a zero answer voids", 0, {2, 0, 1}, {1, 2}, false, 0},
        // The highest and the lowest are those of the answers given (before:
        // each later score above, or below, the running total was added to
        // it, 17 and 2 here).
        {"highest", 1, {3, 5, 1, 9}, {1, 2, 3, 4}, true, 9},
        {"highest whatever the order", 1, {3, 5, 1, 9}, {4, 1, 3}, true, 9},
        {"lowest", 2, {3, 5, 1, -2}, {1, 2, 3, 4}, true, -2},
        {"a code outside the labels scores nothing", 1, {3, 5}, {9, 2}, true, 5},
        {"blank first score", 1, {V, 5, 1, 9}, {1, 2, 3, 4}, true, 9},
        {"all blank", 1, {V, V}, {1, 2}, true, 0},
        {"mean", 3, {2, 5, V, 8}, {1, 3, 4}, true, 5},
        {"mean of nothing", 3, {V, V}, {1, 2}, true, 0},
        // All or nothing: the sum when it is the most the answers can
        // score (the four best, 2 + 5 + 8), else nothing.
        {"all", 0, {2, 5, V, 8}, {1, 2, 4}, true, 15, true},
        {"all, blank answer given too", 0, {2, 5, V, 8}, {4, 3, 2, 1}, true, 15, true},
        {"nothing", 0, {2, 5, V, 8}, {1, 2}, true, 0, true},
        {"nothing past the most", 0, {2, 5, -1, 8}, {1, 2, 3, 4}, true, 0, true},
        {"one answer short of the most", 0, {2, 15, V, 8}, {2}, true, 0, true},
        // One answer without a score has no score under every rule, as data
        // files have always held it (before, a rule a document gave made it
        // 0); the other answers keep the rule's reading.
        {"one blank answer, highest", 1, {2, V, 1}, {2}, true, V},
        {"one blank answer, mean", 3, {2, V, 1}, {2}, true, V},
        {"one blank answer, all or nothing", 0, {2, V, 1}, {2}, true, V, true},
        {"one answer, mean", 3, {2, V, -1}, {3}, true, -1},
        {"mean skips the blank", 3, {2, V, -1, 0}, {1, 2, 3, 4}, true, 1.0 / 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Four labels and up to four answers in all rows. A row may list fewer scores than labels;
        // those left out are not used by its codes.
        auto q = Quali(4, 4);
        q->TypeCalcul = c.typeCalcul;
        q->ToutOuRien = c.toutOuRien;
        q->CalcSiFaux = c.calcSiFaux;
        for (double s : c.scores)
            q->FLesScores.Add(s);
        Donne(*q, c.codes);
        EXPECT_DOUBLE_EQ(q->GetScore(), c.attendu);
    }
}

TEST(QualiScores, BoundsOfSeveralAnswers)
{
    // Two answers are allowed, so the maximum is 7 + 4 = 11 and the minimum -6 - 1 = -7. The blank
    // score takes no part in either.
    auto q = Quali(2, 5);
    for (double s : {4.0, -1.0, TVultarQuestion::ScoreVierge, 7.0, -6.0})
        q->FLesScores.Add(s);
    EXPECT_EQ(q->GetScoreMax(), 11.0); // the two largest
    EXPECT_EQ(q->GetScoreMin(), -7.0); // the two smallest
    // With one answer the bounds are the single best and worst scores.
    q->NbrRep = 1;
    EXPECT_EQ(q->GetScoreMax(), 7.0);
    EXPECT_EQ(q->GetScoreMin(), -6.0);
    // Up to three answers are allowed with just two labels, both negative. The maximum is then 0,
    // since giving no answer scores better than any of them.
    auto negatifs = Quali(3, 2);
    negatifs->FLesScores.Add(-3);
    negatifs->FLesScores.Add(-5);
    EXPECT_EQ(negatifs->GetScoreMax(), 0.0);
    // The most the rule gives: under the highest, the lowest and the mean
    // the best answer given alone; all or nothing's target is the sum.
    q->NbrRep = 2;
    for (qint32 regle : {1, 2, 3}) {
        q->TypeCalcul = regle;
        EXPECT_EQ(q->GetScoreMax(), 7.0) << regle;
    }
    negatifs->TypeCalcul = 1;
    EXPECT_EQ(negatifs->GetScoreMax(), 0.0);
    q->TypeCalcul = 0;
    q->ToutOuRien = true;
    EXPECT_EQ(q->GetScoreMax(), 11.0);
}

// ---- copies of answers and enrichments ----------------------------------------------

TEST(QualiAssignRep, CodesTravelByLabel)
{
    // Codes are matched through the label text, ignoring case, since the two lists differ in
    // order. Source code 3 is C, which is code 1 in the target; 1 is A, which becomes 2; 2 is B,
    // which the target lacks, so it becomes 0. The values 0, 254 and 255 are no labels and pass
    // through unchanged.
    auto source = Quali(1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto cible = Quali(1, {QStringLiteral("c"), QStringLiteral("a")});
    struct Cas
    {
        quint8 statut;
        quint8 attendu;
    };
    for (const Cas& c : {Cas{3, 1}, Cas{1, 2}, Cas{2, 0}, Cas{255, 255}, Cas{0, 0}, Cas{254, 254}}) {
        SCOPED_TRACE(c.statut);
        // The status and the first slot must hold the same value for a single answer, so both are
        // set.
        source->SetTypeRep(c.statut);
        source->rep[0] = c.statut;
        cible->AssignRep(source.get(), true);
        EXPECT_EQ(cible->rep[0], c.attendu);
        EXPECT_EQ(cible->TypeRep, c.attendu);
    }

    // Codes 1 and 3 are A and C, which are 3 and 1 in the reversed list. The order in which the
    // answers were given is kept, not sorted by the new codes.
    auto multiple = Quali(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto copie = Quali(3, {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")});
    Donne(*multiple, {1, 3});
    copie->AssignRep(multiple.get(), false);
    EXPECT_EQ(Codes(*copie), (std::vector<quint8>{3, 1}));
    EXPECT_EQ(copie->TypeRep, 2);
    EXPECT_TRUE(copie->Repondu);
}

TEST(QualiEnrichissement, BlockRoundTripAndDamage)
{
    auto q = Quali(1, 2);
    q->AjouteEnrichissement(QStringLiteral("Ajouté"));
    q->AjouteEnrichissement(QStringLiteral("Second"));
    TMemoryStream s;
    q->SaveEnrichissement(s);
    // int32 0 of the base, then the block: count and UTF-16 labels.
    EXPECT_TRUE(BytesEqual(Hex("00000000 24000000 02000000"
                               "0c000000 4100 6a00 6f00 7500 7400 e900"
                               "0c000000 5300 6500 6300 6f00 6e00 6400"),
                           s.Data()));

    auto lu = Quali(1, 2);
    // The load must replace enrichments held before, not add to them. The two labels read also
    // join the two of the definition, which makes four.
    lu->LesEnrichi.Add(QStringLiteral("ancien"));
    s.SetPosition(0);
    lu->LoadEnrichissement(s);
    EXPECT_EQ(Libelles(lu->LesEnrichi), (QStringList{QStringLiteral("Ajouté"), QStringLiteral("Second")}));
    EXPECT_EQ(lu->FReponses.Count(), 4);
    EXPECT_EQ(s.Position(), s.Size());

    // A count beyond the block keeps what was read and ends at the block's end.
    TMemoryStream abime(Hex("00000000 0c000000 ffffff7f 02000000 4100 0900 99"));
    auto a = Quali(1, 2);
    a->LoadEnrichissement(abime);
    EXPECT_EQ(Libelles(a->LesEnrichi), QStringList{QStringLiteral("A")});
    EXPECT_EQ(abime.Position(), abime.Size() - 1);
}

// ---- fictive closed question ----------------------------------------------------------

namespace {
// A fictive with four respondents, one row of codes for each, picked by encours counted from 0.
// The rows cover one code, several with a 0 among them, none, and a code past the three labels.
// The questions built on it receive a plain pointer, so the tests keep the fictive in a variable
// declared before them.
std::unique_ptr<TvultarFictif> Fictif()
{
    auto f = std::make_unique<TvultarFictif>();
    f->Titre = QStringLiteral("Segment");
    f->Reponse.Assign(QStringList{QStringLiteral("Jeune"), QStringLiteral("Vieux"), QStringLiteral("Autre")});
    f->NbrRep = 3;
    // Appends one respondent's row. Nb counts the zeros too: {1, 0, 3} has Nb 3.
    auto ajoute = [&](std::vector<qint32> codes) {
        auto r = std::make_unique<TuneRepQuali>();
        r->Nb = qint32(codes.size());
        for (size_t i = 0; i < codes.size(); ++i)
            r->rep[i] = codes[i];
        f->Valeur.Add(std::move(r));
    };
    ajoute({2});
    ajoute({1, 0, 3});
    ajoute({});
    ajoute({7});
    return f;
}
} // namespace

TEST(QualiFic, AnswersOfTheCurrentRespondent)
{
    auto f = Fictif();
    TvultarQualiFic q(f.get());
    EXPECT_TRUE(q.IsVultarFictif());
    EXPECT_EQ(q.TypeQuestion, TypeQ::Quali);
    EXPECT_EQ(Libelles(q.FTitre), QStringList{QStringLiteral("Segment")});
    EXPECT_EQ(q.FReponses.Count(), 3);
    EXPECT_EQ(q.NbrRep, 3);
    EXPECT_EQ(q.Letitre(), QStringLiteral("Question qualitative"));

    struct Cas
    {
        qint32 encours;
        const char* texte;
        qint32 entier;
        qint32 nb;
    };
    // The whole number is the row's first code, unlike the sum an ordinary closed question gives:
    // {1, 0, 3} yields 1, not 4. The 0 is skipped in the text but counted in nb. Code 7 has no
    // label, so its text is empty while the number stays 7. The indexes 4 and -1 lie outside the
    // rows and read as no answer.
    const Cas cas[] = {{0, "Vieux", 2, 1}, {1, "/ Jeune / Autre /", 1, 3},
                       {2, "", 0, 0},      {3, "", 7, 1},
                       {4, "", 0, 0},      {-1, "", 0, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.encours);
        f->encours = c.encours;
        EXPECT_EQ(q.GetAsString(), QString::fromUtf8(c.texte));
        EXPECT_EQ(q.GetAsInteger(), c.entier);
        EXPECT_EQ(q.GetAsreal(), double(c.entier));
        EXPECT_EQ(q.GetAsQuali().nb, c.nb);
        TListInt liste;
        // A leftover entry: the list must be emptied before it is filled, or its count would be
        // one too high.
        liste.Add(99);
        q.GetListeReponse(liste);
        EXPECT_EQ(liste.Count(), c.nb);
    }
    f->encours = 1;
    q.regroupe = 5;
    EXPECT_EQ(q.GetAsString(), QStringLiteral("Jeune¤Autre"));
    const TRepQuali r = q.GetAsQuali();
    // The slots of this record count from 1: the third code of the row is in Rep[3].
    EXPECT_EQ(r.Rep[3], 3);
}

// A condition line reads the fictive's answers of the current respondent,
// as it reads a closed question's own: given codes hold their tests, a
// respondent without codes holds none.
TEST(QualiFic, ConditionTestsReadTheCurrentRespondentsCodes)
{
    auto f = Fictif();
    TvultarQualiFic q(f.get());
    FakeQuestionOwner proprietaire;
    q.SetOwner(&proprietaire);
    TMemoryStream vide;
    // Takes no bytes from the empty stream, but sets the question as answered from the fictive.
    // The table then changes encours without loading again, so the codes must be looked up at the
    // time of the test.
    q.LoadRecordStream(vide);
    ASSERT_TRUE(q.Repondu);
    struct Cas
    {
        qint32 encours;
        qint32 valeur;
        const char* op;
        bool tient;
    };
    // Respondent 0 gave 2, respondent 1 gave 1, 0 and 3, and respondent 2 gave nothing. One code
    // of three is not ALL. For respondent 2 NONE holds, while "<>" fails.
    const Cas cas[] = {
        {1, 1, "=", true},  {1, 3, "=", true},   {1, 2, "=", false}, {1, 2, "<>", true},
        {1, 0, "NONE", false}, {0, 0, "ALL", false},
        {0, 2, "=", true},  {0, 1, "=", false},  {0, 1, ">", true},
        {2, 1, "=", false}, {2, 2, "<>", false}, {2, 0, "NONE", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("respondent %1: %2 %3").arg(c.encours).arg(QString::fromUtf8(c.op)).arg(c.valeur)
                         .toStdString());
        f->encours = c.encours;
        EXPECT_EQ(q.VerifierRep(QString(), c.valeur, QString::fromUtf8(c.op)), c.tient);
    }

    // A fictive of one answer: a respondent without a code holds no test
    // either, though the question counts as answered by its definition.
    auto f1 = Fictif();
    f1->NbrRep = 1;
    TvultarQualiFic q1(f1.get());
    q1.SetOwner(&proprietaire);
    TMemoryStream vide1;
    q1.LoadRecordStream(vide1);
    ASSERT_EQ(q1.NbrRep, 1);
    // Respondent 2 has no code. If the missing code were compared as 0, "< 5", "<= 3" and "<> 2"
    // would all hold, so these rows show that it is not.
    const Cas unique[] = {
        {0, 2, "=", true},   {0, 2, "<>", false}, {0, 1, "<>", true}, {0, 3, "<", true},
        {2, 2, "<>", false}, {2, 5, "<", false},  {2, 3, "<=", false}, {2, 1, "=", false},
    };
    for (const Cas& c : unique) {
        SCOPED_TRACE(QStringLiteral("one answer, respondent %1: %2 %3")
                         .arg(c.encours)
                         .arg(QString::fromUtf8(c.op))
                         .arg(c.valeur)
                         .toStdString());
        f1->encours = c.encours;
        EXPECT_EQ(q1.VerifierRep(QString(), c.valeur, QString::fromUtf8(c.op)), c.tient);
    }
}

TEST(QualiFic, CellsHoldNothingButKeepTheWalkAligned)
{
    auto f = Fictif();
    TvultarQualiFic q(f.get());

    FakeQuestionOwner nouveau;
    q.SetOwner(&nouveau);
    TMemoryStream s;
    q.SaveRecordStream(s);
    EXPECT_EQ(s.Size(), 0);
    q.LoadRecordStream(s);
    EXPECT_EQ(q.TypeRep, 3); // the fictive's number of answers
    EXPECT_TRUE(q.Repondu);
    EXPECT_FALSE(q.Fnc);
    EXPECT_FALSE(q.FNSP);

    // In the old layout the question still takes a cell of 4 bytes, so positions go from 1 to 5.
    // Writing and reading must move by the same amount, or the questions that follow would be read
    // from the wrong place.
    FakeQuestionOwner ancien;
    ancien.FVersion = 21;
    q.SetOwner(&ancien);
    TGrosArray buf;
    qint64 pos = 1;
    q.Met(pos, buf);
    EXPECT_EQ(pos, 5);
    pos = 1;
    q.Recup(pos, buf, 21);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(q.GetTailleQuestion(), 4u);

    // Without a fictive the question must load and answer as unanswered rather than reach through
    // a null pointer.
    TvultarQualiFic sansFictif;
    TMemoryStream vide;
    sansFictif.LoadRecordStream(vide);
    EXPECT_FALSE(sansFictif.Repondu);
    EXPECT_EQ(sansFictif.GetAsString(), QString());
    EXPECT_EQ(sansFictif.GetAsQuali().nb, 0);
}

// ---- exploded answer -------------------------------------------------------------------

TEST(QualiEclate, FollowsItsClosedQuestion)
{
    auto origine = Quali(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto e = New<TVultarQualiEclate>();
    e->Create(TypeQ::Quali, 21, nullptr, nullptr);
    EXPECT_EQ(Libelles(e->FReponses), QStringList{QStringLiteral("OUI")});
    EXPECT_EQ(e->FTitre.Count(), 0);
    EXPECT_EQ(e->LeNbDeRep, 1);
    EXPECT_EQ(e->Leformat, QString());
    EXPECT_EQ(e->GetTailleQuestion(), 0u);
    // A plain pointer to the closed question, which is declared first and so outlives this one.
    // Numero is the code watched: the answer is 1 when code 2 is among those given, else 0. The
    // fields oui and non are the numbers returned in the two cases.
    e->Origine = origine.get();
    e->Numero = 2;
    e->oui = 3.7;
    e->non = -1.2;

    struct Cas
    {
        std::vector<quint8> codes;
        bool choisi;
    };
    for (const Cas& c : {Cas{{1, 2}, true}, Cas{{3}, false}, Cas{{}, false}}) {
        SCOPED_TRACE(c.codes.size());
        Donne(*origine, c.codes);
        // The position must come back unchanged, since this question has no cell of its own. The
        // call serves to refresh the answer from the closed question, so it is needed after a
        // change there.
        qint64 pos = 7;
        TGrosArray buf;
        e->Recup(pos, buf, 21);
        EXPECT_EQ(pos, 7);
        EXPECT_EQ(e->rep, c.choisi ? 1 : 0);
        EXPECT_EQ(e->TypeRep, origine->TypeRep);
        EXPECT_EQ(e->Repondu, origine->Repondu);
        EXPECT_EQ(e->FNSP, origine->FNSP);
        EXPECT_EQ(e->GetAsString(), c.choisi ? QStringLiteral("OUI") : QString());
        EXPECT_EQ(e->GetAsreal(), c.choisi ? 3.7 : -1.2);
        // The whole number cuts the real one towards zero: 3.7 gives 3 and -1.2 gives -1.
        EXPECT_EQ(e->GetAsInteger(), c.choisi ? 3 : -1);
        EXPECT_EQ(e->GetAsQuali().nb, c.choisi ? 1 : 0);
    }

    // The new layout stores nothing; the answer still follows the closed question.
    Donne(*origine, {2});
    TMemoryStream s;
    e->SaveRecordStream(s);
    EXPECT_EQ(s.Size(), 0);
    e->LoadRecordStream(s);
    EXPECT_EQ(e->rep, 1);
    // Setnc on the closed question shows here after the next load: the answer falls back to 0 and
    // the flag is taken over.
    origine->Setnc(true);
    e->LoadRecordStream(s);
    EXPECT_EQ(e->rep, 0);
    EXPECT_TRUE(e->Fnc);

    TGrosArray buf;
    EXPECT_EQ(e->LaSauvegarde(21, buf), 0);
    // Setting a text has no effect, even the label itself: the answer comes from the closed
    // question alone.
    e->SetString(QStringLiteral("OUI"));
    EXPECT_EQ(e->rep, 0);

    // With no closed question attached, reading must still work and leave an empty text.
    auto orphelin = New<TVultarQualiEclate>();
    qint64 pos = 1;
    orphelin->Recup(pos, buf, 21);
    EXPECT_EQ(orphelin->GetAsString(), QString());
}

TEST(QualiEclate, FactoryAndDefinitionBlock)
{
    auto q = CreateQuestion(TypeQ::QualiEclate);
    auto* e = dynamic_cast<TVultarQualiEclate*>(q.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TypeQuestion, 255);
    e->FTitre.Add(QStringLiteral("V3: B"));
    e->FReponses.Add(QStringLiteral("OUI"));
    TMemoryStream s;
    e->SaveToStream(s);
    s.SetPosition(0);
    // The saved definition opens with a type code. It must be read first, because it decides which
    // class to create; LoadFromStream then takes the rest, up to the end of the stream.
    auto lu = CreateQuestionFromStreamCode(StreamReadInt32(s));
    ASSERT_NE(dynamic_cast<TVultarQualiEclate*>(lu.get()), nullptr);
    lu->LoadFromStream(s);
    EXPECT_EQ(Libelles(lu->FTitre), QStringList{QStringLiteral("V3: B")});
    EXPECT_EQ(Libelles(lu->FReponses), QStringList{QStringLiteral("OUI")});
    EXPECT_EQ(s.Position(), s.Size());
}

// ---- whole answers through both cell layouts ----------------------------------------------

TEST(QualiCellules, AnswersSetFromTextSurviveBothLayouts)
{
    // Versions above 22 use the stream cells and the others the positional buffer, so 21 and 23
    // take one path each.
    for (quint8 version : {21, 23}) {
        SCOPED_TRACE(version);
        FakeQuestionOwner owner;
        owner.FVersion = version;
        for (quint8 nbrRep : {1, 3}) {
            SCOPED_TRACE(nbrRep);
            auto q = Quali(nbrRep, 5);
            q->SetOwner(&owner);
            q->SetEditText(nbrRep == 1 ? QStringLiteral("4") : QStringLiteral("5/2"));
            auto lu = Quali(nbrRep, 5);
            lu->SetOwner(&owner);
            if (version > 22) {
                TMemoryStream s;
                q->SaveRecordStream(s);
                // The announced size must equal the bytes really written, for one answer as for
                // several.
                EXPECT_EQ(quint32(s.Size()), q->GetTailleQuestion());
                s.SetPosition(0);
                lu->LoadRecordStream(s);
            } else {
                TGrosArray buf;
                // Buffer positions start at 1, and the position is set back before reading because
                // writing has moved it past the cell.
                qint64 pos = 1;
                q->Met(pos, buf);
                pos = 1;
                lu->Recup(pos, buf, version);
            }
            EXPECT_EQ(lu->GetEditText(), q->GetEditText());
            EXPECT_EQ(lu->GetAsString(), q->GetAsString());
            EXPECT_EQ(lu->TypeRep, q->TypeRep);
        }
    }
}

// The code slots are allocated by their first write: drawn answers (up to
// every slot a question has, labels past 255 in four-byte cells) go through
// both cell layouts, the in-memory reader and a copy, into questions that
// hold no slots yet and into questions that still hold a longer answer; every
// one of the 256 slots must read back as the source holds it.
TEST(QualiCellules, DrawnAnswersReadBackSlotForSlot)
{
    // The seed and the number of rounds are announced, and repeated in the trace, so a failing run
    // can be replayed. All draws come from one generator: adding, removing or moving a draw
    // changes the values of those after it.
    const quint64 graine = tirage::Graine(20261213);
    const int essais = tirage::Tours(200);
    tirage::Annonce(graine, essais);
    std::mt19937 alea(tirage::Germe32(graine));
    auto tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    // Takes the whole slot array, unlike Codes, so leftovers behind the used slots show up too.
    auto octets = [](const TvultarQuali& q) { return std::vector<quint8>(q.rep.begin(), q.rep.end()); };
    for (int essai = 0; essai < essais; ++essai) {
        SCOPED_TRACE(::testing::Message() << "round " << essai << ", replay: " << tirage::Rejoue(graine, essais));
        // Even rounds use the old layout and odd rounds the new one. Every fifth round allows one
        // answer, the other multiples of seven allow 255, and the rest between 2 and 20: round 7
        // gets 255, round 35 gets 1.
        const quint8 version = essai % 2 ? 23 : 21;
        const quint8 nbrRep = quint8(essai % 5 == 0 ? 1 : essai % 7 == 0 ? 255 : tire(2, 20));
        // Old-layout cells hold byte codes only.
        const int nbLabels = tire(1, version > 22 && essai % 3 == 0 ? 300 : 250);
        FakeQuestionOwner owner;
        owner.FVersion = version;
        auto nouvelle = [&] {
            auto q = Quali(nbrRep, nbLabels);
            q->SetOwner(&owner);
            return q;
        };
        auto source = nouvelle();
        std::vector<quint8> codes;
        // Every eleventh round has no answer. Otherwise the count is held to the answers allowed,
        // the labels there are and 255, the highest value a byte slot can hold.
        const int nombre = essai % 11 == 0 ? 0 : tire(1, qMin<int>(nbrRep, qMin(nbLabels, 255)));
        // Shuffling all possible codes and taking the first ones gives distinct codes in a random
        // order, so the order of the answers is tested as well.
        std::vector<quint8> tous(size_t(qMin(nbLabels, 255)));
        std::iota(tous.begin(), tous.end(), quint8(1));
        std::shuffle(tous.begin(), tous.end(), alea);
        codes.assign(tous.begin(), tous.begin() + nombre);
        Donne(*source, codes);
        // Unanswered rounds set the no-answer flag on even rounds and clear it on odd ones, so
        // both states go through the cells.
        if (nombre == 0)
            source->SetNSP(essai % 2 == 0);

        // One reader that never held slots, one that holds a full answer.
        auto vierge = nouvelle();
        auto pleine = nouvelle();
        // The longest answer this question can hold, so a shorter one read over it would leave old
        // codes visible if the slots were not reset.
        Donne(*pleine, std::vector<quint8>(tous.begin(), tous.begin() + qMin<int>(nbrRep, int(tous.size()))));
        std::vector<std::vector<quint8>> lus;
        for (TvultarQuali* lu : {vierge.get(), pleine.get()}) {
            if (version > 22) {
                TMemoryStream s;
                source->SaveRecordStream(s);
                s.SetPosition(0);
                lu->LoadRecordStream(s);
                EXPECT_EQ(s.Position(), s.Size());
                // The in-memory reader gets the very bytes the stream reader had and starts from
                // an answer of its own. Both must end with the same slots. The stream stays alive
                // while its memory is being read.
                auto memoire = nouvelle();
                Donne(*memoire, {1});
                LecteurFiche lecteur{s.Memory(), s.Size(), 0};
                memoire->LoadRecordMemoire(lecteur);
                EXPECT_EQ(octets(*memoire), octets(*lu));
                EXPECT_EQ(memoire->LeNbRep, lu->LeNbRep);
            } else {
                TGrosArray buf;
                qint64 pos = 1;
                source->Met(pos, buf);
                const qint64 fin = pos;
                pos = 1;
                lu->Recup(pos, buf, version);
                EXPECT_EQ(pos, fin);
            }
            EXPECT_EQ(lu->LeNbRep, source->LeNbRep);
            EXPECT_EQ(lu->TypeRep, source->TypeRep);
            EXPECT_EQ(lu->GetEditText(), source->GetEditText());
            EXPECT_EQ(Codes(*lu), codes);
            // The first assignment gives the copy slots of its own, the second must replace them
            // entirely. On the first pass the full answer is still in place and usually longer
            // than the one read, so merging would show.
            TvultarQuali copie;
            copie.rep = pleine->rep;
            copie.rep = lu->rep;
            EXPECT_EQ(octets(copie), octets(*lu));
            lus.push_back(octets(*lu));
        }
        // A read leaves nothing of the answer the question held before.
        EXPECT_EQ(lus[0], lus[1]);
    }
}

// A fictive closed question is written as a closed question: a questionnaire
// saved with its extra values reads them back as plain closed questions.
TEST(QualiFic, DefinitionIsAClosedQuestionsInBothLayouts)
{
    auto f = Fictif();
    TvultarQualiFic q(f.get());

    TGrosArray buf;
    // Old layout: the definition goes into the buffer, and an ordinary closed question is created
    // from it with the same version number.
    q.LaSauvegarde(21, buf);
    auto ancien = New<TvultarQuali>();
    ancien->Create(TypeQ::Quali, 21, &buf, nullptr);

    TMemoryStream s;
    q.SaveToStream(s);
    s.SetPosition(0);
    auto nouveau = CreateQuestionFromStreamCode(StreamReadInt32(s));
    nouveau->LoadFromStream(s);
    // The cast shows that the type code in the stream leads to a closed question, and the loop
    // then checks that neither copy presents itself as fictive. The title, the labels and the
    // number of answers must survive in both layouts; the respondents' rows are not part of what
    // is compared.
    auto* lu = dynamic_cast<TvultarQuali*>(nouveau.get());
    ASSERT_NE(lu, nullptr);

    for (TvultarQuali* r : {ancien.get(), lu}) {
        EXPECT_EQ(Libelles(r->FTitre), QStringList{QStringLiteral("Segment")});
        EXPECT_EQ(Libelles(r->FReponses), Libelles(f->Reponse));
        EXPECT_EQ(r->NbrRep, 3);
        EXPECT_FALSE(r->IsVultarFictif());
    }
}
