/*
 * Holds one process-wide folder, empty until set. The fallback is worked out at each call, so
 * setting or clearing the folder affects the next read.
 */
#include "survey/document/dossierbasedocument.h"

#include "base/systemfunctions.h"
#include "platform/winpath.h"

namespace {

QString& DossierFixe()
{
    static QString dossier;
    return dossier;
}

} // namespace

QString DossierBaseDocument()
{
    const QString& fixe = DossierFixe();
    return IncludeTrailingPathDelimiter(fixe.isEmpty() ? ExtractFilePath(GetNomModule()) : fixe);
}

void SetDossierBaseDocument(const QString& Dossier)
{
    DossierFixe() = Dossier;
}
