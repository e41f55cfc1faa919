/*
 * Finds, names and writes the side files kept next to a questionnaire. Lookups go through Trouver,
 * whose empty result means no file: CompterFichiersLangue stops on it, and EcrireQME uses it to
 * learn whether there is a file to delete. EcrireQME takes its lines from LignesQME.
 */
#include "questionnaire/fichiersannexes.h"

#include "platform/fichiercompagnon.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquestion.h"

#include <QFile>

namespace FichiersAnnexes {

QString Trouver(const QString& nom, const QString& extension)
{
    if (nom.isEmpty())
        return QString();
    const QString chemin = ResolveExistingPath(nom + extension);
    return !chemin.isEmpty() && FileExists(chemin) ? chemin : QString();
}

QString PourEcriture(const QString& nom, const QString& extension)
{
    return ResolvePathForWrite(nom + extension);
}

QString ExtensionLangue(int i)
{
    return i < 10 ? QStringLiteral(".l0%1").arg(i) : QStringLiteral(".l%1").arg(i);
}

int CompterFichiersLangue(const QString& nom)
{
    int m = 0;
    // The first gap ends the count: .l00, .l01 and .l03 give 2.
    while (!Trouver(nom, ExtensionLangue(m)).isEmpty())
        ++m;
    return m;
}

QStringList LignesQME(const std::vector<TVultarQuestion*>& questions)
{
    QStringList lignes;
    for (size_t i = 0; i < questions.size(); ++i) {
        const TStringList& riche = questions[i]->TitreRich;
        if (riche.Count() == 0)
            continue;
        // Numbered by position, skipped questions included: if only the third has a rich title,
        // its marker is ¤¤3.
        lignes << QStringLiteral("¤¤%1").arg(i + 1);
        lignes << riche.ToQStringList();
    }
    return lignes;
}

void EcrireQME(const QString& nom, const std::vector<TVultarQuestion*>& questions)
{
    const QStringList lignes = LignesQME(questions);
    if (lignes.isEmpty()) {
        // Left in place, the old file would still hold titles the questions no longer have.
        const QString existant = Trouver(nom, QStringLiteral(".QME"));
        if (!existant.isEmpty())
            QFile::remove(existant);
        return;
    }
    // Replaced whole by the save, never removed first: a failed write keeps
    // the previous rich titles.
    TStringList liste;
    liste.Assign(lignes);
    EcritLignesCompagnon(PourEcriture(nom, QStringLiteral(".QME")), liste);
}

} // namespace FichiersAnnexes
