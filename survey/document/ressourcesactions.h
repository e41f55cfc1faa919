/*
 * Holds French phrases for actions, with numbered markers for QString::arg.
 */
#pragma once
// Interface texts of the command-button action sub-objects.
#include <QString>

inline const QString SValeurDeQuestion = QStringLiteral("la valeur de Q%1");
inline const QString SValeurDElement = QStringLiteral("la valeur de l'élément %1");
inline const QString SValeurConstante = QStringLiteral("la valeur %1");
// %1 is what is added and %2 the receiving field; swapping the arguments reverses the meaning.
inline const QString SAjoutDansChamp = QStringLiteral("Ajout de %1 dans le champ %2");
inline const QString SRegroupement = QStringLiteral("Regroupement");
inline const QString SChampDoitCorrespondre = QStringLiteral("Le champ %1 doit correspondre au champ %2");
