/*
 * Builds a caption for the page an element stands on by trying three sources in order: the
 * document's title page, the text of the element that closes the page, then a plain page number.
 */
#include "survey/model/libellepageobjet.h"

#include "base/streamio.h"
#include "platform/tclassregistry.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tobjetdv.h"

QString GetLibellePageObjet(const TCstmObjetDV& Element)
{
    IDocumentDV* document = Element.DocumentDV();
    if (!document)
        return QString();
    const qint32 page = Element.NoPage();
    // Tested before looking for a closing element, so the last page keeps its title page whatever
    // ends it.
    if (page == document->GetPageCount())
        return TrimCtl(document->TitlePage());
    TObjetDV* dernier = document->GetLastODVPage(page);
    // The element that closes its own page would ask itself again.
    if (dernier && dernier != &Element &&
        (InheritsFrom(dernier, QStringLiteral("TDVSautDePage")) ||
         InheritsFrom(dernier, QStringLiteral("TDVSousQuestionnaireV2")) ||
         InheritsFrom(dernier, QStringLiteral("TDVFinSousQuestionnaireV2"))))
        return TrimCtl(dernier->GetInformations().Text());
    return TrimCtl(SPageNo + u' ' + QString::number(page));
}
