/*
 * Builds texts from a pattern and a list of typed arguments. FormatSep walks the pattern once,
 * copies plain characters and gives each directive the next argument in order; Format is the same
 * walk with "." as separator. Numbers are first written with a dot, and the caller's separator is
 * put in last. A pattern that does not fit its arguments ends in an EConvertError, while arguments
 * left over are ignored.
 */
#include "base/format.h"

#include "platform/exception.h"

#include <cmath>
#include <vector>

namespace {

// Never returns, and FormatSep relies on it: the lines after each call index the pattern or the
// arguments without testing again.
[[noreturn]] void FormatErreurModele(const QString& modele)
{
    throw EConvertError(QStringLiteral("Le format \"%1\" est incorrect ou incompatible avec l'argument").arg(modele));
}

QString FormatAvecSeparateur(QString texte, QChar separateur)
{
    if (separateur != u'.')
        texte.replace(u'.', separateur);
    return texte;
}

// Drops the zeros after the last significant decimal, and the dot with them.
QString FormatSansZerosFinaux(QString texte)
{
    // Without this test the zeros of a whole number would go too, and "100" would become "1".
    if (!texte.contains(u'.'))
        return texte;
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.'))
        texte.chop(1);
    return texte;
}

} // namespace

QString FormatG(double valeur, QChar separateurDecimal)
{
    if (std::isnan(valeur))
        return QStringLiteral("NAN");
    if (std::isinf(valeur))
        return valeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also true for negative zero, which is therefore written without its sign.
    if (valeur == 0)
        return QStringLiteral("0");
    // Rounded to 15 significant digits first, so that the exponent is the one
    // of the written number (999999999999999.9 becomes 1E15).
    const QString scientifique = QString::number(valeur, 'e', 14);
    const int posE = static_cast<int>(scientifique.indexOf(u'e'));
    const int exposant = scientifique.mid(posE + 1).toInt();
    QString texte;
    // Outside the fixed range the exponent is written bare: 1e15 gives the mantissa
    // "1.00000000000000", cut to "1", then "1E15"; 0.00001 gives "1E-5".
    if (exposant >= 15 || exposant < -4) {
        QString mantisse = FormatSansZerosFinaux(scientifique.left(posE));
        texte = mantisse + QStringLiteral("E") + QString::number(exposant);
    } else {
        // The decimals complete 15 significant digits: 1234.5 has exponent 3, so 11 decimals are
        // written and the zeros dropped again.
        texte = FormatSansZerosFinaux(QString::number(valeur, 'f', qMax(0, 14 - exposant)));
        if (texte == QLatin1String("-0"))
            texte = QStringLiteral("0");
    }
    return FormatAvecSeparateur(texte, separateurDecimal);
}

QString FormatSep(QChar separateurDecimal, const QString& modele, std::initializer_list<TFormatArg> args)
{
    const std::vector<TFormatArg> valeurs(args);
    size_t suivant = 0;
    QString res;
    res.reserve(modele.size());
    for (qsizetype i = 0; i < modele.size(); ++i) {
        const QChar c = modele.at(i);
        if (c != u'%') {
            res += c;
            continue;
        }
        if (++i >= modele.size())
            FormatErreurModele(modele);
        if (modele.at(i) == u'%') {
            res += u'%';
            continue;
        }
        // -1 means no precision was given. Only %f accepts one, so "%.2d" is refused.
        int decimales = -1;
        if (modele.at(i) == u'.') {
            qsizetype fin = i + 1;
            // At most two digits are taken. In "%.2f" fin stops on the "f", which becomes the
            // directive; in "%.123f" it stops on the "3", which is no directive and raises.
            while (fin < modele.size() && modele.at(fin).isDigit() && fin - i <= 2)
                ++fin;
            if (fin == i + 1 || fin >= modele.size())
                FormatErreurModele(modele);
            decimales = modele.mid(i + 1, fin - i - 1).toInt();
            i = fin;
        }
        // Directives are read in either case, so "%D" works as "%d".
        const QChar directive = modele.at(i).toLower();
        if (suivant >= valeurs.size())
            FormatErreurModele(modele);
        // Whole numbers are also accepted by %f and %g and converted to double. %x shows a
        // negative one as 64-bit two's complement: -1 gives sixteen "F".
        const TFormatArg& a = valeurs[suivant++];
        if (directive == u'd' && decimales < 0 && a.Genre() == TFormatArg::Entier)
            res += QString::number(a.AsEntier());
        else if (directive == u'x' && decimales < 0 && a.Genre() == TFormatArg::Entier)
            res += QString::number(static_cast<unsigned long long>(a.AsEntier()), 16).toUpper();
        else if (directive == u's' && decimales < 0 && a.Genre() == TFormatArg::Texte)
            res += a.AsTexte();
        else if (directive == u'f' && a.Genre() != TFormatArg::Texte) {
            const double v = a.Genre() == TFormatArg::Reel ? a.AsReel() : static_cast<double>(a.AsEntier());
            res += FormatAvecSeparateur(QString::number(v, 'f', decimales < 0 ? 2 : decimales), separateurDecimal);
        } else if (directive == u'g' && decimales < 0 && a.Genre() != TFormatArg::Texte)
            res += FormatG(a.Genre() == TFormatArg::Reel ? a.AsReel() : static_cast<double>(a.AsEntier()),
                           separateurDecimal);
        else
            FormatErreurModele(modele);
    }
    return res;
}

QString Format(const QString& modele, std::initializer_list<TFormatArg> args)
{
    return FormatSep(u'.', modele, args);
}
