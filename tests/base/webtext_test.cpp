/*
 * Checks the functions that prepare text for HTML and JavaScript: font markup, colours, escaping,
 * URLs and whole-word replacement. Most cases are tables of input and expected output run in a
 * loop, where SCOPED_TRACE names the row that failed. EstURL also depends on which files exist, so
 * its test creates one in a temporary folder.
 */
#include "base/webtext.h"
#include "platform/tfont.h"
#include "support/golden.h"

#include <QTemporaryDir>

TEST(WebText, HtmlFontSizeBands)
{
    // The bands start at 0, 10, 12, 14, 18, 24 and 36 points. A size below 0 or above 1000 falls
    // outside them and gives 3, the same as 12 points.
    const struct
    {
        int points, html;
    } cases[] = {{-1, 3}, {0, 1},  {8, 1},  {9, 1},  {10, 2}, {11, 2}, {12, 3}, {13, 3},   {14, 4},
                 {17, 4}, {18, 5}, {23, 5}, {24, 6}, {35, 6}, {36, 7}, {40, 7}, {1000, 7}, {1001, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(HtmlFontSizeFromPoints(c.points), c.html);
    }
}

TEST(WebText, CouleurVersHTMLWritesRedGreenBlue)
{
    // Red is in the low byte and blue in the third, the reverse of the HTML order: 0x00A0B0C0 has
    // red C0, green B0 and blue A0.
    EXPECT_EQ(CouleurVersHTML(0x0000FF), QStringLiteral("FF0000"));
    EXPECT_EQ(CouleurVersHTML(0xFF0000), QStringLiteral("0000FF"));
    EXPECT_EQ(CouleurVersHTML(0x00A0B0C0), QStringLiteral("C0B0A0"));
    // The high byte (system colour flags) does not count.
    EXPECT_EQ(CouleurVersHTML(static_cast<qint32>(0xFF123456)), QStringLiteral("563412"));
}

TEST(WebText, EchappeChaineJvs)
{
    // Backslashes of the input have to be doubled before line ends become \n, or the new ones
    // would be doubled too; CR LF counts as one line end. The flag tells which quote delimits the
    // string: that one is escaped and the other left alone. A script tag is cut by closing and
    // reopening the string, since a browser would otherwise end the surrounding script at the
    // closing tag. Only lower case is recognised.
    const struct
    {
        const char* in;
        bool guillemet;
        const char* out;
    } cases[] = {
        {R"(a\nb)", true, R"(a\\nb)"},
        {"l1\r\nl2\rl3\nl4", true, R"(l1\nl2\nl3\nl4)"},
        {R"(dit "oui" l'a)", true, R"(dit \"oui\" l'a)"},
        {R"(dit "oui" l'a)", false, R"(dit "oui" l\'a)"},
        {"<script>x</script>", true, R"(<"+"script>x</"+"script>)"},
        {"<script>x</script>", false, R"(<'+'script>x</'+'script>)"},
        {"<SCRIPT>", true, "<SCRIPT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(EchappeChaineJvs(QString::fromUtf8(c.in), c.guillemet), QString::fromUtf8(c.out));
    }
}

TEST(WebText, AjouteSlashURL)
{
    EXPECT_EQ(AjouteSlashURL(QString()), QString());
    EXPECT_EQ(AjouteSlashURL(QStringLiteral("  ")), QStringLiteral("  "));
    EXPECT_EQ(AjouteSlashURL(QStringLiteral("http://x/")), QStringLiteral("http://x/"));
    EXPECT_EQ(AjouteSlashURL(QStringLiteral("http://x")), QStringLiteral("http://x/"));
    // The last character is compared without trimming, so a trailing space hides the slash and
    // another is added.
    EXPECT_EQ(AjouteSlashURL(QStringLiteral("http://x/ ")), QStringLiteral("http://x/ /"));
}

TEST(WebText, EstURL)
{
    QTemporaryDir dir;
    // The name holds a colon, as a URL does after its scheme, but the path of an existing file is
    // not a URL. The file must therefore really be on disk.
    const QString existing = dir.filePath(QStringLiteral("a:b.txt"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(EstURL(QStringLiteral("http://www.exemple.fr/page.htm?a=1")));
    EXPECT_TRUE(EstURL(QStringLiteral("mailto:x@exemple.fr")));
    EXPECT_FALSE(EstURL(QString()));
    EXPECT_FALSE(EstURL(QStringLiteral("   ")));
    EXPECT_FALSE(EstURL(QStringLiteral("www.exemple.fr")));
    EXPECT_FALSE(EstURL(QStringLiteral("C:\\ETUDES\\ENQ.P")));
    EXPECT_FALSE(EstURL(QStringLiteral("\\\\serveur\\partage\\x.htm")));
    EXPECT_FALSE(EstURL(existing));
}

TEST(WebText, RemplaceMotEntier)
{
    const TReplaceFlags all = TReplaceFlag::rfReplaceAll;
    const TReplaceFlags allNoCase = TReplaceFlag::rfReplaceAll | TReplaceFlag::rfIgnoreCase;
    // Whole word means that neither neighbour is a letter or a digit: Q1 is replaced in "(Q1)" but
    // not in Q10 or AQ1. An empty pattern leaves the text unchanged.
    const struct
    {
        const char* texte;
        const char* ancien;
        const char* nouveau;
        TReplaceFlags options;
        bool motEntier;
        const char* attendu;
    } cases[] = {
        {"Q1 et Q1.", "Q1", "Q2", all, true, "Q2 et Q2."},
        {"Q1 Q10 AQ1 (Q1)", "Q1", "X", all, true, "X Q10 AQ1 (X)"},
        {"q1,Q1", "Q1", "X", allNoCase, true, "X,X"},
        {"q1,Q1", "Q1", "X", all, true, "q1,X"},
        // Without replace all, earlier occurrences inside words are skipped.
        {"AQ1 Q1 Q1", "Q1", "X", {}, true, "AQ1 X Q1"},
        {"AQ1 Q1", "Q1", "X", {}, false, "AX Q1"},
        {"a#13#10b#13#10", "#13#10", " ", all, false, "a b "},
        {"abc", "", "X", all, false, "abc"},
        // After a replacement the character before the next occurrence is the
        // last one written, here the end of the new pattern.
        {".A.A", ".A", "X-", all, true, "X-X-"},
        {".A.A", ".A", "X", all, true, "X.A"},
        {"Q1Q1 Q1", "Q1", "X", all, true, "Q1Q1 X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(RemplaceMotEntier(QString::fromUtf8(c.texte), QString::fromUtf8(c.ancien),
                                    QString::fromUtf8(c.nouveau), c.options, c.motEntier),
                  QString::fromUtf8(c.attendu));
    }
}

TEST(WebText, FontMarkup)
{
    // Underline is set on this font but brings no tag here, whereas FormatTextePoliceHTML, tested
    // below, writes one for it.
    TFont f(QStringLiteral("Times New Roman"), 12,
            TFontStyle::fsBold | TFontStyle::fsStrikeOut | TFontStyle::fsUnderline, clRed);
    EXPECT_EQ(HtmlFontSize(f), 3);
    EXPECT_EQ(PoliceVersBaliseFont(QStringLiteral("100 %"), f),
              QStringLiteral(
                  "<FONT FACE=\"Times New Roman\" SIZE=3 COLOR=FF0000><b><STRIKE>100 %</b></STRIKE></FONT>"));
    TFont plain(QStringLiteral("Arial"), 40);
    EXPECT_EQ(PoliceVersBaliseFont(QString(), plain),
              QStringLiteral("<FONT FACE=\"Arial\" SIZE=7 COLOR=000000></FONT>"));
}

TEST(WebText, FontFormatOpensStylesInOrder)
{
    const struct
    {
        int points;
        TFontStyles style;
        const char* attendu;
    } cases[] = {
        {9, {}, R"(<FONT FACE="Arial" SIZE=1 COLOR=0000FF>x</FONT>)"},
        {12, TFontStyle::fsBold | TFontStyle::fsItalic, R"(<FONT FACE="Arial" SIZE=3 COLOR=0000FF><b><i>x</b></i></FONT>)"},
        {-4, TFontStyle::fsUnderline | TFontStyle::fsStrikeOut,
         R"(<FONT FACE="Arial" SIZE=3 COLOR=0000FF><STRIKE><U>x</STRIKE></U></FONT>)"},
        {36, {}, R"(<FONT FACE="Arial" SIZE=7 COLOR=0000FF>x</FONT>)"},
        {1001, {}, R"(<FONT FACE="Arial" SIZE=3 COLOR=0000FF>x</FONT>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // 0xFF0000 is blue, so the tags carry 0000FF.
        TFont font(QStringLiteral("Arial"), c.points, c.style, 0xFF0000);
        EXPECT_EQ(FormatTextePoliceHTML(font, QStringLiteral("x")).toStdString(), c.attendu);
    }
    // The text goes in as typed, a "%s" in it included.
    TFont font(QStringLiteral("A%sB"), 10);
    EXPECT_EQ(FormatTextePoliceHTML(font, QStringLiteral("50%s")),
              QStringLiteral("<FONT FACE=\"A%sB\" SIZE=2 COLOR=000000>50%s</FONT>"));
}
