// The link and tag cloud elements: records, references kept through the
// document's changes, and their page output.
#include "base/webtext.h"
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/liensnuage.h"
#include "survey/model/dvstextes.h"

namespace {

// Tests the tag cloud and link elements in three respects: the bytes of their own record block,
// their references to other elements, and the lines they add to a page. The fixture registers the
// classes before each test, and Construit places the element under test in a six-element document.
// Tests then change that element or the document, and either write and reread its block or
// generate it into new pages. References are read back as indexes first and become element
// pointers again after doc.Maj().
class LiensNuage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }

    // Q1 P Q2 Q3 [element] Q4: the element on page 2.
    template <class T> T* Construit(const char* classe)
    {
        // The page break takes an index too: the questions are at 0, 2, 3 and 5 and the tested
        // element at 4.
        ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TQuestionPage", "TQuestionPage", classe,
                             "TQuestionPage"});
        return ElementA<T>(doc, 4);
    }

    // Owns the elements, so the pointer returned by Construit is valid only while its element
    // stays in the document.
    TLDVNode doc;
};

} // namespace

TEST_F(LiensNuage, TagCloudRecordFindsItsQuestionsAgain)
{
    auto* nuage = Construit<TDVTagCloud>("TDVTagCloud");
    nuage->ListeQuest.append(doc.GetObjetDV(0));
    nuage->ListeQuest.append(doc.GetObjetDV(3));
    // The block is a 32-bit little-endian count followed by one 32-bit index per question: 2
    // entries, then 0 and 3.
    EXPECT_TRUE(BytesEqual(Hex("02000000 00000000 03000000"), BlocPropre(*nuage)));
    {
        // These questions are never added to the document, and their indexes are set by hand,
        // which shows that the record takes the index from the element itself. The cloud is
        // declared after them and so destroyed first, before the questions it points to.
        auto e4 = CreeElementPage(doc, QStringLiteral("TQuestionPage"));
        auto e9 = CreeElementPage(doc, QStringLiteral("TQuestionPage"));
        e4->SetAbsoluteIndex(4);
        e9->SetAbsoluteIndex(9);
        auto seul = CreeElementPage(doc, QStringLiteral("TDVTagCloud"));
        auto* s = dynamic_cast<TDVTagCloud*>(seul.get());
        s->ListeQuest.append(e4.get());
        s->ListeQuest.append(e9.get());
        EXPECT_TRUE(BytesEqual(Hex("02000000 04000000 09000000"), BlocPropre(*s)));
    }
    auto relu = CreeElementPage(doc, QStringLiteral("TDVTagCloud"));
    // Three entries are announced: 4, -1 and 9. The -1 refers to no element and is dropped, which
    // leaves 2.
    Relit(*relu, AvecBlocPropre(*relu, Hex("03000000 04000000 FFFFFFFF 09000000")));
    EXPECT_EQ(dynamic_cast<TDVTagCloud*>(relu.get())->ListIdxODV().Count(), 2);
    // A cut block keeps the indexes that are there.
    Relit(*relu, AvecBlocPropre(*relu, Hex("05000000 02000000")));
    EXPECT_EQ(dynamic_cast<TDVTagCloud*>(relu.get())->ListIdxODV().Count(), 1);

    // Saved and loaded with its document, the cloud holds its questions.
    Relit(*nuage, AvecBlocPropre(*nuage, BlocPropre(*nuage)));
    // Reading the block restores indexes only; this update turns them back into pointers. The
    // second entry, index 3, must be the very same question object as before.
    doc.Maj();
    ASSERT_EQ(nuage->ListeQuest.size(), 2);
    EXPECT_EQ(nuage->ListeQuest[1], doc.GetObjetDV(3));
}

TEST_F(LiensNuage, TagCloudMarkup)
{
    auto* nuage = Construit<TDVTagCloud>("TDVTagCloud");
    // The element's index is part of the script variable and container names, which keeps two
    // clouds in one document apart.
    const int h = nuage->AbsoluteIndex();
    auto vide = PagesBlocs(2);
    // The last argument is a page position counted from 0, so 1 is the second page, read back
    // below with GetItem(1).
    GenereBloc(*nuage, *vide, 1);
    // Even a cloud without questions writes its table of ten size and colour pairs, with sizes
    // from 10 to 28 in steps of 2. It goes to the variables shared by the pages, while the markup
    // and the init call go to the page itself.
    EXPECT_EQ(vide->VarGlobale.ToQStringList(),
              QStringList{QStringLiteral("TabCorrespTagCloud%1 = [[\"10\",\"#22B6FD\"],[\"12\",\"#1EA8EA\"],"
                                         "[\"14\",\"#1A9FDD\"],[\"16\",\"#1793D0\"],[\"18\",\"#1489C1\"],"
                                         "[\"20\",\"#117EB3\"],[\"22\",\"#0D74A5\"],[\"24\",\"#0A6A97\"],"
                                         "[\"26\",\"#065E87\"],[\"28\",\"#025075\"]]")
                              .arg(h)});
    EXPECT_EQ(vide->GetItem(1)->CorpsHTML.ToQStringList(),
              (QStringList{QStringLiteral("<center>"),
                           QStringLiteral("<div id=\"container_%1\" style=\"width:500px;height:200px\" "
                                          "align=\"center\"></div>")
                               .arg(h),
                           QStringLiteral("</center>")}));
    EXPECT_EQ(vide->GetItem(1)->ListeInit_TagCloud.ToQStringList(),
              QStringList{QStringLiteral("InitTagCloud([],\"container_%1\",TabCorrespTagCloud%1)").arg(h)});
    EXPECT_TRUE(vide->GetItem(1)->UseTagCloud);

    // Question 1 on page 1 travels hidden; question 2 on the cloud's page
    // does not. A quote in a label stays inside its string.
    doc.GetObjetDV(0)->SetLibelle(QStringLiteral("Dites \"oui\""));
    nuage->ListeQuest.append(doc.GetObjetDV(0));
    nuage->ListeQuest.append(doc.GetObjetDV(2));
    // New pages, so that the lines of the empty cloud above are not mixed with these.
    auto pages = PagesBlocs(2);
    GenereBloc(*nuage, *pages, 1);
    const QString nom1 = doc.GetObjetDV(0)->GetNameHTML();
    const QString nom2 = doc.GetObjetDV(2)->GetNameHTML();
    EXPECT_EQ(pages->GetItem(1)->TSLHiddenName.ToQStringList(),
              QStringList{QStringLiteral("<input type=\"hidden\" name=\"%1\">").arg(nom1)});
    const QString init = pages->GetItem(1)->ListeInit_TagCloud[0];
    // The label Dites "oui" must come out with a backslash before each quote, otherwise the script
    // string would end early. The prefix stops where the second label begins.
    EXPECT_TRUE(init.startsWith(
        QStringLiteral("InitTagCloud([[\"%1\",\"Dites \\\"oui\\\"\"],[\"%2\",").arg(nom1, nom2)))
        << init.toStdString();
    SKIP_SANS_OUTIL("node");
    // The table line carries no semicolon of its own, so one is added before the init call is
    // appended.
    EXPECT_EQ(ErreurNodeCheck(pages->VarGlobale[0] + u';' + init), QString());
}

TEST_F(LiensNuage, LinkKeepsItsTargetThroughChanges)
{
    auto* lien = Construit<TDVCreateLink>("TDVCreateLink");
    lien->SetLienExterne(QStringLiteral("http://exemple.fr"));
    auto relu = CreeElementPage(doc, QStringLiteral("TDVCreateLink"));
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*lien)));
    auto* r = dynamic_cast<TDVCreateLink*>(relu.get());
    // A link to an outside address has no target element, which reads back as index -1.
    EXPECT_EQ(r->ObjConteneurIdxLu(), -1);
    EXPECT_EQ(r->GetLien(QStringLiteral("FRA")), QStringLiteral("http://exemple.fr"));

    lien->SetObjConteneur(doc.GetObjetDV(3));
    EXPECT_TRUE(lien->GetLien(QStringLiteral("FRA")).isEmpty()) << "a link to an element is not external";
    // The link holds a plain pointer to its target, so deleting the target must clear it or the
    // pointer would dangle.
    doc.Delete(3);
    EXPECT_EQ(lien->ObjConteneur(), nullptr);

    auto pages = PagesBlocs(2);
    GenereBloc(*lien, *pages, 1);
    const QStringList corps = pages->GetItem(1)->CorpsHTML.ToQStringList();
    // Stops the test before the fixed positions below are read from a list that is too short.
    ASSERT_EQ(corps.size(), 13);
    EXPECT_EQ(corps[0],
              QStringLiteral("<TABLE WIDTH=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
    // The comparison is exact, including the mixed letter case, which HTML ignores in attribute
    // names.
    EXPECT_EQ(corps[2], QStringLiteral("<TD AlIGN=\"LEFT\">"));
    // The body carries a marker with the element's index, read after the deletion because removing
    // element 3 shifts what follows it.
    EXPECT_TRUE(corps[6].contains(QStringLiteral("[OBJLINK(%1)]").arg(lien->AbsoluteIndex())))
        << corps[6].toStdString();
    // The address comes from the argument, not from the link. The label is converted to HTML first
    // and then wrapped in its font formatting, inside the anchor.
    EXPECT_EQ(
        lien->GetCodeHTML(QStringLiteral("FRA"), QStringLiteral("http://x"), false),
        QStringLiteral("<a href=\"http://x\" target=\"_blank\">") +
            FormatTextePoliceHTML(*lien->PoliceQuestions(), TexteVersHTML(lien->Libelle(), false, false)) +
            QStringLiteral("</a>"));
}
