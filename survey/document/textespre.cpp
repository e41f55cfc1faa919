/*
 * Reads texts and alignments from the INI file that goes with a questionnaire. Each reader first
 * gets the path from FichierPRE, returns an empty or zero result when there is none, and otherwise
 * opens the file anew, so nothing is kept between calls.
 */
#include "survey/document/textespre.h"

#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"

namespace TextesPRE {

namespace {
const QString SSectionMEP = QStringLiteral("MEP");
} // namespace

QString FichierPRE(const QString& fichierQuestionnaire)
{
    if (fichierQuestionnaire.isEmpty())
        return QString();
    // The extension goes first, so that "enq.abc" is searched as "enq" with ".PRE".
    return FichiersAnnexes::Trouver(ChangeFileExt(fichierQuestionnaire, QString()), QStringLiteral(".PRE"));
}

QString LitTextePRE(const QString& fichierQuestionnaire, const QString& cle)
{
    const QString pre = FichierPRE(fichierQuestionnaire);
    if (pre.isEmpty())
        return QString();
    TIniFile ini(pre, TIniFile::Compagnon);
    const qint32 n = ini.ReadInteger(SSectionMEP, cle, 0);
    QString texte;
    // A count of 2 under the key "T" reads T0 and T1; zero or a negative count gives an empty
    // text. An empty line after the first non-empty one still adds its CR LF.
    for (qint32 i = 0; i < n; ++i) {
        const QString ligne = ini.ReadString(SSectionMEP, cle + QString::number(i), QString());
        if (texte.isEmpty())
            texte = ligne;
        else
            texte += QStringLiteral("\r\n") + ligne;
    }
    return texte;
}

QString LitChainePRE(const QString& fichierQuestionnaire, const QString& cle)
{
    const QString pre = FichierPRE(fichierQuestionnaire);
    if (pre.isEmpty())
        return QString();
    return TIniFile(pre, TIniFile::Compagnon).ReadString(SSectionMEP, cle, QString());
}

qint32 LitModePRE(const QString& fichierQuestionnaire, const QString& cle)
{
    const QString pre = FichierPRE(fichierQuestionnaire);
    if (pre.isEmpty())
        return 0;
    switch (TIniFile(pre, TIniFile::Compagnon).ReadInteger(SSectionMEP, cle, 1)) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

} // namespace TextesPRE
