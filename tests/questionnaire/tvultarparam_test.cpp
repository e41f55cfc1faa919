/*
 * Exercises the questionnaire as a whole: it owns the questions, lays out their cells, moves
 * records in and out, opens and saves its file, and serves formulas and side stores. A test adds
 * questions, calls CreerBuffer to fix the layout and open the questionnaire, then fills in
 * answers. Version 21 moves a record through a memory buffer with Recupere and Actualise; version
 * 23 has no buffer and uses SaveRecordToStream and LoadRecordFromStream. Formula functions and
 * store makers are static, shared by all questionnaires, so guard objects remove them when a test
 * ends.
 */
#include "fakesidestores.h"
#include "support/golden.h"

#include "base/streamio.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarmetadata.h"
#include "questionnaire/tvultarmetadataitem.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualieclate.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds a closed question that accepts up to nbrRep codes among nbLabels labels, named R1, R2 and
// so on. The title matters to some tests, which add a marker line to it.
std::unique_ptr<TvultarQuali> Quali(quint8 nbrRep, int nbLabels)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    for (int i = 1; i <= nbLabels; ++i)
        q->FReponses.Add(QStringLiteral("R%1").arg(i));
    q->FTitre.Add(QStringLiteral("Titre"));
    return q;
}

// Answers a closed question directly. The status is the code itself when one answer is allowed and
// the number of codes otherwise: {2} on a single-answer question gives 2, {5, 1, 8} gives 3. The
// old codes are zeroed first so that a shorter answer leaves none behind. The list must not be
// longer than the rep array, as nothing checks it.
void Donne(TvultarQuali& q, std::initializer_list<quint8> codes)
{
    q.rep.fill(0);
    int i = 0;
    for (quint8 c : codes)
        q.rep[size_t(i++)] = c;
    q.LeNbRep = quint8(codes.size());
    q.SetTypeRep(q.NbrRep == 1 ? q.rep[0] : q.LeNbRep);
    q.Repondu = true;
}

// Three closed questions whose old-layout cells are 1, 7 and 5 bytes wide.
void TroisQuestions(TvultarParam& p)
{
    // A single-answer question takes one byte. The others take a count byte plus one byte per
    // allowed code, 1 + 6 = 7 and 1 + 4 = 5, which makes a record of 13 bytes.
    p.AjouteVraiChamps(Quali(1, 3));
    p.AjouteVraiChamps(Quali(6, 8));
    p.AjouteVraiChamps(Quali(4, 5));
}

// Takes a question number counted from 1, while QuestionFichier counts from 0. The cast to a
// reference throws if the question is not a closed one, so a wrong number cannot go unnoticed.
TvultarQuali& Q(TvultarParam& p, int n)
{
    return dynamic_cast<TvultarQuali&>(*p.QuestionFichier(n - 1));
}

} // namespace

TEST(TvultarParamLayout, OldLayoutPositionsAndBuffer)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    // The positions depend on the version and on the questions present, so both must be settled
    // before this call.
    p.CreerBuffer();

    EXPECT_TRUE(p.EstOuvert());
    EXPECT_EQ(p.TailleIndividu, 13);
    // Buffer positions count from 1, and each cell starts where the previous one ends: 1, 1 + 1 =
    // 2, 2 + 7 = 9. The last cell covers bytes 9 to 13.
    const qint32 attendues[] = {1, 2, 9};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.QuestionFichier(i)->PosBuffer(), attendues[i]);
        EXPECT_EQ(p.QuestionAffichage(i), p.QuestionFichier(i));
        EXPECT_EQ(p.QuestionFichier(i)->NumGr, -1);
    }
    ASSERT_NE(p.Buffer(), nullptr);
    EXPECT_EQ(p.Buffer()->Size(), 131072);
    EXPECT_EQ(p.NbQuestionsAffichage(), 3);
}

TEST(TvultarParamLayout, LargeRecordGetsItsOwnSizePlusMargin)
{
    TvultarParam p;
    p.SetVersion(21);
    // A cache of 10 bytes cannot hold the 13-byte record, so the buffer is sized from the record
    // with 1024 bytes added.
    p.TailleDuCache = 10;
    TroisQuestions(p);
    p.CreerBuffer();
    EXPECT_EQ(p.Buffer()->Size(), 13 + 1024);
}

TEST(TvultarParamLayout, StreamLayoutCountsLengthWordAndUserInformation)
{
    TvultarParam p;
    p.SetVersion(23);
    TroisQuestions(p);
    p.CreerBuffer();

    // In this layout a question's position is an offset from 0, the sum of the widths before it,
    // unlike the positions from 1 used with the buffer.
    qint32 somme = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.QuestionFichier(i)->PosQuestion(), somme);
        somme += qint32(p.QuestionFichier(i)->GetTailleQuestion());
    }
    // Besides the cells, the record size covers the user information and the four-byte length
    // word.
    EXPECT_EQ(p.TailleIndividu, somme + p.InfoUser().RecordSize() + 4);
    EXPECT_EQ(p.Buffer(), nullptr);

    TMemoryStream flux;
    EXPECT_EQ(p.SaveRecordToStream(flux), p.TailleIndividu);
    flux.SetPosition(0);
    // The length word that opens the record counts itself, so it equals the full record size
    // rather than the size of what follows.
    EXPECT_EQ(StreamReadInt32(flux), p.TailleIndividu);
}

TEST(TvultarParamRecord, BufferRoundTrip)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    p.CreerBuffer();
    Donne(Q(p, 1), {2});
    Donne(Q(p, 2), {5, 1, 8});
    Donne(Q(p, 3), {});
    // Must come after Donne, which sets the status itself and would overwrite this one.
    Q(p, 3).Setnc(true);

    // Recupere copies the answers into the buffer and Actualise reads them back from the given
    // position, 1 being the first byte. The reset between them ensures that the values checked at
    // the end come from the buffer.
    p.Recupere();
    p.RAZTotal();
    EXPECT_EQ(Q(p, 2).LeNbRep, 0);
    p.Actualise(1);

    EXPECT_EQ(Q(p, 1).rep[0], 2);
    EXPECT_EQ(Q(p, 2).LeNbRep, 3);
    EXPECT_EQ(Q(p, 2).rep[0], 5);
    EXPECT_EQ(Q(p, 2).rep[1], 1);
    EXPECT_EQ(Q(p, 2).rep[2], 8);
    EXPECT_TRUE(Q(p, 3).Nc());
}

TEST(TvultarParamRecord, ActualiseDoesNothingWhenTheBufferIsKeptAndLoadingOptimised)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    p.CreerBuffer();
    Donne(Q(p, 1), {2});
    p.Recupere();
    // The buffer now holds 2 and the question 3, so the question's value tells whether Actualise
    // read the buffer.
    Donne(Q(p, 1), {3});
    p.SetUseBuffer(true);
    p.SetUseOptimChargement(true);
    EXPECT_NE(p.DateBuffer(), 0.0);
    p.Actualise(1);
    EXPECT_EQ(Q(p, 1).rep[0], 3);

    // Both switches are needed to skip the read: turning this one off, with the buffer still kept,
    // makes Actualise load the 2 again.
    p.SetUseOptimChargement(false);
    p.Actualise(1);
    EXPECT_EQ(Q(p, 1).rep[0], 2);
    p.SetUseBuffer(false);
    // Giving up the kept buffer also clears its date, which was non-zero while the buffer was in
    // use.
    EXPECT_EQ(p.DateBuffer(), 0.0);
}

TEST(TvultarParamRecord, StreamRoundTripWholeAndListed)
{
    TvultarParam p;
    p.SetVersion(23);
    TroisQuestions(p);
    p.CreerBuffer();
    Donne(Q(p, 1), {2});
    Donne(Q(p, 2), {5, 1, 8});
    Donne(Q(p, 3), {4});
    const TGUID id = p.InfoUser().Identification();

    TMemoryStream flux;
    StreamWriteInt32(flux, 77); // the record need not start the stream
    // The record starts at offset 4 here, so the cell offsets have to be applied from the start of
    // the record, not of the stream.
    const qint64 debut = flux.Position();
    p.SaveRecordToStream(flux);
    p.RAZTotal();
    // A total reset gives the questionnaire a new identification. Finding the old one after the
    // load proves that it was read from the record.
    EXPECT_NE(p.InfoUser().Identification(), id);

    flux.SetPosition(debut);
    p.LoadRecordFromStream(flux);
    EXPECT_EQ(p.InfoUser().Identification(), id);
    EXPECT_EQ(Q(p, 1).rep[0], 2);
    EXPECT_EQ(Q(p, 2).LeNbRep, 3);
    EXPECT_EQ(Q(p, 2).rep[2], 8);
    EXPECT_EQ(Q(p, 3).rep[0], 4);

    // Only the listed questions are read; the others stay reset.
    flux.SetPosition(debut);
    // The list holds question numbers counted from 1. No reset is made before this call although
    // the previous load filled all three questions, so the zeros below show that the load itself
    // resets the unlisted ones.
    p.LoadRecordFromStream(flux, {3});
    EXPECT_EQ(Q(p, 3).rep[0], 4);
    EXPECT_EQ(Q(p, 2).LeNbRep, 0);
    EXPECT_EQ(Q(p, 1).rep[0], 0);
}

TEST(TvultarParamRecord, RecupereListPacksCellsAndRemembersTheirPlaces)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    p.CreerBuffer();
    Donne(Q(p, 1), {2});
    Donne(Q(p, 3), {1, 4});

    TGrosArray dest(64);
    qint64 position = 1;
    // One entry per listed question, sized by the caller and filled with the place each cell
    // received.
    std::vector<qint32> places = {0, 0};
    // Cells are packed in the order of the list, not of the file. Question 3 takes bytes 1 to 5,
    // question 1 takes byte 6, and the position ends on 7, the next free byte.
    p.Recupere({3, 1}, position, places, dest);
    EXPECT_EQ(places, (std::vector<qint32>{1, 6}));
    EXPECT_EQ(position, 7);
    EXPECT_EQ(dest.Byte(6), 2);  // question 1's single code
    EXPECT_EQ(dest.Byte(1), 2);  // question 3's count of codes
    EXPECT_TRUE(p.FaitCalcul()); // restored after the packing
}

TEST(TvultarParamRecord, RecupereFailureShowsTheErrorThenRaises)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    p.CreerBuffer();
    // Answers the message box in place of a user, and has to exist before the failing call is
    // made.
    ScriptedMessageBoxes script;
    script.Answer(IDOK);
    // Three bytes cannot take question 2's cell of seven, which makes the packing fail.
    TGrosArray petit(3);
    qint64 position = 1;
    std::vector<qint32> places = {0};
    try {
        p.Recupere({2}, position, places, petit);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The space at the end belongs to the message, so the comparison needs it.
        EXPECT_EQ(e.Message(), QStringLiteral("Problème de récupération "));
    }
    ASSERT_EQ(script.Log().size(), 1);
    EXPECT_EQ(script.Log()[0].Caption, QStringLiteral("Information"));
}

TEST(TvultarParamRecord, ActualiseNamesTheFailingQuestion)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    p.CreerBuffer();
    // Cells that would start beyond the record are not read at all.
    EXPECT_NO_THROW(p.Actualise(14));
    // A record claiming more than the buffer holds: question 1's cell is the
    // buffer's last byte, question 2's runs past its end.
    p.TailleIndividu = 200000;
    try {
        p.Actualise(131072);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The message ends with the number of the question that failed, counted from 1. Question 1
        // fits in byte 131072, the last one, so the number must be 2.
        EXPECT_EQ(e.Message(), QStringLiteral("Problème d'actualisation 2"));
    }
}

TEST(TvultarParamRecord, RazKeepsAutomaticQuestions)
{
    TvultarParam p;
    p.SetVersion(21);
    TroisQuestions(p);
    // The marker is found inside a longer title line; it does not have to stand alone.
    Q(p, 2).FTitre.Add(QStringLiteral("rempli par @AUTO"));
    p.CreerBuffer();
    Donne(Q(p, 1), {2});
    Donne(Q(p, 2), {5, 1});

    // Unlike RAZTotal, this reset passes over questions marked as automatic: question 2 keeps its
    // codes, its count and its flags while question 1 goes back to not concerned.
    p.RAZ();
    EXPECT_TRUE(Q(p, 1).Nc());
    EXPECT_EQ(Q(p, 1).TypeRep, StatutRep::NonConcerne);
    EXPECT_FALSE(Q(p, 1).Repondu);
    EXPECT_EQ(Q(p, 1).LeNbRep, 0);
    EXPECT_FALSE(Q(p, 2).Nc());
    EXPECT_EQ(Q(p, 2).LeNbRep, 2);
    EXPECT_EQ(Q(p, 2).rep[1], 1);
    EXPECT_TRUE(Q(p, 2).Repondu);
}

TEST(TvultarParam, QuestionNumbersAndLookups)
{
    TvultarParam p;
    TroisQuestions(p);
    p.CreerBuffer();
    EXPECT_EQ(p.NBChamps(), 3);
    // GetQuestion counts from 1 and returns null for 0 and for numbers past the last, so callers
    // must test the result. IndexOfQuestion gives back the same numbering, with -1 for a question
    // that was never added.
    EXPECT_EQ(p.GetQuestion(0), nullptr);
    EXPECT_EQ(p.GetQuestion(4), nullptr);
    EXPECT_EQ(p.GetQuestion(2), p.QuestionFichier(1));
    EXPECT_EQ(p.IndexOfQuestion(p.QuestionFichier(2)), 3);
    auto etrangere = Quali(1, 2);
    EXPECT_EQ(p.IndexOfQuestion(etrangere.get()), -1);
    EXPECT_EQ(p.QuestionFichier(0)->Owner(), static_cast<IQuestionOwner*>(&p));
}

TEST(TvultarParam, ClosedQuestionsTakeTheComputationOptions)
{
    TvultarParam p;
    // Options set before a question is added are taken over when it is added; those set later are
    // passed on to the questions already there. Either order gives the same result.
    p.SetCalcSiFaux(false);
    p.SetTypeCalcul(2);
    p.AjouteVraiChamps(Quali(1, 2));
    EXPECT_FALSE(Q(p, 1).CalcSiFaux);
    EXPECT_EQ(Q(p, 1).TypeCalcul, 2);
    p.SetCalcSiManquante(false);
    EXPECT_FALSE(Q(p, 1).CalcSiManquante);
}

TEST(TvultarParam, ComputationOptionsAreCopiedOnlyWhenTheyChange)
{
    // Each option as an integer: its value on the questionnaire, its setter,
    // and the closed question's own copy.
    struct Cas
    {
        const char* nom;
        // Options of different types go through int so that one loop can test them all; the
        // setters turn a non-zero number back into true.
        std::function<int(const TvultarParam&)> valeur;
        std::function<void(TvultarParam&, int)> regler;
        std::function<int(const TvultarQuali&)> valeurQ;
        std::function<void(TvultarQuali&, int)> reglerQ;
    };
    const Cas cas[] = {
        {"TypeCalcul", [](const TvultarParam& p) { return int(p.TypeCalcul()); },
         [](TvultarParam& p, int v) { p.SetTypeCalcul(v); },
         [](const TvultarQuali& q) { return int(q.TypeCalcul); },
         [](TvultarQuali& q, int v) { q.TypeCalcul = v; }},
        {"CalcSiFaux", [](const TvultarParam& p) { return int(p.CalcSiFaux()); },
         [](TvultarParam& p, int v) { p.SetCalcSiFaux(v != 0); },
         [](const TvultarQuali& q) { return int(q.CalcSiFaux); },
         [](TvultarQuali& q, int v) { q.CalcSiFaux = v != 0; }},
        {"CalcSiManquante", [](const TvultarParam& p) { return int(p.CalcSiManquante()); },
         [](TvultarParam& p, int v) { p.SetCalcSiManquante(v != 0); },
         [](const TvultarQuali& q) { return int(q.CalcSiManquante); },
         [](TvultarQuali& q, int v) { q.CalcSiManquante = v != 0; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new questionnaire for each option, so that the settings changed in one case do not
        // reach the next.
        TvultarParam p;
        TroisQuestions(p);
        const int tenue = c.valeur(p);
        // Picks a value that surely differs from the current one: 1 if that is 0, and 0 otherwise.
        const int autre = tenue == 0 ? 1 : 0;
        // Question 2 holds a setting of its own.
        c.reglerQ(Q(p, 2), autre);
        // Setting the value already held is not a change, so question 2 keeps its own setting.
        c.regler(p, tenue);
        EXPECT_EQ(c.valeurQ(Q(p, 1)), tenue);
        EXPECT_EQ(c.valeurQ(Q(p, 2)), autre);
        // A change reaches every closed question.
        c.regler(p, autre);
        EXPECT_EQ(c.valeur(p), autre);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(c.valeurQ(Q(p, n)), autre) << n;
        // Going back to the first value is a change like any other, so it reaches question 2 as
        // well and its own setting is not restored.
        c.regler(p, tenue);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(c.valeurQ(Q(p, n)), tenue) << n;
    }
}

TEST(TvultarParam, NameAndExtension)
{
    TvultarParam p;
    // The name is stored without its extension, and GetNomFichier puts the two together again. An
    // empty extension falls back to "p", and a leading dot is dropped.
    p.SetNom(QStringLiteral("/tmp/ENQ.P"));
    EXPECT_EQ(p.Nom(), QStringLiteral("/tmp/ENQ"));
    p.SetExtension(QString());
    EXPECT_EQ(p.Extension(), QStringLiteral("p"));
    p.SetExtension(QStringLiteral(".Q1"));
    EXPECT_EQ(p.Extension(), QStringLiteral("Q1"));
    EXPECT_EQ(p.GetNomFichier(), QStringLiteral("/tmp/ENQ.Q1"));

    // Open: the name stays; a new extension closes first.
    TroisQuestions(p);
    // The questionnaire counts as open from here on, which is why the next SetNom has no effect
    // and the next SetExtension closes it, dropping the questions and the buffer.
    p.CreerBuffer();
    p.SetNom(QStringLiteral("/tmp/AUTRE"));
    EXPECT_EQ(p.Nom(), QStringLiteral("/tmp/ENQ"));
    p.SetExtension(QStringLiteral("P"));
    EXPECT_FALSE(p.EstOuvert());
    EXPECT_EQ(p.NbQuestionsFichier(), 0);
    EXPECT_EQ(p.Buffer(), nullptr);
}

namespace {
// Kept at namespace scope because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList AvertissementsOuverture;
void RetientAvertissement(QtMsgType, const QMessageLogContext&, const QString& texte)
{
    AvertissementsOuverture << texte;
}
} // namespace

// Quietly: an annex's structure file is sought at every study's opening and
// is often absent (it printed "QFSFileEngine::open: No file name specified").
TEST(TvultarParam, OpeningAMissingFileLeavesItClosed)
{
    QTemporaryDir dir;
    TvultarParam p;
    p.SetNom(dir.filePath(QStringLiteral("ABSENT")));
    AvertissementsOuverture.clear();
    const QtMessageHandler avant = qInstallMessageHandler(RetientAvertissement);
    p.SetEstOuvert(true);
    // The previous handler is put back before the checks, so the capture covers the opening alone.
    qInstallMessageHandler(avant);
    EXPECT_FALSE(p.EstOuvert());
    EXPECT_EQ(p.NBChamps(), 0);
    EXPECT_EQ(AvertissementsOuverture.join(u'|').toStdString(), "");
}

TEST(TvultarParam, WeightingFileIsReadLineByLine)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("poids.txt"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The three lines mix a decimal comma, surrounding spaces and a decimal point, and all must
    // give numbers.
    f.write("1,5\r\n 2 \r\n0.25\r\n");
    f.close();

    TvultarParam p;
    // The spaces added to the path must be trimmed, or the file would not be found.
    p.SetRedressement(chemin + QStringLiteral("  "));
    ASSERT_EQ(p.LeRed.Count(), 3);
    EXPECT_DOUBLE_EQ(p.LeRed.GetReel(0), 1.5);
    EXPECT_DOUBLE_EQ(p.LeRed.GetReel(1), 2.0);
    EXPECT_DOUBLE_EQ(p.LeRed.GetReel(2), 0.25);
    // A file that cannot be found empties the weights, so those of the previous file do not stay
    // in use.
    p.SetRedressement(dir.filePath(QStringLiteral("absent.txt")));
    EXPECT_EQ(p.LeRed.Count(), 0);
}

TEST(TvultarParam, LoadErrorTexts)
{
    TvultarParam p;
    QList<QPair<qint32, QString>> recus;
    p.SetOnError([&](TvultarParam* sender, qint32 code, const QString& texte) {
        EXPECT_EQ(sender, &p);
        recus.append({code, texte});
    });
    // Code 0 is passed to the handler like the others, and 7 stands for a code without a text of
    // its own.
    for (qint32 code : {0, 1, 2, 7})
        p.SignalerErreur(code);
    const QList<QPair<qint32, QString>> attendus = {
        {0, QStringLiteral("Opération réussie")},
        {1, QStringLiteral("Format de fichier .P inconnu")},
        {2, QStringLiteral("Erreur lors du chargement du fichier .P")},
        {7, QStringLiteral("Erreur inconnue")},
    };
    EXPECT_EQ(recus, attendus);
}

TEST(TvultarParam, FormulaHandlerStripsTheMarkersAndHonoursTheSwitch)
{
    // Leaves are plain numbers here; the formula library is not involved.
    TvultarParam::SetFonctionsFormule(
        [](TvultarParam*, const QString& reste, double& valeur) { valeur = reste.toDouble(); });
    // The formula functions are static, so they would outlast this test. The destructor removes
    // them even when an assertion leaves the test early.
    struct Retire
    {
        ~Retire() { TvultarParam::SetFonctionsFormule(nullptr); }
    } retire;
    TvultarParam p;
    double res = 0;
    // The wrapping "H( )" is removed before the computation, so the text evaluated is 2+3.
    p.EvalueFormule(QStringLiteral("H(2+3)"), res);
    EXPECT_DOUBLE_EQ(res, 5.0);
    p.EvalueFormule(QStringLiteral("4*2"), res);
    EXPECT_DOUBLE_EQ(res, 8.0);
    // With computing off, the call leaves the result variable alone: it still holds the 8 of the
    // previous formula. Callers should not expect a zero.
    p.SetFaitCalcul(false);
    p.EvalueFormule(QStringLiteral("1"), res);
    EXPECT_DOUBLE_EQ(res, 8.0);

    // Questions added to the questionnaire compute through it.
    p.SetFaitCalcul(true);
    p.AjouteVraiChamps(Quali(1, 2));
    ASSERT_TRUE(p.QuestionFichier(0)->OnFormule());
    p.QuestionFichier(0)->OnFormule()(QStringLiteral("D(6/3)"), res);
    EXPECT_DOUBLE_EQ(res, 2.0);
}

namespace {

// Counts what happens to the fake stores. Openings and closings of memo and metadata stores share
// the same two counters.
struct JournalStores
{
    int memoCrees = 0, memoDetruits = 0, ouvertures = 0, fermetures = 0;
};

// A memo store that keeps no text and reports to the journal. It writes to the journal even in its
// destructor, so the journal must outlive it.
class MemoFactice : public IObjInterneMemoText
{
public:
    explicit MemoFactice(JournalStores& j) : FJ(j) {}
    ~MemoFactice() override { ++FJ.memoDetruits; }
    bool AutoSave() const override { return true; }
    QString GetTexte(const QString&) override { return QString(); }
    void SetTexte(const QString&, const QString&) override {}
    // The incremented counter is never zero here, so it also serves as the "true" for success.
    bool Open() override { return ++FJ.ouvertures; }
    bool Close() override { return ++FJ.fermetures; }
    JournalStores& FJ;
};

class MetaFactice : public IObjInterneMetaDatas
{
public:
    explicit MetaFactice(JournalStores& j) : FJ(j) {}
    bool AutoSave() const override { return true; }
    void SetAsDatas(const TGUID&, const TGUID&, qint32, TVultarListMetaDataItems&) override {}
    void GetAsDatas(const TGUID&, const TGUID&, qint32, TVultarListMetaDataItems&) override {}
    bool Open() override { return ++FJ.ouvertures; }
    bool Close() override { return ++FJ.fermetures; }
    JournalStores& FJ;
};

// Installs makers of fake stores for the life of a test.
struct Fabriques
{
    JournalStores j;
    Fabriques()
    {
        // The makers capture this object and the stores refer to its journal, so it has to stay in
        // place while they are in use.
        TvultarParam::SetFabriquesObjInterne(
            [this](TvultarParam&) {
                ++j.memoCrees;
                return std::make_unique<MemoFactice>(j);
            },
            [this](TvultarParam&) { return std::make_unique<MetaFactice>(j); });
    }
    ~Fabriques() { TvultarParam::SetFabriquesObjInterne(nullptr, nullptr); }
};

} // namespace

TEST(TvultarParamStores, OwnMemoStoreOnlyForMemoQuestionsAndANamedQuestionnaire)
{
    // Declared before the questionnaire and therefore destroyed after it, so the journal still
    // exists when the questionnaire releases its stores.
    Fabriques f;
    TvultarParam p;
    EXPECT_EQ(p.GetObjMemoText(), nullptr); // no memo question
    p.SetIsObjMemoTextInParam(true);
    EXPECT_EQ(p.GetObjMemoText(), nullptr); // no name
    p.SetNom(QStringLiteral("/tmp/ENQ"));
    IObjInterneMemoText* memo = p.GetObjMemoText();
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(p.ObjMemoTextCached());
    EXPECT_EQ(p.GetObjMemoText(), memo); // made once
    // The maker runs on demand. The two calls that returned null did not reach it, and the second
    // successful call returned the store already made.
    EXPECT_EQ(f.j.memoCrees, 1);
    p.SetAutoCreateMemoText(false);
    EXPECT_EQ(p.GetObjMemoText(), memo); // kept while not opening
}

TEST(TvultarParamStores, HostStoresReplaceOwnOnesAndSurviveClosing)
{
    Fabriques f;
    // The host's stores have their own journal, which keeps their closings apart from those of the
    // questionnaire's own stores. They are declared outside the inner block so that they outlive
    // the questionnaire.
    JournalStores hote;
    MemoFactice memoHote(hote);
    MetaFactice metaHote(hote);
    {
        TvultarParam p;
        p.SetNom(QStringLiteral("/tmp/ENQ"));
        p.SetIsObjMemoTextInParam(true);
        // Makes the questionnaire create its own store first, so that the replacement can be seen
        // to destroy it.
        ASSERT_NE(p.GetObjMemoText(), nullptr);

        QString fichierMemo, fichierMeta;
        // The host hands over a store through the reference and confirms it with the flag. The
        // metadata callback has no flag; there the later "after" callback confirms the store.
        p.SetOnBeforeReadObjMemoText(
            [&](TvultarParam*, const QString& fichier, IObjInterneMemoText*& store, bool& handled) {
                fichierMemo = fichier;
                store = &memoHote;
                handled = true;
            });
        p.SetOnBeforeReadObjMetaDatas(
            [&](TvultarParam*, const QString& fichier, IObjInterneMetaDatas*& store) {
                fichierMeta = fichier;
                store = &metaHote;
            });
        p.SetOnAfterReadObjMetaDatas([&](TvultarParam*, const QString&, IObjInterneMetaDatas* store,
                                         bool& handled) { handled = store == &metaHote; });
        EXPECT_EQ(p.GetObjMemoText(), &memoHote);
        EXPECT_TRUE(p.ObjMemoTextCached());
        EXPECT_EQ(f.j.memoDetruits, 1); // our own store went
        EXPECT_EQ(p.GetObjMetaDatas(), &metaHote);
        EXPECT_TRUE(p.ObjMetaDatasCached());
        // Each callback receives the questionnaire's name with the extension of the side file
        // concerned.
        EXPECT_EQ(fichierMemo, QStringLiteral("/tmp/ENQ.pidx"));
        EXPECT_EQ(fichierMeta, QStringLiteral("/tmp/ENQ.pmdx"));

        p.AjouteVraiChamps(Quali(1, 2));
        p.CreerBuffer();
        p.SetEstOuvert(false);
        EXPECT_EQ(hote.fermetures, 0);
    }
    EXPECT_EQ(hote.fermetures, 0); // the host's stores are the host's to close
}

TEST(TvultarParamStores, OwnStoresAreClosedWithTheQuestionnaire)
{
    Fabriques f;
    TvultarParam p;
    p.SetNom(QStringLiteral("/tmp/ENQ"));
    p.SetIsObjMemoTextInParam(true);
    p.AjouteVraiChamps(Quali(1, 2));
    p.CreerBuffer();
    ASSERT_NE(p.GetObjMemoText(), nullptr);
    ASSERT_NE(p.GetObjMetaDatas(), nullptr);
    EXPECT_FALSE(p.ObjMetaDatasCached());
    p.SetEstOuvert(false);
    // One closing for the memo store and one for the metadata store, both counted together.
    EXPECT_EQ(f.j.fermetures, 2);
}

namespace {

// A host store that passes texts on to a fake that really keeps them, which a round trip needs;
// MemoFactice always returns an empty text.
class MemoHote : public IObjInterneMemoText
{
public:
    FakeMemoStore store;
    bool AutoSave() const override { return true; }
    QString GetTexte(const QString& cle) override { return store.GetTexte(cle); }
    void SetTexte(const QString& cle, const QString& texte) override { store.SetTexte(cle, texte); }
    bool Open() override { return true; }
    bool Close() override { return true; }
};

class MetaHote : public IObjInterneMetaDatas
{
public:
    FakeMetaStore store;
    bool AutoSave() const override { return true; }
    void SetAsDatas(const TGUID& i, const TGUID& q, qint32 n, TVultarListMetaDataItems& d) override
    {
        store.SetAsDatas(i, q, n, d);
    }
    void GetAsDatas(const TGUID& i, const TGUID& q, qint32 n, TVultarListMetaDataItems& d) override
    {
        store.GetAsDatas(i, q, n, d);
    }
    bool Open() override { return true; }
    bool Close() override { return true; }
};

// One question of every class that has landed, answered, with the host's
// side stores behind the memo and metadata-list questions.
struct QuestionnaireComplet
{
    // The stores are declared before the questionnaire, so they are destroyed after it and the
    // pointers it received stay valid for its whole life.
    MemoHote memo;
    MetaHote meta;
    TvultarParam p;

    // Formula functions must be installed before this runs, because the last step computes a
    // formula. The callbacks capture this object, so it must not be copied or moved.
    explicit QuestionnaireComplet(quint8 version)
    {
        p.SetVersion(version);
        p.SetOnBeforeReadObjMemoText([this](TvultarParam*, const QString&, IObjInterneMemoText*& s, bool& h) {
            s = &memo;
            h = true;
        });
        p.SetOnBeforeReadObjMetaDatas(
            [this](TvultarParam*, const QString&, IObjInterneMetaDatas*& s) { s = &meta; });
        p.SetIsObjMemoTextInParam(true);

        // The order of the additions is fixed: the answers below and the test's exclusions address
        // questions by their place, with the GUID at 6, the metadata list at 8, the computed
        // question at 12 and the last two at 13 and 14.
        p.AjouteVraiChamps(Quali(1, 3));
        p.AjouteVraiChamps(Quali(4, 6));
        auto quanti = New<TvultarQuanti>();
        p.AjouteVraiChamps(std::move(quanti));
        auto texte = New<TvultarTexte>();
        // Settings are made before the question is handed over, since the local pointer is empty
        // after the move.
        texte->NbrRep = 1;
        texte->Champ = 12;
        p.AjouteVraiChamps(std::move(texte));
        auto large = New<TVultarWideText>();
        large->NbrRep = 1;
        large->Champ = 40;
        p.AjouteVraiChamps(std::move(large));
        p.AjouteVraiChamps(New<TVultarMemoText>());
        p.AjouteVraiChamps(New<TVultarGUID>());
        auto meta13 = New<TVultarMetaData>();
        meta13->Data().SetTypeData(13);
        p.AjouteVraiChamps(std::move(meta13));
        p.AjouteVraiChamps(New<TVultarListMetaData>());
        p.AjouteVraiChamps(New<TvultarVarClef>());
        p.AjouteVraiChamps(New<TvultarDate>());
        p.AjouteVraiChamps(New<TvultarHeure>());
        auto calcul = New<TvultarCalcul>();
        calcul->SetFormule(QStringLiteral("2+3"));
        p.AjouteVraiChamps(std::move(calcul));
        p.AjouteVraiChamps(New<TvultarSsQuest>());
        p.AjouteVraiChamps(New<TvultarProg>());
        p.CreerBuffer();

        Donne(Q(p, 1), {3});
        Donne(Q(p, 2), {4, 1});
        p.QuestionFichier(2)->SetString(QStringLiteral("12,5"));
        p.QuestionFichier(3)->SetString(QStringLiteral("bonjour"));
        p.QuestionFichier(4)->SetString(QStringLiteral("Où êtes-vous ?"));
        p.QuestionFichier(5)->SetString(QStringLiteral("un long texte hors de l'enregistrement"));
        auto& m = dynamic_cast<TVultarMetaData&>(*p.QuestionFichier(7));
        m.ValData()->SetAsInteger(42);
        m.SetTypeRep(1);
        dynamic_cast<TVultarListMetaData&>(*p.QuestionFichier(8)).AddData(13)->ValData()->SetAsInteger(7);
        p.QuestionFichier(9)->SetString(QStringLiteral("17"));
        p.QuestionFichier(10)->SetString(QStringLiteral("14/07/2021"));
        p.QuestionFichier(11)->SetString(QStringLiteral("10:30:15"));
        // Calcul takes a number counted from 1, so 13 is the computed question at index 12.
        p.Calcul(13);
    }

    // What each question answers, in a form that compares.
    QStringList Reponses()
    {
        QStringList r;
        for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
            TVultarQuestion* q = p.QuestionFichier(i);
            // Status and text are enough for most classes. Closed questions add their codes, read
            // from index 1 of Rep, and metadata lists add their item count, because their text is
            // a fixed identifier that would hide lost values.
            QString s = QString::number(q->TypeRep) + u'|' + q->GetAsString();
            if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
                const TRepQuali rq = quali->GetAsQuali();
                for (int k = 1; k <= rq.nb; ++k)
                    s += u' ' + QString::number(rq.Rep[size_t(k)]);
            }
            if (auto* liste = dynamic_cast<TVultarListMetaData*>(q))
                s += u'|' + QString::number(liste->DataCount());
            r.append(s);
        }
        return r;
    }
};

} // namespace

TEST(TvultarParamRecord, EveryQuestionClassRoundTripsThroughBothTransfers)
{
    // Formula leaves are plain numbers here.
    TvultarParam::SetFonctionsFormule(
        [](TvultarParam*, const QString& reste, double& valeur) { valeur = reste.toDouble(); });
    struct Retire
    {
        ~Retire() { TvultarParam::SetFonctionsFormule(nullptr); }
    } retire;
    // Version 21 goes through the buffer and version 23 through a stream; the same comparison then
    // serves both.
    for (quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QuestionnaireComplet c(version);
        const QStringList avant = c.Reponses();
        TMemoryStream flux;
        if (version > 22) {
            EXPECT_EQ(c.p.SaveRecordToStream(flux), c.p.TailleIndividu);
        } else {
            c.p.Recupere();
        }
        c.p.RAZTotal();
        // Taken after the reset to prove that the answers were really gone, as otherwise the final
        // comparison could succeed without any loading.
        const QStringList vide = c.Reponses();
        for (int i = 0; i < avant.size(); ++i) {
            // GUID and metadata list show the question's fixed identifier;
            // sub-questionnaire and program questions hold no answer.
            if (i != 6 && i != 8 && i < 13) {
                EXPECT_NE(vide[i], avant[i]) << "question " << i + 1 << " not reset";
            }
        }
        if (version > 22) {
            flux.SetPosition(0);
            c.p.LoadRecordFromStream(flux);
        } else {
            c.p.Actualise(1);
        }
        // Sub-questionnaire and program questions have no cell: the reset
        // status stays theirs.
        EXPECT_EQ(c.Reponses().mid(0, 13), avant.mid(0, 13));
        // The computed text is padded with spaces, which simplified() reduces to one. The 1 is the
        // status and 5,00 the result of 2+3.
        EXPECT_EQ(avant[12].simplified(), QStringLiteral("1| 5,00"));
    }
}

TEST(TvultarParam, ExplodingAClosedQuestionAndUndoingIt)
{
    TvultarParam p;
    p.SetVersion(23);
    p.AjouteVraiChamps(Quali(2, 3));
    p.AjouteVraiChamps(New<TvultarQuanti>());
    p.CreerBuffer();

    EXPECT_EQ(p.Eclater(2, {}), -1); // not a closed question
    // The numbers are used in pairs, the value for a chosen label and then for one not chosen: R1
    // gets 5 and -1. R2 gets 7 and, as the list ends there, 0. R3 gets the defaults 1 and 0.
    EXPECT_EQ(p.Eclater(1, {5.0, -1.0, 7.0}), 3);
    EXPECT_EQ(p.Eclater(1, {}), -1); // already exploded
    ASSERT_EQ(p.NBChamps(), 5);
    struct Attendu
    {
        double oui, non;
        const char* titre;
    };
    const Attendu attendus[] = {{5.0, -1.0, "V1: R1"}, {7.0, 0.0, "V1: R2"}, {1.0, 0.0, "V1: R3"}};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        // The new questions follow the existing ones, so labels R1 to R3 become questions 3 to 5.
        auto* e = dynamic_cast<TVultarQualiEclate*>(p.GetQuestion(3 + j));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Origine, &Q(p, 1));
        EXPECT_EQ(e->Numero, j + 1);
        EXPECT_DOUBLE_EQ(e->oui, attendus[j].oui);
        EXPECT_DOUBLE_EQ(e->non, attendus[j].non);
        ASSERT_EQ(e->FTitre.Count(), 1);
        EXPECT_EQ(e->FTitre.Strings(0), QString::fromUtf8(attendus[j].titre));
    }
    // An exploded answer takes its value when the record is read.
    Donne(Q(p, 1), {2});
    TMemoryStream flux;
    p.SaveRecordToStream(flux);
    flux.SetPosition(0);
    p.LoadRecordFromStream(flux);
    // Code 2 was chosen, so the question for R2 gives its first value, 7, and the one for R1 its
    // second, -1.
    EXPECT_DOUBLE_EQ(p.GetQuestion(4)->GetAsreal(), 7.0);
    EXPECT_DOUBLE_EQ(p.GetQuestion(3)->GetAsreal(), -1.0);

    EXPECT_FALSE(p.DeEclater(2));
    // Undoing removes the three added questions from both the file order and the display order. A
    // second attempt is refused, as is one on a question that was not exploded.
    EXPECT_TRUE(p.DeEclater(1));
    EXPECT_EQ(p.NBChamps(), 2);
    EXPECT_EQ(p.NbQuestionsAffichage(), 2);
    EXPECT_FALSE(p.DeEclater(1));
}

TEST(TvultarParamLifecycle, SavedQuestionnaireReopensWithItsLayout)
{
    for (quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString nom = dir.filePath(QStringLiteral("ENQ"));
        qint32 taille = 0;
        {
            TvultarParam p;
            p.SetNom(nom);
            p.SetVersion(version);
            TroisQuestions(p);
            p.CreerBuffer();
            p.sauvegarde(version);
            taille = p.TailleIndividu;
        }
        TvultarParam p;
        p.SetNom(nom);
        QList<qint32> codes;
        p.SetOnError([&](TvultarParam*, qint32 code, const QString&) { codes.append(code); });
        // The count is available before opening because it is read from the file. That read may
        // report codes of its own, so the list is cleared before the opening is tested.
        EXPECT_EQ(p.NBChamps(), 3); // read from the closed file's header
        codes.clear();

        // Installed after the header has been read, so the counters cover only the opening and
        // closing below.
        Fabriques f;
        p.SetEstOuvert(true);
        ASSERT_TRUE(p.EstOuvert());
        // Opening a version 21 file reports code 1 and succeeds all the same, so a handler must
        // not take that code as proof of failure.
        EXPECT_EQ(codes, version < 22 ? QList<qint32>{1} : QList<qint32>{});
        EXPECT_EQ(p.Version(), version);
        EXPECT_EQ(p.NBChamps(), 3);
        EXPECT_EQ(p.TailleIndividu, taille);
        if (version < 22) {
            EXPECT_EQ(p.TailleIndividu, 13);
            EXPECT_EQ(p.QuestionFichier(2)->PosBuffer(), 9);
            EXPECT_NE(p.Buffer(), nullptr);
        } else {
            EXPECT_EQ(p.Buffer(), nullptr);
        }
        EXPECT_EQ(p.GetQuestion(2), p.QuestionFichier(1));
        EXPECT_EQ(p.QuestionFichier(0)->Owner(), static_cast<IQuestionOwner*>(&p));
        EXPECT_EQ(f.j.ouvertures, 1); // the metadata store; no memo question here

        p.SetEstOuvert(false);
        EXPECT_FALSE(p.EstOuvert());
        EXPECT_EQ(p.NbQuestionsFichier(), 0);
        EXPECT_EQ(p.NbQuestionsAffichage(), 0);
        EXPECT_EQ(p.Buffer(), nullptr);
        EXPECT_EQ(f.j.fermetures, 1);
    }
}

TEST(TvultarParamRecord, RecordLongerThanItsSlotIsRefusedBeforeWriting)
{
    TvultarParam p;
    p.SetVersion(23);
    auto texte = New<TVultarMetaData>();
    texte->Data().SetTypeData(2); // a text value writes more than its cell width
    texte->SetString(QStringLiteral("abc"));
    p.AjouteVraiChamps(std::move(texte));
    p.CreerBuffer();
    TMemoryStream flux;
    // Four bytes already in the stream give the failed save something to preserve: the size must
    // still be 4 afterwards.
    StreamWriteInt32(flux, 5);
    // The three-letter text writes 523 bytes where the layout counted 519. The excess has to be
    // noticed before the target stream is touched, or a misplaced record would be left in it.
    EXPECT_THROW(p.SaveRecordToStream(flux), Exception);
    EXPECT_EQ(flux.Size(), 4); // nothing written
}

TEST(TvultarParam, DisplayOrderAndShortLabelsFollowTheirSwitches)
{
    TvultarParam p;
    TroisQuestions(p);
    p.CreerBuffer();
    // Rotation may have permuted the display order; switching the syntax
    // handling puts it back to the file order.
    p.QuestionFichier(0)->NumGr = 2;
    // Besides restoring the order, this renumbers NumeroL2 from 0 and sets NumGr back to -1, which
    // undoes the 2 given to the first question.
    p.SetGereStx(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.QuestionAffichage(i), p.QuestionFichier(i));
        EXPECT_EQ(p.QuestionFichier(i)->NumeroL2, i);
        EXPECT_EQ(p.QuestionFichier(i)->NumGr, -1);
    }
    // The switch is passed on to the questions already present, not just remembered for later
    // ones.
    p.SetLibCourt(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.QuestionFichier(i)->LibCourt);
}

TEST(TvultarParamLifecycle, OpenByHandleReadsAnOldLayoutFileAndLeavesTheHandleOpen)
{
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("ENQ"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetVersion(21);
        TroisQuestions(p);
        p.CreerBuffer();
        p.sauvegarde(21);
    }
    // Declared before the questionnaire, so the handle outlives it. The caller owns it, and the
    // questionnaire only reads through it.
    TFileStream fichier(nom + QStringLiteral(".P"), TFileStream::fmOpenRead);
    // An arbitrary position: opening by handle has to find the start of the file by itself.
    fichier.SetPosition(100);
    TvultarParam p;
    p.SetNom(nom);
    // A null handle is accepted and leaves the questionnaire closed, without an exception.
    p.OpenByHandle(nullptr);
    EXPECT_FALSE(p.EstOuvert());
    p.OpenByHandle(&fichier);
    EXPECT_TRUE(p.EstOuvert());
    EXPECT_EQ(p.NBChamps(), 3);
    EXPECT_EQ(p.TailleIndividu, 13);
    fichier.SetPosition(0); // still usable
}

TEST(TvultarParamLifecycle, UnreadableFileLeavesNoQuestionsBehind)
{
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("ENQ"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetVersion(21);
        TroisQuestions(p);
        p.CreerBuffer();
        p.sauvegarde(21);
    }
    // The second record's type code becomes one no class has.
    QFile f(nom + QStringLiteral(".P"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray octets = f.readAll();
    // The second record starts at 16267 plus a three-byte number, lowest byte first, at offsets
    // 283 to 285; bytes 16, 1 and 0 would give 272 and a start of 16539. The casts to quint8 keep
    // a byte above 127 from becoming negative where char is signed.
    const int debut2 =
        16267 + int(quint8(octets[283]) | (quint8(octets[284]) << 8) | (quint8(octets[285]) << 16));
    octets[debut2 + 6] = char(99);
    // Reading everything left the position at the end. Going back to 0 makes the write replace the
    // bytes instead of appending them, and the length stays the same.
    f.seek(0);
    f.write(octets);
    f.close();

    TvultarParam p;
    p.SetNom(nom);
    // The first record is still intact, so a question can already have been read when the second
    // one fails. The opening must drop it before letting the exception out.
    EXPECT_THROW(p.SetEstOuvert(true), Exception);
    EXPECT_FALSE(p.EstOuvert());
    EXPECT_EQ(p.NbQuestionsFichier(), 0);
    EXPECT_EQ(p.NbQuestionsAffichage(), 0);
}

// What each computed question reads, in file order: a range whole, a text
// screen with its "{LINK}" continuation, a display position where a
// function counts them; and what follows a change: every computed question
// reading it, however far down, one reading the clock, one renewed, and
// none other (not one whose formula data entry refuses: it keeps its
// value). Q1 closed, Q2 a text continued by Q3, Q4 and Q5 numbers;
// screens 1 Q1, 2 Q2 and Q3, 3 Q4, 4 Q5, 5 Q6 and so on.
TEST(TvultarParamScores, WhatEachComputedQuestionReadsAndWhatFollowsAChange)
{
    TvultarParam p;
    p.SetUseLink(true);
    auto q1 = New<TvultarQuali>();
    q1->NbrRep = 1;
    q1->FReponses.Add(QStringLiteral("Oui"));
    q1->FReponses.Add(QStringLiteral("Non"));
    p.AjouteVraiChamps(std::move(q1));
    // The "{LINK}" title joins Q3 to Q2's screen, so the five questions occupy four screens and
    // later screen numbers run one behind question numbers.
    for (const char* titre : {"Nom ?", "{LINK}"}) {
        auto texte = New<TvultarTexte>();
        texte->FTitre.Add(QString::fromLatin1(titre));
        p.AjouteVraiChamps(std::move(texte));
    }
    p.AjouteVraiChamps(New<TvultarQuanti>());
    p.AjouteVraiChamps(New<TvultarQuanti>());
    struct Cas
    {
        const char* formule;
        std::vector<qint32> lues; // 1-based, file order
        bool horloge = false;
        bool refusee = false;
    };
    // V followed by a number names a screen in most rows, so V3 is Q4 and V8 is Q9. Inside REPONDU
    // the same V3 counts display positions and means Q3. SCOREMAX needs no answer, so its row
    // reads nothing.
    const Cas cas[] = {
        {"S1", {1}},                // Q6
        {"V2+V3", {2, 3, 4}},       // Q7: screen 2 is Q2 and Q3
        {"MIN(V3:V4)", {4, 5}},     // Q8
        {"V5*2", {6}},              // Q9: screen 5 is Q6
        {"V8-1", {9}},              // Q10, through Q9 and Q6
        {"A+V4", {5}, true},        // Q11
        {"REPONDU(V3)", {3}},       // Q12: display position 3
        {"SCOREMAX(S1)+1", {}},     // Q13
        {"V1*2+", {}, false, true}, // Q14: data entry refuses it
    };
    for (const Cas& c : cas) {
        auto calcul = New<TvultarCalcul>();
        calcul->SetFormule(QString::fromUtf8(c.formule));
        p.AjouteVraiChamps(std::move(calcul));
    }
    p.CreerBuffer();
    const auto& lectures = p.LecturesCalculs();
    // There is one entry per question, computed or not, in file order. The size is asserted first
    // because the loops below index into it.
    ASSERT_EQ(lectures.size(), size_t(5 + std::size(cas)));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(lectures[i].Lues.empty() && !lectures[i].Horloge) << "Q" << i + 1;
    for (size_t i = 0; i < std::size(cas); ++i) {
        std::vector<qint32> lues;
        // The indexes read are counted from 0, and one is added to match the question numbers in
        // the table.
        for (qint32 k : lectures[5 + i].Lues)
            lues.push_back(k + 1);
        EXPECT_EQ(lues, cas[i].lues) << "Q" << 6 + i << " " << cas[i].formule;
        EXPECT_EQ(lectures[5 + i].Horloge, cas[i].horloge) << "Q" << 6 + i;
        EXPECT_EQ(lectures[5 + i].Refusee, cas[i].refusee) << "Q" << 6 + i;
    }

    // Turns lists of question numbers into one flag per question, asks which computations follow,
    // and turns the flags back into numbers. The first list is for changed answers, the second for
    // questions renewed on request.
    const auto suivent = [&](std::vector<qint32> changees, std::vector<qint32> renouvelees) {
        std::vector<bool> c(lectures.size(), false), r(lectures.size(), false);
        for (qint32 k : changees)
            c[size_t(k - 1)] = true;
        for (qint32 k : renouvelees)
            r[size_t(k - 1)] = true;
        std::vector<qint32> l;
        const std::vector<bool> s = p.CalculsSuivants(c, r);
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i])
                l.push_back(qint32(i + 1));
        return l;
    };
    // Q11 reads the clock, so it is due even when nothing has changed, and it appears in each of
    // the following results.
    EXPECT_EQ(suivent({}, {}), (std::vector<qint32>{11}));
    // The change travels along the chain: Q6 reads Q1, Q9 reads Q6 and Q10 reads Q9. Q14 also
    // mentions V1 but stays out, because its formula is refused.
    EXPECT_EQ(suivent({1}, {}), (std::vector<qint32>{6, 9, 10, 11}));
    EXPECT_EQ(suivent({5}, {}), (std::vector<qint32>{8, 11}));
    EXPECT_EQ(suivent({3}, {}), (std::vector<qint32>{7, 11, 12}));
    // A renewed question is itself in the result, followed by those reading it: Q9, then Q10. A
    // changed question, as in the calls above, is not listed itself.
    EXPECT_EQ(suivent({}, {9}), (std::vector<qint32>{9, 10, 11}));

    // Read again once a formula changes.
    dynamic_cast<TvultarCalcul*>(p.QuestionFichier(12))->SetFormule(QStringLiteral("V1"));
    // Index 12 is Q13, which read nothing before. With the formula V1 it reads Q1, index 0, and no
    // call other than SetFormule was needed to refresh the result.
    EXPECT_EQ(p.LecturesCalculs()[12].Lues, (std::vector<qint32>{0}));
}
