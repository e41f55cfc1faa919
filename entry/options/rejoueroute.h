#pragma once
#include <QtGlobal>

#include <functional>

#include <vector>

class TvultarParam;

// The route the answers take, brought to bear on them while a respondent is
// entered (`TvultarParam::AppliqueRoute`): the answers of a route left
// behind are set aside, out of every reading, until the route passes their
// questions again. Every entry mode calls it once an answer is taken and
// before it asks where the route goes, so that nothing it decides, computes
// or shows reads an abandoned answer.
const std::vector<qint32>& SuitRoute(TvultarParam& Param);

// The end of a respondent, in every entry mode, in correction and in the
// recalculation of stored respondents: the route replayed from the answers
// kept, each computed question on it computed from them as the replay
// reaches it (a clock value already taken stays), the answers off it set
// aside, not concerned, and those on it left empty not answered. What the
// operator must hear of it (a formula data entry refuses, a route that does
// not settle) is told once it is settled, before anything is stored. The
// route is returned.
std::vector<qint32> TermineRoute(TvultarParam& Param);
// The same, replayed again for as long as `Encore` says that what the last
// replay settled calls for another (a correction keeping computed values as
// its record holds them while nothing they read changed); what is told is
// told once, at the end.
std::vector<qint32> TermineRoute(TvultarParam& Param, const std::function<bool()>& Encore);

// Tells the operator, when the last route brought to bear did not settle,
// which questions' answers it kept as given.
void SignaleRouteInstable(TvultarParam& Param);
