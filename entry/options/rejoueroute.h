#pragma once
#include <QtGlobal>

#include <vector>

class TvultarParam;

// The questions the respondent's answers route through, from question 1: a
// text question brings the linked texts that continue it; a route back to a
// question already listed goes on with the question after it; a question
// leading to itself, or a route that turns round without reaching anything
// new, ends the replay.
std::vector<qint32> RejoueRoute(TvultarParam& Param);

// The end of a respondent in an entry mode that may leave answers of an
// abandoned route behind (going back and choosing another answer): the route
// replayed from the answers kept, each computed question on it computed from
// them as the replay reaches it, then marked as `MarqueRoute` does. The
// route is returned.
std::vector<qint32> TermineRoute(TvultarParam& Param);

// Off the route: not concerned. On it with an empty answer: not answered.
void MarqueRoute(TvultarParam& Param, const std::vector<qint32>& route);

// Before a corrected respondent is written back. A computed question is
// computed again when its record is written; one off the respondent's route
// must stay not concerned, as entry stored it. Those on the route are
// computed as in entry; no other answer is touched.
void MarqueCalculsHorsRoute(TvultarParam& Param);
