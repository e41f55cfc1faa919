#pragma once
// The quota file written beside the document for the quota counting done
// outside this program: the document's name with ".qdq", one line per quota
// group title and one per combination ("Q3R1¤Q5R2¤40": each pair, then the
// quantity), Windows-1252, CR LF.
#include <QByteArray>

class TListeQuota;
class TLDVNode;

// The file's bytes.
QByteArray ContenuFichierQuotas(const TListeQuota& Quotas);
// Replaces the file in one write; a failure raises and leaves the previous
// file as it was.
void SauveFichierQuotas(TLDVNode& Document);
