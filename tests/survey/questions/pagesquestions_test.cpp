// Pages holding the date, computed, numeric, time and structural questions:
// every script they emit compiles, the scale's layout reads as it is drawn,
// and a generated document of one element of each kind loads in a browser.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvdebmodule.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvvarclef.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The element is handed to the document and then fetched back by the index AddObjetDV returns, so
// the caller configures the very object the document holds. The pointer is only good while doc
// lives, and the cast gives null when the element at that index isn't a T; callers use the result
// directly.
template <class T> T* AjouteQuestionPage(TLDVNode& doc, const char* texte)
{
    return dynamic_cast<T*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<T>(&doc, QString::fromUtf8(texte)))));
}

// Writes a small page around the collected lines and returns its path. The file is closed when f
// goes out of scope at the return, so the whole text is on disk before a checker opens it.
QString EcritPageQuestions(const QTemporaryDir& dir, const QString& nom, const QStringList& corps,
                           const QStringList& script)
{
    const QString chemin = dir.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The script lines go inside a function because the checks contain return statements, which
    // are a syntax error at the top level of a script. The parameter LaForm also gives them the
    // form name they refer to.
    f.write((QStringLiteral("<html><head><script>\nfunction verifPage(LaForm){\n") + script.join(u'\n') +
             QStringLiteral("\n}\n</script></head><body><form name=\"MRLFLD\">\n") + corps.join(u'\n') +
             QStringLiteral("\n</form></body></html>"))
                .toUtf8());
    return chemin;
}

} // namespace

// Each form of each question, with what it leaves to the page's checks
// before submit, its mandatory lines and its load-time calls: all compile.
TEST(PagesQuestions, EveryEmittedScriptCompiles)
{
    RegistreClassesQuestionsDV();
    QTemporaryDir dir;
    SetDossierBaseDocument(dir.path());
    // QFile doesn't create directories, so the path is made first; this one call creates
    // javascript as well, which the first of the two files needs.
    QDir().mkpath(dir.filePath(QStringLiteral("javascript/calendar")));
    for (const char* f : {"javascript/calendar.js", "javascript/calendar/calendarembd.js"}) {
        QFile c(dir.filePath(QString::fromUtf8(f)));
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    }
    TLDVNode doc;
    auto* cible = AjouteQuestionPage<TDVDate>(doc, "Cible");
    auto* date = AjouteQuestionPage<TDVDate>(doc, "Date");
    auto* calcul = AjouteQuestionPage<TDVCalcul>(doc, "Calcul");
    auto* nombre = AjouteQuestionPage<TDVQuanti>(doc, "Nombre");
    auto* heure = AjouteQuestionPage<TDVHeure>(doc, "Heure");
    auto* mdp = AjouteQuestionPage<TDV_ChangePassword>(doc, "Mot de passe");
    doc.Maj();
    SetDossierBaseDocument(QString());
    // These three leave lines in the page's TSLOblig each time a form of theirs calls for one; the
    // exact count is checked at the end.
    for (TObjetDVBase* q : std::initializer_list<TObjetDVBase*>{date, nombre, heure})
        q->SetIsObligatoire(true);

    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    TDVPageHTML& page = *pages.GetItem(0);
    TStringList corps;
    // Writes the question as it is set at this moment. GetHTML2 leaves its checks, mandatory lines
    // and scripts on the shared page, and GetHTML adds the input form to corps. Neither is emptied
    // between calls, so each change of settings followed by a call adds one more form to what is
    // compiled at the end.
    auto ecrit = [&](TObjetDV& q) {
        int index = 0;
        q.GetHTML2(&doc, &pages, 0, nullptr, nullptr, false, index);
        q.GetHTML(&doc, corps, true);
    };
    // Dates: every operator, texts with quotes, a line break and a closing
    // script tag, both calendars and the lists.
    date->SetIsInitAutreDate(true);
    date->SetInitAutreDate(cible->NoVulQuestion());
    date->SetNbJourAutreDate(7);
    date->SetIsControlAutreDate(true);
    date->SetControlAutreDate(cible->NoVulQuestion());
    // Each of these pieces would break the page if written raw: the quote ends a string literal,
    // the line break splits it, and the closing tag ends the script element wherever it stands,
    // even inside a string.
    date->SetControlAutreDateMessage(QStringLiteral("L'autre \"date\"\r\n</script>"));
    date->SetControleAutreDateValeur(QStringLiteral("0'1\""));
    // Walks the enumeration by value from 0, which relies on toDifferent being its last member.
    // Even values take the popup calendar and odd ones the other. HideEditZone is assigned on each
    // pass, so it is true only while o is 3, together with the calendar that isn't a popup.
    for (int o = 0; o <= static_cast<int>(TTypeOperateur::toDifferent); ++o) {
        date->SetControlAutreDateOperateur(static_cast<TTypeOperateur>(o));
        doc.OptionDoc().IsPopUpCalendar = o % 2 == 0;
        date->DateInitParam().HideEditZone = o == 3;
        ecrit(*date);
    }
    date->SetPresCB(true);
    ecrit(*date);
    // The list form is switched off again so that the system date is written on its own.
    date->SetPresCB(false);
    date->SetDateSystem(true);
    date->SetIsDateAutoServeur(false);
    ecrit(*date);

    calcul->SetVoirHTML(true);
    calcul->SetFormule(QStringLiteral("V1+V2"));
    ecrit(*calcul);

    // Numbers: box with decimals, unit, list, both sliders both ways.
    nombre->SetMin(-2.5);
    // The bounds bring a negative fraction and a ten-digit value into the emitted checks, where
    // both have to come out as valid script numbers.
    nombre->SetMax(1e9);
    nombre->SetDecimal(2);
    nombre->SetUseTexteUnite(true);
    nombre->SetTexteUnite(QStringLiteral("€"));
    ecrit(*nombre);
    nombre->SetUseBarreDefilement(true);
    for (const bool echelle : {false, true})
        for (const bool vertical : {false, true}) {
            nombre->SetUseEchelle(echelle);
            nombre->SetIsBarreVertical(vertical);
            // The reversed cursor follows the orientation, so four forms are written here and the
            // cursor is reversed in the two vertical ones only.
            nombre->SetIsCurseurInverser(vertical);
            ecrit(*nombre);
        }

    // Times: masked twice, plain, lists, server and page system time.
    ecrit(*heure);
    ecrit(*heure);
    heure->SetPresentMasque(false);
    ecrit(*heure);
    heure->SetPresentCB(true);
    ecrit(*heure);
    heure->SetHeureSystem(true);
    heure->SetIsHeureServeur(false);
    ecrit(*heure);

    ecrit(*mdp);

    QStringList script;
    // Each entry is a bare condition, not a statement. Wrapped this way, the first one that is
    // false stops the function, and an entry that isn't a complete expression fails to compile.
    for (int i = 0; i < page.JvsVerifBornes.Count(); ++i)
        script << QStringLiteral("if (!(%1)) return false;").arg(page.JvsVerifBornes[i]);
    // The mandatory lines assign result and read fields through Fo, as in "result = verifQuestions
    // (Fo.Q4,", so both names are declared ahead of them.
    script << QStringLiteral("var Fo=LaForm, result=true;") << page.TSLOblig.ToQStringList();
    script << page.ListeInit_Perso.ToQStringList() << page.Jvs.ToQStringList();
    TStringList effacement;
    // The date's additional checks come through their own call into a separate list, so they are
    // joined to the script by hand.
    date->GetTextJvsExtarVerifQn(effacement, true);
    script << effacement.ToQStringList();
    // An empty script would compile too, so these counts prove that the questions really left
    // something to check. The mandatory lines must number exactly 15, while the bounds checks only
    // have a lower limit.
    EXPECT_GE(page.JvsVerifBornes.Count(), 10);
    EXPECT_EQ(page.TSLOblig.Count(), 6 + 2 + 5 + 2);

    SKIP_SANS_OUTIL("node");
    const QString fichier = EcritPageQuestions(
        dir, QStringLiteral("questions.htm"), page.CorpsHTML.ToQStringList() + corps.ToQStringList(), script);
    EXPECT_EQ(ErreursScriptsPages({fichier}).toStdString(), "");
}

// The scale's outer table: nine cells across, or nine rows with the values
// beside the bar.
TEST(PagesQuestions, ScaleLayoutInTheBrowserModel)
{
    SKIP_SANS_OUTIL("node");
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        auto q = CreateObjetDV<TDVQuanti>(nullptr);
        // No document numbers this question, so it is set by hand; the 5 comes back in the names
        // CrsBgQ5 and fontbarreechelleQ5 searched for below.
        q->SetNoVulQuestion(5);
        q->SetMax(10);
        q->SetUseBarreDefilement(true);
        q->SetUseEchelle(true);
        q->SetIsBarreVertical(vertical);
        TStringList l;
        q->GenHTMLEchelle(l);
        // The expression returns four values: the rows of the outer table, the cells in each row,
        // the bar's cells, and the graduation texts without the blank ones. The rows property
        // leaves out rows of nested tables, so only the outer layout is counted.
        const TResultatDom r = ExecuteDom(
            QStringLiteral("<html><body><div>") + l.ToQStringList().join(u'\n') +
                QStringLiteral("</body></html>"),
            QStringLiteral(
                "var t=document.querySelector('table.marlNoSelect');"
                "var b=document.getElementById('CrsBgQ5');"
                "JSON.stringify([t.rows.length,[].map.call(t.rows,function(r){return "
                "r.cells.length;}).join(','),"
                "b.querySelectorAll('td.fontbarreechelleQ5').length,"
                "[].map.call(t.querySelectorAll('td.fontgradmarl'),function(c){return c.textContent;})"
                ".filter(function(x){return x.trim()!=='';}).join(',')])"));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        // With a maximum of 10, the graduations run from 1 to 9. Laid flat, the table is one row
        // of nine cells; upright, it is nine rows of two cells, the bar and its value. The bar has
        // nine cells either way.
        EXPECT_EQ(r.result.toStdString(), vertical ? "[9,\"2,2,2,2,2,2,2,2,2\",9,\"1,2,3,4,5,6,7,8,9\"]"
                                                   : "[1,\"9\",9,\"1,2,3,4,5,6,7,8,9\"]");
    }
}

// A generated document with one element of each of these classes: its
// pages load in Chromium and the checks before submit run.
TEST(PagesQuestions, ADocumentOfEachClassLoadsInABrowser)
{
    RegistreClassesQuestionsDV();
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    auto* date = AjouteQuestionPage<TDVDate>(doc, "Date de naissance");
    AjouteQuestionPage<TDVCalcul>(doc, "Total")->SetVoirHTML(true);
    auto* nombre = AjouteQuestionPage<TDVQuanti>(doc, "Nombre");
    // Fourth element added, so its fields are Q4, MH4 and MN4 in the page and in the script run
    // after loading.
    auto* heure = AjouteQuestionPage<TDVHeure>(doc, "Heure");
    AjouteQuestionPage<TDVVarClef>(doc, "Clef");
    AjouteQuestionPage<TDVSsQuestionnaire>(doc, "Sous-questionnaire");
    AjouteQuestionPage<TDVTransition>(doc, "Transition");
    AjouteQuestionPage<TDV_ChangePassword>(doc, "Changer le mot de passe");
    AjouteQuestionPage<TDVSavePage>(doc, "");
    AjouteQuestionPage<TDVDebModule>(doc, "Module");
    AjouteQuestionPage<TDVFinModule>(doc, "");
    AjouteQuestionPage<TDVObjRefCible>(doc, "Cible");
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    date->SetDefaut(45000);
    nombre->SetDecimal(1);
    nombre->SetMax(100);
    // With one decimal, 12.5 must appear in the page as "12,5", with a decimal comma.
    nombre->SetDefaut(12.5);
    heure->SetIsObligatoire(true);
    heure->SetDefaut(0.5);
    // Disabled boxes keep their colour rule as written.
    nombre->SetDisabled(true);
    // The page is written beside this file under the same base name, enq.fge giving enq.HTM.
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();

    QFile page(dir.filePath(QStringLiteral("enq.HTM")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // Each text searched for belongs to one of the elements: the date, the number's default, the
    // hour box, the password change, the computed field, which was given no formula, and the
    // mandatory check of the time.
    EXPECT_TRUE(html.contains(QLatin1String("Init_Date(this,")));
    EXPECT_TRUE(html.contains(QLatin1String("VALUE=\"12,5\"")));
    EXPECT_TRUE(html.contains(QLatin1String("NAME=\"MH4\"")));
    EXPECT_TRUE(html.contains(QLatin1String("CHANGEPWD")));
    EXPECT_TRUE(html.contains(QLatin1String("[CALC(;0;0)]")));
    EXPECT_TRUE(html.contains(QLatin1String("result = verifQuestions (Fo.Q4,")));
    // Tidy is an optional extra, so its absence only leaves out this check, whereas without node
    // or Chromium the rest of the test is skipped.
    if (OutilPresent(QStringLiteral("tidy"))) {
        EXPECT_EQ(ErreursTidy(page.fileName(), QStringLiteral("tidy-pages.txt")).toStdString(), "");
    }
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    EXPECT_EQ(ErreursScriptsPages({page.fileName()}).toStdString(), "");
    // Runs in the loaded page: hour 12 and minute 30 must be joined into Q4 as 12:30, and a thrown
    // error makes the test fail. The call to verif_avt_submit then runs the checks made before
    // submit, the mandatory one included.
    const QString apres = QStringLiteral(
        "document.MRLFLD.MH4.value='12';document.MRLFLD.MN4.value='30';"
        "getHourValue('Q4','MH4','MN4');"
        "if (document.MRLFLD.Q4.value!=='12:30') throw new Error('time '+document.MRLFLD.Q4.value);"
        "verif_avt_submit(1,document.MRLFLD,true);");
    const QString chargement = ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")}, nullptr, apres);
    EXPECT_EQ(chargement.toStdString(), "");
}
