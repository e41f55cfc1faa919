#pragma once
#include <QList>
#include <QString>

// A copy of a data file (a backup taken before the program opens it) holds
// what an opening for entry would show: taken under a reader's lock that
// keeps writers out, so no store is in flight, with what the file's journal
// proves of a torn record applied to the copy, never to the data file
// itself.
struct TCopieDonnees
{
    // The copy is whole under its name; otherwise nothing changed there.
    bool faite = false;
    // Why it was not made, in words for the operator.
    QString raison;
    // Respondents (1-based) the journal names but whose bytes it does not
    // explain: copied as the file holds them, as the opening keeps them.
    QList<qint32> douteux;
};

// Copies `donnees` to `cible`, replacing it whole (a temporary file, synced,
// renamed) or not at all, a piece at a time: the memory it takes does not
// grow with the file. Where the file system keeps no locks, the copy is made
// without them.
TCopieDonnees CopieFichierDonnees(const QString& donnees, const QString& cible);
