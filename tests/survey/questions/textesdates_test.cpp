// The text of a date question as the page writes it for a formula (NBCAR,
// VIDE, RNB, CNUM, VALINT, the date parts), against data entry's own class
// writing it (TvultarDate::GetAsString): under every grouping code, every
// presentation of a page's date question, and regional settings with other
// names, orders, separators and two-digit years.
#include "platform/regionalsettings.h"
#include "platform/standardfolders.h"
#include "platform/tdatetime.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultardate.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvs_textedate.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Settings other than the French ones: English names, the month first, a
// two-digit year, "-" between the parts.
RegionalSettings ReglagesAnglais()
{
    // Starting from the French settings means a field not set below stays French, so a format that
    // prints such a field would show French text here.
    RegionalSettings s = RegionalSettings::French();
    // The "/" in a date format stands for DateSeparator, not for itself: with "-" set two lines
    // down, 4 July 2013 is written 7-4-13.
    s.ShortDateFormat = QStringLiteral("M/d/yy");
    s.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    s.DateSeparator = QLatin1Char('-');
    s.LongMonthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // The list starts on Monday. 3 January 2021 must come out as "Sunday", the last entry, so a
    // list starting on Sunday would shift each name by one day.
    s.LongDayNames = {QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                      QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
                      QStringLiteral("Sunday")};
    s.ShortDayNames = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                       QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                       QStringLiteral("Sun")};
    return s;
}

// The year first with "." between the parts; a long format holding the
// short one (ddddd), short names, a quoted text and a time (midnight).
RegionalSettings ReglagesPoints()
{
    RegionalSettings s = RegionalSettings::French();
    s.ShortDateFormat = QStringLiteral("yyyy/MM/dd");
    // Traced for 4 July 2013: ddd gives "jeu.", ddddd the short date 2013.07.04, mmm yy "juil.
    // 13", the quoted à is copied, and t gives 00h00 because a day serial without a fraction is
    // midnight.
    s.LongDateFormat = QStringLiteral("ddd ddddd (mmm yy) 'à' t");
    s.DateSeparator = QLatin1Char('.');
    s.ShortTimeFormat = QStringLiteral("hh:mm");
    s.TimeSeparator = QLatin1Char('h');
    return s;
}

// The order matters to the drawn formulas: the date questions are created in this order after
// question 1, so entry n - 2 is the presentation of Vn, from V2 (tdnone) to V7 (tdMMAA). Adding or
// removing an entry means changing the loops from 2 to 7 and the answer sets of six days.
const TTypeFormatDate kFormatsDates[] = {TTypeFormatDate::tdnone,     TTypeFormatDate::tdAAAAMMJJ,
                                         TTypeFormatDate::tdMMJJAAAA, TTypeFormatDate::tdJJMMAAAA,
                                         TTypeFormatDate::tdJJMM,     TTypeFormatDate::tdMMAA};

// The page's expressions run in the page's own script library; each
// expression reads the day serial from V.
QStringList TextesDansLaPage(const QStringList& expressions, const std::vector<double>& series)
{
    // The library is read from the Qt resources. The checks here are EXPECT, not ASSERT, because
    // ASSERT returns without a value and this function returns a list.
    QFile bibliotheque(QStringLiteral(":/scripts/controles.js"));
    EXPECT_TRUE(bibliotheque.open(QIODevice::ReadOnly));
    const QString html = QStringLiteral("<html><head><script>\n%1\n</script></head><body></body></html>")
                             .arg(QString::fromUtf8(bibliotheque.readAll()));
    QString tableau;
    // Each expression becomes the body of a function taking V, so one expression serves for all
    // days. The comma after the last function adds no element to a JavaScript array literal.
    for (qsizetype i = 0; i < expressions.size(); ++i)
        tableau += QStringLiteral("function(V){return %1;},\n").arg(expressions[i]);
    // A negative serial is this test's mark for "unanswered" and reaches the script as null, since
    // a default QJsonValue is null.
    QJsonArray jours;
    for (double s : series)
        jours.append(s < 0 ? QJsonValue() : QJsonValue(s));
    // Expressions are the outer loop and days the inner one, the order in which the caller lists
    // its expected texts: with 13 serials, expression 2 on day 3 is text 2 * 13 + 3 = 29. The
    // two-argument arg() replaces both markers in one pass, so a "%2" inside an expression would
    // stay as it is.
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral("(function(){var E=[%1],J=%2,S=[];"
                             "for(var i=0;i<E.length;i++)for(var k=0;k<J.length;k++)S.push(E[i](J[k]));"
                             "return JSON.stringify(S);})()")
                  .arg(tableau, QString::fromUtf8(QJsonDocument(jours).toJson(QJsonDocument::Compact))));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QStringList textes;
    // A result that is not a string is put between angle brackets, so that an expression returning
    // the number 5 gives "<5>" and cannot pass for the text "5".
    for (const QJsonValue& t : QJsonDocument::fromJson(r.result.toUtf8()).array())
        textes.append(t.isString() ? t.toString() : QStringLiteral("<%1>").arg(t.toVariant().toString()));
    return textes;
}

// Shared ground of both tests: SetUp registers the question classes and the page emitters and
// points the standard folders into a temporary folder. TearDown withdraws the emitters and the
// folder root, which would otherwise name a folder deleted with the fixture.
class TextesDates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }

    TObjetDV* Ajoute(std::unique_ptr<TObjetDV> e) { return doc.GetObjetDV(doc.AddObjetDV(std::move(e))); }

    QTemporaryDir dir;
    TLDVNode doc;
    // Receives the messages of OnErrorItem while a document is updated and generated; it must
    // still be empty at the end of the test.
    QStringList erreurs;
};

} // namespace

// Every grouping code data entry knows (and one it does not), every
// presentation, three settings; the days unanswered, the first and the last
// a question takes, 29 February, weeks counted in the year before and the
// year after.
TEST_F(TextesDates, EveryGroupingCodeAsDataEntryWritesIt)
{
    // 3 January 2021 is a Sunday in ISO week 53 of 2020, and 30 December 2024 a Monday in ISO week
    // 1 of 2025. 1 and 2 January 2100 stand side by side to show what happens on either side of
    // that limit.
    const QDate jours[] = {QDate(1900, 1, 1),   QDate(2000, 2, 29), QDate(2013, 7, 4),
                           QDate(1999, 12, 25), QDate(2021, 1, 3),  QDate(2020, 12, 31),
                           QDate(2024, 12, 30), QDate(2026, 8, 16), QDate(1904, 11, 30),
                           QDate(2100, 1, 1),   QDate(2100, 1, 2),  QDate(9999, 12, 31)};
    // -1 stands for the unanswered question: no date is set for it on data entry's side and the
    // page receives null.
    std::vector<double> series = {-1};
    for (const QDate& d : jours)
        series.push_back(DateToDouble(d));
    const RegionalSettings reglages[] = {RegionalSettings::French(), ReglagesAnglais(), ReglagesPoints()};
    const char* const nomsReglages[] = {"French", "English", "year first"};
    QStringList expressions, attendus, cas;
    for (int r = 0; r < 3; ++r) {
        // The settings are in force only for this turn of the loop, while the page's expressions
        // run after the loop. Whatever an expression needs of the settings (names, order,
        // separators) must therefore be written into it by TexteDateJs here.
        ScopedRegionalSettings portee(reglages[r]);
        for (TTypeFormatDate format : kFormatsDates) {
            auto element = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
            element->SetFormatDeDate(format);
            // GetVultarQuestion hands over a new object that the caller owns, hence the
            // unique_ptr. The cast to a reference throws if the element gave another kind of
            // question.
            std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
            auto& date = dynamic_cast<TvultarDate&>(*question);
            for (qint32 code = 0; code <= 21; ++code) {
                const QString js = TexteDateJs(date, code, QStringLiteral("V"));
                ASSERT_FALSE(js.isEmpty());
                expressions.append(js);
                // Set after the expression is built, so at the next turn the question still
                // carries the previous code while TexteDateJs is given the new one: asked for code
                // 5, it sees a question holding 4, and the argument has to decide.
                date.regroupe = code;
                for (double s : series) {
                    // A new question for each serial, so that "unanswered" is a question whose
                    // date was never set, not one emptied after an earlier day.
                    std::unique_ptr<TVultarQuestion> vierge(element->GetVultarQuestion());
                    auto& d = dynamic_cast<TvultarDate&>(*vierge);
                    d.regroupe = code;
                    if (s > 0)
                        d.SetDate(s);
                    attendus.append(d.GetAsString());
                    // The label has the same index as its expected text, and both follow the order
                    // of expressions, then serials, in which the page answers.
                    cas.append(QStringLiteral("%1, format %2, code %3, %4")
                                   .arg(QLatin1String(nomsReglages[r]))
                                   .arg(int(format))
                                   .arg(code)
                                   .arg(s > 0 ? DoubleToDate(s).toString(Qt::ISODate)
                                              : QStringLiteral("unanswered")));
                }
            }
        }
    }
    // Data entry's texts need no outside tool; from here on the page's script has to run in node.
    SKIP_SANS_OUTIL("node");
    const QStringList page = TextesDansLaPage(expressions, series);
    // An assertion, because the loop below reads page[i] up to the number of expected texts. A
    // script that failed gives an empty list. The full count is 3 settings * 6 presentations * 22
    // codes * 13 serials = 5148.
    ASSERT_EQ(page.size(), attendus.size());
    int fautes = 0;
    // Each difference is counted, but only the first 20 are reported: ++fautes runs whenever the
    // texts differ, and the limit only holds back the message.
    for (qsizetype i = 0; i < attendus.size(); ++i)
        if (page[i] != attendus[i] && ++fautes <= 20)
            ADD_FAILURE() << cas[i].toStdString() << ": data entry \"" << attendus[i].toStdString()
                          << "\", the page \"" << page[i].toStdString() << "\"";
    std::printf("date texts compared: %d; different: %d\n", int(attendus.size()), fautes);
    // The texts are no copy of one another: names, weeks and periods appear.
    EXPECT_TRUE(attendus.contains(QStringLiteral("jeudi 4 juillet 2013")));
    // Both 31 December 2020 and 3 January 2021 lie in this week, so the year written is the week's
    // and not always the day's.
    EXPECT_TRUE(attendus.contains(QStringLiteral("Semaine 53/2020")));
    EXPECT_TRUE(attendus.contains(QStringLiteral("Sunday, January 3, 2021")));
    EXPECT_TRUE(attendus.contains(QStringLiteral("jeu. 2013.07.04 (juil. 13) à 00h00")));
}

namespace {

// One drawn formula on the texts of dates V2 to V7 (one question per
// presentation); the texts and numbers it names are data entry's texts of
// the days the answers hold, so that both verdicts occur.
class TireurTextesDates
{
public:
    // The whole draw comes from this one seed. The order of the calls is part of it: one more call
    // to Entre anywhere changes each formula and day drawn after it.
    explicit TireurTextesDates(quint32 germe) : FMoteur(germe) {}
    // Gives 0 to n - 1, both included, so n must be at least 1.
    int Entre(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FMoteur); }
    QDate Jour()
    {
        static const QDate remarquables[] = {QDate(1900, 1, 1), QDate(2000, 2, 29), QDate(2100, 1, 1),
                                             QDate(2020, 12, 31), QDate(2021, 1, 3)};
        // One draw in four takes a noted day (limits of the range, 29 February, week 53), which an
        // even draw over two centuries would seldom hit.
        if (Entre(4) == 0)
            return remarquables[Entre(5)];
        // daysTo gives 73049 and the 1 added makes 1 January 2100 itself possible, since Entre
        // leaves its bound out.
        return QDate(1900, 1, 1).addDays(Entre(QDate(1900, 1, 1).daysTo(QDate(2100, 1, 1)) + 1));
    }
    QString Formule(const std::vector<std::unique_ptr<TvultarDate>>& questions,
                    const std::vector<QDate>& jours)
    {
        // n runs from 2 to 7 and questions[n - 2] is the question Vn, so the caller must pass six
        // questions in the order of their numbers.
        const int n = 2 + Entre(6);
        TvultarDate& q = *questions[n - 2];
        // A text data entry writes for a day the answers hold, under the
        // question's code or the kind's own.
        auto texte = [&](qint32 code) {
            // An invalid day gives the empty text without asking the question. The grouping code
            // is put back afterwards because q serves for later formulas, while the date set here
            // stays in q until the next call replaces it.
            const QDate d = jours[Entre(int(jours.size()))];
            const qint32 garde = q.regroupe;
            q.regroupe = code;
            q.SetDate(d.isValid() ? DateToDouble(d) : 0);
            const QString t = d.isValid() ? q.GetAsString() : QString();
            q.regroupe = garde;
            return t;
        };
        const QString v = QStringLiteral("V%1").arg(n);
        static const char* const parties[] = {"ANNEE", "MOIS",  "JOUR", "JOURSEM",
                                              "YEAR",  "MONTH", "DAY",  "DAYWEEK"};
        switch (Entre(7)) {
        case 0:
            // The length is that of a real text: "jeudi 4 juillet 2013" would give NBCAR(Vn)=20,
            // which holds for a day of the same length and fails for most others.
            return QStringLiteral("NBCAR(%1)=%2").arg(v).arg(texte(5).size());
        case 1:
            return QStringLiteral("VIDE(%1)=%2").arg(v).arg(texte(q.regroupe).size());
        case 2:
            return QStringLiteral("RNB(\"%1\";%2)=1").arg(texte(q.regroupe), v);
        case 3:
            return QStringLiteral("CNUM(%1)%2%3")
                .arg(v, Entre(2) ? QStringLiteral(">") : QStringLiteral("="),
                     Entre(2) ? QStringLiteral("NR") : QString::number(Entre(3000)));
        case 4:
            // The bound goes from -1 to 2998. With -1 even a value of 0 passes the test, so a text
            // that yields no number can give either verdict.
            return QStringLiteral("%1(%2)>%3")
                .arg(Entre(2) ? QStringLiteral("VALINT") : QStringLiteral("VALFLOAT"), v)
                .arg(Entre(3000) - 1);
        case 5: {
            const int p = Entre(8);
            const QDate d = jours[Entre(int(jours.size()))];
            // p picks the name, and p % 4 the part it stands for, as the French and English names
            // follow the same order. Qt counts Monday 1 to Sunday 7 and the formula expects Sunday
            // 1 to Saturday 7: Thursday 4 July 2013 gives 4 % 7 + 1 = 5, a Sunday 7 % 7 + 1 = 1.
            // An unanswered date counts as 0.
            const int valeur = !d.isValid() ? 0
                               : p % 4 == 0 ? d.year()
                               : p % 4 == 1 ? d.month()
                               : p % 4 == 2 ? d.day()
                                            : d.dayOfWeek() % 7 + 1;
            return QStringLiteral("%1(%2)=%3").arg(QLatin1String(parties[p]), v).arg(valeur);
        }
        default:
            // The second question is drawn apart from the first and may be the same one; the sum
            // is compared with 0 to 39, about the length of one or two texts.
            return QStringLiteral("NBCAR(%1)+VIDE(V%2)>%3").arg(v).arg(2 + Entre(6)).arg(Entre(40));
        }
    }

private:
    std::mt19937 FMoteur;
};

} // namespace

// Drawn formulas reading the texts of dates of every presentation, under
// the French settings, English ones and year-first ones: data entry's
// verdict and the page's agree for every answer set, and the page leaves
// none out.
TEST_F(TextesDates, DrawnFormulasOnDateTextsAgree)
{
    const quint64 graine = tirage::Graine(20261214);
    const int nombre = tirage::Tours(60);
    tirage::Annonce(graine, nombre);
    const RegionalSettings reglages[] = {RegionalSettings::French(), ReglagesAnglais(), ReglagesPoints()};
    int evaluations = 0, horsPage = 0, tenus = 0;
    QStringList fautes;
    for (int r = 0; r < 3; ++r) {
        // In force until the end of the turn, so the texts named in the formulas, the generated
        // page and data entry's verdicts all use the same settings.
        ScopedRegionalSettings portee(reglages[r]);
        // A document of its own for each settings.
        TLDVNode doc;
        auto ajoute = [&doc](std::unique_ptr<TObjetDV> e) {
            return doc.GetObjetDV(doc.AddObjetDV(std::move(e)));
        };
        // This element comes first and is question 1; it carries all the controls. The dates that
        // follow are therefore V2 to V7, at index n - 1 in the document.
        TObjetDV* porteur = ajoute(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre")));
        for (TTypeFormatDate format : kFormatsDates) {
            auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
            date->SetDateDeb(1);
            date->SetDateFin(80000);
            date->SetFormatDeDate(format);
            ajoute(std::move(date));
        }
        ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        std::vector<std::unique_ptr<TvultarDate>> questions;
        // These copies serve only to write texts for the formulas. The answers are set on other
        // objects, made anew for each answer set, so the dates left in these do not reach the
        // verdicts.
        for (int n = 2; n <= 7; ++n)
            questions.emplace_back(dynamic_cast<TvultarDate*>(doc.GetObjetDV(n - 1)->GetVultarQuestion()));
        // The answer sets: each question a day of its own, or none.
        TireurTextesDates tireur(tirage::Germe32(graine + r));
        std::vector<std::vector<QDate>> reponses(8, std::vector<QDate>(6));
        // Starts at 1: set 0 keeps its invalid dates and is the respondent who answered nothing.
        // In the others one date in six is left out.
        for (int i = 1; i < 8; ++i)
            for (QDate& d : reponses[i])
                d = tireur.Entre(6) == 0 ? QDate() : tireur.Jour();
        // All 48 days of the 8 sets, invalid ones included, form the stock the formulas draw from,
        // so a formula can match at least one set and can also name an unanswered date.
        std::vector<QDate> jours;
        for (const auto& v : reponses)
            jours.insert(jours.end(), v.begin(), v.end());
        QStringList formules;
        for (int i = 0; i < nombre; ++i)
            formules.append(tireur.Formule(questions, jours));
        // The controls are added in the order of the formulas, because the page's check functions
        // are found again by that rank.
        for (const QString& formule : formules) {
            TControlParTypeItem* controle = porteur->Controles().Add();
            controle->UseFormule = true;
            controle->InverseTest = false;
            controle->Formule = formule;
            controle->Message = QStringLiteral("leve");
        }
        // Connected before Maj, so that errors met during the update are collected as well as
        // those of the generation.
        doc.OnErrorItem = [this](const QString& m, int, TObject*) { erreurs.append(m); };
        doc.Maj();
        // The page is named after the document's file: enq.fge gives enq.HTM in the same folder.
        // Each turn writes over the page of the turn before.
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
        QFile page(dir.filePath(QStringLiteral("enq.HTM")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());

        // Data entry: every formula on every answer set.
        QStringList saisie;
        QJsonArray tapes;
        for (const auto& v : reponses) {
            // New questions for each answer set, so no date stays from the set before. Numbers 1
            // to 7 take the carrier and the dates and leave out the closing text question; the
            // parameter object owns what it is given.
            TvultarParam p;
            for (int i = 0; i < doc.Count(); ++i)
                if (TObjetDV* e = doc.GetObjetDV(i); e && e->NoVulQuestion() > 0 && e->NoVulQuestion() <= 7)
                    p.AjouteVraiChamps(std::unique_ptr<TVultarQuestion>(e->GetVultarQuestion()));
            QJsonArray champs;
            for (int n = 2; n <= 7; ++n) {
                const QDate d = v[n - 2];
                if (d.isValid())
                    dynamic_cast<TvultarDate&>(*p.GetQuestion(n)).SetDate(DateToDouble(d));
                // As the respondent types it in the page: year first, month
                // first, or day first.
                const TTypeFormatDate format = kFormatsDates[n - 2];
                // Qt copies the "/" of these formats literally, whatever the DateSeparator in
                // force. 4 July 2013 is typed 2013/07/04, 07/04/2013 or 04/07/2013, and the
                // presentations showing only part of the date are typed in full, day first.
                champs.append(
                    !d.isValid()                            ? QString()
                    : format == TTypeFormatDate::tdAAAAMMJJ ? d.toString(QStringLiteral("yyyy/MM/dd"))
                    : format == TTypeFormatDate::tdMMJJAAAA ? d.toString(QStringLiteral("MM/dd/yyyy"))
                                                            : d.toString(QStringLiteral("dd/MM/yyyy")));
            }
            tapes.append(champs);
            p.CreerBuffer();
            QString ligne;
            // One character for each formula, "1" when it holds, at the same rank as in the page's
            // line.
            for (const QString& formule : formules) {
                TArbre32Dir arbre(&p, FormulaFunctions);
                ligne += arbre.Teste(formule) ? u'1' : u'0';
            }
            saisie.append(ligne);
        }
        SKIP_SANS_OUTIL("node");
        // A control that fires calls confirm, so the replaced confirm notes the verdict and
        // accepts. The record of confirmed formulas is emptied before each check so that one
        // answer set does not influence the next. A check function that does not exist gives "r".
        // The typed answers put in for %1 hold no per cent sign, so the second arg() reaches only
        // %2.
        const TResultatDom d =
            ExecuteDom(html, QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, leve, sortie=[], R=%1;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<R.length;k++){
    for (var n=2;n<=7;n++) F["Q"+n].value=R[k][n-2];
    var ligne="";
    for (var j=0;j<%2;j++){
      var g=window["verif_CtrlRepFormule_0_"+j];
      if (!g) { ligne+="r"; continue; }
      leve=false; window.CtrlFormulesConfirmes={};
      g(true);
      ligne+=leve?"1":"0";
    }
    sortie.push(ligne);
  }
  return JSON.stringify(sortie);
})()
)JS")
                                 .arg(QString::fromUtf8(QJsonDocument(tapes).toJson(QJsonDocument::Compact)))
                                 .arg(formules.size()));
        ASSERT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
        const QJsonArray lignes = QJsonDocument::fromJson(d.result.toUtf8()).array();
        ASSERT_EQ(lignes.size(), qsizetype(saisie.size()));
        // Whether a check function exists does not depend on the answers, so the first set is
        // enough and a formula left out is counted once, not eight times.
        for (int j = 0; j < formules.size(); ++j)
            if (lignes[0].toString().at(j) == u'r') {
                ++horsPage;
                fautes.append(QStringLiteral("left out of the page: %1").arg(formules[j]));
            }
        for (qsizetype k = 0; k < saisie.size(); ++k)
            for (int j = 0; j < formules.size(); ++j) {
                ++evaluations;
                // Counts the verdicts that hold. Printed at the end, it shows whether the draw
                // produced both verdicts; agreement on formulas that are all false would prove
                // little.
                tenus += saisie[k].at(j) == u'1';
                const QChar page = lignes[k].toString().at(j);
                if (page != u'r' && page != saisie[k].at(j))
                    fautes.append(QStringLiteral("%1 on answer set %2: data entry %3, the page %4")
                                      .arg(formules[j])
                                      .arg(k)
                                      .arg(saisie[k].at(j))
                                      .arg(page));
            }
    }
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    std::printf("date text formulas: %d in each of 3 settings; evaluations: %d; left out of the page: %d; "
                "held by data entry: %d; disagreements and refusals: %d; replay: %s\n",
                nombre, evaluations, horsPage, tenus, int(fautes.size()),
                tirage::Rejoue(graine, nombre).c_str());
    EXPECT_TRUE(fautes.isEmpty()) << fautes.mid(0, 20).join(u'\n').toStdString();
}
