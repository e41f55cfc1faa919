// The head banner of frame pages run with the page's own cookie functions.
#include "base/tlist2int.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/scripts/scriptsvaleurs.h"

// The generated functions and the call to ChargementTete() share one script, and the cookies are
// set ahead of that call. The banner is then read back as the text of the div.
TEST(BandeauCookies, WithoutThemesNoQuestionsAndNoDuration)
{
    SKIP_SANS_OUTIL("node");
    TStringList l;
    GenJvsCookies(l);
    GenJvsReadPartTheme(l);
    // The empty list stands for a questionnaire without themes, hence 0 questions.
    GenJvsChargementTete(l, TList2Int());
    const QString page = QStringLiteral("<div id=\"b\"><script>document.cookie='Tk=0';document.cookie='xPt=11';\n") +
                         l.ToQStringList().join(u'\n') + QStringLiteral("\nChargementTete();</script></div>");
    // Equal start and end times mean no duration; comparing them avoids depending on the clock.
    const TResultatDom r = ExecuteDom(
        page, QStringLiteral("(function(){var t=document.getElementById('b').textContent;"
                             "var d=/début : (\\d\\d:\\d\\d)/.exec(t)[1], f=/fin : (\\d\\d:\\d\\d)/.exec(t)[1];"
                             "var n=/questions : (\\d+)/.exec(t)[1]; return [d==f, n].join('|');})()"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("true|0"));
}
