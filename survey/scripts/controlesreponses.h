#pragma once
// Answer checks of the page script dispatched by page, and the document-wide
// mouse handling of the page.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// One "verif_LstCtrlRep" call per answer-control list with elements, on the
// page of the list's first element.
void GenJvsVerifCtrlRep(TLDVNode& Document, TStringList& Script);
void GenJvsSourisEtBulles(TStringList& Script, TLDVNode& Document, TLDVPageHTML& Pages);
