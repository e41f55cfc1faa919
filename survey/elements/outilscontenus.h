#pragma once
// Routines shared by the content elements: the page a generation writes
// into, and the row such an element takes in a table of questions.
#include <QList>
#include <QString>

class IDocumentDV;
class TDVPageHTML;
class TList2Int;
class TLDVPageHTML;
class TObject;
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

// Copies each existing file of `Ressources` into `Dossier` under its own
// name, over an older copy, through the program's one copy routine (so a
// resource that already is that file, under another spelling, stays as it
// is). A failed copy goes to the log, the page then showing without the
// file; false when any failed, with the first reason in `Raison` when given.
bool CopieRessourcesDansDossier(const TStringList& Ressources, const QString& Dossier,
                                QString* Raison = nullptr);

// Parses an HTML file beside which the generated pages will sit: its
// existing resources are rewritten to bare names and copied (overwriting)
// into `Dossier` when that is not empty. False when the file is missing;
// raises EFichierNonGenere, naming the file and why, when a resource is not
// copied (the generation stops there).
bool ChargeFichierHTMLLocalise(T_TagParser& Parser, const QString& Fichier, const QString& Dossier);

// The body of a zone that opens at Debut: the elements from Index to the
// first one of class ClasseFin (at the latest the document's last) written
// into Page, Debut by its GetHTML and the others by their GetHTML2 on that
// page; the end then closes the zone with its GetHTML. Returns the end's
// position, the next Index of the generation.
int GenereCorpsZone(TObjetDV& Debut, IDocumentDV& Document, TDVPageHTML& Page, const QString& ClasseFin,
                    TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                    bool InTableau, int Index);
