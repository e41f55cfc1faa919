/*
 * Checks text formatting against printf-like models: the accepted directives with their exact
 * output, the decimal separator, and the models that raise an error. Two tests walk a table of
 * model and arguments, so a new case is one more row; the separator test calls Format and
 * FormatSep directly.
 */
#include "base/format.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

TEST(Format, Directives)
{
    const struct
    {
        QString modele;
        std::initializer_list<TFormatArg> args;
        QString attendu;
    } cases[] = {
        {QStringLiteral("Val%d"), {12}, QStringLiteral("Val12")},
        {QStringLiteral("%d"), {-7}, QStringLiteral("-7")},
        {QStringLiteral("<a href=\"%s\">%s</a>"), {"x.htm", "T"}, QStringLiteral("<a href=\"x.htm\">T</a>")},
        {QStringLiteral("#%x"), {255}, QStringLiteral("#FF")},
        {QStringLiteral("%.2f"), {1.005e3}, QStringLiteral("1005.00")},
        {QStringLiteral("%.3f"), {3}, QStringLiteral("3.000")},
        {QStringLiteral("100%%"), {}, QStringLiteral("100%")},
        // %g: fixed notation below 1e15, 15 significant digits, no trailing zeros.
        {QStringLiteral("%g"), {99999999.0}, QStringLiteral("99999999")},
        {QStringLiteral("%g"), {10.5}, QStringLiteral("10.5")},
        {QStringLiteral("%g"), {-0.25}, QStringLiteral("-0.25")},
        {QStringLiteral("%g"), {0.1 + 0.2}, QStringLiteral("0.3")},
        {QStringLiteral("%g"), {123456789012345.0}, QStringLiteral("123456789012345")},
        {QStringLiteral("%g"), {1e15}, QStringLiteral("1E15")},
        {QStringLiteral("%g"), {0.0001}, QStringLiteral("0.0001")},
        {QStringLiteral("%g"), {0.00001}, QStringLiteral("1E-5")},
        {QStringLiteral("%g"), {0.0}, QStringLiteral("0")},
        {QStringLiteral("%g"), {1234567}, QStringLiteral("1234567")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attendu.toStdString());
        EXPECT_EQ(Format(c.modele, c.args), c.attendu);
    }
}

// Scripts read "," as an operator: only callers that ask get another separator,
// and no number is ever grouped.
TEST(Format, SeparateurDecimal)
{
    EXPECT_EQ(Format(QStringLiteral("%g;%.1f"), {1234.5, 1234567.75}), QStringLiteral("1234.5;1234567.8"));
    // The separator replaces the decimal point for %g and %.1f alike and leaves 1000 ungrouped.
    // The tie 2.25 gives 2,3: an exact half rounds up here, not to the even digit.
    EXPECT_EQ(FormatSep(u',', QStringLiteral("%g;%.1f;%d"), {1234.5, 2.25, 1000}),
              QStringLiteral("1234,5;2,3;1000"));
}

TEST(Format, ModelesIncorrects)
{
    // Refused: a missing argument, one of the wrong kind, an unknown letter, a lone % at the end,
    // a point without digits, and a precision on %d. The text "1" is not converted to suit %g.
    const struct
    {
        const char* modele;
        std::initializer_list<TFormatArg> args;
    } cases[] = {
        {"%d", {}},         {"%d", {"a"}},  {"%s", {1}},  {"%g", {"1"}},
        {"%q", {1}},        {"50%", {}},    {"%.f", {1.0}}, {"%.2d", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modele);
        EXPECT_THROW(Format(QString::fromUtf8(c.modele), c.args), EConvertError);
    }
}
