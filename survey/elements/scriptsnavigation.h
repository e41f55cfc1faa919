#pragma once
// The page functions behind the navigation buttons: each writes what was
// asked into the page form (the action code into PARAM, a page into
// GOTOPAGE, a language into LANGUE) and submits the form, except when
// asked not to submit (previews and print modes only record the action).
class TStringList;

void GenJvsAbandonner(TStringList& Lignes, bool SansSubmit);
void GenJvsEffacer(TStringList& Lignes, bool SansSubmit);
// `_precedent` and `PriorBrowser`.
void GenJvsPrecedent(TStringList& Lignes, bool SansSubmit);
void GenJvsRecalculer(TStringList& Lignes, bool SansSubmit);
void GenJvsSommaire(TStringList& Lignes, bool SansSubmit);
void GenJvsSuivant(TStringList& Lignes, bool SansSubmit);
void GenJvsSuspendre(TStringList& Lignes, bool SansSubmit);
void GenJvsValider(TStringList& Lignes, bool SansSubmit);
// Without submit the function does nothing at all.
void GenJvsImprimerPDF(TStringList& Lignes, bool SansSubmit);
void GenJvsCompter(TStringList& Lignes);
void GenJvsChangeLangueFormulaire(TStringList& Lignes, bool SansSubmit);
void GenJvsGotoPage(TStringList& Lignes, bool SansSubmit);

// The functions above registered for the document's script writer: Compter
// for every document, the others only for the server deployment kind, the
// nine actions submitting only when the pages are published for real use.
void EnregistreEmetteursNavigation();
