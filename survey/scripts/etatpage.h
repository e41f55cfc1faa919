#pragma once
// The page-state functions of the page script whose text depends on the
// document: leaving the page, saving the page number, changing language.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

void GenJvsUnLoadPage(TLDVNode& Document, const TLDVPageHTML& Pages, TStringList& Lines);
void GenJvsBeforeUnLoadPage(TLDVNode& Document, TStringList& Lines);
void GenJvsSaveNumPage(TLDVNode& Document, TStringList& Lines);
void GenJvsChangeLangue(TLDVNode& Document, TStringList& Lines);
