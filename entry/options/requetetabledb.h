#pragma once
#include <QStringList>

// The query of a database grid named in a question's first title line,
// "@VISUALISERDB(table;field,field)" or "@VISUALISERDB(table)": the lines
// of its text. The argument runs from the first "(" to the ")" after it
// (to the end of the line when none closes it).
QStringList RequeteTableDB(const QString& LigneTitre);
