#pragma once
// The fixed function libraries of the page script that every page carries:
// the common functions and the answer-control functions.
#include <QString>

class TLDVNode;
class TLDVPageHTML;
class TStringList;

// Appends the lines of a script library held under ":/scripts/".
void AjouteScriptRessource(TStringList& Lines, const QString& Nom);
// Appends a script written in the source, one line per "\n".
void AjouteLignesScript(TStringList& Lines, const char* Texte);
// Nothing when the installation's shared common file replaces it.
void GenJvsCommun(TLDVNode& Document, TStringList& Lines);
void GenJvsControles(TStringList& Lines, TLDVPageHTML& Pages);
