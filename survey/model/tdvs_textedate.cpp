/*
 * Turns a grouping code into a script call that writes a date's text in the page. The day is known
 * only there, so a format is cut here into a list of literal strings and numbered date parts,
 * which is then written as a script literal with, when a part needs them, the day and month names.
 * The regional settings are read at the time of the call, so the script keeps those values.
 */
#include "survey/model/tdvs_textedate.h"
#include "platform/regionalsettings.h"
#include "questionnaire/tvultardate.h"
#include <algorithm>
#include <initializer_list>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// The parts of a text the page computes from the day (FmTexteDateEcrit).
enum PartieDate : int {
    // These numbers go into the page as they stand, and Format reaches the day and month parts by
    // adding to the first of each group, so neither the values nor the order can change alone.
    pdJour = 0,
    pdJour2,
    pdJourCourt,
    pdJourLong,
    pdMois,
    pdMois2,
    pdMoisCourt,
    pdMoisLong,
    pdAnnee2,
    pdAnnee4,
    pdAnnee,
    pdSemaine,
    pdSemaine2,
    pdAnneeSemaine,
    pdQuinzaine,
    pdQuinzaine2,
    pdBimestre,
    pdTrimestre,
    pdSemestre,
};

class PartiesDate
{
public:
    // A string entry is text to copy and a number is a PartieDate: with "." as date separator,
    // "dd/mm/yyyy" becomes [1,".",5,".",9].
    QJsonArray parties;
    bool noms = false;
    bool boucle = false;

    void Texte(const QString& t)
    {
        if (t.isEmpty())
            return;
        // Neighbouring literals are joined, so the array holds no two strings in a row.
        if (!parties.isEmpty() && parties.last().isString())
            parties[parties.size() - 1] = QString(parties.last().toString() + t);
        else
            parties.append(t);
    }
    void Partie(PartieDate p)
    {
        if (p == pdJourCourt || p == pdJourLong || p == pdMoisCourt || p == pdMoisLong)
            noms = true;
        parties.append(int(p));
    }

    // The letters of the settings' date-time patterns read as data entry's
    // settings read them, at midnight: a time writes zeros.
    void Format(const RegionalSettings& rs, const QString& format, int profondeur = 0)
    {
        // A settings format may hold "ddddd" or "c" and so call itself without end; nesting past 8
        // sets boucle, and TexteDateJs then drops the whole text.
        if (profondeur > 8) {
            boucle = true;
            return;
        }
        // An "m" after an hour means minutes. Separators and quoted text leave the flag up, so the
        // "mm" of "hh:mm" writes 00, while that of "dd/mm" is the month.
        bool apresHeure = false;
        qsizetype i = 0;
        while (i < format.size()) {
            const QChar c = format[i];
            const QChar l = c.toLower();
            if (c == u'\'' || c == u'"') {
                // A quote left open runs to the end of the format.
                const qsizetype ferme = format.indexOf(c, i + 1);
                const qsizetype fin = ferme < 0 ? format.size() : ferme;
                Texte(format.mid(i + 1, fin - i - 1));
                i = fin + 1;
                continue;
            }
            // Case is ignored, so "Mm" is one run of two letters.
            qsizetype n = 0;
            while (i + n < format.size() && format[i + n].toLower() == l)
                ++n;
            const QString zeros = n == 1 ? QStringLiteral("0") : QStringLiteral("00");
            if (l == u'd') {
                // Three letters give 0 + 3 - 1 = 2, pdJourCourt; five expand to the short date
                // format and more to the long one.
                if (n <= 4)
                    Partie(PartieDate(pdJour + n - 1));
                else
                    Format(rs, n == 5 ? rs.ShortDateFormat : rs.LongDateFormat, profondeur + 1);
                apresHeure = false;
            } else if (l == u'm') {
                if (apresHeure)
                    Texte(zeros);
                else
                    Partie(PartieDate(pdMois + std::min<qsizetype>(n, 4) - 1));
                apresHeure = false;
            } else if (l == u'y') {
                Partie(n <= 2 ? pdAnnee2 : pdAnnee4);
                apresHeure = false;
            } else if (l == u'h') {
                Texte(zeros);
                apresHeure = true;
            } else if (l == u'n' || l == u's') {
                Texte(zeros);
                apresHeure = false;
            } else if (l == u'z') {
                Texte(n < 3 ? QStringLiteral("0") : QStringLiteral("000"));
                apresHeure = false;
            } else if (l == u't') {
                Format(rs, n == 1 ? rs.ShortTimeFormat : rs.LongTimeFormat, profondeur + 1);
            } else if (l == u'c') {
                Format(rs, rs.ShortDateFormat, profondeur + 1);
            } else if (c == u'/') {
                Texte(QString(rs.DateSeparator));
            } else if (c == u':') {
                Texte(QString(rs.TimeSeparator));
            } else {
                Texte(format.mid(i, n));
            }
            i += n;
        }
    }
};

QString JsonJs(const QJsonArray& a)
{
    // Inside the page's script element: no "</script>" may appear.
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact))
        .replace(u'<', QLatin1String("\\u003C"));
}

} // namespace

QString TexteDateJs(const TvultarDate& Question, qint32 Regroupe, const QString& Valeur)
{
    const RegionalSettings& rs = RegionalSettings::Current();
    PartiesDate p;
    // Serves orders that format letters cannot express. A "/" given here is copied as it stands,
    // whereas one passed to Format becomes the settings' separator, as in codes 4 and 9.
    auto ordre = [&p](std::initializer_list<QJsonValue> l) {
        for (const QJsonValue& v : l)
            if (v.isString())
                p.Texte(v.toString());
            else
                p.Partie(PartieDate(v.toInt()));
    };
    switch (Regroupe) {
    case 0:
        p.Format(rs, rs.LongDateFormat);
        break;
    case 1:
        p.Format(rs, QStringLiteral("mmmm yyyy"));
        break;
    case 2:
        p.Format(rs, QStringLiteral("yyyy"));
        break;
    case 3:
        ordre({QStringLiteral("Semaine "), pdSemaine, QStringLiteral("/"), pdAnneeSemaine});
        break;
    case 4:
    case 18:
        p.Format(rs, QStringLiteral("YYYY/MM/DD"));
        break;
    case 5: {
        // With its settings item (every question of a page has one): its
        // presentation's order, two-digit day and month, the year whole.
        if (!Question.VoirDate()) {
            p.Format(rs, rs.ShortDateFormat);
            break;
        }
        const QString s(rs.DateSeparator);
        switch (Question.Presentation()) {
        case 2:
            ordre({pdMois2, s, pdAnnee});
            break;
        case 3:
            ordre({pdJour2, s, pdMois2});
            break;
        case 4:
            ordre({pdMois2, s, pdJour2, s, pdAnnee});
            break;
        case 5:
            ordre({pdAnnee, s, pdMois2, s, pdJour2});
            break;
        default:
            ordre({pdJour2, s, pdMois2, s, pdAnnee});
            break;
        }
        break;
    }
    case 6:
        ordre({pdAnnee, QStringLiteral(" - S"), pdSemaine2});
        break;
    case 7:
        ordre({pdQuinzaine, QStringLiteral("° quinzaine de "), pdAnnee});
        break;
    case 8:
        ordre({pdAnnee, QStringLiteral("-"), pdQuinzaine2});
        break;
    case 9:
        p.Format(rs, QStringLiteral("YYYY/MM"));
        break;
    case 10:
        ordre({pdBimestre, QStringLiteral(" bimestre "), pdAnnee});
        break;
    case 11:
        ordre({pdAnnee, QStringLiteral("/"), pdBimestre});
        break;
    case 12:
        ordre({pdTrimestre, QStringLiteral(" trimestre "), pdAnnee});
        break;
    case 13:
        ordre({pdAnnee, QStringLiteral("/"), pdTrimestre});
        break;
    case 14:
        ordre({pdSemestre, QStringLiteral(" semestre "), pdAnnee});
        break;
    case 15:
        ordre({pdAnnee, QStringLiteral("/"), pdSemestre});
        break;
    case 16:
        p.Format(rs, rs.ShortDateFormat);
        break;
    case 17: {
        // Format ignores case, so upper case keeps each letter's meaning and lets one search find
        // either spelling: "dd/mm/yy" becomes "DD/MM/YYYY". A year already of four letters is left
        // alone, since the replacement would double it.
        QString f = rs.ShortDateFormat.toUpper();
        if (!f.contains(QLatin1String("YYYY")))
            f.replace(QLatin1String("YY"), QLatin1String("YYYY"));
        p.Format(rs, f);
        break;
    }
    case 19:
        p.Format(rs, QStringLiteral("DD/MM/YYYY"));
        break;
    case 20:
        p.Format(rs, QStringLiteral("MM/DD/YYYY"));
        break;
    default:
        // Data entry writes no text under a code it does not know.
        break;
    }
    // An empty result means refusal. An unknown code differs: it still gives a call, with an empty
    // list of parts.
    if (p.boucle)
        return QString();
    // The four lists go in a fixed order, days before months and long names before short; null
    // spares the page the table when no part is a name.
    QString noms = QStringLiteral("null");
    if (p.noms) {
        QJsonArray n;
        for (const QStringList* l :
             {&rs.LongDayNames, &rs.ShortDayNames, &rs.LongMonthNames, &rs.ShortMonthNames})
            n.append(QJsonArray::fromStringList(*l));
        noms = JsonJs(n);
    }
    // A single arg call fills the three places in one pass, so a "%1" inside Valeur or a name
    // stays untouched; chained calls would replace it.
    return QStringLiteral("FmTexteDateEcrit(%1,%2,%3)").arg(Valeur, JsonJs(p.parties), noms);
}

QString ReglagesDatesJs()
{
    const RegionalSettings& rs = RegionalSettings::Current();
    // The first of the letters d, m and y decides: 0 for day, 1 for month, 2 for year.
    // "yyyy-mm-dd" gives 2, and a format with none of them stays at 0.
    int ordre = 0;
    for (QChar c : rs.ShortDateFormat) {
        const QChar l = c.toLower();
        if (l == u'd')
            break;
        if (l == u'm' || l == u'y') {
            ordre = l == u'm' ? 1 : 2;
            break;
        }
    }
    QJsonObject r;
    r.insert(QStringLiteral("o"), ordre);
    r.insert(QStringLiteral("s"), QString(rs.DateSeparator));
    r.insert(QStringLiteral("h"), QString(rs.TimeSeparator));
    r.insert(QStringLiteral("w"), rs.TwoDigitYearCenturyWindow);
    return QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact))
        .replace(u'<', QLatin1String("\\u003C"));
}
