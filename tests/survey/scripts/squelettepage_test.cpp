// The skeleton of generated pages: frame, head, form and hidden fields,
// preview popup; and the merging of template styles and files.
#include "base/tparsercss.h"
#include "base/ttagparserhtml.h"
#include "platform/clock.h"
#include "platform/tstringlist.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/scripts/squelettepage.h"
#include "survey/scripts/stylespage.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Returns the whole list as one value, so a single EXPECT_EQ checks content, order and length
// together and prints both lists when they differ.
QStringList Lignes(const TStringList& l)
{
    return l.ToQStringList();
}

// Sums the occurrences over the lines, so a tag found twice on one line counts twice. The match is
// case-sensitive: "<TABLE" does not count "<table".
int Compte(const QStringList& lignes, const QString& texte)
{
    int n = 0;
    for (const QString& l : lignes)
        n += static_cast<int>(l.count(texte));
    return n;
}

// Calls header, content and footer in the order a page needs: the header leaves the centre cell
// open, the marker line lands in it, and the footer closes it. Joining with newlines lets a caller
// check what stands on either side of the marker.
QString Cadre(TDocumentTemplate& modele, TOptionDoc& options)
{
    TStringList l;
    GenCadreEntete(modele, l, options, nullptr);
    l.Add(QStringLiteral("CONTENU"));
    GenCadrePied(modele, l, options);
    return l.ToQStringList().join(u'\n');
}

// ASSERT_TRUE needs a function returning void and, on failure, leaves only this helper: the
// calling test goes on and fails later on the absent file. The bytes reach the disk when f is
// destroyed on return, so the file can be read as soon as the call ends.
void EcritFichier(const QString& chemin, const QByteArray& texte)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
}

} // namespace

// The frame is a grid of nine cells, eight around the one that holds the content. With no picture
// set, each of the eight gets either a non-breaking space or nothing at all, depending on
// UseEspaceHTML.
TEST(SquelettePage, FrameCellsWithoutImages)
{
    TLDVNode doc;
    TDocumentTemplate modele(nullptr);
    modele.SetUseEspaceHTML(true);
    const QString avec = Cadre(modele, doc.OptionDoc());
    EXPECT_EQ(avec.count(QStringLiteral("<TD")), 9);
    EXPECT_EQ(avec.count(QStringLiteral(">&nbsp;</TD>")), 8);
    // The centre cell has no attribute and no filler, and its opening and closing tags stand on
    // lines of their own around the content.
    EXPECT_TRUE(avec.contains(QStringLiteral("<TD>\nCONTENU\n</TD>"))) << avec;

    modele.SetUseEspaceHTML(false);
    const QString sans = Cadre(modele, doc.OptionDoc());
    EXPECT_EQ(sans.count(QStringLiteral("&nbsp;")), 0);
    EXPECT_EQ(sans.count(QStringLiteral("></TD>")), 8);
}

// Four cases decide the table's width. Without UseLargeurPage the width is 100% and the 600 set on
// the model is ignored. With it, 0 writes no width attribute, 600 in pixels gives "600", and 80
// not in pixels gives "80%".
TEST(SquelettePage, FrameTableWidth)
{
    const struct
    {
        bool use;
        int largeur;
        bool pixels;
        const char* attendu;
    } cas[] = {
        {false, 600, true,
         "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" align=\"center\">"},
        {true, 0, true, "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\" align=\"center\">"},
        {true, 600, true,
         "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"600\" align=\"center\">"},
        {true, 80, false,
         "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"80%\" align=\"center\">"},
    };
    TLDVNode doc;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        // A new model for each row, so a width set by one case cannot carry over into the next.
        TDocumentTemplate modele(nullptr);
        modele.SetUseLargeurPage(c.use);
        modele.SetLargeurPage(c.largeur);
        modele.SetIsLargeurPagePixel(c.pixels);
        TStringList l;
        GenCadreEntete(modele, l, doc.OptionDoc(), nullptr);
        // Index 1 is the table tag, as the header writes one line before it.
        EXPECT_EQ(l[1].toStdString(), c.attendu);
    }
}

TEST(SquelettePage, CornerTakesTheImageSizeUnlessTheColumnIsFixed)
{
    QTemporaryDir dir;
    const QString coin = dir.filePath(QStringLiteral("coin.png"));
    // A QImage built from a size has undefined pixels until it is filled. Width and height differ,
    // 40 by 20, so a swap of the two in the cell's attributes would show.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(coin));
    TLDVNode doc;
    TDocumentTemplate modele(nullptr);
    modele.SetCoinHautGauche(coin);
    TStringList l;
    GenCadreEntete(modele, l, doc.OptionDoc(), nullptr);
    // Index 3 is the top left cell. It takes its height and width from the picture file, so the
    // file must exist when the header is generated. The SRC keeps only the file name, without the
    // folder.
    EXPECT_EQ(l[3], QStringLiteral("<TD height=\"20\" width=\"40\" align=\"right\" valign=\"bottom\">"
                                   "<IMG SRC=\"coin.png\"></TD>"));
    // A fixed left column replaces both dimensions of the picture: width becomes 55 instead of 40
    // and the height attribute disappears.
    modele.SetUseLargeurCoteGauche(true);
    modele.SetLargeurCoteGauche(55);
    // The generators append to the list they are given. Without this call index 3 would still be
    // the cell of the first run.
    l.Clear();
    GenCadreEntete(modele, l, doc.OptionDoc(), nullptr);
    EXPECT_EQ(l[3], QStringLiteral(
                        "<TD width=\"55\" align=\"right\" valign=\"bottom\"><IMG SRC=\"coin.png\"></TD>"));

    // A tiled header becomes the cell's background, without a picture.
    l.Clear();
    // The colour holds red in its low byte, so 0x0000FF is written as "FF0000". The height of 20
    // still comes from the picture, but no width is written, and the cell holds a non-breaking
    // space because the picture is no longer its content.
    GenCelluleCadre(l, false, 0, coin, 1, 2, true, true, false, 0x0000FF, true, true);
    EXPECT_EQ(l[0], QStringLiteral("<TD height=\"20\" align=\"center\" valign=\"bottom\" bgcolor=\"FF0000\" "
                                   "background=\"coin.png\">&nbsp;</TD>"));
}

// With an HTML model and no frame file, the header drops the table but still writes the divisions
// that page scripts use, in a fixed order: the hint popup, the suggestion box, then the virtual
// keyboard. The footer then has nothing to close.
TEST(SquelettePage, ModelWithoutFrameKeepsTheDivisions)
{
    QTemporaryDir dir;
    const QString fichierModele = dir.filePath(QStringLiteral("modele.htm"));
    EcritFichier(fichierModele, "<html><body>[]</body></html>");
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    options.SetFichierModeleHTML(fichierModele);
    options.SetFichierCadre(QString());
    options.UseBulleAideInformation = true;
    // Stops here if the two file settings do not put the options in the no-frame state, as the
    // expectations below depend on it.
    ASSERT_TRUE(options.IsModeleHTMLNoFRAME());
    options.UseClavierVirtuel = true;
    const QString clavier = dir.filePath(QStringLiteral("clavier.htm"));
    EcritFichier(clavier, "<html><body><p>Touches</p></body></html>");
    // The English variant sits beside the base file, named with the suffix _ENG before the
    // extension. It exists for both documents below, so the first one shows that a French document
    // keeps the base file even when the variant is there.
    EcritFichier(dir.filePath(QStringLiteral("clavier_ENG.htm")), "<html><body><p>Keys</p></body></html>");
    doc.SetModeleClavierVirtuel(clavier);
    doc.SetLangueActive(QStringLiteral("FRA")); // not a language of the document: its reference, FRA
    ASSERT_EQ(doc.LangueActive(), QStringLiteral("FRA"));
    TDocumentTemplate modele(nullptr);
    TLDVPageHTML pages;
    TStringList haut;
    GenCadreEntete(modele, haut, options, &pages);
    TStringList bas;
    GenCadrePied(modele, bas, options);
    const QStringList l = Lignes(haut);
    // value() returns an empty string past the end, so output that is too short gives a failed
    // comparison instead of an out-of-range access.
    EXPECT_EQ(l.value(0), QStringLiteral("<div class=StyleHint id=\"IdPopupHint\"></div>"));
    EXPECT_TRUE(l.value(1).startsWith(QStringLiteral("<div id=\"suggest\" class=\"TextMulti\"")));
    // Comparing all that follows index 2 also proves that nothing comes after the keyboard. Only
    // the body's content is copied from the keyboard file, one tag or text per line, inside a
    // division hidden at first.
    EXPECT_EQ(l.mid(2), (QStringList{QStringLiteral("<div id=\"mrlKeyBoard\" style=\"display:none\">"),
                                     QStringLiteral("<p>"), QStringLiteral("Touches"), QStringLiteral("</p>"),
                                     QStringLiteral("</div>")}));
    EXPECT_EQ(Compte(l, QStringLiteral("<TABLE")), 0);
    EXPECT_EQ(bas.Count(), 0);

    // Another language without its own keyboard takes the English one.
    TLDVNode autre;
    autre.OptionDoc().UseClavierVirtuel = true;
    autre.SetModeleClavierVirtuel(clavier);
    // This document sets no language. If its default were FRA, it would take the base keyboard and
    // the check below would test nothing.
    ASSERT_NE(autre.LangueActive(), QStringLiteral("FRA"));
    haut.Clear();
    GenCadreEntete(modele, haut, autre.OptionDoc(), &pages);
    // contains() on a list looks for a whole line equal to "Keys", not for a part of a line.
    EXPECT_TRUE(Lignes(haut).contains(QStringLiteral("Keys"))) << Lignes(haut).join(u'\n').toStdString();
}

// The three modes of printing, preview and paper edition leave ACTION empty, whatever MailTo says.
// The other modes write the return address, with "MAILTO:" in front when MailTo is set.
// TestSendMail is called only in the row that joins deployment, MailTo and teEMail; the other rows
// submit nothing by themselves.
TEST(SquelettePage, FormTag)
{
    // The expected strings are exact down to the spacing. ENCTYPE comes before onSubmit in some
    // rows and after it in others, an empty type leaves two spaces or one before the bracket, and
    // a type made only of blanks counts as empty, as in the last row.
    const struct
    {
        TTypeModUtilisation mode;
        bool mailTo;
        TTypeExploitation exploit;
        const char* encType;
        const char* attendu;
    } cas[] = {
        {TTypeModUtilisation::tmuImpression, true, TTypeExploitation::teEMail, "text/plain",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION="" ENCTYPE="text/plain" onSubmit="return false;">)x"},
        {TTypeModUtilisation::tmuApercuEdition, false, TTypeExploitation::teCGI, "",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION=""  onSubmit="return false;">)x"},
        {TTypeModUtilisation::tmuEditionImpressionPapier, true, TTypeExploitation::teEMailSite, "",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION=""  onSubmit="return false;">)x"},
        {TTypeModUtilisation::tmuDeploiement, true, TTypeExploitation::teEMail, "text/plain",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION="MAILTO:a@b.fr" ENCTYPE="text/plain" onSubmit="return TestSendMail(this.SENDBTN)">)x"},
        {TTypeModUtilisation::tmuDeploiement, true, TTypeExploitation::teCGI, "text/plain",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION="MAILTO:a@b.fr" onSubmit="return false;" ENCTYPE="text/plain">)x"},
        {TTypeModUtilisation::tmuExecution, false, TTypeExploitation::teEMail, "   ",
         R"x(<FORM NAME="MRLFLD" METHOD="POST" ACTION="a@b.fr" onSubmit="return false;" >)x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        TLDVNode doc;
        TOptionDoc& options = doc.OptionDoc();
        options.ModDravenhol = c.mode;
        options.MailTo = c.mailTo;
        options.SetParamExploit(c.exploit);
        options.EncType = QString::fromUtf8(c.encType);
        options.AdresseRetour = QStringLiteral("a@b.fr");
        TStringList l;
        GenBaliseForm(l, options, QString(), QStringLiteral("ID42"));
        // The check on the count must be fatal, since the lines below index both entries.
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0], QString::fromUtf8(c.attendu));
        // The third argument is empty here, so the hidden field named 1 carries the fourth, ID42.
        EXPECT_EQ(l[1], QStringLiteral("<INPUT TYPE=HIDDEN NAME=1 VALUE=\"ID42\">"));
    }
    // The operation wins over the questionnaire; a quote in the address
    // stays inside the attribute.
    TLDVNode doc;
    // Without MailTo the address is written as it is, with no prefix; each quote becomes &quot;,
    // so x="1" does not end the ACTION attribute early.
    doc.OptionDoc().MailTo = false;
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().AdresseRetour = QStringLiteral("vultar.dll?x=\"1\"");
    TStringList l;
    GenBaliseForm(l, doc.OptionDoc(), QStringLiteral("OP7"), QStringLiteral("ID42"));
    EXPECT_TRUE(l[0].contains(QStringLiteral("ACTION=\"vultar.dll?x=&quot;1&quot;\""))) << l[0];
    EXPECT_EQ(l[1], QStringLiteral("<INPUT TYPE=HIDDEN NAME=1 VALUE=\"OP7\">"));
}

TEST(SquelettePage, EndOfDocumentFields)
{
    // The order of the fields is part of the check. Entry 10 keeps a %1 for the page number, which
    // depends on the page asked for.
    const QStringList attendu = {R"(<INPUT TYPE=HIDDEN NAME="QDISABLED" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="SUBOK" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="CHANGEPWD" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="QUESTREMP" VALUE="">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="ENQPARAM" VALUE="">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="LANGUE" VALUE="">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="DECLNG" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="GOTOPAGE" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="SBMT" VALUE="">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="PARAM" VALUE="0">)",
                                 R"(<INPUT TYPE=HIDDEN NAME="PAGENO" VALUE="%1">)",
                                 "<BR>"};
    // A negative page stands for the end of the document: -1 and -2 both give PAGENO the page
    // count, 3. A page of 2 is written as 2.
    for (int page : {-1, -2, 2}) {
        SCOPED_TRACE(page);
        TLDVNode doc;
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuImpression;
        TLDVPageHTML pages;
        for (int i = 0; i < 3; ++i)
            pages.Add(std::make_unique<TDVPageHTML>());
        // Set beforehand, so that any reset of the last page's flag by the generator would be seen
        // after the call.
        pages.GetItem(2)->IsAbsolute = true;
        TStringList l;
        GenChampsCaches(l, doc.OptionDoc(), 3, pages, false, page);
        // A copy for each round: arg() replaces the %1, and attendu must keep it for the next
        // page.
        QStringList voulu = attendu;
        voulu[10] = voulu[10].arg(page < 0 ? 3 : page);
        // Printing writes no button and leaves the last page as it was.
        EXPECT_EQ(Lignes(l), voulu);
        EXPECT_TRUE(pages.GetItem(2)->IsAbsolute);
    }
}

// In preview mode, unlike printing, the same call writes the send button and marks the page as
// absolute. Page numbers start at 1, so page 2 is item 1.
TEST(SquelettePage, EndOfDocumentButtons)
{
    TLDVNode doc;
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuEdition;
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    pages.Add(std::make_unique<TDVPageHTML>());
    TStringList l;
    GenChampsCaches(l, doc.OptionDoc(), 2, pages, true, 2);
    EXPECT_GT(Compte(Lignes(l), QStringLiteral("SENDBTN")), 0) << Lignes(l).join(u'\n');
    EXPECT_TRUE(pages.GetItem(1)->IsAbsolute);
}

// A page break writes nearly the same fields as the end of the document, with three differences:
// GOTOPAGE comes after PARAM, NUMPAGE is added, and there is no closing <BR>. PAGENO and NUMPAGE
// both carry the page given, 4.
TEST(SquelettePage, PageBreakFields)
{
    TStringList l;
    GenChampsCachesSautPage(4, l);
    const QStringList noms = {"QDISABLED", "SUBOK", "CHANGEPWD", "QUESTREMP", "ENQPARAM", "LANGUE",
                              "DECLNG",    "SBMT",  "PARAM",     "GOTOPAGE",  "PAGENO",   "NUMPAGE"};
    // Fatal, because the loop reads l[i] for each expected name and a shorter list would be read
    // past its end.
    ASSERT_EQ(l.Count(), noms.size());
    for (int i = 0; i < noms.size(); ++i)
        EXPECT_TRUE(l[i].startsWith(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"%1\" VALUE=").arg(noms[i])))
            << l[i];
    EXPECT_EQ(l[10], QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"4\">"));
    EXPECT_EQ(l[11], QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"4\">"));
}

// A left margin of 0 is a real value and gets its attribute. The margins not set here write none,
// while an absent background picture still leaves an empty BACKGROUND.
TEST(SquelettePage, BodyTagMargins)
{
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    options.CouleurDeFond = 0x00FF00;
    options.MargeGauche = 0;
    TStringList l;
    GenBaliseBody(l, options, true, false, true);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l[0], QStringLiteral("<BODY BACKGROUND=\"\" BGCOLOR=\"00FF00\" leftmargin=\"0\" "
                                   "onload=\"init_page(document.MRLFLD.PAGENO.value)\" "
                                   "onbeforeunload=\"BeforeUnLoad_Page(document.MRLFLD.PAGENO.value)\">"));
}

TEST(SquelettePage, HeadWithFixedClockAndEscapedTitle)
{
    FixedClock horloge(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The clock is shared by the whole program, so the previous one is kept to be put back.
    const Clock* avant = Clock::SetCurrent(&horloge);
    TStringList l;
    GenEnteteHTML(l, QStringLiteral("Enquête <A> & \"B\""), QStringLiteral("utf-8"));
    // Restored before horloge goes out of scope, or later code would read the time from a
    // destroyed object. No ASSERT may stand between the two calls, because its early return would
    // skip this line.
    Clock::SetCurrent(avant);
    const QString texte = Lignes(l).join(u'\n');
    // The date is written day first with two digits for each part: 5 March 2024 at 14:07:09 gives
    // 05/03/2024 14:07:09.
    EXPECT_TRUE(texte.contains(QStringLiteral("<META name=\"MFDategen\" content=\"05/03/2024 14:07:09\">")));
    EXPECT_TRUE(texte.contains(
        QStringLiteral("<META http-equiv=\"Content-Type\" Content=\"text/html; charset=utf-8\">")));
    EXPECT_TRUE(texte.contains(QStringLiteral("content=\"V")));
    // The title is the last line of the head written here. Its markup characters are escaped,
    // while the accented letter stays as it is.
    EXPECT_EQ(l[l.Count() - 1], QStringLiteral("<TITLE>Enquête &lt;A&gt; &amp; &quot;B&quot;</TITLE>"));
}

// The banner takes three lines: the title, the rule and a line break. The width of the rule is a
// percentage, 50 giving "50%", its height becomes SIZE, and position 0 aligns it to the left.
TEST(SquelettePage, TitleBanner)
{
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    options.ShowTitre = true;
    options.SetTitreDocument(QStringLiteral("Santé"));
    options.HRPosition = 0;
    options.HRLargeur = 50;
    options.HRHauteur = 2;
    TStringList l;
    GenTitreDocument(l, options, nullptr);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("<CENTER><FONT FACE=")));
    EXPECT_TRUE(l[0].contains(QStringLiteral(">Santé</")));
    EXPECT_EQ(l[1], QStringLiteral("<HR WIDTH=\"50%\" SIZE=\"2\"  ALIGN=\"LEFT\"> "));
    EXPECT_EQ(l[2], QStringLiteral("<BR>"));
    // With the frame on, a table replaces the <CENTER> tag at the start of the first line, and its
    // border is the frame size, 3.
    options.CheckEncadre = true;
    options.TailleEncadre = 3;
    l.Clear();
    GenTitreDocument(l, options, nullptr);
    EXPECT_TRUE(l[0].startsWith(
        QStringLiteral("<TABLE BORDER=\"3\" WIDTH=\"100%\"><TR><TD VALIGN=MIDDLE ALIGN=CENTER>")));
}

// The popup is built from the body of a template. Its id takes the page number, 2, the hiding
// rules are added after the style already there, and the select marked dvsPage is filled with one
// option per page and loses that marker.
TEST(SquelettePage, OnlinePreviewPopup)
{
    QTemporaryDir dir;
    const QString modele = dir.filePath(QStringLiteral("edtprev.htm"));
    EcritFichier(modele, "<html><head><style>.pp {color:red}</style></head><body>"
                         "<div class=\"pop\" style=\"color:blue\"><select dvsPage=\"1\"></select></div>"
                         "</body></html>");
    TLDVNode doc;
    doc.OptionDoc().SetEditPreviewHtm(modele);
    TLDVPageHTML pages;
    for (int i = 0; i < 3; ++i)
        pages.Add(std::make_unique<TDVPageHTML>());
    TStringList l;
    GenPopupApercuEnLigne(l, doc.OptionDoc(), 3, pages, 2);
    const QString texte = Lignes(l).join(u'\n');
    EXPECT_TRUE(texte.contains(QStringLiteral("id=\"Popup2\""))) << texte;
    EXPECT_TRUE(texte.contains(QStringLiteral("style=\"color:blue;display:none;position:absolute\"")))
        << texte;
    EXPECT_FALSE(texte.contains(QStringLiteral("dvsPage"), Qt::CaseInsensitive));
    // arg() replaces both %1 at once, so i = 2 looks for value 2 and the label "Page No 2" in the
    // same option.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(texte.contains(QStringLiteral("<option value=\"%1\">Page No %1</option>").arg(i)))
            << texte;
    EXPECT_FALSE(texte.contains(QStringLiteral("<body"), Qt::CaseInsensitive));
    // The script line that starts the popup comes just before the last line and must name the same
    // id as the division.
    EXPECT_EQ(l[l.Count() - 2], QStringLiteral(" SelectQ.InitPopup(\"Popup2\");"));
    // The template's style rules go to the page the popup is on.
    EXPECT_EQ(pages.GetItem(1)->StyleCSSInt().Count(), 1);
    EXPECT_EQ(pages.GetItem(0)->StyleCSSInt().Count(), 0);
}

// ---- styles and files of templates ------------------------------------------

TEST(StylesPage, ExistingRulesWinAndNewOnesFollow)
{
    // The existing set has an empty media, the same as the one passed to the merge, so both
    // sources meet in one set. Selectors are compared without regard to case: .A finds .a and its
    // blue is dropped, while the unknown .b is added after it.
    TLDVStylesCSS styles;
    styles.Add(QString(), QStringLiteral(".a {color:red}"), QStringLiteral(".a"));
    TParserCSS sheet;
    AnalyseTexteCSS(sheet, QStringLiteral(".A {color:blue} .b {color:green}"));
    FusionneStylesCSS(sheet, styles, QString());
    ASSERT_EQ(styles.Count(), 1);
    const TDVStyleObj& set = styles.Items(0)->Style();
    ASSERT_EQ(set.Count(), 2);
    EXPECT_TRUE(set.Items(0)->CSS.contains(QStringLiteral("red")));
    EXPECT_EQ(set.Items(1)->EnteteCSS.trimmed(), QStringLiteral(".b"));

    // Blank text adds nothing.
    TParserCSS vide;
    AnalyseTexteCSS(vide, QStringLiteral("   "));
    EXPECT_EQ(vide.Count(), 0);
}

TEST(StylesPage, StyleBlocksFeedTheSetOfTheirMedia)
{
    TTagParserHTML page;
    page.Parse(QStringLiteral("<html><head><style media=\"print\">.p {color:red}</style>"
                              "<style>.a {color:blue}</style><style>.b {color:green}</style></head></html>"));
    TLDVStylesCSS styles;
    FusionneBalisesStyle(page, styles);
    AjouteStyleFontGrad(styles);
    ASSERT_EQ(styles.Count(), 2);
    const int print = styles.indexOfMedia(QStringLiteral("print"));
    const int tous = styles.indexOfMedia(QString());
    ASSERT_GE(print, 0);
    ASSERT_GE(tous, 0);
    EXPECT_EQ(styles.Items(print)->Style().Count(), 1);
    const TDVStyleObj& all = styles.Items(tous)->Style();
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.Items(2)->EnteteCSS.trimmed(), QStringLiteral(".fontgradmarl"));
    EXPECT_TRUE(all.Items(2)->CSS.contains(QStringLiteral("verdana")));

    TStringList regles;
    // The list form does not separate by media: the three rules of the page end up in one list.
    // The .fontgradmarl rule is not among them, as it was added to styles and not to the page.
    FusionneBalisesStyleDansListe(page, regles);
    EXPECT_EQ(regles.Count(), 3);
}

// Relative paths are resolved from the folder of the page, with backslashes in the result, and a
// full URL is kept unchanged. The second js/a.js is a duplicate despite its upper-case tag, and a
// blank src is skipped. For links, rel is compared without regard to case and only style sheets
// are taken, not the icon.
TEST(StylesPage, ScriptAndStyleSheetFiles)
{
    TTagParserHTML page;
    page.Parse(QStringLiteral("<html><head><script src=\"js/a.js\"></script>"
                              "<script src=\"http://cdn.example.org/b.js\"></script>"
                              "<SCRIPT SRC=\"js/a.js\"></SCRIPT><script src=\" \"></script>"
                              "<link rel=\"STYLESHEET\" href=\"css/s.css\"><link rel=\"icon\" href=\"f.ico\">"
                              "</head></html>"));
    // The file name supplies the folder for relative paths, so it must be set before the two calls
    // that read them.
    page.SetFichier(QStringLiteral("C:\\site\\page.htm"));
    TStringList scripts;
    GetScriptsBalises(page, scripts);
    EXPECT_EQ(Lignes(scripts), (QStringList{QStringLiteral("C:\\site\\js\\a.js"),
                                            QStringLiteral("http://cdn.example.org/b.js")}));
    TStringList feuilles;
    GetFeuillesStyleBalises(page, feuilles);
    EXPECT_EQ(Lignes(feuilles), QStringList{QStringLiteral("C:\\site\\css\\s.css")});
}

// The template is split in two: its body goes to the output list, while its style rules, style
// sheet and script go to the first page, where the two file names are stored with the template's
// folder in front.
TEST(SquelettePage, PrintPageBreakTemplate)
{
    QTemporaryDir dir;
    const QString modele = dir.filePath(QStringLiteral("pagebreak.htm"));
    EcritFichier(modele, "<html><head><style media=\"print\">.saut {page-break-before:always}</style>"
                         "<link rel=\"stylesheet\" href=\"pb.css\"><script src=\"pb.js\"></script></head>"
                         "<body><div class=\"saut\"></div></body></html>");
    TLDVNode doc;
    doc.OptionDoc().SetPageBreakHtm(modele);
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    TStringList l;
    GenSautPageImpression(l, doc.OptionDoc(), pages);
    EXPECT_EQ(Lignes(l), (QStringList{QStringLiteral("<div class=\"saut\">"), QStringLiteral("</div>")}));
    const TDVPageHTML& premiere = *pages.GetItem(0);
    EXPECT_EQ(premiere.StyleCSSInt().indexOfMedia(QStringLiteral("print")), 0);
    EXPECT_EQ(Lignes(premiere.FichierCSSInt), QStringList{dir.filePath(QStringLiteral("pb.css"))});
    EXPECT_EQ(Lignes(premiere.FichierJvsInt), QStringList{dir.filePath(QStringLiteral("pb.js"))});

    // Without a template nothing is written.
    doc.OptionDoc().SetPageBreakHtm(dir.filePath(QStringLiteral("absent.htm")));
    l.Clear();
    GenSautPageImpression(l, doc.OptionDoc(), pages);
    EXPECT_EQ(l.Count(), 0);
}

// The picture is copied from the template's folder to the document's folder. The src can therefore
// stay a bare file name and still be found from there.
TEST(SquelettePage, KeyboardPicturesGoBesideTheDocument)
{
    QTemporaryDir source;
    QTemporaryDir cible;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(source.filePath(QStringLiteral("touche.png"))));
    const QString clavier = source.filePath(QStringLiteral("clavier.htm"));
    EcritFichier(clavier, "<html><body><img src=\"touche.png\"></body></html>");
    TLDVNode doc;
    // Only the folder of this name matters here; the enq.fge file itself is not created by the
    // test.
    doc.SetFichier(cible.filePath(QStringLiteral("enq.fge")));
    TStringList l;
    GenCorpsFichierHTML(clavier, &doc, l);
    EXPECT_EQ(Lignes(l), QStringList{QStringLiteral("<img src=\"touche.png\">")});
    EXPECT_TRUE(QFile::exists(cible.filePath(QStringLiteral("touche.png"))));
}
