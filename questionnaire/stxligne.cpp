/*
 * Cuts a syntax line into text fields and numbers by searching for separators, keeping no state
 * between calls. Absent pieces come back as empty text or a default, and the optional flags tell
 * an absent piece from an empty one.
 */
#include "platform/strtoint.h"
#include "questionnaire/stxligne.h"

#include "base/numberfunctions.h"
#include "platform/exception.h"
#include "platform/strtoint.h"
#include "platform/tstringlist.h"

namespace StxLigne {

QString Prendre(TStringList& lignes)
{
    const QString ligne = lignes.Strings(0);
    lignes.Delete(0);
    return ligne;
}

qint32 EntierOuDefaut(const QString& texte, qint32 defaut)
{
    qint32 v = defaut;
    // The default is returned explicitly, so a failed conversion cannot leak whatever it left in
    // `v`.
    return TryStrToInt(texte, v) ? v : defaut;
}

qint32 EntierStrict(const QString& texte)
{
    qint32 v = 0;
    if (!TryStrToInt(texte, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    return v;
}

QString ApresPremier(const QString& texte, QChar separateur)
{
    const qsizetype p = texte.indexOf(separateur);
    return p < 0 ? QString() : texte.mid(p + 1);
}

QString AvantPremier(const QString& texte, QChar separateur)
{
    const qsizetype p = texte.indexOf(separateur);
    return p < 0 ? texte : texte.left(p);
}

QString Champ(const QString& ligne, int index, bool* present)
{
    qsizetype debut = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype p = ligne.indexOf(u';', debut);
        if (p < 0) {
            if (present)
                *present = false;
            return QString();
        }
        // Each pass skips one field: for "a;b;" index 2 starts at the end of the text, so the
        // field is present but empty, while index 3 is absent.
        debut = p + 1;
    }
    if (present)
        *present = true;
    const qsizetype fin = ligne.indexOf(u';', debut);
    return fin < 0 ? ligne.mid(debut) : ligne.mid(debut, fin - debut);
}

QString ValeurApres(const QString& texte, const QString& cle, bool* present)
{
    const qsizetype p = texte.indexOf(cle);
    if (present)
        *present = p >= 0;
    if (p < 0)
        return QString();
    return AvantPremier(texte.mid(p + cle.size()), u';');
}

qint32 NumeroReponse(const QString& ligne)
{
    // In "B12.3;x" the "." is at 3 and the ";" at 5, so one character, "3", is converted; a "."
    // after the ";" belongs to a later field.
    const qsizetype pv = ligne.indexOf(u';');
    const qsizetype point = ligne.indexOf(u'.');
    if (pv < 0 || point < 0 || point > pv)
        return 0;
    return EntierOuDefaut(ligne.mid(point + 1, pv - point - 1), 0);
}

QString QuestionReponse(int question, qint32 numReponse)
{
    QString r = QString::number(question);
    // Zero, which `NumeroReponse` gives for no answer, adds no suffix: 12 and 0 give "12".
    if (numReponse > 0)
        r += u'.' + QString::number(numReponse);
    return r;
}

} // namespace StxLigne
