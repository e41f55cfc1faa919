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
    RegionalSettings s = RegionalSettings::French();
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
    s.LongDateFormat = QStringLiteral("ddd ddddd (mmm yy) 'à' t");
    s.DateSeparator = QLatin1Char('.');
    s.ShortTimeFormat = QStringLiteral("hh:mm");
    s.TimeSeparator = QLatin1Char('h');
    return s;
}

const TTypeFormatDate kFormatsDates[] = {TTypeFormatDate::tdnone,     TTypeFormatDate::tdAAAAMMJJ,
                                         TTypeFormatDate::tdMMJJAAAA, TTypeFormatDate::tdJJMMAAAA,
                                         TTypeFormatDate::tdJJMM,     TTypeFormatDate::tdMMAA};

// The page's expressions run in the page's own script library; each
// expression reads the day serial from V.
QStringList TextesDansLaPage(const QStringList& expressions, const std::vector<double>& series)
{
    QFile bibliotheque(QStringLiteral(":/scripts/controles.js"));
    EXPECT_TRUE(bibliotheque.open(QIODevice::ReadOnly));
    const QString html = QStringLiteral("<html><head><script>\n%1\n</script></head><body></body></html>")
                             .arg(QString::fromUtf8(bibliotheque.readAll()));
    QString tableau;
    for (qsizetype i = 0; i < expressions.size(); ++i)
        tableau += QStringLiteral("function(V){return %1;},\n").arg(expressions[i]);
    QJsonArray jours;
    for (double s : series)
        jours.append(s < 0 ? QJsonValue() : QJsonValue(s));
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral("(function(){var E=[%1],J=%2,S=[];"
                             "for(var i=0;i<E.length;i++)for(var k=0;k<J.length;k++)S.push(E[i](J[k]));"
                             "return JSON.stringify(S);})()")
                  .arg(tableau, QString::fromUtf8(QJsonDocument(jours).toJson(QJsonDocument::Compact))));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    QStringList textes;
    for (const QJsonValue& t : QJsonDocument::fromJson(r.result.toUtf8()).array())
        textes.append(t.isString() ? t.toString() : QStringLiteral("<%1>").arg(t.toVariant().toString()));
    return textes;
}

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
    QStringList erreurs;
};

} // namespace

// Every grouping code data entry knows (and one it does not), every
// presentation, three settings; the days unanswered, the first and the last
// a question takes, 29 February, weeks counted in the year before and the
// year after.
TEST_F(TextesDates, EveryGroupingCodeAsDataEntryWritesIt)
{
    const QDate jours[] = {QDate(1900, 1, 1),   QDate(2000, 2, 29), QDate(2013, 7, 4),
                           QDate(1999, 12, 25), QDate(2021, 1, 3),  QDate(2020, 12, 31),
                           QDate(2024, 12, 30), QDate(2026, 8, 16), QDate(1904, 11, 30),
                           QDate(2100, 1, 1),   QDate(2100, 1, 2),  QDate(9999, 12, 31)};
    std::vector<double> series = {-1};
    for (const QDate& d : jours)
        series.push_back(DateToDouble(d));
    const RegionalSettings reglages[] = {RegionalSettings::French(), ReglagesAnglais(), ReglagesPoints()};
    const char* const nomsReglages[] = {"French", "English", "year first"};
    QStringList expressions, attendus, cas;
    for (int r = 0; r < 3; ++r) {
        ScopedRegionalSettings portee(reglages[r]);
        for (TTypeFormatDate format : kFormatsDates) {
            auto element = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Date"));
            element->SetFormatDeDate(format);
            std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
            auto& date = dynamic_cast<TvultarDate&>(*question);
            for (qint32 code = 0; code <= 21; ++code) {
                const QString js = TexteDateJs(date, code, QStringLiteral("V"));
                ASSERT_FALSE(js.isEmpty());
                expressions.append(js);
                date.regroupe = code;
                for (double s : series) {
                    std::unique_ptr<TVultarQuestion> vierge(element->GetVultarQuestion());
                    auto& d = dynamic_cast<TvultarDate&>(*vierge);
                    d.regroupe = code;
                    if (s > 0)
                        d.SetDate(s);
                    attendus.append(d.GetAsString());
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
    SKIP_SANS_OUTIL("node");
    const QStringList page = TextesDansLaPage(expressions, series);
    ASSERT_EQ(page.size(), attendus.size());
    int fautes = 0;
    for (qsizetype i = 0; i < attendus.size(); ++i)
        if (page[i] != attendus[i] && ++fautes <= 20)
            ADD_FAILURE() << cas[i].toStdString() << ": data entry \"" << attendus[i].toStdString()
                          << "\", the page \"" << page[i].toStdString() << "\"";
    std::printf("date texts compared: %d; different: %d\n", int(attendus.size()), fautes);
    // The texts are no copy of one another: names, weeks and periods appear.
    EXPECT_TRUE(attendus.contains(QStringLiteral("jeudi 4 juillet 2013")));
    EXPECT_TRUE(attendus.contains(QStringLiteral("Semaine 53/2020")));
    EXPECT_TRUE(attendus.contains(QStringLiteral("Sunday, January 3, 2021")));
}
