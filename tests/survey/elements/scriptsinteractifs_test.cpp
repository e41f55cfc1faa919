// The interactive page scripts run in the DOM runner: scores, drag ordering,
// the edit preview, answer filters, click selection and tag cloud, hints,
// sliders and image cursors, ranked values, map markers and the score total.
// jsdom lays nothing out: the cases give the element boxes themselves.
#include "documentelements.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/emetteurspages.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/scriptsscores.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/controlesreponses.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsinteractifs.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Globals the writer declares, the element boxes and the event helper.
const char* const kPreludeInteractif =
    "var IsNetscapeLike=true,isMSIE=false,isSafari=false,IsMobile=false,TabDisabled=[];"
    "var ObjContOrdonne=[],ObjContSrceOrdonne=[],ObjDragOrdonnee=null,ObjDragHidden=null,"
    "FirstDragContOrdonnee=true,ObjInfoOrdonnee=[];"
    "var ListSelectRepQualiClass=[],ObjControleQuali=[],ScoreQuest=[];"
    "function Boite(id,x,y,w,h){var e=typeof id=='string'?document.getElementById(id):id;"
    "var d={offsetLeft:x,offsetTop:y,offsetWidth:w,offsetHeight:h};"
    "for (var k in d) Object.defineProperty(e,k,{value:d[k],configurable:true});return e;}"
    "function Ev(x,y,t,o){var e={pageX:x,pageY:y,target:t,buttons:1};for(var k in o||{}) e[k]=o[k];return e;}"
    "function G(id){return document.getElementById(id);}"
    "\n";

// Builds the page as text: one script element in the head, then the body. Within it come the
// prelude, the caller's globals and stubs, the common and field-control scripts, and last the
// script under test. The order matters: statements run from top to bottom, and of two functions
// with the same name the later declaration wins, so a stub passed in avant gives way to a function
// the later scripts declare. The head runs before the body exists, so code that looks up elements
// has to wait for the case's expression.
QString PageInteractive(const TStringList& script, const QString& corps, const QString& avant = {})
{
    // The common script is generated for this new document with its default options, not for the
    // document of the calling test. Options set by a test therefore reach the page only through
    // the script argument.
    TLDVNode doc;
    TLDVPageHTML pages;
    TStringList l;
    AjouteLignesScript(l, kPreludeInteractif);
    // When there is nothing to insert, no blank line is added either.
    if (!avant.isEmpty())
        l.Add(avant);
    GenJvsCommun(doc, l);
    GenJvsControles(l, pages);
    l.AddStrings(script);
    return QStringLiteral("<html><head><script>") + l.ToQStringList().join(u'\n') +
           QStringLiteral("</script></head><body>") + corps + QStringLiteral("</body></html>");
}

// One case: a label for the failure trace, the JavaScript to run in the page, and the text its
// last expression must give. An expression may hold several statements, and arrays are joined into
// text so that one comparison covers several values.
struct CasDom
{
    const char* nom;
    const char* expression;
    const char* attendu;
};

// Hands the whole page to the runner again for each case, so the cases are written to stand alone:
// each one does its own setup calls and none counts on fields or blocks changed by the one before.
// The array's size is deduced, so adding a case needs no other change. The checks are EXPECTs, and
// a failing case does not stop the next ones.
template <size_t N> void VerifieDom(const QString& page, const CasDom (&cas)[N])
{
    for (const CasDom& c : cas) {
        // Without this trace a failure would show two strings and no hint of which case produced
        // them, since the cases share these checks.
        SCOPED_TRACE(c.nom);
        // F is declared ahead of the expression as a short name for the answer form, and the cases
        // reach their fields through it, as in F.Q4R1. A page checked this way needs a form named
        // MRLFLD if its expressions use F.
        const TResultatDom r =
            ExecuteDom(page, QStringLiteral("var F=document.MRLFLD;") + QString::fromUtf8(c.expression));
        // Script errors are checked apart from the result: an expression can give the expected
        // text although something else in the page threw.
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QString::fromUtf8(c.attendu));
    }
}

// Joins with a newline and adds none at the end, so a search can span two neighbouring lines and
// counts are made over the whole script at once.
QString Lignes(const TStringList& l)
{
    return l.ToQStringList().join(u'\n');
}

} // namespace

// ---- scores -------------------------------------------------------------------------

TEST(ScriptsScores, DisplayAndTokensFromTheEncoder)
{
    SKIP_SANS_OUTIL("node");
    TStringList s;
    // The page's reader of its fields, which the displays read.
    AjouteScriptRessource(s, QStringLiteral("commun.js"));
    AjouteScriptRessource(s, QStringLiteral("controles.js"));
    GenJvsScore(s);
    // The 12 given here is the value the last case reads back as TotalMax; no other case depends
    // on it.
    GenJvsQuestRep(s, 12);
    GenJvsTraiteDonnee(s);
    GenJvsCheckb(s);
    GenJvsRadioB(s);
    GenJvsComboB(s);
    // Tokens as the closed questions write them.
    s.Add(QStringLiteral("var T42n=\"%1\";").arg(EncodeJetonScore(4, 2, -1.25)));
    // The digits in a variable's name are the question and the answer inside its token: T42 is
    // question 4, answer 2, worth 5. T42d carries a fraction and T42n a negative score, to show
    // that both survive encoding and reading. The arguments are passed in a single arg call, which
    // fills the places in one pass, so text inside a token is not itself searched for place
    // markers.
    s.Add(QStringLiteral("var T42=\"%1\",T43=\"%2\",T42d=\"%3\",T53=\"%4\",T52=\"%5\",T62=\"%6\",T63=\"%7\";")
              .arg(EncodeJetonScore(4, 2, 5), EncodeJetonScore(4, 3, 5), EncodeJetonScore(4, 2, 2.5),
                   EncodeJetonScore(5, 3, 4), EncodeJetonScore(5, 2, 4), EncodeJetonScore(6, 2, 3),
                   EncodeJetonScore(6, 3, 3)));
    // The three scores are chosen so that a sum tells which answers were counted: 50 can only be
    // 10 + 40, answers 1 and 3.
    s.Add(QStringLiteral("var T_11_1=\"%1\",T_11_2=\"%2\",T_11_3=\"%3\";")
              .arg(EncodeJetonScore(11, 1, 10), EncodeJetonScore(11, 2, 20), EncodeJetonScore(11, 3, 40)));
    // The fields carry the answers the cases expect to find: boxes 1 and 3 of question 4, the
    // third radio of question 5, the entry at index 2 of list 6, the second radio of question 7
    // and the value 2 in list 8. Couleur holds its answer under a name that is not built from a
    // question number, so the display can find it only if it is given that name.
    const QString page = PageInteractive(
        s, QStringLiteral(
               "<form name=\"MRLFLD\"><input type=checkbox name=Q4R1 value=1 checked>"
               "<input type=checkbox name=Q4R2 value=2><input type=checkbox name=Q4R3 value=3 checked>"
               "<input type=radio name=Q5R1><input type=radio name=Q5R1><input type=radio name=Q5R1 checked>"
               "<select name=Q6R1><option></option><option>a</option><option selected>b</option></select>"
               "<input type=radio name=Q7R1 value=1><input type=radio name=Q7R1 value=2 checked>"
               "<input type=hidden name=Couleur value=2><input type=hidden name=CouleurR1 value=2>"
               "<input type=hidden name=CouleurR2 value=''>"
               "<select name=Q8R1><option value=''></option><option value=1>a</option>"
               "<option value=2 selected>b</option></select>"
               // A ranked question whose fields hold ranks: answer 3 first,
               // then answer 1.
               "<input name=Q11R1 value=2><input name=Q11R2 value=''><input name=Q11R3 value=1></form>"
               "<div id=S4></div><div id=S7></div><div id=S8></div><div id=S9></div><div id=S10></div>"
               "<div id=S11></div>"));
    // Scores are listed by answer, starting with answer 1. Boxes 1 and 3 of [2,5,7] give 2 + 7 =
    // 9. For question 11 the fields hold 2, nothing and 1; read as answer numbers they would give
    // 20 + 10 = 30, but as ranks they mean that answers 1 and 3 were ranked, which gives 50.
    // RadioB and ComboB number differently: the third radio is answer 3, while the third list
    // entry is answer 2 because the empty entry counts as 0.
    const CasDom cas[] = {
        {"no score object, no display", "AfficheScoreQuest(9);G('S9').innerHTML+'|'+ScoreQuest.length", "|0"},
        {"multiple: answers 1 and 3",
         "StockeScore(4,[2,5,7],true,'S4');AfficheScoreQuest(4);G('S4').innerHTML", "9"},
        {"single: the checked radio",
         "StockeScore(7,[3,8],false,'S7');AfficheScoreQuest(7);G('S7').innerHTML", "8"},
        // Whatever field holds the answer, under the question's own name.
        {"box pictures: hidden fields",
         "StockeScore(10,[1.5,2.25],true,'S10','Couleur');AfficheScoreQuest(10);G('S10').innerHTML", "2.25"},
        {"a list", "StockeScore(8,[4,6],true,'S8');AfficheScoreQuest(8);G('S8').innerHTML", "6"},
        // The display reads the answers as the score writer does: ranks are
        // not answer numbers.
        {"ranks: the answers ranked, as the score writer reads them",
         "StockeScore(11,[10,20,40],true,'S11',undefined,true);AfficheScoreQuest(11);G('S11').innerHTML+'|'+"
         "[scorerep('Q11',true,false,T_11_1,new QuestRep(11,1)),scorerep('Q11',true,false,T_11_2,"
         "new QuestRep(11,2)),scorerep('Q11',true,false,T_11_3,new QuestRep(11,3))].join()",
         "50|10,0,40"},
        {"getScoreQuest by position",
         "StockeScore(4,[2,5,7],true,'S4');getScoreQuest([F.Q4R1,F.Q4R2,F.Q4R3],F.Q4R2)+'|'+G('S4')."
         "innerHTML",
         "9|9"},
        {"traitedonnee: another answer gives 0",
         "[traitedonnee(null,T42,new QuestRep(4,2)),traitedonnee(null,T42,new QuestRep(4,3)),"
         "traitedonnee(null,T42,new QuestRep(5,2)),traitedonnee(null,T42d,new QuestRep(4,2)),"
         "traitedonnee(null,T42n,new QuestRep(4,2)),traitedonnee(null,'garbage',new QuestRep(4,2))].join()",
         "5,0,0,2.5,-1.25,0"},
        {"checkb only when checked",
         "[checkb(F.Q4R3,T43,new QuestRep(4,3)),checkb(F.Q4R2,T42,new QuestRep(4,2))].join()", "5,0"},
        {"RadioB counts from 1", "[RadioB(F.Q5R1,T53,5),RadioB(F.Q5R1,T52,5)].join()", "4,0"},
        {"ComboB counts from 0, the empty entry included",
         "[ComboB(F.Q6R1,T62,6),ComboB(F.Q6R1,T63,6)].join()", "3,0"},
        {"TotalMax", "TotalMax", "12"},
    };
    VerifieDom(page, cas);
}

// The total is written into a script, where 12,5 would not be a number but a syntax error. The
// large value guards against both digit grouping and exponent notation: a default six-digit
// conversion would turn 1234567 into 1.23457e+06.
TEST(ScriptsScores, TotalMaxIsAScriptNumberWhateverTheRegion)
{
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back at the end.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const auto& [total, texte] :
         {std::pair{12.5, "12.5"}, std::pair{1234567.0, "1234567"}, std::pair{0.0, "0"}}) {
        TStringList l;
        GenJvsQuestRep(l, total);
        // The variable is the second line written, so adding a line before it in the generator
        // shifts this index.
        EXPECT_EQ(l[1], QStringLiteral("var TotalMax=") + QLatin1String(texte));
    }
    // The default locale belongs to the whole process. Left in French, it would change how numbers
    // are formatted in the tests that run afterwards.
    QLocale::setDefault(avant);
}

// Checks the score writer first as text, then by running it. The three choice questions stand at
// positions 1, 2 and 5 and are worth 2, 3 and 6. The first two fall in the first theme and the
// last in the second, so a score added to the wrong part changes the totals.
TEST(ScriptsScores, EcritScoreByThemeStoresBothParts)
{
    RegisterElementsPage();
    TLDVNode doc;
    ConstruitPage(doc, "H( C C )H H( C )H");
    // Every choice question scores one answer worth its position + 1.
    DefinitLecteurScoreQuali([](const TObjetDV& e, TScoreQuali& s) {
        // Returning false tells the writer that the element has no score to read. The reader is
        // offered elements of the document by base type, so it has to sort out the choice
        // questions itself.
        if (!dynamic_cast<const TDVQuali*>(&e))
            return false;
        s.NoQuest = e.NoVulQuestion();
        s.UneSeule = false;
        // One score in the list means one answer, which is why the page below has just one box for
        // each question.
        s.ScoresReponses = {double(e.AbsoluteIndex() + 1)};
        return true;
    });
    // The themes are gathered from the document before any script is written, and their number is
    // asserted because the part totals checked below are numbered from them.
    TList2Int themes;
    doc.GetListeThemes(themes);
    ASSERT_EQ(themes.Count(), 2);
    TStringList s;
    GenJvsEcritScore(s, doc, themes, true);
    TStringList sansTheme;
    // Same document and same themes with the flag off: the lines that add to the total must still
    // appear once for each of the three questions, with or without the split into parts.
    GenJvsEcritScore(sansTheme, doc, themes, false);
    // The reader is held outside the test, so it is removed as soon as both scripts are written.
    // This has to come before the node check below, which can end the test early.
    DefinitLecteurScoreQuali({});
    const QString texte = Lignes(s);
    EXPECT_TRUE(texte.contains(QLatin1String("var TotalPart1 = 0\nvar TotalPart2 = 0")))
        << texte.toStdString();
    // The grand total is stored in the line before the last, after the part totals; the run below
    // confirms that order through the recorded cookies.
    EXPECT_EQ(s[s.Count() - 2], QStringLiteral("makeCookie(\"Tt\",Total)"));
    EXPECT_EQ(Lignes(sansTheme).count(QLatin1String("Total = Total + FmScoreMode(tmp,")), 3);
    // Placed here rather than at the top so that the text checks above still run on a machine
    // without node.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(texte), QString());
    TStringList page;
    // The page's reader of its fields, which the score lines read.
    AjouteScriptRessource(page, QStringLiteral("commun.js"));
    AjouteScriptRessource(page, QStringLiteral("controles.js"));
    GenJvsQuestRep(page, 6);
    GenJvsTraiteDonnee(page);
    GenJvsCheckb(page);
    page.AddStrings(s);
    // Field names use the question's number as shown to the respondent, not its position in the
    // document, and headings make the two differ. The numbers are therefore asked of the elements
    // instead of being written out. The makeCookie stub records names and values in call order in
    // place of storing anything.
    const QString html = PageInteractive(
        page,
        QStringLiteral(
            "<form name=\"MRLFLD\"><input type=checkbox name=Q%1R1 value=1 checked>"
            "<input type=checkbox name=Q%2R1 value=1 checked><input type=checkbox name=Q%3R1 value=1>"
            "</form>")
            .arg(doc.GetObjetDV(1)->NoVulQuestion())
            .arg(doc.GetObjetDV(2)->NoVulQuestion())
            .arg(doc.GetObjetDV(5)->NoVulQuestion()),
        QStringLiteral("var Cookies=[];function makeCookie(n,v){Cookies.push(n+'='+v);}"
                       "var Partie1=\"1\",Partie2=\"1\";"));
    // The first part is 2 + 3 = 5 from its two checked boxes. The second is 0 because the box
    // worth 6 is unchecked, but it is still written, so the parts keep their places in the text.
    // The total is then 5.
    const CasDom cas[] = {
        {"part totals each followed by U, Tt last", "ecritscore();Cookies.join('&')", "TP=5U0U&Tt=5"}};
    VerifieDom(html, cas);
}

// ---- drag ordering ---------------------------------------------------------------------------

TEST(ScriptsOrdonnee, DragTapAndRestoredRanking)
{
    SKIP_SANS_OUTIL("node");
    TStringList s;
    GenJvsOrdonnee(s);
    // Etat lists, for blocks 1 to 3, the element that holds the block and the value of its field,
    // so a block moved without its field, or the reverse, shows up. Place gives the slots boxes 50
    // wide at x = 0, 60 and 120, all at y = 100 to 120. Glisse plays a full drag: press at (5,5),
    // move, release.
    const QString page = PageInteractive(
        s,
        QStringLiteral(
            "<form name=\"MRLFLD\"><input name=Q5R1><input name=Q5R2 value=3><input name=Q5R3></form>"
            "<div id=src><div id=h1><div id=b1 Ordonnee=K Rep=Q5R1>A1</div></div>"
            "<div id=h2><div id=b2 Ordonnee=K Rep=Q5R2>A2</div></div>"
            "<div id=h3><div id=b3 Ordonnee=K Rep=Q5R3>A3</div></div></div>"
            "<div id=cont><div id=s1 OrdCont=K Rep=1>un</div><div id=s2 OrdCont=K Rep=2>deux</div>"
            "<div id=s3 OrdCont=K Rep=3>trois</div></div>"),
        QStringLiteral(
            "function Etat(){var r=[];for(var i=1;i<=3;i++) r.push(G('b'+i).parentNode.id+':'+"
            "F['Q5R'+i].value);return r.join(' ');}"
            "function Place(){Boite('s1',0,100,50,20);Boite('s2',60,100,50,20);Boite('s3',120,100,50,20);"
            "Boite('b1',0,0,50,20);}"
            "function Glisse(b,x,y){mouseDownOrdonnee(Ev(5,5,G(b)),G(b));"
            "mouseMoveOrdonnee(Ev(x,y,G(b)),G(b));return mouseUpOrdonnee(Ev(x,y,G(b)),G(b));}"));
    // On arrival a plain number in field R2 is the answer at rank 2. So Q5R2 = 3 puts block 3 into
    // slot 2 and writes 3O2, answer 3 at rank 2, into that block's own field Q5R3, leaving Q5R2
    // empty. This is why all fields must be read first: with Q5R3 = 1 as well, writing 3O2 at once
    // would destroy the 1 before it was read. In the mobile case slot 2 is already taken, so the
    // taps on blocks 2 and 1 fill slots 1 and 3.
    const CasDom cas[] = {
        {"a returned ranking goes into its slot", "Add_ContOrdonnee('cont','src');Etat()", "h1: h2: s2:3O2"},
        {"returned rankings are all read before any block moves",
         "F.Q5R3.value='1';Add_ContOrdonnee('cont','src');Etat()", "s3:1O3 h2: s2:3O2"},
        {"a drop on a slot ranks the block",
         "Add_ContOrdonnee('cont','src');Place();Glisse('b1',10,110);Etat()+'|'+G('h1').innerHTML",
         "s1:1O1 h2: s2:3O2|&nbsp;"},
        {"a drop on an occupied slot changes nothing",
         "Add_ContOrdonnee('cont','src');Place();Glisse('b1',70,110);Etat()+'|'+G('b1').style.position",
         "h1: h2: s2:3O2|static"},
        {"a drop outside sends the block home and empties its field",
         "Add_ContOrdonnee('cont','src');Place();Glisse('b1',10,110);Glisse('b1',500,500);"
         "Etat()+'|'+G('s1').innerHTML+'|'+G('h1').childNodes.length",
         "h1: h2: s2:3O2|un|1"},
        {"on mobile: no drag, taps rank in slot order",
         "IsMobile=true;Add_ContOrdonnee('cont','src');var d=mouseDownOrdonnee(Ev(5,5,G('b1')),G('b1'));"
         "G('b2').click();G('b1').click();d+'|'+Etat()",
         "false|s3:1O3 s1:2O1 s2:3O2"},
        {"a tap on a ranked block sends it home",
         "IsMobile=true;Add_ContOrdonnee('cont','src');G('b3').click();Etat()+'|'+G('s2').innerHTML",
         "h1: h2: h3:|deux"},
    };
    VerifieDom(page, cas);
}

// ---- edit preview -----------------------------------------------------------------------------

namespace {

// Gives the preview scripts a page with two elements of the same question and the eight resize
// handles they look up by id. Nav collects both the navigation requests and the page setups, in
// order. Prepare replaces NavigueApercu by assignment when a case starts, after the scripts have
// loaded, so the recorder wins over a function of that name they declare. The first element also
// gets a style width of 40px, the starting value for the keyboard resize.
QString PageApercu()
{
    TLDVNode doc;
    TLDVPageHTML pages;
    TStringList s;
    GenJvsSelectionApercu(doc, pages, s);
    GenJvsRefreshCode(doc, s);
    QString poignees;
    for (const char* p : {"_hg", "_h", "_hd", "_d", "_bd", "_b", "_bg", "_g"})
        poignees += QStringLiteral("<div id=%1 class=poignee></div>").arg(QLatin1String(p));
    return PageInteractive(
        s,
        QStringLiteral("<form name=\"MRLFLD\"><input name=PAGENO value=1></form><div id=_contdvs>"
                       "<div id=e1 dvsQuest=1><table><tr><td>x</td></tr></table></div>"
                       "<div id=e2 dvsQuest=1><span>y</span></div></div>") +
            poignees,
        QStringLiteral("var Nav=[];function init_page(p){Nav.push('init_page '+p);}"
                       "function Prepare(){NavigueApercu=function(a){Nav.push(a);};init_Resize();"
                       "Boite('e1',0,0,40,20).style.width='40px';Boite('e2',100,0,40,20);}"));
}

} // namespace

// Moves and sizes go by steps of 8. A drag from x = 1 to x = 22 is 21 pixels and ends at 16, the
// step below, though 24 would be nearer; a widening key takes 40px to 48px. KeyDownGrille returns
// false when it has used the key, and true without Ctrl, which leaves the key to the browser. A
// report names the selected elements joined by semicolons.
TEST(ScriptsApercu, GridKeysHandlesAndReports)
{
    SKIP_SANS_OUTIL("node");
    const CasDom cas[] = {
        {"a drag to x = 21 lands at 16 and is reported",
         "Prepare();mouseDownSection(Ev(1,1,G('e1')),G('e1'));mouseMoveSection(Ev(1,1,G('e1')),G('e1'));"
         "mouseMoveSection(Ev(22,1,G('e1')),G('e1'));var "
         "x=G('e1').style.left;mouseUpSection(Ev(22,1),G('e1'));"
         "x+'|'+Nav.join()",
         "16px|DragToSection(e1)"},
        {"Ctrl+Shift+Right widens by 8",
         "Prepare();mouseDownSection(Ev(1,1),G('e1'));"
         "var "
         "r=KeyDownGrille({ctrlKey:true,shiftKey:true,keyCode:39});r+'|'+G('e1').style.width+'|'+Nav.join()",
         "false|48px|DragToSection(e1)"},
        {"keys without Ctrl are left alone",
         "Prepare();mouseDownSection(Ev(1,1),G('e1'));"
         "KeyDownGrille({keyCode:39})+'|'+Nav.length",
         "true|0"},
        {"two elements with Ctrl hide the handles; moves report both ids",
         "Prepare();mouseDownSection(Ev(1,1),G('e1'));var un=G('_hg').style.display;"
         "mouseDownSection(Ev(1,1,null,{ctrlKey:true}),G('e2'));var deux=G('_hg').style.display;"
         "KeyDownGrille({ctrlKey:true,keyCode:39});un+'|'+deux+'|'+G('e2').style.border+'|'+Nav.join()",
         "block|none|1px dashed black|DragToSection(e1;e2)"},
        {"a click elsewhere clears the selection",
         "Prepare();mouseDownSection(Ev(1,1),G('e1'));mouseDownSection(Ev(1,1),document.body)+'|'+"
         "G('e1').style.border+'|'+ObjSectionSelection.length",
         "false||0"},
        {"a double click navigates to Click()", "Prepare();setClick(12);Nav.join()", "Click(12)"},
        {"the script is loaded again and the page set up",
         "Prepare();var sc=document.createElement('script');sc.setAttribute('src','a.js');"
         "document.head.appendChild(sc);RefreshCodeJavascript('a.js');sc.getAttribute('src')+'|'+Nav.join()",
         "a.js|init_page 1"},
    };
    VerifieDom(PageApercu(), cas);
}

TEST(ScriptsApercu, OverrideFilesReplaceEachTextOnItsOwn)
{
    QTemporaryDir dir;
    // The base folder is a global setting. It is set just before the document is built and cleared
    // right after, so this document keeps a folder inside the temporary directory and later
    // documents are not affected.
    SetDossierBaseDocument(dir.path());
    TLDVNode doc;
    SetDossierBaseDocument(QString());
    TLDVPageHTML pages;
    QDir().mkpath(doc.PathJavascript());
    // The override must be found although its name is written in mixed case.
    QFile f(QDir(doc.PathJavascript()).filePath(QStringLiteral("selectionAPERCU.JS")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text mixes a comment, a blank line and an indented line, to show that an override is
    // copied as it stands.
    f.write("// mine\nfunction SelectionnerApercu(Obj){ }\n\n  var x = 1;\n");
    f.close();
    TStringList sel, ref;
    GenJvsSelectionApercu(doc, pages, sel);
    GenJvsRefreshCode(doc, ref);
    // Four entries are expected: the blank line and the indentation are kept, and the newline at
    // the end of the file does not produce a fifth, empty entry.
    EXPECT_EQ(sel.ToQStringList(),
              QStringList({QStringLiteral("// mine"), QStringLiteral("function SelectionnerApercu(Obj){ }"),
                           QString(), QStringLiteral("  var x = 1;")}));
    // No file was written for the second script, so it keeps its built-in text. One override must
    // not switch off the other.
    EXPECT_TRUE(Lignes(ref).contains(QLatin1String("function RefreshCodeJavascript(nomsrce)")));
    EXPECT_TRUE(Lignes(ref).contains(SScriptRechargement));
}

// ---- answer filters ----------------------------------------------------------------------------

TEST(ScriptsFiltres, OnlyAndExclude)
{
    SKIP_SANS_OUTIL("node");
    TStringList s;
    GenJvsCtrlQualiItem(s);
    // Vus lists the numbers of the blocks still displayed, so a case sees at once both those
    // wrongly hidden and those wrongly left.
    const QString page = PageInteractive(
        s, QStringLiteral("<div id=a1></div><div id=a2></div><div id=a3></div><div id=a4></div>"),
        QStringLiteral("function Vus(){var r=[];for(var i=1;i<=4;i++){var e=G('a'+i);"
                       "if(e && e.style.display!='none') r.push(i);}return r.join();}"));
    // With a plain list, an element's place in it is its answer number; with pairs, the number is
    // the one given. In the pair case only answer 1 may stay: a4 is answer 1 and is kept, a1 is
    // answer 3 and is hidden, and a2 and a3 were not registered, so they are not touched. In the
    // last case the second registration under Q7 is ignored: a2 is hidden by the first, while a3
    // and a4 stay visible.
    const CasDom cas[] = {
        {"only [1,3] hides 2 and 4",
         "AddCtrlItem('Q7',['a1','a2','a3','a4'],true);ExecuteCtrlItem('Q7',[1,3],false);Vus()", "1,3"},
        {"exclude [1,3] hides 1 and 3",
         "AddCtrlItem('Q7',['a1','a2','a3','a4'],false);ExecuteCtrlItem('Q7',[1,3],false);Vus()", "2,4"},
        {"pairs give the answer numbers; missing elements are passed over",
         "AddCtrlItem('Q7',[['a4',1],['zz',2],['a1',3]],true);ExecuteCtrlItem('Q7',[1],true);Vus()", "2,3,4"},
        {"the first item of a key wins",
         "AddCtrlItem('Q7',['a1','a2'],true);AddCtrlItem('Q7',['a3','a4'],true);ExecuteCtrlItem('Q7',[1],"
         "false);Vus()",
         "1,3,4"},
    };
    VerifieDom(page, cas);
}

// ---- click selection and tag cloud ---------------------------------------------------------------

TEST(ScriptsSelectionClic, SingleRankedFullAndTagCloud)
{
    SKIP_SANS_OUTIL("node");
    TStringList s;
    GenJvsSelectRepQualiClass(s);
    GenJvsTagCloud(s);
    // Seven blocks for each of the questions 8, 9 and 10. The attribute dvsRep carries the answer
    // number, which is also the last part of the id.
    QString blocs;
    for (int q : {8, 9, 10})
        for (int i = 1; i <= 7; ++i)
            blocs += QStringLiteral("<div id=r%1_%2 dvsRep=%2>%2</div>").arg(q).arg(i);
    QString champs;
    // Question 8 is left out here: it takes a single answer and has just the field Q8R1, while
    // questions 9 and 10 have a field for each answer.
    for (int q : {9, 10})
        for (int i = 1; i <= 7; ++i)
            champs += QStringLiteral("<input name=Q%1R%2>").arg(q).arg(i);
    // Cree builds the selection object for one question from its seven block ids, C clicks a
    // block, and V lists the filled fields in field order, not in click order. Q10 holds 2, and
    // the third click on that question finds the selection full. T4 is left empty so that the
    // cloud has an entry without a value.
    const QString page = PageInteractive(
        s,
        QStringLiteral(
            "<form name=\"MRLFLD\"><input name=Q8R1><input name=Q9 value=3><input name=Q10 value=2>") +
            champs +
            QStringLiteral(
                "<input name=T1 value=10><input name=T2 value=5><input name=T3 value=10><input name=T4>"
                "</form><div id=cloud></div><div id=z8></div><div id=z9></div><div id=z10></div>"
                "<div id=chk8><span dvsLabel=1></span></div><div id=chk9><span dvsLabel=1></span></div>"
                "<div id=chk10><span dvsLabel=1></span></div>") +
            blocs,
        QStringLiteral("function Cree(q,multi,ord){var t=[];for(var i=1;i<=7;i++) t.push('r'+q+'_'+i);"
                       "return CreateSelectRepQualiClass('z'+q,'chk'+q,'Q'+q,t,multi,'','',null,ord);}"
                       "function C(q,i){G('r'+q+'_'+i).click();}"
                       "function V(q){var r=[];for(var i=1;i<=7;i++) if(F['Q'+q+'R'+i].value) "
                       "r.push(F['Q'+q+'R'+i].value);return r.join();}"));
    // Clicks on 5, 2 and 7 give ranks 1, 2 and 3, read in field order as 2O2, 5O1, 7O3. Removing 2
    // must move 7 up to rank 2 in its field and in its label, or a gap would remain. With room for
    // two, the click on 3 drops block 2, the last one chosen, and leaves 1 and 3. In the cloud,
    // equal values share a rank: 5 takes the first style, both 10s take the second, and the empty
    // entry is not drawn.
    const CasDom cas[] = {
        {"single: 2 then 4 leaves 4, 4 again empties",
         "var o=Cree(8,false,false);C(8,2);C(8,4);var a=F.Q8R1.value+'/'+o.Repondus.length;C(8,4);"
         "a+'|'+F.Q8R1.value+'/'+o.Repondus.length",
         "4/1|/0"},
        {"ranked 5, 2, 7 then 2 unselected closes the ranks",
         "var o=Cree(9,true,true);C(9,5);C(9,2);C(9,7);var a=V(9);C(9,2);"
         "a+'|'+V(9)+'|'+G('r9_7').ObjLabel.innerHTML",
         "2O2,5O1,7O3|5O1,7O2|2"},
        {"a full selection replaces the last block", "Cree(10,true,false);C(10,1);C(10,2);C(10,3);V(10)",
         "1,3"},
        {"stored answers are shown again", "F.Q8R1.value='3';var o=Cree(8,false,false);o.Repondus[0].id",
         "r8_3"},
        {"a page function named by dvsOnSelect draws the block",
         "var Vu=[];function Marque(b){Vu.push(b.id+(b.dvsChecked?'+':'-'));}"
         "G('r8_2').setAttribute('dvsOnSelect','Marque');Cree(8,false,false);C(8,2);C(8,2);Vu.join()",
         "r8_2+,r8_2-"},
        {"tag cloud 10, 5, 10 gives two ranks",
         "InitTagCloud([['T1','a'],['T2','b'],['T3','c'],['T4','d']],'cloud',[[8,'red'],[12,'blue']]);"
         "var r=[];var d=G('cloud').childNodes;for(var i=0;i<d.length;i++) "
         "r.push(d[i].textContent+d[i].style.fontSize"
         "+d[i].style.color);r.join()",
         "a12ptblue,b8ptred,c12ptblue"},
    };
    VerifieDom(page, cas);
}

// ---- hints and mouse handling --------------------------------------------------------------------

namespace {

// A document with hints switched on, one page to carry the usage flags, and a temporary folder for
// the files the options point to. Tests set options and flags first and ask for the script
// afterwards, because the text is generated from the state at that moment. The folder is declared
// first and so destroyed last, after the document that refers to it.
struct TDocBulle
{
    QTemporaryDir dir;
    // Held by pointer because the document has to be built in the constructor's body, between the
    // two changes of the base folder.
    std::unique_ptr<TLDVNode> doc;
    TLDVPageHTML pages;

    TDocBulle()
    {
        // Set for the time of the construction only, so that the document's own paths fall inside
        // the temporary folder.
        SetDossierBaseDocument(dir.path());
        doc = std::make_unique<TLDVNode>();
        SetDossierBaseDocument(QString());
        // The one page is added here, so Page() can return it without checking the list. Its flags
        // start unset, and a test raises those it needs.
        auto page = std::make_unique<TDVPageHTML>();
        page->NoPage = 1;
        pages.Add(std::move(page));
        doc->OptionDoc().UseBulleAideInformation = true;
        doc->OptionDoc().UseModeleBulleAideInformation = false;
    }
    TDVPageHTML& Page() { return *pages.GetItem(0); }
    // Writes the model into the temporary folder and points the options to it. Calling this is
    // what turns the model on; the second argument decides whether an open hint is kept open.
    // Since the file name is fixed, a second call on the same object replaces the first model.
    void Modele(const QByteArray& texte, bool garder)
    {
        const QString fichier = dir.filePath(QStringLiteral("bulle.htm"));
        QFile f(fichier);
        (void)f.open(QIODevice::WriteOnly);
        f.write(texte);
        f.close();
        doc->OptionDoc().UseModeleBulleAideInformation = true;
        doc->OptionDoc().ModeleBulleAideInformation = fichier;
        doc->OptionDoc().IsGarderOuvertBulleAideInformation = garder;
    }
    void Script(TStringList& s)
    {
        GenJvsSourisEtBulles(s, *doc, pages);
        GenJvsPopupAideOblig(s, *doc);
    }
    // Generates the script anew at each call and supplies the two empty boxes that the hint and
    // the warning are written into. Anything a test changes on the document or the page after this
    // call has no effect on the returned text.
    QString Html(const QString& corps = {}, const QString& avant = {})
    {
        TStringList s;
        Script(s);
        return PageInteractive(s,
                               QStringLiteral("<form name=\"MRLFLD\"></form><div id=IdPopupHint></div>"
                                              "<div id=IdAideOblig></div>") +
                                   corps,
                               avant);
    }
};

} // namespace

// Each block builds its own document because the script depends on its options. Without given
// coordinates the hint appears at the mouse's x and 20 pixels below its y, so (30,40) gives 30px
// and 60px.
TEST(ScriptsBulles, PlacementModelsAndWarningBox)
{
    SKIP_SANS_OUTIL("node");
    {
        TDocBulle b;
        // The mouse is sent to (300,300) in the case below, so a result of 100 and 50 can only
        // come from these coordinates.
        b.doc->OptionDoc().UseCoordBulleAideInformation = true;
        b.doc->OptionDoc().CoordBulleAideInformation = TTypeCoordScreen::tsSpecific;
        b.doc->OptionDoc().CoordBulleAideInformation_X = 100;
        b.doc->OptionDoc().CoordBulleAideInformation_Y = 50;
        // The message contains the characters that stand for the matched text in a JavaScript
        // replacement string. They must reach the box literally; expanding them would put the
        // marker back into the message. Reading innerHTML then shows the ampersand as an entity.
        const CasDom cas[] = {
            {"given coordinates",
             "init_calque();document.onmousemove(Ev(300,300));PopupHint('m','o');"
             "G('IdPopupHint').style.left+','+G('IdPopupHint').style.top+','+"
             "G('IdPopupHint').style.visibility",
             "100px,50px,visible"},
            {"the warning box shows the message",
             "PopUpAideOblig('Il manque $& une');var t=G('IdAideOblig').innerHTML;"
             "[t.indexOf('Il manque $&amp; "
             "une')>0,t.indexOf('Avertissement')>0,t.indexOf('ClosePopupAideOblig')>0,"
             "G('IdAideOblig').style.visibility].join()",
             "true,true,true,visible"},
            {"closing empties it", "PopUpAideOblig('x');ClosePopupAideOblig();G('IdAideOblig').innerHTML",
             ""},
        };
        VerifieDom(b.Html(), cas);
    }
    {
        TDocBulle b;
        // The mark [] is where the message goes. A model without it has no place for the text, so
        // the built-in table is used and nothing of the model appears.
        b.Modele("<html><body><p>Pas de marque</p></body></html>", false);
        const CasDom cas[] = {
            {"a model without [] keeps the table, at the mouse",
             "document.onmousemove=null;init_calque();document.onmousemove(Ev(30,40));PopupHint('bonjour','o'"
             ");"
             "var t=G('IdPopupHint').innerHTML;[t.indexOf('<table')==0,t.indexOf('bonjour')>0,"
             "t.indexOf('Pas de marque')<0,G('IdPopupHint').style.left,G('IdPopupHint').style.top].join()",
             "true,true,true,30px,60px"},
        };
        VerifieDom(b.Html(), cas);
    }
    {
        TDocBulle b;
        // The model holds double quotes, a backslash and a closing script tag, which could
        // respectively end a string, start an escape or end the page's script element once the
        // text is embedded. The quotes and the backslash must come out unchanged and the tag must
        // be gone.
        b.Modele("<html><body>\n<div class=\"h\">C:\\dir []</div> </script> [HINTLINK]\n</body></html>",
                 true);
        // The first hint opens at 10/30. The second is for the same object o1, so it stays at 10px
        // although the mouse is now at 200; the third is for o2 and moves to 200/220. In the other
        // case, two pairs of title and address give two links with the separator once between
        // them.
        const CasDom cas[] = {
            {"a kept-open model moves only for another object",
             "init_calque();document.onmousemove(Ev(10,10));PopupHint('a','o1',[['t','u.htm'],['v','w.htm']],"
             "'|');"
             "var "
             "p1=G('IdPopupHint').style.left+'/"
             "'+G('IdPopupHint').style.top;document.onmousemove(Ev(200,200));"
             "PopupHint('b','o1');var p2=G('IdPopupHint').style.left;PopupHint('c','o2');"
             "p1+','+p2+','+G('IdPopupHint').style.left+'/'+G('IdPopupHint').style.top",
             "10px/30px,10px,200px/220px"},
            {"the model text with the message and links",
             "PopupHint('a','o1',[['t','u.htm'],['v','w.htm']],'|');var t=G('IdPopupHint').innerHTML;"
             "[t.indexOf('class=\"h\"')>=0,t.indexOf('C:\\\\dir a')>=0,t.indexOf('</script')<0,"
             "(t.match(/<a /g)||[]).length,t.indexOf('&nbsp;|&nbsp;')>0].join()",
             "true,true,true,2,true"},
        };
        VerifieDom(b.Html(), cas);
    }
}

// Checks the pieces from which the hint is put together, without running a page, so it needs no
// node.
TEST(ScriptsBulles, ContentFromTheOptions)
{
    TDocBulle b;
    TOptionDoc& o = b.doc->OptionDoc();
    o.PoliceBulleAideInformation = TFont(QStringLiteral("Arial"), 10, {TFontStyle::fsBold});
    o.CouleurBulleAideInformation = 0x0000FF; // red in the low byte
    // The space after 150 in the expected text matters: it separates a width in pixels from the
    // same number followed by a percent sign.
    for (const auto& [pixels, largeur] : {std::pair{true, "width=150 "}, std::pair{false, "width=150% "}}) {
        o.TailleBulleAideInformation = 150;
        o.IsTailleBulleAideInformationPixel = pixels;
        const TContenuBulle c = ContenuBulleAide(*b.doc);
        EXPECT_FALSE(c.AvecModele);
        EXPECT_TRUE(c.Avant.startsWith(QLatin1String("<table ") + QLatin1String(largeur)))
            << c.Avant.toStdString();
        EXPECT_TRUE(c.Avant.contains(QLatin1String("bgcolor=#FF0000>")));
        EXPECT_TRUE(c.Avant.contains(QLatin1String("FACE='Arial'"))) << c.Avant.toStdString();
        // The opening part must hold no double quote; attributes are written with single quotes
        // instead, so the text can stand inside a double-quoted script string.
        EXPECT_FALSE(c.Avant.contains(u'"'));
        EXPECT_TRUE(c.Avant.endsWith(QLatin1String("<b>")));
        // The closing part has to undo the opening one in reverse order: the bold tag was opened
        // last, so it is closed first, and the table last.
        EXPECT_TRUE(c.Apres.startsWith(QLatin1String("</b>")));
        EXPECT_TRUE(c.Apres.endsWith(QLatin1String("</td></tr></table>")));
    }
    // A model's references are reduced to bare names.
    b.Modele("<html><body><img src=\"images/sub/pic.gif\"> []</body></html>", false);
    const TContenuBulle m = ContenuBulleAide(*b.doc);
    ASSERT_TRUE(m.AvecModele);
    // The folders images/sub/ are dropped, and the double quotes of the model have become single
    // ones.
    EXPECT_TRUE(m.Modele.contains(QLatin1String("src='pic.gif'"))) << m.Modele.toStdString();
}

// The handlers that init_calque sets are chosen when the script is written, from the page's flags
// and the usage mode. Installing too few would break dragging or hints.
TEST(ScriptsBulles, InitCalqueInstallsWhatTheFlagsCallFor)
{
    SKIP_SANS_OUTIL("node");
    struct Cas
    {
        const char* nom;
        // A plain function pointer is enough because the rules capture nothing; each receives the
        // object it has to adjust.
        void (*regle)(TDocBulle&);
        const char* attendu;
    };
    const Cas cas[] = {
        {"hints only", [](TDocBulle&) {}, "null,get_mouse_marl,null,null"},
        {"drag ordering", [](TDocBulle& b) { b.Page().UseOrdonneHTML = true; },
         "get_mouse_down,get_mouse_marl,get_mouse_up,null"},
        {"planner alone", [](TDocBulle& b) { b.Page().UseRangeDatePlanner = true; },
         "get_mouse_down,null,null,null"},
        {"edit preview",
         [](TDocBulle& b) { b.doc->OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuEdition; },
         "get_mouse_down,get_mouse_marl,get_mouse_up,KeyDownGrille"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TDocBulle b;
        // This must come before Html is called below, since that is when the flags are read.
        c.regle(b);
        // Functions the other groups write, stubbed.
        const QString stubs = QStringLiteral(
            "function mouseDownPlanning(){return false;}function mouseDownOrdonnee(){return false;}"
            "function mouseUpOrdonnee(){return false;}function mouseMoveOrdonnee(){return false;}"
            "function mouseDownPoignee(){return false;}function mouseDownSection(){return false;}"
            "function mouseUpPoignee(){return false;}function mouseUpSection(){return false;}"
            "function mouseMovePoignee(){}function mouseMoveSection(){}function KeyDownGrille(){}");
        // The four handlers are emptied first, so what is listed was installed by this call of
        // init_calque and not while the page loaded. N gives a function's name, or null where
        // nothing is installed. The planner case expects no handler for mouse moves, although
        // hints are switched on there too.
        const TResultatDom r = ExecuteDom(
            b.Html({}, stubs),
            QStringLiteral(
                "document.onmousedown=document.onmousemove=document.onmouseup=document.onkeydown=null;"
                "init_calque();function N(f){return f?f.name:'null';}"
                "[N(document.onmousedown),N(document.onmousemove),N(document.onmouseup),"
                "N(document.onkeydown)].join()"));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QLatin1String(c.attendu));
    }
}

// ---- sliders and image cursors --------------------------------------------------------------------

TEST(ScriptsCurseurs, SlidersAndImageCursors)
{
    SKIP_SANS_OUTIL("node");
    TDocBulle b;
    // Both flags are raised before the script is written, because the shared mouse handlers
    // include the slider and cursor steps according to them; the cases that call get_mouse_down
    // and get_mouse_up rely on this.
    b.Page().UseBarredeDefilement = true;
    b.Page().UseCurseurs = true;
    TStringList s;
    // Script is used rather than Html because the slider scripts must be added to the same list
    // and the page needs fields and images of its own.
    b.Script(s);
    GenJvsCurseursRank(*b.doc, s);
    GenJvsCurseursImage(s);
    // Slider makes a bar of 110 pixels and a cursor of 10, which leaves 100 pixels of travel for
    // the values 0 to 10, or 10 pixels for each unit. A places the cursor at an x and returns what
    // was written to the field. The bar lies at y = 100 to 120, which is why the mouse events use
    // y = 105.
    const QString page = PageInteractive(
        s,
        QStringLiteral("<form name=\"MRLFLD\"><input name=S1><input name=Q3></form><div id=IdPopupHint></div>"
                       "<div id=b1></div><img id=c1><span id=v1></span>"
                       "<img id=fond><img id=cur><img id=imgq>"),
        QStringLiteral("function Slider(inv,dec){Boite('b1',0,100,110,20);Boite('c1',0,100,10,10);"
                       "return Add_Rank('S1',0,10,'c1','b1','v1',inv,false,dec,false,false,false);}"
                       "function A(o,x){PositionnerRank(o,0,0,{x:x,y:0});return F.S1.value;}"));
    // At x = 500 the value stops at 10 instead of running past the end. At x = 35 the value is
    // 3.5: two decimals write 3.50, and none cuts it to 3 without rounding up. A cursor grabbed at
    // x = 3 and moved to 33 has travelled 30 pixels, so it gives 3. The vertical scale counts from
    // the bottom: y = 5 is answer 5 and y = 95 is answer 1. Disabling a cursor empties its field
    // and puts it at 50px, half of its travel.
    const CasDom cas[] = {
        {"0..10 on 110 px with a 10-px cursor",
         "var o=Slider(false,0);[A(o,50),A(o,0),A(o,100),A(o,500)].join()", "5,0,10,10"},
        {"inverted: 5 at the middle, 10 at the start", "var o=Slider(true,0);[A(o,50),A(o,0)].join()",
         "5,10"},
        {"decimals: 2 write 3.50, none 3",
         "[A(Slider(false,2),35),A(Slider(false,0),35)].join()+'|'+G('v1').innerHTML", "3.50,3|3"},
        {"a decimal comma is rewritten by init_rank",
         "Slider(false,1);F.S1.value='4,5';init_rank();"
         "F.S1.value+'|'+G('c1').style.left",
         "4.5|45px"},
        {"a mouse-up on a bar moves the cursor there and ends the drag",
         "Slider(false,0);ObjDrag=G('c1');var r=get_mouse_up(Ev(75,105,G('b1')));"
         "[r,ObjDrag,F.S1.value,G('c1').style.left].join()",
         "false,,7,70px"},
        {"a drag follows the mouse with the offset",
         "Slider(false,0);get_mouse_down(Ev(3,105,G('c1')));get_mouse_marl(Ev(33,105,G('c1')));F.S1.value",
         "3"},
        {"a vertical 5-answer cursor clicked in the top fifth gives 5",
         "Add_Elements('Q3','cur','fond','imgq',true,'',[],null,false,5,null);Boite('fond',0,0,20,110);"
         "Boite('cur',0,0,20,10);var r=CalculCurseur(5,5,G('cur'));"
         "[r,F.Q3.value,LesCurseurs[0].disabled,CalculCurseur(5,95,G('cur')),F.Q3.value].join()",
         "false,5,false,false,1"},
        {"a cursor set from the field and disabled again",
         "Add_Elements('Q3','cur','fond','imgq',false,'off.gif',[],null,false,5,null);Boite('fond',0,0,110,"
         "20);"
         "Boite('cur',0,0,10,10);F.Q3.value='2';init_curseurs();var x=G('cur').style.left;"
         "desactiveCurseur(G('imgq'),true);[x,F.Q3.value,G('cur').style.left,LesCurseurs[0].disabled].join()",
         "40px,,50px,true"},
    };
    VerifieDom(page, cas);
}

// When the object script file exists, the slider functions only pass their work to a list object
// defined there, and the built-in handlers are not written. The file has to be in place before the
// script is generated.
TEST(ScriptsCurseurs, ObjectScriptFormUsesRankList)
{
    SKIP_SANS_OUTIL("node");
    QTemporaryDir dir;
    SetDossierBaseDocument(dir.path());
    TLDVNode doc;
    SetDossierBaseDocument(QString());
    QString objets = doc.OptionDoc().DvsObjectsJs();
    // The path may come with backslashes, which are turned into slashes so that the folder is
    // created correctly on any platform.
    objets.replace(u'\\', u'/');
    QDir().mkpath(QFileInfo(objets).path());
    QFile f(objets);
    // An empty file is enough, since its presence alone makes the option answer true in the
    // assertion below.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(doc.OptionDoc().UseDvsObjectsJs());
    TStringList s;
    GenJvsCurseursRank(doc, s);
    EXPECT_FALSE(Lignes(s).contains(QLatin1String("function mouseUpRank")));
    const QString page = PageInteractive(
        s, QStringLiteral("<form name=\"MRLFLD\"></form>"),
        QStringLiteral("var Appels=[];function "
                       "ObjRankClass(){}ObjRankClass.prototype.Add=function(o){Appels.push('Add '+o);};"
                       "ObjRankClass.prototype.Init=function(){Appels.push('Init');};"));
    // Both sliders and the later init_rank must reach the list, and the order shows that the setup
    // runs after the additions.
    const CasDom cas[] = {{"one list made on first use",
                           "Add_Rank('S1');Add_Rank('S2');init_rank();Appels.join()", "Add S1,Add S2,Init"}};
    VerifieDom(page, cas);
}

// ---- ranked values, map markers, Flash questions ------------------------------------------------------

TEST(ScriptsValeurs, RankedValuesMapMarkersAndFlash)
{
    SKIP_SANS_OUTIL("node");
    TStringList s;
    GenJvsValeursOrdonnees(s);
    GenJvsImageMap(s);
    GenJvsFlashQuest(s);
    // The groups of fields cover the forms an answer can arrive in: plain numbers, numbers with a
    // rank such as 3O1, and both mixed in question 4. The marker tables are declared ahead of the
    // scripts because the scripts find them by name. P sums up a marker's position, display and
    // label.
    const QString page = PageInteractive(
        s,
        QStringLiteral(
            "<form name=\"MRLFLD\"><input name=Q2R1 value=2><input name=Q2R2 value=1>"
            "<input name=Q1R1 value=2><input name=Q1R2 value=3O1><input name=X1>"
            "<input name=Q3R1><input name=Q3R2><input name=Q3R3 value=3O1>"
            "<input name=Q4R1 value=2O3><input name=Q4R2 value=1O1><input name=Q4R3><input name=Q4R4 value=4>"
            "<input name=Q5R1><input name=Q5R2 value=2O3><input name=Q5R3 value=3O1></form>"
            "<img id=idmapQ1><map><area id=mapQ1_2 shape=poly coords=\"0,0,10,0,10,11\" title=Deux>"
            "<area id=mapQ1_3 shape=rect coords=\"20,30,40,50\" title=Trois></map>"
            "<img id=idmapQ5><map><area id=mapQ5_2 shape=rect coords=\"0,0,9,9\">"
            "<area id=mapQ5_3 shape=rect coords=\"10,0,19,9\"></map>"
            "<div id=m1></div><div id=m2></div><div id=m3></div><embed id=fl>"),
        QStringLiteral(
            "var ObjMapQ1=[{Nom:'m1',checked:false,Value:0,NomQuest:''},"
            "{Nom:'m2',checked:false,Value:0,NomQuest:''},{Nom:'m3',checked:false,Value:0,NomQuest:''}];"
            "var ObjMapQ5=[{Nom:'m1',checked:false,Value:0,NomQuest:''},"
            "{Nom:'m2',checked:false,Value:0,NomQuest:''},{Nom:'m3',checked:false,Value:0,NomQuest:''}];"
            "function V(q,n){var o=[];for(var i=1;i<=n;i++)o.push(F[q+'R'+i].value);return o.join();}"
            "function P(id){var s=G(id).style;return s.left+'/'+s.top+'/'+s.display+'/'+G(id).innerHTML;}"));
    // For question 2, field R1 = 2 means answer 2 at rank 1, so field R2 becomes 2O1, and R2 = 1
    // likewise gives 1O2 in field R1. For the polygon, the mean of x is (0 + 10 + 10) / 3 = 6.67,
    // rounded to 7, and that of y is 11 / 3 = 3.67, rounded to 4. For question 5, answer 3 has
    // rank 1 and takes the first marker, answer 2 has rank 3 and takes the third. Names without a
    // marker table or field, such as Absent, must be passed over without a script error.
    const CasDom cas[] = {
        {"R1 = 2, R2 = 1 end as 1O2 and 2O1", "init_valuesOrd('Q2',2,true);F.Q2R1.value+','+F.Q2R2.value",
         "1O2,2O1"},
        {"not ranked: left alone", "init_valuesOrd('Q2',2,false);F.Q2R1.value+','+F.Q2R2.value", "2,1"},
        // "kOr" is answer k at rank r wherever it stands, a plain k in
        // field Ri answer k at rank i.
        {"answer 3 at rank 1 stays so", "init_valuesOrd('Q3',3,true);V('Q3',3)", ",,3O1"},
        {"answers go to their own fields with their ranks", "init_valuesOrd('Q4',4,true);V('Q4',4)",
         "1O1,2O3,,4O4"},
        {"a ranked answer's mark is the one of its rank, the place the next click ranks by",
         "init_valuesOrd('Q5',3,true);init_Map('ObjMapQ5','Q5',3,true);"
         "[0,1,2].map(function(j){var o=ObjMapQ5[j];return o.checked?o.Value+'@'+G(o.Nom).innerHTML:'-';})"
         ".join()",
         "3@1,-,2@3"},
        {"polygon at the rounded mean, rectangle at its corner",
         "init_Map('ObjMapQ1','Q1',2,false);P('m1')+'|'+P('m2')+'|'+ObjMapQ1[1].NomQuest",
         "7px/4px/inline/Deux|20px/30px/inline/Trois|Q1R2"},
        {"ranked labels, then ClearMap hides them",
         "init_Map('ObjMapQ1','Q1',2,true);var a=G('m1').innerHTML+G('m2').innerHTML;ClearMap('ObjMapQ1');"
         "ClearMap('Absent');a+'|'+G('m1').style.display+ObjMapQ1[0].checked",
         "11|nonefalse"},
        {"Flash: movie variables and answers",
         "var V=[];G('fl').SetVariable=function(n,v){V.push(n+'='+v);};"
         "Add_ElementsFlash('Q1','fl',['a.jpg','b.jpg'],2,true);init_Flash('fl');"
         "ReponseSelect('fl','X1=4;Absent=2');V.join()+'|'+F.X1.value",
         "nomFlash=fl,strImages=a.jpg;b.jpg,nbMaxRep=2,strDejaCliquees=0|4"},
    };
    VerifieDom(page, cas);
}

// ---- every block compiles under every gate ----------------------------------------------------------

TEST(ScriptsInteractifs, EveryGateCombinationCompiles)
{
    SKIP_SANS_OUTIL("node");
    const QLocale avant;
    // German writes a decimal comma and groups thousands with a point, so a number formatted by
    // region would show in the 1234.5 checked below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (int objets = 0; objets < 2; ++objets)
        for (int modele = 0; modele < 2; ++modele)
            for (int mode = 0; mode <= static_cast<int>(TTypeModUtilisation::tmuApercuDeploiement); ++mode)
                for (int tout = 0; tout < 2; ++tout) {
                    SCOPED_TRACE(QStringLiteral("objets %1 modele %2 mode %3 pages %4")
                                     .arg(objets)
                                     .arg(modele)
                                     .arg(mode)
                                     .arg(tout)
                                     .toStdString());
                    TDocBulle b;
                    b.doc->OptionDoc().ModDravenhol = static_cast<TTypeModUtilisation>(mode);
                    // The remaining options follow from the mode number, which varies them without
                    // adding more loops: odd modes use given coordinates, even ones keep the model
                    // open.
                    b.doc->OptionDoc().UseCoordBulleAideInformation = mode % 2 == 1;
                    b.doc->OptionDoc().CoordBulleAideInformation = static_cast<TTypeCoordScreen>(mode % 6);
                    // The closing tag is in capitals here because HTML recognises it in either
                    // case; the search at the end ignores case for the same reason.
                    if (modele)
                        b.Modele("<body>\"x\" \\ [] </SCRIPT> [HINTLINK]</body>", mode % 2 == 0);
                    // The file is created before the script is written, since its presence selects
                    // the object form.
                    if (objets) {
                        QString f = b.doc->OptionDoc().DvsObjectsJs();
                        f.replace(u'\\', u'/');
                        QDir().mkpath(QFileInfo(f).path());
                        QFile(f).open(QIODevice::WriteOnly);
                    }
                    TDVPageHTML& p = b.Page();
                    p.UseBarredeDefilement = p.UseCurseurs = p.UseOrdonneHTML = p.UseRangeDatePlanner =
                        p.UseSelectByHTML = tout == 1;
                    TStringList s;
                    b.Script(s);
                    GenJvsCurseursRank(*b.doc, s);
                    GenJvsQuestRep(s, 1234.5);
                    // These generators share one signature and need only the list, so they can be
                    // called from a table. Those that also need a document, pages or a total are
                    // called on their own.
                    for (auto* e :
                         {GenJvsScore, GenJvsTraiteDonnee, GenJvsCheckb, GenJvsRadioB, GenJvsComboB,
                          GenJvsOrdonnee, GenJvsCtrlQualiItem, GenJvsSelectRepQualiClass, GenJvsTagCloud,
                          GenJvsFlashQuest, GenJvsValeursOrdonnees, GenJvsImageMap, GenJvsCurseursImage})
                        e(s);
                    GenJvsRefreshCode(*b.doc, s);
                    GenJvsSelectionApercu(*b.doc, b.pages, s);
                    const QString texte = Lignes(s);
                    // The total must keep its point and have no grouping, whatever the locale set
                    // above.
                    EXPECT_TRUE(texte.contains(QLatin1String("var TotalMax=1234.5")));
                    EXPECT_EQ(ErreurNodeCheck(texte), QString());
                    // Nothing in a string may close the page's script element.
                    EXPECT_FALSE(texte.contains(QLatin1String("</script"), Qt::CaseInsensitive));
                }
    // Puts back the process-wide default for the tests that follow.
    QLocale::setDefault(avant);
}

// ---- through the page writer -------------------------------------------------------------------------

TEST(ScriptsInteractifs, GeneratedPagesByUsageMode)
{
    SKIP_SANS_OUTIL("node");
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (TTypeModUtilisation mode :
         {TTypeModUtilisation::tmuDeploiement, TTypeModUtilisation::tmuApercuWeb,
          TTypeModUtilisation::tmuApercuEdition, TTypeModUtilisation::tmuImpression}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QTemporaryDir dir;
        RegisterElementsPage();
        // The emitters are registered globally, and the page writer finds the script groups
        // through them. They are registered for each mode because each round removes them again.
        EnregistreEmetteursPages();
        TLDVNode doc;
        ConstruitPage(doc, "Q C P Q");
        // The document needs a file of its own because the pages are written beside it; an empty
        // one will do. With the temporary folder as that place, the listing below finds just this
        // round's pages.
        const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        doc.SetFichier(fichier);
        // Keeps the scripts inside the pages, where the text checks below look for them.
        doc.SetGenJavaExterieur(false);
        doc.OptionDoc().ModDravenhol = mode;
        doc.OptionDoc().ShowScore = true;
        doc.OptionDoc().UseBulleAideInformation = true;
        doc.OptionDoc().UseAideObligatoireHTML = true;
        doc.GenereHTML(-1, false);
        // Removed right after generation, before the assertions that could leave the test, so that
        // later tests do not inherit these emitters.
        RetireTousEmetteursPages();
        QStringList pages;
        for (const QString& p : QDir(dir.path()).entryList({QStringLiteral("*.HTM")}, QDir::Files))
            pages.append(dir.filePath(p));
        ASSERT_FALSE(pages.isEmpty());
        // The text checks read the first page alone; the syntax check at the end takes them all.
        QFile premiere(pages.first());
        ASSERT_TRUE(premiere.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(premiere.readAll());
        const bool deploiement = mode == TTypeModUtilisation::tmuDeploiement;
        // The selection and reload functions serve the previews, but they are also expected in the
        // printing mode: deployment is the one mode here that must be without them.
        EXPECT_EQ(texte.contains(QLatin1String("function SelectionnerApercu(")), !deploiement);
        EXPECT_EQ(texte.contains(QLatin1String("function RefreshCodeJavascript(")), !deploiement);
        // The style of the resize handles and the key handler belong to the edit preview alone; in
        // another mode the arrow keys must keep their usual effect.
        EXPECT_EQ(texte.contains(QLatin1String(".poignee {")), mode == TTypeModUtilisation::tmuApercuEdition);
        EXPECT_EQ(texte.contains(QLatin1String("document.onkeydown=KeyDownGrille;")),
                  mode == TTypeModUtilisation::tmuApercuEdition);
        // These parts follow from the score, hint and mandatory-answer options set above, so they
        // are expected in all four modes.
        for (const char* fonction : {"function init_calque(", "init_calque()", "function PopUpAideOblig(",
                                     "function ecritscore(", "function traitedonnee(", "var TotalMax="})
            EXPECT_TRUE(texte.contains(QLatin1String(fonction))) << fonction;
        EXPECT_EQ(ErreursScriptsPages(pages).toStdString(), "");
    }
    QLocale::setDefault(avant);
}
