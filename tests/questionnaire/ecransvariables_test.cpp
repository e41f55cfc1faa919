/*
 * Checks how a TvultarParam numbers its questions and how formula names are read as values. A
 * linked text shares the screen of the text before it, so screen numbers and question positions
 * drift apart, and the tests move between the two. Questionnaires are built in memory, answered or
 * changed, then read back. A title written directly on a question must be followed by
 * InvalideEcrans before the numbers are read again.
 */
#include "questionnairememoire.h"

#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarlisttvq.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/tirage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace memoire;

namespace {

// Five questions, the third one a "{LINK}" continuation of the second.
void CinqQuestionsAvecLien(TvultarParam& p)
{
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Texte(QStringLiteral("Votre avis")));
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Quanti());
    p.AjouteVraiChamps(Texte(QStringLiteral("Fin")));
    p.SetUseLink(true);
}

} // namespace

TEST(TvultarParamEcrans, LinkedTextScreensShareTheNumberOfTheScreenBefore)
{
    TvultarParam p;
    CinqQuestionsAvecLien(p);

    EXPECT_EQ(p.NbVraiChamps(), 4);
    // Pairs of a screen and the 1-based position of its first question. Screen 3 gives position 4
    // because position 3 is shown with screen 2; numbers outside 1 to 4 give 0.
    const struct
    {
        qint32 ecran, position;
    } cas[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 0}, {-1, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ecran);
        EXPECT_EQ(p.NumeroSansLien(c.ecran), c.position);
        // QuestionAffichage counts from 0, hence the minus one; position 0 means no question and
        // must give null.
        EXPECT_EQ(p.GetQuestionLien(c.ecran), c.position ? p.QuestionAffichage(c.position - 1) : nullptr);
    }
    EXPECT_EQ(p.GetTitreQuestionLien(3), &p.QuestionAffichage(3)->FTitre);
    EXPECT_EQ(p.GetTitreQuestionLien(5), nullptr);

    // Q goes by position, so the two halves are filled separately. Reading screen 2 joins them
    // with nothing added: the space comes from the first half.
    Q<TvultarTexte>(p, 2).SetString(QStringLiteral("Très "));
    Q<TvultarTexte>(p, 3).SetString(QStringLiteral("bien"));
    Q<TvultarTexte>(p, 5).SetString(QStringLiteral("merci"));
    EXPECT_EQ(p.LaVraiReponses(2), QStringLiteral("Très bien"));
    EXPECT_EQ(p.LaVraiReponses(4), QStringLiteral("merci"));
    EXPECT_THROW(p.LaVraiReponses(5), Exception);

    p.SetUseLink(false);
    EXPECT_EQ(p.NbVraiChamps(), 5);
    EXPECT_EQ(p.NumeroSansLien(3), 3);
    EXPECT_EQ(p.GetQuestionLien(3), p.QuestionAffichage(2));
    EXPECT_EQ(p.LaVraiReponses(2), QStringLiteral("Très "));
    EXPECT_EQ(p.GetTitreQuestion(6), nullptr);
    EXPECT_EQ(p.GetTitreQuestion(0), nullptr);
    EXPECT_EQ(p.GetTitreQuestionLien(3), &p.QuestionAffichage(2)->FTitre);
}

// Screen numbers come from an index: it follows the questions added and
// removed and the display order rebuilt after it was first used.
TEST(TvultarParamEcrans, ScreenNumbersFollowChangesOfTheQuestions)
{
    TvultarParam p;
    CinqQuestionsAvecLien(p);
    // Read before any change, so that the index already exists when the questions move and an
    // outdated one would show.
    EXPECT_EQ(p.NbVraiChamps(), 4);
    EXPECT_EQ(p.NumeroSansLien(4), 5);

    // This continuation joins "Fin" on screen 4, so only the numeric question at position 7 adds a
    // screen.
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Quanti());
    EXPECT_EQ(p.NbVraiChamps(), 5);
    EXPECT_EQ(p.NumeroSansLien(5), 7);

    p.SupprimeVraiChamps(p.QuestionAffichage(2)); // the first continuation
    // The removed text had no screen of its own: the count stays at five, while screen 3 moves
    // from position 4 to 3 and screen 5 from 7 to 6.
    EXPECT_EQ(p.NbVraiChamps(), 5);
    EXPECT_EQ(p.NumeroSansLien(3), 3);
    EXPECT_EQ(p.NumeroSansLien(5), 6);

    // A title rewritten in place is announced by whoever rewrites it.
    p.QuestionAffichage(4)->FTitre.Put(0, QStringLiteral("Suite"));
    // Index 4 is now the continuation behind "Fin". Once retitled it takes its own screen, so six
    // questions give six screens.
    p.InvalideEcrans();
    EXPECT_EQ(p.NbVraiChamps(), 6);
    EXPECT_EQ(p.NumeroSansLien(6), 6);
}

namespace {

// The document number as the entry used to find it: a walk of the file
// order up to the question shown.
qint32 NumeroParParcours(TvultarParam& p, qint32 n)
{
    if (n < 1 || n > p.NbQuestionsAffichage())
        return -1;
    const TVultarQuestion* q = p.QuestionAffichage(n - 1);
    qint32 numero = 0;
    for (qint32 k = 0; k < p.NbQuestionsFichier(); ++k) {
        // The count moves before the comparison, so a continuation gets the number of the question
        // before it: closed question, text, continuation give 1, 2, 2. A continuation at the head
        // of the file gives 0. A question that is not a TvultarTexte counts whatever its title.
        auto* texte = dynamic_cast<TvultarTexte*>(p.QuestionFichier(k));
        if (texte == nullptr || !texte->isLink())
            ++numero;
        if (p.QuestionFichier(k) == q)
            return numero;
    }
    return -1;
}

std::unique_ptr<TVultarQuestion> QuestionTiree(std::mt19937& aleas)
{
    // Drawn before the kind, so the link title also lands on closed and numeric questions. A seed
    // replays the draws in this order; changing it changes what an old seed builds.
    const bool lien = aleas() % 3 == 0;
    const QString titre = lien ? QStringLiteral("{LINK}") : QStringLiteral("Titre");
    switch (aleas() % 4) {
    case 0:
        return Quali(1, 3, titre);
    case 1:
        return Quanti(titre);
    case 2: {
        auto large = New<TVultarWideText>();
        large->FTitre.Add(titre);
        return large;
    }
    default:
        return Texte(titre);
    }
}

} // namespace

// The document numbers are kept between steps: whatever changes the
// questions (added, removed, the display order redrawn or rebuilt, a title
// rewritten and announced, links turned off), each number stays the one a
// walk of the questionnaire finds. Drawn from a seed (SAISIE_GRAINE,
// SAISIE_TOURS for a longer sweep).
TEST(TvultarParamEcrans, DocumentNumbersKeptFollowEveryChangeOfTheQuestions)
{
    const quint64 graine = tirage::Graine(8812u);
    const int tours = tirage::Tours(60);
    tirage::Annonce(graine, tours);
    std::mt19937 aleas(tirage::Germe32(graine));
    for (int t = 0; t < tours; ++t) {
        SCOPED_TRACE(QStringLiteral("tour %1, replay: ").arg(t).toStdString() + tirage::Rejoue(graine, tours));
        TvultarParam p;
        const int nombre = 1 + int(aleas() % 25);
        for (int i = 0; i < nombre; ++i)
            p.AjouteVraiChamps(QuestionTiree(aleas));
        p.SetUseLink(aleas() % 2 == 0);
        for (int changement = 0; changement < 12; ++changement) {
            // The bounds go one past each end, where -1 is expected. The first pass reads the
            // questionnaire as built, later ones what the preceding change left; these reads also
            // set up the kept numbers that the coming change must refresh.
            for (qint32 n = 0; n <= p.NbQuestionsAffichage() + 1; ++n)
                ASSERT_EQ(p.NoQuestionDocument(n), NumeroParParcours(p, n)) << "question " << n;
            const qint32 compte = p.NbQuestionsFichier();
            switch (aleas() % 6) {
            case 0:
                p.AjouteVraiChamps(QuestionTiree(aleas));
                break;
            case 1:
                // The last question is never removed: a count of 0 would make the modulo in the
                // title change divide by zero.
                if (compte > 1)
                    p.SupprimeVraiChamps(p.QuestionFichier(qint32(aleas() % quint32(compte))));
                break;
            case 2: {
                // A drawn order, at times showing one question twice.
                std::vector<TVultarQuestion*> ordre;
                for (qint32 k = 0; k < compte; ++k)
                    ordre.push_back(p.QuestionFichier(k));
                std::shuffle(ordre.begin(), ordre.end(), aleas);
                // The last place takes the first question: a, b, c becomes a, b, a. The length is
                // unchanged, and c stays in the file order without being shown.
                if (compte > 1 && aleas() % 3 == 0)
                    ordre.back() = ordre.front();
                p.RemplaceOrdreAffichage(std::move(ordre));
                break;
            }
            case 3:
                p.SetGereStx(!p.GereStx());
                break;
            case 4: {
                TVultarQuestion* q = p.QuestionFichier(qint32(aleas() % quint32(compte)));
                // The title is flipped rather than drawn, so this change never leaves it as it
                // was.
                const QString titre = q->FTitre.Count() > 0 && q->FTitre[0] == QStringLiteral("{LINK}")
                                          ? QStringLiteral("Suite")
                                          : QStringLiteral("{LINK}");
                if (q->FTitre.Count() == 0)
                    q->FTitre.Add(titre);
                else
                    q->FTitre.Put(0, titre);
                p.InvalideEcrans();
                break;
            }
            default:
                p.SetUseLink(!p.UseLink());
                break;
            }
        }
    }
}

TEST(TvultarParamEcrans, StatusListFollowsTheFileOrder)
{
    TvultarParam p;
    for (int i = 0; i < 4; ++i)
        p.AjouteVraiChamps(Quali(1, 2));
    // Set out of order on purpose: the list must hold these three in file order and leave out the
    // first question, which is given no status.
    p.QuestionFichier(1)->SetStatut(7);
    p.QuestionFichier(3)->SetStatut(7);
    p.QuestionFichier(2)->SetStatut(2);

    TVultarListTVQ& liste = p.GetListeQuestionsStatut();
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.Items(0), p.QuestionFichier(1));
    EXPECT_EQ(liste.Items(2), p.QuestionFichier(3));
    p.QuestionFichier(1)->SetStatut(0);
    EXPECT_EQ(p.GetListeQuestionsStatut().Count(), 2); // rebuilt, not appended

    // Positions count from 1. With the second question cleared, status 7 is first met on the
    // fourth; a status nobody has gives -1.
    EXPECT_EQ(p.IndexOfStatut(7), 4);
    EXPECT_EQ(p.IndexOfStatut(2), 3);
    EXPECT_EQ(p.IndexOfStatut(9), -1);
}

TEST(TvultarParamEcrans, TagsAreCopiedAndFreed)
{
    TvultarParam p;
    EXPECT_FALSE(p.IsTagsExists());
    TRD_DV_LTag source;
    source.Add()->SetCategorie(QStringLiteral("Panel"));
    p.SetTags(&source);
    EXPECT_TRUE(p.IsTagsExists());
    // A different address shows that the tags were copied, so source remains the caller's.
    EXPECT_NE(p.GetTags(), &source);
    EXPECT_NE(p.GetTags()->SearchCategorie(QStringLiteral("Panel")), nullptr);
    p.SetTags(nullptr);
    EXPECT_FALSE(p.IsTagsExists());
}

// ---- formula variables -----------------------------------------------------------

namespace {

// Twelve numeric questions answered 1 to 12, with short titles "âge1".."âge12".
void DouzeNombres(TvultarParam& p)
{
    for (int i = 1; i <= 12; ++i) {
        auto q = Quanti();
        // Filled before std::move, which leaves q empty. Answer and short title share the number,
        // so a wrong lookup shows in the value.
        q->SetString(QString::number(i));
        q->ftitc.Add(QStringLiteral("âge%1").arg(i));
        p.AjouteVraiChamps(std::move(q));
    }
}

} // namespace

TEST(TvultarParamVariables, TraducRNamesKeywordsAndConstants)
{
    TvultarParam p;
    DouzeNombres(p);
    // Six o'clock is a quarter of the day, hence 0.25 for SECONDES, and 6 x 3600 = 21600 for
    // @HEURE. horloge is declared first so that it outlives fixe.
    const FixedClock horloge(QDateTime(QDate(1900, 1, 1), QTime(6, 0)));
    ScopedClock fixe(horloge);

    // A question number out of range reads as 0, an unknown word as -1e20, like NR. Case does not
    // matter, nor does the accent of a short title: TAGE3 finds "âge3". T followed by no known
    // title is read as a number if it can be, so T12,5 gives 12.5.
    const struct
    {
        const char* nom;
        double attendu;
    } cas[] = {
        {"v 12", 12},     {"V1", 1},           {"V13", 0},        {"V0", 0},
        {"S13", 0},       {"SECONDES", 0.25},  {"seconds", 0.25}, {"@heure", 21600},
        {"@HOUR", 21600}, {"@DATE", 1},        {"J", 1},          {"M", 1},
        {"A", 1900},      {"12,5", 12.5},      {" 7.25 ", 7.25},  {"NR", -1e20},
        {"nr", -1e20},    {"abc", -1e20},      {"TAGE3", 3},      {"tâge12", 12},
        {"T12,5", 12.5},  {"TInconnu", -1e20},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_DOUBLE_EQ(p.TraducR(QString::fromUtf8(c.nom)), c.attendu);
    }

    // V or S without a valid number behind it is a conversion error, not the -1e20 of an unknown
    // word.
    EXPECT_THROW(p.TraducR(QStringLiteral("Vx")), EConvertError);
    EXPECT_THROW(p.TraducR(QStringLiteral("S")), EConvertError);
}

TEST(TvultarParamVariables, VariablesCountScreensWhenTextsAreLinked)
{
    TvultarParam p;
    CinqQuestionsAvecLien(p);
    // Q goes by position but V by screen: V3 is the question at position 4.
    Q<TvultarQuanti>(p, 4).SetString(QStringLiteral("42"));
    Q<TvultarTexte>(p, 5).SetString(QStringLiteral("fin"));

    EXPECT_DOUBLE_EQ(p.TraducR(QStringLiteral("V3")), 42);
    EXPECT_EQ(p.TraducS(QStringLiteral("V4")), QStringLiteral("fin"));
    EXPECT_TRUE(p.Repondu(QStringLiteral("V3")));
    // Five questions but four screens: the fifth screen does not exist.
    EXPECT_DOUBLE_EQ(p.TraducR(QStringLiteral("V5")), 0);
    EXPECT_FALSE(p.Repondu(QStringLiteral("V5")));
}

TEST(TvultarParamVariables, TraducSAndRepondu)
{
    TvultarParam p;
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quanti());
    // Answer 2 scores 2.5, which tells V1 from S1: V gives the code R2, S the score with a decimal
    // comma.
    Donne(Q<TvultarQuali>(p, 1), {2});
    Q<TvultarQuali>(p, 1).SetLesScore(2, 2.5);
    p.QuestionFichier(0)->ftitc.Add(QStringLiteral("Sexe"));
    p.QuestionFichier(1)->ftitc.Add(QStringLiteral("Age"));

    EXPECT_EQ(p.TraducS(QStringLiteral("V1")), QStringLiteral("R2"));
    EXPECT_EQ(p.TraducS(QStringLiteral("S1")), QStringLiteral("2,5"));
    EXPECT_EQ(p.TraducS(QStringLiteral("Tsexe")), QStringLiteral("R2"));
    EXPECT_EQ(p.TraducS(QStringLiteral("TPoids")), QStringLiteral("Poids"));
    EXPECT_EQ(p.TraducS(QStringLiteral("@DATE")), QStringLiteral("@DATE"));
    // Reading a missing question as text throws, where TraducR gives 0 and Repondu false.
    EXPECT_THROW(p.TraducS(QStringLiteral("V3")), Exception);

    // Constants and unknown titles such as 12 or TPoids count as answered; V2 and TAge are false
    // because their question holds no answer.
    const struct
    {
        const char* nom;
        bool attendu;
    } cas[] = {{"V1", true},    {"S1 ", true},   {"V2", false},    {"V3", false}, {"V0", false},
               {"TSexe", true}, {"TAge", false}, {"TPoids", true}, {"12", true},  {"@DATE", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(p.Repondu(QString::fromUtf8(c.nom)), c.attendu);
    }
    EXPECT_THROW(p.Repondu(QStringLiteral("Vx")), EConvertError);

    // A T name needs the short titles in place: with the first one gone, TAge throws although the
    // second question still carries "Age".
    p.QuestionFichier(0)->ftitc.Clear();
    EXPECT_THROW(p.TraducR(QStringLiteral("TAge")), Exception);
}

TEST(TvultarParamVariables, DatesAreReadInTheFormulaPresentation)
{
    TvultarParam p;
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Naissance"));
    date->SetString(QStringLiteral("14/07/2013"));
    date->regroupe = 2;
    p.AjouteVraiChamps(std::move(date));
    TvultarDate& q = Q<TvultarDate>(p, 1);
    // The text of presentation 5 is taken first, then 2 is put back. If both gave the same text,
    // the checks below would prove nothing, hence the ASSERT.
    q.regroupe = 5;
    const QString texte5 = q.GetAsString();
    q.regroupe = 2;
    ASSERT_NE(q.GetAsString(), texte5);

    EXPECT_EQ(p.TraducS(QStringLiteral("V1")), texte5);
    EXPECT_EQ(p.TraducS(QStringLiteral("S1")), texte5);
    EXPECT_DOUBLE_EQ(p.TraducR(QStringLiteral("V1")), DateToDouble(QDate(2013, 7, 14)));
    EXPECT_EQ(q.regroupe, 2);
}
