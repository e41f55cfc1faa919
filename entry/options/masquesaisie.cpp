/*
 * Converts between the stored text of a masked field and what the field shows. The constructor
 * splits off the options and parses the mask into two parallel lists, one entry per place, which
 * the other methods walk by position.
 */
#include "entry/options/masquesaisie.h"

#include <QList>

TMasqueSaisie::TMasqueSaisie(const QString& EditMask)
{
    // The options are the last two ";" parts; a mask without them keeps
    // its literals and shows blanks.
    QString masque = EditMask;
    const qint32 dernier = qint32(masque.lastIndexOf(QLatin1Char(';')));
    // `lastIndexOf` takes -1 as "from the last character", so a ";" at index 0 would otherwise be
    // found twice.
    const qint32 avant = dernier > 0 ? qint32(masque.lastIndexOf(QLatin1Char(';'), dernier - 1)) : -1;
    // "00/00;1;_" gives `dernier` 7 and `avant` 5, hence blank "_", literals stored, mask "00/00".
    // With fewer than two ";" the whole text is the mask.
    if (avant >= 0) {
        const QString blanc = masque.mid(dernier + 1);
        FBlanc = blanc.isEmpty() ? QChar(u' ') : blanc.at(0);
        FStockeLitteraux = masque.mid(avant + 1, dernier - avant - 1).trimmed() != QStringLiteral("0");
        masque.truncate(avant);
    }
    for (qint32 i = 0; i < masque.size(); ++i) {
        const QChar c = masque.at(i);
        // A "\" ending the mask has nothing to escape and becomes a literal itself.
        if (c == u'\\' && i + 1 < masque.size()) {
            FPlaces += masque.at(++i);
            FGenres.append(Litteral);
        } else if (c == u'0' || c == u'9') {
            FPlaces += u' ';
            FGenres.append(c == u'0' ? Requis : Optionnel);
        } else {
            FPlaces += c;
            FGenres.append(Litteral);
        }
    }
}

bool TMasqueSaisie::EstChiffre(qint32 i) const
{
    return i >= 0 && i < FGenres.size() && FGenres[i] != Litteral;
}

QString TMasqueSaisie::Affiche(const QString& Texte) const
{
    QString a;
    qint32 k = 0;
    // `k` follows the stored text separately from `i`: under "00/00", "12/34" with literals stored
    // and "1234" without both show "12/34".
    for (qint32 i = 0; i < FPlaces.size(); ++i) {
        if (!EstChiffre(i)) {
            a += FPlaces[i];
            // A stored text holds the literals at their places.
            if (FStockeLitteraux && k < Texte.size())
                ++k;
            continue;
        }
        const QChar c = k < Texte.size() ? Texte.at(k++) : QChar(u' ');
        a += c.isDigit() ? c : FBlanc;
    }
    return a;
}

QString TMasqueSaisie::Texte(const QString& Affichage) const
{
    QString t;
    for (qint32 i = 0; i < FPlaces.size(); ++i) {
        if (!EstChiffre(i)) {
            if (FStockeLitteraux)
                t += FPlaces[i];
            continue;
        }
        // Each digit place yields exactly one character, a blank if untyped, so later digits keep
        // their position when `Affiche` reads the text back.
        const QChar c = i < Affichage.size() ? Affichage.at(i) : FBlanc;
        t += c.isDigit() ? c : QChar(u' ');
    }
    return t;
}

bool TMasqueSaisie::Complet(const QString& Affichage) const
{
    for (qint32 i = 0; i < FGenres.size(); ++i)
        if (FGenres[i] == Requis && !(i < Affichage.size() && Affichage.at(i).isDigit()))
            return false;
    return true;
}
