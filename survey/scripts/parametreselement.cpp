/*
 * Finds the survey document that owns an element, and names the file holding a table's Flash
 * parameters.
 */
#include "survey/scripts/parametreselement.h"

#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

TLDVNode* GetOwnerLDVNode(const TCstmObjetDV* Element)
{
    return Element ? dynamic_cast<TLDVNode*>(Element->Owner()) : nullptr;
}

QString GetNomFichierFlashXml(const IDocumentDV& Document, const TObjetDV& Element)
{
    // Element 12 gives flash_12.xml, or flash_12_EN.xml while translating with EN as the active
    // language.
    QString nom = ExtractFilePath(Document.Fichier()) + QStringLiteral("flash_") +
                  QString::number(Element.AbsoluteIndex());
    if (Document.Traduire())
        nom += u'_' + Document.LangueActive();
    return nom + QStringLiteral(".xml");
}
