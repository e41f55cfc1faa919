#pragma once
#include <QByteArray>
#include <QString>

class TStringList;

// Paths written in questionnaires and survey documents, relative to a
// reference file or to a list of folders. They may be Windows paths; files
// are found through the path layer (platform/winpath.h), without regard to
// case, and an existing file comes back under the name it has on disk.

// Resolves `fichier` against a reference file (or a ";"-separated list of
// paths): for a single reference, the file relative to its folder, then the
// bare file name in its folder; for a list, the first folder of the list
// that holds it. Falls back to the absolute form (single reference) or to
// `fichier` itself (list) when nothing exists. An empty name gives "".
QString ResoutCheminFichier(const QString& fichier, const QString& reference);

// The separator a folder is written with: "\" for a stored Windows path,
// "/" for a path of this system.
QString SeparateurDe(const QString& dossier);

// `chemin` made absolute against the folder `base`, parts joined with the
// first character of `separateur`: "..\" goes up one folder, ".\" is
// dropped, a path with a drive is returned unchanged. Both "\" and "/" are
// read as separators in `chemin` and at the end of `base`.
// ("C:\A\B", "..\C\D.TXT", "\") gives "C:\A\C\D.TXT".
QString CheminAbsolu(const QString& base, const QString& chemin, const QString& separateur);

// Windows wildcard matching without case: "*" and "?"; a final ".*" also
// matches a name without extension.
bool CorrespondMasque(const QString& nom, const QString& masque);

// Appends to `liste` every file (not folder) of the pattern's folder whose
// name matches the pattern with its extension replaced by ".*", as folder +
// name, in name order; with `recursif`, files of sub-folders too.
void ListeFichiersMasque(const QString& masque, TStringList& liste, bool recursif);

// The suffix inserted before the final extension ("C:\DATA.V1\ENQ.TXT" and
// "_S" give "C:\DATA.V1\ENQ_S.TXT"); appended when there is none.
QString AjouteSuffixeNom(const QString& fichier, const QString& suffixe);

// The kind of text from its first three bytes: 0 shorter than 3 bytes;
// 2 UTF-8 mark; 3 UTF-16 LE mark; 4 UTF-16 BE mark; 5 RTF ("{\r");
// 6 compound document (D0 CF 11); 1 anything else.
qint32 TypeTexte(const QByteArray& debut);
