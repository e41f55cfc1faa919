/*
 * Checks the writing of real numbers through printf-like formats and the reading of typed ones, in
 * two ways. Tables of hand-worked cases fix the expected texts and values, and long runs of drawn
 * inputs compare the current functions with the older algorithms, which are rebuilt here as plain
 * reference functions. Both writers take their decimal separator from the current regional
 * settings, a shared state that the tests change only through scoped objects, so the order of
 * checks around such an object matters. The drawn runs use fixed seeds and stop at the first
 * difference, printing the input that caused it.
 */
#include "base/numberfunctions.h"
#include "platform/regionalsettings.h"
#include "questionnaire/formatreel.h"
#include "questionnaire/suitetexte.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <QRegularExpression>
#include <random>
#include <vector>

namespace {

// The formatting as it stood when every answer's text went through a
// regular expression and a 25-digit print of the exact value: what stored
// texts and shown answers were made with, kept here as the yardstick.
QString DemiSuperieurAncien(double value, int decimals)
{
    // NaN and the infinities leave here as "nan", "inf" or "-inf": they have no decimal point, and
    // the digit work below indexes from one.
    if (!std::isfinite(value))
        return QString::number(value);
    // The largest double has 309 digits before the point; with the point, the 25 extra decimals
    // and the closing zero that makes 336 characters beyond the asked decimals, so 400 leaves
    // room.
    std::vector<char> buffer(size_t(decimals) + 400);
    // The 25 extra decimals also guarantee that a point is printed when no decimals are asked,
    // which the search below needs. The sign is left out so that the carry meets only digits and
    // the point; it is put back at the end.
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 25, std::fabs(value));
    QByteArray digits(buffer.data());
    const qsizetype point = digits.indexOf('.');
    const qsizetype cut = decimals == 0 ? point : point + 1 + decimals;
    // The first dropped digit alone decides, on the magnitude, hence half away from zero. 0.125 at
    // two decimals prints as 0.12500..., the digit at point + 3 is 5, and the text becomes 0.13.
    // At zero decimals the cut removes the point too, but the deciding digit is still the one just
    // after it, so it must be read before the truncation.
    const bool roundUp = digits[point + 1 + decimals] >= '5';
    digits.truncate(cut);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        // Adds one to the last kept digit and carries leftwards over the nines, stepping over the
        // point. 9.9951 at two decimals is cut to 9.99; the three nines turn to 0.00, the loop
        // runs off the front with i at -1, and a leading 1 gives 10.00.
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i < 0)
            digits.prepend('1');
    }
    // The test is on the value, not on the rounded text: -0.001 keeps its sign as -0.00, while
    // -0.0 is not below zero and gets none.
    if (value < 0)
        digits.prepend('-');
    return QString::fromLatin1(digits);
}

QString FormatReelsAncien(const QString& format, std::initializer_list<double> valeurs)
{
    // Group 1 is the whole of what follows the percent sign, group 2 the left-justify sign, group
    // 3 the width and group 4 the decimals. Text that does not fit, such as "%d" or "%--1f", is no
    // match and is copied through as ordinary text.
    static const QRegularExpression motif(QStringLiteral("%(%|(-?)(\\d*)(?:\\.(\\d*))?[fF])"));
    const std::vector<double> v(valeurs);
    size_t suivant = 0;
    QString out;
    qsizetype debut = 0;
    auto it = motif.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += format.mid(debut, m.capturedStart() - debut);
        debut = m.capturedEnd();
        if (m.captured(1) == u"%") {
            out += QLatin1Char('%');
            continue;
        }
        // Once the values run out, a conversion stays in the text as written; "%%" is handled
        // before this and never uses up a value.
        if (suivant >= v.size()) {
            out += m.captured(0);
            continue;
        }
        const bool gauche = !m.captured(2).isEmpty();
        // toInt gives 0 when the digits overflow an int, so a width of 99999999999 pads nothing,
        // whereas 300 is brought down to 255.
        const int largeur = qMin(m.captured(3).toInt(), 255);
        // A null capture means that there was no point at all, and gives 2 decimals. In "%.f" the
        // capture is empty but not null, so toInt gives 0 decimals: testing with isEmpty would
        // merge the two cases.
        const int decimales = m.captured(4).isNull() ? 2 : qMin(m.captured(4).toInt(), 255);
        QString texte = DemiSuperieurAncien(v[suivant++], decimales);
        texte.replace(QLatin1Char('.'), QLatin1Char(','));
        // Only the number's own text is changed, before it joins the output, so commas and points
        // written in the format stay as they are.
        texte.replace(QLatin1Char(','), RegionalSettings::Current().DecimalSeparator);
        // Neither call truncates by default, so a text longer than the width is kept whole.
        out += gauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
    }
    // Copies what follows the last match, or the whole format when nothing matched, since debut is
    // then still 0.
    out += format.mid(debut);
    return out;
}

// The pieces a number's text is given in, joined.
QString EnMorceaux(const QString& format, double valeur)
{
    struct Morceaux final : TSuiteTexte
    {
        QString texte;
        void Ajoute(QStringView morceau) override { texte += morceau; }
    } morceaux;
    // The receiver appends each piece in the order it arrives, so a piece lost, repeated or out of
    // order shows up as a different joined text.
    FormatReelSansBlancs(format, valeur, morceaux);
    return morceaux.texte;
}

RegionalSettings AvecPoint()
{
    // Starts from the French settings so that the separator is the one thing that differs between
    // the two kinds of run.
    RegionalSettings r = RegionalSettings::French();
    r.DecimalSeparator = QLatin1Char('.');
    return r;
}

// The reading of a typed number as it stood when a regular expression
// judged its form: the yardstick of the hand-made reading.
bool LitReelAncien(const QString& texte, double& valeur)
{
    QString propre = texte;
    propre.replace(QLatin1Char(','), QLatin1Char('.'));
    propre.remove(QLatin1Char(' '));
    // Without the Unicode option \d takes ASCII digits only, which refuses Arabic-Indic ones. The
    // $ also matches just before one final line feed, so "12\n" passes and "12\n\n" does not.
    static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!nombre.match(propre).hasMatch())
        return false;
    bool ok = false;
    const double v = propre.toDouble(&ok);
    // The form can be right and the number still out of range: "1e999" matches the expression but
    // fails here. On either refusal valeur is left untouched, which the tests rely on.
    if (!ok)
        return false;
    valeur = v;
    return true;
}

// Hand-read answers: what an operator types, and what is not a number.
TEST(LitReel, TableDesCas)
{
    struct Cas
    {
        const char16_t* texte;
        std::optional<double> attendu;
    };
    const Cas cas[] = {
        {u"12", 12},
        {u"-12,5", -12.5},
        {u"+0.25", 0.25},
        {u"1 234,5", 1234.5},
        {u",5", 0.5},
        {u"5,", 5},
        {u"1e3", 1000},
        {u"1,5E-2", 0.015},
        {u"12\n", 12},
        {u"", std::nullopt},
        {u" ", std::nullopt},
        {u",", std::nullopt},
        {u"-", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"1e", std::nullopt},
        {u"e3", std::nullopt},
        {u"1e+", std::nullopt},
        {u"12a", std::nullopt},
        {u"12\n\n", std::nullopt},
        {u"\n", std::nullopt},
        {u"12\t", std::nullopt},
        {u"\u0661\u0662", std::nullopt},
        {u"1e999", std::nullopt},
        {u"--1", std::nullopt},
    };
    for (const Cas& c : cas) {
        // A starting value that no row expects, so that a refused text can be seen to leave the
        // caller's variable alone.
        double v = -7;
        const QString texte = QString::fromUtf16(c.texte);
        EXPECT_EQ(LitReel(texte, v), c.attendu.has_value()) << texte.toStdString();
        EXPECT_EQ(v, c.attendu.value_or(-7)) << texte.toStdString();
    }
}

// Texts drawn from the characters a typed number is made of, with the
// characters that come close to them (other digits, other blanks, line
// ends): read as the regular expression read them, value included.
TEST(LitReel, CommeLAncienneLecture)
{
    // Repeated characters are drawn more often, which makes well-formed numbers less rare among
    // the texts.
    const char16_t lettres[] = u"0123456789000111+-+-.,.,  eEeE\n\r\tx\u0663\uff13\u00a0";
    std::mt19937_64 tirage(20261217);
    std::uniform_int_distribution<int> longueur(0, 10);
    // The array's size counts the closing zero, so the last usable index is the size less two; the
    // same holds for the format characters drawn further down.
    std::uniform_int_distribution<int> lettre(0, int(std::size(lettres)) - 2);
    for (int i = 0; i < 300000; ++i) {
        QString t;
        for (int n = longueur(tirage); n > 0; --n)
            t += QChar(lettres[lettre(tirage)]);
        double nouveau = -7, ancien = -7;
        const bool lu = LitReel(t, nouveau);
        ASSERT_EQ(lu, LitReelAncien(t, ancien)) << t.toStdString();
        // Both variables start from -7, so this also compares refused texts: neither reader may
        // have written to its variable.
        ASSERT_EQ(nouveau, ancien) << t.toStdString();
    }
}

// Hand-written results, read off the rule: half away from zero on the exact
// binary value, the comma, the width as a minimum.
TEST(FormatReels, TableDesCas)
{
    struct Cas
    {
        const char* format;
        std::vector<double> valeurs;
        const char* attendu;
    };
    const Cas cas[] = {
        {"%8.2f", {3.14159}, "    3,14"},
        {"%-8.2f|", {3.14159}, "3,14    |"},
        {"%f", {2}, "2,00"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.f", {0.5}, "1"},
        {"%.1f", {0.25}, "0,3"},   // a tie in binary: up
        {"%.2f", {2.675}, "2,67"}, // 2.67499999... in binary
        {"%.2f", {1.005}, "1,00"}, // 1.00499999...
        {"%.2f", {0.125}, "0,13"},
        {"%.2f", {-0.125}, "-0,13"},
        {"%.2f", {-0.001}, "-0,00"}, // the sign of a negative that rounds to nothing stays
        {"%.2f", {-0.0}, "0,00"},
        {"%.2f", {9.995}, "9,99"}, // 9.99499999...
        {"%.2f", {9.9951}, "10,00"},
        {"%.0f", {99.5}, "100"},
        {"%.3f", {1e22}, "10000000000000000000000,000"},
        {"%.2f", {123456789012.345}, "123456789012,35"},
        {"%.2f", {0.1 + 0.2}, "0,30"},
        {"%.20f", {0.1}, "0,10000000000000000555"},
        {"%5.1f%%", {12.34}, " 12,3%"},
        {"%%f", {1}, "%f"},
        {"%3f", {1}, "1,00"},
        {"%2.1f et %-6.1F fin", {1, 2}, "1,0 et 2,0    fin"},
        {"%.2f %.2f", {1}, "1,00 %.2f"}, // no value left: kept as written
        {"%d %s %.2x", {1}, "%d %s %.2x"},
        {"%", {1}, "%"},
        {"100%", {1}, "100%"},
        {"%-.1f|", {1}, "1,0|"},
        {"%--1f", {1}, "%--1f"},
        {"%1.2.3f", {1}, "%1.2.3f"},
        {"%300f|", {1}, QByteArray(251, ' ').append("1,00|").constData()},
        {"%99999999999f|", {1}, "1,00|"}, // a width past an int's range counts as none
        {"%.99999999999f", {1.26}, "1"},  // so do such decimals
        {"", {1}, ""},
        {"sans conversion", {}, "sans conversion"},
        {"%f", {}, "%f"},
        {"%f", {std::numeric_limits<double>::quiet_NaN()}, "nan"},
        {"%6f", {std::numeric_limits<double>::infinity()}, "   inf"},
        {"%f", {-std::numeric_limits<double>::infinity()}, "-inf"},
        {"%.2f", {5e-324}, "0,00"},
        {"%.0f",
         {1.7976931348623157e308},
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
         "17154"
         "045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586850"
         "84551"
         "339423045832369032229481658085593321233482747978262041447231687381771809192998812504040261841248583"
         "68"},
    };
    for (const Cas& c : cas) {
        const QString format = QString::fromUtf8(c.format);
        QString obtenu;
        // A braced list has its length fixed in the source, so each count of values needs its own
        // call. The last case reads exactly two values; a row with three would need a case of its
        // own.
        switch (c.valeurs.size()) {
        case 0:
            obtenu = FormatReels(format, {});
            break;
        case 1:
            obtenu = FormatReels(format, {c.valeurs[0]});
            break;
        default:
            obtenu = FormatReels(format, {c.valeurs[0], c.valeurs[1]});
            break;
        }
        EXPECT_EQ(obtenu, QString::fromUtf8(c.attendu)) << c.format;
    }
    // Set only after the table has run, because its expected texts carry the French comma.
    const ScopedRegionalSettings point(AvecPoint());
    // The comma between the two conversions belongs to the format and must survive, while the
    // numbers take the point.
    EXPECT_EQ(FormatReels(QStringLiteral("%.1f, %.1f"), {1.25, -0.05}), QStringLiteral("1.3, -0.1"));
}

// Numbers of every kind under formats drawn from the characters a format
// is made of: the same bytes as the regular expression and the long print
// gave, with the French comma and with a point.
TEST(FormatReels, MemesOctetsQueLAncienneEcriture)
{
    std::mt19937_64 tirage(20261215);
    std::vector<double> valeurs = {0.0,
                                   -0.0,
                                   0.5,
                                   -0.5,
                                   0.05,
                                   0.005,
                                   1.005,
                                   2.675,
                                   1.0 / 3,
                                   2.0 / 3,
                                   0.999999999999,
                                   9.5,
                                   12345.0,
                                   -7.0,
                                   999999999999999.0,
                                   1e15,
                                   -1e15,
                                   99.995,
                                   4503599627370495.5,
                                   4503599627370496.0,
                                   9007199254740993.0,
                                   1e15 + 0.3,
                                   1e21,
                                   1e22,
                                   1e23,
                                   1e300,
                                   -1e300,
                                   1e-300,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   2147483647.0,
                                   -2147483648.0};
    // Exact ties at every place, and their neighbours one unit apart.
    for (int d = 0; d <= 25; ++d)
        for (double base : {0.5, 1.5, 2.5, 0.25, 0.125, 0.375, 0.0625, 0.03125, 1.0 / 1024, 1.0 / 65536}) {
            const double t = base * std::pow(10.0, -d);
            valeurs.insert(valeurs.end(), {t, -t, std::nextafter(t, 0.0), std::nextafter(t, 1.0)});
        }
    // Numbers that print with a long run of nines below a rounding place.
    for (int n = 1; n <= 40; ++n) {
        const double t = 1.0 - std::ldexp(1.0, -n);
        // With n = 10 the second number is 0.49951171875: at zero decimals the deciding digit is 4
        // and gives 0, at three decimals it is 5 and the carry turns 0.499 into 0.500.
        valeurs.insert(valeurs.end(), {t, 0.5 - std::ldexp(1.0, -n - 1), 9.5 - std::ldexp(1.0, -n + 3)});
    }
    std::uniform_real_distribution<double> unite(-1, 1);
    std::uniform_int_distribution<int> exposant(-330, 310);
    std::uniform_int_distribution<quint64> bits;
    for (int i = 0; i < 1500; ++i) {
        valeurs.push_back(unite(tirage) * std::pow(10.0, exposant(tirage) / 20.0));  // typed-like sizes
        // At the ends of the exponent range the power overflows to infinity or underflows to zero,
        // so those values come up here as well.
        valeurs.push_back(unite(tirage) * std::pow(10.0, double(exposant(tirage)))); // every size
        // A whole number of at most a million in size, divided by 1 up to 1000000, hence at most
        // six decimals as typed.
        valeurs.push_back(std::round(unite(tirage) * 1e6) / std::pow(10.0, i % 7));  // a few decimals
        const quint64 b = bits(tirage);
        double d = 0;
        std::memcpy(&d, &b, sizeof d); // any bit pattern
        valeurs.push_back(d);
    }
    const char morceaux[] = "%%%%%%-.0123456789fFfF xd,";
    std::uniform_int_distribution<int> longueur(0, 12);
    std::uniform_int_distribution<int> lettre(0, int(sizeof morceaux) - 2);
    // The fixed formats sit on both sides of the limits: 25 and 26 decimals, 255 and 999 decimals
    // where the second is capped, and a width of 300 that is capped as well.
    const QString fixes[] = {QStringLiteral("%f"),     QStringLiteral("%.0f"),   QStringLiteral("%8.2f"),
                             QStringLiteral("%-8.3f"), QStringLiteral("%.25f"),  QStringLiteral("%.26f"),
                             QStringLiteral("%.40f"),  QStringLiteral("%.255f"), QStringLiteral("%.999f"),
                             QStringLiteral("%300.1f")};
    for (const bool point : {false, true}) {
        // Declared inside the loop so that the point is in force for the second pass only and is
        // withdrawn when that pass ends.
        std::optional<ScopedRegionalSettings> regional;
        if (point)
            regional.emplace(AvecPoint());
        size_t i = 0;
        for (const double v : valeurs) {
            for (int d = 0; d <= 30; ++d) {
                // Only the "%1" is replaced: d = 2 gives "%.2f".
                const QString f = QStringLiteral("%.%1f").arg(d);
                ASSERT_EQ(FormatReels(f, {v}), FormatReelsAncien(f, {v})) << f.toStdString() << " " << v;
            }
            for (const QString& f : fixes)
                ASSERT_EQ(FormatReels(f, {v}), FormatReelsAncien(f, {v})) << f.toStdString() << " " << v;
            // The number writer the conversions go through, in its widths.
            const int d = int(i % 40);
            // Widths run from 0 to 44 out of step with the decimals, so some texts are padded and
            // others already exceed their width.
            const int largeur = int((i * 13) % 45);
            // The expected text has a comma in both passes: this writer is held to the comma even
            // while the regional separator is a point.
            ASSERT_EQ(
                ReelVersChaine(largeur, d, v),
                DemiSuperieurAncien(v, d).rightJustified(largeur).replace(QLatin1Char('.'), QLatin1Char(',')))
                << d << " " << v;
            QString f;
            for (int n = longueur(tirage); n > 0; --n)
                f += QLatin1Char(morceaux[lettre(tirage)]);
            // Takes a second value from elsewhere in the list for formats with two conversions.
            // The increment happens here, so the lines below see i already moved on by one.
            const double w = valeurs[(i++ * 7919) % valeurs.size()];
            ASSERT_EQ(FormatReels(f, {v, w}), FormatReelsAncien(f, {v, w})) << f.toStdString() << " " << v;
            // An answer as shown: the same text without its blanks, made
            // whole or given in pieces; a number question's own format
            // ("%<width>.<decimals>f" alone) among them.
            const QString seul = QStringLiteral("%%1%2%3%4")
                                     .arg(i % 5 == 0 ? QStringLiteral("-") : QString())
                                     .arg(i % 3 == 0 ? QString() : QString::number(i % 12))
                                     .arg(i % 4 == 0 ? QString() : QStringLiteral(".%1").arg((i * 7) % 30))
                                     .arg(i % 6 == 0 ? QLatin1Char('F') : QLatin1Char('f'));
            for (const QString& g : {f, seul, fixes[i % std::size(fixes)]}) {
                // Removes every plain blank, those of the format's own text as well as the
                // padding. One value is given, so further conversions remain as written.
                const QString attendu = FormatReelsAncien(g, {v}).remove(QLatin1Char(' '));
                ASSERT_EQ(FormatReelSansBlancs(g, v), attendu) << g.toStdString() << " " << v;
                ASSERT_EQ(EnMorceaux(g, v), attendu) << g.toStdString() << " " << v;
            }
        }
    }
    // A separator that is itself a blank goes with the others.
    RegionalSettings blanc = RegionalSettings::French();
    blanc.DecimalSeparator = QLatin1Char(' ');
    const ScopedRegionalSettings seam(blanc);
    // -12.5 is written "-12 50" with this separator; taking out the blanks joins it to "-1250",
    // and "%%" leaves a single percent sign.
    EXPECT_EQ(FormatReelSansBlancs(QStringLiteral(" n = %8.2f %% "), -12.5), QStringLiteral("n=-1250%"));
    EXPECT_EQ(FormatReelSansBlancs(QStringLiteral("%.1f %f"), 2), QStringLiteral("20%f"));
    EXPECT_EQ(EnMorceaux(QStringLiteral(" n = %8.2f %% "), -12.5), QStringLiteral("n=-1250%"));
    EXPECT_EQ(EnMorceaux(QStringLiteral("%5.1f"), 2), QStringLiteral("20"));
    EXPECT_EQ(FormatReelSansBlancs(QStringLiteral("%5.1f"), 2), QStringLiteral("20"));
}

} // namespace
