/*
 * Builds the attribute value from the inside out: each text is escaped as a script string, the
 * call is assembled around the results, and the whole call is then escaped for HTML before the
 * outer quotes go on.
 */
#include "survey/model/popuphint.h"

#include "base/webtext.h"

QString EchappeAttributPopupHint(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    // A single pass over the source, so the ampersand of an entity just written is not escaped a
    // second time.
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        default: r += c;
        }
    }
    return r;
}

QString AttributPopupHint(const QString& texte, const QString& zone)
{
    const QString appel = QLatin1String("PopupHint('") + EchappeChaineJvs(texte, false) + QLatin1String("','") +
                          EchappeChaineJvs(zone, false) + QLatin1String("')");
    return u'"' + EchappeAttributPopupHint(appel) + u'"';
}

QString AttributPopupHint(const QString& texte, const QString& zone, const QString& reglagesJvs,
                          const QString& separateur)
{
    // The settings go in without script quotes, so they must form a valid expression; an empty
    // text would leave two commas side by side.
    const QString appel = QLatin1String("PopupHint('") + EchappeChaineJvs(texte, false) + QLatin1String("','") +
                          EchappeChaineJvs(zone, false) + QLatin1String("',") + reglagesJvs + QLatin1String(",'") +
                          EchappeChaineJvs(separateur, false) + QLatin1String("')");
    return u'"' + EchappeAttributPopupHint(appel) + u'"';
}
