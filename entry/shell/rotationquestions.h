#pragma once
#include <QtGlobal>

#include <utility>
#include <vector>

class TListeRotation;
class TVultarQuestion;
class TvultarParam;

// One drawing of the rotation plan: (screen position from 0, group number
// counted from 1 over all rotations), in the order the screens will show.
using TPlanRotation = std::vector<std::pair<qint32, qint32>>;

// Draws the plan of one respondent through the random seam: the groups of
// each rotation in a random order, a group's own screens shuffled when it
// asks for it. Screens outside 1..nbEcrans are left out, but their group
// still takes its number.
TPlanRotation TirerOrdreRotations(const TListeRotation& rotations, qint32 nbEcrans);

// The table marker a rotated question keeps: a table start stays, a table
// end stays only when it closes a table opened just before in `ordre`.
quint8 MarqueTableauApresRotation(quint8 typeTableau, const std::vector<TVultarQuestion*>& ordre);

// Rebuilds Param's display order from a fresh drawing of the rotations. A
// linked text follows the screen it continues; a rotated question loses its
// theme heading. Questions not rotated get group -1.
void AppliquerRotations(TvultarParam& Param, const TListeRotation& rotations);
