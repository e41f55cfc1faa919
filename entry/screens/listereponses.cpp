/*
 * Reads, detects and rewrites answer lists through the companion-file functions. An Exception
 * raised there becomes a warning box, with an empty list or false as the result, so callers go on
 * with the entry.
 */
#include "entry/screens/listereponses.h"

#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/tstringlist.h"

namespace {

const QString SCaptionListe = QStringLiteral("Saisie pour Vultar 7");

} // namespace

QStringList LitListeReponses(const QString& fichier)
{
    QStringList lignes;
    if (fichier.isEmpty())
        return lignes;
    try {
        TStringList l;
        LitLignesCompagnon(fichier, l);
        for (qint32 i = 0; i < l.Count(); ++i)
            lignes << l[i];
    } catch (const Exception& e) {
        ShowMessageBox(QStringLiteral("La liste des réponses n'est pas affichée.\n%1").arg(e.Message()),
                       SCaptionListe, MB_OK | MB_ICONWARNING);
        // Lines copied before the failure are dropped, so a partial list is not returned.
        lignes.clear();
    }
    return lignes;
}

// True does not promise a readable list: a folder under that name counts as present too.
bool ListeReponsesPresente(const QString& fichier)
{
    return !fichier.isEmpty() && ExamineCompagnon(fichier).Nature != TNatureCompagnon::Absent;
}

bool EcritListeReponses(const QString& fichier, const QStringList& lignes, const QString& ajout)
{
    // `lignes` must already contain `ajout`, which is used only in the warning; the whole list is
    // rewritten.
    TStringList l;
    for (const QString& e : lignes)
        l.Add(e);
    try {
        EcritLignesCompagnon(fichier, l);
        return true;
    } catch (const Exception& e) {
        ShowMessageBox(QStringLiteral("La réponse « %1 » est gardée pour cette saisie, mais elle n'est pas "
                                      "ajoutée à la liste des réponses.\n%2")
                           .arg(ajout, e.Message()),
                       SCaptionListe, MB_OK | MB_ICONWARNING);
        return false;
    }
}
