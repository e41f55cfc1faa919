// The control library of the page script, the form actions, the table and
// answer-control checks and the upload objects, run in a small page with
// requests and dialogs recorded.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/iquestionaidesaisie.h"
#include "survey/model/questionessai.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/actionsformulaire.h"
#include "survey/scripts/controlesreponses.h"
#include "survey/scripts/liaisonsquestions.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsupload.h"
#include "survey/scripts/scriptsvaleurs.h"

#include <functional>
#include <memory>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Requests are kept instead of sent ("Repond" gives the last one its
// answer), timers wait for "Minuteries", every message is "M<number>".
const char* const kBancEssai = R"JS(
var IsNetscapeLike=true, isMSIE=false, isSafari=false, TabDisabled=[], CBEmptyString="---------------";
var FileSizeMax=1000, FLASH_VERSION="9.0.28", MailSend=false, ObjCaller=[];
for (var m=0;m<37;m++) window["CST_Mess_"+("00"+m).slice(-3)]="M"+m;
CST_Mess_030="Trop petit %d"; CST_Mess_031="Trop grand %d";
var Requetes=[];
window.XMLHttpRequest=function(){ this.readyState=0; this.entetes={}; Requetes.push(this); };
XMLHttpRequest.prototype.open=function(m,u,a){ this.methode=m; this.adresse=u; this.readyState=1; };
XMLHttpRequest.prototype.setRequestHeader=function(c,v){ this.entetes[c]=v; };
XMLHttpRequest.prototype.send=function(corps){ this.corps=corps; };
function Repond(texte){ var r=Requetes[Requetes.length-1]; r.readyState=4; r.status=200; r.responseText=texte; r.onreadystatechange(); }
var Minuteries=[];
window.setTimeout=function(f){ Minuteries.push(f); return Minuteries.length; };
function Alertes(){ return Alerte.join("|"); }
var Alerte=[]; var alerteHarnais=window.alert; window.alert=function(m){ Alerte.push(String(m)); alerteHarnais(m); };
)JS";

// Builds the script text that VerifieCas and ZonesAndThemes put in the page head. The document is
// an empty local one that only has to live while the blocks are written; what survives is the
// joined text. The upload objects of `GenJvsObjetsUpload` are not called for here, only the image
// popup.
QString ScriptControles(TLDVPageHTML& pages)
{
    TLDVNode doc;
    TStringList l;
    // The bench comes first so that its globals, the recording XMLHttpRequest and the replaced
    // setTimeout and alert are in place before any generated block runs.
    AjouteLignesScript(l, kBancEssai);
    GenJvsCommun(doc, l);
    // The optional parts follow the flags of the pages in this list: VerifieCas passes an empty
    // list, ZonesAndThemes one page with cursors.
    GenJvsControles(l, pages);
    GenJvsSetValeurObjet(l);
    GenJvsTestDocSubmit(l);
    GenJvsFenetrePopup(l);
    GenJvsClearElements(l);
    GenJvsAddIndiv(l, false);
    GenJvsEditIndiv(l, false);
    GenJvsDelIndiv(l, false);
    GenJvsTestSendMail(l);
    GenJvsShowHideLayers(l);
    GenJvsObjTableau(l);
    GenJvsVerifUnTableau(l);
    GenJvsObjCtrlRep(l);
    GenJvsEvaluation(l);
    GenJvsObjCtrlGen(l);
    GenJvsPopupUpldImage(l, pages);
    return l.ToQStringList().join(u'\n');
}

// One row of a test table. The three pointers own nothing, so a case whose expression is put
// together in a std::string needs that string kept in a named variable until VerifieCas returns; a
// temporary would leave `expression` dangling.
struct Cas
{
    const char* nom;
    // JavaScript whose last expression gives the result. Cases join several values with "|" so
    // that one string comparison covers them all.
    const char* expression;
    const char* attendu;
};

// Runs each case in a fresh page; `F` is the form.
void VerifieCas(const QString& corps, const Cas* debut, const Cas* fin, const QJsonArray& confirm = {})
{
    // An empty page list, so the optional page parts are not asked for in these tests.
    TLDVPageHTML pages;
    const QString page = QStringLiteral("<html><head><script>") + ScriptControles(pages) +
                         QStringLiteral("</script></head><body>") + corps + QStringLiteral("</body></html>");
    // The page text is built once, but each case hands it to ExecuteDom again. Requetes,
    // Minuteries and Alerte therefore start empty, and Requetes[0] is the case's own first
    // request.
    for (const Cas* c = debut; c != fin; ++c) {
        SCOPED_TRACE(c->nom);
        // `confirm` holds the answers given to confirmation dialogs. The same array goes to each
        // case, so cases that need different answers need separate calls, as FormActions does.
        const TResultatDom r = ExecuteDom(
            page, QStringLiteral("var F=document.MRLFLD;") + QString::fromUtf8(c->expression), confirm);
        // Script errors are checked apart from the result: a case could give the expected text and
        // still have raised an error on the way.
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result.toStdString(), std::string(c->attendu));
    }
}

// Deduces the length from the array, so a case added to a table is run without a count to update.
// It forwards to the pointer version, which does the work.
template <size_t N> void VerifieCas(const QString& corps, const Cas (&cas)[N], const QJsonArray& confirm = {})
{
    VerifieCas(corps, cas, cas + N, confirm);
}

} // namespace

// Writes each block into its own list and has node check its syntax alone, so a block that only
// compiles thanks to its neighbour is caught. The whole is done twice, with the four page flags
// off and then on.
TEST(ControlesPage, EachBlockCompilesWithAndWithoutPageSpots)
{
    SKIP_SANS_OUTIL("node");
    for (bool spots : {false, true}) {
        SCOPED_TRACE(spots);
        TLDVPageHTML pages;
        auto page = std::make_unique<TDVPageHTML>();
        page->UseCurseurs = spots;
        page->UseBarredeDefilement = spots;
        page->UseSelectByHTML = spots;
        page->UsePopupUpldImage = spots;
        pages.Add(std::move(page));
        TLDVNode doc;
        // The uniform signature lets emitters with extra parameters sit beside plain ones. The
        // lambdas capture `doc` and `pages` by reference, so the table must not outlive this round
        // of the loop.
        const std::pair<const char*, std::function<void(TStringList&)>> emetteurs[] = {
            {"commun", [&](TStringList& l) { GenJvsCommun(doc, l); }},
            {"controles", [&](TStringList& l) { GenJvsControles(l, pages); }},
            {"upload", GenJvsObjetsUpload},
            {"popup", [&](TStringList& l) { GenJvsPopupUpldImage(l, pages); }},
            {"popup fenetre", GenJvsFenetrePopup},
            {"clear", GenJvsClearElements},
            {"ajout", [](TStringList& l) { GenJvsAddIndiv(l, true); }},
            {"edition", [](TStringList& l) { GenJvsEditIndiv(l, false); }},
            {"suppression", [spots](TStringList& l) { GenJvsDelIndiv(l, spots); }},
            {"mail", GenJvsTestSendMail},
            {"calques", GenJvsShowHideLayers},
            {"compagnon", GenJvsCompagnon},
            {"tableau", GenJvsObjTableau},
            {"un tableau", GenJvsVerifUnTableau},
            {"tableaux", [&](TStringList& l) { GenJvsVerifTableaux(l, &doc); }},
            {"ctrlrep", GenJvsObjCtrlRep},
            {"verif ctrlrep", [&](TStringList& l) { GenJvsVerifCtrlRep(doc, l); }},
            {"evaluation", GenJvsEvaluation},
            {"ctrlgen", GenJvsObjCtrlGen},
            {"verif ctrlgen", [&](TStringList& l) { GenJvsVerifCtrlGen(l, &doc); }},
        };
        QString tout;
        for (const auto& [nom, emetteur] : emetteurs) {
            SCOPED_TRACE(nom);
            TStringList l;
            emetteur(l);
            const QString bloc = l.ToQStringList().join(u'\n');
            // The image popup is the one block that may be empty, and only when no page uses it.
            // With the flags on, it must write something like the others.
            if (!(QLatin1String(nom) == QLatin1String("popup") && !spots)) {
                EXPECT_FALSE(bloc.isEmpty());
            }
            // An empty string means that node accepted the block; otherwise the comparison prints
            // node's message under the name of the emitter.
            EXPECT_EQ(ErreurNodeCheck(bloc), QString());
            tout += bloc + u'\n';
        }
        // Looked for in the joined text of all blocks, since the test is about the page as a
        // whole: the call must be there with the flag and absent without it.
        EXPECT_EQ(tout.contains(QStringLiteral("init_curseurs();")), spots);
        EXPECT_EQ(tout.contains(QStringLiteral("ObjPopupImage.Close();")), spots);
        // The old-browser branches are written as they are.
        for (const char* texte :
             {"attachEvent", "fireEvent", "Microsoft.XMLHTTP", "AgentControl", "swfupload.swf"})
            EXPECT_TRUE(tout.contains(QLatin1String(texte))) << texte;
    }
    // A page without a document writes no table dispatcher.
    TStringList vide;
    GenJvsVerifTableaux(vide, nullptr);
    EXPECT_EQ(vide.Count(), 0);
}

// Follows CallSuggest from the typed text to the request body, then from the answer to the list
// shown in the `suggest` zone. Answers come through Repond, so the test decides when a request is
// still pending.
TEST(ControlesPage, SuggestionsWhileTyping)
{
    SKIP_SANS_OUTIL("node");
    // PAGENO supplies the PG=1 of the bodies. Q3 carries a mrlContext script that writes into Q1,
    // which makes its run visible, and the zone starts hidden so that opening it can be seen.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\" action=\"srv\"><input type=\"hidden\" name=\"PAGENO\" value=\"1\">"
        "<input type=\"text\" name=\"Q1\"><input type=\"text\" name=\"Q3\" "
        "mrlContext=\"this.form.Q1.value='ctx:'+this.value\">"
        "</form><div id=\"suggest\" style=\"display:none\"></div>");
    // With "abc" unanswered, "abcd" sends nothing more: one request, still holding abc. In the
    // encoding case Q2 is not in the form and is left out, so "Q1=x=1|Q3=a&b" is sent with its
    // "=", "|" and "&" escaped. A star gets past the three-character minimum; the second one
    // returns false and closes the list without a new request. In the click case, children[1] is
    // the second line, abcxyz.
    const Cas cas[] = {
        {"two characters send nothing",
         "F.Q3.value='ab';CallSuggest(F.Q3,'',null);"
         "Requetes.length+'|'+document.getElementById('suggest').style.display",
         "0|none"},
        {"the third sends one request",
         "F.Q3.value='abc';CallSuggest(F.Q3,'',null);F.Q3.value='abcd';CallSuggest(F.Q3,'',null);"
         "var "
         "r=Requetes[0];[Requetes.length,r.methode,r.adresse.split('/"
         "').pop(),r.entetes['Content-type'],r.corps].join('|')",
         "1|POST|srv|application/x-www-form-urlencoded|CONTEXT=2&QNAME=Q3&SUGGEST=abc&PG=1"},
        {"values are encoded",
         "F.Q1.value='x=1';F.Q3.value='a&b';CallSuggest(F.Q3,'',['Q1','Q2']);Requetes[0].corps",
         "CONTEXT=2&QNAME=Q3&SUGGEST=Q1%3Dx%3D1%7CQ3%3Da%26b&PG=1"},
        {"star twice opens then closes",
         "F.Q3.value='a';CallSuggest(F.Q3,'*',null);var premier=Requetes[0].corps;Repond('un\\r\\ndeux');"
         "var ouvert=document.getElementById('suggest').style.display;var r=CallSuggest(F.Q3,'*',null);"
         "[premier,ouvert,r,Requetes.length,document.getElementById('suggest').style.display].join('|')",
         "CONTEXT=2&QNAME=Q3&SUGGEST=*&PG=1||false|1|none"},
        {"eleven lines scroll",
         "F.Q3.value='abc';CallSuggest(F.Q3,'',null);var t=[];for(var i=0;i<11;i++)t.push('s'+i);"
         "Repond(t.join('\\r\\n'));var s=document.getElementById('suggest').style;"
         "[s.height,s.overflow,document.getElementById('suggest').children.length].join('|')",
         "10em|auto|11"},
        {"ten lines do not",
         "F.Q3.value='abc';CallSuggest(F.Q3,'',null);var t=[];for(var i=0;i<10;i++)t.push('s'+i);"
         "Repond(t.join('\\r\\n'));var s=document.getElementById('suggest').style;"
         "[s.height,s.overflow].join('|')",
         "|"},
        {"a click copies and runs the context",
         "F.Q3.value='abc';CallSuggest(F.Q3,'',null);Repond('abcdef\\r\\nabcxyz');"
         "document.getElementById('suggest').children[1].click();"
         "[F.Q3.value,F.Q1.value,document.getElementById('suggest').style.display].join('|')",
         "abcxyz|ctx:abcxyz|none"},
    };
    VerifieCas(corps, cas);
}

// Covers two exchanges with the server: CallContext, which fills other fields from the value of
// one, and CallRecalcul, which posts the form with a formula. The last case covers the list of
// disabled fields.
TEST(ControlesPage, ContextLookupsAndRecalculation)
{
    SKIP_SANS_OUTIL("node");
    // NBINDIV gives the IDV=5 of the context request. Q7 starts with one empty option labelled
    // "--", and QDISABLED starts at "x" so that a rewrite to empty shows.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\" action=\"srv\"><input type=\"hidden\" name=\"PAGENO\" value=\"1\">"
        "<input type=\"hidden\" name=\"NBINDIV\" value=\"5\"><input type=\"text\" name=\"Q3\">"
        "<select name=\"Q7\"><option value=\"\">--</option></select><input type=\"text\" name=\"Q8\">"
        "<input type=\"hidden\" name=\"QDISABLED\" value=\"x\"></form>");
    // Shared start of two cases: it records the value of Q7 at each change event, then asks for
    // the context of Q3. The "&" in "v&w" shows that the value is escaped (v%26w) and does not
    // split the body.
    const char* suivi = "var Vus=[];F.Q7.addEventListener('change',function(){Vus.push(F.Q7.value);});"
                        "F.Q3.value='v&w';CallContext(F.Q3,['Q7','Q8'],null);";
    // A single line for Q7 adds x after the empty option, giving two options, and selects index 1.
    // The change event must fire once with x, or links hanging on Q7 would not follow. Q8 is a
    // text field and simply takes y.
    const std::string unSeul =
        std::string(suivi) +
        "var corps=Requetes[0].corps;Repond('Q7|x\\r\\nQ8|y');"
        "[corps,F.Q7.options.length,F.Q7.selectedIndex,Vus.filter(function(v){return v=='x';})"
        ".length,F.Q8.value].join('|')";
    // With two answers there is no obvious choice: three options, index 0 kept. The text of that
    // option is now CBEmptyString from the bench instead of the "--" of the HTML, so the empty
    // option was rewritten too.
    const std::string deux =
        std::string(suivi) +
        "Repond('Q7|x\\r\\nQ7|z');[F.Q7.options.length,F.Q7.selectedIndex,F.Q7.options[0].text].join('|')";
    // In the recalculation Q8 is disabled, so it is missing from the posted body, yet the answer
    // Q8=42 still reaches it; NONE matches no field and is passed over. In the last case the first
    // setQDisabled turns "x" into an empty value. Q3 is then added twice but listed once, and Q8
    // is added and removed, which leaves "Q3".
    const Cas cas[] = {
        {"one value is selected", unSeul.c_str(), "CONTEXT=1&QNAME=Q3&SUGGEST=Q3%3Dv%26w&PG=1&IDV=5|2|1|1|y"},
        {"two values keep the empty option", deux.c_str(), "3|0|---------------"},
        {"an empty sender clears without asking",
         "F.Q8.value='old';CallContext(F.Q3,['Q8'],null);Requetes.length+'|'+F.Q8.value", "0|"},
        {"recalculation",
         "F.Q3.value='a b';F.Q8.disabled=true;CallRecalcul(F.Q3,'1+1');var c=Requetes[0].corps;"
         "Repond('Q8=42|NONE=1');c+'|'+F.Q8.value",
         "CALC=1%2B1&PAGENO=1&NBINDIV=5&Q3=a%20b&Q7=&QDISABLED=x|42"},
        {"disabled fields for the server",
         "setQDisabled(F);var a=F.QDISABLED.value;SetTabQDisabled(F.Q3,true);SetTabQDisabled(F.Q8,true);"
         "SetTabQDisabled(F.Q3,true);SetTabQDisabled(F.Q8,false);setQDisabled(F);'['+a+']'+F.QDISABLED.value",
         "[]Q3"},
    };
    VerifieCas(corps, cas);
}

// Pictures stand in for check boxes: each hidden field names its pictures in dvsImg, and each
// picture names its field in dvsName and its answer in dvsRep. SelectRepQuali must keep both sides
// in step.
TEST(ControlesPage, ImageCheckBoxes)
{
    SKIP_SANS_OUTIL("node");
    // Answers 1 to 4, 3 checks all, 4 excludes all; the maximum in Q5.
    QString corps = QStringLiteral("<form name=\"MRLFLD\"><input type=\"hidden\" name=\"Q5\" value=\"0\">");
    // `arg(r)` replaces every %1, so round 2 gives field Q5R2, picture img_Q5R2 and answer 2. The
    // two last arguments of the click handler name the check-all field and the exclusive one.
    for (int r = 1; r <= 4; ++r)
        corps += QStringLiteral(
                     "<input type=\"hidden\" name=\"Q5R%1\" value=\"\" dvsImg=\"img_Q5R%1\">"
                     "<img src=\"vide.gif\" id=\"img_Q5R%1\" dvsName=\"Q5R%1\" dvsRep=\"%1\" "
                     "onclick=\"return SelectRepQuali(new Array('Q5R1','Q5R2','Q5R3','Q5R4'),this,'Q5',true,"
                     "'coche.gif','gris.gif','Q5R3','Q5R4')\">")
                     .arg(r);
    // Unlike Q5, Q6 is one field for two pictures, listed in dvsImg with a space between them. It
    // starts at 2, so the second picture has to be found checked by init_Quali.
    corps += QStringLiteral(
        "<input type=\"hidden\" name=\"Q6R1\" value=\"2\" dvsImg=\"i61 i62\">"
        "<img id=\"i61\" src=\"v.gif\" dvsName=\"Q6R1\" dvsRep=\"1\"><img id=\"i62\" src=\"v.gif\" "
        "dvsName=\"Q6R1\" dvsRep=\"2\">"
        // A grid's row: answer 3's pictures at ranks 1 to 3.
        "<input type=\"hidden\" name=\"Q7R3\" value=\"3O2\" dvsImg=\"g1 g2 g3\">"
        "<img id=\"g1\" src=\"v.gif\" dvsName=\"Q7R3\" dvsRep=\"3O1\"><img id=\"g2\" src=\"v.gif\" "
        "dvsName=\"Q7R3\" dvsRep=\"3O2\"><img id=\"g3\" src=\"v.gif\" dvsName=\"Q7R3\" "
        "dvsRep=\"3O3\"></form>");
    // E() reads the four fields as one word, with "-" for an empty one: answers 1 to 3 checked
    // give "123-". C(n) goes through the real click handler, while other cases call SelectRepQuali
    // directly to choose its arguments.
    const char* etat =
        "function E(){var t=[];for(var i=1;i<=4;i++)t.push(F['Q5R'+i].value||'-');return t.join('');}"
        "function C(n){document.getElementById('img_Q5R'+n).click();}";
    auto avec = [&](const char* expression) { return std::string(etat) + expression; };
    // Clicking 3 fills 1, 2 and 3 but leaves the exclusive 4 alone. Clicking 4 empties the three
    // others, and picture 1 must be back to vide.gif, the source it had before being checked.
    const std::string tous =
        avec("C(3);var a=E();C(4);a+'|'+E()+'|'+document.getElementById('img_Q5R1').src.split('/').pop()");
    // The maximum is read from Q5. With 2, the third click is refused and "12--" stays; unchecking
    // 1 frees a place, so 3 is accepted and the result is "-23-".
    const std::string maxi =
        avec("function S(n){return "
             "SelectRepQuali(['Q5R1','Q5R2','Q5R3','Q5R4'],document.getElementById('img_Q5R'+n),"
             "'Q5',true,'c.gif','g.gif');}F.Q5.value='2';S(1);S(2);S(3);var a=E();S(1);S(3);a+'|'+E()");
    // init_Img comes before DisableImage, as the picture needs its two images set first. A click
    // then returns false, leaves the fields empty and keeps the grey picture.
    const std::string grise = avec(
        "var I=document.getElementById('img_Q5R2');init_Img(I,'c.gif','g.gif');DisableImage(I);"
        "[SelectRepQuali(['Q5R1','Q5R2'],I,'Q5',true,'c.gif','g.gif'),E(),I.src.split('/').pop()].join('|')");
    // With one answer allowed, choosing picture 1 replaces the 2 held by the field and unchecks
    // picture 2. dvsChecked is read on both, since the field alone would not show a picture left
    // checked.
    const std::string unique =
        avec("init_Quali('Q6R1','Q6',false,'c.gif','g.gif');var "
             "a=document.getElementById('i62').src.split('/').pop();"
             "SelectRepQuali('Q6R1',document.getElementById('i61'),'Q6',false,'c.gif','g.gif');"
             "[a,F.Q6R1.value,document.getElementById('i61').dvsChecked,document.getElementById('i62')."
             "dvsChecked].join('|')");
    // The value 3 sits in the first field, as when answers are filled in order. init_Quali moves
    // it to Q5R3, so the fields read "--3-" and the picture of answer 3 is checked.
    const std::string range =
        avec("F.Q5R1.value='3';init_Quali(['Q5R1','Q5R2','Q5R3','Q5R4'],'Q5',true,'c.gif','g.gif');"
             "E()+'|'+document.getElementById('img_Q5R3').dvsChecked");
    // A value read back as the page posts it: "kOr" is answer k at rank r,
    // the picture posting it that very value.
    const std::string rangee =
        avec("function G(i){return document.getElementById(i).dvsChecked;}"
             "init_Quali('Q7R3','Q7',false,'c.gif','g.gif');var a=[G('g1'),G('g2'),G('g3')].join();"
             "SelectRepQuali('Q7R3',document.getElementById('g3'),'Q7',false,'c.gif','g.gif');"
             "[a,F.Q7R3.value,G('g2'),G('g3')].join('|')");
    // These pictures carry a bare answer number in dvsRep, without a rank. The value "2O1" must
    // then match on its answer part, 2, and not on its rank, 1, which would check the first
    // picture.
    const std::string rangeeUnique =
        avec("F.Q6R1.value='2O1';init_Quali('Q6R1','Q6',false,'c.gif','g.gif');"
             "[document.getElementById('i61').dvsChecked,document.getElementById('i62').dvsChecked].join()");
    const Cas cas[] = {
        {"all, then none", tous.c_str(), "123-|---4|vide.gif"},
        // The third answer is refused, a checked one unchecks.
        {"at most two", maxi.c_str(), "12--|-23-"},
        {"a disabled picture ignores clicks", grise.c_str(), "false|----|g.gif"},
        {"single question", unique.c_str(), "c.gif|1|true|false"},
        {"answers moved to their own field", range.c_str(), "--3-|true"},
        {"a grid's row shows its rank, another rank moves it", rangee.c_str(),
         "false,true,false|3O3|false|true"},
        {"one answer held as answer 2 at rank 1", rangeeUnique.c_str(), "false,true"},
    };
    VerifieCas(corps, cas);
}

// The individual actions write their order into hidden fields and post the form; the rest of the
// table covers the guards against double sending, the layers and the clearing of dependent fields.
TEST(ControlesPage, FormActions)
{
    SKIP_SANS_OUTIL("node");
    // Each of the five action fields starts with its own letter, so "a,b,c,d,e" proves that
    // nothing was touched and a surviving letter shows which field was missed.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input type=\"hidden\" name=\"NEWINDIV\" value=\"a\">"
        "<input type=\"hidden\" name=\"SSQUESTPG\" value=\"b\"><input type=\"hidden\" name=\"SSQTO\" "
        "value=\"c\">"
        "<input type=\"hidden\" name=\"GOTOPAGE\" value=\"d\"><input type=\"hidden\" name=\"IDX\" "
        "value=\"e\">"
        "<input type=\"hidden\" name=\"SUBOK\" value=\"0\"><input type=\"hidden\" name=\"SBMT\">"
        "<input type=\"submit\" name=\"SENDBTN\"></form><div id=\"Z\" style=\"visibility:hidden\"></div>");
    // V() reads the five fields in a fixed order. F.submit is replaced by a counter, so the page
    // does not navigate away and the number of posts can be checked.
    const char* champs =
        "function V(){return [F.NEWINDIV.value,F.SSQUESTPG.value,F.SSQTO.value,F.GOTOPAGE.value,"
        "F.IDX.value].join(',');}var n=0;F.submit=function(){n++;};";
    // Returns a new string each time; the results are named below because Cas keeps only their
    // c_str().
    auto avec = [&](const char* e) { return std::string(champs) + e; };
    const std::string annule = avec("DelIndiv(F,4,3,'IDX');V()+'|'+n");
    const std::string ajout = avec("AddIndiv(F,null,'IDX');V()+'|'+n");
    const std::string edition = avec("EditIndiv(F,7,2,'IDX');V()+'|'+n");
    const Cas cas[] = {
        {"deleting cancelled changes nothing", annule.c_str(), "a,b,c,d,e|0"},
        {"adding", ajout.c_str(), "-99,-1,,,-1|1"},
        {"editing", edition.c_str(), "\u00A47,-1,2,,7|1"},
        {"one submit",
         "var a=GetTestDocSubmit('SENDBTN');var d1=F.SENDBTN.disabled;F.SENDBTN.disabled=false;"
         "[a,d1,GetTestDocSubmit('SENDBTN'),F.SENDBTN.disabled].join('|')",
         "true|true|false|true"},
        {"one mail", "[TestSendMail(F.SENDBTN),TestSendMail(F.SENDBTN),F.SENDBTN.disabled].join('|')",
         "true|false|true"},
        {"a layer shown at the top",
         "document.body.scrollTop=0;showHideLayers('Z','','show');var s=document.getElementById('Z').style;"
         "[s.visibility,s.top,s.left].join('|')",
         "visible|0px|0px"},
        {"clearing dependants", "F.IDX.value='';ClearElements(F.IDX,['SSQTO','ABSENT']);F.SSQTO.value", ""},
    };
    // The refused confirmation is what cancels the deletion. Adding and editing post the form even
    // so.
    VerifieCas(corps, cas, QJsonArray{false});
    // Accepted, the deletion posts the form once.
    const std::string supprime = avec("DelIndiv(F,4,3,'IDX');V()+'|'+n+'|'+Alertes()");
    // Del4 carries the individual's number and 3 goes to SSQTO; GOTOPAGE is emptied, IDX becomes 4
    // and one post is counted. The empty last part shows that no alert was raised.
    const Cas accepte[] = {{"deleting", supprime.c_str(), "Del4,-1,3,,4|1|"}};
    VerifieCas(corps, accepte, QJsonArray{true});
}

// Checks that a failing control returns false and shows the right message, and that a passing one
// stays silent. Messages are the bench's M numbers, so their order and inserted values can be
// compared exactly.
TEST(ControlesPage, TableAndAnswerControlChecks)
{
    SKIP_SANS_OUTIL("node");
    // The three boxes start checked, which is over a maximum of 2 with no further step; cases that
    // need fewer uncheck them first. In the list, option 0 counts as no answer.
    const QString corps =
        QStringLiteral("<form name=\"MRLFLD\"><input type=\"checkbox\" name=\"A\" checked><input "
                       "type=\"checkbox\" name=\"B\" checked>"
                       "<input type=\"checkbox\" name=\"C\" checked><input type=\"text\" name=\"T1\"><input "
                       "type=\"text\" name=\"T2\">"
                       "<select name=\"L\"><option>-</option><option>x</option></select></form>");
    // The first two arguments of ObjTableau are the bounds: three checks against 2 give "M23 2",
    // none against 1 gives "M21 1", and a message passed in replaces the built one. A table with
    // -1, 0 and no boxes passes. Equal answers are refused whatever their case, but two empty ones
    // do not clash. In the general controls, T1 ends at 9, the fifth argument of the first
    // control.
    const Cas cas[] = {
        {"over the maximum",
         "var T=[new ObjTableau(1,2,0,1,'',F.A,F.B,F.C)];verif_un_tableau(T)+'|'+Alertes()",
         "false|M20 1 M23 2 M22"},
        {"under the minimum",
         "F.A.checked=F.B.checked=F.C.checked=false;"
         "verif_un_tableau([new ObjTableau(1,2,0,1,'',F.A,F.B)])+'|'+Alertes()",
         "false|M20 1 M21 1 M22"},
        {"own message", "verif_un_tableau([new ObjTableau(0,2,0,1,'',F.A,F.B,F.C)],'Trop')+'|'+Alertes()",
         "false|Trop"},
        {"within",
         "F.C.checked=false;verif_un_tableau([new ObjTableau(1,2,0,1,'',F.A,F.B,F.C),"
         "new ObjTableau(-1,0,0,1,'')])+'|'+Alertes()",
         "true|"},
        {"same answer in other case",
         "F.T1.value='Oui';F.T2.value='oUI';verif_LstCtrlRep([new ObjCtrlRep('',F.T1),"
         "new ObjCtrlRep('',F.T2)])+'|'+Alertes()",
         "false|M29"},
        {"two empty answers",
         "verif_LstCtrlRep([new ObjCtrlRep('',F.T1),new ObjCtrlRep('',F.T2),"
         "new ObjCtrlRep('',F.L,'x')])",
         "true"},
        {"list texts from the second option",
         "F.T1.value='X';F.L.selectedIndex=1;verif_LstCtrlRep([new ObjCtrlRep('',F.T1),"
         "new ObjCtrlRep('',F.L,'x')])",
         "false"},
        {"evaluation",
         "[Evaluation('abcdef','startindexOf','abc'),Evaluation('xabc','startindexOf','abc'),"
         "Evaluation('xabc','lastindexOf','abc'),Evaluation('xabcx','indexOf','abc'),"
         "Evaluation('abc','startlastindexOf','abc'),Evaluation(3,'>=',2),Evaluation(1,'==',2)].join(',')",
         "true,false,true,true,false,true,false"},
        // The first control matches without a message; the second, which
        // does not match, still shows its own.
        {"general controls",
         "F.T1.value='5';F.T2.value='a';var r=Verif_ObjCtrlGen(F.T1,[new ObjCtrlGen('a','5',F.T2,'',"
         "'9','==','=='),new "
         "ObjCtrlGen('b','7',F.T2,'Non','1','==','==')]);[r,F.T1.value,Alertes()].join('|')",
         "false|9|Non"},
    };
    VerifieCas(corps, cas);
}

// Drives the upload objects without a server: CheckUpload is called with the codes an answer would
// bring, and the file field's value is simulated where a name is needed.
TEST(ControlesPage, Uploads)
{
    SKIP_SANS_OUTIL("node");
    // F1 has the zones named after it, upld_F1 and zoneOk_F1, while F2 has none. The image's
    // dvsWidth and dvsHeight give the 200 by 200 box used for the sizes.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\" action=\"srv\"><div id=\"upld_F1\"><input type=\"file\" name=\"F1\"></div>"
        "<div id=\"zoneOk_F1\" style=\"display:none\"></div><input type=\"file\" name=\"F2\"><input "
        "type=\"hidden\" name=\"QDISABLED\"></form>"
        "<div id=\"loading\" style=\"display:none\"></div>"
        "<img id=\"IM\" dvsWidth=\"200\" dvsHeight=\"200\" src=\"a.gif\">");
    // The original size is set by hand, so no picture has to load. Width and height are first
    // forced to 10, so that a result left over from the previous call cannot pass for a computed
    // one.
    const char* taille = "function T(w,h){var I=document.getElementById('IM');var P=CreateImgProperty(I);"
                         "P.originWidth=w;P.originHeight=h;I.width=10;I.height=10;P.CalculSize();return "
                         "I.width+'x'+I.height;}";
    // The larger side is brought to 200 and the other follows: 800x400 is divided by 4 and gives
    // 200x100. A picture smaller than the box, or one with a zero side, gets the box itself,
    // 200x200.
    const std::string tailles =
        std::string(taille) + "[T(800,400),T(400,800),T(100,50),T(200,200),T(0,300)].join(',')";
    // A file input's value can only be emptied: the name the server saw is
    // what the lock keeps.
    const char* fichier =
        "var O=TabObjUpld.AddElement('F1',{ext:'jpg|png'});ObjUplIMG=O;"
        "function D(){Object.defineProperty(O.ObjQ,'value',{get:function(){return this.v||'';},"
        "set:function(x){this.v=x;},configurable:true});}D();";
    // Prepends the set-up that makes F1 the current upload. A case written without it runs with no
    // upload in use, as one row of the table does on purpose.
    auto avec = [&](const char* e) { return std::string(fichier) + e; };
    // Code 12 with a zero number shows the zone of F1, whose display goes from none to empty, and
    // raises no message.
    const std::string ok =
        avec("CheckUpload(12,0,'','');document.getElementById('zoneOk_F1').style.display+'|'+Alertes()");
    // The field is fetched from the form in each round and compared with O.ObjQ, so the object
    // must still point to the element that is really in the page. The backslashes are halved by
    // C++ and again by JavaScript, leaving C:\x\photo.gif, of which the lock keeps only photo.gif.
    // Codes 9 and 10 put the 50 in place of %d; 11 has no number.
    const std::string verrou = avec(
        "var t=[];[9,10,11].forEach(function(c){D();O.ObjQ.v='C:\\\\x\\\\photo.gif';CheckUpload(c,50,'','');"
        "var "
        "Q=F.F1;t.push([Q.getAttribute('mrlLocked'),Q.getAttribute('mrlImgFile'),Q.getAttribute('mrlMessage')"
        ","
        "Q==O.ObjQ].join(','));});t.join(';')+'|'+Alertes()");
    // The list "jpg|png" is compared without regard to case, so photo.JPG passes. photo.gif is
    // refused with the list written between brackets, and the same list becomes the filter
    // "*.jpg;*.png".
    const std::string extensions =
        avec("O.ObjQ.v='C:\\\\d\\\\photo.JPG';var a=O.IsExtensionsOK();O.ObjQ.v='photo.gif';"
             "[a,O.IsExtensionsOK(),Alertes(),O.FilterExtensions()].join('|')");
    // Three kinds of entry in one answer: Q9 receives its value, F1 leaves TabDisabled, whose
    // length falls to 0, and ABSENT matches no field and is passed over. Q9 is added to the form
    // just before, so the field is looked up at call time.
    const std::string info = avec("F.F1.setAttribute('x','');TabDisabled=['F1'];var "
                                  "Q=document.createElement('input');Q.name='Q9';F.appendChild(Q);"
                                  "O.SaveInfo('Q9=vu|F1=1|ABSENT=2');Q.value+'|'+TabDisabled.length");
    // With no upload in use, code 9 still shows its message and code 12 does nothing. SubmitForm
    // disables both file fields because a browser leaves disabled fields out of a post.
    const Cas cas[] = {
        {"fitting", tailles.c_str(), "200x100,100x200,200x200,200x200,200x200"},
        {"a file without picture", ok.c_str(), "|"},
        {"codes 9 to 11 lock the file", verrou.c_str(),
         "1,photo.gif,Trop petit 50,true;1,photo.gif,Trop grand 50,true;1,photo.gif,M28,true|Trop petit 50|"
         "Trop grand 50|M28"},
        {"extensions", extensions.c_str(), "true|false|M28 (jpg,png)|*.jpg;*.png"},
        {"server information", info.c_str(), "vu|0"},
        {"no upload in use", "CheckUpload(9,7,'','');CheckUpload(12,0,'','');Alertes()", "Trop petit 7"},
        {"file fields are not posted again",
         "F.submit=function(){};SubmitForm(F);F.F1.disabled+'|'+F.F2.disabled", "true|true"},
    };
    VerifieCas(corps, cas);
}

namespace {

// A text question with an input-help file.
class TTexteAide : public TQuestionEssai, public IQuestionAideSaisie
{
public:
    DECLARE_CLASS_NAME(TTexteAide, TQuestionEssai)
    using TQuestionEssai::TQuestionEssai;
    // The three answers come straight from the public fields below, so a test can rewire the links
    // between calls without rebuilding the document.
    bool AideSaisieActive() const override { return FAide; }
    qint32 NoQuestionLiee() const override { return FLiee; }
    qint32 NoChampAideSaisie() const override { return FChamp; }
    bool FAide = true;
    // Holds a question number, not an index; 0 means no link and ends a chain.
    qint32 FLiee = 0;
    qint32 FChamp = 1;
};

} // namespace

// Builds four linkable questions and one plain question, then changes their links step by step.
// Each part starts from the links left by the one before, so the order of the blocks matters.
TEST(LiaisonsQuestions, CallsAndLinkedChains)
{
    // Both classes are created by name below, so they must be registered first.
    RegisterQuestionEssai();
    RegisterObjetDV<TTexteAide>();
    TLDVNode doc;
    for (int i = 0; i < 4; ++i)
        doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TTexteAide"), &doc, QStringLiteral("T")));
    doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TQuestionEssai"), &doc, QString()));
    // Brings the document up to date before the numbers are read; the links below are question
    // numbers and would point elsewhere if the numbering were not the expected one.
    doc.Maj();
    // Takes an index from 0, while links use numbers from 1: q(3) is question 4. For the plain
    // question at index 4 the cast gives null.
    auto q = [&](int i) { return dynamic_cast<TTexteAide*>(doc.GetObjetDV(i)); };
    ASSERT_EQ(q(3)->NoVulQuestion(), 4);
    // 4 -> 3 -> 1, then 1 has no link.
    q(3)->FLiee = 3;
    // Question 3, at index 2, points to question 1, at index 0.
    q(2)->FLiee = 1;
    q(0)->FChamp = 5;
    QList<std::pair<qint32, qint32>> chaine;
    // The list leaves out the starting question. Each pair is a linked question and its own field:
    // question 3 keeps the default 1, question 1 has the 5 set above.
    EXPECT_EQ(GetChaineQuestionsLiees(*q(3), chaine), 1);
    EXPECT_EQ(chaine, (QList<std::pair<qint32, qint32>>{{3, 1}, {1, 5}}));
    EXPECT_EQ(GetJvsListeQuestionsLiees(*q(3)), QStringLiteral("['Q3','Q1']"));
    EXPECT_EQ(GetJvsListeQuestionsLiees(*q(1)), QStringLiteral("[]"));
    // A circle ends where it comes back.
    q(0)->FLiee = 3;
    // Links now run 3, 1, 3. Starting from 3, the walk stops on coming back to its start, so only
    // Q1 is listed; starting from 4, it stops on meeting Q3 a second time.
    EXPECT_EQ(GetJvsListeQuestionsLiees(*q(2)), QStringLiteral("['Q1']"));
    EXPECT_EQ(GetJvsListeQuestionsLiees(*q(3)), QStringLiteral("['Q3','Q1']"));
    // A missing question, a question without help file.
    q(1)->FLiee = 9;
    chaine.clear();
    // Question 9 does not exist, which gives -1. Below, the same broken link gives 0 once the help
    // is off, so the help is tested before the link is followed.
    EXPECT_EQ(GetChaineQuestionsLiees(*q(1), chaine), -1);
    q(1)->FAide = false;
    EXPECT_EQ(GetChaineQuestionsLiees(*q(1), chaine), 0);

    // The call that re-runs a source's links, only for a source of its page.
    EXPECT_EQ(GetJvsAppelVerifLiaison(*q(1)), QString());
    TLLiaisonQuest* page = doc.OptionDoc().ListPageLiaison().Add();
    // The link list is found by page number, so it has to carry the page of question 2 for the
    // call to be written.
    page->Nopage = q(1)->NoPage();
    TLiaisonQuestItem* lien = page->Add();
    lien->SetObjDVSource(q(1));
    // The function name joins the question number and the absolute index of the source, so it must
    // be built the same way wherever the function is written.
    EXPECT_EQ(GetJvsAppelVerifLiaison(*q(1)),
              QStringLiteral("verif_Q2_%1(this.form,null)").arg(q(1)->AbsoluteIndex()));
    // Question 3 is not the source of any link, so it gets no call.
    EXPECT_EQ(GetJvsAppelVerifLiaison(*q(2)), QString());
}

TEST(ControlesPage, ZonesAndThemes)
{
    SKIP_SANS_OUTIL("node");
    // A page set with cursors: a theme's content is set up the first time
    // it opens, once.
    TLDVPageHTML pages;
    auto p = std::make_unique<TDVPageHTML>();
    p->UseCurseurs = true;
    pages.Add(std::move(p));
    // The counting init_curseurs stands after the generated script in the same script element:
    // when a function is declared twice there, the last declaration wins. `n` then tells how often
    // the set-up was run.
    const QString page =
        QStringLiteral("<html><head><script>") + ScriptControles(pages) +
        QStringLiteral("var n=0;function init_curseurs(){n++;}</script></head><body><form name=\"MRLFLD\">"
                       "<input type=\"hidden\" name=\"PAGENO\" value=\"1\"></form>"
                       "<img id=\"S\" src=\"plus.gif\"><div id=\"T\" style=\"display:none\"><b>x</b></div>"
                       "<div id=\"Z\"><span>texte</span></div><div id=\"W\"></div></body></html>");
    // The theme is opened, closed and opened again: n stays at 1 and dvsthemevu remembers the
    // first opening. Two increments and three decrements end at 0, not -1. Clearing W empties the
    // text of Z but keeps Z inside it, whereas hiding Z with its children removes the span, from
    // one child to none.
    const struct
    {
        const char* nom;
        const char* expression;
        const char* attendu;
    } cas[] = {
        {"theme toggled",
         "var S=document.getElementById('S'),T=document.getElementById('T');"
         "AffichageTheme(S,'T','moins.gif','plus.gif');var a=[T.style.display,S.src.split('/').pop(),n];"
         "AffichageTheme(S,'T','moins.gif','plus.gif');AffichageTheme(S,'T','moins.gif','plus.gif');"
         "a.join(',')+'|'+[T.style.display,S.src.split('/').pop(),n,T.getAttribute('dvsthemevu')].join(',')",
         ",moins.gif,1|,moins.gif,1,1"},
        {"display counts",
         "var Z=document.getElementById('Z');IncrementeAffichage(Z);IncrementeAffichage('Z');"
         "var a=Z.getAttribute('NbAff');DecrementeAffichage(Z);DecrementeAffichage(Z);"
         "DecrementeAffichage(Z);a+'|'+Z.getAttribute('NbAff')",
         "2|0"},
        {"moving, then clearing the moved zone",
         "DeplaceObj('Z','W');ClearZone('W');[document.getElementById('Z').parentNode.id,"
         "document.getElementById('Z').textContent].join('|')",
         "W|"},
        {"zone hidden with its children",
         "ActiverDesactiveZone('Z',false,true);var Z=document.getElementById('Z');"
         "[Z.style.display,Z.children.length].join('|')",
         "none|0"},
    };
    // Runs its own loop because VerifieCas builds its page from an empty page list, which would
    // leave out the cursor set-up tested here.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TResultatDom r = ExecuteDom(page, QString::fromUtf8(c.expression));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result.toStdString(), std::string(c.attendu));
    }
}
