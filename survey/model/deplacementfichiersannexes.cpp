#include "survey/model/deplacementfichiersannexes.h"

#include "platform/winpath.h"

#include <QFile>

namespace {

struct TFichierAnnexeEnCours
{
    QString Origine;    // as found on disk
    QString Temporaire; // empty when it could not be set aside
    QString Cible;
};

bool RenommeFichierAnnexe(const QString& de, const QString& vers)
{
    if (FileExists(vers))
        return false;
    return QFile::rename(de, ResolvePathForWrite(vers));
}

} // namespace

QString NomFichierAnnexe(const QString& Base, qint32 NoQuestion, int Rang)
{
    return Base + QStringLiteral("%1").arg(NoQuestion, 4, 10, QLatin1Char('0')) + QStringLiteral(".P") +
           QStringLiteral("%1").arg(Rang, 3, 10, QLatin1Char('0'));
}

void DeplaceFichiersAnnexes(const std::vector<TDeplacementFichiersQuestion>& Deplacements)
{
    std::vector<TFichierAnnexeEnCours> fichiers;
    for (const TDeplacementFichiersQuestion& d : Deplacements) {
        if (d.Ancien == d.Nouveau || d.Base.isEmpty())
            continue;
        for (int rang = 1;; ++rang) {
            const QString trouve = ResolveExistingPath(NomFichierAnnexe(d.Base, d.Ancien, rang));
            if (trouve.isEmpty() || !FileExists(trouve))
                break;
            fichiers.push_back({trouve, QString(), NomFichierAnnexe(d.Base, d.Nouveau, rang)});
        }
    }
    for (TFichierAnnexeEnCours& f : fichiers) {
        const QString temporaire = f.Origine + QStringLiteral(".~deplacement");
        if (RenommeFichierAnnexe(f.Origine, temporaire))
            f.Temporaire = temporaire;
    }
    for (TFichierAnnexeEnCours& f : fichiers) {
        if (f.Temporaire.isEmpty())
            continue;
        if (RenommeFichierAnnexe(f.Temporaire, f.Cible)) {
            f.Temporaire.clear();
            f.Origine.clear();
        }
    }
    // Files that could not reach their new name go back to their old one
    // when it is still free, else keep the temporary name: never lost.
    for (const TFichierAnnexeEnCours& f : fichiers)
        if (!f.Temporaire.isEmpty())
            RenommeFichierAnnexe(f.Temporaire, f.Origine);
}
