#include "questionnaire/stxligne.h"

#include "platform/exception.h"
#include "platform/tstringlist.h"

#include <limits>

namespace StxLigne {

namespace {

int ValeurChiffre(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v;
}

} // namespace

QString Prendre(TStringList& lignes)
{
    const QString ligne = lignes.Strings(0);
    lignes.Delete(0);
    return ligne;
}

bool LitEntier(const QString& texte, qint32& valeur)
{
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && texte[i] == u' ')
        ++i;
    bool negatif = false;
    if (i < n && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && texte[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && texte[i] == u'0' && (texte[i + 1] == u'x' || texte[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    // Hexadecimal may fill all 32 bits (the sign bit included), decimal may not.
    const quint64 limite = base == 16 ? 0xFFFFFFFFull
                                      : (negatif ? quint64(std::numeric_limits<qint32>::max()) + 1
                                                 : quint64(std::numeric_limits<qint32>::max()));
    quint64 v = 0;
    for (; i < n; ++i) {
        const int d = ValeurChiffre(texte[i], base);
        if (d < 0)
            return false;
        v = v * quint64(base) + quint64(d);
        if (v > limite)
            return false;
    }
    const qint64 signe = negatif ? -qint64(v) : qint64(v);
    valeur = static_cast<qint32>(static_cast<quint32>(signe));
    return true;
}

qint32 EntierOuDefaut(const QString& texte, qint32 defaut)
{
    qint32 v = defaut;
    return LitEntier(texte, v) ? v : defaut;
}

qint32 EntierStrict(const QString& texte)
{
    qint32 v = 0;
    if (!LitEntier(texte, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    return v;
}

QString SansBlancs(const QString& texte)
{
    QString r = texte;
    r.remove(u' ');
    return r;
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
    const qsizetype pv = ligne.indexOf(u';');
    const qsizetype point = ligne.indexOf(u'.');
    if (pv < 0 || point < 0 || point > pv)
        return 0;
    return EntierOuDefaut(ligne.mid(point + 1, pv - point - 1), 0);
}

QString QuestionReponse(int question, qint32 numReponse)
{
    QString r = QString::number(question);
    if (numReponse > 0)
        r += u'.' + QString::number(numReponse);
    return r;
}

} // namespace StxLigne
