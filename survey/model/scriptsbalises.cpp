#include "survey/model/scriptsbalises.h"
#include "base/textfunctions.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

namespace {

void AjouteFichierBalise(const T_TagParser& parser, const QString& nom, TStringList& liste)
{
    if (TrimCtl(nom).isEmpty())
        return;
    const QString dossier = ExtractFilePath(parser.Fichier());
    const QString fichier =
        HasDrive(nom) || dossier.isEmpty() ? nom : CheminAbsolu(dossier, nom, SeparateurDe(dossier));
    if (liste.IndexOf(fichier) < 0)
        liste.Add(fichier);
}

} // namespace

void GetScriptsBalises(const T_TagParser& parser, TStringList& liste)
{
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), QStringLiteral("SCRIPT")) &&
            tag->IndexOfName(QStringLiteral("src")) >= 0)
            AjouteFichierBalise(parser, tag->GetValeur(QStringLiteral("src")), liste);
    }
}

void GetFeuillesStyleBalises(const T_TagParser& parser, TStringList& liste)
{
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), QStringLiteral("LINK")) &&
            SameText(TrimCtl(tag->GetValeur(QStringLiteral("rel"))), QStringLiteral("stylesheet")))
            AjouteFichierBalise(parser, tag->GetValeur(QStringLiteral("href")), liste);
    }
}
