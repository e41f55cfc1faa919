#pragma once
// The page script functions of the display timer: the delay each timed
// page waits, and what it does once the delay has elapsed.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// execTempsAffichagePage, SetTempAffichagePage and setTempsAffichage.
void GenJvsTempsAffichage(TStringList& Lines, TLDVNode& Document, TLDVPageHTML& Pages);
