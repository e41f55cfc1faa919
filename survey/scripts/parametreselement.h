#pragma once
// Document-dependent pieces that element routines put into pages and files.
#include <QString>

class IDocumentDV;
class TCstmObjetDV;
class TLDVNode;
class TObjetDV;

// The element's owner when it is a survey document; null otherwise.
TLDVNode* GetOwnerLDVNode(const TCstmObjetDV* Element);

// The file of a table's Flash parameters beside the document: its folder,
// "flash_", the element's absolute index, then, while the document is being
// translated, "_" and the active language, and ".xml".
QString GetNomFichierFlashXml(const IDocumentDV& Document, const TObjetDV& Element);
