/*
 * Checks the controls put on answers from two sides: the script text generated for groups of
 * questions and for tables, and the binary records in which these lists are stored. The script
 * tests first build a document, because a control holds element indexes or a table element and the
 * walk must have numbered the questions before field names such as LaForm.Q4 can be produced. The
 * record tests compare written bytes with hand-built ones, then read them back, including old,
 * newer, shortened and damaged records. One test passes the generated script to node for a syntax
 * check.
 */
#include "base/streamio.h"
#include "documentessai.h"
#include "platform/regionalsettings.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/octets.h"
#include "survey/model/tdvsreprisecriteres.h"
#include "survey/model/tlcontrolereptableau.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class ControlesReponses : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsEssai(); }

    // Returns the exact bytes an object saves, so that a test can compare them with a record built
    // by hand through Octets.
    template <class T> static QByteArray Ecrit(T& objet)
    {
        TMemoryStream flux;
        objet.SaveToStream(flux);
        return flux.Data();
    }
    template <class T> static void Lit(T& objet, const QByteArray& octets)
    {
        TMemoryStream flux(octets);
        objet.LoadFromStream(flux);
    }

    TLDVNode doc;
};

// Page 1: Q1 Q2; page 2: Q3 Q4 Q5 Q6, then choice question 7 with answers
// Q7A, Q7B, Q7C, an inserted text and a choice question 8 of one answer.
void DocumentControles(TLDVNode& doc)
{
    // Answers take indexes too. Q1 and Q2 are at 0 and 1, the page break at 2, Q3 to Q6 at 3 to 6,
    // Q7 at 7 with its answers at 8 to 10, the inserted text at 11 and Q8 at 12. From Q3 to Q7 the
    // index equals the question number, because the break makes up for counting from 0.
    for (const char* mot : {"Q", "Q", "P", "Q", "Q", "Q", "Q"})
        doc.AddObjetDV(CreeMot(doc, QString::fromLatin1(mot)));
    doc.AddObjetDV(CreeQuali(doc, 3, QStringLiteral("Q7")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVInsertTexte"), QStringLiteral("Texte1")));
    doc.AddObjetDV(CreeQuali(doc, 1, QStringLiteral("Q8")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVQuali")));
    doc.Maj();
}

TEST_F(ControlesReponses, GroupScriptOfAPage)
{
    DocumentControles(doc);
    // The expected scripts name fields by question number while the groups store indexes; these
    // checks fix the link between the two.
    ASSERT_EQ(doc.GetObjetDV(4)->NoVulQuestion(), 4);
    ASSERT_EQ(doc.GetObjetDV(7)->NoVulQuestion(), 7);
    TLstControlRep& groupes = doc.LstControl();
    groupes.Add()->ListObjetDV().Add(0); // page 1
    TControleRepItem* groupe = groupes.Add();
    groupe->ListObjetDV().Add(4);
    groupe->ListObjetDV().Add(7);

    // The argument is the page, but the number in LstCtrlRep2 is the group's position in the list,
    // counted from 1. Q7 has three answers and only the first two are named: the last one is left
    // out.
    EXPECT_EQ(groupes.GetJvsInitCtrl(2), QStringLiteral("LstCtrlRep2=new Array(new ObjCtrlRep('',LaForm.Q4),"
                                                        "new ObjCtrlRep('',LaForm.Q7R1,'Q7A','Q7B'))\r\n"));
    EXPECT_EQ(groupes.GetJvsInitCtrl(1),
              QStringLiteral("LstCtrlRep1=new Array(new ObjCtrlRep('',LaForm.Q1))\r\n"));
    // One page break makes two pages, so page 3 has no group and gives an empty text.
    EXPECT_EQ(groupes.GetJvsInitCtrl(3), QString());
    EXPECT_EQ(groupe->Text(), QStringLiteral("Contrôle sur la réponse  à partir de Q4, Q7"));

    const struct
    {
        const char* cas;
        QList<qint32> indexes;
        const char* attendu;
    } cases[] = {
        {"inserted text and a one-answer question",
         {11, 12},
         "LstCtrlRep3=new Array(new ObjCtrlRep('Texte1',null),new ObjCtrlRep('',LaForm.Q8R1))\r\n"},
        {"first element on page 1", {1, 4}, ""},
        {"empty group", {}, ""},
    };
    // The two groups on page 1 come first so that the tested group is third, hence LstCtrlRep3.
    // The first element decides the page: {1, 4} starts with Q2 on page 1 and gives nothing for
    // page 2, although index 4 lies there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        TLstControlRep liste(&doc);
        liste.Add()->ListObjetDV().Add(0);
        liste.Add()->ListObjetDV().Add(1);
        TControleRepItem* item = liste.Add();
        for (qint32 i : c.indexes)
            item->ListObjetDV().Add(i);
        EXPECT_EQ(liste.GetJvsInitCtrl(2), QString::fromUtf8(c.attendu));
    }
}

TEST_F(ControlesReponses, TextsInScriptStringsAreEscaped)
{
    DocumentControles(doc);
    TObjetDV* question = doc.GetObjetDV(7);
    // Inside the quoted script strings an apostrophe becomes \' and a backslash is doubled, while
    // accented letters stay as they are. The C++ literals below double each backslash once more.
    question->Fils(0)->SetFieldName(QStringLiteral("l'été"));
    question->Fils(1)->SetFieldName(QStringLiteral("a\\b"));
    doc.GetObjetDV(11)->SetFieldName(QStringLiteral("x'y"));
    TLstControlRep& groupes = doc.LstControl();
    TControleRepItem* groupe = groupes.Add();
    for (qint32 i : {7, 11})
        groupe->ListObjetDV().Add(i);
    EXPECT_EQ(groupes.GetJvsInitCtrl(2),
              QStringLiteral("LstCtrlRep1=new Array(new ObjCtrlRep('',LaForm.Q7R1,'l\\'été','a\\\\b'),"
                             "new ObjCtrlRep('x\\'y',null))\r\n"));
}

TEST_F(ControlesReponses, SeveralAnswersNameOneFieldPerAnswer)
{
    DocumentControles(doc);
    // With one answer allowed, the script names the field Q7R1 and lists answer texts. Here the
    // field is null and quoted field names are listed instead, again one fewer than the three
    // answers.
    static_cast<TDVQuali*>(doc.GetObjetDV(7))->FRepQuali = TTypeRepQuali::tqIllimite;
    doc.LstControl().Add()->ListObjetDV().Add(7);
    EXPECT_EQ(doc.LstControl().GetJvsInitCtrl(2),
              QStringLiteral("LstCtrlRep1=new Array(new ObjCtrlRep('',null,'Q7R1','Q7R2'))\r\n"));
}

TEST_F(ControlesReponses, TableScript)
{
    //              0 1 2 3 4  5(6 7) 8(9 10) 11
    Construit(doc, "Q Q Q Q T( C2 C2 )T");
    ASSERT_EQ(doc.GetObjetDV(5)->NoVulQuestion(), 5);
    ASSERT_EQ(doc.GetObjetDV(8)->NoVulQuestion(), 6);
    // The list belongs to the table's start element; the questions it covers are found between
    // that element and the table's end.
    TLControleRepTableau controles(doc.GetObjetDV(4));
    TControleRepTableauItem* item = controles.Items(controles.Add());
    item->NbMiniRep = 1;
    item->NbMaxiRep = 2;
    item->NumReponse = 2;
    // Whatever the regional settings (a decimal comma here), a dot.
    ScopedRegionalSettings francais(RegionalSettings::French());
    // The order is minimum 1, maximum 2, score, answer number 2, message, then one field for each
    // question in the table.
    EXPECT_EQ(controles.GetJvsInitCtrl(),
              QStringLiteral("new ObjTableau(1,2,0.00,2,'',LaForm.Q5R1,LaForm.Q6R1)\r\n"));

    // Q6 now has a field per answer, so the control's answer number picks it: 2 gives Q6R2 and 1
    // gives Q6R1. Q5 still takes one answer and stays at Q5R1. The second control leaves its
    // limits unset, which are written as -1.
    static_cast<TDVQuali*>(doc.GetObjetDV(8))->FRepQuali = TTypeRepQuali::tqlimite;
    TControleRepTableauItem* second = controles.Items(controles.Add());
    second->NumReponse = 1;
    second->Score = 2.75;
    EXPECT_EQ(controles.GetJvsInitCtrl(),
              QStringLiteral("new ObjTableau(1,2,0.00,2,'',LaForm.Q5R1,LaForm.Q6R2),"
                             "new ObjTableau(-1,-1,2.75,1,'',LaForm.Q5R1,LaForm.Q6R1)\r\n"));

    // Without a table end after the start, or without owner: nothing.
    TLControleRepTableau sansFin(doc.GetObjetDV(11));
    // An item is added so that the empty result comes from the missing table end and not from an
    // empty list.
    sansFin.Add();
    EXPECT_EQ(sansFin.GetJvsInitCtrl(), QString());
    TLControleRepTableau sansProprietaire(nullptr);
    sansProprietaire.Add();
    EXPECT_EQ(sansProprietaire.GetJvsInitCtrl(), QString());
}

TEST_F(ControlesReponses, GeneratedArraysAreValidScript)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed (scripts/setup.sh installs it)";
    DocumentControles(doc);
    // A line break, double quotes and a closing script tag in an answer's name must not break the
    // string literal that holds it.
    doc.GetObjetDV(7)->Fils(0)->SetFieldName(QStringLiteral("l'été\r\n\"x\"</script>"));
    TControleRepItem* groupe = doc.LstControl().Add();
    for (qint32 i : {3, 4, 7, 11, 12})
        groupe->ListObjetDV().Add(i);
    TLDVNode table;
    Construit(table, "T( C2 C2 )T");
    TLControleRepTableau controles(table.GetObjetDV(0));
    controles.Items(controles.Add())->Score = 1.5;

    QTemporaryDir dossier;
    QFile script(dossier.filePath(QStringLiteral("controles.js")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The check only parses and runs nothing, so these short declarations are enough and the
    // fields of LaForm need not exist.
    script.write("var LaForm = {}; var LstCtrlRep1;\nfunction ObjCtrlRep() {}\nfunction ObjTableau() {}\n");
    script.write(doc.LstControl().GetJvsInitCtrl(2).toUtf8());
    // The table script is a bare list of objects, so it is wrapped in an array here, after
    // trimming its line end.
    script.write(
        (QStringLiteral("var t = new Array(") + controles.GetJvsInitCtrl().trimmed() + QStringLiteral(");\n"))
            .toUtf8());
    // Closing flushes the text to disk before node opens the file.
    script.close();
    QProcess verification;
    verification.start(node, {QStringLiteral("--check"), script.fileName()});
    ASSERT_TRUE(verification.waitForFinished(60000));
    EXPECT_EQ(verification.exitCode(), 0) << verification.readAllStandardError().toStdString();
}

TEST_F(ControlesReponses, TableControlRecords)
{
    // A version-0 item: no inner length, an integer score.
    const QByteArray ancien = Octets().i32(0).bloc(Octets().i32(1).i32(3).i32(4).i32(2)).d;
    TControleRepTableauItem item;
    Lit(item, ancien);
    // The version read is kept on the item, but saving always writes the version 2 layout, with
    // the score both as an integer and as a double.
    EXPECT_EQ(item.Version(), 0);
    EXPECT_EQ(item.NbMiniRep, 1);
    EXPECT_EQ(item.NbMaxiRep, 3);
    EXPECT_EQ(item.Score, 4.0);
    EXPECT_EQ(item.NumReponse, 2);
    EXPECT_TRUE(BytesEqual(Octets().i32(2).bloc(Octets().bloc(Octets().i32(1).i32(3).i32(4).i32(2).dbl(4))).d,
                           Ecrit(item)));

    // 2.75: the integer 2, then the double.
    TControleRepTableauItem score;
    score.Score = 2.75;
    score.NumReponse = 3;
    const QByteArray octets = Ecrit(score);
    EXPECT_TRUE(BytesEqual(
        Octets().i32(2).bloc(Octets().bloc(Octets().i32(-1).i32(-1).i32(2).i32(3).dbl(2.75))).d, octets));
    TControleRepTableauItem relu;
    Lit(relu, octets);
    // The double wins over the truncated integer 2 stored before it.
    EXPECT_EQ(relu.Score, 2.75);
    EXPECT_EQ(relu.Text(), QStringLiteral("Contrôle sur la réponse 3"));

    // A newer item: fields after the inner data come back; a short inner
    // block keeps the defaults.
    const QByteArray recent = Octets().i32(5).bloc(Octets().bloc(Octets().i32(2).i32(4)).hex("AABBCC")).d;
    TControleRepTableauItem nouveau;
    Lit(nouveau, recent);
    EXPECT_EQ(nouveau.NbMaxiRep, 4);
    EXPECT_EQ(nouveau.NumReponse, 0);
    // Score and answer number were absent and are written as 0. The bytes AABBCC return to their
    // place after the inner block, and version 5 becomes 2.
    EXPECT_TRUE(BytesEqual(
        Octets().i32(2).bloc(Octets().bloc(Octets().i32(2).i32(4).i32(0).i32(0).dbl(0)).hex("AABBCC")).d,
        Ecrit(nouveau)));

    // The list: items, message, then the bytes it did not read.
    const QByteArray liste =
        Octets()
            .i32(1)
            .bloc(Octets().i32(2).brut(ancien).brut(octets).u16(QStringLiteral("Trop")).hex("0102"))
            .d;
    TLControleRepTableau controles(nullptr);
    Lit(controles, liste);
    ASSERT_EQ(controles.Count(), 2);
    EXPECT_EQ(controles.MessagesControles, QStringLiteral("Trop"));
    // The first item has answer number 2 and the second 3, so the index is 1.
    EXPECT_EQ(controles.IndexOfNumReponse(3), 1);
    TLControleRepTableau copie(nullptr);
    copie.Assign(controles);
    EXPECT_EQ(copie.Items(0)->Score, 4.0);
    TMemoryStream flux;
    controles.SaveToStream(flux);
    TLControleRepTableau relue(nullptr);
    Lit(relue, flux.Data());
    EXPECT_EQ(relue.Items(0)->Version(), 2);
    EXPECT_TRUE(flux.Data().endsWith(QByteArray::fromHex("0102")));
    // The first save turns the old item into version 2; from then on, reading and saving again
    // changes no byte.
    EXPECT_TRUE(BytesEqual(flux.Data(), Ecrit(relue)));

    // A count beyond the bytes is damage, not an allocation.
    TLControleRepTableau abimee(nullptr);
    EXPECT_THROW(Lit(abimee, Octets().i32(0).bloc(Octets().i32(0x7FFFFFFF)).d), EReadError);
}

TEST_F(ControlesReponses, GroupAndQuestionListRecords)
{
    TLstControlRep groupes(&doc);
    TControleRepItem* groupe = groupes.Add();
    groupe->ListObjetDV().Add(3);
    groupe->ListObjetDV().Add(9);
    const QByteArray octets = Ecrit(groupes);
    // A list record holds its version and item count, then each group's version and a block with
    // the index count 2 and the indexes 3 and 9.
    EXPECT_TRUE(BytesEqual(Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().i32(2).i32(3).i32(9))).d,
                           octets));
    TLstControlRep relue(nullptr);
    Lit(relue, octets);
    ASSERT_EQ(relue.Count(), 1);
    EXPECT_EQ(relue.Items(0)->ListObjetDV().GetEntier(1), 9);
    EXPECT_EQ(relue.Items(0)->Parent(), &relue);
    // Without an owner document the indexes cannot be turned into question numbers, so nothing
    // follows the fixed text.
    EXPECT_EQ(relue.Items(0)->Text(), QStringLiteral("Contrôle sur la réponse  "));
    TLstControlRep copie(nullptr);
    copie.Assign(groupes);
    // Assign takes over the source's owner as well, even though the copy was created without one.
    EXPECT_EQ(copie.Owner(), static_cast<IDocumentDV*>(&doc));
    // A count that runs past the block keeps what was there.
    TLstControlRep courte(nullptr);
    Lit(courte, Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().i32(5).i32(8))).d);
    ASSERT_EQ(courte.Count(), 1);
    // The record announces five indexes but holds only the 8, so one is kept and no exception is
    // thrown.
    EXPECT_EQ(courte.Items(0)->ListObjetDV().Count(), 1);

    TLstQuest questions;
    TItemQuest* q = questions.Add();
    q->NoQuest = 12;
    q->Commentaire = QStringLiteral("âge");
    questions.Add()->NoQuest = 12;
    EXPECT_EQ(q->Text(), QStringLiteral("Q12 - âge"));
    // Both items carry number 12; the search returns the first.
    EXPECT_EQ(questions.IndexOfQuest(12), 0);
    TLstQuest copieQuestions;
    copieQuestions.Assign(questions);
    EXPECT_EQ(copieQuestions.Items(0)->Commentaire, QStringLiteral("âge"));
    const QByteArray octetsQuestions = Ecrit(questions);
    // Only the question number is stored. Assign copies the comment, but it is lost on saving,
    // which is why the list read back below has an empty one.
    EXPECT_TRUE(BytesEqual(
        Octets().i32(0).bloc(Octets().i32(2).i32(0).bloc(Octets().i32(12)).i32(0).bloc(Octets().i32(12))).d,
        octetsQuestions));
    TLstQuest relues;
    Lit(relues, octetsQuestions);
    EXPECT_TRUE(relues.Items(0)->Commentaire.isEmpty());

    TDVSRepriseCriteres criteres;
    TDVSRepriseCritere* critere = criteres.Add();
    critere->NonRepondu = true;
    critere->NumQuest = 7;
    const QByteArray octetsCriteres = Ecrit(criteres);
    EXPECT_TRUE(BytesEqual(Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().b(true).i32(7))).d,
                           octetsCriteres));
    TDVSRepriseCriteres relus;
    Lit(relus, octetsCriteres);
    ASSERT_EQ(relus.Count(), 1);
    EXPECT_TRUE(relus.Items(0)->NonRepondu);
    EXPECT_EQ(relus.Items(0)->NumQuest, 7);
    // A record ending after the flag keeps the number's default.
    TDVSRepriseCriteres courts;
    Lit(courts, Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().b(true))).d);
    EXPECT_EQ(courts.Items(0)->NumQuest, 0);
}

} // namespace
