#pragma once
// Routines shared by the content elements: the page a generation writes
// into, and the row such an element takes in a table of questions.
#include <QString>

class TDVPageHTML;
class TLDVPageHTML;
class TObjetDV;
class TStringList;
class T_TagParser;

// The page IdxPHtm of the list; null outside it.
TDVPageHTML* PageContenu(TLDVPageHTML* PHtm, int IdxPHtm);

// The columns a content row spans in the table of questions around the
// element: the answer count of the choice question of that table nearest
// before it (else after it), otherwise 2.
int ColSpanLigneTableau(const TObjetDV& Element);

// A table row of the element: "<TR>" with WithTR, the content in one cell
// spanning the table with WithLabel ("bgcolor" added when not empty).
void AjouteLigneTableau(TStringList& TSL, const TObjetDV& Element, const TStringList& Contenu, bool WithLabel,
                        bool WithTR, const QString& Bgcolor = QString());

// Parses an HTML file beside which the generated pages will sit: its
// existing resources are rewritten to bare names and copied (overwriting)
// into `Dossier` when that is not empty. False when the file is missing.
bool ChargeFichierHTMLLocalise(T_TagParser& Parser, const QString& Fichier, const QString& Dossier);
