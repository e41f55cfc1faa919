#pragma once
// Where a run of like questions ends in a survey document: the layout puts
// such a run side by side or in a table only up to that point.
class TLDVNode;

// From element i up to the last-but-one element: the index where the run of
// question elements of one class ends. A theme, a theme end or a page break
// ends it outside a table (EnTableau false); a table start or end ends it
// with EnTableau true; the first question of another class ends it outside
// a table. Elements that are not questions are passed over. -1 (EnTableau
// true) when the run reaches the last-but-one element.
int ChercheFinSerieObjets(int i, const TLDVNode& Document, bool& EnTableau);

// The table end that closes the table started at Debut: the first one after
// it, whatever stands between. The layout gives the table every element up
// to it; Document.Count() when none follows.
int FinDuTableau(const TLDVNode& Document, int Debut);
