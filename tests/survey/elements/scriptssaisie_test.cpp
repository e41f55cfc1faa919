// The entry checks, the date scripts, the page dispatchers of the table and
// answer-control checks and the page globals, in small pages and in pages
// the writer generates.
#include "documentelements.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/ielementsxml.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/scriptsdates.h"
#include "survey/elements/scriptssaisie.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/scripts/controlesreponses.h"
#include "survey/scripts/globalespage.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsvaleurs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Globals that the generated functions read, placed ahead of them in the same script. The message
// texts are short so that expected results stay readable. The alert wrapper keeps a copy of each
// message in Alerte, where an expression can return it with its result, and then passes it on to
// the harness. The calendar objects open nothing: calendar1 keeps its arguments, and tcal
// registers itself by id and counts its toggles.
const char* const kMessagesSaisie =
    "var IsNetscapeLike=true,isMSIE=false,isSafari=false,TabDisabled=[];"
    "var CST_Mess_000='Max',CST_Mess_024='Min',CST_Mess_001='Entre',CST_Mess_002='et',CST_Mess_003='Chiffre',"
    "CST_Mess_013='Entier',CST_Mess_008='Format',CST_Mess_009='Heure',CST_Mess_004='JMA',CST_Mess_005='MJA',"
    "CST_Mess_006='AMJ',CST_Mess_007='Date';"
    "var Alerte=[];var "
    "alerteHarnais=window.alert;window.alert=function(m){Alerte.push(String(m));alerteHarnais(m);};"
    // The calendar script file beside the pages.
    "window.stop=function(){};"
    "var Cal=null;function calendar1(o,s,t){this.args=[o.name,s,t];Cal=this;}"
    "calendar1.prototype.popup=function(){this.ouvert=true;};"
    "var A_TCALDEF={},A_TCALS={};function tcal(o){this.o=o;this.n=0;A_TCALS[o.id]=this;}"
    "tcal.prototype.f_toggle=function(){this.n++;};tcal.prototype.f_showZoneId=function(){this.zone=true;};"
    "\n";

// Assembles a page whose script holds the globals above followed by the generated entry functions,
// and whose form MRLFLD holds the given fields. The functions work on field objects, so a test
// chooses its own field names in the markup.
QString PageSaisie(const QString& corps, bool clavier = false)
{
    TLDVNode doc;
    // Set before GenJvsCommun is given the document, since the option changes the script that is
    // written; FieldChecks compares both settings.
    doc.OptionDoc().UseClavierVirtuel = clavier;
    TStringList l;
    AjouteLignesScript(l, kMessagesSaisie);
    GenJvsCommun(doc, l);
    GenJvsIsDate(l);
    GenJvsGetDate(l);
    GenJvsLongueur(l);
    GenJvsSeuleChiffre(l);
    GenJvsEntre2nb(l, &doc);
    GenJvsRemplirText(l);
    GenJvsCalendrier(l);
    GenJvsVerifHeure(l);
    // The second argument is the word that replaces an ampersand, so A&B& becomes AetBet.
    GenJvsCheckEt(l, QStringLiteral("et"));
    GenJvsCheckText(l);
    return QStringLiteral("<html><head><script>") + l.ToQStringList().join(u'\n') +
           QStringLiteral("</script></head><body><form name=\"MRLFLD\">") + corps +
           QStringLiteral("</form></body></html>");
}

// One check run in the page. The pointers are borrowed: text built in a std::string has to outlive
// the call of VerifieSaisie.
struct CasSaisie
{
    const char* nom;
    // Script whose last value is the result; it may use F for the form and A() for the messages
    // joined by slashes.
    const char* expression;
    const char* attendu;
};

// Runs each case on its own load of the page, so field values and collected messages do not carry
// over from one case to the next. The array length is deduced from the argument, which must
// therefore be a real array and not a pointer.
template <size_t N> void VerifieSaisie(const QString& page, const CasSaisie (&cas)[N])
{
    for (const CasSaisie& c : cas) {
        SCOPED_TRACE(c.nom);
        const TResultatDom r =
            ExecuteDom(page, QStringLiteral("var F=document.MRLFLD;function A(){return Alerte.join('/');}") +
                                 QString::fromUtf8(c.expression));
        // Script errors are checked apart from the result, so that an exception is reported with
        // its own text and not just as a wrong value.
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result.toStdString(), std::string(c.attendu));
    }
}

} // namespace

TEST(ScriptsSaisie, FieldChecks)
{
    SKIP_SANS_OUTIL("node");
    // T takes the typed values, while L and U serve the dependent field case: index 1 selects b,
    // whose entry is b, Y, Z, so the first target T receives Y.
    const QString page = PageSaisie(QStringLiteral(
        "<input type=\"text\" name=\"T\"><input type=\"text\" name=\"U\">"
        "<select name=\"L\"><option value=\"a\">a</option><option value=\"b\">b</option></select>"));
    // An expected string holds the results, then the messages after the bar. An empty field passes
    // the length, digit, range and hour checks. For length, with maximum 10 and minimum 3, ab
    // gives Min 3. and eleven letters give Max 10. For digits, 12,5 is refused with 0 decimals and
    // accepted with 2. For hours, the bounds 10:15 and 10:30 are themselves accepted, 1045 fails
    // on its format, and 10:4 is padded to 10:04 and so fails on the range.
    const CasSaisie cas[] = {
        {"length",
         "function l(v){F.T.value=v;return longueur(F.T,10,3);}[l(''),l('ab'),l('abc'),l('abcdefghijk'),"
         "CheckText(F.T,20,0)].join(',')+'|'+A()",
         "true,false,true,false,true|Min 3./Max 10."},
        {"digits",
         "function s(v,d){F.T.value=v;return seulechiffre(F.T,d);}[s('12,5',0),s('12,5',2),s('12a',2),"
         "s('-12a',2),s('+7',0),s('',0),s('1.2,3',1)].join(',')+'|'+A()",
         "false,true,false,false,true,true,true|Entier/Chiffre/Chiffre"},
        {"range",
         "function e(v,d){F.T.value=v;return entre2nb(1,F.T,10,d);}[e('0',0),e('11',0),e('5,5',1),e('',0),"
         "e('5',0),entre2nb(1,null,10,0)].join(',')+'|'+A()",
         "false,false,true,true,true,true|Entre 1 et 10/Entre 1 et 10"},
        // "ab:cd" has the right shape and compares false everywhere.
        {"hours",
         "function h(v){F.T.value=v;return verifheure(F.T,0,15,10,0,30,10,'10:15','10:30');}"
         "[h('10:45'),h('10:10'),h('10:20'),h('1045'),h('10:4'),h(''),h('ab:cd'),h('10:30'),h('10:15')]"
         ".join(',')+'|'+A()",
         "false,false,true,false,false,true,true,true,true|Heure 10:15 et 10:30/Heure 10:15 et "
         "10:30/Format/Heure 10:15 et 10:30"},
        // One digit for the hour or the minute is padded, not refused.
        {"short hours",
         "function h(v){F.T.value=v;return verifheure(F.T,0,0,0,0,59,23,'00:00','23:59')+'='+F.T.value;}"
         "[h('8:30'),h('08:5'),h('8:5'),h('123:4')].join(',')+'|'+A()",
         "true=08:30,true=08:05,true=08:05,false=123:4|Heure 00:00 et 23:59"},
        {"ampersands", "F.T.value='A&B&';CheckEt(F.T);CheckEt(null);F.T.value", "AetBet"},
        {"dependent field",
         "F.L.selectedIndex=1;remplirText([[['a','X'],['b','Y','Z']]],F.L,[F.T,F.U]);F.T.value", "Y"},
    };
    VerifieSaisie(page, cas);
    // The virtual keyboard code must appear in the script only when the document asks for it, so
    // both settings are compared.
    EXPECT_FALSE(PageSaisie({}).contains(QStringLiteral("DeleteChar();")));
    EXPECT_TRUE(PageSaisie({}, true).contains(QStringLiteral("DeleteChar();")));
}

TEST(ScriptsSaisie, DateEntry)
{
    SKIP_SANS_OUTIL("node");
    // D is the field under test and D2 the other date. B carries its own start bound and initial
    // date as attributes: the bound replaces the one passed to VerifDate, and the initial date
    // becomes the selected day of the embedded calendar.
    const QString page = PageSaisie(QStringLiteral(
        "<input type=\"text\" name=\"D\"><input type=\"text\" name=\"D2\">"
        "<input type=\"text\" name=\"B\" dvsDateDeb=\"01/07/2020\" dvsInitDate=\"02/07/2020\">"));
    // The clock of the page is 15/01/2024.
    const char* init =
        "function I(v,t,n){F.D.value=v;Init_Date(F.D,1,1,2000,31,12,2030,'a','b',t,true,n,'D2',false);"
        "return F.D2.value;}";
    const std::string jours = std::string(init) +
                              "[I('28/02/2024',3,7),I('2024/02/28',1,7),I('02/28/2024',2,7),"
                              "I('31/12/2024',3,1)].join(',')";
    // The name ends in an underscore because auto is a keyword. Here the date is compared with
    // today through @AUTO, and interdit decides whether a refused date is also erased from the
    // field.
    const char* auto_ =
        "function C(v,interdit){F.D.value=v;Init_Date(F.D,1,1,2000,31,12,2030,'a','b',3,false,0,'',true,'',"
        "'<','Trop tot','@AUTO',0,interdit);return F.D.value;}";
    // Today being the 15th, the 10th is too early in both calls: the message appears twice, but
    // the value is erased only when interdit is true. The 20th passes and stays.
    const std::string aujourdhui = std::string(auto_) +
                                   "[C('10/01/2024',false),C('10/01/2024',true),C('20/01/2024',true)]"
                                   ".join(',')+'|'+A()";
    // The same "<" comparison, this time against the date in D2: 28 February comes before 1 March,
    // so the message is shown.
    const std::string champ =
        "F.D2.value='01/03/2024';F.D.value='28/02/2024';Init_Date(F.D,1,1,2000,31,12,2030,'a','b',3,"
        "false,0,'',true,'D2','<','Avant D2','',1,false);A()";
    // In the first case 15/06/2020 and the empty value pass. 15/06/2021 has a valid form but lies
    // outside the range, so its message names the bounds, while 31/02/2020 and 1/1/20 get the
    // format message of order 3. In the embedded calendar case c is the object made by the first
    // call, so a count of 2 at the end shows that a later call reached that same object and did
    // not replace it.
    const CasSaisie cas[] = {
        {"order 3 within 2020",
         "function V(v){F.D.value=v;return VerifDate(F.D,1,1,2020,31,12,2020,'01/01/2020',"
         "'31/12/2020',3);}[V('15/06/2020'),V('15/06/2021'),V('31/02/2020'),V('1/1/20'),V('')]"
         ".join(',')+'|'+A()",
         "true,false,false,false,true|Date 01/01/2020 et 31/12/2020/JMA/JMA"},
        {"other orders",
         "F.D.value='2020/06/15';var a=VerifDate(F.D,1,1,2020,31,12,2020,'x','y',1);F.D.value='06/15/2020';"
         "var b=VerifDate(F.D,1,1,2020,31,12,2020,'x','y',2);F.D.value='2020/13/15';"
         "[a,b,VerifDate(F.D,1,1,2020,31,12,2020,'x','y',1)].join(',')+'|'+A()",
         "true,true,false|AMJ"},
        {"start bound from the field",
         "F.B.value='15/06/2020';VerifDate(F.B,1,1,2020,31,12,2020,'01/01/2020',"
         "'31/12/2020',3)+'|'+A()",
         "false|Date 01/07/2020 et 31/12/2020"},
        // The other field is written in the field's own date order.
        {"days later", jours.c_str(), "06/03/2024,2024/03/06,03/06/2024,01/01/2025"},
        {"before today", aujourdhui.c_str(), "10/01/2024,,20/01/2024|Trop tot/Trop tot"},
        {"against another field", champ.c_str(), "Avant D2"},
        {"day parts",
         "var d=getDateStr('2020/06/15',1);[d.annee,d.mois,d.jour,ConvertDateStr2Num('',3)].join(',')",
         "2020,06,15,"},
        {"popup calendar",
         "Calendrier(F.D,'-',2);[Cal.args.join(','),Cal.year_scroll,Cal.time_comp,Cal.ouvert].join('|')",
         "D,-,2|true|false|true"},
        {"embedded calendar",
         "Calendrierembeded(F.B,'/',1,'c1','',false);var c=A_TCALS.c1;var a=c.n;"
         "Calendrierembeded(F.B,'/',1,'c1','',true);Calendrierembeded(F.B,'/',1,'c1','',false);"
         "[a,c.n,c.o.selected,c.o.controlname,A_TCALDEF.TypeDate].join('|')",
         "1|2|02/07/2020|B|1"},
    };
    // The strings behind jours, aujourdhui and champ are locals of this test, so their c_str()
    // pointers in the table are still valid here.
    VerifieSaisie(page, cas);
    // Seven days over the autumn clock change stay seven calendar days.
    const QByteArray tz = qgetenv("TZ");
    // The zone is set in the environment before the page runs. Paris leaves summer time on 27
    // October 2024, so 7 times 24 hours counted from midnight on the 25th would end at 23:00 on 31
    // October, one calendar day short.
    qputenv("TZ", "Europe/Paris");
    const TResultatDom r =
        ExecuteDom(page, QStringLiteral("var F=document.MRLFLD;F.D.value='25/10/2024';"
                                        "Init_Date(F.D,1,1,2000,31,12,2030,'a','b',3,true,7,'D2',false);"
                                        "F.D2.value"));
    // A null value means that TZ was unset, which differs from set but empty, so it is removed
    // rather than written back as an empty string.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    EXPECT_EQ(r.result, QStringLiteral("01/11/2024"));
}

namespace {

// Sets one answer-count control on the table start at `i`.
void ControleTableau(TLDVNode& doc, int i, const QString& message = {})
{
    // The index must be that of a table start; another element fails the cast. The assertion then
    // leaves this helper only, and the calling test goes on.
    auto* tableau = dynamic_cast<ITableauXML*>(doc.GetObjetDV(i));
    ASSERT_NE(tableau, nullptr);
    tableau->ControlesRepXML().Add();
    // The message belongs to the table as a whole. Left empty, it makes the generated call take
    // the table alone, as for Tab2, where Tab5 also gets "Trop".
    tableau->ControlesRepXML().MessagesControles = message;
}

// Strips the indentation so that the comparisons bear on the statements and their order, not on
// the layout.
QStringList LignesNettes(const TStringList& l)
{
    QStringList r;
    for (const QString& s : l.ToQStringList())
        r.append(s.trimmed());
    return r;
}

} // namespace

TEST(ControlesTableaux, DispatchersPerPage)
{
    RegisterElementsPage();
    TLDVNode doc;
    // Tables at 2 and 6 on page 2, at 11 on page 4; the one at 15 has no
    // control.
    ConstruitPage(doc, "Q P T( Q )T T( Q )T P Q P T( Q )T T( Q )T");
    // Counted from zero, the table starts of the pattern stand at 2, 5, 11 and 14, and the breaks
    // at 1, 8 and 10 put the last two on page 4. The assertion guards the indexes used below.
    ASSERT_EQ(doc.GetObjetDV(11)->NoPage(), 4);
    ControleTableau(doc, 2);
    ControleTableau(doc, 5, QStringLiteral("Trop"));
    ControleTableau(doc, 11);
    TStringList l;
    GenJvsVerifTableaux(l, &doc);
    // Calls of one page are joined by && in document order, so in the browser a table that fails
    // keeps the next one from being tested. Page 3 has no table, and the table at 14 has no
    // control: neither leaves a trace.
    EXPECT_EQ(
        LignesNettes(l),
        QStringList({QStringLiteral("function verif_tableaux(LaPage){"), QStringLiteral("var result=true"),
                     QStringLiteral("if (LaPage==2) {"),
                     QStringLiteral("result = (verif_un_tableau(Tab2)) && (verif_un_tableau(Tab5,\"Trop\"))"),
                     QStringLiteral("}"), QStringLiteral("if (LaPage==4) {"),
                     QStringLiteral("result = (verif_un_tableau(Tab11))"), QStringLiteral("}"),
                     QStringLiteral("return result"), QStringLiteral("}")}))
        << l.ToQStringList().join(u'\n').toStdString();
    TLDVNode sans;
    ConstruitPage(sans, "Q P T( Q )T");
    TStringList vide;
    GenJvsVerifTableaux(vide, &sans);
    // With no control in the document the function is still written and returns true, so its
    // callers need no special case.
    EXPECT_EQ(LignesNettes(vide), QStringList({QStringLiteral("function verif_tableaux(LaPage){"),
                                               QStringLiteral("var result=true"),
                                               QStringLiteral("return result"), QStringLiteral("}")}));
    SKIP_SANS_OUTIL("node");
    // This checks syntax alone, so verif_un_tableau and the Tab objects need not be defined.
    EXPECT_EQ(ErreurNodeCheck(l.ToQStringList().join(u'\n')), QString());
}

TEST(ControlesTableaux, GeneralControlsTestTheirField)
{
    RegisterElementsPage();
    TLDVNode doc;
    ConstruitPage(doc, "Q C C P Q");
    // The two C elements differ only by this answer type, which changes the field the control
    // reads: R1 for the first, R3 for this one.
    ElementA<TDVQuali>(doc, 2)->FRepQuali = TTypeRepQuali::tqIllimite;
    // Index 3 is the page break, which gets no control.
    for (int i : {0, 1, 2, 4}) {
        TControlParTypeItem* item = doc.GetObjetDV(i)->Controles().Add();
        item->ValDest = TVariant::FromInt(2);
    }
    TStringList l;
    GenJvsVerifCtrlGen(l, &doc);
    // Fields are named after the question number and control objects after the element index. The
    // two differ, so the numbers are read from the document instead of being written into the
    // expected text.
    const QString n0 = QString::number(doc.GetObjetDV(0)->NoVulQuestion());
    const QString n1 = QString::number(doc.GetObjetDV(1)->NoVulQuestion());
    const QString n2 = QString::number(doc.GetObjetDV(2)->NoVulQuestion());
    const QString n4 = QString::number(doc.GetObjetDV(4)->NoVulQuestion());
    EXPECT_EQ(LignesNettes(l),
              QStringList({QStringLiteral("function verif_CtrlGen(LaPage,LaForm){"),
                           QStringLiteral("var result=true"), QStringLiteral("if (LaPage==1) {"),
                           QStringLiteral("result = (Verif_ObjCtrlGen(LaForm.Q%1,ObjCtrlGen0)) && "
                                          "(Verif_ObjCtrlGen(LaForm.Q%2R1,ObjCtrlGen1)) && "
                                          "(Verif_ObjCtrlGen(LaForm.Q%3R3,ObjCtrlGen2))")
                               .arg(n0, n1, n2),
                           QStringLiteral("}"), QStringLiteral("if (LaPage==2) {"),
                           QStringLiteral("result = (Verif_ObjCtrlGen(LaForm.Q%1,ObjCtrlGen4))").arg(n4),
                           QStringLiteral("}"), QStringLiteral("return result"), QStringLiteral("}")}))
        << l.ToQStringList().join(u'\n').toStdString();
}

namespace {

// The "var" lines of the generated page's script.
QStringList GlobalesPage(TTypeExploitation exploitation, bool communPartage, int listes)
{
    // Generates a small survey in a temporary folder and returns the script lines of its first
    // page that start with "var ", in page order. The folder is deleted on return, so the lines
    // are copied out before that.
    QTemporaryDir dir;
    RegisterElementsPage();
    EnregistreEmetteursPages();
    // The shared common file sits in the installation's script folder, here
    // a temporary one (the document takes it when it is made).
    if (communPartage)
        SetDossierBaseDocument(dir.path());
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q");
    // Each list added here is expected to give one LstCtrlRep variable, numbered from 1.
    for (int i = 0; i < listes; ++i)
        doc.LstControl().Add();
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    // The survey file is created empty: its path tells the document where it lives, and the pages
    // are later looked for in the same folder.
    QFile f(fichier);
    (void)f.open(QIODevice::WriteOnly);
    f.close();
    doc.SetFichier(fichier);
    // Keeps the scripts inside the page, where the variables are read back.
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(exploitation);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    if (communPartage) {
        // The path comes from the document's options, so it is asked for after the answer mode is
        // set. Backslashes are turned round so that the folder can be created and the prefix
        // compared on this platform.
        QString commun = doc.OptionDoc().MrlfldCommonJs();
        commun.replace(u'\\', u'/');
        QDir().mkpath(QFileInfo(commun).path());
        QFile c(commun);
        (void)c.open(QIODevice::WriteOnly);
        // Makes sure the file was created under the temporary folder and not in a real
        // installation.
        EXPECT_TRUE(commun.startsWith(dir.path())) << commun.toStdString();
    }
    doc.GenereHTML(-1, false);
    // The base folder and the registered emitters outlast the document, so both are reset before
    // the early return below and do not reach the next test.
    SetDossierBaseDocument(QString());
    RetireTousEmetteursPages();
    QStringList pages = QDir(dir.path()).entryList({QStringLiteral("*.HTM")}, QDir::Files);
    // An empty result makes the size assertions or the searches of the callers fail.
    if (pages.isEmpty())
        return {};
    QFile p(dir.filePath(pages.first()));
    (void)p.open(QIODevice::ReadOnly);
    QStringList vars;
    // The match is at the first column, so indented variables inside functions are left out.
    for (const QString& ligne : QString::fromUtf8(p.readAll()).split(u'\n'))
        if (ligne.startsWith(QLatin1String("var ")))
            vars.append(ligne.trimmed());
    return vars;
}

} // namespace

TEST(GlobalesPage, InTheirOrder)
{
    TStringList vide, script;
    GenJvsVariablesGlobales(vide, script);
    // With no page lines to work from, no variable is written.
    EXPECT_EQ(script.Count(), 0);

    const QStringList cgi = GlobalesPage(TTypeExploitation::teCGI, false, 2);
    ASSERT_GT(cgi.size(), 10);
    EXPECT_EQ(cgi.mid(0, 3),
              QStringList({QStringLiteral("var ObjCaller = []"), QStringLiteral("var ObjSelect = null"),
                           QStringLiteral("var isFireFox = (navigator.userAgent.indexOf(\"Firefox\")>0);")}));
    const int tab = cgi.indexOf(QStringLiteral("var TabDisabled = [];"));
    // indexOf gives -1 when the line is missing, and the line before this one is read next, so the
    // position must be above 0.
    ASSERT_GT(tab, 0);
    EXPECT_TRUE(cgi[tab - 1].startsWith(
        QLatin1String("var IsMobile = (navigator.userAgent.match(/(android|iphone|")));
    // These four lines have a fixed order, and the message texts begin right after them.
    EXPECT_EQ(cgi.mid(tab, 4), QStringList({QStringLiteral("var TabDisabled = [];"),
                                            QStringLiteral("var CBEmptyString=\"---------------\""),
                                            QStringLiteral("var FLASH_VERSION=\"9.0.28\""),
                                            QStringLiteral("var FileSizeMax=1048576")}));
    EXPECT_TRUE(cgi[tab + 4].startsWith(QLatin1String("var CST_Mess_000=")));
    // The control lists follow the last message text directly, which the line before the first
    // list shows.
    const int liste = cgi.indexOf(QStringLiteral("var LstCtrlRep1"));
    ASSERT_GT(liste, tab + 4);
    EXPECT_TRUE(cgi[liste - 1].startsWith(QLatin1String("var CST_Mess_")));
    EXPECT_EQ(cgi[liste + 1], QStringLiteral("var LstCtrlRep2"));
    EXPECT_FALSE(cgi.contains(QStringLiteral("var MailSend=false")));

    const QStringList mail = GlobalesPage(TTypeExploitation::teEMail, false, 1);
    // The mail flag comes right after the last control list. If both lines were missing the
    // comparison would be -1 with 0, so the check cannot pass by accident.
    EXPECT_EQ(mail.indexOf(QStringLiteral("var MailSend=false")),
              mail.indexOf(QStringLiteral("var LstCtrlRep1")) + 1);
    // With no control list the mail flag is still declared in this mode.
    EXPECT_TRUE(GlobalesPage(TTypeExploitation::teEMailSite, false, 0)
                    .contains(QStringLiteral("var MailSend=false")));

    const QStringList partage = GlobalesPage(TTypeExploitation::teCGI, true, 0);
    ASSERT_GT(partage.size(), 9);
    // When the common file is present, the browser flags are copied from its NavigMrl object
    // instead of being worked out from the user agent, and IsMobile is a plain false.
    EXPECT_EQ(partage.mid(2, 7), QStringList({QStringLiteral("var isFireFox = NavigMrl.isFireFox;"),
                                              QStringLiteral("var isMSIE = NavigMrl.isMSIE;"),
                                              QStringLiteral("var isMSIEAllVers = NavigMrl.isMSIEAllVers;"),
                                              QStringLiteral("var IsNetscapeLike = NavigMrl.isNetscapeLike;"),
                                              QStringLiteral("var isSafari =  NavigMrl.isSafari;"),
                                              QStringLiteral("var isChrome =  NavigMrl.isChrome;"),
                                              QStringLiteral("var IsMobile = false")}));
}

TEST(GlobalesPage, EveryAnswerModeCompiles)
{
    SKIP_SANS_OUTIL("node");
    // Runs the whole generation once for each answer mode. The trace prints the number of the mode
    // that fails.
    for (TTypeExploitation e :
         {TTypeExploitation::teNone, TTypeExploitation::teEMail, TTypeExploitation::teCGI,
          TTypeExploitation::teJava, TTypeExploitation::teEMailSite, TTypeExploitation::teCAMI}) {
        SCOPED_TRACE(static_cast<int>(e));
        // A new folder for each mode keeps pages of an earlier pass out of the listing below.
        QTemporaryDir dir;
        RegisterElementsPage();
        EnregistreEmetteursPages();
        TLDVNode doc;
        ConstruitPage(doc, "Q P Q");
        doc.LstControl().Add();
        const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        doc.SetFichier(fichier);
        doc.SetGenJavaExterieur(false);
        doc.OptionDoc().SetParamExploit(e);
        doc.OptionDoc().IsDocSubmit = true;
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.GenereHTML(-1, false);
        // Done before the assertions on the pages, so that a failure there does not leave the
        // emitters registered.
        RetireTousEmetteursPages();
        QStringList pages;
        // Full paths are gathered for all the pages, because the final check reads each of them
        // and not just the first.
        for (const QString& p : QDir(dir.path()).entryList({QStringLiteral("*.HTM")}, QDir::Files))
            pages.append(dir.filePath(p));
        ASSERT_FALSE(pages.isEmpty());
        QFile premiere(pages.first());
        ASSERT_TRUE(premiere.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(premiere.readAll());
        // These functions are expected whatever the answer mode.
        for (const char* fonction :
             {"function getTypeObjet(", "function CallSuggest(", "function FenetrePopup(",
              "function DelIndiv(", "function ObjCtrlRep(", "function verif_CtrlRep(", "function longueur(",
              "function Init_Date(", "function CheckUpload(", "function verifheure(",
              "function GetTestDocSubmit("})
            EXPECT_TRUE(texte.contains(QLatin1String(fonction))) << fonction;
        // Comparing two booleans checks both sides: the function is present in the mail modes and
        // absent from the others.
        EXPECT_EQ(texte.contains(QStringLiteral("function TestSendMail(")),
                  e == TTypeExploitation::teEMail || e == TTypeExploitation::teEMailSite);
        EXPECT_EQ(texte.contains(QStringLiteral("function showHideLayers(")), e == TTypeExploitation::teCGI);
        EXPECT_EQ(texte.contains(QStringLiteral("function remplirText(")), e == TTypeExploitation::teCGI);
        EXPECT_EQ(ErreursScriptsPages(pages).toStdString(), "");
    }
}
