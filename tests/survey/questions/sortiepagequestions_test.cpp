// What the date, computed, numeric, time, password-change and save-page
// questions write into a generated page: their answer inputs line by line,
// the checks they leave to the page, and their table rows.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>

// Failures show the lines as text.
namespace testing::internal {
// GoogleTest would otherwise take a QString for a container and print it character by character; a
// QStringList prints its items through this too. It specialises an internal template, so it must
// stand before the first assertion on a QString, or the default would already be instantiated.
template <> class UniversalPrinter<QString>
{
public:
    // The added quotes make an empty line, or a blank at the end of one, visible in a failure
    // message.
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
} // namespace testing::internal

namespace {

// Gives a date as the day number the elements store, counted from 30 December 1899, which is day
// 0. So 15/03/2014 gives 41713. Qt's daysTo returns 0 for an invalid date, so a mistyped day would
// pass for day 0 without a failure here.
double DateSortie(int a, int m, int j)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(a, m, j)));
}

// Gives a time as a fraction of a day, the counterpart of the day number above: 9:00:00 is
// 32400000 ms out of 86400000, so 0.375. Midnight is 0 and the result stays below 1.
double HeureSortie(int h, int m, int s)
{
    return QTime(h, m, s).msecsSinceStartOfDay() / 86400000.0;
}

// A page list of one page that the element writes into, as a generation
// would give it.
struct TPageEssai
{
    TLDVPageHTML pages;
    // The list takes over the page it is given, so a reference from page() is good only as long as
    // this struct lives. Tests pass page index 0 to the elements because this single page is the
    // first of the list.
    TPageEssai() { pages.Add(std::make_unique<TDVPageHTML>()); }
    TDVPageHTML& page() { return *pages.GetItem(0); }
};

// Runs the answer-input writer of an element without a document and returns its lines. When the
// element is attached to a page list, the call also adds checks, styles or init lines to that
// page, so the number of calls matters to what a test then reads from the page.
QStringList Saisie(TObjetDV& e)
{
    TStringList l;
    e.GetRepresentSaisieHTML(nullptr, l);
    return l.ToQStringList();
}

// Creates the parent folders, then the file; the default content is an empty script comment, since
// the calendar tests need the file to exist and not to do anything. The function must return void
// for ASSERT_TRUE to compile, and a failed assertion leaves this helper, not the calling test.
void EcritFichier(const QString& chemin, const QByteArray& contenu = "//")
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Wraps generated lines in the form name they refer to: the elements write document.MRLFLD into
// their scripts and links, so the DOM checks need a form of that name around the fields.
QString PageFormulaire(const QStringList& corps)
{
    return QStringLiteral("<html><body><form name=\"MRLFLD\">\n") + corps.join(u'\n') +
           QStringLiteral("\n</form></body></html>");
}

// The folder the documents take their script folder from.
class SortiePageQuestions : public ::testing::Test
{
protected:
    // Runs before each test: the question classes are registered before an element is created, and
    // the base folder is set before a document looks for its scripts.
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        SetDossierBaseDocument(dossier.path());
    }
    // The base folder is global state. It is emptied here, before the fixture's destructor deletes
    // the temporary folder, so that a later test does not inherit a path that no longer exists.
    void TearDown() override { SetDossierBaseDocument(QString()); }
    // Path of a script below the base folder. The tests write calendar files there to make the
    // date question find them.
    QString Javascript(const QString& nom) const
    {
        return dossier.filePath(QStringLiteral("javascript/") + nom);
    }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder. A
    // script written by one test cannot switch on the calendar in another.
    QTemporaryDir dossier;
};

} // namespace

// ---- date -------------------------------------------------------------------------

TEST_F(SortiePageQuestions, DateHiddenAndListForms)
{
    // The three cases each lead to a hidden field for a different reason: a mark in the question's
    // text, a question that is not shown, and a system date. The flags are in the order shown,
    // system date, date set by the server.
    const struct
    {
        const char* cas;
        const char* texte;
        bool voir, systeme, serveur;
        QStringList attendu;
    } cas[] = {
        {"reference @AUTO",
         "Date @AUTO",
         true,
         false,
         true,
         {"<INPUT TYPE=\"HIDDEN\" NAME=\"Q4\" VALUE=\"\">"}},
        {"not shown, default",
         "Date",
         false,
         false,
         true,
         {"<INPUT TYPE=\"HIDDEN\" NAME=\"Q4\" VALUE=\"15/03/2014\">"}},
        {"system date, the page fills it",
         "Date",
         true,
         true,
         false,
         {"<INPUT TYPE=\"HIDDEN\" NAME=\"Q4\" VALUE=\"\">", "<script>",
          "document.MRLFLD.Q4.value = GetDateJava(3)", "</script>"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto d = CreateObjetDV<TDVDate>(nullptr, QString::fromUtf8(c.texte));
        d->SetNoVulQuestion(4);
        d->SetVoirHTML(c.voir);
        d->SetDateSystem(c.systeme);
        d->SetIsDateAutoServeur(c.serveur);
        // The default is set in all three cases, so an empty VALUE proves that it was passed over.
        // Only the question that is not shown writes it, as 15/03/2014.
        d->SetDefaut(DateSortie(2014, 3, 15));
        EXPECT_EQ(Saisie(*d), c.attendu);
    }

    // An "@auto" in lower case leaves out the label, not the entry.
    auto minuscule = CreateObjetDV<TDVDate>(nullptr, QStringLiteral("x @auto"));
    minuscule->SetNoVulQuestion(4);
    TStringList sortie;
    // GetHTML writes the whole question. With the label left out, its lines must be the same as
    // those of the bare entry.
    minuscule->GetHTML(nullptr, sortie, false);
    EXPECT_EQ(sortie.ToQStringList(), Saisie(*minuscule));
    // A table around the entry means the visible text box, where the upper-case mark in the first
    // case above led to a hidden field.
    EXPECT_TRUE(sortie[0].startsWith(QLatin1String("<TABLE")));

    auto listes = CreateObjetDV<TDVDate>(nullptr);
    listes->SetNoVulQuestion(4);
    listes->SetPresCB(true);
    const QStringList l = Saisie(*listes);
    EXPECT_EQ(l.count(QStringLiteral("</SELECT><B><BIG>/</BIG></B>")), 2);
    const qsizetype mois = l.indexOf(QStringLiteral("<SELECT NAME=\"QM4\">"));
    const qsizetype annees = l.indexOf(QStringLiteral("<SELECT NAME=\"QY4\">"));
    EXPECT_EQ(l.first(), QStringLiteral("<SELECT NAME=\"QD4\">"));
    EXPECT_EQ(mois - 2, 31);
    EXPECT_EQ(annees - mois - 2, 12);
    // With 170 lines in all, 170 - 47 - 2 leaves 121 options: the years 1980 to 2100, both ends
    // included. These are the default bounds that the text entry also checks.
    EXPECT_EQ(l.size() - annees - 2, 121);
    EXPECT_EQ(l[3], QStringLiteral("<OPTION  VALUE=\"3\">03"));
    EXPECT_EQ(l[annees + 1], QStringLiteral("<OPTION  VALUE=\"1980\">1980"));
    EXPECT_EQ(l.last(), QStringLiteral("</SELECT>"));
}

TEST_F(SortiePageQuestions, DateTextEntryAndItsBoundCheck)
{
    auto d = CreateObjetDV<TDVDate>(nullptr);
    d->SetNoVulQuestion(4);
    TPageEssai p;
    // The element keeps the address of this list and writes to page 0 on later calls. The list
    // must therefore outlive those calls or be replaced first.
    d->SetTLDVPageHTML(&p.pages, 0);
    EXPECT_EQ(Saisie(*d),
              QStringList{
                  "<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD><INPUT TYPE=\"TEXT\" NAME=\"Q4\" "
                  "SIZE=\"10\" onblur=\"Init_Date(this,01,01,1980,01,01,2100,&#39;01/01/1980&#39;,&#39;01/01/"
                  "2100&#39;,3, false, 0, 'Q0', false, 'Q0', '==', '', '', 1, true);\"></TD></TR></TABLE>"});
    // The page gets the same bounds as the onblur call, with LaForm.Q4 in place of this. The
    // strings carry plain double quotes here because the line goes into a script; inside the
    // attribute they had to be written as &#39;.
    EXPECT_EQ(p.page().JvsVerifBornes.ToQStringList(),
              QStringList{"VerifDate(LaForm.Q4,01,01,1980,01,01,2100,\"01/01/1980\",\"01/01/2100\",3)"});

    // Without scripts the box is plain; disabled it keeps the colour rule as
    // it has always been written.
    d->SetJavaScript(false);
    d->SetDisabled(true);
    d->SetDefaut(DateSortie(2014, 3, 15));
    EXPECT_EQ(Saisie(*d),
              QStringList{"<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD><INPUT TYPE=\"TEXT\" "
                          "NAME=\"Q4\" SIZE=\"10\" VALUE=\"15/03/2014\" disabled "
                          "style=\"background-color=#CCCCCC\"></TD></TR></TABLE>"});
}

// A quote in the comparison message or value ended the onblur attribute:
// the call lost its end and the page its check.
TEST_F(SortiePageQuestions, DateComparisonTextsStayInsideTheAttribute)
{
    TLDVNode doc;
    // The document takes over the element, and the index it returns leads back to a plain pointer.
    // That pointer is not to be deleted and is good as long as doc lives.
    auto* autre = dynamic_cast<TDVDate*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc))));
    auto* d = dynamic_cast<TDVDate*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc))));
    // Maj gives the questions their numbers, here 1 and 2, so it has to run after both were added
    // and before NoVulQuestion is read.
    doc.Maj();
    d->SetIsControlAutreDate(true);
    d->SetControlAutreDate(autre->NoVulQuestion());
    d->SetControlAutreDateOperateur(TTypeOperateur::toSuperieurEgal);
    // The text gathers the characters that can break out of a script string, an attribute or a
    // script block: double quotes, an apostrophe, angle brackets, an ampersand and a closing
    // script tag.
    d->SetControlAutreDateMessage(QStringLiteral("Pas \"avant\" l'autre <b> & </script>"));
    d->SetControleAutreDateValeur(QStringLiteral("1\"2"));
    // With this and the next flag off, the call ends in "2, false", where the untouched date of
    // the test above ends in "1, true".
    d->SetIsControleAutreDateQuest(false);
    d->SetIsControleAutreDateInterditSaisie(false);
    const QString ligne = Saisie(*d).join(u'\n');
    // Two layers are expected. For the script, the apostrophe becomes \' and the closing tag is
    // cut into '</'+'script>'. For the attribute, quotes, angle brackets and the ampersand become
    // entities. The browser undoes the entities first, then the script reads its string, so both
    // layers are needed.
    EXPECT_TRUE(
        ligne.contains(QStringLiteral("true, 'Q1', '>=', 'Pas &quot;avant&quot; l\\'autre &lt;b&gt; &amp; "
                                      "&lt;/'+'script&gt;', '1&quot;2', 2, false);\"")))
        << ligne.toStdString();

    // The initialising date on another page travels in a hidden field.
    autre->SetNoPage(1);
    // The two dates now lie on different pages, so the field Q1 does not stand on the page of Q2
    // unless this question writes it there itself.
    d->SetNoPage(2);
    d->SetIsInitAutreDate(true);
    d->SetInitAutreDate(autre->NoVulQuestion());
    d->SetNbJourAutreDate(7);
    const QString init = Saisie(*d).join(u'\n');
    // Comparison and initialisation both name question 1, and two hidden Q1 fields are expected
    // ahead of the visible Q2 box.
    EXPECT_TRUE(init.startsWith(
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD><INPUT TYPE=\"HIDDEN\" "
                       "NAME=\"Q1\" VALUE=\"\"><INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" VALUE=\"\"><INPUT "
                       "TYPE=\"TEXT\" NAME=\"Q2\"")))
        << init.toStdString();
    // The arguments read: initialise from another date, 7 days, from Q1, then compare with Q1 by
    // >=. A date without these settings has "false, 0, 'Q0', false, 'Q0', '=='" in the same
    // places.
    EXPECT_TRUE(init.contains(QLatin1String(",3, true, 7, 'Q1', true, 'Q1', '>=',"))) << init.toStdString();
    // What needs node comes last, so the text comparisons above have already run whatever this
    // check decides.
    SKIP_SANS_OUTIL("node");
    // getAttribute returns the value with its entities decoded, as the browser would run it. "new
    // Function(a)" then parses it, so an attribute cut short or a string left open shows up as an
    // error. The slice keeps the message and the value, up to the "2, false" that ends the call.
    const TResultatDom r =
        ExecuteDom(PageFormulaire({ligne}),
                   QStringLiteral("var a=document.MRLFLD.Q2.getAttribute('onblur');"
                                  "new Function(a);a.slice(a.indexOf('Pas'),a.indexOf(', 2, false'))"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("Pas \"avant\" l\\'autre <b> & </'+'script>', '1\"2'"));
}

TEST_F(SortiePageQuestions, DateCalendarWrappings)
{
    TLDVNode doc;
    auto* d = dynamic_cast<TDVDate*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc))));
    doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc));
    doc.Maj();
    // Set after Maj, which would otherwise number the question itself. The field is Q4 from here
    // on.
    d->SetNoVulQuestion(4);
    // Without scripts the box has no onblur call, so every expected line below can start with the
    // same short prefix.
    d->SetJavaScript(false);
    const QString debut =
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD><INPUT TYPE=\"TEXT\" "
                       "NAME=\"Q4\" SIZE=\"10\">");

    // No calendar script beside the document.
    EXPECT_EQ(Saisie(*d), QStringList{debut + QStringLiteral("</TD></TR></TABLE>")});

    // The pop-up calendar.
    doc.OptionDoc().IsPopUpCalendar = true;
    // The link appears when the script file for the chosen kind of calendar is found: calendar.js
    // for the pop-up, calendar/calendarembd.js for the embedded one.
    EcritFichier(Javascript(QStringLiteral("calendar.js")));
    {
        TPageEssai p;
        d->SetTLDVPageHTML(&p.pages, 0);
        EXPECT_EQ(Saisie(*d),
                  QStringList{debut + QStringLiteral(
                                          "</TD><TD><a href=\"javascript:Calendrier(document.MRLFLD.Q4,'/',3)"
                                          "\"><IMG SRC=\"CAL.GIF\" border=0></a></TD></TR></TABLE>")});
        // The pop-up needs its script and no style sheet.
        EXPECT_EQ(p.page().FichierJvsInt.Count(), 1);
        EXPECT_EQ(p.page().FichierCSSInt.Count(), 0);
    }

    // The embedded one, with and without the entry zone.
    doc.OptionDoc().IsPopUpCalendar = false;
    EcritFichier(Javascript(QStringLiteral("calendar/calendarembd.js")));
    {
        TPageEssai p;
        d->SetTLDVPageHTML(&p.pages, 0);
        EXPECT_EQ(
            Saisie(*d),
            QStringList{debut + QStringLiteral(
                                    "</TD><TD><a href=\"javascript:Calendrierembeded(document.MRLFLD.Q4,"
                                    "'/',3,'IdxCal_Q4','',false)\"><IMG SRC=\"CAL.GIF\" border=0 "
                                    "id=\"tcalico_IdxCal_Q4\" class=\"tcalIcon\"></a></TD></TR></TABLE>")});
        // With the box visible the field shows its own value, so no line is queued for the page's
        // start.
        EXPECT_FALSE(p.page().UseListeInit_Perso);
    }
    d->DateInitParam().HideEditZone = true;
    {
        TPageEssai p;
        d->SetTLDVPageHTML(&p.pages, 0);
        // The zone is named after the field and the element's absolute index: Q4 and 0 here, while
        // index 9 gives ZoneQ4_9 in the mandatory-line test.
        const QString zone = d->GetZoneText();
        EXPECT_EQ(zone, QStringLiteral("ZoneQ4_0"));
        const QString ligne = Saisie(*d).join(u'\n');
        EXPECT_TRUE(
            ligne.startsWith(QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD><INPUT "
                                            "TYPE=\"HIDDEN\" NAME=\"Q4\"><FONT")))
            << ligne.toStdString();
        EXPECT_TRUE(
            ligne.contains(QStringLiteral("<span id=\"ZoneQ4_0\" class=\"fontrepmarl\">&nbsp;</span>")));
        EXPECT_TRUE(ligne.endsWith(
            QStringLiteral("<span>&nbsp;</span></TD><TD><a "
                           "href=\"javascript:Calendrierembeded(document.MRLFLD.Q4,'/',3,'IdxCal_Q4',"
                           "'ZoneQ4_0',false)\"><IMG SRC=\"CAL.GIF\" border=0 id=\"tcalico_IdxCal_Q4\" "
                           "class=\"tcalIcon\"></a></TD></TR></TABLE>")))
            << ligne.toStdString();
        EXPECT_TRUE(p.page().UseListeInit_Perso);
        // With the box hidden, a span shows the date, and the page gets this call among its init
        // lines. It is the link's call with LaForm for the form and true as its last argument,
        // where the link passes false.
        EXPECT_EQ(p.page().ListeInit_Perso.ToQStringList(),
                  QStringList{"Calendrierembeded(LaForm.Q4,\"/\",3,\"IdxCal_Q4\",\"ZoneQ4_0\",true);"});
    }
    // A hidden calendar leaves the plain table.
    d->SetTLDVPageHTML(nullptr, 0);
    d->DateInitParam().HideCalendar = true;
    EXPECT_TRUE(
        Saisie(*d).first().endsWith(QLatin1String("<INPUT TYPE=\"HIDDEN\" NAME=\"Q4\"></TD></TR></TABLE>")));
}

TEST_F(SortiePageQuestions, DateCalendarLanguageVariantOnlyWhenItExists)
{
    TLDVNode doc;
    auto* d = dynamic_cast<TDVDate*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc))));
    doc.OptionDoc().IsPopUpCalendar = true;
    doc.Langues().AddLangue(QStringLiteral("FRA"));
    doc.Langues().AddLangue(QStringLiteral("ENG"));
    doc.SetTraduire(true);
    doc.SetLangueActive(QStringLiteral("ENG"));
    // If the language had not been taken over, the fallback name below would come out for the
    // wrong reason, so the test stops here.
    ASSERT_EQ(doc.LangueActive(), QStringLiteral("ENG"));
    // No script for ENG exists yet, so the plain name is returned; calendar.js itself was not
    // written in this test either.
    EXPECT_TRUE(d->GetFichierCalendrier().endsWith(QLatin1String("calendar.js")));
    EcritFichier(Javascript(QStringLiteral("calendar_ENG.js")));
    // The same call now gives another answer because the folder is looked at again each time; a
    // name remembered from the first call would fail here.
    EXPECT_TRUE(d->GetFichierCalendrier().endsWith(QLatin1String("calendar_ENG.js")));
}

// Two embedded calendars on one page: each its own ids, the style sheet and
// the script linked once.
TEST_F(SortiePageQuestions, TwoEmbeddedDatesOnOnePage)
{
    EcritFichier(Javascript(QStringLiteral("calendar/calendarembd.js")));
    TLDVNode doc;
    for (int i = 0; i < 2; ++i)
        doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date")));
    doc.Maj();
    TPageEssai p;
    int index = 0;
    for (int i = 0; i < 2; ++i) {
        auto* d = dynamic_cast<TDVDate*>(doc.GetObjetDV(i));
        // The same field name twice: only the page can tell the ids apart.
        d->SetNameHTML(QStringLiteral("QD"));
        // Both questions write into the same page list, which is how the second one can see that
        // the id IdxCal_QD is already taken.
        d->GetHTML2(&doc, &p.pages, 0, nullptr, nullptr, false, index);
    }
    // The style sheet and the script are recorded as file lists of the page, and the second
    // calendar must find them there instead of adding them again.
    EXPECT_EQ(p.page().FichierCSSInt.Count(), 1);
    EXPECT_TRUE(p.page().FichierCSSInt[0].endsWith(QLatin1String("calendar.css")));
    EXPECT_EQ(p.page().FichierJvsInt.Count(), 1);
    SKIP_SANS_OUTIL("node");
    // The fourth piece of the link, split at commas, is the calendar id: in
    // Calendrierembeded(document.MRLFLD.QD,'/',3,'IdxCal_QD',...) index 3 is 'IdxCal_QD'. It must
    // match the id of the picture beside it, without its "tcalico_" start, or a click would open
    // the other calendar. The input name itself stays QD in both.
    const TResultatDom r = ExecuteDom(
        PageFormulaire(p.page().CorpsHTML.ToQStringList()),
        QStringLiteral(
            "var ids=[].map.call(document.querySelectorAll('img.tcalIcon'),function(i){return i.id;});"
            "var a=[].map.call(document.querySelectorAll('a'),function(i){return i.getAttribute('href');});"
            "JSON.stringify([ids,a.map(function(h){return h.split(',')[3];}),"
            "document.querySelectorAll('input[name=QD]').length])"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("[[\"tcalico_IdxCal_QD\",\"tcalico_IdxCal_QD_1\"],[\"'IdxCal_QD'\","
                                       "\"'IdxCal_QD_1'\"],2]"))
        << r.result.toStdString();
}

TEST_F(SortiePageQuestions, DateMandatoryLineAndClearedZone)
{
    TLDVNode doc;
    auto* d = dynamic_cast<TDVDate*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDate>(&doc))));
    doc.Maj();
    d->SetNoVulQuestion(4);
    d->SetIsObligatoire(true);
    // The list form has the fields QD4, QM4 and QY4 and no Q4 for the check to look at, so it
    // writes no line and leaves the page list's mandatory flag unset.
    for (const bool listes : {false, true}) {
        SCOPED_TRACE(listes);
        d->SetPresCB(listes);
        TPageEssai p;
        d->GenObligatoire(&p.pages, 0);
        EXPECT_EQ(p.page().TSLOblig.ToQStringList(),
                  listes
                      ? QStringList{}
                      : QStringList{
                            "result = verifQuestions (Fo.Q4,'idx0',false,null,null,false,null) && result;"});
        EXPECT_EQ(p.pages.IsQuestObligatoire, !listes);
    }

    d->SetAbsoluteIndex(9);
    TStringList jvs;
    // A line is written only when the entry zone is hidden and the last argument is true. The
    // three calls try one condition, then the other, then both. They share one list, so a count
    // still at 0 means that nothing was added.
    d->GetTextJvsExtarVerifQn(jvs, true);
    EXPECT_EQ(jvs.Count(), 0);
    d->DateInitParam().HideEditZone = true;
    d->GetTextJvsExtarVerifQn(jvs, false);
    EXPECT_EQ(jvs.Count(), 0);
    d->GetTextJvsExtarVerifQn(jvs, true);
    EXPECT_EQ(jvs.ToQStringList(), QStringList{"   ClearZone(\"ZoneQ4_9\");"});
}

// ---- computed ----------------------------------------------------------------------

TEST_F(SortiePageQuestions, ComputedToken)
{
    // A capital V before a question number, or before x, becomes #; a small v and other names
    // stay. So "v1*V10" gives "v1*#10". After the formula come the decimals and 1 or 0 for the
    // image. An empty formula still gives a token, with nothing before the first semicolon.
    const struct
    {
        const char* formule;
        int decimales;
        bool image;
        const char* jeton;
    } cas[] = {{"V1+s2+Vx", 2, false, "[CALC(#1+s2+#x;2;0)]"},
               {"v1*V10", 0, true, "[CALC(v1*#10;0;1)]"},
               {"", 1, false, "[CALC(;1;0)]"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
        calcul->SetFormule(QString::fromUtf8(c.formule));
        calcul->SetDecimal(c.decimales);
        calcul->SetIsShowImage(c.image);
        EXPECT_TRUE(Saisie(*calcul).isEmpty()) << "hidden by default";
        calcul->SetVoirHTML(true);
        EXPECT_EQ(Saisie(*calcul), QStringList{QString::fromUtf8(c.jeton)});
    }
}

TEST_F(SortiePageQuestions, ComputedInThePageBodyWithoutZone)
{
    // The quantity becomes question 1 and the computed one question 2; the formula's V1 and the
    // field name Q2 below rest on this order.
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Age")));
    auto* calcul = dynamic_cast<TDVCalcul*>(
        doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVCalcul>(&doc, QStringLiteral("Total")))));
    doc.Maj();
    calcul->SetFormule(QStringLiteral("V1*2"));
    calcul->SetVoirHTML(true);
    calcul->SetNoPage(1);
    TPageEssai p;
    int index = 0;
    calcul->GetHTML2(&doc, &p.pages, 0, nullptr, nullptr, false, index);
    const QStringList corps = p.page().CorpsHTML.ToQStringList();
    // Label, line break, token: a computed question has no table or zone around it. The size is
    // asserted first because the lines are then read by index.
    ASSERT_EQ(corps.size(), 3);
    EXPECT_TRUE(corps[0].contains(QLatin1String("Total")));
    EXPECT_EQ(corps[1], QStringLiteral("<BR>"));
    EXPECT_EQ(corps[2], QStringLiteral("[CALC(#1*2;0;0)]"));
    // There is nothing for the user to fill in, so no mandatory check goes to the page.
    EXPECT_EQ(p.page().TSLOblig.Count(), 0);

    // The source of a link of its page tells the page when it changes.
    TLLiaisonQuest* liens = doc.OptionDoc().ListPageLiaison().Add();
    // The links are grouped by page. This group is for page 1, where the computed question was
    // placed above; it has to be the question's own page for the link to count.
    liens->Nopage = 1;
    TLiaisonQuestItem* lien = liens->Add();
    lien->SetNoPage(1);
    lien->SetIndexSrce(calcul->NoVulQuestion());
    lien->SetIndexDest(1);
    // The token alone is no form field and could not raise a change, so a hidden Q2 with an
    // onchange call now comes before it.
    EXPECT_EQ(
        Saisie(*calcul),
        (QStringList{"<input type=\"hidden\" name=\"Q2\" value=\"\" onchange=\"verif_Q2_1(this.form,null)\">",
                     "[CALC(#1*2;0;0)]"}));
}

// ---- numeric -----------------------------------------------------------------------

TEST_F(SortiePageQuestions, NumericHiddenAndEntryBox)
{
    auto q = CreateObjetDV<TDVQuanti>(nullptr);
    q->SetNoVulQuestion(5);
    q->SetVoirHTML(false);
    q->SetDefaut(2.5);
    q->SetDecimal(1);
    // The value in the field is written with a decimal comma, one decimal here.
    EXPECT_EQ(Saisie(*q), QStringList{"<INPUT TYPE=\"HIDDEN\" NAME=\"Q5\" VALUE=\"2,5\" >"});

    // %1 takes " readonly" and %2 the alignment class; left alignment has no class. The call reads
    // lower bound, field, upper bound, decimals, and 0 and 99999999 are what an untouched question
    // gives.
    const QString boite =
        QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"Q5\" SIZE=\"8\" VALUE=\"\"%1 "
                       "onblur=\"entre2nb(0,this,99999999,0);;\" onkeypress=\"verifEntier(event)\"%2>");
    const struct
    {
        const char* cas;
        TAlignTxt alignement;
        bool auto_, lecture;
        QString attendu;
    } cas[] = {{"right", TAlignTxt::tatRight, false, false,
                boite.arg(QString(), QStringLiteral(" class=\"TextRight\""))},
               {"left", TAlignTxt::tatLeft, false, false, boite.arg(QString(), QString())},
               {"centre, numbered", TAlignTxt::tatCenter, true, false,
                boite.arg(QStringLiteral(" readonly"), QStringLiteral(" class=\"TextCenter\""))},
               {"read-only", TAlignTxt::tatJustify, false, true,
                boite.arg(QStringLiteral(" readonly"), QStringLiteral(" class=\"TextJustify\""))}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto n = CreateObjetDV<TDVQuanti>(nullptr);
        n->SetNoVulQuestion(5);
        n->SetAlignement(c.alignement);
        n->SetAutoIncremental(c.auto_);
        n->SetReadOnly(c.lecture);
        TPageEssai p;
        n->SetTLDVPageHTML(&p.pages, 0);
        EXPECT_EQ(Saisie(*n), QStringList{c.attendu});
        // The page's own bound check is written in all four cases, the two readonly ones included.
        // Saisie ran once for this page, hence one line.
        EXPECT_EQ(p.page().JvsVerifBornes.ToQStringList(), QStringList{"entre2nb(0,LaForm.Q5,99999999,0)"});
    }

    // Decimal bounds keep a point in the script.
    auto d = CreateObjetDV<TDVQuanti>(nullptr);
    d->SetNoVulQuestion(5);
    d->SetMin(-1.5);
    d->SetMax(12.25);
    d->SetDecimal(2);
    // A comma would be read as one more argument: "-1,5" would give the bound -1 and push 5 into
    // the place of the field.
    EXPECT_TRUE(Saisie(*d).first().contains(QLatin1String("onblur=\"entre2nb(-1.5,this,12.25,2);;\"")));
}

TEST_F(SortiePageQuestions, NumericUnitBeforeAndAfter)
{
    auto q = CreateObjetDV<TDVQuanti>(nullptr);
    q->SetNoVulQuestion(5);
    q->SetJavaScript(false);
    q->SetAlignement(TAlignTxt::tatLeft);
    q->SetUseTexteUnite(true);
    q->SetTexteUnite(QStringLiteral("kg"));
    q->Font.reset();
    const QString boite = QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"Q5\" SIZE=\"8\" VALUE=\"\">");
    const QString unite = QStringLiteral("<span class=\"fontunitmarl\">kg</span>");
    // The unit gets a padded cell of its own before the box, and the box's cell is opened on the
    // unit's line.
    q->SetEmplacementTexteUnite(TTypeEmplacementTexte::tetAvant);
    EXPECT_EQ(Saisie(*q),
              (QStringList{"<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD style=\"padding-left:2px;"
                           "padding-right:2px\">",
                           unite + "</TD><TD>", boite, "</TD></TR></TABLE>"}));
    q->SetEmplacementTexteUnite(TTypeEmplacementTexte::tetApres);
    // Placed after, the unit closes the box's cell and then opens one more, which stays empty. The
    // two layouts are therefore not mirror images.
    EXPECT_EQ(Saisie(*q),
              (QStringList{"<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>", boite,
                           "</TD><TD style=\"padding-left:2px;padding-right:2px\">" + unite + "</TD><TD>",
                           "</TD></TR></TABLE>"}));
}

TEST_F(SortiePageQuestions, NumericInADistributingTableAndItsRow)
{
    TLDVNode doc;
    doc.SetJavaScript(true);
    auto* tableau =
        dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVDebTableau>(&doc))));
    auto* q = dynamic_cast<TDVQuanti*>(
        doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Part")))));
    doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
    auto* apres = dynamic_cast<TDVQuanti*>(
        doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Après")))));
    doc.Maj();
    // Set after Maj and read when the number writes its entry: the question finds the table it
    // stands in at that moment, and the key handler names that table's group, repart_0.
    tableau->UseRepartition = true;
    const QString ligne = Saisie(*q).join(u'\n');
    EXPECT_TRUE(ligne.contains(QStringLiteral("onkeyup=\"CalculRepartition('repart_0')\"")))
        << ligne.toStdString();
    // Past the table's end a number stands in no table.
    EXPECT_FALSE(Saisie(*apres).join(u'\n').contains(QLatin1String("CalculRepartition")));

    // The row: label cell, then the answer cell on the right without <LEFT>.
    TStringList rangee;
    // The last argument asks for a table row instead of the free layout: the <TR>, the label in a
    // first cell and the entry in a second one.
    q->GetHTML(&doc, rangee, true);
    const QStringList l = rangee.ToQStringList();
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l.first(), QStringLiteral("<TR>"));
    EXPECT_TRUE(l[2].contains(QLatin1String("Part")));
    EXPECT_EQ(l[4], QStringLiteral("<TD align=\"right\">"));
    EXPECT_FALSE(l.contains(QStringLiteral("<LEFT>")));
    EXPECT_EQ(l.last(), QStringLiteral("</TR>"));

    // A date in the same table keeps the "<LEFT>" line of the entry rows.
    ASSERT_TRUE(doc._InsertObjetDV(2, CreateObjetDV<TDVDate>(&doc, QStringLiteral("Le"))));
    doc.Maj();
    auto* date = dynamic_cast<TDVDate*>(doc.GetObjetDV(2));
    ASSERT_NE(date, nullptr);
    TStringList rangeeDate;
    // With both flags false the label cell holds a blank and the row has no <TR> of its own.
    date->GenTableau(&doc, rangeeDate, false, false);
    EXPECT_EQ(rangeeDate.ToQStringList().mid(0, 3), (QStringList{"<TD>&nbsp;</TD>", "<TD>", "<LEFT>"}));
}

TEST_F(SortiePageQuestions, NumericHelpFileList)
{
    const QString fichier = dossier.filePath(QStringLiteral("valeurs.txt"));
    // Windows line ends, with one after the last value: the expected options hold no carriage
    // return, and the final line end adds no empty option. The blank option comes first and is not
    // from the file.
    EcritFichier(fichier, "10\r\n20\r\n");
    auto q = CreateObjetDV<TDVQuanti>(nullptr);
    q->SetNoVulQuestion(5);
    q->SetUseFichierAideSaisie(true);
    q->SetFichierAideSaisie(fichier);
    EXPECT_EQ(Saisie(*q), (QStringList{"<SELECT name=\"Q5\">", "<OPTION VALUE=\"\">  </OPTION>",
                                       "<OPTION VALUE=\"10\"> 10 </OPTION>",
                                       "<OPTION VALUE=\"20\"> 20 </OPTION>", "</SELECT>"}));
}

TEST_F(SortiePageQuestions, NumericSliderScriptLine)
{
    // The slider works in whole numbers, and the bounds are chosen to show how halves are rounded:
    // to the even neighbour. 2.5 gives 2 and 3.5 gives 4, -0.5 gives 0 and 10.5 gives 10. Plain
    // rounding up would give 3 and 11.
    const struct
    {
        double min, max;
        bool vertical;
        const char* attendu;
    } cas[] = {
        {2.5, 3.5, true,
         "<script>Add_Rank(\"Q5\",2,4,\"CrsFgQ5\",\"CrsBgQ5\",\"valuetextQ5\",false,false,0,false,true,false)"
         ";</script>"},
        {-0.5, 10.5, false,
         "<script>Add_Rank(\"Q5\",0,10,\"CrsFgQ5\",\"CrsBgQ5\",\"valuetextQ5\",false,false,0,false,false,"
         "true);</script>"},
        {1.4, 1.6, false,
         "<script>Add_Rank(\"Q5\",1,2,\"CrsFgQ5\",\"CrsBgQ5\",\"valuetextQ5\",false,false,0,false,false,true)"
         ";</script>"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        auto q = CreateObjetDV<TDVQuanti>(nullptr);
        q->SetNoVulQuestion(5);
        q->SetUseBarreDefilement(true);
        q->SetMin(c.min);
        q->SetMax(c.max);
        q->SetIsBarreVertical(c.vertical);
        const QStringList l = Saisie(*q);
        // The slider's value lives in a hidden field, which must come before the script that is
        // given its name.
        EXPECT_EQ(l.first(), QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q5\" VALUE=\"\" >"));
        // The script comes last, since it names the elements written before it. Its last two
        // arguments swap with the direction: "true,false" for a vertical bar, "false,true" for a
        // horizontal one.
        EXPECT_EQ(l.last(), QString::fromUtf8(c.attendu));
        EXPECT_EQ(l[l.size() - 2], QStringLiteral("<br>"));
    }
}

TEST_F(SortiePageQuestions, NumericImageSlider)
{
    // The sizes are chosen to be recognisable in the row: 30 is the row's height, 200 the cell's
    // width, and the cursor's top margin is 30 - 12 = 18, which puts it at the bottom of the bar.
    QImage barre(200, 30, QImage::Format_RGB32);
    barre.fill(Qt::gray);
    ASSERT_TRUE(barre.save(dossier.filePath(QStringLiteral("barre.png"))));
    QImage curseur(10, 12, QImage::Format_RGB32);
    curseur.fill(Qt::red);
    ASSERT_TRUE(curseur.save(dossier.filePath(QStringLiteral("curseur.png"))));
    auto q = CreateObjetDV<TDVQuanti>(nullptr);
    q->SetNoVulQuestion(5);
    q->SetUseBarreDefilement(true);
    // The full path is needed to read the picture's size; the page gets the file name alone.
    q->SetImageBarreDefH(dossier.filePath(QStringLiteral("barre.png")));
    q->SetImageCurseurDefH(dossier.filePath(QStringLiteral("curseur.png")));
    q->SetLibBarreDefilementMin(QStringLiteral("Peu"));
    q->SetLibBarreDefilementMax(QStringLiteral("Beaucoup"));
    QStringList l = Saisie(*q);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[1], QStringLiteral("<table>"));
    EXPECT_EQ(l[2],
              QStringLiteral(
                  "<tr height=\"30\"><td><span class=\"fontbarremarl\">Peu</span></td><td width=\"200\" "
                  "valign=\"top\"><img src=\"barre.png\" name=\"CrsBgQ5\" class=\"forceclear\" "
                  "style=\"float:left;display:inline;margin-left:0px;margin-top:0px;margin-right:-10000px;"
                  "z-index: 0;position: relative\"><img src=\"curseur.png\" class=\"forceclear\" "
                  "name=\"CrsFgQ5\" style=\"float:left;display:inline;margin-left:0px;margin-top:18px;"
                  "margin-right:-10000px;z-index: 1;position: relative;cursor: pointer\"></td><td><span "
                  "class=\"fontbarremarl\">Beaucoup</span></td><td>&nbsp;</td><td><span "
                  "id=\"valuetextQ5\" class=\"fontquestmarl\">&nbsp;</span></td></tr>"));

    // Hidden value; a vertical bar; missing pictures count as 0.
    q->SetHideValueBarreDefilement(true);
    q->SetIsBarreVertical(true);
    q->SetImageCurseurDefH(QStringLiteral("absent.png"));
    l = Saisie(*q);
    EXPECT_TRUE(l[2].startsWith(
        QLatin1String("<tr height=\"30\"><td><span class=\"fontbarremarl\">Peu</span></td>"
                      "<td width=\"200\" valign=\"top\"><img src=\"barre.png\" name=\"CrsBgQ5\" "
                      "style=\"z-index: 0;position: absolute\"><img src=\"absent.png\"")));
    EXPECT_TRUE(l[2].endsWith(QLatin1String("<td>&nbsp;</td><td>&nbsp;</td></tr>"))) << l[2].toStdString();
}

TEST_F(SortiePageQuestions, NumericScaleSlider)
{
    const struct
    {
        const char* cas;
        bool inverse, vertical;
        QStringList valeurs;
    } cas[] = {{"rising", false, false, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
               {"inverted", true, false, {"9", "8", "7", "6", "5", "4", "3", "2", "1"}},
               {"vertical", false, true, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto q = CreateObjetDV<TDVQuanti>(nullptr);
        q->SetNoVulQuestion(5);
        q->SetMax(10);
        q->SetUseBarreDefilement(true);
        q->SetUseEchelle(true);
        q->SetIsCurseurInverser(c.inverse);
        q->SetIsBarreVertical(c.vertical);
        q->SetImageBarreDefH(dossier.filePath(QStringLiteral("barre.gif")));
        q->SetImageBarreGraduation(QStringLiteral("grad.gif"));
        // A page is attached because the scale also writes style rules, and those go to the page
        // and not into the returned lines.
        TPageEssai p;
        q->SetTLDVPageHTML(&p.pages, 0);
        const QString html = Saisie(*q).join(u'\n');
        // Steps of 1 over a scale of 10 give nine ticks, 1 to 9: the two ends get none.
        EXPECT_EQ(html.count(QLatin1String("<td class=\"fontbarreechelleQ5\" dvsbarre=\"CrsBgQ5\"")), 9);
        QStringList valeurs;
        const QString debut = c.vertical ? QStringLiteral("<td class=\"fontgradmarl\" style=\"height:1cm\">")
                                         : QStringLiteral("<td class=\"fontgradmarl\" style=\"width:1cm\">");
        // Reads the text of each graduation cell, from the end of the opening tag to the next "<".
        // Inverting the cursor turns the labels round, so the order of the list matters as much as
        // its content.
        for (qsizetype i = html.indexOf(debut); i >= 0 && valeurs.size() < 9; i = html.indexOf(debut, i + 1))
            valeurs << html.mid(i + debut.size(), html.indexOf(u'<', i + debut.size()) - i - debut.size());
        EXPECT_EQ(valeurs, c.valeurs);
        EXPECT_TRUE(html.contains(
            c.vertical
                ? QLatin1String(
                      "style=\"height:10cm;background-image:url(barre.gif);background-repeat:repeat-y")
                : QLatin1String(
                      "style=\"width:10cm;background-image:url(barre.gif);background-repeat:repeat-x")));
        // The tick rule and the graduation rule joined the page's styles.
        QString styles;
        for (int i = 0; i < p.page().StyleCSSInt().Count(); ++i)
            styles += p.page().StyleCSSInt().Items(i)->Style().TextCSS();
        EXPECT_TRUE(styles.contains(QLatin1String(".fontbarreechelleQ5"))) << styles.toStdString();
        EXPECT_TRUE(styles.contains(QLatin1String(".fontgradmarl"))) << styles.toStdString();
        // The tick size, 1 cm, goes to the height for a vertical bar and to the width for a
        // horizontal one; the rest of the rule is the same. The class carries the field's name, so
        // two scales on a page do not share a rule.
        EXPECT_EQ(
            q->RegleCSSGraduation().toStdString(),
            (c.vertical
                 ? QStringLiteral(".fontbarreechelleQ5 {\r\nvertical-align:middle\r\ntext-align:center\r\n"
                                  "background-image:url(grad.gif);\r\nbackground-position:center center\r\n"
                                  "background-repeat:no-repeat\r\nheight:1cm\r\n}")
                 : QStringLiteral(".fontbarreechelleQ5 {\r\nvertical-align:middle\r\ntext-align:center\r\n"
                                  "background-image:url(grad.gif);\r\nbackground-position:center center\r\n"
                                  "background-repeat:no-repeat\r\nwidth:1cm\r\n}"))
                .toStdString());
    }

    // Decimals widen the value text and appear in every number; without the
    // graduation picture the rule has no background.
    auto q = CreateObjetDV<TDVQuanti>(nullptr);
    q->SetNoVulQuestion(5);
    q->SetMax(10);
    q->SetDecimal(1);
    // A scale of 5 in steps of 0.5 puts labels from 0.5 to 4.5 on a bar of 5.0 cm. The end value
    // 5.0 gets no label, although the question's maximum is 10.
    q->SetEchelleValue(5);
    q->SetEchelleGraduation(0.5);
    q->SetAfficheBarreGraduation(false);
    EXPECT_EQ(q->RegleCSSGraduation(),
              QStringLiteral(
                  ".fontbarreechelleQ5 {\r\nvertical-align:middle\r\ntext-align:center\r\nwidth:0.5cm\r\n}"));
    EXPECT_GT(q->LargeurTexteValeur(), 25);
    TStringList l;
    q->GenHTMLEchelle(l);
    const QString html = l.ToQStringList().join(u'\n');
    EXPECT_TRUE(html.contains(QLatin1String(">0.5</td>")));
    EXPECT_TRUE(html.contains(QLatin1String(">4.5</td>")));
    EXPECT_FALSE(html.contains(QLatin1String(">5.0</td>")));
    EXPECT_TRUE(html.contains(QLatin1String("style=\"width:5.0cm;")));
}

// A graduation of 0 divided the scale's length by zero and stopped the
// generation.
TEST_F(SortiePageQuestions, NumericScaleWithoutGraduationHasNoTicks)
{
    // Zero and a negative step are both tried, since neither can ever reach the end of the scale.
    for (const double graduation : {0.0, -1.0}) {
        SCOPED_TRACE(graduation);
        auto q = CreateObjetDV<TDVQuanti>(nullptr);
        q->SetNoVulQuestion(5);
        q->SetEchelleGraduation(graduation);
        TStringList l;
        q->GenHTMLEchelle(l);
        const QString html = l.ToQStringList().join(u'\n');
        EXPECT_FALSE(html.contains(QLatin1String("fontbarreechelleQ5\" dvsbarre")));
        EXPECT_FALSE(html.contains(QLatin1String("fontgradmarl")));
        // The bar itself is still drawn under the id the slider script refers to; only ticks and
        // labels are left out.
        EXPECT_TRUE(html.contains(QLatin1String("<table id=\"CrsBgQ5\"")));
    }
}

TEST_F(SortiePageQuestions, NumericMandatoryLineAndSliderFlag)
{
    TLDVNode doc;
    auto* q = dynamic_cast<TDVQuanti*>(
        doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("N")))));
    doc.Maj();
    q->SetIsObligatoire(true);
    q->SetUseBarreDefilement(true);
    TPageEssai p;
    int index = 0;
    // Goes through the whole page output rather than the entry alone, because the slider flag and
    // the mandatory line are set on this path.
    q->GetHTML2(&doc, &p.pages, 0, nullptr, nullptr, false, index);
    EXPECT_TRUE(p.page().UseBarredeDefilement);
    EXPECT_EQ(p.page().TSLOblig.ToQStringList(),
              QStringList{"result = verifQuestions (Fo.Q1,'idx0',false,null,null,false,null) && result;"});
    EXPECT_TRUE(p.page().CorpsHTML[0].startsWith(QLatin1String("<DIV")));
    EXPECT_EQ(p.page().CorpsHTML.ToQStringList().last(), QStringLiteral("</DIV>"));

    // Not shown: no slider flag, no check.
    q->SetVoirHTML(false);
    // A second page is needed: the flag and the check line of the first stay set, and would hide a
    // question that still wrote them.
    TPageEssai cache;
    q->GetHTML2(&doc, &cache.pages, 0, nullptr, nullptr, false, index);
    EXPECT_FALSE(cache.page().UseBarredeDefilement);
    EXPECT_EQ(cache.page().TSLOblig.Count(), 0);
}

// ---- time --------------------------------------------------------------------------

TEST_F(SortiePageQuestions, TimeHiddenAndListForms)
{
    auto h = CreateObjetDV<TDVHeure>(nullptr);
    h->SetNoVulQuestion(7);
    // A system time leaves the field empty for the server to fill, which is the default. Once the
    // server is switched off below, a script line fills it in the page.
    h->SetHeureSystem(true);
    EXPECT_EQ(Saisie(*h), QStringList{"<INPUT TYPE=\"HIDDEN\" NAME=\"Q7\" VALUE=\"\">"});
    h->SetIsHeureServeur(false);
    EXPECT_EQ(Saisie(*h), (QStringList{"<INPUT TYPE=\"HIDDEN\" NAME=\"Q7\" VALUE=\"\">", "<script>",
                                       "document.MRLFLD.Q7.value = GetHeureJava()", "</script>"}));

    auto l = CreateObjetDV<TDVHeure>(nullptr);
    l->SetNoVulQuestion(7);
    l->SetPresentCB(true);
    const QStringList lignes = Saisie(*l);
    // Each of the three lists has an opening and a closing line around its 24, 60 and 60 options,
    // 150 lines in all. Hours fill 1 to 24 and close on 25, minutes fill 27 to 86 and close on 87.
    ASSERT_EQ(lignes.size(), 3 + 24 + 60 + 60 + 3);
    EXPECT_EQ(lignes[0], QStringLiteral("<SELECT NAME=\"Q7\" >"));
    // VALUE is the position in the list, counted from 1, not the hour: 00 is sent as 1 and 23 as
    // 24. The minutes follow the same rule, 59 being sent as 60.
    EXPECT_EQ(lignes[1], QStringLiteral("<OPTION VALUE=\"1\">00"));
    EXPECT_EQ(lignes[24], QStringLiteral("<OPTION VALUE=\"24\">23"));
    EXPECT_EQ(lignes[25], QStringLiteral("</SELECT><B><BIG>:</BIG></B> "));
    EXPECT_EQ(lignes[86], QStringLiteral("<OPTION VALUE=\"60\">59"));
    EXPECT_EQ(lignes[87], QStringLiteral("</SELECT><B><BIG>:</BIG></B>"));
    EXPECT_EQ(lignes.last(), QStringLiteral("</SELECT>"));
}

TEST_F(SortiePageQuestions, TimePlainBox)
{
    auto h = CreateObjetDV<TDVHeure>(nullptr);
    h->Construire(QString());
    h->SetNoVulQuestion(7);
    h->SetPresentMasque(false);
    h->SetHeureDeb(HeureSortie(8, 30, 0));
    // The odd seconds and minutes show the order of the arguments: seconds, minutes, hours.
    // 08:30:00 becomes 00,30,08 and 18:05:09 becomes 09,05,18. The texts for the message drop the
    // seconds.
    h->SetHeureFin(HeureSortie(18, 5, 9));
    h->SetDefaut(HeureSortie(9, 0, 0));
    TPageEssai p;
    h->SetTLDVPageHTML(&p.pages, 0);
    EXPECT_EQ(Saisie(*h),
              QStringList{"<INPUT TYPE=\"TEXT\" NAME=\"Q7\" SIZE=\"6\" VALUE=\"09:00:00\" "
                          "onblur=\"verifheure(this,00,30,08,09,05,18,&#39;08:30&#39;,&#39;18:05&#39;);\">"});
    EXPECT_EQ(p.page().JvsVerifBornes.ToQStringList(),
              QStringList{"verifheure(LaForm.Q7,00,30,08,09,05,18,\"08:30\",\"18:05\")"});
}

TEST_F(SortiePageQuestions, TimeMaskedEntry)
{
    auto h = CreateObjetDV<TDVHeure>(nullptr);
    h->SetNoVulQuestion(7);
    h->SetHeureDeb(0);
    h->SetHeureFin(HeureSortie(23, 59, 59));
    TPageEssai p;
    h->SetTLDVPageHTML(&p.pages, 0);
    const QStringList premier = Saisie(*h);
    // A second call on the same page stands for a second entry there; the page is what makes it
    // choose other names.
    const QStringList second = Saisie(*h);
    EXPECT_EQ(premier.first(), QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q7\">"));
    // The visible boxes are only helpers: leaving the hour box checks 0 to 23, then passes both
    // boxes on with the name of the hidden field Q7, which is the one sent.
    EXPECT_TRUE(premier.join(u'\n').contains(
        QLatin1String("onblur=\"entre2nb(0,this,23,0);getHourValue('Q7','MH7','MN7')\"")));
    // The second one on the page takes other names.
    EXPECT_TRUE(second.join(u'\n').contains(QLatin1String("NAME=\"MH7_1\"")));
    EXPECT_TRUE(second.join(u'\n').contains(QLatin1String("upHour('Q7','MH7_1','MN7_1')")));
    // Two equal lines, one from each call: the check reads the hidden field, whose name does not
    // change. The init lines below differ, because they name the helper boxes.
    EXPECT_EQ(p.page().JvsVerifBornes.ToQStringList(),
              (QStringList{"verifheure(LaForm.Q7,00,00,00,59,59,23,\"00:00\",\"23:59\")",
                           "verifheure(LaForm.Q7,00,00,00,59,59,23,\"00:00\",\"23:59\")"}));
    EXPECT_TRUE(p.page().UseListeInit_Perso);
    EXPECT_EQ(
        p.page().ListeInit_Perso.ToQStringList(),
        (QStringList{"setHourValue(\"Q7\",\"MH7\",\"MN7\");", "setHourValue(\"Q7\",\"MH7_1\",\"MN7_1\");"}));
    SKIP_SANS_OUTIL("node");
    // One row of five cells is expected: the hour box, a colon, the minute box limited to two
    // characters, an empty cell and the spin buttons.
    const TResultatDom r = ExecuteDom(
        PageFormulaire(premier),
        QStringLiteral("var t=document.querySelector('table');var c=t.rows[0].cells;"
                       "JSON.stringify([t.rows.length,c.length,c[0].firstChild.name,c[0].firstChild."
                       "getAttribute('dvsHour'),"
                       "c[1].textContent,c[2].firstChild.name,c[2].firstChild.maxLength,c[3].innerHTML,"
                       "c[4].querySelectorAll('img').length,c[4].querySelectorAll('div[onclick]').length])"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Without spin pictures in the models folder, the spin buttons are text
    // arrows: a picture link would be a broken image.
    EXPECT_EQ(r.result, QStringLiteral("[1,5,\"MH7\",\"H\",\":\",\"MN7\",2,\"\",0,2]"));
}

TEST_F(SortiePageQuestions, TimeMandatoryLine)
{
    TLDVNode doc;
    auto* h = dynamic_cast<TDVHeure*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVHeure>(&doc))));
    doc.Maj();
    // The field is given another HTML name on purpose: the expected check line still uses the
    // question number, Fo.Q1.
    h->SetNameHTML(QStringLiteral("Autre"));
    h->SetIsObligatoire(true);
    for (const bool listes : {false, true}) {
        SCOPED_TRACE(listes);
        // As with the date, the list form leaves no line on the page.
        h->SetPresentCB(listes);
        TPageEssai p;
        h->GenObligatoire(&p.pages, 0);
        EXPECT_EQ(p.page().TSLOblig.ToQStringList(),
                  listes
                      ? QStringList{}
                      : QStringList{
                            "result = verifQuestions (Fo.Q1,'idx0',false,null,null,false,null) && result;"});
    }
}

// ---- password change, save page ---------------------------------------------------------

TEST_F(SortiePageQuestions, PasswordLinkAndSavePage)
{
    auto mdp = CreateObjetDV<TDV_ChangePassword>(nullptr, QStringLiteral("Changer \"le\" mot"));
    mdp->SetNoPage(3);
    // The page number 3 becomes the first argument of the submit call. The click sets the
    // CHANGEPWD field before it submits, so that the value is sent along. The question's text is
    // the link's label, with its quotes escaped.
    EXPECT_EQ(Saisie(*mdp),
              QStringList{"<a href=\"#\" onclick=\"javascript:document.MRLFLD.CHANGEPWD.value='1';"
                          "verif_avt_submit(3,document.MRLFLD,true)\">Changer &quot;le&quot; mot</a>"});
    TPageEssai p;
    int index = 4;
    // The index comes back unchanged: the link takes no place in the count of questions.
    EXPECT_EQ(mdp->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, true, index), 4);
    EXPECT_EQ(p.page().CorpsHTML.Count(), 1);

    auto sauve = CreateObjetDV<TDVSavePage>(nullptr);
    sauve->SetNoVulQuestion(12);
    EXPECT_EQ(sauve->NameHTML(), QStringLiteral("PSVQ12"));
    TPageEssai s;
    // A save page writes nothing into the body and hands back the index as it was; the row form
    // below is just as empty.
    EXPECT_EQ(sauve->GetHTML2(nullptr, &s.pages, 0, nullptr, nullptr, false, index), 4);
    EXPECT_EQ(s.page().CorpsHTML.Count(), 0);
    TStringList l;
    sauve->GetHTML(nullptr, l, true);
    EXPECT_EQ(l.Count(), 0);
}

// ---- the row of a table of questions ------------------------------------------------------

// A question shown under a condition: its condition field, then a row the
// page script writes only when the condition holds, with the hint of its
// information text.
TEST_F(SortiePageQuestions, ConditionalRowWithHint)
{
    TLDVNode doc;
    // Without this option the information text would not become a hint on the row.
    doc.OptionDoc().UseBulleAideInformation = true;
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Source")));
    auto* h = dynamic_cast<TDVHeure*>(
        doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVHeure>(&doc, QStringLiteral("Heure")))));
    // Numbers the source as question 1 and the time as question 2, whence the field TESTQ2. The
    // condition is built afterwards because it points at the elements of the finished list.
    doc.Maj();
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    condition->SetObjIndexSrce(doc.GetObjetDV(0));
    condition->SetObjIndexDest(h);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    // The list takes over the condition and leaves the local pointer empty, so everything had to
    // be set before this line.
    conditions.Add(std::move(condition));
    // The condition in the document's list is joined by a flag on the question itself; both are
    // set for the row to be written by script.
    h->SetAffichageConditionnel(true);
    h->SetInformationQuestion(QStringLiteral("L'heure \"exacte\""));
    h->SetPresentMasque(false);
    h->SetJavaScript(false);
    h->IsTailleFirstCol = true;
    h->TailleFirstCol = 40;

    TStringList l;
    h->GenTableau(&doc, l, true, true);
    const QStringList lignes = l.ToQStringList();
    ASSERT_GE(lignes.size(), 6);
    // The condition field stands outside the script, so it exists whether or not the row is
    // written.
    EXPECT_TRUE(lignes[0].startsWith(QLatin1String("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ2\" VALUE=\"")));
    EXPECT_EQ(lignes[1], QStringLiteral("<SCRIPT>"));
    EXPECT_TRUE(lignes[2].startsWith(QLatin1String("if ("))) << lignes[2].toStdString();
    // The apostrophe passes two script strings. document.write turns \\\' into \', and PopupHint's
    // own string then reads it as an apostrophe. The double quotes are entities because they sit
    // inside an attribute. One layer less would end a string too early.
    EXPECT_EQ(lignes[3],
              QStringLiteral(
                  "document.write('<TR onMouseOver=\"PopupHint(\\'L\\\\\\'heure &quot;exacte&quot;\\')\" "
                  "onMouseOut=\"ClosePopupHint()\">')"));
    EXPECT_EQ(lignes[4], QStringLiteral("document.write('<TD WIDTH=40%>')"));
    EXPECT_TRUE(lignes.contains(QStringLiteral("document.write('<LEFT>')")));
    EXPECT_EQ(lignes.last(), QStringLiteral("</SCRIPT>"));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(lignes.mid(2, lignes.size() - 3).join(u'\n')).toStdString(), "");
}

TEST_F(SortiePageQuestions, TextRowWithoutLabel)
{
    auto t = CreateObjetDV<TDVTexte>(nullptr, QStringLiteral("Nom"));
    TStringList l;
    t->GenTableau(nullptr, l, false, false);
    QStringList lignes = l.ToQStringList();
    ASSERT_EQ(lignes.size(), 5);
    // The first attribute of the box may be its class or its onblur call, so the line is checked
    // by its start alone, then removed to compare the rest of the row exactly.
    EXPECT_TRUE(lignes[3].startsWith(QLatin1String("<INPUT TYPE=\"TEXT\" class=\"")) ||
                lignes[3].startsWith(QLatin1String("<INPUT TYPE=\"TEXT\" onblur")))
        << lignes[3].toStdString();
    lignes.removeAt(3);
    EXPECT_EQ(lignes, (QStringList{"<TD>&nbsp;</TD>", "<TD>", "<LEFT>", "</TD>"}));
}

// The layer argument of a mandatory-answer line: the zone of the layer the
// question sits in, the layer's own zone for the layer, "null" outside any
// layer.
TEST_F(SortiePageQuestions, LayerZoneOfTheMandatoryLine)
{
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVDebCalque>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVFinCalque>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc));
    doc.Maj();
    auto* calque = dynamic_cast<TDVDebCalque*>(doc.GetObjetDV(0));
    ASSERT_NE(calque, nullptr);
    // The zone name is expected with its double quotes, as a script string; outside a layer the
    // word null stands without quotes, so the page script gets a real null.
    const QString zone = u'"' + calque->NomZone() + u'"';
    EXPECT_EQ(NomZoneJvsQuestion(*calque), zone);
    // Index 1 lies between the start and the end of the layer, index 3 after its end: position in
    // the document decides which layer a question belongs to.
    EXPECT_EQ(NomZoneJvsQuestion(*doc.GetObjetDV(1)), zone);
    EXPECT_EQ(NomZoneJvsQuestion(*doc.GetObjetDV(3)), QStringLiteral("null"));
}
