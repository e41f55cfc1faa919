/*
 * Turns what an operator typed into a study's data-file code, and recognises file names carrying
 * such a code. Both directions share the prefix and digit tests below.
 */
#include "entry/options/extensionsetude.h"

#include "base/textfunctions.h"
#include "platform/winpath.h"

namespace {

bool QueDesChiffres(const QString& text)
{
    // A lone "S" leaves an empty number; without this refusal it would be padded to "S000".
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool EstPrefixe(QChar c)
{
    return c == QLatin1Char('S') || c == QLatin1Char('G');
}

} // namespace

QString GetExtensionEtude(const QString& etude, const QString& saisie)
{
    const QString code = MajusculeSansAccent(saisie);
    if (code == QLatin1String("SE"))
        return code;
    if (code.isEmpty())
        return {};
    QString prefixe = QStringLiteral("S");
    QString numero = code;
    if (EstPrefixe(code[0])) {
        prefixe = code.left(1);
        numero = code.mid(1);
    }
    // Digits only: a sign or a "$" hexadecimal number would name a data file
    // that the study's own file list never shows again.
    if (!QueDesChiffres(numero))
        return {};
    // The unpadded name is tried first, so an existing ".S7" is not passed over for ".S007"; an
    // empty `etude` skips the disk.
    if (!etude.isEmpty() && FileExists(ChangeFileExt(etude, QLatin1Char('.') + prefixe + numero)))
        return prefixe + numero;
    return prefixe + numero.rightJustified(3, QLatin1Char('0'));
}

bool IsExtensionEtude(const QString& fichier)
{
    const QString extension = ExtractFileExt(fichier).trimmed().toUpper().mid(1);
    // The size test comes first because a name without an extension leaves nothing to index.
    return extension.size() >= 2 && EstPrefixe(extension[0]) && QueDesChiffres(extension.mid(1));
}
