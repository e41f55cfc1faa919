#pragma once
// The check chain a page runs before it is sent, with the range tests of
// its fields and the saving of the page number into a question.
class TLDVPageHTML;
class TStringList;

void GenJvsVerifAvtSubmit(const TLDVPageHTML& Pages, TStringList& Lines);
void GenJvsVerifBornes(const TLDVPageHTML& Pages, TStringList& Lines);
void GenJvsSavePage(const TLDVPageHTML& Pages, TStringList& Lines);
