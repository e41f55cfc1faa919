// Building a document from a classic questionnaire.
#include "elementsconversion.h"
#include "questionnairesessai.h"

#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "platform/winpath.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/document/avancementconversion.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Shared bench for the conversion tests: each test gets an empty temporary folder, an empty
// document and a recorder for the message boxes. The usual path is to build questions in memory,
// write them with EcrireQuestionnaire, load the file through LoadVultar, then compare the element
// classes, labels and numbers with expected lists. Messages are checked through the recorder's
// log, so a test can tell a silent omission from a reported one.
class ChargeVultar : public ::testing::Test
{
protected:
    // Elements are created by class name, so their classes must be registered before any test
    // converts something. A class left out is reported in a message box and its question gets no
    // element, which would upset the expected lists.
    void SetUp() override { RegisterElementsConversion(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }

    // The document's entries as class names (answers left out).
    QStringList Classes() const
    {
        // An answer is a node whose parent index is zero or more, so keeping the nodes with a
        // negative parent leaves the top-level elements in document order. Positions in this list
        // therefore differ from GetObjetDV indexes as soon as a closed question with answers comes
        // earlier.
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.GetNode(i)->Pere() < 0)
                classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }

    // Declared first and so destroyed last: the document and the message recorder are gone before
    // the folder and its files are removed.
    QTemporaryDir dir;
    TLDVNode doc;
    ScriptedMessageBoxes boites;
};

TEST_F(ChargeVultar, EachClassicQuestionClassGivesItsElement)
{
    // One row per kind of question. The question is held as a factory rather than an object,
    // because ChargeVultarQuestion needs a fresh one for each row while the table itself stays
    // constant.
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TVultarQuestion>()> question;
        bool ancien;
        QString classe; // empty: no element
        bool message;
    };
    // Builds a factory for a closed question with the four flags in the order Enrichie, rotation,
    // classement, Ordonne. The inner lambda must capture by value, since it runs after this call
    // has returned and its parameters are gone.
    const auto fermee = [](quint8 nbrRep, bool e, bool r, bool c, bool o) {
        return [=] {
            auto q = QualiEssai(QStringLiteral("Q"), nbrRep);
            q->Enrichie = e;
            q->rotation = r;
            q->classement = c;
            q->Ordonne = o;
            return std::unique_ptr<TVultarQuestion>(std::move(q));
        };
    };
    // Wraps a bare factory so that the question comes out with a title line, as the closed ones
    // made by QualiEssai do. It converts the result to the base pointer, which lets one table hold
    // every kind.
    const auto de = [](auto fabrique) {
        return [=] {
            std::unique_ptr<TVultarQuestion> q = fabrique();
            q->FTitre.Add(QStringLiteral("Q"));
            return q;
        };
    };
    // The four flags together give TDVTransition when the maximum answer count is 0; with a count
    // of 1, or with one flag missing, the result stays TDVQuali. An empty class means no element,
    // and the last column separates the two ways of getting there: a key variable is dropped
    // silently, while a program or identifier question is dropped with a message. The key variable
    // gets an element once the old sub-questionnaire mode is on.
    const std::vector<Cas> cas = {
        {"single choice", fermee(1, true, true, true, true), false, QStringLiteral("TDVQuali"), false},
        {"three flags", fermee(0, true, true, true, false), false, QStringLiteral("TDVQuali"), false},
        {"four flags", fermee(0, true, true, true, true), false, QStringLiteral("TDVTransition"), false},
        {"numeric", de([] { return New<TvultarQuanti>(); }), false, QStringLiteral("TDVQuanti"), false},
        {"date", de([] { return New<TvultarDate>(); }), false, QStringLiteral("TDVDate"), false},
        {"time", de([] { return New<TvultarHeure>(); }), false, QStringLiteral("TDVHeure"), false},
        {"computed", de([] { return New<TvultarCalcul>(); }), false, QStringLiteral("TDVCalcul"), false},
        {"wide text", de([] { return New<TVultarWideText>(); }), false, QStringLiteral("TDVTexte"), false},
        {"key variable", de([] { return New<TvultarVarClef>(); }), false, QString(), false},
        {"key variable, old", de([] { return New<TvultarVarClef>(); }), true, QStringLiteral("TDVVarClef"),
         false},
        {"program", de([] { return New<TvultarProg>(); }), false, QString(), true},
        {"guid", de([] { return New<TVultarGUID>(); }), false, QString(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The document is shared by all the rows, so the mode is set on each turn; otherwise the
        // old mode of one row would carry over to the next.
        doc.SetLoadAncienSousQuestionnaire(c.ancien);
        // The log grows over the whole test. Remembering its size lets each row count its own
        // messages.
        const int avant = boites.Log().size();
        // The question must outlive the conversion here: its class name is needed again below to
        // build the expected message.
        std::unique_ptr<TVultarQuestion> q = c.question();
        std::unique_ptr<TObjetDV> element = doc.ChargeVultarQuestion(q.get());
        // A null element is turned into an empty string, which lets the "no element" rows use the
        // same comparison as the others.
        EXPECT_EQ(element ? element->ClassName() : QString(), c.classe);
        // Asserted rather than expected, because the text checks below read the last entry of the
        // log and would otherwise look at nothing or at an earlier row's message.
        ASSERT_EQ(boites.Log().size() - avant, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boites.Log().last().Text,
                      QStringLiteral("Le type de question Vultar n'est pas géré ou inconnu. (%1)")
                          .arg(q->ClassName()));
            EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Information"));
        }
    }
}

TEST_F(ChargeVultar, TheChoiceKindFollowsTheMaximumAnswerCount)
{
    // A maximum of 1 gives a single choice. Both 0 and 3 give tqlimite, so 0 is not treated as a
    // single choice nor as a question without answers.
    for (const quint8 nbrRep : {quint8(1), quint8(0), quint8(3)}) {
        SCOPED_TRACE(nbrRep);
        auto q = QualiEssai(QStringLiteral("Choix"), nbrRep);
        auto element = doc.ChargeVultarQuestion(q.get());
        auto* quali = dynamic_cast<TDVQuali*>(element.get());
        ASSERT_NE(quali, nullptr);
        EXPECT_EQ(quali->RepQuali(), nbrRep == 1 ? TTypeRepQuali::tqUneSeule : TTypeRepQuali::tqlimite);
        EXPECT_EQ(quali->Libelle(), QStringLiteral("Choix"));
        // QualiEssai is called without labels here and supplies two answers of its own; each
        // becomes a child of the element.
        EXPECT_EQ(quali->Count(), 2);
    }
}

TEST_F(ChargeVultar, LinkedTextQuestionsWidenTheTextBeforeThem)
{
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
    // Each continuation adds its width to the text before it: 10 + 5 + 5 + 20 = 40. The next
    // question has a real title, so it starts an element of its own and keeps its width of 30.
    for (const qint32 largeur : {5, 5, 20})
        questions.push_back(TexteEssai(QStringLiteral("{LINK}"), largeur));
    questions.push_back(TexteEssai(QStringLiteral("Ville"), 30));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    // Five questions give two text elements, the three continuations having been folded away. The
    // final TDVQuali comes from no question: it is the empty choice that the conversion puts at
    // the end of a document.
    ASSERT_EQ(Classes(), (QStringList{QStringLiteral("TDVTexte"), QStringLiteral("TDVTexte"),
                                      QStringLiteral("TDVQuali")}));
    // The class list asserted above is what allows the cast results to be used without a null
    // check. Text elements have no answers here, so indexes 0 and 1 are also their places in that
    // list.
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(0))->NbCaracteres(), 40);
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(1))->NbCaracteres(), 30);
}

// The one waiting for a conversion is told of each of the study's
// questions read, then of the walk and of the references: forward only, to
// the end; a conversion nobody waits for runs as it is.
TEST_F(ChargeVultar, TheOneWaitingIsToldOfEachQuestionReadThenOfTheLastTwoSteps)
{
    // Six questions, the third being a continuation. It gets no element of its own but is still
    // read, and so still counts as a step of the progress.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    for (int k = 1; k <= 6; ++k)
        questions.push_back(TexteEssai(k == 3 ? QStringLiteral("{LINK}") : QStringLiteral("T%1").arg(k), 10));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    std::vector<std::pair<qint32, qint32>> dits;
    {
        // The listener is in force for the lifetime of this object, hence the block around it:
        // once the block ends, conversions report to nobody.
        const AvancementConversion suivi(
            [&dits](qint32 fait, qint32 total) { dits.emplace_back(fait, total); });
        ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
        // A conversion inside another wait is told to the innermost one only.
        std::vector<std::pair<qint32, qint32>> interieurs;
        {
            // Opened while the outer listener is alive, this one takes over the reports until its
            // own block ends. If the outer one were told too, its list would hold more than eight
            // pairs and the final comparison would fail.
            const AvancementConversion interieur(
                [&interieurs](qint32 fait, qint32 total) { interieurs.emplace_back(fait, total); });
            TLDVNode autre;
            ASSERT_TRUE(autre.LoadVultar(Chemin(QStringLiteral("quest.p"))));
        }
        // Six questions read plus the walk and the references make 8 reports.
        EXPECT_EQ(interieurs.size(), 8u);
    }
    // The expected reports are (1, 8), (2, 8) up to (8, 8): the total is known from the first
    // report and stays the same, and no step is skipped or told twice.
    std::vector<std::pair<qint32, qint32>> attendus;
    for (qint32 k = 1; k <= 8; ++k)
        attendus.emplace_back(k, 8);
    EXPECT_EQ(dits, attendus);

    // Nobody waiting any more.
    TLDVNode seul;
    // The list is compared again after this load. It must still hold the same eight pairs, which
    // shows that the ended listener is no longer called.
    EXPECT_TRUE(seul.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    EXPECT_EQ(dits, attendus);
}

// The document numbers what it has elements for: each question of the
// questionnaire must be found under its own element's number, and each
// element must lead back to its question, whatever the conversion left out,
// folded or kept whole; a question the document shows that has none is
// named. Kinds: C closed, D date, I identifier, T text, L a "{LINK}"
// continuation, N number, P program question (no element either).
TEST_F(ChargeVultar, EachQuestionIsFoundUnderItsOwnElementsNumber)
{
    // Both directions are given for each row. In the first list -1 means that the question has no
    // element; in the second 0 means that the element shows no question.
    struct Cas
    {
        const char* nom;
        const char* questions;          // read by the questionnaire
        const char* convertis;          // the questions the document was made from
        bool donnees;                   // a data file beside the study at conversion
        QList<qint32> numeros;          // item n-1: element number of question n
        QList<qint32> questionsDe;      // item k-1: the question element k shows
        // Having no element is not enough to be named: an identifier or program question that the
        // conversion drops is expected at -1 in the first list and yet absent from this one.
        QList<qint32> sansElement = {}; // the questions named
    };
    const std::vector<Cas> cas = {
        {"identifier, linked text, before data", "CITLN", "CITLN", false, {1, -1, 2, 2, 3}, {1, 3, 5, 0}},
        {"identifier, linked text, after data", "CITLN", "CITLN", true, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"a link after a number stands alone", "CNLT", "CNLT", false, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"program question", "CPN", "CPN", false, {1, -1, 2}, {1, 3, 0}},
        // The first continuation after a question that is no text gets an
        // element of its own, and the second one is folded into it.
        {"two continuations after a number", "PNLLD", "PNLLD", false, {-1, 1, 2, 2, 3}, {2, 3, 5, 0}},
        {"three continuations after a program question",
         "PLLLN",
         "PLLLN",
         false,
         {-1, 1, 1, 1, 2},
         {2, 5, 0}},
        {"two continuations after a number, after data",
         "PNLLD",
         "PNLLD",
         true,
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5}},
        // A document of another questionnaire: its second element is a
        // text titled as this questionnaire's number, its third a number
        // titled otherwise; neither shows the number, which is plain.
        {"another questionnaire's document", "CN", "CTN", false, {1, -1}, {1, 0, 0}, {2}},
    };
    // Titles carry the question's position, so no two titled questions in a file share one.
    // Continuations are the exception, since their title must be exactly "{LINK}" to be
    // recognised. The letter P falls to the default branch.
    const auto fais = [](QChar genre, qint32 k) -> std::unique_ptr<TVultarQuestion> {
        const QString titre = QStringLiteral("Question %1").arg(k);
        switch (genre.toLatin1()) {
        case 'C':
            return QualiEssai(titre, 1);
        case 'T':
            return TexteEssai(titre, 10);
        case 'L':
            return TexteEssai(QStringLiteral("{LINK}"), 10);
        case 'N': {
            auto q = New<TvultarQuanti>();
            q->FTitre.Add(titre);
            return q;
        }
        case 'D': {
            auto q = New<TvultarDate>();
            q->FTitre.Add(titre);
            return q;
        }
        case 'I': {
            auto q = New<TVultarGUID>();
            q->FTitre.Add(titre);
            return q;
        }
        default: {
            auto q = New<TvultarProg>();
            q->FTitre.Add(titre);
            return q;
        }
        }
    };
    // Walks the letters up to the string's terminating zero. The counter starts at 1 because it
    // also goes into the titles, which must match the question numbers used in the expected lists.
    const auto ecrit = [&](const QString& fichier, const char* genres) {
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        for (qint32 k = 1; genres[k - 1]; ++k)
            questions.push_back(fais(QChar::fromLatin1(genres[k - 1]), k));
        EcrireQuestionnaire(fichier, std::move(questions));
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each row gets a folder of its own. In a shared one, the data file made for one row would
        // sit beside the next row's study and change how it is converted.
        const QString dossier = Chemin(QStringLiteral("cas%1").arg(++i));
        QDir().mkpath(dossier);
        const QString fichier = QDir(dossier).filePath(QStringLiteral("quest.p"));
        ecrit(fichier, c.convertis);
        // An empty file is enough: it is its presence beside the study that counts. It has to be
        // there before LoadVultar runs, as the choice between folding and keeping everything is
        // made during the conversion.
        if (c.donnees) {
            QFile donnees(QDir(dossier).filePath(QStringLiteral("quest.S001")));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(fichier));
        // Replacing the classic file after the document is loaded leaves the document made from
        // one questionnaire and the numbers asked about another. The rows where both strings are
        // equal keep the file as converted.
        if (qstrcmp(c.questions, c.convertis) != 0)
            ecrit(fichier, c.questions);
        const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
        QList<qint32> numeros, questionsDe;
        // Question numbers start at 1 here, so entry 0 of the collected list belongs to question
        // 1.
        for (qint32 n = 1; n <= prm->NbQuestionsAffichage(); ++n)
            numeros << document.NoElementDeQuestion(*prm, n);
        // Runs over the length of the expected list rather than the number of questions, which
        // lets a row also ask about numbers that lead to no question.
        for (qint32 k = 1; k <= c.questionsDe.size(); ++k)
            questionsDe << document.QuestionDeNoElement(*prm, k);
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(questionsDe, c.questionsDe);
        EXPECT_EQ(document.QuestionsSansMiseEnForme(*prm), c.sansElement);
    }
}

// The document and its questionnaire changed one without the other: each
// question is found under the element made for it, by its kind and title,
// wherever it went; a question the document has no element of its own for
// any more has none (shown plain) and is named; an element whose question
// left has none. A "{LINK}" continuation the document shows apart stays
// apart when the classic file written from the document puts it right
// after a text.
// The pairing of a document's elements with a questionnaire's questions is
// kept for the questionnaire last asked about. Another questionnaire, made
// where the first one was freed (the same address, as many questions, the
// document unchanged), is paired anew: before, it was given the freed one's
// questions (wrong numbers, or a crash when the way back read them).
TEST_F(ChargeVultar, AQuestionnaireMadeWhereAnotherWasFreedIsPairedAnew)
{
    // Writes the same two questions in one order or the other, each file in its own folder. With
    // equal counts, kinds and titles, the two questionnaires differ in order alone, so a pairing
    // wrongly kept from the first would give plausible but swapped numbers.
    const auto ecrit = [&](const QString& nom, bool fermeeDabord) {
        QDir().mkpath(Chemin(nom));
        const QString fichier = QDir(Chemin(nom)).filePath(QStringLiteral("quest.p"));
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        auto nombre = New<TvultarQuanti>();
        nombre->FTitre.Add(QStringLiteral("Combien"));
        if (fermeeDabord)
            questions.push_back(QualiEssai(QStringLiteral("Laquelle"), 1));
        questions.push_back(std::move(nombre));
        if (!fermeeDabord)
            questions.push_back(QualiEssai(QStringLiteral("Laquelle"), 1));
        EcrireQuestionnaire(fichier, std::move(questions));
        return fichier;
    };
    const QString a = ecrit(QStringLiteral("a"), true);
    const QString b = ecrit(QStringLiteral("b"), false);
    TLDVNode document;
    ASSERT_TRUE(document.LoadVultar(a));
    // An optional holds its value inside itself, so destroying the questionnaire and building
    // another puts the second at exactly the same address. Separate allocations would make that a
    // matter of chance.
    std::optional<TvultarParam> place;
    const auto ouvre = [&](const QString& fichier) {
        // The old questionnaire is destroyed before the new one is built in its place. Any pointer
        // obtained earlier now designates the new object.
        place.reset();
        place.emplace();
        place->SetNom(fichier);
        place->SetExtension(QFileInfo(fichier).suffix());
        place->SetGereStx(true);
        place->SetFichierStx(true);
        // Opening comes last: the name, extension and syntax-file settings above must be in place
        // when the file is read.
        place->SetEstOuvert(true);
        return &*place;
    };
    TvultarParam* prm = ouvre(a);
    // These calls are not mere checks: they make the document work out and keep its pairing with
    // the first questionnaire, which the second part of the test depends on.
    EXPECT_EQ(document.QuestionDeNoElement(*prm, 1), 1);
    EXPECT_EQ(document.QuestionDeNoElement(*prm, 2), 2);
    TvultarParam* autre = ouvre(b);
    // Makes sure the situation under test has really arisen. With two different addresses the
    // checks below would pass without proving anything.
    ASSERT_EQ(autre, prm) << "the second questionnaire is made in the first one's place";
    // The document was made from the first file, so its element 1 is the closed question and
    // element 2 the number. In the second file the number comes first: element 1 must lead to
    // question 2 and element 2 to question 1, and the way back must agree.
    EXPECT_EQ(document.QuestionDeNoElement(*autre, 1), 2) << "the closed question is the second one here";
    EXPECT_EQ(document.QuestionDeNoElement(*autre, 2), 1);
    EXPECT_EQ(document.NoElementDeQuestion(*autre, 1), 2);
    EXPECT_EQ(document.NoElementDeQuestion(*autre, 2), 1);
}

TEST_F(ChargeVultar, EachQuestionKeepsItsOwnElementWhateverChangedOnOneSide)
{
    using Question = std::pair<char, const char*>;
    // A row gives the questions converted, then those found in the file afterwards. The expected
    // numbers are those of the document, which is not changed between the two.
    struct Cas
    {
        const char* nom;
        QList<Question> convertis; // the questions the document was made from
        QList<Question> questions; // the questionnaire read with it
        QList<qint32> numeros;     // item n-1: element number of question n
        QList<qint32> sansElement; // the questions named
    };
    // In "moved", the text was converted third and is now first, so the list starts with 3. In
    // "deleted", the text stays at element 3 although it is now question 2: elements are not
    // renumbered to fill the gap. In the replaced and changed-kind rows, a match needs both kind
    // and title, so the newcomer gets -1 and is named instead of taking over an element that fits
    // by position. In the last row the continuation keeps element 2 and is not folded into the
    // inserted text.
    const std::vector<Cas> cas = {
        {"none", {{'C', "a"}, {'N', "b"}, {'T', "c"}}, {{'C', "a"}, {'N', "b"}, {'T', "c"}}, {1, 2, 3}, {}},
        {"inserted",
         {{'C', "a"}, {'N', "b"}, {'T', "c"}},
         {{'C', "a"}, {'N', "x"}, {'N', "b"}, {'T', "c"}},
         {1, -1, 2, 3},
         {2}},
        {"deleted", {{'C', "a"}, {'N', "b"}, {'T', "c"}}, {{'C', "a"}, {'T', "c"}}, {1, 3}, {}},
        {"moved", {{'C', "a"}, {'N', "b"}, {'T', "c"}}, {{'T', "c"}, {'C', "a"}, {'N', "b"}}, {3, 1, 2}, {}},
        {"two of a kind swapped", {{'N', "a"}, {'N', "b"}}, {{'N', "b"}, {'N', "a"}}, {2, 1}, {}},
        // Inserted and deleted in the same place, of the same kind: the
        // element left is the deleted question's.
        {"one replaced by another",
         {{'C', "a"}, {'N', "b"}, {'T', "c"}},
         {{'C', "a"}, {'N', "x"}, {'T', "c"}},
         {1, -1, 3},
         {2}},
        {"a kind changed", {{'C', "a"}, {'N', "b"}}, {{'C', "a"}, {'T', "b"}}, {1, -1}, {2}},
        {"continuations folded",
         {{'T', "a"}, {'L', ""}, {'L', ""}, {'N', "b"}},
         {{'T', "a"}, {'L', ""}, {'L', ""}, {'N', "b"}},
         {1, 1, 1, 2},
         {}},
        {"a continuation after a number",
         {{'N', "a"}, {'L', ""}, {'T', "b"}},
         {{'N', "a"}, {'L', ""}, {'T', "b"}},
         {1, 2, 3},
         {}},
        {"a text inserted before a continuation",
         {{'N', "a"}, {'L', ""}},
         {{'N', "a"}, {'T', "x"}, {'L', ""}},
         {1, -1, 2},
         {2}},
    };
    // The title given in a row is ignored for a continuation, which is written as "{LINK}"
    // whatever the pair holds. The default branch is the numeric question.
    const auto ecrit = [](const QString& fichier, const QList<Question>& liste) {
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        for (const auto& [genre, titre] : liste) {
            const QString t = QString::fromLatin1(titre);
            switch (genre) {
            case 'C':
                questions.push_back(QualiEssai(t, 1));
                break;
            case 'T':
                questions.push_back(TexteEssai(t, 10));
                break;
            case 'L':
                questions.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
                break;
            default: {
                auto q = New<TvultarQuanti>();
                q->FTitre.Add(t);
                questions.push_back(std::move(q));
            }
            }
        }
        EcrireQuestionnaire(fichier, std::move(questions));
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = Chemin(QStringLiteral("edite%1").arg(++i));
        QDir().mkpath(dossier);
        const QString fichier = QDir(dossier).filePath(QStringLiteral("quest.p"));
        ecrit(fichier, c.convertis);
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(fichier));
        // The file is overwritten after the conversion and the document is not reloaded; this
        // stands for a questionnaire edited on its own. The questionnaire must therefore be read
        // after this line.
        ecrit(fichier, c.questions);
        const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
        QList<qint32> numeros;
        for (qint32 n = 1; n <= prm->NbQuestionsAffichage(); ++n)
            numeros << document.NoElementDeQuestion(*prm, n);
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(document.QuestionsSansMiseEnForme(*prm), c.sansElement);
    }
}

// A continuation the document shows apart (after a number), the number
// then deleted in the document and the document saved with its classic
// file: the continuation now follows a text in the questionnaire, and is
// still shown by its own element; every later question by its own.
TEST_F(ChargeVultar, AContinuationShownApartStaysApartOnceTheClassicFileIsWrittenAgain)
{
    // The continuation follows a number, so it cannot widen a text and gets its own element.
    // Removing that number later brings it right behind "Adresse", where a fresh conversion would
    // fold it.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
    auto nombre = New<TvultarQuanti>();
    nombre->FTitre.Add(QStringLiteral("Étage"));
    questions.push_back(std::move(nombre));
    questions.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
    questions.push_back(QualiEssai(QStringLiteral("Date de la visite"), 1));
    auto age = New<TvultarQuanti>();
    age->FTitre.Add(QStringLiteral("Âge"));
    questions.push_back(std::move(age));
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    EcrireQuestionnaire(fichier, std::move(questions));
    {
        // The block ends this document before the saved one is loaded, so the checks below rest on
        // what the files hold and not on anything kept in memory.
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(fichier));
        // Questions are numbered from 1 here: this removes the number "Étage" standing between the
        // text and the continuation.
        ASSERT_TRUE(document.DeleteQuestion(2));
        // The true argument has the classic file written again along with the document, so both
        // lose the question.
        ASSERT_TRUE(document.SaveToFile(Chemin(QStringLiteral("quest.fge")), true, false, dir.path()));
    }
    const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
    // Five questions less the deleted one. This confirms that the classic file was rewritten; with
    // the old file the rest of the test would check another situation.
    ASSERT_EQ(prm->NbQuestionsFichier(), 4);
    TLDVNode document;
    ASSERT_TRUE(document.LoadFromFile(Chemin(QStringLiteral("quest.fge")), true, true));
    QStringList vus;
    for (qint32 n = 1; n <= prm->NbQuestionsAffichage(); ++n) {
        // Two lookups in a row: question number to element number, then element number to index in
        // the document. The index is negative when there is no such element, shown here as a dash
        // so that a failure lists which question was lost.
        const int index = document.IndexOfNoVulQuestion(document.NoElementDeQuestion(*prm, n), nullptr);
        vus << (index >= 0 ? document.GetObjetDV(index)->Libelle() : QStringLiteral("-"));
    }
    // Had the continuation been taken as folded, the second entry would read "Adresse" instead of
    // "{LINK}".
    EXPECT_EQ(vus, (QStringList{QStringLiteral("Adresse"), QStringLiteral("{LINK}"),
                                QStringLiteral("Date de la visite"), QStringLiteral("Âge")}));
    EXPECT_TRUE(document.QuestionsSansMiseEnForme(*prm).isEmpty());
}

// Closed questions of one title, told apart by the labels each offers: an
// element moved in the document and the document saved alone (its classic
// file as it was) or with its classic file. Each question is shown under
// the element holding its own labels, or shown plain and named; never under
// another's, where a typed code would store another answer.
TEST_F(ChargeVultar, QuestionsOfOneTitleAreToldApartByTheLabelsTheyOffer)
{
    const QStringList satisfaction{QStringLiteral("Très satisfait"), QStringLiteral("Assez"),
                                   QStringLiteral("Pas du tout")};
    const QStringList ouiNon{QStringLiteral("Oui"), QStringLiteral("Non")};
    const QStringList souvent{QStringLiteral("Souvent"), QStringLiteral("Jamais")};
    // The title and kind are the same for every closed question of a row, which leaves the answer
    // labels as the way to tell them apart.
    struct Cas
    {
        const char* nom;
        std::vector<QStringList> fermees; // the closed questions' labels; all titled alike
        int deplacee;                     // 0-based question whose element goes first
        bool avecQuestionnaire;           // saved with its classic file
    };
    const std::vector<Cas> cas = {
        {"the second moved first, saved alone", {satisfaction, ouiNon}, 1, false},
        {"the second moved first, saved with the classic file", {satisfaction, ouiNon}, 1, true},
        {"the third of three moved first, saved alone", {satisfaction, ouiNon, souvent}, 2, false},
        {"the second of three moved first, saved alone", {satisfaction, ouiNon, souvent}, 1, false},
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = Chemin(QStringLiteral("titres%1").arg(++i));
        QDir().mkpath(dossier);
        const QString fichier = QDir(dossier).filePath(QStringLiteral("quest.p"));
        // Each closed question followed by a number of its own title.
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        // The k-th closed question is number 2k + 1 in the file and the numeric one after it 2k +
        // 2. The numeric titles are all different and give the pairing fixed points between the
        // look-alikes.
        for (size_t k = 0; k < c.fermees.size(); ++k) {
            questions.push_back(QualiEssai(QStringLiteral("Satisfaction"), 1, c.fermees[k]));
            auto n = New<TvultarQuanti>();
            n->FTitre.Add(QStringLiteral("Âge %1").arg(k + 1));
            questions.push_back(std::move(n));
        }
        EcrireQuestionnaire(fichier, std::move(questions));
        const QString fge = QDir(dossier).filePath(QStringLiteral("quest.fge"));
        {
            TLDVNode document;
            ASSERT_TRUE(document.LoadVultar(fichier));
            // Turns the 0-based position among closed questions into a question number: 1 gives 3,
            // and 2 gives 5. The document has just been made from this file with one element per
            // question, so that is the element number as well.
            const int de = document.IndexOfNoVulQuestion(2 * c.deplacee + 1, nullptr);
            // Kept as a pointer and not an index, because cutting a node shifts the indexes of
            // those after it.
            TObjetDV* premier = document.GetObjetDV(document.IndexOfNoVulQuestion(1, nullptr));
            ASSERT_GT(document.GetObjetDV(de)->Count(), 0);
            // Checks that the element about to be moved is the intended one; the titles being
            // alike, its first answer is what identifies it.
            ASSERT_EQ(document.GetObjetDV(de)->Fils(0)->Libelle(), c.fermees[size_t(c.deplacee)].first());
            document.CutNode(de);
            // The index of the first element is looked up again after the cut, and the cut element
            // goes in at that place, ahead of it.
            document.PasteNode(document.IndexOfDVObjet(premier));
            // When the classic file is saved too, both sides have the new order. When it is not,
            // the file keeps the old order and the document alone has changed.
            ASSERT_TRUE(document.SaveToFile(fge, c.avecQuestionnaire, false, dossier));
        }
        TLDVNode document;
        ASSERT_TRUE(document.LoadFromFile(fge, true, true));
        const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
        const QList<qint32> nommees = document.QuestionsSansMiseEnForme(*prm);
        for (qint32 n = 1; n <= prm->NbQuestionsAffichage(); ++n) {
            // QuestionAffichage counts from 0, while the lookups by question number count from 1.
            TVultarQuestion* q = prm->QuestionAffichage(n - 1);
            if (!dynamic_cast<TvultarQuali*>(q))
                continue;
            const int index = document.IndexOfNoVulQuestion(document.NoElementDeQuestion(*prm, n), nullptr);
            // Showing a question plain is accepted, but it has to be announced: the question must
            // then appear in the list of those named.
            if (index < 0) {
                EXPECT_TRUE(nommees.contains(n)) << "question " << n << " is shown plain without a word";
                continue;
            }
            QStringList montrees;
            TObjetDV* e = document.GetObjetDV(index);
            // Answers with an empty label are skipped, so that the comparison bears on the labels
            // a person would see.
            for (int k = 0; k < e->Count(); ++k)
                if (!e->Fils(k)->Libelle().isEmpty())
                    montrees << e->Fils(k)->Libelle();
            // Comparing the labels in order proves that the element belongs to this question and
            // not to another of the same title. They are joined into plain strings so that a
            // failure prints them readably.
            EXPECT_EQ(montrees.join(u'/').toStdString(),
                      q->Getreponses().ToQStringList().join(u'/').toStdString())
                << "question " << n;
            EXPECT_FALSE(nommees.contains(n)) << "question " << n;
            // The way back must agree: the element found for a question has to lead to that same
            // question and not to its look-alike.
            EXPECT_EQ(document.QuestionDeNoElement(*prm, document.NoElementDeQuestion(*prm, n)), n);
        }
    }
}

TEST(TexteSansMiseEnForme, RangesOfTheQuestionsNamed)
{
    // Consecutive numbers are drawn together from two upwards, so 2, 4, 5, 9 reads "2, 4 à 5 et
    // 9", with "et" before the last group. One question puts the whole sentence in the singular,
    // and an empty list gives an empty text, so there is nothing to show.
    const struct
    {
        QList<qint32> questions;
        const char* texte;
    } cas[] = {
        {{}, ""},
        {{4},
         "Le document de l'étude ne correspond plus à son questionnaire : la question 4 est présentée sans "
         "sa mise en forme."},
        {{4, 5, 6, 7, 8, 9},
         "Le document de l'étude ne correspond plus à son questionnaire : les questions 4 à 9 "
         "sont présentées sans leur mise en forme."},
        {{2, 4, 5, 9},
         "Le document de l'étude ne correspond plus à son questionnaire : les questions 2, 4 à 5 "
         "et 9 sont présentées sans leur mise en forme."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TLDVNode::TexteQuestionsSansMiseEnForme(c.questions).toStdString(), c.texte);
}

TEST_F(ChargeVultar, ContainerMarksSurroundTheirQuestionsAndTheDocumentEndsOnAnEmptyChoice)
{
    // The first question opens a theme and a table, the second closes both.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    auto premiere = QualiEssai(QStringLiteral("Première"), 1);
    // For both themes and tables, 1 opens the container at this question and 2 closes it after the
    // question that carries the mark.
    premiere->TypeTheme = 1;
    premiere->TypeTableau = 1;
    premiere->FTheme.Add(QStringLiteral("Le"));
    premiere->FTheme.Add(QStringLiteral("thème"));
    premiere->FTableau.Add(QStringLiteral("Tableau"));
    questions.push_back(std::move(premiere));
    auto derniere = QualiEssai(QStringLiteral("Dernière"), 1);
    derniere->TypeTheme = 2;
    derniere->TypeTableau = 2;
    questions.push_back(std::move(derniere));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    // Containers nest: the theme opens before the table, and the table closes before the theme.
    // The last TDVQuali is the empty closing choice and lies outside both.
    EXPECT_EQ(Classes(), (QStringList{QStringLiteral("TDVTheme"), QStringLiteral("TDVDebTableau"),
                                      QStringLiteral("TDVQuali"), QStringLiteral("TDVQuali"),
                                      QStringLiteral("TDVFinTableau"), QStringLiteral("TDVFinTheme"),
                                      QStringLiteral("TDVQuali")}));
    // Lines are joined without their breaks.
    EXPECT_EQ(doc.GetObjetDV(0)->Libelle(), QStringLiteral("Lethème"));
    EXPECT_EQ(doc.GetObjetDV(1)->Libelle(), QStringLiteral("Tableau"));
    // Counted from the end because the answers of the two questions also take up indexes. The last
    // three nodes are the end of the table, the end of the theme and the closing choice.
    EXPECT_EQ(doc.GetObjetDV(doc.Count() - 3)->Libelle(), QStringLiteral("Fin de tableau"));
    TObjetDV* fermeture = doc.GetObjetDV(doc.Count() - 1);
    EXPECT_EQ(fermeture->Count(), 0);
    EXPECT_TRUE(fermeture->Libelle().isEmpty());
    // The name of the file being loaded must be cleared once the load is over. The failing loads
    // further down are held to the same rule.
    EXPECT_TRUE(doc.FichierVultarEnChargment().isEmpty());
}

TEST_F(ChargeVultar, PresentationTextsComeFromThePreFileWhateverItsCase)
{
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    EcrireQuestionnaire(fichier, Questions(TexteEssai(QStringLiteral("Nom"), 10)));
    {
        // Written as the data-entry settings name it: the same file.
        TIniFile ini(Chemin(QStringLiteral("quest.pre")));
        ini.WriteInteger(QStringLiteral("SAI"), QStringLiteral("Reprise"), 3);
        // A text of several lines is stored as a count under its key and one numbered entry per
        // line, from 0. TITRE = 2 thus announces TITRE0 and TITRE1, which are joined with a line
        // break in the document's title.
        ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("TITRE"), 2);
        ini.WriteString(QStringLiteral("MEP"), QStringLiteral("TITRE0"), QStringLiteral("Grande"));
        ini.WriteString(QStringLiteral("MEP"), QStringLiteral("TITRE1"), QStringLiteral("enquête"));
        ini.WriteString(QStringLiteral("MEP"), QStringLiteral("ftTitre"), QStringLiteral("255,Verdana,14"));
        ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("INTRO"), 1);
        ini.WriteString(QStringLiteral("MEP"), QStringLiteral("INTRO0"), QStringLiteral("Bonjour"));
        // Positions are stored from 1 in this file and kept from 0 in the element: 2 becomes 1,
        // centred, and 3 becomes 2, right.
        ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PRESIntro"), 2);
        ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("CLS"), 1);
        ini.WriteString(QStringLiteral("MEP"), QStringLiteral("CLS0"), QStringLiteral("Merci"));
        ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PRESCLS"), 3);
    }
    ASSERT_TRUE(doc.LoadVultar(fichier));
    EXPECT_EQ(doc.OptionDoc().TitreDocument(), QStringLiteral("Grande\r\nenquête"));
    EXPECT_EQ(doc.OptionDoc().PoliceTitre.Name(), QStringLiteral("Verdana"));
    // The introduction goes before the first question and the closing text after the last one,
    // still ahead of the empty choice that ends the document.
    ASSERT_EQ(Classes(), (QStringList{QStringLiteral("TDVInsertTexte"), QStringLiteral("TDVTexte"),
                                      QStringLiteral("TDVInsertTexte"), QStringLiteral("TDVQuali")}));
    auto* intro = dynamic_cast<TDVInsertTexte*>(doc.GetObjetDV(0));
    auto* cloture = dynamic_cast<TDVInsertTexte*>(doc.GetObjetDV(2));
    EXPECT_EQ(intro->Libelle(), QStringLiteral("Bonjour"));
    EXPECT_EQ(intro->FPosTxt, 1); // centred
    EXPECT_EQ(cloture->Libelle(), QStringLiteral("Merci"));
    EXPECT_EQ(cloture->FPosTxt, 2); // right
}

TEST_F(ChargeVultar, WithoutPreFileTheFirstQuestionOpensTheDocumentUnderTheDefaultTitle)
{
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    EcrireQuestionnaire(fichier, Questions(TexteEssai(QStringLiteral("Nom"), 10)));
    ASSERT_TRUE(doc.LoadVultar(fichier));
    EXPECT_EQ(doc.GetObjetDV(0)->ClassName(), QStringLiteral("TDVTexte"));
    // The presentation file is optional: without it the title falls back to this default, no
    // introduction or closing text is added, and the user is not told.
    EXPECT_EQ(doc.OptionDoc().TitreDocument(), QStringLiteral("Enquête"));
    EXPECT_TRUE(boites.Log().isEmpty());
}

TEST_F(ChargeVultar, AMissingFileIsReportedAndChangesNothing)
{
    // An element already in the document is the witness: if a failed load cleared the document
    // before looking for the file, the count at the end would no longer be 1.
    doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TDVTexte"), &doc, QStringLiteral("Gardé")));
    const QString fichier = Chemin(QStringLiteral("absent.p"));
    EXPECT_FALSE(doc.LoadVultar(fichier));
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text, QStringLiteral("Le fichier %1 n'existe pas.").arg(fichier));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(doc.Count(), 1);
    EXPECT_TRUE(doc.FichierVultarEnChargment().isEmpty());
}

TEST_F(ChargeVultar, AnUnreadableFileLeavesTheDocumentAsItWas)
{
    doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TDVTexte"), &doc, QStringLiteral("Gardé")));
    const QString fichier = Chemin(QStringLiteral("abime.p"));
    QFile abime(fichier);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(QByteArray(40, '\x7f'));
    abime.close();
    // Starts at true so that the test passes only if the load actually reports failure, either by
    // returning false or by throwing.
    bool resultat = true;
    try {
        resultat = doc.LoadVultar(fichier);
    } catch (const Exception&) {
        resultat = false;
    }
    EXPECT_FALSE(resultat);
    // Both the count and the label are checked, since a document emptied and then partly filled
    // could also hold a single element.
    ASSERT_EQ(doc.Count(), 1);
    EXPECT_EQ(doc.GetObjetDV(0)->Libelle(), QStringLiteral("Gardé"));
    EXPECT_TRUE(doc.FichierVultarEnChargment().isEmpty());
}

TEST_F(ChargeVultar, ThePasswordIsAskedUntilItMatchesOrTheUserCancels)
{
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    // The callback changes the questionnaire before it is written, which is how the password and
    // its flag get into the file.
    EcrireQuestionnaire(fichier, Questions(TexteEssai(QStringLiteral("Nom"), 10)), [](TvultarParam& prm) {
        prm.MotPasse = QStringLiteral("Secret");
        prm.PasseS = true;
    });
    struct Cas
    {
        const char* nom;
        QStringList reponses; // "" cancels
        bool gestionnaire;
        bool silencieux;
        bool resultat;
        int appels;
    };
    // The comparison is case-sensitive: "secret" is refused and the question asked again. Without
    // a handler nobody can answer, so the load fails instead of opening the study. Silent mode
    // opens it without asking, even though no password was supplied.
    const std::vector<Cas> cas = {
        {"right at once", {QStringLiteral("Secret")}, true, false, true, 1},
        {"wrong case, then right",
         {QStringLiteral("secret"), QStringLiteral("Secret")},
         true,
         false,
         true,
         2},
        {"cancel", {QStringLiteral("x"), QString()}, true, false, false, 2},
        {"no handler", {}, false, false, false, 0},
        {"silent", {}, false, true, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode document;
        document.SetSilentPassword(c.silencieux);
        int appels = 0;
        if (c.gestionnaire)
            document.OnPassWord = [&](QString& motDePasse, bool& annule, TObject*) {
                // The handler receives an empty string each time, including after a wrong answer:
                // the previous attempt is not handed back.
                EXPECT_TRUE(motDePasse.isEmpty());
                // value() gives an empty string past the end of the list, and that cancels. Should
                // the load ask more often than expected, the row ends with a wrong count instead
                // of looping.
                const QString reponse = c.reponses.value(appels++);
                annule = reponse.isEmpty();
                motDePasse = reponse;
            };
        EXPECT_EQ(document.LoadVultar(fichier), c.resultat);
        EXPECT_EQ(appels, c.appels);
        // The study password is kept either way.
        EXPECT_EQ(document.MotDePasseVultar(), QStringLiteral("Secret"));
        EXPECT_TRUE(document.FichierVultarEnChargment().isEmpty());
    }
}

TEST_F(ChargeVultar, RotationsAndQuotasBecomeDocumentLists)
{
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(QualiEssai(QStringLiteral("Sexe"), 1));
    questions.push_back(QualiEssai(QStringLiteral("Age"), 1));
    questions.push_back(TexteEssai(QStringLiteral("Nom"), 10));
    EcrireQuestionnaire(fichier, std::move(questions), [](TvultarParam& prm) {
        auto groupe = std::make_unique<TStxGroupe>(-1);
        groupe->Nom = QStringLiteral("Blocs");
        groupe->Melange = true;
        // The list of blocks has to be created before a block can be added to the group.
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        auto bloc = std::make_unique<TStxGroupe>(-1);
        // A block covers a range of question numbers with both ends included, here questions 1 to
        // 2. The same numbers come back as Question_Debut and Question_Fin.
        bloc->Qd = 1;
        bloc->Qf = 2;
        bloc->Nom = QStringLiteral("B1");
        groupe->Liste->Add(std::move(bloc));
        prm.Rotation.Add(std::move(groupe));
        auto quota = std::make_unique<TStxQuota>(0);
        quota->NomQuota = QStringLiteral("Cible");
        quota->Question.Add(1);
        quota->Question.Add(2);
        auto cellule = std::make_unique<TList2Int>();
        // A cell is a list of pairs, question then answer. The pair whose first number is -1 is no
        // condition: its second number is the quantity wanted.
        cellule->Add(1, 1);
        cellule->Add(2, 2);
        cellule->Add(-1, 50);
        quota->Combinaison.Add(std::move(cellule));
        prm.QuotaDyn.Add(std::move(quota));
    });
    ASSERT_TRUE(doc.LoadVultar(fichier));

    ASSERT_EQ(doc.ListeRotation().Count(), 1);
    const TGroupeRotation* rotation = doc.ListeRotation().Items(0);
    EXPECT_EQ(rotation->Titre, QStringLiteral("Blocs"));
    EXPECT_TRUE(rotation->Melange);
    ASSERT_EQ(rotation->Count(), 1);
    EXPECT_EQ(rotation->Items(0)->Question_Debut, 1);
    EXPECT_EQ(rotation->Items(0)->Question_Fin, 2);
    EXPECT_EQ(rotation->Items(0)->Titre, QStringLiteral("B1"));

    ASSERT_EQ(doc.ListeQuota().Count(), 1);
    const TGroupeQuota* quota = doc.ListeQuota().Items(0);
    EXPECT_EQ(quota->Titre, QStringLiteral("Cible"));
    EXPECT_EQ(quota->LesQuestions().Count(), 2);
    ASSERT_EQ(quota->LesCombinaisons().Count(), 1);
    const TCombinaison* cellule = quota->LesCombinaisons().Items(0);
    // The pairs (1, 1), (2, 2) and (-1, 50) give two conditions and a quantity of 50. The -1 pair
    // must not show up as a third condition, hence the count of 2 below.
    EXPECT_EQ(cellule->Quantite, 50);
    ASSERT_EQ(cellule->Count(), 2);
    EXPECT_EQ(cellule->Items(1)->Question, 2);
    EXPECT_EQ(cellule->Items(1)->Reponse, 2);
    EXPECT_EQ(doc.LesQuotasDynVul.Count(), 1);
    EXPECT_TRUE(doc.LesQuotasDynVul.Strings(0).startsWith(QStringLiteral("F;")));
}

TEST_F(ChargeVultar, ASubQuestionnaireIsExpandedInlineFromItsOwnFile)
{
    EcrireQuestionnaire(Chemin(QStringLiteral("enfant.p")),
                        Questions(TexteEssai(QStringLiteral("Prénom"), 15)));
    // Both rounds load a call to another questionnaire, first with its file in the folder and then
    // without. The main file is written again each time because only the name it calls changes.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "file present" : "file missing");
        auto appel = New<TvultarSsQuest>();
        appel->FTitre.Add(QStringLiteral("Enfants"));
        // The name is given without a folder: the called file is found beside the questionnaire
        // that calls it.
        appel->SetNom(present ? QStringLiteral("enfant.p") : QStringLiteral("absent.p"));
        appel->SetRepetition(4);
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        questions.push_back(std::move(appel));
        questions.push_back(TexteEssai(QStringLiteral("Après"), 10));
        EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(Chemin(QStringLiteral("quest.p"))));
        // Every node is listed, whatever its parent, so an inserted question cannot go unnoticed
        // by being nested under the call.
        QStringList classes;
        for (int i = 0; i < document.Count(); ++i)
            classes.append(document.GetObjetDV(i)->ClassName());
        // The start and end marks are there in both rounds, and a missing file does not make the
        // load fail. When the file exists its single text comes between the two marks, at index 1.
        QStringList attendu = {QStringLiteral("TDVSousQuestionnaireV2"),
                               QStringLiteral("TDVFinSousQuestionnaireV2"), QStringLiteral("TDVTexte"),
                               QStringLiteral("TDVQuali")};
        if (present)
            attendu.insert(1, QStringLiteral("TDVTexte"));
        EXPECT_EQ(classes, attendu);
        EXPECT_EQ(dynamic_cast<TDVSousQuestionnaireV2*>(document.GetObjetDV(0))->FRepetition, 4);
        EXPECT_FALSE(document.LoadAncienSousQuestionnaire());
    }
}

TEST_F(ChargeVultar, AnElementClassThatIsNotRegisteredIsReportedOnce)
{
    // The old call element is left unregistered in this binary.
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    // Two calls need the same unregistered class, so a message per question would give two entries
    // in the log instead of one.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    for (int i = 0; i < 2; ++i) {
        auto appel = New<TvultarSsQuest>();
        appel->FTitre.Add(QStringLiteral("Appel %1").arg(i));
        questions.push_back(std::move(appel));
    }
    questions.push_back(TexteEssai(QStringLiteral("Nom"), 10));
    EcrireQuestionnaire(fichier, std::move(questions));
    // The old mode asks for the TDVSsQuestionnaire class for a call; in the default mode the call
    // would be expanded with the V2 elements, which are registered.
    doc.SetLoadAncienSousQuestionnaire(true);
    ASSERT_TRUE(doc.LoadVultar(fichier));
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_TRUE(boites.Log()[0].Text.contains(QStringLiteral("TDVSsQuestionnaire")));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Information"));
    // The two calls are left out and the load goes on: the text after them and the closing choice
    // are still made.
    EXPECT_EQ(Classes(), (QStringList{QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali")}));
}

TEST_F(ChargeVultar, AStudyWithDataFilesIsLocked)
{
    const QString fichier = Chemin(QStringLiteral("quest.p"));
    EcrireQuestionnaire(fichier, Questions(TexteEssai(QStringLiteral("Nom"), 10)));
    ASSERT_TRUE(doc.LoadVultar(fichier));
    EXPECT_FALSE(doc.Locked());
    // An empty file with a data extension is enough to lock the study. The first load, made
    // without it, shows that the lock comes from this file, and the second load on the same
    // document brings its state up to date.
    QFile donnees(Chemin(QStringLiteral("quest.G01")));
    ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
    donnees.close();
    ASSERT_TRUE(doc.LoadVultar(fichier));
    EXPECT_TRUE(doc.Locked());
}

TEST_F(ChargeVultar, QuotasAreRefreshedFromTheClassicFileOrASiblingDocument)
{
    // The document's own file name tells the refresh where to look: same folder and base name,
    // another extension. The document file itself does not have to exist.
    doc.SetFichier(Chemin(QStringLiteral("quest.fge")));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.P")), Questions(QualiEssai(QStringLiteral("Sexe"), 1)),
                        [](TvultarParam& prm) {
                            auto quota = std::make_unique<TStxQuota>(0);
                            quota->NomQuota = QStringLiteral("DuP");
                            quota->Question.Add(1);
                            prm.QuotaDyn.Add(std::move(quota));
                            auto groupe = std::make_unique<TStxGroupe>(-1);
                            groupe->Nom = QStringLiteral("RotationDuP");
                            prm.Rotation.Add(std::move(groupe));
                        });
    // Takes both the quotas and the rotations of the classic file, without converting its
    // questions.
    doc.ChargerQuotasFromP();
    ASSERT_EQ(doc.ListeQuota().Count(), 1);
    EXPECT_EQ(doc.ListeQuota().Items(0)->Titre, QStringLiteral("DuP"));
    ASSERT_EQ(doc.ListeRotation().Count(), 1);
    EXPECT_EQ(doc.LesQuotasDynVul.Count(), 1);

    // A sibling document gives its quotas, not its rotations.
    {
        TLDVNode voisin;
        voisin.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &voisin, QString()));
        auto quota = New<TGroupeQuota>();
        quota->Titre = QStringLiteral("DuVoisin");
        voisin.ListeQuota().Add(std::move(quota));
        voisin.ListeQuota().Add(New<TGroupeQuota>());
        ASSERT_TRUE(voisin.SaveToFile(Chemin(QStringLiteral("quest.qdv")), false, false));
    }
    // The extension is given without its dot here and with one in the call further down.
    doc.ChargerQuotasFromExt(QStringLiteral("qdv"));
    // The sibling's two quotas replace the one that came from the classic file; adding them to it
    // would give three.
    ASSERT_EQ(doc.ListeQuota().Count(), 2);
    EXPECT_EQ(doc.ListeQuota().Items(0)->Titre, QStringLiteral("DuVoisin"));
    // Still the rotation taken from the classic file: the sibling has none, and its empty list
    // must not overwrite this one.
    EXPECT_EQ(doc.ListeRotation().Count(), 1);

    // A missing sibling changes nothing.
    doc.ChargerQuotasFromExt(QStringLiteral(".absent"));
    EXPECT_EQ(doc.ListeQuota().Count(), 2);
}

// The entry window reads its questionnaire once and makes the study's
// document from it: the document is the one the file gives, the
// questionnaire's questions keep the numbers the file gave them, and the
// file is not read again (changed after the questionnaire was read, the
// document still shows what was read). A questionnaire open on another
// file, or closed, is not used: the file is read.
TEST_F(ChargeVultar, AQuestionnaireOpenOnTheFileGivesTheDocumentTheFileGives)
{
    // The title of the first question is the parameter, so two versions of the file differ by one
    // visible label. The rest covers a theme opened and closed, a folded continuation, an empty
    // answer label and several kinds of question.
    const auto questions = [](const QString& premier) {
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        auto sexe = QualiEssai(premier, 1, {QStringLiteral("Homme"), QStringLiteral("Femme")});
        sexe->TypeTheme = 1;
        sexe->FTheme.Add(QStringLiteral("Vous"));
        q.push_back(std::move(sexe));
        q.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        q.push_back(TexteEssai(QStringLiteral("{LINK}"), 5));
        auto loisirs =
            QualiEssai(QStringLiteral("Loisirs"), 3, {QStringLiteral("Lire"), QStringLiteral("Courir"), {}});
        loisirs->TypeTheme = 2;
        q.push_back(std::move(loisirs));
        auto age = New<TvultarQuanti>();
        age->FTitre.Add(QStringLiteral("Âge"));
        q.push_back(std::move(age));
        auto date = New<TvultarDate>();
        date->FTitre.Add(QStringLiteral("Né le"));
        q.push_back(std::move(date));
        return q;
    };
    // What an element shows, in document order.
    const auto contenu = [](const TLDVNode& d) {
        // Each line holds the class, label, parent index and question number. Comparing these
        // lists checks the structure and the numbering as well as the texts.
        QStringList lignes;
        for (int i = 0; i < d.Count(); ++i) {
            const TObjetDV* e = d.GetObjetDV(i);
            lignes << QStringLiteral("%1|%2|%3|%4")
                          .arg(e->ClassName(), e->Libelle())
                          .arg(d.GetNode(i)->Pere())
                          .arg(e->NoVulQuestion());
        }
        return lignes;
    };
    // Opened as the entry window opens it: by its name, without its
    // extension, its syntax file read.
    const auto ouvre = [](const QString& fichier) {
        auto prm = std::make_unique<TvultarParam>();
        prm->SetNom(ChangeFileExt(fichier, QString()));
        prm->SetFichierStx(true);
        prm->SetEstOuvert(true);
        return prm;
    };
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcrireQuestionnaire(fichier, questions(QStringLiteral("Vous êtes")));
    TLDVNode lu;
    ASSERT_TRUE(lu.LoadVultar(fichier));
    const QStringList attendu = contenu(lu);
    // Guards against a comparison of two nearly empty documents, which would succeed without
    // proving anything.
    ASSERT_GT(attendu.size(), 8);

    const std::unique_ptr<TvultarParam> prm = ouvre(fichier);
    ASSERT_TRUE(prm->EstOuvert());
    // Noted before the conversion, because the document is about to be made from these very
    // question objects and must not leave its own numbering in them.
    QList<qint32> numeros;
    for (qint32 i = 0; i < prm->NbQuestionsFichier(); ++i)
        numeros << prm->QuestionFichierLue(i)->NumeroUnique;
    // The file must have given every question a number; otherwise the comparison after the
    // conversion would mean little.
    ASSERT_FALSE(numeros.contains(-1));
    // Changed on disk since: only what was read counts.
    EcrireQuestionnaire(fichier, questions(QStringLiteral("Autre titre")));
    // The file now holds "Autre titre". Getting the earlier content back proves that the questions
    // came from the open questionnaire and not from the disk.
    ASSERT_TRUE(doc.LoadVultar(fichier, prm.get()));
    EXPECT_EQ(contenu(doc), attendu);
    QList<qint32> apres;
    for (qint32 i = 0; i < prm->NbQuestionsFichier(); ++i)
        apres << prm->QuestionFichierLue(i)->NumeroUnique;
    EXPECT_EQ(apres, numeros);

    // Another file's questionnaire, or a closed one: the file is read.
    const QString autre = Chemin(QStringLiteral("AUTRE.P"));
    EcrireQuestionnaire(autre, questions(QStringLiteral("Pas celui-ci")));
    const std::unique_ptr<TvultarParam> etranger = ouvre(autre);
    ASSERT_TRUE(etranger->EstOuvert());
    TLDVNode relu;
    // Gives the content now on disk, loaded in the ordinary way, as the reference for the cases
    // where the questionnaire passed must be ignored.
    ASSERT_TRUE(relu.LoadVultar(fichier));
    const QStringList surDisque = contenu(relu);
    // The two versions have to differ, or the checks below could not tell which source was used.
    EXPECT_NE(surDisque, attendu);
    // A null questionnaire is allowed and has the file read, just as one open on another file
    // does.
    for (TvultarParam* p : {etranger.get(), static_cast<TvultarParam*>(nullptr)}) {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(fichier, p));
        EXPECT_EQ(contenu(document), surDisque);
    }
    // Right file but closed: a questionnaire is used only while open, so its earlier questions no
    // longer count and the content on disk is expected.
    prm->SetEstOuvert(false);
    TLDVNode ferme;
    ASSERT_TRUE(ferme.LoadVultar(fichier, prm.get()));
    EXPECT_EQ(contenu(ferme), surDisque);
}

// Made from the questionnaire its reader keeps, the document tells which
// element shows which question from the conversion itself; the work by
// titles on a document made apart from the file gives the same answers.
TEST_F(ChargeVultar, TheConversionTellsTheElementsItGaveAsTheTitlesDo)
{
    struct Cas
    {
        const char* nom;
        const char* genres;
        // Giving every titled question the same title makes titles useless for telling two
        // questions of one kind apart; the pairing must then get them right by their order.
        bool memesTitres; // every question titled alike
        bool donnees;
    };
    const Cas cas[] = {
        {"identifier, linked text", "CITLN", false, false},
        {"a link after a number", "CNLT", false, false},
        {"program question", "CPN", false, false},
        {"continuations after a number", "PNLLD", false, false},
        {"continuations after a program question", "PLLLN", false, false},
        {"texts and links, alike", "TLLTLNTL", true, false},
        {"every kind, alike", "CNDTLCNDTT", true, false},
        {"with data", "CITLNTLL", false, true},
    };
    const auto fais = [](QChar genre, const QString& titre) -> std::unique_ptr<TVultarQuestion> {
        switch (genre.toLatin1()) {
        case 'C':
            return QualiEssai(titre, 1);
        case 'T':
            return TexteEssai(titre, 10);
        case 'L':
            return TexteEssai(QStringLiteral("{LINK}"), 10);
        case 'N': {
            auto q = New<TvultarQuanti>();
            q->FTitre.Add(titre);
            return q;
        }
        case 'D': {
            auto q = New<TvultarDate>();
            q->FTitre.Add(titre);
            return q;
        }
        case 'I': {
            auto q = New<TVultarGUID>();
            q->FTitre.Add(titre);
            return q;
        }
        default: {
            auto q = New<TvultarProg>();
            q->FTitre.Add(titre);
            return q;
        }
        }
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = Chemin(QStringLiteral("accord%1").arg(++i));
        QDir().mkpath(dossier);
        const QString fichier = QDir(dossier).filePath(QStringLiteral("quest.P"));
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        for (qint32 k = 1; c.genres[k - 1]; ++k)
            questions.push_back(
                fais(QChar::fromLatin1(c.genres[k - 1]),
                     c.memesTitres ? QStringLiteral("Même titre") : QStringLiteral("Question %1").arg(k)));
        EcrireQuestionnaire(fichier, std::move(questions));
        if (c.donnees) {
            QFile donnees(QDir(dossier).filePath(QStringLiteral("quest.S001")));
            ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        // As the entry window reads and converts it.
        TvultarParam prm;
        prm.SetNom(ChangeFileExt(fichier, QString()));
        prm.SetFichierStx(true);
        prm.SetEstOuvert(true);
        ASSERT_TRUE(prm.EstOuvert());
        TLDVNode convertie, apart;
        // The same setting on both documents, so that the one difference between them is the
        // source of the conversion: the open questionnaire or the file.
        convertie.SetConserveQuestionsVultar(false);
        apart.SetConserveQuestionsVultar(false);
        // Made apart first: a conversion renumbers, which makes every
        // document work its answers out again.
        ASSERT_TRUE(apart.LoadVultar(fichier));
        ASSERT_TRUE(convertie.LoadVultar(fichier, &prm));
        QList<qint32> numeros, numerosApart, questionsDe, questionsDeApart;
        for (qint32 n = 1; n <= prm.NbQuestionsAffichage(); ++n)
            numeros << convertie.NoElementDeQuestion(prm, n);
        // Goes one number past the count of questions. When each question has its own element, as
        // with data present, that last number leads to none of them, and both documents must agree
        // on it too.
        for (qint32 k = 1; k <= prm.NbQuestionsAffichage() + 1; ++k)
            questionsDe << convertie.QuestionDeNoElement(prm, k);
        // The converted document answers everything first, then the one made apart, so that each
        // group of answers comes from a single document's pairing.
        const QList<qint32> sans = convertie.QuestionsSansMiseEnForme(prm);
        for (qint32 n = 1; n <= prm.NbQuestionsAffichage(); ++n)
            numerosApart << apart.NoElementDeQuestion(prm, n);
        for (qint32 k = 1; k <= prm.NbQuestionsAffichage() + 1; ++k)
            questionsDeApart << apart.QuestionDeNoElement(prm, k);
        EXPECT_EQ(numeros, numerosApart);
        EXPECT_EQ(questionsDe, questionsDeApart);
        EXPECT_EQ(sans, apart.QuestionsSansMiseEnForme(prm));
        // A document fresh from its conversion has no question to name, even for the identifier
        // and program questions that were given no element.
        EXPECT_TRUE(sans.isEmpty());
    }
}

} // namespace
