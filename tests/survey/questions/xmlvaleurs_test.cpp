// The XML import attributes of the date, time, numeric and computed
// questions, and the values other parts of the program read from them.
#include "base/t_tagparser.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"

#include <gtest/gtest.h>

namespace {

// Builds a question of type T from the text of a single opening tag, taking its attributes through
// SetPropertiesFromXMLTag. The element is created with a null document, so these tests cover what
// the attributes and the defaults give without one. The caller owns the result.
template <class T> std::unique_ptr<T> DepuisBalise(const char* balise)
{
    T_TagParser tp;
    tp.LoadFromString(QString::fromUtf8(balise));
    auto element = CreateObjetDV<T>(nullptr);
    element->SetPropertiesFromXMLTag(tp, 0);
    return element;
}

} // namespace

TEST(XmlQuestions, DateLayoutsAreNamedInLowerCaseOnly)
{
    // The match is case sensitive: "AAAAMMJJ" is not recognised and leaves day-month-year, the
    // same result as having no attribute. "jjmm" also ends there, although the enumeration has a
    // tdJJMM layout that SetFormatDeDate can set.
    const struct
    {
        const char* balise;
        TTypeFormatDate disposition;
    } cas[] = {
        {"<Q DateFormat=\"mmjjaaaa\">", TTypeFormatDate::tdMMJJAAAA},
        {"<Q DateFormat=\"aaaammjj\">", TTypeFormatDate::tdAAAAMMJJ},
        {"<Q DateFormat=\"AAAAMMJJ\">", TTypeFormatDate::tdJJMMAAAA},
        {"<Q DateFormat=\"jjmm\">", TTypeFormatDate::tdJJMMAAAA},
        {"<Q>", TTypeFormatDate::tdJJMMAAAA},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.balise);
        EXPECT_EQ(DepuisBalise<TDVDate>(c.balise)->FormatDeDate(), c.disposition);
    }
}

TEST(XmlQuestions, AnyAutoValueMakesTheDateAutomatic)
{
    const struct
    {
        const char* balise;
        // What counts is whether the attribute has text, not what the text says, so "0" switches
        // the automatic date on just as "1" does. An empty value is the same as a missing
        // attribute.
        bool automatique;
    } cas[] = {{"<Q auto=\"0\">", true}, {"<Q auto=\"1\">", true}, {"<Q auto=\"\">", false}, {"<Q>", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.balise);
        auto date = DepuisBalise<TDVDate>(c.balise);
        EXPECT_EQ(date->DateSystem(), c.automatique);
        EXPECT_EQ(date->IsDateAutoServeur(), c.automatique);
    }
}

TEST(XmlQuestions, DateBoundsAreFrenchShortDatesAndOthersAreIgnored)
{
    // Both bounds are read day first. "31/12/1999" is valid, but "12/31/2020" would need a month
    // 31, so the upper bound keeps its default of 1 January 2100.
    auto date = DepuisBalise<TDVDate>("<Q Min=\"31/12/1999\" Max=\"12/31/2020\" Compulsory=\"1\">");
    EXPECT_EQ(date->DateDeb(), DateToDouble(QDate(1999, 12, 31)));
    EXPECT_EQ(date->DateFin(), DateToDouble(QDate(2100, 1, 1)));
    EXPECT_TRUE(date->IsObligatoire());
    // The flag takes "1" but not a word such as "oui", which leaves the question optional.
    EXPECT_FALSE(DepuisBalise<TDVDate>("<Q Compulsory=\"oui\">")->IsObligatoire());
}

TEST(XmlQuestions, NumericBoundsAreIntegerTexts)
{
    // 99999999999 does not fit in 32 bits. As Max it becomes the largest qint32, 2147483647, while
    // as Min it leaves 0. Text that is not a whole number, such as "x", "2.5" or "1,5", leaves the
    // defaults: 0, 99999999 and no decimals.
    const struct
    {
        const char* balise;
        double min;
        double max;
        qint32 decimales;
    } cas[] = {
        {"<Q Min=\"-5\" Max=\"250\" Decimal=\"2\">", -5, 250, 2},
        {"<Q Max=\"99999999999\">", 0, 2147483647.0, 0},
        {"<Q Min=\"99999999999\">", 0, 99999999, 0}, // no fallback for the lower bound
        {"<Q Min=\"x\" Max=\"x\" Decimal=\"1,5\">", 0, 99999999, 0},
        {"<Q Min=\"2.5\">", 0, 99999999, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.balise);
        auto quanti = DepuisBalise<TDVQuanti>(c.balise);
        EXPECT_EQ(quanti->Min(), c.min);
        EXPECT_EQ(quanti->Max(), c.max);
        EXPECT_EQ(quanti->Decimal(), c.decimales);
    }
}

TEST(XmlQuestions, TimeBoundsAndFormula)
{
    auto heure = DepuisBalise<TDVHeure>("<Q Min=\"08:30\" Max=\"25:00\">");
    // Times are fractions of a day: 08:30 is 8.5 hours, hence 8.5 / 24. EXPECT_EQ compares doubles
    // exactly, so the parsed value must come out as the very same double.
    EXPECT_EQ(heure->HeureDeb(), 8.5 / 24);
    // The default upper bound is 23:59:59, the last second of the day, or 86399 of 86400 seconds.
    EXPECT_EQ(heure->HeureFin(), 86399.0 / 86400); // not a time: ignored

    EXPECT_EQ(DepuisBalise<TDVCalcul>("<Q formula=\"V1+V2\">")->Formule(), QStringLiteral("V1+V2"));
    EXPECT_TRUE(DepuisBalise<TDVCalcul>("<Q formula=\"\">")->Formule().isEmpty());
}

TEST(ValeursQuestions, NumericFieldLengthAndInitialValue)
{
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    EXPECT_EQ(quanti->GetLengthMinMax(), 8); // "99999999"
    quanti->SetMin(-1234567890);
    // The longer of the two bounds sets the length, and the minus sign counts: "-1234567890" is
    // ten digits plus the sign, against eight characters for the upper bound.
    EXPECT_EQ(quanti->GetLengthMinMax(), 11);
    // An explicit field size replaces the computed length, even when it is shorter than the bounds
    // need.
    quanti->SetTailleZone(5);
    EXPECT_EQ(quanti->GetLengthMinMax(), 5);

    // A non-zero default wins over the database field and is written with a decimal comma and the
    // set number of decimals: 3 with two decimals gives "3,00" despite "[@AGE]". Zero counts as no
    // default, so the field text is used, or nothing when that is blank.
    const struct
    {
        double defaut;
        qint32 decimales;
        const char* champ;
        const char* valeur;
    } cas[] = {
        {2.5, 1, "", "2,5"},      {0, 0, "  ", ""}, {0, 0, "[@AGE]", "[@AGE]"},
        {3, 2, "[@AGE]", "3,00"}, {0, 2, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        // The same question serves all the cases, so each pass sets all three properties to keep
        // the previous case from showing through.
        quanti->SetDefaut(c.defaut);
        quanti->SetDecimal(c.decimales);
        quanti->SetChampBase(QString::fromUtf8(c.champ));
        EXPECT_EQ(quanti->ValDefHTML(), QString::fromUtf8(c.valeur));
    }
}

TEST(ValeursQuestions, ScriptConversionsOfTheAnswerText)
{
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    EXPECT_EQ(quanti->GetJvsfonctionConvert(QStringLiteral("x")), QStringLiteral("parseInt(x)"));
    // With decimals the script must turn the comma into a point first, because parseFloat stops at
    // a comma and would read "2,5" as 2.
    quanti->SetDecimal(2);
    EXPECT_EQ(quanti->GetJvsfonctionConvert(QStringLiteral("x")),
              QStringLiteral("parseFloat(x.replace(\",\",\".\"))"));

    auto date = CreateObjetDV<TDVDate>(nullptr);
    EXPECT_EQ(date->GetJvsfonctionConvert(QStringLiteral("x")), QStringLiteral("ConvertDateStr2Num(x,3)"));
    date->SetFormatDeDate(TTypeFormatDate::tdMMAA);
    EXPECT_EQ(date->GetJvsfonctionConvert(QStringLiteral("x")), QStringLiteral("ConvertDateStr2Num(x,5)"));
}

TEST(ValeursQuestions, DefaultDateAsTextFollowsTheLayout)
{
    // The default date and a bound part ways for layouts without a full date: with tdJJMM or
    // tdnone the default is shown as empty text even when one is set, whereas GetDateFormater
    // falls back to year first.
    const struct
    {
        TTypeFormatDate disposition;
        const char* defaut;
        const char* borne;
    } cas[] = {
        {TTypeFormatDate::tdAAAAMMJJ, "2014/03/05", "1980/01/01"},
        {TTypeFormatDate::tdMMJJAAAA, "03/05/2014", "01/01/1980"},
        {TTypeFormatDate::tdJJMMAAAA, "05/03/2014", "01/01/1980"},
        {TTypeFormatDate::tdJJMM, "", "1980/01/01"},
        {TTypeFormatDate::tdnone, "", "1980/01/01"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.borne);
        auto date = CreateObjetDV<TDVDate>(nullptr);
        date->SetFormatDeDate(c.disposition);
        // Without a default date the text is empty in every layout, so the later result comes from
        // SetDefaut alone.
        EXPECT_TRUE(date->AfficheDefaut().isEmpty());
        date->SetDefaut(DateToDouble(QDate(2014, 3, 5)));
        EXPECT_EQ(date->AfficheDefaut(), QString::fromLatin1(c.defaut));
        EXPECT_EQ(date->GetDateFormater(date->DateDeb()), QString::fromLatin1(c.borne));
    }
}

TEST(ValeursQuestions, DescriptionLinesNameTheKindAndTheBounds)
{
    auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
    calcul->SetFormule(QStringLiteral("V1+V2"));
    calcul->SetNoVulQuestion(4);
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    // The bounds lose their decimals toward zero in the description: -2.7 reads -2 and 10.9 reads
    // 10, where rounding would give -3 and 11.
    quanti->SetMin(-2.7);
    quanti->SetMax(10.9);
    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    auto date = CreateObjetDV<TDVDate>(nullptr);
    const struct
    {
        // A plain pointer that owns nothing; the unique_ptr variables above keep the elements
        // alive through the loop.
        TObjetDV* element;
        QStringList lignes;
    } cas[] = {
        {calcul.get(), {QStringLiteral(" Q4 - Type : Calcul"), QStringLiteral(" Formule : V1+V2")}},
        {quanti.get(), {QStringLiteral(" Q0 - Type : Numérique"), QStringLiteral(" Entre -2 et 10")}},
        {heure.get(),
         {QStringLiteral(" Q0 - Type : Heure"), QStringLiteral(" Heure : Entre 00:00:00 et 23:59:59")}},
        {date.get(),
         {QStringLiteral(" Q0 - Type : Date"), QStringLiteral(" Date : Entre 01/01/1980 et 01/01/2100")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lignes.first().toStdString());
        const QStringList lignes = c.element->GetInformations().ToQStringList();
        // Stops here if there are too few lines, since the start position passed to mid below
        // would be negative. Only the last two lines are compared, so a description may have
        // others before them.
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.mid(lignes.size() - 2), c.lignes);
    }
}

TEST(ValeursQuestions, AnInactiveQuestionIsNotCompulsoryWhileDeployedYetKeepsItsFlag)
{
    // The classes are registered first because the loop below creates elements by class name
    // through ClassesObjetsDV().
    RegistreClassesQuestionsDV();
    // Declared before the questions, so it is destroyed after the elements that were given its
    // address.
    TFauxDocumentDV doc;
    doc.FMode = TTypeModUtilisation::tmuDeploiement;
    std::vector<std::unique_ptr<TObjetDVBase>> questions;
    questions.push_back(CreateObjetDV<TDVDate>(&doc));
    questions.push_back(CreateObjetDV<TDVHeure>(&doc));
    questions.push_back(CreateObjetDV<TDVQuanti>(&doc));
    for (const auto& question : questions) {
        SCOPED_TRACE(question->ClassName().toStdString());
        question->SetIsObligatoire(true);
        EXPECT_TRUE(question->IsObligatoire());
        question->SetInactif(true);
        // The stored flag is still true; being inactive in a deployed document masks it in the
        // getter.
        EXPECT_FALSE(question->IsObligatoire());
        // Saved and copied meanwhile, the element keeps its own flag.
        TMemoryStream flux;
        // Saving happens while the getter answers false. Writing the getter's answer instead of
        // the stored flag would lose the setting, and the check on the reloaded element would
        // fail.
        question->SaveStream(flux);
        auto relue = std::unique_ptr<TObjetDVBase>(dynamic_cast<TObjetDVBase*>(
            ClassesObjetsDV().Create(question->ClassName(), &doc, QString()).release()));
        ASSERT_TRUE(relue);
        TMemoryStream lecture(flux.Data());
        relue->LoadStream(lecture);
        auto copie = std::unique_ptr<TObjetDVBase>(dynamic_cast<TObjetDVBase*>(
            ClassesObjetsDV().Create(question->ClassName(), &doc, QString()).release()));
        // The copy is also made while the flag is masked, so it must take the stored value too.
        copie->CopySource(*question, TSetTypeCopie(TTypeCopie::tcAll));
        // Leaving deployment lifts the mask, which makes the stored flags visible. The original is
        // still inactive here, so inactivity alone does not hide the flag.
        doc.FMode = TTypeModUtilisation::tmuApercuWeb;
        EXPECT_TRUE(relue->IsObligatoire());
        EXPECT_TRUE(copie->IsObligatoire());
        EXPECT_TRUE(question->IsObligatoire());
        // Back to deployment for the next question, whose masked check depends on this mode.
        doc.FMode = TTypeModUtilisation::tmuDeploiement;
    }
    auto calcul = CreateObjetDV<TDVCalcul>(&doc);
    calcul->SetIsObligatoire(true);
    // A computed question does not report itself compulsory even after the setter, and here it has
    // not been made inactive.
    EXPECT_FALSE(calcul->IsObligatoire());
}
