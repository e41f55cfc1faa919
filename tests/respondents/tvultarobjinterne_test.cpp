/*
 * Tests two side stores of a questionnaire, one for memo texts and one for metadata values, each
 * made of a structure file and a data file kept beside it. Most tests follow one path: Etude saves
 * a small questionnaire in a temporary directory, a writing Session creates and fills the stores,
 * and a second Session opens the same files to prove that the content came from disk. Answers
 * reach the stores either through the questions, with Saisir followed by Enregistrer, or by direct
 * calls on the store. Fabriques has to be declared before a Session, so that the makers are in
 * place when the questionnaire opens and are removed after it closes. The remaining tests damage,
 * redirect or overfill the files and check the error raised.
 */
#include "respondents/tvultarobjinterne.h"

#include "base/tunentier.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "questionnaire/tvultarmetadataitem.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarobjinternemetadatas.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

namespace {

// Questions of the study: 1 a text, 2 a memo text of 200 characters, and in
// the stream layout 3 a metadata list declaring an integer and a text of 40
// characters.
constexpr qint32 kMemo = 2;
// Matches the order in which Creer adds the questions, so adding one before them means changing
// both constants. Question 3 exists from version 23 on.
constexpr qint32 kListe = 3;

// A file that can't be opened gives an empty array, the same result as an empty file. Callers that
// need content must check for it by other means.
QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed open ends this helper and marks the test as
// failed, but the calling test carries on.
void Ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// The makers of the side stores for the life of a test.
struct Fabriques
{
    Fabriques() { RegisterObjInterneClasses(); }
    // Clears the makers, which are shared by the whole program, so that the next test starts
    // without them. Locals are destroyed in reverse order, so a Session declared after this object
    // closes first.
    ~Fabriques() { TvultarParam::SetFabriquesObjInterne(nullptr, nullptr); }
};

// A study in its own temporary directory, which is deleted with its files when the object goes. It
// must outlive the sessions opened on it.
struct Etude
{
    QTemporaryDir dir;
    // Base name without extension; Chemin adds one, so "pidx" gives ENQ.pidx in the temporary
    // directory.
    QString Nom() const { return dir.filePath(QStringLiteral("ENQ")); }
    QString Chemin(const char* extension) const
    {
        return Nom() + QLatin1Char('.') + QLatin1String(extension);
    }

    // Writes the questionnaire and nothing else. Questions are numbered from 1 in the order they
    // are added, and the list comes last so that the text and the memo keep numbers 1 and 2 in
    // both layouts.
    void Creer(quint8 version) const
    {
        TvultarParam p;
        // Leaves the structure files of the side stores to Session. The test of absent codes
        // relies on finding none after Creer.
        p.SetAutoCreateFichierExterne(false);
        p.SetNom(Nom());
        auto texte = CreateQuestion(3);
        texte->FTitre.Add(QStringLiteral("Nom"));
        p.AjouteVraiChamps(std::move(texte));
        auto memo = New<TVultarMemoText>();
        memo->NbrRep = 1;
        memo->Champ = 200;
        memo->FTitre.Add(QStringLiteral("Commentaire"));
        p.AjouteVraiChamps(std::move(memo));
        if (version >= 23) {
            auto liste = New<TVultarListMetaData>();
            liste->FTitre.Add(QStringLiteral("Mesures"));
            // Declares what the list may hold. The text size of 40 given here is the limit that a
            // later test exceeds with an item of 400.
            TVultarListMetaDataItems& declares = liste->DatasDefinition().Datas();
            declares.Add()->SetTypeData(VultarDataType::Entier);
            TVultarMetaDataItem* texteDeclare = declares.Add();
            texteDeclare->SetTypeData(VultarDataType::TexteLibre);
            texteDeclare->SetTailleData(40);
            p.AjouteVraiChamps(std::move(liste));
        }
        p.sauvegarde(version);
    }
};

// The study opened for entry: questionnaire, data file and the structure
// files of its side stores.
struct Session
{
    // Declared before s, which keeps a pointer to it through SetParam; members are destroyed in
    // reverse order, so s goes first.
    TvultarParam p;
    TvultarSaisie s;

    // The order matters: the questionnaire is opened first because its version decides which
    // stores exist, missing structure files are created before Open, and the data file is opened
    // last, once its stores are ready. With ecriture false nothing is created, so an earlier
    // writing session must have left the files there.
    Session(const Etude& e, bool ecriture)
    {
        p.SetNom(e.Nom());
        p.SetEstOuvert(true);
        if (ecriture) {
            if (!FileExists(e.Chemin("pidx")))
                Memo()->CreerFichier();
            if (p.Version() >= 23 && !FileExists(e.Chemin("pmdx")))
                Meta()->CreerFichier();
        }
        Memo()->Open();
        // A store starts out read-only, as FileNamesFollowTheQuestionnaire checks, so a writing
        // session has to lift that explicitly.
        Memo()->SetReadOnly(!ecriture);
        if (p.Version() >= 23) {
            Meta()->Open();
            Meta()->SetReadOnly(!ecriture);
        }
        s.SetParam(&p);
        s.SetReadOnly(!ecriture);
        s.SetOuvert(true);
    }
    // Closes in the reverse order of opening: the data file first, while the questionnaire it
    // refers to is still open.
    ~Session()
    {
        s.SetOuvert(false);
        p.SetEstOuvert(false);
    }
    // The cast gives null when the object is not of this class, and the constructor uses the
    // result unchecked. Fabriques must therefore be alive.
    TVultarObjInterne* Memo() { return dynamic_cast<TVultarObjInterne*>(p.GetObjMemoText()); }
    TVultarObjInterneMetaDatas* Meta()
    {
        return dynamic_cast<TVultarObjInterneMetaDatas*>(p.GetObjMetaDatas());
    }
    TVultarMemoText& QMemo() { return *dynamic_cast<TVultarMemoText*>(p.GetQuestion(kMemo)); }
    // Valid from version 23 on, since Creer adds question 3 under the same condition.
    TVultarListMetaData& QListe() { return *dynamic_cast<TVultarListMetaData*>(p.GetQuestion(kListe)); }

    // Fills the current answers without saving them; the caller then calls Enregistrer, with -1 to
    // append a respondent or a number to overwrite one. Saisir("Nom2", c, 102) leaves two list
    // values, the integer 102 at index 0 and the text "Nom2 mesuré" at index 1.
    void Saisir(const QString& nom, const QString& commentaire, qint32 mesure)
    {
        // Clears the previous respondent's answers, so that AddData starts from an empty list and
        // each respondent ends up with two values.
        p.RAZTotal();
        // The parameters are const, so MetReponse is given modifiable copies.
        QString n = nom;
        p.GetQuestion(1)->MetReponse(n);
        QString c = commentaire;
        QMemo().MetReponse(c);
        if (p.Version() >= 23) {
            QListe().AddData(VultarDataType::Entier)->ValData()->SetAsInteger(mesure);
            QListe()
                .AddData(VultarDataType::TexteLibre, 40)
                ->ValData()
                ->SetAsString(nom + QStringLiteral(" mesuré"));
        }
    }
};

// Number and length both vary with i: i = 3 ends in "xxx". A text returned for the wrong
// respondent, or cut short, therefore fails the comparison. The results stay well under the memo's
// 200 characters for the small numbers used here.
QString Commentaire(int i)
{
    return QStringLiteral("Commentaire n°%1, assez long pour ne pas tenir dans une cellule : %2")
        .arg(i)
        .arg(QString(i, u'x'));
}

class SideStores : public ::testing::TestWithParam<quint8>
{
protected:
    // Declared before etude, and the sessions are locals of the test bodies, so they close before
    // the directory and the makers go.
    Fabriques fabriques;
    Etude etude;
};

} // namespace

// ---- names ----------------------------------------------------------------------------

TEST(ObjInterne, FileNamesFollowTheQuestionnaire)
{
    // A null owner is accepted, and deriving a name from a given path needs no questionnaire.
    TVultarObjInterne memo(nullptr);
    TVultarObjInterneMetaDatas meta(nullptr);
    struct Cas
    {
        // The three cases cover an extension that is replaced, a dot in a directory name that must
        // not be taken for an extension ("v1.2" stays whole), and an empty name, which stays empty
        // instead of becoming a bare ".pidx".
        QString p, pidx, pmdx;
    } cas[] = {
        {QStringLiteral("C:\\E\\ENQ.P"), QStringLiteral("C:\\E\\ENQ.pidx"),
         QStringLiteral("C:\\E\\ENQ.pmdx")},
        {QStringLiteral("/etudes/v1.2/ENQ"), QStringLiteral("/etudes/v1.2/ENQ.pidx"),
         QStringLiteral("/etudes/v1.2/ENQ.pmdx")},
        {QString(), QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.p.toStdString());
        EXPECT_EQ(memo.GetNomFichierStructure(c.p), c.pidx);
        EXPECT_EQ(TVultarObjInterne::GetNomFichierPIdx(c.p), c.pidx);
        EXPECT_EQ(meta.GetNomFichierStructure(c.p), c.pmdx);
    }
    EXPECT_EQ(memo.GetExtensionDonnees(), QStringLiteral("pid1"));
    EXPECT_EQ(meta.GetExtensionDonnees(), QStringLiteral("pmd1"));

    TvultarParam owner;
    owner.SetNom(QStringLiteral("C:\\E\\ENQ.P"));
    // With an owner, the file name is taken from the questionnaire at construction, and no file
    // has to exist for that.
    TVultarObjInterne possede(&owner);
    EXPECT_EQ(possede.Fichier(), QStringLiteral("C:\\E\\ENQ.pidx"));
    EXPECT_TRUE(possede.ReadOnly());
    EXPECT_TRUE(possede.AutoSave());
}

TEST(ObjInterne, OwnerMustBeAQuestionnaire)
{
    TUnEntier pasUnQuestionnaire(1);
    try {
        TVultarObjInterne memo(&pasUnQuestionnaire);
        FAIL() << "no error";
    } catch (const EObjInterne& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur Owner doit être du type TVultarParam"));
    }
}

TEST(ObjInterne, EmptyOrAbsentCodeGivesAnEmptyTextWithoutOpening)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    TvultarParam p;
    p.SetNom(e.Nom());
    p.SetEstOuvert(true);
    auto* memo = dynamic_cast<TVultarObjInterne*>(p.GetObjMemoText());
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->IsOpened()); // no structure file yet: the store stays closed
    EXPECT_EQ(memo->GetTexte(QString()), QString());
    EXPECT_EQ(memo->GetTexte(QStringLiteral("ABSENT")), QString());
    // Looking up a code in a closed store must not open its data file as a side effect.
    EXPECT_FALSE(memo->IsSaisieOpened());
}

// ---- memo texts through the questions ----------------------------------------------------

TEST_P(SideStores, MemoTextsComeBackAfterReopening)
{
    etude.Creer(GetParam());
    QStringList codes;
    {
        Session session(etude, true);
        ASSERT_TRUE(FileExists(etude.Chemin("pidx")));
        for (int i = 1; i <= 3; ++i) {
            session.Saisir(QStringLiteral("Nom%1").arg(i), Commentaire(i), i);
            session.s.Enregistrer(-1);
            codes << session.QMemo().CodeMemo();
        }
        EXPECT_EQ(session.s.NbIndividus(), 3);
        // removeDuplicates returns how many entries it removed. Zero means that each respondent
        // got a code of its own, and the list keeps its order for the lookups by codes[i - 1]
        // below.
        EXPECT_EQ(codes.removeDuplicates(), 0);
    }
    ASSERT_TRUE(FileExists(etude.Chemin("pid1")));

    Session relue(etude, false);
    ASSERT_TRUE(relue.Memo()->IsOpened());
    // Out of recording order, so that a reader which merely moved on to the next record would
    // fail.
    for (int i : {2, 1, 3}) {
        SCOPED_TRACE(i);
        relue.s.SetIndividu(i);
        EXPECT_EQ(relue.QMemo().CodeMemo(), codes[i - 1]);
        EXPECT_EQ(relue.QMemo().GetAsString(), Commentaire(i));
    }
}

TEST_P(SideStores, KeyIndexFindsEveryKeyAfterReopening)
{
    etude.Creer(GetParam());
    const int n = 40;
    {
        Session session(etude, true);
        for (int i = 1; i <= n; ++i)
            session.Memo()->SetTexte(QStringLiteral("CODE%1").arg(i), QStringLiteral("texte %1").arg(i));
        EXPECT_EQ(session.Memo()->ListIndiv().Count(), n);
    }
    Session relue(etude, false);
    TVultarObjInterne& memo = *relue.Memo();
    EXPECT_EQ(memo.ListIndiv().Count(), 0); // rebuilt on the first search
    // Codes are found whatever their letter case, in any order.
    for (int i = n; i >= 1; i -= 3) {
        SCOPED_TRACE(i);
        EXPECT_EQ(memo.Recherche(QStringLiteral("code%1").arg(i), 1), i);
        EXPECT_EQ(memo.GetTexte(QStringLiteral("CODE%1").arg(i)), QStringLiteral("texte %1").arg(i));
    }
    EXPECT_EQ(memo.ListIndiv().Count(), n);
    TStringList codes;
    memo.GetCopyCodesMemos(codes);
    EXPECT_EQ(codes.Count(), n);
    // With the index complete, an absent key is answered without reading.
    relue.Memo()->Saisie().SetIndividu(0);
    EXPECT_EQ(memo.Recherche(QStringLiteral("CODE999"), 1), -1);
    EXPECT_EQ(memo.Saisie().Individu(), 0);
}

TEST_P(SideStores, TextChangedOnlyInLetterCaseIsStored)
{
    etude.Creer(GetParam());
    {
        Session session(etude, true);
        TVultarObjInterne& memo = *session.Memo();
        memo.SetTexte(QStringLiteral("A1"), QStringLiteral("x"));
        // Two rules meet here: keys ignore letter case, so "a1" reuses the record of "A1" and the
        // count stays at 1, while texts are compared exactly, so "x" to "X" counts as a change.
        memo.SetTexte(QStringLiteral("a1"), QStringLiteral("X"));
        EXPECT_EQ(memo.Saisie().NombreIndividu(), 1);
        EXPECT_EQ(memo.GetTexte(QStringLiteral("A1")), QStringLiteral("X"));
        // The same text again writes nothing.
        const QByteArray avant = Lire(etude.Chemin("pid1"));
        memo.SetTexte(QStringLiteral("A1"), QStringLiteral("X"));
        EXPECT_EQ(Lire(etude.Chemin("pid1")), avant);
    }
    Session relue(etude, false);
    EXPECT_EQ(relue.Memo()->GetTexte(QStringLiteral("a1")), QStringLiteral("X"));
}

TEST_P(SideStores, ReadOnlyStoreWritesNothingAndAnswersNothingForAnUnstoredCode)
{
    etude.Creer(GetParam());
    {
        Session session(etude, true);
        session.Memo()->SetTexte(QStringLiteral("A1"), QStringLiteral("premier"));
    }
    // Taken after the writing session has closed and before the reading one opens, so the
    // comparison also covers anything that opening might write.
    const QByteArray avant = Lire(etude.Chemin("pid1"));
    Session lecture(etude, false);
    TVultarObjInterne& memo = *lecture.Memo();
    // Neither call raises an error: a read-only store ignores a new code as well as a change to an
    // existing one.
    memo.SetTexte(QStringLiteral("B2"), QStringLiteral("jamais écrit"));
    memo.SetTexte(QStringLiteral("A1"), QStringLiteral("changé"));
    EXPECT_EQ(Lire(etude.Chemin("pid1")), avant);
    // The unstored code must not point at the record of another one.
    EXPECT_EQ(memo.GetTexte(QStringLiteral("B2")), QString());
    EXPECT_EQ(memo.GetTexte(QStringLiteral("A1")), QStringLiteral("premier"));
}

// Version 21 has no metadata list and version 23 has one, so the memo store is tested both alone
// and beside the metadata store.
INSTANTIATE_TEST_SUITE_P(Versions, SideStores, ::testing::Values(quint8(21), quint8(23)));

// ---- metadata lists --------------------------------------------------------------------

TEST(ObjInterneMetaDatas, ListValuesComeBackAfterReopeningAndAreRewrittenInPlace)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    {
        Session session(e, true);
        ASSERT_TRUE(FileExists(e.Chemin("pmdx")));
        for (int i = 1; i <= 3; ++i) {
            session.Saisir(QStringLiteral("Nom%1").arg(i), Commentaire(i), 100 + i);
            session.s.Enregistrer(-1);
        }
        EXPECT_EQ(session.Meta()->Saisie().NombreIndividu(), 6); // two values per respondent
    }
    {
        // Opened for writing because a value is changed below. The structure file already exists,
        // so Session doesn't create it again and the stored values remain.
        Session relue(e, true);
        for (int i : {3, 1, 2}) {
            SCOPED_TRACE(i);
            relue.s.SetIndividu(i);
            TVultarListMetaData& q = relue.QListe();
            ASSERT_EQ(q.DataCount(), 2);
            TVultarListMetaDataItems& valeurs = q.QuestionData()->DataList();
            EXPECT_EQ(valeurs.Items(0)->ValData()->AsInteger(), 100 + i);
            EXPECT_EQ(valeurs.Items(1)->ValData()->AsString(), QStringLiteral("Nom%1 mesuré").arg(i));
        }
        // A changed value of respondent 2 goes back over its own record.
        relue.s.SetIndividu(2);
        relue.QListe().QuestionData()->DataList().Items(0)->ValData()->SetAsInteger(7);
        relue.s.Enregistrer(2);
        // Still 6: the value read back carries the number of its record, so saving it replaces
        // that record instead of adding a seventh.
        EXPECT_EQ(relue.Meta()->Saisie().NombreIndividu(), 6);
    }
    Session finale(e, false);
    finale.s.SetIndividu(2);
    EXPECT_EQ(finale.QListe().QuestionData()->DataList().Items(0)->ValData()->AsInteger(), 7);
    // Respondent 1 must still have 101, which shows that the rewrite touched no neighbouring
    // record.
    finale.s.SetIndividu(1);
    EXPECT_EQ(finale.QListe().QuestionData()->DataList().Items(0)->ValData()->AsInteger(), 101);
}

TEST(ObjInterneMetaDatas, KeysJoinTheRegistryFormsOfTheIdentifiers)
{
    // The two identifiers differ in their first group alone, so swapping them in the key would
    // show. The comparison also fixes the braces, the capital hexadecimal digits and the bars.
    TGUID indiv, question;
    ASSERT_TRUE(TGUID::FromString(QStringLiteral("{00000001-0002-0003-0405-060708090A0B}"), indiv));
    ASSERT_TRUE(TGUID::FromString(QStringLiteral("{0000000A-0002-0003-0405-060708090A0B}"), question));
    EXPECT_EQ(
        TVultarObjInterneMetaDatas::Cle(indiv, question, 3),
        QStringLiteral("{00000001-0002-0003-0405-060708090A0B}|{0000000A-0002-0003-0405-060708090A0B}|3"));
}

// ---- damaged files -----------------------------------------------------------------------

TEST(ObjInterne, DamagedStructureFileGivesAClearError)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    {
        // Opening and closing is enough: the constructor creates the structure file, which is then
        // read as the intact sample.
        Session session(e, true);
    }
    const QByteArray bon = Lire(e.Chemin("pidx"));
    // Another questionnaire with the wrong columns, and bytes that are no
    // questionnaire at all.
    Etude autre;
    {
        TvultarParam q;
        q.SetAutoCreateFichierExterne(false);
        q.SetNom(autre.Nom());
        q.AjouteVraiChamps(CreateQuestion(1));
        q.sauvegarde(23);
    }
    // Three kinds of damage: a readable questionnaire with the wrong content, an intact file cut
    // after 10 bytes, and 300 bytes of filler. Each must lead to the same error, not to one that
    // depends on where reading stopped.
    const QByteArray abimes[] = {Lire(autre.Chemin("P")), bon.left(10), QByteArray(300, '\xEE')};
    for (const QByteArray& octets : abimes) {
        SCOPED_TRACE(octets.size());
        Ecrire(e.Chemin("pidx"), octets);
        TvultarParam p;
        p.SetNom(e.Nom());
        try {
            // The structure file is read while the questionnaire opens, so the error comes from
            // here and no explicit Open is needed.
            p.SetEstOuvert(true);
            FAIL() << "no error";
        } catch (const EObjInterne& erreur) {
            EXPECT_TRUE(erreur.Message().startsWith(QStringLiteral("Fichier annexe endommagé")))
                << erreur.Message().toStdString();
            EXPECT_TRUE(erreur.Message().contains(QStringLiteral("ENQ.pidx")));
        }
    }
}

// A structure file's name that is a link leading nowhere (or to another
// file) is refused when the store is made: nothing is made where it leads,
// the link stays, and the failure names it.
TEST(ObjInterne, AStructureFileIsNeverWrittenThroughALink)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    // A separate directory, so a file created through the link would appear outside the study. The
    // target is never created, which leaves the link dangling.
    QTemporaryDir dehors;
    const QString cible = dehors.filePath(QStringLiteral("neuf.pidx"));
    ASSERT_TRUE(QFile::link(cible, e.Chemin("pidx")));
    TvultarParam p;
    p.SetNom(e.Nom());
    p.SetEstOuvert(true);
    auto* memo = dynamic_cast<TVultarObjInterne*>(p.GetObjMemoText());
    ASSERT_NE(memo, nullptr);
    try {
        memo->CreerFichier();
        // ADD_FAILURE doesn't end the test, unlike FAIL, so the checks on the target and the link
        // below still run.
        ADD_FAILURE() << "made through the link";
    } catch (const Exception& erreur) {
        EXPECT_TRUE(
            erreur.Message().contains(QStringLiteral("ENQ.pidx : c'est un lien symbolique vers ") + cible))
            << erreur.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_EQ(QFile::symLinkTarget(e.Chemin("pidx")), cible);
}

TEST(ObjInterneMetaDatas, DamagedValueGivesAClearError)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    {
        Session session(e, true);
        session.Saisir(QStringLiteral("Nom"), QStringLiteral("c"), 1);
        session.s.Enregistrer(-1);
    }
    // The stream size of the first value claims more bytes than the record
    // holds.
    QByteArray octets = Lire(e.Chemin("pmd1"));
    // The file is a 255-byte header followed by two records of equal size, one for each value that
    // Saisir stores. The value's stream takes up the last 93 bytes of a record: one type byte,
    // four size bytes and 88 more. Counting back from the end of the first record gives its type
    // byte.
    const qsizetype taille = (octets.size() - 255) / 2;
    const qsizetype valeur = 255 + taille - (88 + 5); // type byte of the value's stream
    // Confirms the computed offset before anything is overwritten. If the record layout changes,
    // the test stops here instead of damaging some other field.
    ASSERT_EQ(quint8(octets[valeur]), VultarDataType::Entier);
    // The four bytes, lowest first, read as 0x7FFFFFFF, or 2147483647: the largest positive 32-bit
    // size, far beyond the record.
    octets[valeur + 1] = '\xFF';
    octets[valeur + 2] = '\xFF';
    octets[valeur + 3] = '\xFF';
    octets[valeur + 4] = '\x7F';
    Ecrire(e.Chemin("pmd1"), octets);

    // Outside the try block because opening must still succeed. The damage lies in a value, which
    // is read when the respondent is loaded.
    Session relue(e, false);
    try {
        relue.s.SetIndividu(1);
        FAIL() << "no error";
    } catch (const EObjInterne& erreur) {
        EXPECT_TRUE(erreur.Message().contains(QStringLiteral("ENQ.pmd1"))) << erreur.Message().toStdString();
    }
}

TEST(ObjInterneMetaDatas, ItemsCarryingAnotherKeysRecordAreAppendedNotWrittenOverIt)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    Session session(e, true);
    TVultarObjInterneMetaDatas& meta = *session.Meta();
    const TGUID question = TGUID::NewGuid();
    const TGUID a = TGUID::NewGuid();
    const TGUID b = TGUID::NewGuid();

    TVultarListMetaDataItems valeurs;
    TVultarMetaDataItem* item = valeurs.Add();
    item->SetTypeData(VultarDataType::Entier);
    item->ValData()->SetAsInteger(1);
    meta.SetAsDatas(a, question, 0, valeurs);

    // The list read back for A carries A's record number; stored under B it
    // must become B's own record.
    TVultarListMetaDataItems copie;
    meta.GetAsDatas(a, question, 0, copie);
    ASSERT_EQ(copie.Count(), 1);
    copie.Items(0)->ValData()->SetAsInteger(2);
    meta.SetAsDatas(b, question, 0, copie);

    TVultarListMetaDataItems lus;
    meta.GetAsDatas(a, question, 0, lus);
    ASSERT_EQ(lus.Count(), 1);
    EXPECT_EQ(lus.Items(0)->ValData()->AsInteger(), 1);
    // Reusing lus also shows that GetAsDatas replaces the content of the list: the count is 1
    // again, not 2.
    meta.GetAsDatas(b, question, 0, lus);
    ASSERT_EQ(lus.Count(), 1);
    EXPECT_EQ(lus.Items(0)->ValData()->AsInteger(), 2);
    EXPECT_EQ(meta.Saisie().NombreIndividu(), 2);
}

TEST(ObjInterneMetaDatas, ValueLargerThanTheDeclaredSizeIsRefused)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    Session session(e, true);
    TVultarListMetaDataItems valeurs;
    TVultarMetaDataItem* item = valeurs.Add();
    item->SetTypeData(VultarDataType::TexteLibre);
    item->SetTailleData(400); // the study declares 40 characters at most
    // The text has nine characters and would fit in 40; the size of 400 set on the item is what
    // exceeds the declaration.
    item->ValData()->SetAsString(QStringLiteral("trop long"));
    EXPECT_THROW(session.Meta()->SetAsDatas(TGUID::NewGuid(), TGUID::NewGuid(), 0, valeurs), EObjInterne);
    // The refusal must come before a record is added, so the store stays empty.
    EXPECT_EQ(session.Meta()->Saisie().NombreIndividu(), 0);
}

// Several threads storing through one store: the lock keeps every record
// whole and every key on its own record.
TEST(ObjInterne, ConcurrentWritersKeepEveryText)
{
    Fabriques f;
    Etude e;
    e.Creer(23);
    Session session(e, true);
    TVultarObjInterne& memo = *session.Memo();
    constexpr int kFils = 4, kTextes = 15;
    std::vector<std::thread> fils;
    for (int t = 0; t < kFils; ++t)
        fils.emplace_back([&memo, t] {
            for (int i = 0; i < kTextes; ++i) {
                const QString cle = QStringLiteral("F%1C%2").arg(t).arg(i);
                memo.SetTexte(cle, cle + QStringLiteral(" texte"));
                // Reads another key between writes so that the threads keep moving the store to
                // different records. The result isn't checked, since F0C0 may not have been stored
                // yet.
                memo.GetTexte(QStringLiteral("F0C0"));
            }
        });
    for (std::thread& f : fils)
        f.join();
    // Counted after all threads have been joined: 4 threads with 15 texts each make 60 records.
    // Fewer would mean a lost record, more a key stored twice.
    EXPECT_EQ(memo.Saisie().NombreIndividu(), kFils * kTextes);
    for (int t = 0; t < kFils; ++t)
        for (int i = 0; i < kTextes; ++i) {
            const QString cle = QStringLiteral("F%1C%2").arg(t).arg(i);
            EXPECT_EQ(memo.GetTexte(cle), cle + QStringLiteral(" texte"));
        }
}
