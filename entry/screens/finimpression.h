#pragma once
// The word every print ends with: done or stopped, the respondents whose
// sheets were printed and where they went (the file written or the
// printer).
#include <QString>

struct TFinImpression
{
    // The respondents asked for, by number (1-based); 0 for both: the
    // answers being entered, not stored yet.
    qint32 Premier = 0;
    qint32 Dernier = 0;
    // Sheets printed, in order from `Premier`; fewer than asked when the
    // operator stopped the print.
    qint32 Imprimes = 0;
    // Where the document went (TMarlPrinter::DestinationDernierDocument).
    QString Destination;
};

QString TexteFinImpression(const TFinImpression& Fin);

// The end of a print just finished on the program's printer: its
// destination taken from the printer.
TFinImpression FinImpression(qint32 Premier, qint32 Dernier, qint32 Imprimes);
