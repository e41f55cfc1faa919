#include "entry/touch/listemodeles.h"

#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFileInfo>

QList<TModeleListe> ListeModeles(const QString& rep)
{
    QList<TModeleListe> modeles;
    const QString local = ResolveExistingPath(rep);
    if (local.isEmpty())
        return modeles;
    const QDir dossier(local);
    const QStringList fichiers =
        dossier.entryList({QStringLiteral("*.PCG")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : fichiers) {
        // The pattern matches the extension without regard to case, as
        // the system's file search did.
        if (QFileInfo(f).suffix().compare(QLatin1String("PCG"), Qt::CaseInsensitive) != 0)
            continue;
        QString nom;
        try {
            nom = TIniFile(dossier.filePath(f))
                      .ReadString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), QString());
        } catch (...) {
            // An unreadable model is not listed.
        }
        if (!nom.isEmpty())
            modeles.append({nom, rep + f});
    }
    return modeles;
}
