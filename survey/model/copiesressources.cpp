#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// A regular file of one name: what a copy made by an earlier save leaves.
bool EstCopieGardee(const QString& destination)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(destination).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_nlink == 1;
}

} // namespace

bool TCopiesRessources::Copie(const QString& source, const QString& destination, bool ecraser)
{
    if (source.trimmed().isEmpty() || !QFileInfo(ResolveExistingPath(source)).isFile())
        return false;
    // An existing destination is kept only when it is a file of its own:
    // anything else under the name is refused by the copy below, named.
    if (!ecraser && EstCopieGardee(ResolvePathForWrite(
                        QDir::cleanPath(QFileInfo(ToNativePath(destination)).absoluteFilePath()))))
        return false;
    QString raison;
    if (CopieFichier(source, destination, 1, &raison))
        return true;
    if (!FNonCopiees.contains(raison))
        FNonCopiees.append(raison);
    return false;
}

bool TCopiesRessources::CopieDans(const QString& source, const QString& dossier, bool ecraser)
{
    return Copie(source, AjouteAntiSlash(dossier) + ExtractFileName(source), ecraser);
}

QString TCopiesRessources::Message() const
{
    if (FNonCopiees.isEmpty())
        return QString();
    return QStringLiteral("Le document est enregistré, mais ces fichiers qu'utilisent ses pages ne sont pas "
                          "copiés dans son dossier :\n") +
           FNonCopiees.join(QLatin1Char('\n')) +
           QStringLiteral("\nL'enregistrement n'est pas terminé : libérez ces noms, ou de la place sur leur "
                          "disque, puis enregistrez à nouveau.");
}
