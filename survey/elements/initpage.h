#pragma once
// The page initialisation function that every page runs on load: resets of
// the form's navigation fields, the page features, and per page the calls
// its elements collected while their markup was written.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// Nothing without a document.
void GenJvsInitPage(TStringList& Lines, TLDVNode* Document, TLDVPageHTML& Pages);
void GenJvsInitPagebreak(TStringList& Lines, TLDVPageHTML& Pages);
void GenJvsInitFrameLoad(TStringList& Lines);
void GenJvsResetPage(TStringList& Lines);
