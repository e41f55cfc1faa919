/*
 * Finds files by trying candidate paths in a fixed order and stopping at the first hit. An empty
 * string means "not found" throughout, and is what lets each search fall through to its next
 * candidate. Associated files accept any entry standing under the name, while the folder and frame
 * searches require `FileExists` to hold.
 */
#include "entry/options/fichiersassocies.h"

#include "entry/options/dossiersprogramme.h"
#include "platform/winpath.h"

#include <QDir>

namespace {

// The file as it is on disk when it exists, else empty.
QString FichierExistant(const QString& path)
{
    return FileExists(path) ? ResolveExistingPath(path) : QString();
}

// Whatever stands under the name, a file or not: the reader that takes it
// says what it is rather than pass it over without a word.
QString EntreeExistante(const QString& path)
{
    return ResolveExistingPath(path);
}

QString AvecSeparateur(const QString& folder)
{
    return IncludeTrailingPathDelimiter(folder);
}

} // namespace

QString ChercheFichierAssocie(const QString& nom, const QString& reference)
{
    if (nom.isEmpty())
        return {};
    QString trouve = EntreeExistante(nom);
    const QString fichier = ExtractFileName(nom);
    if (trouve.isEmpty() && !reference.isEmpty())
        trouve = EntreeExistante(ExtractFilePath(reference) + fichier);
    if (trouve.isEmpty())
        trouve = EntreeExistante(GetRepertoireExe() + fichier);
    return trouve;
}

QString ChercheFichierDossiers(const QString& nom, const QString& dossier1, const QString& dossier2,
                               const QString& dossier3)
{
    for (const QString& dossier : {dossier1, dossier2, dossier3}) {
        // Plain concatenation: a folder without its final separator would merge with the name.
        const QString trouve = FichierExistant(dossier + nom);
        if (!trouve.isEmpty())
            return trouve;
    }
    return {};
}

bool ChercheCadreGraphique(QString& chemin, const QString& dossierBase)
{
    const QString nom = ExtractFileName(chemin);
    // A path without a drive is not tried yet: the base, program, frames and current folders come
    // before it.
    if (HasDrive(chemin)) {
        const QString trouve = FichierExistant(chemin);
        if (!trouve.isEmpty()) {
            chemin = trouve;
            return true;
        }
    }
    // Stays empty without a folder, since the tests below read an empty `base` as "no base".
    const QString base = dossierBase.isEmpty() ? QString() : AvecSeparateur(dossierBase);
    if (!base.isEmpty()) {
        const QString trouve = FichierExistant(base + nom);
        if (!trouve.isEmpty()) {
            chemin = trouve;
            return true;
        }
    }
    const QString exe = GetRepertoireExe();
    // With the base "C:/A/B/", the frames are looked for in "C:/A/GraphRes/Frames/", beside the
    // base folder.
    const QString cadres = base.isEmpty() ? exe + QStringLiteral("../Models/GraphRes/Frames/")
                                          : base + QStringLiteral("../GraphRes/Frames/");
    QString trouve = ChercheFichierDossiers(nom, exe, cadres, AvecSeparateur(QDir::currentPath()));
    if (trouve.isEmpty())
        trouve = FichierExistant(chemin);
    if (trouve.isEmpty() && !base.isEmpty())
        trouve = FichierExistant(base + QStringLiteral("GraphRes/Frames/") + nom);
    // `chemin` is overwritten on failure only here, because the fallback above still needs the
    // path as received.
    chemin = trouve;
    return !trouve.isEmpty();
}
