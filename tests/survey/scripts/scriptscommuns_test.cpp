// The message globals and the common function library of the page script,
// compiled and run in a small page.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tlmsglanguesjvs.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/etatpage.h"
#include "survey/scripts/messagesjvs.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsvaleurs.h"
#include "survey/scripts/verifavtsubmit.h"
#include "survey/scripts/verifoblig.h"
#include "survey/model/tdvpagehtml.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <QTemporaryDir>

namespace {

// Joins the shared libraries into one script, written for an empty document and an empty page set.
// The writers for leaving the page, saving its number and changing the language are not in it;
// tests that need those add them.
QString ScriptCommunEssai()
{
    TLDVNode doc;
    TLDVPageHTML pages;
    TStringList l;
    GenJvsCommun(doc, l);
    GenJvsControles(l, pages);
    // These writers take only the list, so one braced list can hold them all; a writer that also
    // needs the document or the pages has to be called by itself, as above.
    for (auto emetteur : {GenJvsFormatSaisie, GenJvsValeurFlottant, GenJvsSetValeurObjet, GenJvsIsDate, GenJvsGetDate,
                          GenJvsGetHeure, GenJvsEditValeur, GenJvsCookies, GenJvsReadPartTheme, GenJvsGetPWD,
                          GenJvsInitAideSaisie, GenJvsMasquageZone, GenJvsTestDocSubmit, GenJvsVerifRadioB,
                          GenJvsVerifValueMultiple, GenJvsVerifOrdonnees})
        emetteur(l);
    // The colour given here is the one that MandatoryTestsAndReminders reads back from a flagged
    // label, as rgb(255, 0, 0).
    GenJvsTraiteResult(l, QStringLiteral("#FF0000"));
    return l.ToQStringList().join(u'\n');
}

// The browser flags the page writer declares, then the libraries.
QString PageCommunEssai(const QString& corps, const QString& globales = {})
{
    // `globales` comes before the libraries in the same script element. Variables declared there
    // are ready for them, but a function of the same name is replaced by the library's, so a test
    // that wants its own version must assign it in the evaluated expression.
    return QStringLiteral("<html><head><script>var IsNetscapeLike=true;var isMSIE=false;var isSafari=false;\n") +
           globales + u'\n' + ScriptCommunEssai() + QStringLiteral("\n</script></head><body>") + corps +
           QStringLiteral("</body></html>");
}

// The value comes back as text, so the tests join several results into one string; null and
// undefined items of a joined array show as nothing between two separators. A script error fails
// the test but does not stop it.
QString EvalueCommun(const QString& corps, const QString& expression)
{
    const TResultatDom r = ExecuteDom(PageCommunEssai(corps), expression);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    return r.result;
}

} // namespace

TEST(MessagesPage, NamesAndDefaultLines)
{
    // The number is padded to three digits, and the same names appear in the scripts that use the
    // messages.
    EXPECT_EQ(GetNomMessageCST(7), QStringLiteral("CST_Mess_007"));
    EXPECT_EQ(GetNomMessageCST(14), QStringLiteral("CST_Mess_014"));
    TLMsgLanguesJvs messages;
    messages.Init();
    messages.SetLangueActive(QStringLiteral("FRA"));
    TStringList l;
    GenJvsMessagesLangue(l, messages);
    const QStringList lignes = l.ToQStringList();
    // One line for each message from 000 to 036, in order, so a line's index in the list is also
    // the message's number.
    ASSERT_EQ(lignes.size(), 37);
    EXPECT_EQ(lignes[0], QStringLiteral("CST_Mess_000=\"Le nombre de caractères maximum accepté est de\";"));
    EXPECT_EQ(lignes[14], QStringLiteral("CST_Mess_014=\"Veuillez remplir tous les champs obligatoires.\";"));
    EXPECT_EQ(lignes[36], QStringLiteral("CST_Mess_036=\"Veuillez patienter pendant le chargement de la séquence "
                                         "d'images.\";"));
}

TEST(MessagesPage, AwkwardTextCompilesAndReadsBack)
{
    // Each piece is awkward in its own way: the double quote and the backslash for the string
    // literal, the line end because a literal cannot span lines, and the closing tag because
    // written as it stands it would end the script element.
    const QString texte = QStringLiteral("Il a dit \"non\"\r\nfin </script> é \\ 'x'");
    TLMsgLanguesJvs messages;
    messages.Init();
    messages.SetLangueActive(QStringLiteral("FRA"));
    // Replaces message 3 of the active language, which the page then reads back as CST_Mess_003.
    messages.Active()->Put(3, texte);
    TStringList l;
    GenJvsMessagesLangue(l, messages);
    QString script;
    // The lines are bare assignments, such as CST_Mess_003="...";, so each is turned into a
    // declaration before the script is checked and run.
    for (const QString& ligne : l.ToQStringList())
        script += QStringLiteral("var ") + ligne + u'\n';
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
    const TResultatDom r =
        ExecuteDom(QStringLiteral("<html><head><script>") + script + QStringLiteral("</script></head><body></body></html>"),
                   QStringLiteral("JSON.stringify(CST_Mess_003)"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Line ends come back as one "\n".
    QString attendu = texte;
    attendu.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The value was returned as JSON text so that quotes and line ends survive the trip.
    // QJsonDocument holds an array or an object at its root, hence the brackets around the single
    // string.
    EXPECT_EQ(QJsonDocument::fromJson(("[" + r.result + "]").toUtf8()).array().at(0).toString(), attendu);
}

TEST(ScriptCommun, SharedFileReplacesIt)
{
    // The shared file sits in the installation's script folder, here a
    // temporary one.
    QTemporaryDir dir;
    // The base folder is global. It is set only while the document is built and its path read,
    // then reset before the first assertion that can leave the test, so other tests do not inherit
    // the temporary folder.
    SetDossierBaseDocument(dir.path());
    TLDVNode doc;
    QString fichier = doc.OptionDoc().MrlfldCommonJs();
    SetDossierBaseDocument(QString());
    // QTemporaryDir gives its path with forward slashes; the option's path is brought to the same
    // form before the comparison and before the folders are created.
    fichier.replace(u'\\', u'/');
    ASSERT_TRUE(fichier.startsWith(dir.path())) << fichier.toStdString();
    // While the file does not exist the library goes into the page itself; this count shows that
    // the empty list at the end comes from the file.
    TStringList avant;
    GenJvsCommun(doc, avant);
    EXPECT_GT(avant.Count(), 0);
    QDir().mkpath(QFileInfo(fichier).path());
    // An empty file is enough: its presence decides, not its content.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TStringList l;
    GenJvsCommun(doc, l);
    EXPECT_EQ(l.Count(), 0);
}

TEST(ScriptCommun, EachLibraryCompiles)
{
    SKIP_SANS_OUTIL("node");
    TLDVNode doc;
    TLDVPageHTML pages;
    // The name is only for the trace. Writers that need the document or the pages are wrapped in
    // lambdas that hold them by reference, which works because both outlive the table.
    const std::pair<const char*, std::function<void(TStringList&)>> emetteurs[] = {
        {"commun", [&](TStringList& l) { GenJvsCommun(doc, l); }},
        {"controles", [&](TStringList& l) { GenJvsControles(l, pages); }},
        {"format", GenJvsFormatSaisie},
        {"flottant", GenJvsValeurFlottant},
        {"setvaleur", GenJvsSetValeurObjet},
        {"isdate", GenJvsIsDate},
        {"date", GenJvsGetDate},
        {"heure", GenJvsGetHeure},
        {"edition", GenJvsEditValeur},
        {"cookies", GenJvsCookies},
        {"parties", GenJvsReadPartTheme},
        {"retour", GenJvsDisableBack},
        {"pwd", GenJvsGetPWD},
        {"aide", GenJvsInitAideSaisie},
        {"masquage", GenJvsMasquageZone},
        {"envoi unique", GenJvsTestDocSubmit},
        {"quitter", [&](TStringList& l) { GenJvsUnLoadPage(doc, pages, l); }},
        {"avant quitter", [&](TStringList& l) { GenJvsBeforeUnLoadPage(doc, l); }},
        {"numero", [&](TStringList& l) { GenJvsSaveNumPage(doc, l); }},
        {"langue", [&](TStringList& l) { GenJvsChangeLangue(doc, l); }},
        {"rappels", [&](TStringList& l) { GenJvsTraiteResult(l, QStringLiteral("#12AB34")); }},
        {"radio", GenJvsVerifRadioB},
        {"multiple", GenJvsVerifValueMultiple},
        {"rangs", GenJvsVerifOrdonnees}};
    for (const auto& [nom, emetteur] : emetteurs) {
        SCOPED_TRACE(nom);
        TStringList l;
        emetteur(l);
        // An empty script would pass the syntax check as well, so a writer must first have
        // produced something.
        EXPECT_GT(l.Count(), 0);
        // Each library is checked alone, for syntax only. A call to a function from another
        // library passes here and is exercised only by the tests that run the whole page.
        EXPECT_EQ(ErreurNodeCheck(l.ToQStringList().join(u'\n')), QString());
    }
}

TEST(ScriptCommun, HourParts)
{
    SKIP_SANS_OUTIL("node");
    // H1 holds the joined time while H1_H and H1_M are the boxes on screen, told apart by their
    // dvsHour attribute. AUTRE has no such attribute and must not react to the arrows.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input type=\"hidden\" name=\"H1\">"
        "<input type=\"text\" name=\"H1_H\" dvsHour=\"H\"><input type=\"text\" name=\"H1_M\" dvsHour=\"M\">"
        "<input type=\"text\" name=\"AUTRE\"></form>");
    struct Cas
    {
        const char* nom;
        const char* expression;
        const char* attendu;
    };
    // SelectedObjHour comes first because it tells upHour and downHour which box to change. Values
    // wrap within the box: hour 23 goes up to 00 and minute 00 down to 59. An empty box counts as
    // zero, so it goes up to 01 and down to 23. In the last case a third character, "7", is
    // carried over: the hour keeps "12", the minute takes "7" and the focus.
    const Cas cas[] = {
        {"up 23", "F.H1_H.value='23';F.H1_M.value='10';SelectedObjHour(F.H1_H);upHour('H1','H1_H','H1_M');"
                  "F.H1_H.value+'|'+F.H1.value",
         "00|00:10"},
        {"down minutes 00", "F.H1_M.value='00';SelectedObjHour(F.H1_M);downHour('H1','H1_H','H1_M');F.H1_M.value",
         "59"},
        {"up empty", "F.H1_H.value='';SelectedObjHour(F.H1_H);upHour('H1','H1_H','H1_M');F.H1_H.value", "01"},
        {"down empty hour", "F.H1_H.value='';SelectedObjHour(F.H1_H);downHour('H1','H1_H','H1_M');F.H1_H.value",
         "23"},
        {"up 59 minutes", "F.H1_M.value='59';SelectedObjHour(F.H1_M);upHour('H1','H1_H','H1_M');F.H1_M.value",
         "00"},
        {"part without marker left alone",
         "F.AUTRE.value='5';SelectedObjHour(F.AUTRE);upHour('H1','H1_H','H1_M');F.AUTRE.value", "5"},
        {"both parts empty", "F.H1_H.value='';F.H1_M.value='';getHourValue('H1','H1_H','H1_M');F.H1.value", ""},
        // One digit typed in a box is padded, as the time check wants two.
        {"one digit padded",
         "F.H1_H.value='8';F.H1_M.value='5';getHourValue('H1','H1_H','H1_M');var a=F.H1.value;"
         "F.H1_M.value='';getHourValue('H1','H1_H','H1_M');a+'|'+F.H1.value",
         "08:05|08:00"},
        {"split", "F.H1.value='08:55';setHourValue('H1','H1_H','H1_M');F.H1_H.value+'|'+F.H1_M.value", "08|55"},
        // Keys: "3" after "2" fits an hour, "4" does not; a minute part reaches 59.
        {"typed keys",
         "function k(o,v,c){o.value=v;var e={which:c.charCodeAt(0),keyCode:c.charCodeAt(0),refuse:false,"
         "preventDefault:function(){this.refuse=true;}};SaisieHeure(o,e);return e.refuse?'non':'oui';}"
         "[k(F.H1_H,'2','3'),k(F.H1_H,'2','4'),k(F.H1_M,'2','4'),k(F.H1_M,'5','9'),k(F.H1_M,'6','0'),"
         "k(F.H1_H,'','a')].join(',')",
         "oui,non,oui,oui,non,non"},
        {"third character moves on",
         "var e={which:55,keyCode:55,preventDefault:function(){}};F.H1_H.value='123';SaisieHeure(F.H1_H,e);"
         "F.H1_H.value+'|'+F.H1_M.value+'|'+(document.activeElement==F.H1_M)",
         "12|7|true"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The page is built anew for each case, so a box filled by one case is empty again in the
        // next.
        EXPECT_EQ(EvalueCommun(corps, QStringLiteral("var F=document.MRLFLD;") + QLatin1String(c.expression)),
                  QString::fromUtf8(c.attendu));
    }
}

TEST(ScriptCommun, SubmitOnceAndLookups)
{
    SKIP_SANS_OUTIL("node");
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input type=\"hidden\" name=\"SBMT\" value=\"0\">"
        "<input type=\"hidden\" name=\"NBINDIV\" value=\"3\">"
        "<input type=\"button\" name=\"B\"><input type=\"text\" name=\"CACHE\" style=\"display:none\" disabled>"
        "<input type=\"text\" name=\"INACTIF\" disabled>"
        "<input type=\"radio\" name=\"Q1\" id=\"r1\" value=\"1\"><input type=\"radio\" name=\"Q1\" value=\"2\">"
        "<input type=\"text\" name=\"T\"></form>");
    // Two submits counted through the form's own submit.
    const TResultatDom r = ExecuteDom(
        PageCommunEssai(corps),
        QStringLiteral("var F=document.MRLFLD;var n=0;F.submit=function(){n++;};SubmitForm(F);SavePageOnClose();"
                       "[F.SBMT.value,n,getFormSubmitted(F)].join(',')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // SubmitForm sets SBMT to 1 and submits; the closing of the page then sees the mark and sends
    // nothing, so the count stays at 1.
    EXPECT_EQ(r.result, QStringLiteral("1,1,true"));
    // Closing twice also submits once, which shows that SavePageOnClose sets the mark itself and
    // does not only read it.
    EXPECT_EQ(EvalueCommun(corps, QStringLiteral("var F=document.MRLFLD;var n=0;F.submit=function(){n++;};"
                                                 "SavePageOnClose();SavePageOnClose();n")),
              QStringLiteral("1"));
    // A name shared by radios gives the first of them, an id works too, and an unknown name leaves
    // an empty place. The 7 is the field's index among the form's elements, from 0, with hidden
    // fields, buttons and each radio counted.
    EXPECT_EQ(EvalueCommun(corps, QStringLiteral("[FindElement('Q1').value,FindElement('r1').value,"
                                                 "FindElement('rien'),getTabIndex(document.MRLFLD.T)].join(',')")),
              QStringLiteral("1,1,,7"));
    // The buttons, the hidden and the disabled fields are passed over.
    EXPECT_EQ(EvalueCommun(corps, QStringLiteral("AutoFocus()+','+document.activeElement.value")),
              QStringLiteral("true,1"));
    // With nothing that can take the focus the function says so by returning false.
    EXPECT_EQ(EvalueCommun(QStringLiteral("<form name=\"MRLFLD\"><input type=\"hidden\" name=\"X\"></form>"),
                           QStringLiteral("AutoFocus()")),
              QStringLiteral("false"));
    // The list of disabled questions is written over the old value, not added to it: an empty list
    // clears "x", and two entries are joined by a bar.
    EXPECT_EQ(EvalueCommun(QStringLiteral("<form name=\"MRLFLD\"><input type=\"hidden\" name=\"QDISABLED\" value=\"x\">"
                                          "</form>"),
                           QStringLiteral("var F=document.MRLFLD;var TabDisabled=[];setQDisabled(F);var a=F.QDISABLED.value;"
                                          "TabDisabled=['Q1','Q3R2'];setQDisabled(F);'['+a+']'+F.QDISABLED.value")),
              QStringLiteral("[]Q1|Q3R2"));
    // Removing a class also removes the blanks around it, so "a  b" becomes "b". AddValueToStr
    // puts the separator only when there is already a value before it.
    EXPECT_EQ(EvalueCommun(QStringLiteral("<div id=\"d\" class=\"a  b\"></div>"),
                           QStringLiteral("var d=document.getElementById('d');RemoveClassNameTo('a',d);"
                                          "d.className+'|'+AddValueToStr('','x',';')+'|'+AddValueToStr('w','x',';')")),
              QStringLiteral("b|x|w;x"));
}

TEST(ScriptValeurs, FormatsDatesAndKeys)
{
    SKIP_SANS_OUTIL("node");
    // T and M are text fields: M receives the values to check and T those of the cases that need a
    // field of their own. L, R and C are there because setValeurObjet handles lists, radios and
    // boxes each in its own way.
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input type=\"text\" name=\"T\"><input type=\"text\" name=\"M\">"
        "<select name=\"L\"><option value=\"a\">A</option><option value=\"b\">B</option></select>"
        "<input type=\"radio\" name=\"R\" value=\"1\"><input type=\"radio\" name=\"R\" value=\"2\">"
        "<input type=\"checkbox\" name=\"C\"></form>");
    struct Cas
    {
        const char* nom;
        const char* expression;
        const char* attendu;
    };
    // In the "today" case Date is replaced by a function that returns a fixed moment when called
    // without arguments and a real date otherwise. JavaScript months count from 0, so month 2 is
    // March and GetDateJava(3) gives 05/03/2026; isDate counts months from 1. Only the first
    // decimal comma is converted: "1,2,3" becomes "1.2,3". At the maximum length a letter is
    // refused but backspace, code 8, still passes.
    const Cas cas[] = {
        {"digits", "[v('',3),v('12a',3),v('12',3),v('ab;C',2),v('a1',2),v('a1;',1)].join(',')",
         "true,false,true,true,false,true"},
        {"addresses", "[v('jean.dupont@exemple.fr',4),v('jean@exemple.paris',4),v('jean@x.fr',4)].join(',')",
         "true,false,false"},
        {"decimal comma", "F.T.value='3,5';var a=getValeurFlottant(F.T);F.T.value='1,2,3';"
                          "[a,getValeurFlottant(F.T),getValeurFlottant(null),getValeurFlottant(F.M)].join('|')",
         "3.5|1.2,3||"},
        {"dates", "[isDate(29,2,2023),isDate(29,2,2024),isDate(31,4,2024),isDate(30,4,2024),isDate('',4,2024)]"
                  ".join(',')",
         "false,true,false,true,false"},
        {"today", "var D0=Date;Date=function(){return arguments.length?new D0(...arguments):"
                  "new D0(2026,2,5,9,4,7);};[GetDateJava(3),GetDateJava(1),GetDateJava(2),GetDateJava(9),"
                  "GetHeureJava()].join('|')",
         "05/03/2026|2026/03/05|03/05/2026||09:04:07"},
        {"set values", "setValeurObjet(F.L,'b');setValeurObjet(F.R,'2');setValeurObjet(F.C,true);"
                       "setValeurObjet(F.T,'x');[F.L.selectedIndex,F.R[1].checked,F.C.checked,F.T.value].join(',')",
         "1,true,true,x"},
        {"keys at the maximum", "F.T.value='abc';[t(8,F.T,3),t(65,F.T,3),t(65,F.T,4)].join(',')",
         "oui,non,oui"},
        {"whole-number keys", "[k(verifEntier,'-'),k(verifEntier,'5'),k(verifEntier,'a'),k(verifAlphabet,'a'),"
                              "k(verifAlphabet,'5')].join(',')",
         "oui,oui,non,oui,non"},
    };
    // The made-up key event only records that preventDefault was called, so "non" means the key
    // was refused. Its target is M because verifEntier and verifAlphabet receive nothing but the
    // event; Testlength is given its field and its maximum.
    const QString outils = QStringLiteral(
        "var F=document.MRLFLD;function v(x,c){F.M.value=x;return Verif_Format(F.M,c);}"
        "function ev(code){return {which:code,keyCode:code,target:F.M,refuse:false,"
        "preventDefault:function(){this.refuse=true;}};}"
        "function t(code,o,max){var e=ev(code);Testlength(e,o,max);return e.refuse?'non':'oui';}"
        "function k(f,c){var e=ev(c.charCodeAt(0));f(e);return e.refuse?'non':'oui';}");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EvalueCommun(corps, outils + QLatin1String(c.expression)), QString::fromUtf8(c.attendu));
    }
    // A refused address is announced with its message.
    const TResultatDom r = ExecuteDom(
        PageCommunEssai(corps, QStringLiteral("var CST_Mess_025=\"Adresse fausse\";")),
        QStringLiteral("document.MRLFLD.T.value='a@b.paris';Verif_Email(document.MRLFLD.T)"));
    EXPECT_EQ(r.result, QStringLiteral("false"));
    // An alert raised by the page arrives as a record. The text was declared through `globales`,
    // since ScriptCommunEssai does not write the messages.
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(), QStringLiteral("Adresse fausse"));
}

namespace {

// The page-state functions of a document in that use mode, with the shared
// libraries and a record of the navigation calls.
QString PageEtatEssai(TTypeModUtilisation mode, bool unSeulEnvoi, const QString& corps)
{
    TLDVNode doc;
    // The options must be set before the writers run, because the text they produce depends on
    // them; changing an option afterwards leaves the script as it was.
    doc.OptionDoc().ModDravenhol = mode;
    doc.OptionDoc().IsDocSubmit = unSeulEnvoi;
    TStringList l;
    GenJvsSaveNumPage(doc, l);
    GenJvsChangeLangue(doc, l);
    // gotopage only logs its arguments, for instance "goto:5,true", so a test can see that
    // navigation was asked for without leaving the page.
    return PageCommunEssai(corps, QStringLiteral("var CBEmptyString=\"---------------\";var Appels=[];"
                                                 "function gotopage(){Appels.push('goto:'+Array.from(arguments).join(','));}\n") +
                                      l.ToQStringList().join(u'\n'));
}

} // namespace

TEST(ScriptEtatPage, CookiesAndThemeParts)
{
    SKIP_SANS_OUTIL("node");
    struct Cas
    {
        const char* nom;
        const char* expression;
        const char* attendu;
    };
    // A name is matched whole: a cookie xPt does not answer for Pt, alone or placed before it.
    // Each character of Pt stands for a part, so "10" gives 1 for part 1, 0 for part 2, and 0 for
    // part 3, past the end. A semicolon would end a cookie's value, so makeCookie has to escape
    // it.
    const Cas cas[] = {
        {"name ending another", "document.cookie='xPt=1';'['+getCookie('Pt')+']'", "[]"},
        {"after a blank", "document.cookie='xPt=1';document.cookie='Pt=10';getCookie('Pt')", "10"},
        {"parts", "document.cookie='Pt=10';[readPartTheme(1),readPartTheme(2),readPartTheme(3)].join(',')", "1,0,0"},
        {"escaped value", "makeCookie('Nom','a b;c');getCookie('Nom')", "a b;c"},
        {"deleted", "makeCookie('Nom','v');deleteCookie('Nom');'['+getCookie('Nom')+']'", "[]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EvalueCommun(QString(), QLatin1String(c.expression)), QString::fromUtf8(c.attendu));
    }
}

TEST(ScriptEtatPage, SaveNumPageLanguageAndMaskedZone)
{
    SKIP_SANS_OUTIL("node");
    const QString corps = QStringLiteral(
        "<form name=\"MRLFLD\"><input type=\"hidden\" name=\"PAGENO\" value=\"2\">"
        "<input type=\"hidden\" name=\"PARAM\"><input type=\"hidden\" name=\"SUBOK\" value=\"0\">"
        "<input type=\"hidden\" name=\"SBMT\" value=\"0\"><input type=\"hidden\" name=\"LANGUE\">"
        "<input type=\"text\" name=\"Q4\"><input type=\"text\" name=\"NUM\">"
        "<input type=\"button\" name=\"SAVNUMBTN\">"
        "<select name=\"MASQ\" id=\"MASQ\"><option value=\"1\">oui</option><option value=\"0\">non</option>"
        "</select></form><div id=\"ZONE\"><input type=\"text\" name=\"DANS\"></div>");
    // Builds a page for the given mode and one-time submit option, then runs the expression with F
    // as the form. Each call starts again from the initial field values, so the checks below do
    // not depend on their order.
    auto evalue = [&](TTypeModUtilisation mode, bool unSeulEnvoi, const QString& expression) {
        const TResultatDom r = ExecuteDom(PageEtatEssai(mode, unSeulEnvoi, corps),
                                          QStringLiteral("var F=document.MRLFLD;") + expression);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        return r.result;
    };
    const auto deploiement = TTypeModUtilisation::tmuDeploiement;
    // Without the one-time submit the page goes on at once.
    EXPECT_EQ(evalue(deploiement, false,
                     QStringLiteral("SaveNumPage(F,2,'NUM',5,false)+'|'+F.NUM.value+'|'+F.PARAM.value+'|'+Appels+'|'+"
                                    "F.SAVNUMBTN.disabled")),
              QStringLiteral("true|2|15|goto:5,true|false"));
    // With the one-time submit the button is disabled and SUBOK goes from 0 to 1, while the
    // navigation is still asked for.
    EXPECT_EQ(evalue(deploiement, true,
                     QStringLiteral("SaveNumPage(F,2,'NUM',5,false);Appels+'|'+F.SAVNUMBTN.disabled+'|'+F.SUBOK.value")),
              QStringLiteral("goto:5,true|true|1"));
    // A field name that the form lacks is accepted: the result is true, but there is no
    // navigation.
    EXPECT_EQ(evalue(deploiement, false, QStringLiteral("SaveNumPage(F,2,'ABSENT',5,false)+'|'+Appels")),
              QStringLiteral("true|"));
    // Language: a preview only sets the fields.
    const QString langue = QStringLiteral(
        "var n=0;SubmitForm=function(){n++;};DemandeChangeLangue('ENG',4,true,false);"
        "DemandeChangeLangue('ENG',0,true,true);[F.LANGUE.value,F.Q4.value,n,Appels].join('|')");
    // Two changes of language leave the count of submits at 0 and the log empty, although LANGUE
    // and Q4 are both filled.
    EXPECT_EQ(evalue(TTypeModUtilisation::tmuApercuWeb, false, langue), QStringLiteral("ENG|ENG|0|"));
    // When deployed, the same two calls yield one submit and one gotopage; the 2 passed to it is
    // the value of PAGENO.
    EXPECT_EQ(evalue(deploiement, false, langue), QStringLiteral("ENG|ENG|1|goto:2,false"));
    // A zone hidden once has lost its fields.
    EXPECT_EQ(evalue(deploiement, false,
                     QStringLiteral("var Z=document.getElementById('ZONE');F.MASQ.value='0';Init_MasquageZone('MASQ',"
                                    "'ZONE');var a=Z.style.display+','+Z.children.length;F.MASQ.value='1';"
                                    "Init_MasquageZone('MASQ','ZONE');a+'|'+Z.style.display+','+Z.children.length")),
              QStringLiteral("none,0|,0"));
}

TEST(ScriptEtatPage, LeavingThePage)
{
    TLDVNode doc;
    TLDVPageHTML pages;
    // Writes both scripts again at each call, so every check sees the options as they stand at
    // that moment.
    auto texte = [&] {
        TStringList l;
        GenJvsUnLoadPage(doc, pages, l);
        GenJvsBeforeUnLoadPage(doc, l);
        return l.ToQStringList().join(u'\n');
    };
    EXPECT_EQ(texte().count(QStringLiteral("SavePageOnClose();")), 0);
    doc.OptionDoc().UseSubmitOnCloseWindow = true;
    // The two occurrences are counted over the unload and before-unload scripts together.
    EXPECT_EQ(texte().count(QStringLiteral("SavePageOnClose();")), 2);
    pages.Compagnon = true;
    pages.IsActionOnUnLoadPage = true;
    EXPECT_EQ(texte().count(QStringLiteral("Compagnon_OnUnload(LaPage);")), 1);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    // The preview mode wins over UseSubmitOnCloseWindow, which is still set from above.
    EXPECT_EQ(texte().count(QStringLiteral("SavePageOnClose();")), 0);
}

TEST(ScriptOblig, MandatoryTestsAndReminders)
{
    SKIP_SANS_OUTIL("node");
    // LC has a colour of its own and LA has none, which is what the "colours" case compares. G has
    // one radio disabled, and the layer starts with NbAff at 0, as not shown.
    const QString corps = QStringLiteral(
        "<div id=\"CALQUE\" NbAff=\"0\"><span id=\"LZ\">z</span></div>"
        "<span id=\"LA\">a</span><span id=\"LB\">b</span><span id=\"LC\" style=\"color:blue\">c</span>"
        "<form name=\"MRLFLD\"><input type=\"text\" name=\"Z\"><input type=\"text\" name=\"A\">"
        "<input type=\"text\" name=\"B\"><input type=\"text\" name=\"C\">"
        "<input type=\"text\" name=\"D\" disabled>"
        "<input type=\"hidden\" name=\"R1\"><input type=\"hidden\" name=\"R2\"><input type=\"hidden\" name=\"R3\">"
        "<input type=\"hidden\" name=\"R4\"><input type=\"hidden\" name=\"R5\">"
        "<input type=\"checkbox\" name=\"K1\"><input type=\"checkbox\" name=\"K2\"><input type=\"checkbox\" name=\"K3\">"
        "<input type=\"radio\" name=\"G\" value=\"1\"><input type=\"radio\" name=\"G\" value=\"2\" disabled>"
        "</form>");
    struct Cas
    {
        const char* nom;
        // Runs with F as the form and must end on a value that reads as text; several results are
        // joined with commas.
        const char* expression;
        const char* attendu;
    };
    // Ranks must run from 1 without a gap: 1,2,4 fails, 2 alone fails, and 1,2 passes unless the
    // minimum is 3. In "3O2" the rank is what follows the O, so 3O2 with 7O1 gives ranks 2 and 1
    // and passes. Of two missing answers both are flagged, but ObjSelect and the focus stay on the
    // first. Once answered, a label gets back its own look: no colour for LA, blue for LC, and its
    // dotted border.
    const Cas cas[] = {
        {"layer not shown", "verifQuestions(F.Z,'LZ',false,0,'CALQUE',false,null)", "true"},
        {"layer shown", "document.getElementById('CALQUE').setAttribute('NbAff','2');"
                        "verifQuestions(F.Z,'LZ',false,0,'CALQUE',false,null)",
         "false"},
        {"ranks", "function rangs(v){for(var i=0;i<5;i++)F['R'+(i+1)].value=v[i]||'';return R;}"
                  "var R=[F.R1,F.R2,F.R3,F.R4,F.R5];"
                  "[verifQuestOrdonnee(rangs(['1','2','4']),5,null,true),verifQuestOrdonnee(rangs(['1','2']),5,null,true),"
                  "verifQuestOrdonnee(rangs(['1','2']),5,3,true),verifQuestOrdonnee(rangs(['3O2','7O1']),5,null,true),"
                  "verifQuestOrdonnee(rangs(['2']),5,null,true),verifQuestOrdonnee(rangs([]),5,null,true),"
                  "verifQuestOrdonnee(rangs([]),5,null,false)].join(',')",
         "false,true,false,true,false,false,true"},
        {"disabled counts as answered", "verifQuestions(F.D,'LA',false,0,null,false,null)+','+"
                                        "verifQuestions(F.G,'LA',false,0,null,false,null)",
         "true,true"},
        {"both flagged, first focused",
         "var a=verifQuestions(F.A,'LA',false,0,null,false,null);var b=verifQuestions(F.B,'LB',false,0,null,false,null);"
         "[a,b,document.getElementById('LA').dvsObligView,document.getElementById('LB').dvsObligView,"
         "document.activeElement.name,ObjSelect.name].join(',')",
         "false,false,true,true,A,A"},
        {"colours", "var la=document.getElementById('LA'),lc=document.getElementById('LC');"
                    "verifQuestions(F.A,'LA',false,0,null,false,null);verifQuestions(F.C,'LC',false,0,null,false,null);"
                    "var avant=la.style.color+'/'+lc.style.color;F.A.value='x';F.C.value='y';"
                    "verifQuestions(F.A,'LA',false,0,null,false,null);verifQuestions(F.C,'LC',false,0,null,false,null);"
                    "avant+'|'+la.style.color+'/'+lc.style.color",
         "rgb(255, 0, 0)/blue|/blue"},
        {"frame", "var la=document.getElementById('LA');la.style.border='2px dotted green';"
                  "verifQuestions(F.A,'LA',false,0,null,true,null);var avant=la.style.borderStyle+la.style.borderWidth;"
                  "F.A.value='x';verifQuestions(F.A,'LA',false,0,null,true,null);avant+'|'+la.style.borderStyle+la.style.borderWidth",
         "solid1px|dotted2px"},
        // A question hidden from the respondent (an answer link hid its zone)
        // is not required; shown again, it is.
        {"hidden question not required",
         "var Z=document.createElement('div');Z.id='IdxZone40';Z.style.display='none';"
         "Z.innerHTML='<span id=LH>H</span><div><input name=H1><input type=radio name=H2><input type=radio name=H2>"
         "<input type=hidden name=H3></div>';F.appendChild(Z);"
         "var r=[verifQuestions(F.H1,'LH',false,0,null,false,null),verifQuestions(F.H2,'LH',false,0,null,false,null),"
         "verifQuestions(F.H3,'LH',false,0,null,false,null)].join(',');"
         "Z.style.display='';r+'|'+[verifQuestions(F.H1,'LH',false,0,null,false,null),"
         "verifQuestions(F.H2,'LH',false,0,null,false,null),verifQuestions(F.H3,'LH',false,0,null,false,null)].join(',')",
         "true,true,true|false,false,false"},
        // The boxes pass their rank, from 1: rank 2 is each group's second radio.
        {"one answer per rank column",
         "var G=document.createElement('div');G.innerHTML='<input type=radio name=Q9R1><input type=radio name=Q9R1>"
         "<input type=radio name=Q9R2><input type=radio name=Q9R2><input type=radio name=Q9R3>"
         "<input type=radio name=Q9R3>';F.appendChild(G);"
         "F.Q9R1[1].checked=true;F.Q9R3[0].checked=true;F.Q9R2[1].checked=true;verifOrdonnees(F.Q9R2[1],9,3,2);"
         "var r2=[F.Q9R1[1].checked,F.Q9R2[1].checked,F.Q9R3[0].checked].join(',');"
         "F.Q9R1[0].checked=true;verifOrdonnees(F.Q9R1[0],9,3,1);"
         "r2+'|'+[F.Q9R1[0].checked,F.Q9R3[0].checked,F.Q9R2[1].checked].join(',')",
         "false,true,true|true,false,true"},
        // One list per rank: the rank is the list's place. Boxes of a
        // ranked question (a row of a table of questions) rank the answers
        // they hold in turn.
        {"ranks of lists and boxes",
         "var G=document.createElement('div');G.innerHTML='<select name=Q8R1><option value=\"\"></option>"
         "<option value=4>d</option></select><select name=Q8R2><option value=\"\"></option><option value=2>b"
         "</option></select><input type=checkbox name=Q7R2 value=2><input type=checkbox name=Q7R4 value=4>';"
         "F.appendChild(G);var L=[F.Q8R1,F.Q8R2],B=[F.Q7R2,F.Q7R4];"
         "F.Q8R2.value='2';var a=verifQuestOrdonnee(L,2,null,true);"
         "F.Q8R1.value='4';var b=verifQuestOrdonnee(L,2,null,true);F.Q7R4.checked=true;"
         "[a,b,verifQuestOrdonnee(B,2,null,true),verifQuestions(L,'LA',true,2,null,false,null)].join(',')",
         "false,true,true,true"},
        {"minimum among boxes", "var K=[F.K1,F.K2,F.K3];F.K1.checked=true;"
                                "[verifQuestions(K,'LA',false,0,null,false,null),verifQuestions(K,'LA',false,0,null,false,2)]"
                                ".join(',')",
         "true,false"},
    };
    // In the "one answer per rank column" case, ticking the second radio of Q9R2 at rank 2 clears
    // the second radio of Q9R1 and leaves the first of Q9R3. Ticking the first of Q9R1 at rank 1
    // then clears Q9R3's first and leaves Q9R2 alone.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // ObjSelect starts at null in each page; a field left over from an earlier check would
        // keep the focus from going to the first missing answer.
        const TResultatDom r = ExecuteDom(PageCommunEssai(corps, QStringLiteral("var ObjSelect=null;var CST_Mess_010=\"Il faut\";")),
                                          QStringLiteral("var F=document.MRLFLD;") + QLatin1String(c.expression));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QString::fromUtf8(c.attendu));
    }
    // An optional question with a minimum: nothing given passes, too few does not.
    const TResultatDom r = ExecuteDom(
        PageCommunEssai(corps, QStringLiteral("var ObjSelect=null;var CST_Mess_010=\"Il faut\";")),
        QStringLiteral("var F=document.MRLFLD;var K=[F.K1,F.K2,F.K3];var a=CheckMinRep(K,2,false,false,'LA',false,3);"
                       "F.K2.checked=true;a+','+CheckMinRep(K,2,false,false,'LA',false,3)"));
    EXPECT_EQ(r.result, QStringLiteral("true,false"));
    // Only the second call, with one box ticked for a minimum of two, raises a message; it joins
    // the text of CST_Mess_010 and the minimum.
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(), QStringLiteral("Il faut 2 . "));
}

namespace {

// A page set of three pages; page 1 has two range tests, the first failing
// when window.BorneKo is set.
std::unique_ptr<TLDVPageHTML> PagesVerifEssai(bool deploiement, bool calques = false)
{
    auto pages = std::make_unique<TLDVPageHTML>();
    for (int n = 1; n <= 3; ++n) {
        auto page = std::make_unique<TDVPageHTML>();
        page->NoPage = n;
        if (n == 1) {
            // The strings are JavaScript conditions placed as they are in the script. Appel logs
            // its name and returns the value given, so a test makes the first one fail at run time
            // by setting window.BorneKo, without writing the pages again.
            page->JvsVerifBornes.Add(QStringLiteral("Appel('borne1',!window.BorneKo)"));
            page->JvsVerifBornes.Add(QStringLiteral("Appel('borne2',true)"));
            page->UseAffichageConditionCalque = calques;
        }
        // The set takes ownership of the page, so its fields have to be filled before this line;
        // `page` is empty after it.
        pages->Add(std::move(page));
    }
    pages->IsADeployer = deploiement;
    return pages;
}

// Writes the range tests and the function that runs all the checks before a submit; ChecksInOrder
// reads the result as text and RunsInAPage executes it.
QString ScriptVerifEssai(const TLDVPageHTML& pages)
{
    TStringList l;
    GenJvsVerifBornes(pages, l);
    GenJvsVerifAvtSubmit(pages, l);
    return l.ToQStringList().join(u'\n');
}

} // namespace

TEST(ScriptAvtSubmit, ChecksInOrder)
{
    const QString script = ScriptVerifEssai(*PagesVerifEssai(false));
    // Starting from -1 makes a call at the very beginning valid, while a missing call, also -1
    // from indexOf, is never greater and fails.
    qsizetype avant = -1;
    for (const char* appel : {"verif_Bornes(LaPage", "verif_Oblig(", "verif_CtrlRep(", "TestCondJvs("}) {
        const qsizetype i = script.indexOf(QLatin1String(appel));
        EXPECT_GT(i, avant) << appel;
        avant = i;
    }
    // With every option left at its default, the optional checks and the submit must not be
    // mentioned at all; a call to a library that the page does not carry would stop the script.
    for (const char* absent : {"verifQuestOblig", "verifRepartitions", "verif_tableaux", "verif_CtrlGen",
                               "GetTestDocSubmit", "SavePage", "SubmitForm"})
        EXPECT_FALSE(script.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(script.contains(QStringLiteral(" alert(CST_Mess_014);")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
    // The opposite case, with the options switched on together, is checked for syntax only, since
    // their branches are not run here.
    auto tous = PagesVerifEssai(true);
    tous->IsQuestObligatoire = tous->IsVerifTableau = tous->IsCtrlGen = tous->IsDocSubmit = true;
    tous->Compagnon = tous->IsActionValidPage = true;
    tous->GetItem(1)->IsSaveNumPageDansQuest = true;
    EXPECT_EQ(ErreurNodeCheck(ScriptVerifEssai(*tous)), QString());
}

TEST(ScriptAvtSubmit, RunsInAPage)
{
    SKIP_SANS_OUTIL("node");
    // Each check logs its name when called, so Appels shows both which checks ran and in what
    // order.
    const QString stubs = QStringLiteral(
        "var ObjSelect=null;var CST_Mess_014=\"Remplir\";var Appels=[];"
        "function Appel(n,v){Appels.push(n);return v;}"
        "function verif_Oblig(){return Appel('oblig',!window.ObligKo);}"
        "function verif_CtrlRep(){return Appel('ctrlrep',true);}"
        "function TestCondJvs(){return Appel('cond',true);}\n");
    // The shared libraries come after these and define their own.
    const QString remplace = QStringLiteral("setQDisabled=function(){Appel('qdisabled',true);};");
    const QString corps = QStringLiteral("<form name=\"MRLFLD\"><input type=\"hidden\" name=\"NEWINDIV\" value=\"3\">"
                                         "</form>");
    struct Cas
    {
        const char* nom;
        bool deploiement;
        bool calques;
        const char* expression;
        const char* attendu;
        const char* alerte;
    };
    // The first failure stops the chain: a failing range test leaves borne2 and the rest uncalled,
    // and a missing mandatory answer stops at oblig with an alert. Disabled questions are recorded
    // last, and only when deploying. On a layer page, a field in zone Z1 skips the range tests,
    // while a null zone runs them.
    const Cas cas[] = {
        {"range test fails", true, false, "window.BorneKo=true;", "false|borne1", nullptr},
        {"mandatory answer missing", true, false, "window.ObligKo=true;", "false|borne1,borne2,oblig", "Remplir"},
        {"preview", false, false, "", "true|borne1,borne2,oblig,ctrlrep,cond", nullptr},
        {"deploying, caller submits", true, false, "", "true|borne1,borne2,oblig,ctrlrep,cond,qdisabled", nullptr},
        {"layer asked, field outside", true, true, "ZONE='Z1';", "true|oblig,ctrlrep,cond,qdisabled", nullptr},
        {"layer page, whole page", true, true, "", "true|borne1,borne2,oblig,ctrlrep,cond,qdisabled", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The replacements run after the page's script has loaded, so the logging setQDisabled
        // takes the place of the library's one. The case's own flags are set next, and the call
        // comes last.
        const TResultatDom r = ExecuteDom(
            PageCommunEssai(corps, stubs + ScriptVerifEssai(*PagesVerifEssai(c.deploiement, c.calques))),
            remplace + QStringLiteral("var ZONE=null;") + QLatin1String(c.expression) +
                QStringLiteral("verif_avt_submit(1,document.MRLFLD,false,ZONE)+'|'+Appels"));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QString::fromUtf8(c.attendu));
        // A null `alerte` means that no alert may appear, so a case also fails on a message it did
        // not expect.
        ASSERT_EQ(r.records.size(), c.alerte ? 1 : 0);
        if (c.alerte) {
            EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(), QLatin1String(c.alerte));
        }
    }
    const TResultatDom r =
        ExecuteDom(PageCommunEssai(corps, stubs + ScriptVerifEssai(*PagesVerifEssai(true))),
                   remplace + QStringLiteral("SubmitForm=function(){Appel('submit',true);};verif_avt_submit(1,document.MRLFLD,true,null)+'|'+Appels+'|'+"
                                  "document.MRLFLD.NEWINDIV.value"));
    // With the third argument true the function submits by itself, after setQDisabled so that the
    // field is filled before it is sent. NEWINDIV, "3" at first, is empty at the end, hence the
    // bar with nothing after it.
    EXPECT_EQ(r.result.toStdString(), "true|borne1,borne2,oblig,ctrlrep,cond,qdisabled,submit|");
}

TEST(ScriptAvtSubmit, SavePageBlocks)
{
    auto pages = PagesVerifEssai(true);
    // Two items are marked because the second block is joined to the first by an "else"; one alone
    // would not show it.
    pages->GetItem(1)->IsSaveNumPageDansQuest = true;
    pages->GetItem(1)->SaveNumPageDansQuest = 4;
    pages->GetItem(2)->IsSaveNumPageDansQuest = true;
    pages->GetItem(2)->SaveNumPageDansQuest = 7;
    TStringList l;
    GenJvsSavePage(*pages, l);
    const QStringList lignes = l.ToQStringList();
    // Whole lines are compared, indentation included. Items 1 and 2 lead to tests on pages 2 and
    // 3, and the number 7 becomes the field Q7, which receives the page number.
    EXPECT_TRUE(lignes.contains(QStringLiteral("if (LaPage==2)")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("else if (LaPage==3)")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("    LaForm.Q7.value=LaPage;")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(lignes.join(u'\n')), QString());
}
