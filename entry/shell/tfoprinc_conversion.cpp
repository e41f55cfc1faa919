// What the conversion of a study without its own document says about the
// questions it gave no element: said once per study, not at each opening.
#include "entry/options/textessaisie.h"
#include "entry/shell/tfoprinc.h"
#include "platform/messagebox.h"
#include "platform/tregistry.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "survey/document/tldvnode.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QString EmpreinteConversion(const QString& texte)
{
    return QString::fromLatin1(QCryptographicHash::hash(texte.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

void TFoPrinc::SignaleConversion()
{
    const QString message = FLaListeDeNode ? FLaListeDeNode->MessageConversion() : QString();
    if (message.isEmpty() || !FParam)
        return;
    // Remembered by study (its questionnaire, wherever its name is typed)
    // and by what was said: a questionnaire changed since is told again.
    const QString etude = QFileInfo(ToNativePath(FParam->GetNomFichier())).absoluteFilePath().toLower();
    const QString cle = SCleRegistreSaisie() + QStringLiteral("\\CONVERSIONS");
    const QString nom = EmpreinteConversion(etude);
    const QString empreinte = EmpreinteConversion(message);
    {
        TRegistry registre(HKEY_CURRENT_USER);
        if (registre.OpenKeyReadOnly(cle) && registre.ReadString(nom) == empreinte)
            return;
    }
    LeMessageParle(message, SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
    try {
        TRegistry registre(HKEY_CURRENT_USER);
        if (registre.OpenKey(cle, true))
            registre.WriteString(nom, empreinte);
    } catch (const ERegistryException&) {
        // Not remembered: said again at the next opening.
    }
}
