#pragma once
#include <QList>
#include <QStringList>

// The query of a database grid named in a question's first title line,
// "@VISUALISERDB(table;field,field)" or "@VISUALISERDB(table)": the lines
// of its text. The argument runs from the first "(" to the ")" after it
// (to the end of the line when none closes it).
QStringList RequeteTableDB(const QString& LigneTitre);

// What a database grid shows: the columns selected and each row's texts.
struct TResultatRequete
{
    QStringList Colonnes;
    QList<QStringList> Lignes;
};

// Runs a query written by RequeteTableDB on the table it names, opened
// through TableSource; a table named without a folder is looked for in
// `Dossier`. Raises ETableIllisible when the text is no such query, the
// table cannot be read or a field is not one of the table's. A last line
// "ORDER BY field" orders the rows by that field (numbers by value).
TResultatRequete ExecuteRequeteTableDB(const QStringList& Requete, const QString& Dossier);

// Orders a query by `Champ`: a last "ORDER BY" line gives way to
// "ORDER BY " and the field, so the query keeps a single ordering.
void AjouteTriRequete(QStringList& Requete, const QString& Champ);
