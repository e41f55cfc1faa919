// The spell-check window over a scripted engine (the calls it makes, the
// results it acts on, the changes it hands to its owner) and over Hunspell.
#include "entry/screens/moteurhunspell.h"
#include "entry/screens/tspellingdialogform.h"

#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/scripteddialogs.h"

#include <deque>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One answer of the engine's check: result, where the word starts, the word
// and the other word.
struct OrthoReponse
{
    // SSCE result code, returned as it is by the scripted check.
    qint16 r;
    // Copied to the cursor, except with an end-of-block result, which leaves the cursor where it
    // was.
    qint32 position;
    QByteArray mot;
    QByteArray autre;
};

// Engine that plays a script: each check takes the next entry of `reponses`, and most calls leave
// a line in `appels`, so a test can compare both the calls and their order. It never looks for
// mistakes in the text, so positions are those the test wrote.
class MoteurScripte : public TMoteurOrthographe
{
public:
    std::deque<OrthoReponse> reponses;
    QStringList appels;
    qint32 refusRemplacement = 0; // how many replacements to refuse
    // What a deletion returns: the position where the removed text began, or a negative value for
    // a refusal.
    qint32 resultatSuppression = 0;
    qint32 lexId = 0;
    QByteArray lexUtilisateur = "user.tlx";
    // Room announced at each replacement, refused ones included.
    QList<qint32> capacites;

    qint32 SSCE_GetSid() override { return 7; }
    void SSCE_SetMainLexPath(const QByteArray& p) override
    {
        appels << "MainLexPath " + QString::fromLatin1(p);
    }
    void SSCE_SetUserLexPath(const QByteArray& p) override
    {
        appels << "UserLexPath " + QString::fromLatin1(p);
    }
    void SSCE_SetMainLexFiles(const QByteArray& f) override
    {
        appels << "MainLexFiles " + QString::fromLatin1(f);
    }
    void SSCE_SetSelUserLexFile(const QByteArray& f) override
    {
        appels << "SelUserLex " + QString::fromLatin1(f);
    }
    void SSCE_SetOption(qint32, quint32 o, quint32 v) override
    {
        // The option number is logged in hexadecimal and its value in decimal: option 0x800 set to
        // 1 gives "Option 800=1".
        appels << QStringLiteral("Option %1=%2").arg(o, 0, 16).arg(v);
    }
    // The cursor is logged as received, before the answer moves it, so "Check n" tells where the
    // window resumed.
    qint16 SSCE_CheckString(qint32, const QByteArray&, qint32& cursor, QByteArray& word,
                            QByteArray& other) override
    {
        appels << QStringLiteral("Check %1").arg(cursor);
        // An exhausted script means the end of the text, so a test need only list the answers that
        // matter to it.
        if (reponses.empty())
            return SSCE_END_OF_BLOCK_RSLT;
        const OrthoReponse rep = reponses.front();
        reponses.pop_front();
        if (rep.r != SSCE_END_OF_BLOCK_RSLT)
            cursor = rep.position;
        word = rep.mot;
        other = rep.autre;
        return rep.r;
    }
    // Really edits the text, unlike the deletion below, so Texte() can be compared afterwards. The
    // word runs from the cursor to the next space or the end: at 4 in "une masion bleue" it stops
    // at 10, and "raison" gives "une raison bleue".
    qint32 SSCE_ReplaceStringWord(qint32, QByteArray& str, qint32 capacity, qint32 cursor,
                                  const QByteArray& word) override
    {
        capacites << capacity;
        appels << QStringLiteral("Replace %1 %2").arg(cursor).arg(QString::fromLatin1(word));
        // A refusal is counted down and leaves the text untouched, though the call has already
        // been logged.
        if (refusRemplacement > 0) {
            --refusRemplacement;
            return -1;
        }
        qint32 fin = cursor;
        while (fin < str.size() && str.at(fin) != ' ')
            ++fin;
        str.replace(cursor, fin - cursor, word);
        return 0;
    }
    qint32 SSCE_DelStringWord(qint32, QByteArray&, qint32 cursor, QByteArray& deleted) override
    {
        appels << QStringLiteral("Del %1").arg(cursor);
        // Handed back even when the scripted result is a refusal; the text itself is not
        // shortened.
        deleted = " le";
        return resultatSuppression;
    }
    qint16 SSCE_Suggest(qint32, const QByteArray& word, qint16 depth, QList<QByteArray>& s) override
    {
        appels << QStringLiteral("Suggest %1 %2").arg(QString::fromLatin1(word)).arg(depth);
        // The empty third entry lies beyond the count of 2 returned, and the window must show two
        // rows only.
        s = {"maison", "raison", ""};
        return 2;
    }
    qint16 SSCE_GetMinSuggestDepth() override { return 5; }
    qint32 SSCE_GetLexId(const QByteArray*) override { return lexId; }
    // With no other word the logged line ends in a space, as in "AddToLex 0 bleue i ", and the
    // expected strings must keep it.
    qint16 SSCE_AddToLex(qint32, qint32 id, const QByteArray& word, char action,
                         const QByteArray& other) override
    {
        appels << QStringLiteral("AddToLex %1 %2 %3 %4")
                      .arg(id)
                      .arg(QString::fromLatin1(word))
                      .arg(QLatin1Char(action))
                      .arg(QString::fromLatin1(other));
        return 0;
    }
    QByteArray SSCE_GetSelUserLexFile() override { return lexUtilisateur; }
};

// One OnChangeWord call as the owner receives it. The start and length designate the old word in
// the text as earlier changes have left it, so an owner has to apply the changes in the order they
// come. An empty `mot` is a deletion.
struct OrthoChangement
{
    int debut;
    int longueur;
    QString mot;
    // Owner's pointer for the text being checked, compared by address only.
    void* data;
    bool operator==(const OrthoChangement&) const = default;
};

class Orthographe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg = std::make_unique<TSpellingDialogForm>(&moteur);
        dlg->InitPathDictionnaire(QStringLiteral("/dic/FRA/"), QStringLiteral("FRA"));
        dlg->OnChangeWord = [this](TSpellingDialogForm&, int d, int l, const QString& m, void* data) {
            changements.append({d, l, m, data});
        };
        // Drops the calls made by the set-up, so that each test sees only its own.
        moteur.appels.clear();
    }
    // filter() keeps entries containing the text anywhere, not just at the start: "Check" would
    // also match a logged path with "SpellCheck" in it.
    QStringList Appels(const QString& debut) const { return moteur.appels.filter(debut); }

    MoteurScripte moteur;
    // Declared after the engine, so destroyed before it: the window holds a pointer to `moteur`.
    std::unique_ptr<TSpellingDialogForm> dlg;
    QList<OrthoChangement> changements;
    int donnee = 0;
};

} // namespace

TEST_F(Orthographe, SetUpPassesTheLexiconsOfTheLanguage)
{
    // A separate engine and window, because the fixture's are already initialised and InitOk()
    // must first be seen false.
    MoteurScripte m;
    TSpellingDialogForm d(&m);
    EXPECT_FALSE(d.InitOk());
    m.appels.clear();
    d.InitPathDictionnaire(QStringLiteral("/etude/SpellCheck/ENG/"), QStringLiteral("ENG"));
    EXPECT_TRUE(d.InitOk());
    // The whole list is compared, so the order of the calls counts too. The final slash of the
    // folder is dropped before the file names are joined with a comma, and ENG selects the "br"
    // files.
    EXPECT_EQ(m.appels,
              (QStringList{"MainLexPath /etude/SpellCheck/ENG", "UserLexPath /etude/SpellCheck/ENG",
                           "MainLexFiles /etude/SpellCheck/ENG/sscebr.tlx,/etude/SpellCheck/ENG/sscebr2.clx",
                           "SelUserLex /etude/SpellCheck/ENG/sscebr.tlx", "Option 800=1", "Option 80000=0"}));
    m.appels.clear();
    d.InitPathDictionnaire(QStringLiteral("/x/"), QStringLiteral("eng")); // exact comparison: French
    EXPECT_TRUE(m.appels.contains(QStringLiteral("MainLexFiles /x/sscefr.tlx,/x/sscefr2.clx")));
}

TEST_F(Orthographe, WithoutEngineOrLexiconsTheCheckFails)
{
    // Must exist before the window is built, since the constructor itself reports the missing
    // engine.
    ScriptedMessageBoxes boites;
    TSpellingDialogForm sansMoteur(nullptr);
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_EQ(boites.Texts().at(0), SErreurInitCorrecteur);
    // Naming the lexicons does not make up for a missing engine.
    sansMoteur.InitPathDictionnaire(QStringLiteral("/x"), QStringLiteral("FRA"));
    EXPECT_FALSE(sansMoteur.InitOk());
    // Two ways of not being ready: lexicons without an engine, then an engine whose lexicons were
    // never named. Both must throw before the window shows.
    for (TSpellingDialogForm* d : {&sansMoteur, new TSpellingDialogForm(&moteur)}) {
        try {
            d->Check(QStringLiteral("texte"), nullptr);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Dictionnaire non initialisé."));
        }
        EXPECT_FALSE(d->isVisible());
        if (d != &sansMoteur)
            delete d;
    }
}

TEST_F(Orthographe, AutomaticChangesReachTheOwnerOnlyAndResumeAfterTheReplacement)
{
    // Both words are changed without the window appearing. Each check resumes at the word's
    // position plus the length of its replacement: 3 + 3 = 6, then 10 + 3 = 13.
    moteur.reponses = {{SSCE_AUTO_CHANGE_WORD_RSLT, 3, "teh", "the"},
                       {SSCE_AUTO_CHANGE_WORD_RSLT, 10, "adn", "and"},
                       {SSCE_END_OF_BLOCK_RSLT, 0, {}, {}}};
    moteur.refusRemplacement = 0;
    int demandes = 0;
    // Called at the end of the text to ask for another. `sortie` carries the data of the text just
    // finished, and setting `annule` ends the check.
    dlg->OnGetCheckText = [&](TSpellingDialogForm&, void*&, void* sortie, QString&, bool& annule) {
        ++demandes;
        EXPECT_EQ(sortie, &donnee);
        annule = true;
    };
    EXPECT_FALSE(dlg->Check(QStringLiteral("is teh cat adn dog"), &donnee));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(changements, (QList<OrthoChangement>{{3, 3, "the", &donnee}, {10, 3, "and", &donnee}}));
    EXPECT_EQ(Appels("Check"), (QStringList{"Check 0", "Check 6", "Check 13"}));
    EXPECT_EQ(demandes, 1);
    EXPECT_TRUE(dlg->Texte().isEmpty()); // the work copy is released
    // The engine always has the full room: the length plus max(n / 5, 256).
    EXPECT_EQ(moteur.capacites, (QList<qint32>{18 + 256, 18 + 256}));
    // Without a handler, the end of the text simply ends the check.
    dlg->OnGetCheckText = nullptr;
    const QString long1000(1000, QLatin1Char('a'));
    moteur.reponses = {{SSCE_AUTO_CHANGE_WORD_RSLT, 0, "a", "b"}};
    dlg->Check(long1000 + long1000, nullptr);
    // For 2000 characters a fifth, 400, exceeds the minimum of 256, so the room is 2400.
    EXPECT_EQ(moteur.capacites.last(), 2000 + 400);

    // A refused automatic change tells the owner nothing and is passed over.
    changements.clear();
    moteur.appels.clear();
    moteur.refusRemplacement = 1;
    moteur.reponses = {{SSCE_AUTO_CHANGE_WORD_RSLT, 4, "teh", "the"}};
    EXPECT_FALSE(dlg->Check(QStringLiteral("and teh"), nullptr));
    EXPECT_TRUE(changements.isEmpty());
    // The refused word is skipped by its length, 4 + 3 = 7, which is the end of the text; staying
    // at 4 would meet the same word again.
    EXPECT_EQ(Appels("Check"), (QStringList{"Check 0", "Check 7"}));
}

TEST_F(Orthographe, MisspeltWordShowsSuggestionsAndTheButtonsActOnIt)
{
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 4, "masion", {}}};
    // True means that the check stopped on a word and now waits for the operator.
    EXPECT_TRUE(dlg->Check(QStringLiteral("une masion bleue"), &donnee));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg->ProblemDescLbl->text(), QStringLiteral("Absent du dictionnaire :"));
    EXPECT_EQ(dlg->ProblemWordEdit->text(), QStringLiteral("masion"));
    EXPECT_EQ(dlg->SuggestionsList->count(), 2);
    EXPECT_EQ(dlg->ChangeToEdit->text(), QStringLiteral("maison"));

    // "&Suggérer" twice: minimum depth + 20, the check does not move.
    moteur.appels.clear();
    dlg->SuggestBtn->click();
    dlg->SuggestBtn->click();
    // Each click deepens the search by 10 from the engine's minimum of 5: 15, then 25. No "Check"
    // line may appear.
    EXPECT_EQ(moteur.appels, (QStringList{"Suggest masion 15", "Suggest masion 25"}));
    EXPECT_EQ(dlg->ProblemWordEdit->text(), QStringLiteral("masion"));

    // Picking the second suggestion, then "&Changer": the cursor stays so
    // the new word is checked in its turn.
    dlg->SuggestionsList->setCurrentRow(1);
    // Called directly because setting the current row from code is not a click.
    dlg->SuggestionsListClick();
    EXPECT_EQ(dlg->ChangeToEdit->text(), QStringLiteral("raison"));
    moteur.appels.clear();
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 4, "raison", {}}};
    dlg->ChangeBtn->click();
    // The length, 6, is that of the replaced "masion", not of the new word.
    EXPECT_EQ(changements, (QList<OrthoChangement>{{4, 6, "raison", &donnee}}));
    // Only the first two calls are compared, as showing the next word asks for suggestions again.
    EXPECT_EQ(moteur.appels.mid(0, 2), (QStringList{"Replace 4 raison", "Check 4"}));
    EXPECT_EQ(QString::fromLatin1(dlg->Texte()), QStringLiteral("une raison bleue"));

    // A refused replacement: nothing to the owner, same word again.
    changements.clear();
    // One refusal only; the script then repeats the same word at 4, as an unmoved cursor would
    // find it.
    moteur.refusRemplacement = 1;
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 4, "raison", {}}};
    dlg->ChangeBtn->click();
    EXPECT_TRUE(changements.isEmpty());
    EXPECT_EQ(dlg->ProblemWordEdit->text(), QStringLiteral("raison"));

    // "&Ignorer" moves past the word; "I&gnorer tout" and "&Ajouter" add it.
    moteur.appels.clear();
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 11, "bleue", {}}};
    dlg->IgnoreBtn->click();
    // Past "raison": 4 + 6 = 10.
    EXPECT_EQ(Appels("Check"), QStringList{"Check 10"});
    moteur.appels.clear();
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 11, "bleue", {}}};
    dlg->IgnoreAllBtn->click();
    // The word is added with action "i" and checked again from its own start, 11, rather than
    // skipped: it is for the engine to let it pass now that it knows it.
    EXPECT_EQ(moteur.appels.mid(0, 2), (QStringList{"AddToLex 0 bleue i ", "Check 11"}));
    moteur.appels.clear();
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 11, "bleue", {}}};
    dlg->AddBtn->click();
    // Same action as "I&gnorer tout", but in lexicon 1 instead of 0.
    EXPECT_EQ(moteur.appels.first(), QStringLiteral("AddToLex 1 bleue i "));

    // No lexicon for the operator's entries: nothing added, same word shown.
    moteur.lexId = -1;
    moteur.lexUtilisateur.clear();
    moteur.appels.clear();
    for (QPushButton* b : {dlg->IgnoreAllBtn, dlg->ChangeAllBtn, dlg->AddBtn}) {
        // Scripted anew for each button, so that a check started by the click finds the same word
        // and not the end of the text, which would close the window.
        moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 11, "bleue", {}}};
        b->click();
    }
    EXPECT_TRUE(Appels("AddToLex").isEmpty());

    // "Terminer" ends without asking for another text.
    bool demande = false;
    // Set only to prove that it is not called: stopping differs from reaching the end of a text.
    dlg->OnGetCheckText = [&](TSpellingDialogForm&, void*&, void*, QString&, bool&) { demande = true; };
    dlg->CancelBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(demande);
    EXPECT_TRUE(dlg->Texte().isEmpty());
}

TEST_F(Orthographe, ChangeAllAddsAnAutomaticChangeOnlyWithAReplacement)
{
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 0, "teh", {}}};
    dlg->Check(QStringLiteral("teh cat"), nullptr);
    // The suggestion put in the box by the check has to be removed to reach the case without a
    // replacement.
    dlg->ChangeToEdit->clear();
    moteur.appels.clear();
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 0, "teh", {}}};
    dlg->ChangeAllBtn->click();
    EXPECT_TRUE(Appels("AddToLex").isEmpty());
    EXPECT_EQ(dlg->ProblemWordEdit->text(), QStringLiteral("teh"));

    dlg->ChangeToEdit->setText(QStringLiteral("the"));
    moteur.appels.clear();
    // Plays what an engine does once it has learnt the pair: the word comes back as an automatic
    // change.
    moteur.reponses = {{SSCE_AUTO_CHANGE_WORD_RSLT, 0, "teh", "the"}};
    dlg->ChangeAllBtn->click();
    EXPECT_EQ(moteur.appels.first(), QStringLiteral("AddToLex 0 teh A the"));
    // This single change comes from the automatic answer; the button itself reports none.
    EXPECT_EQ(changements.size(), 1);
}

TEST_F(Orthographe, RepeatedWordIsDeletedAndAFailedDeletionKeepsTheCursor)
{
    moteur.reponses = {{SSCE_DOUBLED_WORD_RSLT, 7, "le", {}}};
    dlg->Check(QStringLiteral("voir le le chat"), &donnee);
    EXPECT_EQ(dlg->ProblemDescLbl->text(), QStringLiteral("Répétition :"));
    // A repeated word gets no suggestions, and the box left empty is what makes "&Changer" delete.
    EXPECT_EQ(dlg->SuggestionsList->count(), 0);
    EXPECT_TRUE(dlg->ChangeToEdit->text().isEmpty());

    // The engine refuses: the cursor stays on the word, nothing is passed on.
    moteur.resultatSuppression = -3;
    moteur.appels.clear();
    moteur.reponses = {{SSCE_DOUBLED_WORD_RSLT, 7, "le", {}}};
    dlg->ChangeBtn->click();
    EXPECT_EQ(moteur.appels, (QStringList{"Del 7", "Check 7"}));
    EXPECT_TRUE(changements.isEmpty());

    // The deletion now succeeds from 6, the space before the word. The owner gets that start with
    // the length of " le", 3, and the check resumes at 6.
    moteur.resultatSuppression = 6;
    moteur.appels.clear();
    dlg->ChangeBtn->click();
    EXPECT_EQ(changements, (QList<OrthoChangement>{{6, 3, QString(), &donnee}}));
    EXPECT_EQ(moteur.appels, (QStringList{"Del 7", "Check 6"}));
}

TEST_F(Orthographe, ProposedChangeAndTheNextTextOfTheOwner)
{
    moteur.reponses = {{SSCE_CONDITIONALLY_CHANGE_WORD_RSLT, 0, "Colour", "Color"}};
    dlg->Check(QStringLiteral("Colour"), nullptr);
    // The only proposal is the word supplied with the result; the two from Suggest would give a
    // count of 2.
    EXPECT_EQ(dlg->SuggestionsList->count(), 1);
    EXPECT_EQ(dlg->SuggestionsList->currentRow(), 0);
    EXPECT_EQ(dlg->ChangeToEdit->text(), QStringLiteral("Color"));

    // At the end of a text the owner gives the next one with its data.
    int second = 0;
    int tours = 0;
    dlg->OnGetCheckText = [&](TSpellingDialogForm&, void*& entree, void*, QString& texte, bool& annule) {
        EXPECT_FALSE(annule);
        EXPECT_TRUE(texte.isEmpty());
        // The first call supplies a text and its data, the second ends the check.
        if (tours++ == 0) {
            entree = &second;
            texte = QStringLiteral("suite fautte");
        } else {
            annule = true;
        }
    };
    // "&Ignorer" takes the first answer, which ends "Colour" and calls the owner; the second
    // answer then applies to the new text.
    moteur.reponses = {{SSCE_END_OF_BLOCK_RSLT, 0, {}, {}}, {SSCE_MISSPELLED_WORD_RSLT, 6, "fautte", {}}};
    dlg->IgnoreBtn->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(QString::fromLatin1(dlg->Texte()), QStringLiteral("suite fautte"));
    moteur.reponses = {{SSCE_MISSPELLED_WORD_RSLT, 6, "fautte", {}}};
    dlg->SuggestionsList->setCurrentRow(0);
    dlg->SuggestionsListDblClick();
    ASSERT_FALSE(changements.isEmpty());
    // A double click acts like "&Changer", and the change carries the data given with the second
    // text, no longer the null passed to Check.
    EXPECT_EQ(changements.last(), (OrthoChangement{6, 6, QStringLiteral("maison"), &second}));
}

namespace {

// The system's dictionaries copied as the lexicons of a study's folder.
bool OrthoCopieDico(const QString& dossier, const QString& source, const QString& nom)
{
    // Hunspell needs both files, the affix rules and the word list, so a missing one makes the
    // whole copy fail.
    for (const char* ext : {".aff", ".dic"}) {
        const QString de = QStringLiteral("/usr/share/hunspell/") + source + QLatin1String(ext);
        if (!QFile::copy(de, dossier + QLatin1Char('/') + nom + QLatin1String(ext)))
            return false;
    }
    return true;
}

} // namespace

TEST(OrthographeHunspell, FrenchAndBritishDictionariesWithOurOwnLexicon)
{
    QTemporaryDir tmp;
    const QString fra = tmp.filePath(QStringLiteral("SpellCheck/FRA"));
    const QString eng = tmp.filePath(QStringLiteral("SpellCheck/ENG"));
    QDir().mkpath(fra);
    QDir().mkpath(eng);
    // Machines without the system dictionaries skip the test instead of failing it.
    if (!OrthoCopieDico(fra, QStringLiteral("fr_FR"), QStringLiteral("fr_FR")) ||
        !OrthoCopieDico(eng, QStringLiteral("en_GB"), QStringLiteral("en_GB")))
        GTEST_SKIP() << "hunspell-fr and hunspell-en-gb are installed by scripts/setup.sh";

    TMoteurHunspell moteur;
    TSpellingDialogForm dlg(&moteur);
    dlg.InitPathDictionnaire(fra, QStringLiteral("FRA"));
    QList<OrthoChangement> changements;
    dlg.OnChangeWord = [&](TSpellingDialogForm&, int d, int l, const QString& m, void* data) {
        changements.append({d, l, m, data});
    };
    // Positions count 8-bit characters: "é" is one.
    EXPECT_TRUE(dlg.Check(QStringLiteral("L'été est très chaud et la maisonn est belle"), nullptr));
    EXPECT_EQ(dlg.ProblemDescLbl->text(), QStringLiteral("Absent du dictionnaire :"));
    EXPECT_EQ(dlg.ProblemWordEdit->text(), QStringLiteral("maisonn"));
    // Three accented letters come before the word; counted in UTF-8 bytes the position would be
    // 30.
    EXPECT_EQ(dlg.Cursor(), 27);
    bool trouve = false;
    // Looked for anywhere in the list, since the order of the suggestions depends on the
    // dictionary.
    for (int i = 0; i < dlg.SuggestionsList->count(); ++i)
        trouve = trouve || dlg.SuggestionsList->item(i)->text() == QStringLiteral("maison");
    EXPECT_TRUE(trouve);
    dlg.ChangeToEdit->setText(QStringLiteral("maison"));
    // The rest of the sentence is correct, so this single change must bring the check to its end
    // and close the window.
    EXPECT_FALSE([&] {
        dlg.ChangeBtn->click();
        return dlg.isVisible();
    }());
    EXPECT_EQ(changements, (QList<OrthoChangement>{{27, 7, QStringLiteral("maison"), nullptr}}));

    // A word written twice; "&Changer" with an empty box deletes it.
    changements.clear();
    EXPECT_TRUE(dlg.Check(QStringLiteral("Il voit le le chat"), nullptr));
    EXPECT_EQ(dlg.ProblemDescLbl->text(), QStringLiteral("Répétition :"));
    dlg.ChangeBtn->click();
    // The space at 10 goes with the second "le" at 11 and 12, so that no double space remains.
    EXPECT_EQ(changements, (QList<OrthoChangement>{{10, 3, QString(), nullptr}}));
    EXPECT_FALSE(dlg.isVisible());

    // "&Tout changer " then changes every later occurrence by itself;
    // "I&gnorer tout" lets a word pass from then on.
    changements.clear();
    EXPECT_TRUE(dlg.Check(QStringLiteral("zorglub et zorglub, puis blurp"), nullptr));
    dlg.ChangeToEdit->setText(QStringLiteral("Paul"));
    dlg.ChangeAllBtn->click();
    // The second "zorglub" stood at 11; the first replacement shortened the text by 3, hence 8.
    EXPECT_EQ(changements, (QList<OrthoChangement>{{0, 7, QStringLiteral("Paul"), nullptr},
                                                   {8, 7, QStringLiteral("Paul"), nullptr}}));
    EXPECT_EQ(dlg.ProblemWordEdit->text(), QStringLiteral("blurp"));
    dlg.IgnoreAllBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    // The ignored word still passes in a later check with the same engine.
    EXPECT_FALSE(dlg.Check(QStringLiteral("blurp"), nullptr));

    // The British lexicon.
    dlg.InitPathDictionnaire(eng, QStringLiteral("ENG"));
    EXPECT_FALSE(dlg.Check(QStringLiteral("The colour of the theatre"), nullptr));
    // The American spelling is refused where "colour" has just passed, which shows that the
    // British dictionary is in use.
    EXPECT_TRUE(dlg.Check(QStringLiteral("The color"), nullptr));
    EXPECT_EQ(dlg.ProblemWordEdit->text(), QStringLiteral("color"));
    dlg.CancelBtn->click();
}
