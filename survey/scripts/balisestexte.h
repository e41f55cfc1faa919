#pragma once
// Question markers that authors type into texts, resolved before the texts
// go into pages: "[REPQ" n "]" becomes the answer field name Qn of question
// n; "[REPL" n "]" and "[JVSREPL" n "]" become the label of question n, the
// latter escaped for a double-quoted script string.
#include <QString>

class TLDVNode;

// The closing delimiter `Fermant` at the 1-based `PositionFermant` removed
// and the opening `Prefixe` at the 1-based `PositionOuvrant` (before it)
// replaced by `Remplacement`; the text between stays as it was typed.
QString RemplaceBalisePrefixe(const QString& Prefixe, const QString& Fermant, const QString& Texte,
                              int PositionFermant, int PositionOuvrant, const QString& Remplacement);
// Every "[REPQ" that a "]" follows becomes "Q" and that "]" goes: the marker
// of question 12 becomes Q12. A "[REPQ" without a closing bracket after it
// stays.
QString ConvertitBalisesREPQ(const QString& Texte);

// The text with its markers resolved: every "[REPQ" marker, then, with a
// document, every "[REPL" marker and every "[JVSREPL" marker.
QString RemplaceBalisesTexte(const QString& Texte, const TLDVNode* Document);
// Each "[REPL" n "]" marker ("[JVSREPL" n "]" for a script) replaced by the
// label of the document's question n, escaped for a double-quoted script
// string in the script form; removed when n is not an integer or no question
// has that number. A label is not searched again for markers, so one that
// holds its own marker ends instead of looping.
QString RemplaceBalisesREPL(const QString& Texte, const TLDVNode& Document, bool PourScript);
