#pragma once
// Page-script checks of what a respondent types into a field (lengths,
// digits, number and hour ranges) and the filling of fields that depend on a
// drop-down list. A refused entry shows a message of the page's message set
// and gets the focus back.
#include <QString>

class TLDVNode;
class TStringList;

void GenJvsLongueur(TStringList& Lines);
void GenJvsCheckText(TStringList& Lines);
// `Mot` replaces every "&" of the field ("et").
void GenJvsCheckEt(TStringList& Lines, const QString& Mot);
// Pages of a document with the on-screen keyboard clear it before the range
// message ("DeleteChar()", a file beside the pages).
void GenJvsEntre2nb(TStringList& Lines, TLDVNode* Document);
void GenJvsSeuleChiffre(TStringList& Lines);
void GenJvsVerifHeure(TStringList& Lines);
void GenJvsRemplirText(TStringList& Lines);

// Registers these checks and the date scripts with the page writer.
void EnregistreEmetteursSaisie();
