/*
 * Searches one small parsed page forwards, backwards, by text and by block, and compares the item
 * indexes that come back. These tests take their numbers from the map above Page, so a change to
 * its markup means counting them again. An index search answers -1 when nothing matches, while a
 * block search returns a boolean and fills a pair of indexes. The last test builds its own short
 * inputs and copies runs of items, within one parser and from one parser to another.
 */
#include "base/tagsearches.h"
#include "base/ttagparserhtml.h"
#include "platform/exception.h"
#include "platform/tstringlist.h"
#include "support/golden.h"

namespace {

// 0 <div id=a>  1 <div>  2 [Q]  3 </div>  4 <TD class=x>  5 Texte  6 </TD>
// 7 </div>  8 <img src="p.gif">  9 <span>  10 fin [Q]
const char* const Page =
    "<div id=a><div>[Q]</div><TD class=x>Texte</TD></div><img src=\"p.gif\"><span>fin [Q]";

} // namespace

TEST(TagSearches, ByKindAndName)
{
    TTagParserHTML p;
    p.Parse(QString::fromLatin1(Page));
    ASSERT_EQ(p.Count(), 11);
    EXPECT_EQ(ChercheTypeTag(TTypeTag::ttText, p, 0), 2);
    // A start outside the page, here -1 or 11, simply finds nothing going forwards, but going
    // backwards from 11 raises EListError.
    EXPECT_EQ(ChercheTypeTag(TTypeTag::ttText, p, -1), -1);
    EXPECT_EQ(ChercheTypeTag(TTypeTag::ttTag, p, 11), -1);
    EXPECT_EQ(ChercheTypeTagArriere(TTypeTag::ttText, p, 4), 2);
    EXPECT_EQ(ChercheTypeTagArriere(TTypeTag::ttText, p, 1), -1);
    EXPECT_THROW(ChercheTypeTagArriere(TTypeTag::ttText, p, 11), EListError);

    // Without Exact TD is found in /TD too.
    EXPECT_EQ(ChercheNomTag(QStringLiteral("td"), p, 5, -1, false), 6);
    EXPECT_EQ(ChercheNomTag(QStringLiteral("td"), p, 5, -1, true), -1);
    // The fourth argument ends the range: -1 sets no limit, 99 is accepted though the page has 11
    // items, and 3 with a start of 5 leaves nothing to search.
    EXPECT_EQ(ChercheNomTag(QStringLiteral("td"), p, 0, 99, true), 4);
    EXPECT_EQ(ChercheNomTag(QStringLiteral("td"), p, 5, 3, false), -1);
    EXPECT_EQ(ChercheTypeNomTag(TTypeTag::ttText, QStringLiteral("texte"), p, 0, -1, true), 5);
    // Going back from 6, the search passes the /div at 3 and stops at 1, so closing tags do not
    // match here.
    EXPECT_EQ(ChercheNomTagArriere(QStringLiteral("DIV"), p, 6), 1);
    EXPECT_EQ(ChercheIMG(p, 0), 8);
    EXPECT_EQ(ChercheMAP(p, 0), -1);

    EXPECT_EQ(ChercheTagParam(QStringLiteral("td"), QStringLiteral("CLASS"), QStringLiteral("X"), p, 0, true),
              4);
    EXPECT_EQ(
        ChercheTagParam(QStringLiteral("img"), QStringLiteral("src"), QStringLiteral("P."), p, 0, false), 8);
    EXPECT_EQ(ChercheTagParam(QStringLiteral("img"), QStringLiteral("src"), QStringLiteral("P."), p, 0, true),
              -1);
    EXPECT_EQ(ChercheParamValeur(QStringLiteral("id"), QStringLiteral("a"), p, 0, true), 0);
    EXPECT_EQ(ChercheParamValeur(QStringLiteral("id"), QStringLiteral("a"), p, 1, true), -1);
}

TEST(TagSearches, Texts)
{
    TTagParserHTML p;
    p.Parse(QString::fromLatin1(Page));
    // Without Exact the text is compared with case; ChercheTexteExact ignores it.
    EXPECT_EQ(ChercheTexte(p, QStringLiteral("[Q]"), 3, false), 10);
    EXPECT_EQ(ChercheTexte(p, QStringLiteral("TEXTE"), 0, false), -1);
    EXPECT_EQ(ChercheTexte(p, QStringLiteral("TEXTE"), 0, true), 5);
    EXPECT_EQ(ChercheTexteExact(p, QStringLiteral("[q]"), 0), 2);

    int param = 99;
    // The last argument receives the index of the parameter that matched, 0 for src, or -1 when
    // the item's own text matched.
    EXPECT_EQ(ChercheTexteOuParam(p, QStringLiteral("gif"), 3, 10, false, param), 8);
    EXPECT_EQ(param, 0);
    EXPECT_EQ(ChercheTexteOuParam(p, QStringLiteral("[q]"), 0, 10, true, param), 2);
    EXPECT_EQ(param, -1);
    EXPECT_EQ(ChercheTexteOuParam(p, QStringLiteral("x"), 5, 4, true, param), -1);

    RenommeTextes(p, QStringLiteral("[Q]"), QString(), 0, true);
    EXPECT_EQ(p.GetTag(2)->Name(), QString());
    EXPECT_EQ(p.GetTag(10)->Name(), QStringLiteral("fin [Q]"));
    // Without Exact a partial match is enough, and the whole text is then replaced: "fin [Q]"
    // becomes "fin", not "fin fin".
    RenommeTextes(p, QStringLiteral("[Q]"), QStringLiteral("fin"), 0, false);
    EXPECT_EQ(p.GetTag(10)->Name(), QStringLiteral("fin"));
}

TEST(TagSearches, Blocks)
{
    TTagParserHTML p;
    p.Parse(QString::fromLatin1(Page));
    int debut = -5, fin = -5;
    // Nested openings are counted: DIVs open at 0 and 1, so the closing item at 3 ends the inner
    // one and 7 ends the block.
    EXPECT_TRUE(ChercheBlocTag(QStringLiteral("div"), p, debut, fin, 0, -1));
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 7); // the outer DIV's closing item
    EXPECT_FALSE(ChercheBlocTag(QStringLiteral("SPAN"), p, debut, fin, 0, -1));
    // The start is filled in even on failure, so a caller has to look at the result before using
    // the pair.
    EXPECT_EQ(debut, 9);
    EXPECT_EQ(fin, -1);
    EXPECT_FALSE(ChercheBlocTag(QStringLiteral("div"), p, debut, fin, -1, -1));

    EXPECT_TRUE(ChercheBlocSuivant(p, debut, fin, 2, -1));
    EXPECT_EQ(debut, 4);
    EXPECT_EQ(fin, 6);
    EXPECT_TRUE(ChercheBlocPrecedent(p, debut, fin, 3, -1));
    EXPECT_EQ(debut, 1);
    EXPECT_EQ(fin, 3);
    EXPECT_FALSE(ChercheBlocSuivant(p, debut, fin, 8, -1)); // the SPAN is never closed

    auto blocs = ListeBalisesBloc();
    EXPECT_EQ(blocs->IndexOf(QStringLiteral("td")), 4);
}

TEST(TagSearches, CopiesBlocks)
{
    TTagParserHTML p;
    p.Parse(QStringLiteral("<a>1</a><b>"));
    // Both ends of the range are copied, and position 4, one past the last item, appends.
    EXPECT_TRUE(DupliqueTags(0, 2, 4, p));
    EXPECT_EQ(p.Text(), QStringLiteral("<a>1</a><b><a>1</a>"));
    EXPECT_FALSE(DupliqueTags(2, 1, 0, p));
    // A position before the block still copies the block as it was.
    EXPECT_TRUE(DupliqueTags(1, 2, 0, p));
    EXPECT_EQ(p.Text(), QStringLiteral("1</a><a>1</a><b><a>1</a>"));

    T_TagParser dest;
    dest.Parse(QStringLiteral("<x><y>"));
    EXPECT_TRUE(CopieTagsDe(0, 1, 1, p, dest));
    EXPECT_EQ(dest.Text(), QStringLiteral("<x>1</a><y>"));
    dest.GetTag(1)->SetName(QStringLiteral("changé"));
    EXPECT_EQ(p.GetTag(0)->Name(), QStringLiteral("1")); // deep copies
}
