/*
 * Turns the outcome of a print into the sentence shown to the operator. FinImpression gathers the
 * range, the sheets done and the printer's last destination; TexteFinImpression then picks one of
 * five sentences, testing the stopped cases before the finished ones.
 */
#include "entry/screens/finimpression.h"

#include "entry/screens/tmarlprinter.h"

QString TexteFinImpression(const TFinImpression& Fin)
{
    // Premier 0 means the one respondent being entered, so one sheet is expected. Individuals 3 to
    // 7 give 5, and a reversed range still gives 1.
    const qint32 demandes = Fin.Premier > 0 ? qMax(1, Fin.Dernier - Fin.Premier + 1) : 1;
    const QString ou = Fin.Destination.isEmpty() ? QString() : QStringLiteral(" ") + Fin.Destination;
    if (Fin.Imprimes <= 0)
        return QStringLiteral("Impression arrêtée : aucune fiche n'est imprimée.");
    // Sheets come out in order from Premier: 2 printed out of 3 to 7 reads "3 à 4 (2 sur 5)".
    if (Fin.Imprimes < demandes)
        return QStringLiteral("Impression arrêtée : les individus %1 à %2 (%3 sur %4) sont imprimés, en un "
                              "seul document%5 ; les suivants ne le sont pas.")
            .arg(Fin.Premier)
            .arg(Fin.Premier + Fin.Imprimes - 1)
            .arg(Fin.Imprimes)
            .arg(demandes)
            .arg(ou);
    if (Fin.Premier <= 0)
        return QStringLiteral(
                   "Impression terminée : la fiche de l'individu en cours de saisie est imprimée%1.")
            .arg(ou);
    if (demandes == 1)
        return QStringLiteral("Impression terminée : la fiche de l'individu %1 est imprimée%2.")
            .arg(Fin.Premier)
            .arg(ou);
    return QStringLiteral("Impression terminée : les individus %1 à %2 (%3 fiches) sont imprimés, en un seul "
                          "document%4.")
        .arg(Fin.Premier)
        .arg(Fin.Dernier)
        .arg(demandes)
        .arg(ou);
}

TFinImpression FinImpression(qint32 Premier, qint32 Dernier, qint32 Imprimes)
{
    TFinImpression fin;
    fin.Premier = Premier;
    fin.Dernier = Dernier;
    fin.Imprimes = Imprimes;
    fin.Destination = ImprimanteCourante().DestinationDernierDocument();
    return fin;
}
