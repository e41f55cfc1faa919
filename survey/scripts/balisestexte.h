#pragma once
// Question markers that authors type into texts, resolved before the texts
// go into pages: "[REPQ" n "]" becomes the answer field name Qn of question
// n; "[REPL" n "]" and "[JVSREPL" n "]" become the label of question n, the
// latter escaped for a double-quoted script string.
#include <QString>

class IDocumentDV;
class TObjetDV;

// The closing delimiter `Fermant` at the 1-based `PositionFermant` removed
// and the opening `Prefixe` at the 1-based `PositionOuvrant` (before it)
// replaced by `Remplacement`; the text between stays as it was typed.
QString RemplaceBalisePrefixe(const QString& Prefixe, const QString& Fermant, const QString& Texte,
                              int PositionFermant, int PositionOuvrant, const QString& Remplacement);
// Every "[REPQ" that a "]" follows becomes "Q" and that "]" goes: the marker
// of question 12 becomes Q12. A "[REPQ" without a closing bracket after it
// stays.
QString ConvertitBalisesREPQ(const QString& Texte);

// The file of a table's Flash parameters beside the document: its folder,
// "flash_", the element's absolute index, then, while the document is being
// translated, "_" and the active language, and ".xml".
QString GetNomFichierFlashXml(const IDocumentDV& Document, const TObjetDV& Element);
