#pragma once
// Column counts and header titles of tables of questions and of the tables
// linked after them.
#include <QList>
#include <QPair>
#include <QString>

class TDVDebTableau;

// The answer columns of the table: what its closed questions shown as boxes
// need, at least 2.
int GetNbColonnesTableau(const TDVDebTableau& Tableau);
// The table's columns and those of every table linked after it.
int GetNbColonnesTableauxLies(const TDVDebTableau& Tableau);
// (HTML title, column count) of the table and of each table linked after
// it; emptied when every title is blank. Always true.
bool GetTitresTableauxLies(TDVDebTableau& Tableau, QList<QPair<QString, int>>& Titres);
