#pragma once
// What the reader files read from a page: its clock tracks and the first
// and last classic questions drawn on it.
#include <QString>

class TCustomPage;
class TGPageListConception;
class TPageAvecPb;

// The number of clock tracks: the smallest k from 1 whose k rows from the
// top margin reach the bottom margin.
int NbPistesHorloges(const TPageAvecPb& Page);
// The smallest classic question number above 0 drawn on the page (a table
// counts as its first question), 0 without one.
int NumVultarFirst(const TCustomPage& Page);
// The greatest classic question number drawn on the page (a table counts as
// its last question), 0 without one.
int NumVultarLast(const TCustomPage& Page);
// Why the page (Index from 0) cannot be read: a drawing above or below the
// printable area, a box outside the clock tracks, a description the reader
// cannot be given (more answers than codes); empty when it can.
QString DefautDeLecture(const TPageAvecPb& Page, qint32 Index);
// The first page's reason, empty when the whole form can be read.
QString DefautDeLecture(const TGPageListConception& Pages);
