#pragma once
// The form fields of a designer's HTML page turned into questions of the
// survey document, and renamed after those questions so that the page posts
// its answers under their names.
class TLDVNode;
class TObjetDV;
class T_TagParser;

// Creation (MiseAJour false): new questions go in just before `Position`
// (at the end of the document without one), in the order of the page.
// Update: no element is made; the fields take, in page order, the
// answer-bearing elements that follow `Position`. The parsed page's NAME
// parameters are rewritten in place. Always true.
bool ImporteChampsFormulaireHTML(TLDVNode* Document, T_TagParser& Page, TObjetDV* Position, bool MiseAJour);
