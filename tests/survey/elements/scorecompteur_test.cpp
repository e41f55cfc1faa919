// The score display and the gauge: their blocks, their references through
// the document's edits, and what they write into the page.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/tdvaffichescore.h"
#include "survey/elements/tdvgraphcompteur.h"

namespace {

class ScoreCompteur : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// A choice question with answers of the given scores and its closing child.
std::unique_ptr<TObjetDV> QuestionChoix(TLDVNode& doc, std::initializer_list<double> scores)
{
    auto question = CreeElementPage(doc, QStringLiteral("TDVQuali"), QStringLiteral("Choix"));
    for (double score : scores) {
        auto reponse = CreeElementPage(doc, QStringLiteral("TDVReponse"), QStringLiteral("R"));
        reponse->SetScore(score);
        question->AddChild(std::move(reponse));
    }
    question->AddChild(CreeElementPage(doc, QStringLiteral("TDVReponse")));
    return question;
}

} // namespace

TEST_F(ScoreCompteur, NewBlocksAndBack)
{
    TLDVNode doc;
    auto score = CreeElementPage(doc, QStringLiteral("TDVAfficheScore"));
    auto jauge = CreeElementPage(doc, QStringLiteral("TDVGraphCompteur"));
    const QByteArray attenduJauge = Hex("0000000000005940") + QByteArray(16, '\0') +
                                    Hex("00 00 00 FFFFFFFF FFFFFFFF FFFFFFFF 2C010000 2C010000 00000000");
    struct Cas
    {
        TObjetDV* element;
        QByteArray attendu;
    };
    for (const Cas& c : {Cas{score.get(), Hex("04000000 FFFFFFFF")}, Cas{jauge.get(), attenduJauge}}) {
        SCOPED_TRACE(c.element->ClassName().toStdString());
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*c.element)));
        auto relu = CreeElementPage(doc, c.element->ClassName());
        Relit(*relu, AvecBlocPropre(*relu, c.attendu));
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*relu)));
    }

    // The picture travels as opaque bytes; a damaged size is refused.
    auto* g = dynamic_cast<TDVGraphCompteur*>(jauge.get());
    g->FluxCompteurGraphique.Write("GIF89a", 6);
    auto relu = CreeElementPage(doc, QStringLiteral("TDVGraphCompteur"));
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*jauge)));
    EXPECT_EQ(dynamic_cast<TDVGraphCompteur*>(relu.get())->FluxCompteurGraphique.Data(),
              QByteArray("GIF89a"));
    QByteArray abime = attenduJauge;
    abime.replace(abime.size() - 4, 4, QByteArray(Hex("FFFFFF7F") + "x"));
    EXPECT_ANY_THROW(Relit(*relu, AvecBlocPropre(*relu, abime)));
    // A score block whose size passes the bytes left is refused too.
    EXPECT_ANY_THROW(Relit(*score, AvecBlocPropre(*score, Hex("40000000 07000000"))));
}

TEST_F(ScoreCompteur, ScoreScriptByMode)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q");
    doc.Insert(6, QuestionChoix(doc, {1, 2.5, 3}), 0);
    doc.Insert(doc.Count() - 1, QuestionChoix(doc, {4}), 0);
    const int fin = doc.Count() - 1;
    doc.Insert(fin, CreeElementPage(doc, QStringLiteral("TDVAfficheScore"), QStringLiteral("Votre score")),
               0);
    doc.Insert(fin + 1, CreeElementPage(doc, QStringLiteral("TDVAfficheScore")), 0);
    auto* affiche = ElementA<TDVAfficheScore>(doc, fin);
    auto* autre = ElementA<TDVAfficheScore>(doc, fin + 1);
    ASSERT_EQ(doc.GetObjetDV(6)->NoVulQuestion(), 7);
    affiche->NoQuestScore = 7;
    autre->NoQuestScore = 7;

    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    auto pages = PagesBlocs();
    GenereBloc(*affiche, *pages);
    GenereBloc(*autre, *pages);
    const TDVPageHTML* page = pages->GetItem(0);
    EXPECT_TRUE(page->UseAfficheScore);
    EXPECT_EQ(page->ListeAfficheScore.Count(), 1);
    EXPECT_EQ(page->CorpsHTML[3],
              QStringLiteral("<script>StockeScore(7,new "
                             "Array([SC7R1],[SC7R2],[SC7R3]),true,\"Total7\",\"Q7\",false,0,0)</script>"));
    EXPECT_TRUE(page->CorpsHTML[2].contains(QStringLiteral("<span id=\"Total7\"></span>")));

    // Outside deployment the scores themselves, each as the number it is;
    // one answer takes the array form. The display reads the question's
    // fields by their name; without the program's reader of closed
    // questions it adds them (mode 0).
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    TStringList l;
    affiche->GetRepresentSaisieHTML(nullptr, l);
    EXPECT_EQ(l[3],
              QStringLiteral(
                  "<script>StockeScore(7,new Array(1,2.5,3),true,\"Total7\",\"Q7\",false,0,0)</script>"));
    l.Clear();
    affiche->NoQuestScore = 8;
    affiche->GetRepresentSaisieHTML(nullptr, l);
    EXPECT_EQ(l[3], QStringLiteral("<script>var TablScore = new Array();\r\nTablScore.push(4);"
                                   "StockeScore(8,TablScore,true,\"Total8\",\"Q8\",false,0,0)</script>"));

    // No question of that number, or one that is not a choice: nothing.
    for (qint32 numero : {3, 40}) {
        affiche->NoQuestScore = numero;
        auto vide = PagesBlocs();
        GenereBloc(*affiche, *vide);
        EXPECT_EQ(vide->GetItem(0)->ListeAfficheScore.Count(), 0);
        EXPECT_EQ(vide->GetItem(0)->CorpsHTML.Count(), 1); // its line break
    }

    // A question deleted before question 7 makes it question 6.
    autre->NoQuestScore = 7;
    doc.Delete(0);
    EXPECT_EQ(autre->NoQuestScore, 6);
}

TEST_F(ScoreCompteur, GaugeReferencesAndMarker)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q");
    doc.Insert(15, CreeElementPage(doc, QStringLiteral("TDVGraphCompteur")), 0);
    auto* jauge = ElementA<TDVGraphCompteur>(doc, 15);
    jauge->ValueQuestObj = doc.GetObjetDV(10);
    jauge->MaxValueQuestObj = doc.GetObjetDV(12);
    jauge->MinValueQuestObj = doc.GetObjetDV(2);
    auto pages = PagesBlocs();
    GenereBloc(*jauge, *pages);
    EXPECT_EQ(LignesBlocs(pages->GetItem(0)->CorpsHTML), QStringLiteral("[GAUGE(15)]\n<BR>"));
    TStringList l;
    jauge->GetHTML(nullptr, l, true);
    EXPECT_EQ(LignesBlocs(l), QStringLiteral("[GAUGE(15)]"));

    // The index written is the element's current one.
    doc.Insert(0, CreeElementPage(doc, QStringLiteral("TQuestionPage")), 0);
    EXPECT_EQ(jauge->ValueQuest_Idx(), 11);

    // The deleted maximum question is cleared, and so is its index.
    doc.Delete(13);
    EXPECT_EQ(jauge->MaxValueQuestObj, nullptr);
    EXPECT_EQ(jauge->MaxValueQuest_Idx(), -1);
    EXPECT_EQ(jauge->ValueQuestObj, doc.GetObjetDV(11));
    EXPECT_EQ(jauge->MinValueQuestObj, doc.GetObjetDV(3));
    const QByteArray bloc = BlocPropre(*jauge);
    EXPECT_TRUE(BytesEqual(Hex("FFFFFFFF 03000000 0B000000"), bloc.mid(27, 12)));
}

TEST_F(ScoreCompteur, ScoreScriptsCompile)
{
    SKIP_SANS_OUTIL("node");
    TLDVNode doc;
    ConstruitPage(doc, "Q");
    doc.Insert(1, QuestionChoix(doc, {1, 2}), 0);
    doc.Insert(doc.Count() - 1, QuestionChoix(doc, {4}), 0);
    doc.Insert(doc.Count() - 1, CreeElementPage(doc, QStringLiteral("TDVAfficheScore")), 0);
    auto* affiche = ElementA<TDVAfficheScore>(doc, doc.Count() - 2);
    for (const auto mode : {TTypeModUtilisation::tmuDeploiement, TTypeModUtilisation::tmuApercuWeb})
        for (qint32 numero : {2, 3}) {
            SCOPED_TRACE(numero);
            doc.OptionDoc().ModDravenhol = mode;
            affiche->NoQuestScore = numero;
            TStringList l;
            affiche->GetRepresentSaisieHTML(nullptr, l);
            ASSERT_EQ(l.Count(), 4);
            QString script = l[3];
            script.remove(QStringLiteral("<script>")).remove(QStringLiteral("</script>"));
            // The placeholders are the server's: here they stand for numbers.
            script.replace(QStringLiteral("[SC"), QStringLiteral("[0/*"))
                .replace(u']', QStringLiteral("*/]"));
            EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function StockeScore(){}\n") + script), QString())
                << script;
        }
}
