// The table scripts run in a small page: constant-sum totals, row colours,
// sorting and rotation, the Flash bridge and the question-by-question view.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/emetteursscripts.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptstableaux.h"
#include "survey/scripts/scriptsvaleurs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Lets every emitter append to the same list, then joins the lines into one script. The compile
// check and each page built by PageTableaux therefore work on the same text.
QString ScriptsTableaux()
{
    TLDVNode doc;
    TLDVPageHTML pages;
    TStringList l;
    GenJvsCommun(doc, l);
    GenJvsControles(l, pages);
    GenJvsValeurFlottant(l);
    // The braced list deduces a single function pointer type, so only emitters that take just the
    // list can go in it. GenJvsTabHtml also needs the document and is called apart.
    for (auto emetteur : {GenJvsRepartition, GenJvsCouleurLignes, GenJvsSortTbl, GenJvsRotationTbl,
                          GenJvsFlashShelf, GenJvsInitIEFlash})
        emetteur(l);
    GenJvsTabHtml(doc, l);
    return l.ToQStringList().join(u'\n');
}

// `avant` runs before the libraries (to stub the clock or the random draw).
QString PageTableaux(const QString& corps, const QString& avant = {})
{
    // The globals stand ahead of the libraries, and `avant` goes between the two so that its stubs
    // are in place when the libraries load. The script sits in the head, before the elements of
    // `corps` exist, so anything that needs them belongs in the expression.
    return QStringLiteral("<html><head><script>var IsNetscapeLike=true;var isMSIE=false;var isSafari=false;"
                          "var isFireFox=false;var isChrome=true;var ObjRepart=[];"
                          "var CST_Mess_026=\"Le total doit faire %s\";\n") +
           avant + u'\n' + ScriptsTableaux() + QStringLiteral("\n</script></head><body>") + corps +
           QStringLiteral("</body></html>");
}

// Loads the page, then evaluates the expression in it. A script error fails the test without
// stopping it, and the result is still returned, so the caller's own comparisons are reported too.
TResultatDom Execute(const QString& corps, const QString& expression, const QString& avant = {})
{
    TResultatDom r = ExecuteDom(PageTableaux(corps, avant), expression);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    return r;
}

// Keeps the messages of the "alert" records in the order they were raised and drops the other
// record types.
QStringList Alertes(const TResultatDom& r)
{
    QStringList a;
    for (const auto& v : r.records)
        if (v.toObject().value(QStringLiteral("type")).toString() == QLatin1String("alert"))
            a.append(v.toObject().value(QStringLiteral("message")).toString());
    return a;
}

} // namespace

TEST(ScriptsTableaux, EveryLibraryCompiles)
{
    SKIP_SANS_OUTIL("node");
    // The libraries are checked as one text, so a clash where one ends and the next begins shows
    // up as well as an error inside one of them.
    EXPECT_EQ(ErreurNodeCheck(ScriptsTableaux()), QString());
}

// Each case fills the fields, registers two groups, checks page 2 and reads back the verdict, the
// displayed total, the focused field and the alerts.
TEST(ScriptsTableaux, ConstantSumChecksTheTotal)
{
    SKIP_SANS_OUTIL("node");
    struct Cas
    {
        const char* nom;
        // Typed into Q4, Q5 and Q6 in that order; an empty string leaves the field blank.
        QStringList valeurs;
        const char* appel; // after the fields Q4, Q5, Q6 and the reference Q7
        // Value of Q7, which only counts when the call names that field.
        const char* reference;
        // Return value of verifRepartitions, a bar, then the total shown in the span.
        const char* resultat;
        // Expected alerts joined by line breaks; empty means that none may be raised.
        const char* alerte;
        // Name of the field that holds the focus afterwards, empty when no named element has it.
        const char* focus;
    };
    // The less obvious rows: with Q7 at 12, 10 + 2 passes although the call says 100, because the
    // reference replaces the fixed total. With Q7 empty, 50 + 50 passes although the call says 40.
    // 12,5 + 87.5 gives 100, so comma and point are both read as decimal marks.
    const Cas cas[] = {
        {"30/30/40", {"30", "30", "40"}, "100,2,true,false,\"\"", "", "true|100", "", ""},
        {"30/30 short",
         {"30", "30", ""},
         "100,2,true,false,\"\"",
         "",
         "false|60",
         "Le total doit faire 100",
         ""},
        {"60/50 over",
         {"60", "50", ""},
         "100,2,false,false,\"\"",
         "",
         "false|110",
         "Le total doit faire 100",
         "Q5"},
        {"empty obligatory", {"", "", ""}, "100,2,true,false,\"\"", "", "true|0", "", ""},
        {"empty reference", {"50", "50", ""}, "40,2,false,true,\"Q7\"", "", "true|100", "", ""},
        {"reference 12", {"10", "2", ""}, "100,2,false,true,\"Q7\"", "12", "true|12", "", ""},
        {"decimal comma", {"12,5", "87.5", ""}, "100,2,false,false,\"\"", "", "true|100", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString corps = QStringLiteral("<form name=\"MRLFLD\">");
        // 4 + i yields the names Q4 to Q6. value(i) returns an empty string past the end of the
        // list, so a shorter list would simply leave fields blank.
        for (int i = 0; i < 3; ++i)
            corps += QStringLiteral("<input name=\"Q%1\" value=\"%2\">").arg(4 + i).arg(c.valeurs.value(i));
        corps += QStringLiteral("<input name=\"Q7\" value=\"%1\"></form><span id=\"repart_10\"></span>")
                     .arg(QLatin1String(c.reference));
        // The second group is registered for page 3 and must stay out of the check of page 2: in
        // the first case Q6 holds 40, not 5, and the verdict is still true with no alert. The
        // focus is read after the check, since the check may move it; the body has no name and so
        // reads as empty.
        const QString expression =
            QStringLiteral(
                "Add_ElementRepart(\"repart_10\",new Array(\"Q4\",\"Q5\",\"Q6\"),%1);"
                "Add_ElementRepart(\"repart_11\",new Array(\"Q6\"),5,3,true,false,\"\");"
                "SetRepartitionPage(2);"
                "var r=verifRepartitions(2);"
                "var f=document.activeElement&&document.activeElement.name?document.activeElement.name:'';"
                "r+'|'+document.getElementById('repart_10').innerHTML+'|'+f")
                .arg(QLatin1String(c.appel));
        const TResultatDom r = Execute(corps, expression);
        // "false|110|Q5" splits into verdict, total and focus. The size is asserted because the
        // parts are indexed just below.
        const QStringList parts = r.result.split(u'|');
        ASSERT_EQ(parts.size(), 3) << r.result.toStdString();
        EXPECT_EQ(parts[0] + u'|' + parts[1], QLatin1String(c.resultat));
        EXPECT_EQ(parts[2], QLatin1String(c.focus));
        EXPECT_EQ(Alertes(r).join(u'\n'), QLatin1String(c.alerte));
    }
}

TEST(ScriptsTableaux, LineColoursSkipHiddenAndSeparatorRows)
{
    SKIP_SANS_OUTIL("node");
    // Title row, plain row, separator, hidden row, two plain rows. The separator has no id, so it
    // does not appear in the colours read back.
    const QString corps =
        QStringLiteral("<table id=\"TB_10\"><tr id=\"t\"><td>titre</td></tr><tr id=\"a\"><td>a</td></tr>"
                       "<tr dvssep=\"1\"><td></td></tr><tr id=\"b\" style=\"display:none\"><td>b</td></tr>"
                       "<tr id=\"c\"><td>c</td></tr><tr id=\"d\"><td>d</td></tr></table>");
    // An uncoloured row gives an empty string, hence the adjacent commas in the expected text.
    // Without a header, a counts 1 and takes the second colour, c counts 2 and takes the first, d
    // counts 3 and takes the second. Had hidden b been counted, c and d would swap colours.
    const QString couleurs = QStringLiteral("['t','a','b','c','d'].map(function(i){return "
                                            "document.getElementById(i).style.backgroundColor;}).join(',')");
    // Without a header the walk starts at the second row, counted from 1.
    EXPECT_EQ(Execute(corps,
                      QStringLiteral("TableLineColor('TB_10','FF0000','0000FF',true,false,'FFFFFF',false);") +
                          couleurs)
                  .result,
              QStringLiteral(",rgb(0, 0, 255),,rgb(255, 0, 0),rgb(0, 0, 255)"));
    // With one, the first row is coloured too and the count starts one higher.
    EXPECT_EQ(
        Execute(corps, QStringLiteral("TableLineColor('TB_10','FF0000','0000FF',true,true,'FFFFFF',false);") +
                           couleurs)
            .result,
        QStringLiteral("rgb(255, 0, 0),rgb(0, 0, 255),,rgb(255, 0, 0),rgb(0, 0, 255)"));
}

TEST(ScriptsTableaux, SortAndRotationKeepEveryRow)
{
    SKIP_SANS_OUTIL("node");
    const QString corps = QStringLiteral("<table><tr id=\"line_10_2\"><td id=\"col_10_2\">b</td></tr><tr "
                                         "id=\"line_10_3\"><td id=\"col_10_3\">a</td>"
                                         "</tr><tr id=\"line_10_4\"><td id=\"col_10_4\">c</td></tr></table>");
    // The tag lookup returns a collection without a map method, so the array's own is borrowed.
    // The result is the row letters in page order, "bac" before any call.
    const QString ordre = QStringLiteral("Array.prototype.map.call(document.getElementsByTagName('tr'),"
                                         "function(r){return r.textContent;}).join('')");
    EXPECT_EQ(
        Execute(corps, QStringLiteral("SortTbl([[\"line_10_2\",\"col_10_2\"],[\"line_10_3\",\"col_10_3\"],"
                                      "[\"line_10_4\",\"col_10_4\"]]);") +
                           ordre)
            .result,
        QStringLiteral("abc"));
    // The highest draw the random source can give picks the last row of the
    // pool; missing ids draw nothing.
    for (const char* tirage : {"0", "0.999999", "0.5"}) {
        SCOPED_TRACE(tirage);
        // Passed as `avant`, so the fixed draw is already installed when the libraries load.
        const QString stub = QStringLiteral("Math.random=function(){return %1;};").arg(QLatin1String(tirage));
        const QString r =
            Execute(corps,
                    QStringLiteral("RotationTbl(['line_10_2','absent','line_10_3','line_10_4','autre']);") +
                        ordre,
                    stub)
                .result;
        // Only the set of letters matters here: sorted, it must give "abc", which shows that no
        // row was lost or doubled whatever the draw. The unsorted order is kept for the failure
        // message.
        QString trie = r;
        std::sort(trie.begin(), trie.end());
        EXPECT_EQ(trie, QStringLiteral("abc")) << r.toStdString();
    }
    // With three rows the draw picks the third, c; of the two left it picks the second, a; b
    // remains, hence "cab".
    EXPECT_EQ(Execute(corps, QStringLiteral("RotationTbl(['line_10_2','line_10_3','line_10_4']);") + ordre,
                      QStringLiteral("Math.random=function(){return 0.999999;};"))
                  .result,
              QStringLiteral("cab"));
}

TEST(ScriptsTableaux, FlashBridgeSendsTheAnswersGiven)
{
    SKIP_SANS_OUTIL("node");
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input name=\"NBINDIV\" value=\"7\"><input name=\"Q4R1\" value=\"12\">"
        "<input name=\"Q4R2\" value=\"\"><input name=\"Q4R3\" value=\"7\"><input name=\"Q5R1\" value=\"3\">"
        "<input name=\"Q6R1\" value=\"\"></form><embed name=\"flash_10\">");
    // Gives the embed element a SetVariable that stores what it receives in f.vars. It has to run
    // before the init call, and it declares the f that the expressions read afterwards.
    const QString film = QStringLiteral("var f=document.getElementsByName('flash_10')[0];f.vars={};"
                                        "f.SetVariable=function(n,v){this.vars[n]=v;};");
    // Q4R1 to Q4R3 hold 12, nothing and 7: the blank answer is left out, giving "12;7".
    EXPECT_EQ(
        Execute(corps, film + QStringLiteral("init_flashShelfEx('flash_10','flash_10.xml','Q4',3);"
                                             "[f.vars.strDejaCliquees,f.vars.svNBINDIV,f.vars.svFichierXML]"
                                             ".join('|')"))
            .result,
        QStringLiteral("12;7|7|flash_10.xml"));
    // Here each question keeps its place: Q5R1 gives 3, Q6R1 is blank and Q9 has no field at all,
    // so two empty slots follow and the text is "3;;".
    EXPECT_EQ(Execute(corps, film + QStringLiteral("init_flashTabEx('flash_10','flash_10.xml','Q5;Q6;Q9',1);"
                                                   "f.vars.strDejaCliquees"))
                  .result,
              QStringLiteral("3;;"));
    // A movie that refuses its variables is left alone.
    EXPECT_EQ(Execute(corps, QStringLiteral("var f=document.getElementsByName('flash_10')[0];"
                                            "f.SetVariable=function(){throw new Error('x');};"
                                            "String(FlashSVCommun(f))+String(FlashSVCommun(null))"))
                  .result,
              QStringLiteral("falsefalse"));
    // The second piece names the field and the third is the value written there, replacing the 12
    // it started with.
    EXPECT_EQ(
        Execute(corps, QStringLiteral("ReponseFromShelf('x|Q4R1|5');document.MRLFLD.Q4R1.value")).result,
        QStringLiteral("5"));
}

namespace {

// A sequence of three questions: Q1 takes one answer, Q2 two, Q3 one. The
// clock is a queue the test runs by hand.
const char* const kCorpsSequence =
    "<form name=\"MRLFLD\"><input name=\"Q1\" value=\"1\"><input name=\"Q1R1\" value=\"\">"
    "<input name=\"Q2\" value=\"2\"><input name=\"Q2R1\" value=\"\"><input name=\"Q2R2\" value=\"\">"
    "<input name=\"Q3\" value=\"1\"><input name=\"Q3R1\" value=\"\"></form>"
    "<div id=\"IdxZone10\"><div id=\"IdxQ1\" dvsQ=\"Q1\">un</div><div id=\"IdxQ2\" dvsQ=\"Q2\">deux</div>"
    "<div id=\"IdxQ3\" dvsQ=\"Q3\">trois</div><div id=\"IdxR1_10\">A</div><div id=\"IdxR2_10\">B</div>"
    "<span id=\"IdxA_10\"></span><img id=\"IdxC_10\"></div>";

// Delays are ignored and callbacks run in the order they were queued, including those queued while
// Avance is running. The limit of 1000 ends the loop if a callback keeps rearming itself.
// Callbacks must be functions, not strings of code.
const char* const kHorlogeManuelle =
    "var Attente=[];window.setTimeout=function(f,d){Attente.push(f);return Attente.length;};"
    "function Avance(){var n=0;while(Attente.length>0&&n<1000){var f=Attente.shift();f();n++;}}";

// Etat reads the state that hangs on the zone element, so initTabSeq has to come first. It gives
// the current question or a dash, the counter text, then the four answers, as in "IdxQ2 2 / 3
// 2,1,,".
const char* const kInitSequence =
    "initTabSeq('IdxZone10','IdxA_10','IdxC_10',['IdxQ1','IdxQ2','IdxQ3'],['IdxR1_10','IdxR2_10']);"
    "function Etat(){var T=document.getElementById('IdxZone10').TableSeq;"
    "return (T.CurrentItem?T.CurrentItem.Id:'-')+' '+document.getElementById('IdxA_10').innerHTML+' '+"
    "[document.MRLFLD.Q1R1.value,document.MRLFLD.Q2R1.value,document.MRLFLD.Q2R2.value,"
    "document.MRLFLD.Q3R1.value].join(',');}";

} // namespace

TEST(ScriptsTableaux, SequenceMovesOnOncePerQuestion)
{
    SKIP_SANS_OUTIL("node");
    // The answer is written at once but the move to the next question waits for the timers: after
    // the first click Q1R1 holds 2 while IdxQ1 is still current, and only Avance brings IdxQ2.
    const QString etapes = QString::fromLatin1(kInitSequence) +
                           QStringLiteral("var e=[Etat()];"
                                          "SelectRep('IdxZone10',2);e.push(Etat());"
                                          // A click during the fade changes nothing.
                                          "SelectRep('IdxZone10',1);e.push(Etat());"
                                          "Avance();e.push(Etat());"
                                          "SelectRep('IdxZone10',1);Avance();e.push(Etat());"
                                          "SelectRep('IdxZone10',2);Avance();e.push(Etat());"
                                          "SelectRep('IdxZone10',1);Avance();e.push(Etat());"
                                          "e.join('|')");
    const TResultatDom r =
        Execute(QString::fromLatin1(kCorpsSequence), etapes, QString::fromLatin1(kHorlogeManuelle));
    EXPECT_EQ(r.result.split(u'|'),
              QStringList({QStringLiteral("IdxQ1 1 / 3 ,,,"), QStringLiteral("IdxQ1 1 / 3 2,,,"),
                           QStringLiteral("IdxQ1 1 / 3 2,,,"), QStringLiteral("IdxQ2 2 / 3 2,,,"),
                           // The second question takes two answers: it stays after the first.
                           QStringLiteral("IdxQ2 2 / 3 2,1,,"), QStringLiteral("IdxQ3 3 / 3 2,1,2,"),
                           // After the last question none is current; the counter keeps its text.
                           QStringLiteral("- 3 / 3 2,1,2,1")}));
}

TEST(ScriptsTableaux, StudyCopyOfTheSequenceScriptReplacesTheBuiltInOne)
{
    QTemporaryDir dossier;
    // This setting outlives the test, so it is held only while doc is built and reset before any
    // assertion can end the test. Later tests then do not inherit a folder that is about to be
    // deleted.
    SetDossierBaseDocument(dossier.path() + QLatin1Char('/'));
    TLDVNode doc;
    SetDossierBaseDocument(QString());
    TStringList integre;
    GenJvsTabHtml(doc, integre);
    // No study copy has been written yet, so this is the built-in script. The threshold only has
    // to set it apart from the two-line copy below.
    EXPECT_GT(integre.Count(), 50);

    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(doc.PathJavascript());
    // The name is appended directly, which relies on PathJavascript ending with a separator.
    QFile f(doc.PathJavascript() + QStringLiteral("TABHTML.JS"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("function initTabSeq(){}\r\nvar Propre=1;\r\n");
    // Closing flushes the text to disk; without it the emitter could read an empty or partial
    // file.
    f.close();
    TStringList propre;
    // The same document is used again with a fresh list, so the copy must be picked up even though
    // the built-in script was already served once.
    GenJvsTabHtml(doc, propre);
    // The copy replaces the built-in script entirely, with nothing merged in. The carriage returns
    // are gone and the final line break adds no empty third line.
    EXPECT_EQ(propre.ToQStringList(),
              QStringList({QStringLiteral("function initTabSeq(){}"), QStringLiteral("var Propre=1;")}));
}

TEST(ScriptsTableaux, RegisteredUnderThePageWriterNames)
{
    // The registry is shared, so it is emptied first: a name left by another test must not make a
    // check pass. It is emptied again at the end, which is always reached because the checks in
    // between do not stop the test.
    RetireTousEmetteursPages();
    EnregistreEmetteursScripts();
    for (const char* nom : {"GenJvsRepartition", "GenJvsCouleurLignes", "GenJvsSortTbl", "GenJvsRotationTbl",
                            "GenJvsFlashShelf", "GenJvsInitIEFlash", "GenJvsTabHtml"}) {
        SCOPED_TRACE(nom);
        EXPECT_TRUE(IsEmetteurPageEnregistre(QLatin1String(nom)));
    }
    RetireTousEmetteursPages();
}
