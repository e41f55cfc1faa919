#pragma once
// The title of the page an element stands on, as editors show it.
#include <QString>

class TCstmObjetDV;

// Empty without a document. On the document's last page its title page;
// otherwise the informations of the page break or sub-questionnaire start or
// end that closes the page, else "Page No" and the page number. Trimmed.
QString GetLibellePageObjet(const TCstmObjetDV& Element);
