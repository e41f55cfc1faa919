/*
 * Translates a stored file name by position: its index in the reference list picks the entry of
 * the target list, first for the name as given, then for its path in each folder.
 */
#include "survey/document/traduitnomfichier.h"

#include "base/pathfunctions.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <QStringList>

namespace {

// The target's entry at the reference's place of `nom`; null when `nom` is
// not listed or the target is shorter.
bool EntreeTraduiteNomFichier(const TStringList& reference, const TStringList& cible, const QString& nom,
                              QString& resultat)
{
    const int i = reference.IndexOf(nom);
    if (i < 0)
        return false;
    // A target list that is too short still counts as found: at index 4 with 3 entries, resultat
    // keeps its value and the search ends.
    if (i < cible.Count())
        resultat = cible.Strings(i);
    return true;
}

} // namespace

QString TraduitNomFichier(const QString& Dossiers, const TStringList& SetReference,
                          const TStringList& SetCible, const QString& Nom)
{
    QString resultat = Nom;
    if (EntreeTraduiteNomFichier(SetReference, SetCible, Nom, resultat))
        return resultat;
    for (const QString& dossier : Dossiers.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        resultat = ResoutCheminFichier(Nom, IncludeTrailingPathDelimiter(dossier));
        // resultat is both the name sought and the output; the index is found before it is
        // overwritten.
        if (EntreeTraduiteNomFichier(SetReference, SetCible, resultat, resultat))
            break;
    }
    return resultat;
}
