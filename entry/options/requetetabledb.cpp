/*
 * Turns a title line into a small SELECT query and runs such queries over a look-up table.
 * RequeteTableDB builds the query as a list of lines, AjouteTriRequete can add or replace its
 * ordering line, and ExecuteRequeteTableDB joins the lines, parses them and returns the chosen
 * columns and rows. No database engine interprets the text: the accepted grammar is the one
 * regular expression below, so whatever the first two produce has to fit it.
 */
#include "entry/options/requetetabledb.h"

#include "entry/options/tablelookup.h"
#include "platform/winpath.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

QStringList RequeteTableDB(const QString& LigneTitre)
{
    const QString ligne = LigneTitre.trimmed();
    const qsizetype ouvre = ligne.indexOf(QLatin1Char('('));
    QString argument;
    if (ouvre >= 0) {
        const qsizetype ferme = ligne.indexOf(QLatin1Char(')'), ouvre + 1);
        // Without a closing bracket, the argument runs to the end of the line.
        argument = ferme >= 0 ? ligne.mid(ouvre + 1, ferme - ouvre - 1) : ligne.mid(ouvre + 1);
    }
    const QChar pointVirgule(QLatin1Char(';'));
    const QChar virgule(QLatin1Char(','));
    // A table name alone asks for every field, in a query of one line instead of two.
    if (!argument.contains(pointVirgule) && !argument.contains(virgule))
        return {QStringLiteral("SELECT * FROM \"%1\"").arg(argument)};

    // The table comes first, before the first ";" (or the first "," when no
    // ";" is given); the fields follow, each taken up to the next separator.
    qsizetype coupe = argument.indexOf(pointVirgule);
    if (coupe < 0)
        coupe = argument.indexOf(virgule);
    QString select = QStringLiteral("SELECT ");
    // For "(clients;name,age)" the cut falls at position 7: the table is clients, the loop below
    // gathers name and age, and the result is the lines SELECT name,age and From "clients".
    const QString from = QStringLiteral("From \"%1\"").arg(argument.left(coupe));
    QString reste = argument.mid(coupe + 1);
    while (!reste.isEmpty()) {
        qsizetype fin = reste.indexOf(virgule);
        if (fin < 0)
            fin = reste.indexOf(pointVirgule);
        if (fin < 0) {
            select += reste;
            break;
        }
        select += reste.left(fin) + virgule;
        reste = reste.mid(fin + 1);
    }
    return {select, from};
}

TResultatRequete ExecuteRequeteTableDB(const QStringList& Requete, const QString& Dossier)
{
    // The groups are the field list, the quoted table name, which may contain blanks, and the
    // optional ordering field. Ignoring case lets the "From" written by RequeteTableDB match.
    static const QRegularExpression forme(QStringLiteral(R"re(^\s*SELECT\s+(.*?)\s*FROM\s+"([^"]*)"(?:\s+ORDER\s+BY\s+(.*?))?\s*$)re"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forme.match(Requete.join(QLatin1Char(' ')));
    if (!m.hasMatch())
        throw ETableIllisible(QStringLiteral("Requête incorrecte : %1").arg(Requete.join(QLatin1Char(' '))));
    QString nom = m.captured(2);
    // Only a bare file name is placed in Dossier; a name that carries a path is used as given.
    if (!nom.isEmpty() && ExtractFilePath(nom).isEmpty())
        nom = QDir(Dossier).filePath(nom);
    std::unique_ptr<TTableLookUp> table = TableSource::Ouvrir(nom);
    const QStringList champs = table->FieldNames();
    const QList<QStringList> enregistrements = table->Records();

    // The columns asked for, as indexes into the table's fields.
    QList<qsizetype> colonnes;
    TResultatRequete resultat;
    const QString liste = m.captured(1).trimmed();
    if (liste == QStringLiteral("*")) {
        for (qsizetype i = 0; i < champs.size(); ++i)
            colonnes << i;
    } else {
        for (const QString& brut : liste.split(QLatin1Char(','))) {
            const QString champ = brut.trimmed();
            if (champ.isEmpty())
                throw ETableIllisible(
                    QStringLiteral("Requête incorrecte : %1").arg(Requete.join(QLatin1Char(' '))));
            qsizetype i = 0;
            while (i < champs.size() && champs[i].compare(champ, Qt::CaseInsensitive) != 0)
                ++i;
            // Reaching the end of the fields means the name is unknown. Throwing here stops the
            // query before any row is built, so the caller gets no partial result.
            if (i == champs.size())
                throw ETableIllisible(QStringLiteral("Champ inconnu : %1").arg(champ));
            colonnes << i;
        }
    }
    // Headings take the table's own spelling of the field, whatever case the query used.
    for (qsizetype i : colonnes)
        resultat.Colonnes << champs[i];
    QList<QStringList> ordonnes = enregistrements;
    // The whole ordering text is taken as one field name. It is looked up among all the table's
    // fields, so rows can be ordered by a column that is not selected.
    if (const QString tri = m.captured(3).trimmed(); !tri.isEmpty()) {
        qsizetype t = 0;
        while (t < champs.size() && champs[t].compare(tri, Qt::CaseInsensitive) != 0)
            ++t;
        if (t == champs.size())
            throw ETableIllisible(QStringLiteral("Champ inconnu : %1").arg(tri));
        // Numbers order by value, other texts without case.
        std::stable_sort(ordonnes.begin(), ordonnes.end(), [t](const QStringList& a, const QStringList& b) {
            bool okA = false;
            bool okB = false;
            const double na = QString(a.value(t)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okA);
            const double nb = QString(b.value(t)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okB);
            // Both texts must read as numbers for this branch: 9 then comes before 10, which a
            // text comparison would reverse. A decimal comma is accepted, "3,5" reading as 3.5.
            if (okA && okB)
                return na < nb;
            return a.value(t).compare(b.value(t), Qt::CaseInsensitive) < 0;
        });
    }
    for (const QStringList& enregistrement : ordonnes) {
        QStringList ligne;
        // value() gives an empty text where a record has fewer fields than the table, so each row
        // keeps as many cells as there are headings.
        for (qsizetype i : colonnes)
            ligne << enregistrement.value(i);
        resultat.Lignes << ligne;
    }
    return resultat;
}

void AjouteTriRequete(QStringList& Requete, const QString& Champ)
{
    // Only an ordering line goes: a table whose name holds "ORDER" must
    // keep its query.
    if (!Requete.isEmpty() && Requete.last().trimmed().startsWith(QStringLiteral("ORDER BY ")))
        Requete.removeLast();
    // On a two-line query this adds a third line; a second call replaces that line, so orderings
    // do not pile up and the query still fits the expected form.
    Requete << QStringLiteral("ORDER BY ") + Champ;
}
