#pragma once
// The button bar of an element that ends a page (a page break, either end
// of a repeated sub-questionnaire) as it goes into a generated page.
class TDVPageHTML;
class TLBoutonDVS;
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// The page's check and custom-cancel needs, the page (1-based), the page
// count; no score writing.
void PrepareBarrePage(TLBoutonDVS& Barre, TLDVPageHTML& Pages, TLDVNode* Document, int NoPage,
                      bool PageObligatoire);
// The bar into `Lignes` (the page body) with the document's template
// analysis, its load-time lines into the page's init list. Nothing in the
// print modes.
void EcritBarrePage(TLBoutonDVS& Barre, TStringList& Lignes, TDVPageHTML& Page, TLDVNode* Document);
