#pragma once
// Renumbering of the question references written in texts ("[Q12]", "V12",
// "[REPL3]"...) after questions were inserted or deleted, as the change
// notice of the refresh walk describes it. A reference is one character of a
// prefix set (compared with case) followed by decimal digits; it moves only
// on an insertion or a deletion, when its number lies above ModifApartirDe
// and the moved number stays within 1 and the notice's question count.
#include <QString>

class TInfoObjetDV;

// Every prefixed reference of the text renumbered.
QString MajReferencesPrefixees(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes);
// The prefixed references inside each "[" ... "]" group renumbered.
QString MajReferencesCrochets(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes);
// The prefixed references inside each group that opens with `Debut` and
// closes at the first `Fin` after it renumbered; the rest of the text is
// kept as it is.
QString MajReferencesDansTexte(const QString& Debut, const QString& Fin, const QString& Texte,
                               const QString& Prefixes, const TInfoObjetDV& IODV);
