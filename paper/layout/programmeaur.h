#pragma once
// The reader program (".AUR") assembled from the drawings' descriptions,
// and the writing of the reader files.
#include <QList>
#include <QString>
#include <QStringList>

// Splits one drawing's description: its tables join Definitions (a table
// met before, whatever its case, keeps its number), its program lines join
// LignesProgramme with each "@" replaced by the table number (10 + the
// table's index), the numbers taken in turn when the description brings
// several tables.
void DecoupeLigneAUR(const QString& Description, QStringList& LignesProgramme, QStringList& Definitions);

// The reader program from the descriptions of each page, in page order:
// header, dispatch on the page number, body, tail, tables and fixed tables,
// up to "@2CAR". NbHorloges is the clock-track count of the first page.
void ConstruitProgrammeAUR(QStringList& LignesFichier, const QList<QStringList>& Pages, bool RectoVerso,
                           qint32 NbHorloges, const QString& Nom, bool Numeros);

// The last lines of the program file: the first question of each page (one
// entry per page in NumVultarFirst) and the last question of the last page,
// each + 1, when the reader must check the page order; then the end mark.
void FinProgrammeAUR(QStringList& LignesFichier, bool RectoVerso, const QList<qint32>& NumVultarFirst,
                     qint32 NumVultarLast);

// The lines, each followed by CR LF, in the ANSI code page, written whole:
// an earlier file is replaced only once the new one is complete.
void EcritLignesReader(const QString& NomFichier, const QStringList& Lignes);
