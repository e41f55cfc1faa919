#pragma once
#include <QtGlobal>

#include <vector>

class TvultarParam;

// The questions the respondent's answers route through, from question 1
// (`TvultarParam::RejoueRoute`).
std::vector<qint32> RejoueRoute(TvultarParam& Param);

// The route the answers take, brought to bear on them while a respondent is
// entered (`TvultarParam::AppliqueRoute`): the answers of a route left
// behind are set aside, out of every reading, until the route passes their
// questions again. Every entry mode calls it once an answer is taken and
// before it asks where the route goes, so that nothing it decides, computes
// or shows reads an abandoned answer.
std::vector<qint32> SuitRoute(TvultarParam& Param);

// The end of a respondent, in every entry mode and in correction: the route
// replayed from the answers kept, each computed question on it computed
// from them as the replay reaches it (a clock value already taken stays),
// the answers off it set aside, not concerned, and those on it left empty
// not answered. The route is returned.
std::vector<qint32> TermineRoute(TvultarParam& Param);

// Off the route: not concerned. On it with an empty answer: not answered.
void MarqueRoute(TvultarParam& Param, const std::vector<qint32>& route);
