#pragma once
// What the reader files read from a page: its clock tracks and the first
// and last classic questions drawn on it.
class TCustomPage;
class TPageAvecPb;

// The number of clock tracks: the smallest k from 1 whose k rows from the
// top margin reach the bottom margin.
int NbPistesHorloges(const TPageAvecPb& Page);
// The smallest classic question number above 0 drawn on the page (a table
// counts as its first question), 0 without one.
int NumVultarFirst(const TCustomPage& Page);
// The greatest classic question number of a question drawn on the page, 0
// without one.
int NumVultarLast(const TCustomPage& Page);
