#pragma once
#include <QString>

// Keywords of formula variables that belong to the interface language: the
// French interface spells them this way. Other interfaces would supply their
// own texts; every reader of these keywords goes through here.
namespace RessourcesFormule {
inline QString Date()
{
    return QStringLiteral("@DATE");
}
inline QString Jour()
{
    return QStringLiteral("J");
}
inline QString Mois()
{
    return QStringLiteral("M");
}
inline QString Annee()
{
    return QStringLiteral("A");
}
inline QString NonRepondu()
{
    return QStringLiteral("NR");
}
} // namespace RessourcesFormule
