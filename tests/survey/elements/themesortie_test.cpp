// What a theme writes: its header bar with the open/close button, the zone
// of its contents, the password barrier and the script function a frame
// calls.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/tdvtheme.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class ThemeSortie : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// Gives the header bar as one string, its lines joined by line breaks. The list is new on each
// call, so successive bars do not pile up.
QString Barre(TDVTheme& theme)
{
    TStringList l;
    theme.GetHTML(nullptr, l, false);
    return LignesBlocs(l);
}

// The 1 in idx1 is the theme's index in the document, so this title fits only a theme placed at
// index 1 and named Habitudes.
const QString TitreTheme = QStringLiteral("<FONT FACE=\"calibri\" SIZE=4 COLOR=FFFFFF><span id=\"idx1\" "
                                          "class=\"fontquestmarl\">Habitudes</span></FONT>");

} // namespace

TEST_F(ThemeSortie, HeaderBarWithTextButton)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVTheme"});
    auto* theme = ElementA<TDVTheme>(doc, 1);
    theme->SetLibelle(QStringLiteral("Habitudes"));
    EXPECT_EQ(Barre(*theme), QStringLiteral("<table border=\"0\" cellpadding=\"2\" width=\"100%\">\n"
                                            "   <tr>\n"
                                            "<TD width=\"100%\" bgcolor=\"C0C0C0\">\n") +
                                 TitreTheme + QStringLiteral("\n   </td>\n   </tr>\n</table>"));

    // No picture: a text button 20 pixels wide, "-" while open, "+" closed.
    theme->UseShowHideTheme = true;
    // Centring gives the outer cell its align attribute. The button puts an inner table in that
    // cell, with the title on the left and the sign in a cell of its own.
    theme->PositionTheme = TPosTxt::tsCenter;
    const auto barreBouton = [&](const char* etat) -> QString {
        return QStringLiteral("<table border=\"0\" cellpadding=\"2\" width=\"100%\">\n"
                              "   <tr>\n"
                              "<TD align=\"center\" bgcolor=\"C0C0C0\">\n"
                              "<table border=\"0\" cellpadding=\"0\" width=\"100%\">\n"
                              "<tr><td>\n") +
               TitreTheme +
               QStringLiteral("\n   </td>\n"
                              "<TD width=\"20px\" align=\"center\" bgcolor=\"C0C0C0\">\n"
                              "<FONT FACE=\"calibri\" SIZE=4 COLOR=FFFFFF><span style=\"cursor:pointer\" "
                              "onclick=\"AffichageTheme(this,'IdxTheme1','-','+')\">%1</span></FONT>\n"
                              "   </td>\n   </tr>\n</table>\n   </tr>\n</table>")
                   .arg(QLatin1String(etat));
    };
    EXPECT_EQ(Barre(*theme), barreBouton("-"));
    theme->IsExpanded = false;
    EXPECT_EQ(Barre(*theme), barreBouton("+"));
}

TEST_F(ThemeSortie, HeaderBarWithImageButton)
{
    QTemporaryDir dossier;
    // The width of 33 differs from the 20 of a text button, so the width of the cell tells which
    // of the two was written.
    QImage image(33, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString haut = dossier.filePath(QStringLiteral("haut.png"));
    ASSERT_TRUE(image.save(haut));
    // A picture that exists but does not load gives the text button.
    const QString bas = dossier.filePath(QStringLiteral("bas.png"));
    QFile f(bas);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    f.close();

    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVTheme"});
    auto* theme = ElementA<TDVTheme>(doc, 1);
    theme->SetLibelle(QStringLiteral("Habitudes"));
    theme->UseShowHideTheme = true;
    theme->UseCouleurDeFond = false;
    theme->SetImageUp(haut);
    theme->SetImageDown(bas);
    // The open state shows the up picture, whose own width sizes the cell. Both pictures are given
    // by file name without their folder, and onclick names bas.png although it does not load.
    EXPECT_EQ(Barre(*theme),
              QStringLiteral("<table border=\"0\" cellpadding=\"2\" width=\"100%\">\n"
                             "   <tr>\n"
                             "<TD>\n"
                             "<table border=\"0\" cellpadding=\"0\" width=\"100%\">\n"
                             "<tr><td>\n") +
                  TitreTheme +
                  QStringLiteral("\n   </td>\n"
                                 "<TD width=\"33px\" align=\"center\">\n"
                                 "<img src=\"haut.png\" style=\"cursor:pointer\" "
                                 "onclick=\"AffichageTheme(this,'IdxTheme1','haut.png','bas.png')\">\n"
                                 "   </td>\n   </tr>\n</table>\n   </tr>\n</table>"));
    // The closed state calls for bas.png, which is no image, so the button falls back to the +
    // sign, and its onclick switches between signs instead of pictures.
    theme->IsExpanded = false;
    const QString ferme = Barre(*theme);
    EXPECT_TRUE(ferme.contains(QStringLiteral("<TD width=\"20px\" align=\"center\">")));
    EXPECT_TRUE(ferme.contains(QStringLiteral("','-','+')\">+</span>")));
    // A positioned theme or a static mode has no button.
    theme->HTMLProperties().SetPosition(QStringLiteral("absolute"));
    // UseShowHideTheme is still on, so the position alone takes the button away.
    EXPECT_FALSE(Barre(*theme).contains(QStringLiteral("AffichageTheme")));
}

TEST_F(ThemeSortie, ZoneOfTheContents)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVTheme", "TDVInsertTexte", "TDVTheme", "TDVInsertTexte", "TDVFinTheme"});
    auto* premier = ElementA<TDVTheme>(doc, 0);
    // The theme stays closed in all three cases, yet its zone gets display:none only when deployed
    // without a position; the preview and the positioned theme do not get it.
    premier->IsExpanded = false;
    struct Cas
    {
        TTypeModUtilisation mode;
        bool position;
        const char* zone;
    };
    const Cas cas[] = {
        {TTypeModUtilisation::tmuDeploiement, false, "<DIV ID=\"IdxTheme0\" style=\"display:none\">"},
        {TTypeModUtilisation::tmuApercuEdition, false, "<DIV ID=\"IdxTheme0\" dvsthemevu=\"1\">"},
        {TTypeModUtilisation::tmuDeploiement, true, "<DIV ID=\"IdxTheme0\" dvsthemevu=\"1\">"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.zone);
        doc.OptionDoc().ModDravenhol = c.mode;
        // An empty position is set as well, so that a case does not inherit the one before it.
        premier->HTMLProperties().SetPosition(c.position ? QStringLiteral("absolute") : QString());
        // Fresh pages keep the body to the lines of this case, so that its first and last lines
        // can be checked.
        auto pages = PagesBlocs();
        // The next theme ends the first: both its DIVs close before it.
        EXPECT_EQ(GenereBloc(*premier, *pages), 1);
        const QStringList corps = pages->GetItem(0)->CorpsHTML.ToQStringList();
        ASSERT_GE(corps.size(), 4);
        EXPECT_EQ(corps.first(), QStringLiteral("<DIV ID=\"IdxContTheme0\">"));
        EXPECT_TRUE(corps.contains(QLatin1String(c.zone)));
        EXPECT_EQ(corps.mid(corps.size() - 2),
                  (QStringList{QStringLiteral("</DIV>"), QStringLiteral("</DIV>")}));
    }
    // The second runs to its end marker, which it leaves to the writer.
    auto pages = PagesBlocs();
    // As with the first theme, which returned 1 for its text, the result is the index of the last
    // element taken: 3 is the text, and the marker at 4 is still to come.
    EXPECT_EQ(GenereBloc(*doc.GetObjetDV(2), *pages), 3);
}

TEST_F(ThemeSortie, DisplayConditionHidesTheTheme)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVTheme", "TQuestionPage", "TDVFinTheme"});
    auto* theme = ElementA<TDVTheme>(doc, 1);
    theme->SetAffichageConditionnel(true);
    auto pages = PagesBlocs();
    GenereBloc(*theme, *pages);
    const TDVPageHTML& page = *pages->GetItem(0);
    EXPECT_TRUE(page.CorpsHTML[0].startsWith(
        QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQIdxTab1\" VALUE=\"")));
    EXPECT_TRUE(page.UseListeInit_Perso);
    // The hidden field at the top of the body governs two zones, the contents IdxTheme1 and
    // IdxZone1. All three names end in the theme's index, 1.
    EXPECT_EQ(LignesBlocs(page.ListeInit_Perso),
              QStringLiteral("Init_MasquageZone(\"TESTQIdxTab1\",\"IdxTheme1\")\n"
                             "Init_MasquageZone(\"TESTQIdxTab1\",\"IdxZone1\")"));
}

TEST_F(ThemeSortie, PasswordThemeIsABarrier)
{
    TLDVNode doc;
    // The page break puts the theme on the second page, hence the two pages asked for and the page
    // index 1 given to GenereBloc.
    ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TDVTheme", "TQuestionPage", "TDVFinTheme"});
    auto* theme = ElementA<TDVTheme>(doc, 2);
    theme->SetUsePassWord(true);
    theme->NoTheme = 4;
    doc.Maj();
    auto pages = PagesBlocs(2);
    // The result is the theme's own index: the question at 3 is not taken with it and stays for
    // the caller to write.
    EXPECT_EQ(GenereBloc(*theme, *pages, 1), 2);
    const QStringList corps = pages->GetItem(1)->CorpsHTML.ToQStringList();
    // The barrier opens with the theme's NoTheme, 4, in both fields, and the same 4 names the
    // password field and its button. It ends with a second pair of fields, at 2.
    EXPECT_EQ(corps.mid(0, 3),
              (QStringList{QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"4\">"),
                           QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"4\">"),
                           QStringLiteral("<HR>")}));
    EXPECT_TRUE(corps.contains(QStringLiteral("<INPUT TYPE=\"PASSWORD\" NAME=\"DVS_4\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<INPUT TYPE=\"BUTTON\" NAME=\"BTN_4\" VALUE=\"Valider\">")));
    EXPECT_EQ(corps.mid(corps.size() - 3),
              (QStringList{QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"2\">"),
                           QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"2\">"),
                           QStringLiteral("<HR>")}));
}

TEST_F(ThemeSortie, DynamicThemeBecomesAScriptFunction)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVTheme", "TDVTheme"});
    auto* theme = ElementA<TDVTheme>(doc, 0);
    // An apostrophe in the title must not end the script string.
    theme->SetLibelle(QStringLiteral("L'habitude"));
    theme->HTMLDynamique = true;
    theme->NoTheme = 3;
    auto pages = PagesBlocs();
    // The theme at index 1 ends this one at once, so there are no contents and the result is the
    // theme's own index, 0.
    EXPECT_EQ(GenereBloc(*theme, *pages), 0);
    const QStringList jvs = pages->GetItem(0)->Jvs.ToQStringList();
    ASSERT_GE(jvs.size(), 3);
    EXPECT_EQ(jvs.first(), QStringLiteral("function part3() {"));
    EXPECT_EQ(jvs.last(), QStringLiteral("}"));
    EXPECT_EQ(jvs[1],
              QStringLiteral("document.write('<table border=\"0\" cellpadding=\"2\" width=\"100%\">')"));
    // Dropping the first and last lines leaves what lies inside the function. It must be
    // document.write calls throughout, since bare HTML there would not be valid script.
    for (const QString& l : jvs.mid(1, jvs.size() - 2))
        EXPECT_TRUE(l.startsWith(QStringLiteral("document.write('"))) << l.toStdString();
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML.Count(), 0);
    // The prefix checks do not see where a string ends. An unescaped apostrophe in L'habitude
    // would close it early, and checking the whole script as one text shows that.
    EXPECT_EQ(ErreurNodeCheck(jvs.join(u'\n')), QString());
}
