/*
 * Finds files from names written in Windows or native style, and lists those that match a
 * wildcard. ResoutCheminFichier takes the folder of each reference, builds candidate paths with
 * CheminAbsolu in that folder's own separator, and keeps the first that Existant finds on disk.
 * ListeFichiersMasque splits its pattern into folder and name, then ListeDossier walks the folders
 * and filters names with CorrespondMasque. AjouteSuffixeNom and TypeTexte work on their arguments
 * alone.
 */
#include "base/pathfunctions.h"

#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <QDir>
#include <QRegularExpression>

namespace {

bool StartsWithRelative(const QString& path, const QString& dots)
{
    // The separator after the dots is required, so a name such as "..data" is not taken for a step
    // up.
    return path.size() > dots.size() && path.startsWith(dots) && IsPathDelimiter(path[dots.size()]);
}

// The existing file the path designates, as named on disk; empty when none.
QString Existant(const QString& path)
{
    return FileExists(path) ? ResolveExistingPath(path) : QString();
}

void ListeDossier(const QString& dossier, const QString& masque, TStringList& liste, bool recursif)
{
    // The disk is read through the resolved folder, but results are built on `dossier` as written,
    // so the list keeps the caller's spelling.
    const QString local = dossier.isEmpty() ? QStringLiteral(".") : ResolveExistingPath(dossier);
    if (local.isEmpty())
        return;
    const QDir dir(local);
    const QStringList fichiers =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : fichiers)
        if (CorrespondMasque(nom, masque))
            liste.Add(dossier + nom);
    if (!recursif)
        return;
    // Leaving out "." and ".." keeps the recursion from entering the same folder again or climbing
    // to its parent.
    const QStringList sousDossiers =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QString sep = dossier.isEmpty() ? QStringLiteral("/") : SeparateurDe(dossier);
    for (const QString& sous : sousDossiers)
        ListeDossier(dossier + sous + sep, masque, liste, true);
}

} // namespace

bool CorrespondMasque(const QString& nom, const QString& masque)
{
    QString pattern = masque;
    QString regex;
    bool optionalExtension = false;
    if (pattern.endsWith(QLatin1String(".*"))) {
        pattern.chop(2);
        optionalExtension = true;
    }
    for (QChar c : pattern) {
        if (c == QLatin1Char('*'))
            regex += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            regex += QLatin1Char('.');
        else
            regex += QRegularExpression::escape(QString(c));
    }
    // "ENQ.*" becomes "ENQ(\..*)?", which matches "ENQ" and "enq.txt" but not "ENQ2.txt".
    if (optionalExtension)
        regex += QLatin1String("(\\..*)?");
    const QRegularExpression re(QRegularExpression::anchoredPattern(regex),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(nom).hasMatch();
}

QString SeparateurDe(const QString& dossier)
{
    // A path that mixes both separators and has no drive counts as native.
    const bool windows = (dossier.contains(QLatin1Char('\\')) && !dossier.contains(QLatin1Char('/'))) ||
                         (dossier.size() >= 2 && dossier[1] == QLatin1Char(':'));
    return windows ? QStringLiteral("\\") : QStringLiteral("/");
}

QString CheminAbsolu(const QString& base, const QString& chemin, const QString& separateur)
{
    if (HasDrive(chemin))
        return chemin;
    const QString s = separateur.isEmpty() ? QStringLiteral("\\") : separateur.left(1);

    QString b = base;
    if (!b.isEmpty() && IsPathDelimiter(b.back()))
        b.chop(1);
    QStringList parts = b.split(s[0]);
    if (b.isEmpty() || (parts.size() == 1 && parts[0].isEmpty()))
        return {};
    if (parts.size() > 1 && parts.back().isEmpty())
        parts.removeLast(); // a last empty part is not a part

    QString p = chemin;
    // Each leading "..\" removes the last part of the base; the 3 characters erased are the two
    // dots and their separator.
    while (StartsWithRelative(p, QStringLiteral(".."))) {
        if (!parts.isEmpty())
            parts.removeLast();
        p.remove(0, 3);
    }
    while (StartsWithRelative(p, QStringLiteral(".")))
        p.remove(0, 2);
    p.replace(QLatin1Char('\\'), s[0]);
    if (s[0] == QLatin1Char('\\'))
        p.replace(QLatin1Char('/'), s[0]);
    // The join below adds its own separator, so "\X" against "C:\A" gives "C:\A\X".
    if (p.startsWith(s[0]))
        p.remove(0, 1);
    return parts.join(s[0]) + s + p;
}

QString ResoutCheminFichier(const QString& fichier, const QString& reference)
{
    if (fichier.isEmpty())
        return {};
    const bool avecLecteur = HasDrive(fichier);
    if (!reference.contains(QLatin1Char(';'))) {
        const QString dossier = ExtractFilePath(reference);
        const QString sep = SeparateurDe(dossier);
        const QString c1 = avecLecteur ? fichier : CheminAbsolu(dossier, fichier, sep);
        // The second try looks beside the reference, which finds a file moved together with it
        // even when its stored folder is gone.
        const QString c2 = IncludeTrailingPathDelimiter(dossier) + ExtractFileName(fichier);
        QString trouve = Existant(c1);
        if (trouve.isEmpty())
            trouve = Existant(c2);
        return trouve.isEmpty() ? c1 : trouve;
    }
    // With a list, a full path is tried as it stands first; after that only its bare name is
    // looked for in each folder.
    if (avecLecteur) {
        const QString trouve = Existant(fichier);
        if (!trouve.isEmpty())
            return trouve;
    }
    for (const QString& entree : reference.split(QLatin1Char(';'))) {
        const QString dossier = ExtractFilePath(entree.trimmed());
        if (dossier.isEmpty())
            continue;
        const QString candidat = avecLecteur
                                     ? IncludeTrailingPathDelimiter(dossier) + ExtractFileName(fichier)
                                     : CheminAbsolu(dossier, fichier, SeparateurDe(dossier));
        const QString trouve = Existant(candidat);
        if (!trouve.isEmpty())
            return trouve;
    }
    return fichier;
}

void ListeFichiersMasque(const QString& masque, TStringList& liste, bool recursif)
{
    const QString complet = ChangeFileExt(masque, QStringLiteral(".*"));
    ListeDossier(ExtractFilePath(complet), ExtractFileName(complet), liste, recursif);
}

QString AjouteSuffixeNom(const QString& fichier, const QString& suffixe)
{
    const QString ext = ExtractFileExt(fichier);
    return fichier.left(fichier.size() - ext.size()) + suffixe + ext;
}

qint32 TypeTexte(const QByteArray& head)
{
    // Comes before the marks, so a text made of just the two bytes of a UTF-16 mark gives 0, not 3
    // or 4.
    if (head.size() < 3)
        return 0;
    if (head.startsWith("\xEF\xBB\xBF"))
        return 2;
    if (head.startsWith("\xFF\xFE"))
        return 3;
    if (head.startsWith("\xFE\xFF"))
        return 4;
    if (head.startsWith("{\\r"))
        return 5;
    if (head.startsWith("\xD0\xCF\x11"))
        return 6;
    return 1;
}
