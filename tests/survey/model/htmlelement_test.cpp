/*
 * Checks the HTML an element produces around itself: the DIV that opens its zone, the span around
 * its label, the script variable it registers for its controls and the hint attribute on mouse
 * events. DocumentZone supplies an element inside a fake document, whose public fields stand for
 * the mode and the show-link style. The tests change one setting at a time and read the markup
 * again, so each expectation depends on the state left by the steps before it. The hint test goes
 * further and runs the generated attributes in a DOM.
 */
#include "fakedocumentdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/popuphint.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "tests/support/outilsexternes.h"

#include <gtest/gtest.h>

namespace {

// Element 12 of a document, answering question 3.
struct DocumentZone
{
    DocumentZone()
    {
        // Indices start at 0, so thirteen elements are needed to reach 12. Index and question
        // number differ on purpose: an id such as IdxZone12 must come from the index, not from
        // question 3.
        for (int i = 0; i < 13; ++i)
            document.Ajoute(CreateObjetDV<TObjetDV>(&document));
        element = document.GetObjetDV(12);
        element->SetNoVulQuestion(3);
        element->SetLibelle(QStringLiteral("Votre âge"));
    }
    QString Zone()
    {
        // The text is returned through a reference, so each call starts from an empty string.
        QString s;
        element->GetStyleAffichageInitial(s);
        return s;
    }
    TFauxDocumentDV document;
    TObjetDV* element;
};

} // namespace

TEST(HtmlElement, OuvertureDeZoneSelonLeMode)
{
    DocumentZone d;
    ASSERT_EQ(d.element->AbsoluteIndex(), 12);
    EXPECT_EQ(d.Zone(), QStringLiteral("<DIV id=\"IdxZone12\">"));

    // A show link opens the zone hidden; a position style replaces that.
    d.document.FStyleInitialLiaison = QStringLiteral("style=\"display:none\"");
    EXPECT_EQ(d.Zone(), QStringLiteral("<DIV id=\"IdxZone12\" style=\"display:none\">"));
    // Both styles are set at this point, which shows that the position wins. Both are cleared
    // afterwards so the next cases start from the plain zone.
    d.element->HTMLProperties().SetPosition(QStringLiteral("absolute"));
    EXPECT_EQ(d.Zone(), QStringLiteral("<DIV id=\"IdxZone12\" style=\"position:absolute\">"));
    d.element->HTMLProperties().SetPosition(QString());
    d.document.FStyleInitialLiaison.clear();

    // An inactive element: the hiding style alone, no id.
    d.element->SetInactif(true);
    EXPECT_EQ(d.Zone(), QStringLiteral("<DIV style=\"display:none\">"));
    d.element->SetInactif(false);

    d.document.FMode = TTypeModUtilisation::tmuImpression; // an HTML edit mode
    EXPECT_EQ(d.Zone(), QStringLiteral("<DIV id=\"IdxZone12\" dvsIdx=\"12\">"));

    d.document.FMode = TTypeModUtilisation::tmuApercuEnLigne;
    // Checks the start of the tag alone, leaving open what follows the mouseover handler.
    EXPECT_TRUE(d.Zone().startsWith(QStringLiteral(
        "<DIV id=\"IdxZone12\" dvsIdx=\"12\" onmouseover=\"SelectQ.StartOver(this,12);\"")))
        << d.Zone().toStdString();
}

TEST(HtmlElement, LibelleEnSpan)
{
    DocumentZone d;
    d.element->SetFontParDefaut(false);
    // The font choice governs the class and the disabled state governs the colour, independently:
    // without the default font there is no class, and disabling adds the style in either case.
    EXPECT_EQ(d.element->GetTextHTML(), QStringLiteral("<span id=\"idx12\">Votre âge</span>"));
    d.element->SetDisabled(true);
    EXPECT_EQ(d.element->GetTextHTML(),
              QStringLiteral("<span id=\"idx12\" style=\"color:#CCCCCC\">Votre âge</span>"));
    d.element->SetFontParDefaut(true);
    EXPECT_EQ(d.element->GetTextHTML(),
              QStringLiteral("<span id=\"idx12\" class=\"fontquestmarl\" style=\"color:#CCCCCC\">Votre âge</span>"));
    // Turning the span off removes class and colour with it, although the element is still
    // disabled.
    d.element->UseIdSpan = false;
    EXPECT_EQ(d.element->GetTextHTML(), QStringLiteral("Votre âge"));
}

TEST(HtmlElement, VariableGlobaleDesControlesSimples)
{
    DocumentZone d;
    TLDVPageHTML pages;
    d.element->GetVariableGlobale(&pages);
    EXPECT_FALSE(pages.IsCtrlGen);
    d.element->Controles().Add();
    // Called twice to show that the variable is registered once per page set, not once per call.
    d.element->GetVariableGlobale(&pages);
    d.element->GetVariableGlobale(&pages);
    EXPECT_TRUE(pages.IsCtrlGen);
    EXPECT_TRUE(pages.IsOnLoadPage);
    EXPECT_EQ(pages.VarGlobale.Count(), 1);
    EXPECT_EQ(pages.VarGlobale[0], QStringLiteral("ObjCtrlGen12"));

    TLDVPageHTML autres;
    // One control with a formula is enough to prevent the registration, although the first control
    // is still a simple one. A new page set is used because the flags of the previous one are
    // already true.
    d.element->Controles().Add()->UseFormule = true;
    d.element->GetVariableGlobale(&autres);
    EXPECT_FALSE(autres.IsCtrlGen);
    EXPECT_EQ(autres.VarGlobale.Count(), 0);
}

// The hint text reaches the page function unchanged, whatever quotes,
// ampersands, backslashes or line breaks it holds.
TEST(HtmlElement, PopupHintTraverseScriptEtAttribut)
{
    // In this literal "\\n" is a backslash followed by the letter n, while "\r\n" is a real line
    // break. The two must stay distinct after passing through the attribute and the script string.
    const QString texte = QStringLiteral("L'âge \"exact\" & <b>\\n</b>\r\nfin");
    // The page's own PopupHint copies its arguments into a true array, since JSON would write the
    // arguments object as a keyed object. The attributes stand without quotes here because the
    // helper supplies them. Both values go to a single arg() call, so a percent sign in the first
    // could not be taken for a placeholder.
    const QString html = QStringLiteral("<html><body><script>var recu=[];"
                                        "function PopupHint(){recu=Array.prototype.slice.call(arguments);}</script>"
                                        "<div id=\"z\" onMouseOver=%1 onMouseOut=%2>x</div></body></html>")
                             .arg(AttributPopupHint(texte, QStringLiteral("IdxZone12")),
                                  AttributPopupHint(texte, QStringLiteral("IdxZone12"), QStringLiteral("{a:\"1\"}"),
                                                    QStringLiteral("'|'")));
    // The first result is turned into text before the second event, which overwrites recu.
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral("var e=document.getElementById('z');"
                             "e.dispatchEvent(new window.Event('mouseover'));var un=JSON.stringify(recu);"
                             "e.dispatchEvent(new window.Event('mouseout'));un+'#'+JSON.stringify(recu)"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Written as JSON: quotes and the backslash are escaped, and the CRLF arrives as a single line
    // feed.
    const QString attendu = QStringLiteral("\"L'âge \\\"exact\\\" & <b>\\\\n</b>\\nfin\"");
    // The third argument is passed as script, so {a:"1"} arrives as an object; the fourth is
    // passed as text, so its own apostrophes are part of the value.
    EXPECT_EQ(r.result, QStringLiteral("[%1,\"IdxZone12\"]#[%1,\"IdxZone12\",{\"a\":\"1\"},\"'|'\"]").arg(attendu));
}
