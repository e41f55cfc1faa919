#pragma once
// Lets the page score function read the choice questions' scores, and gives
// data entry's questions the same reading.
class TLDVNode;
class TvultarParam;

void EnregistreLecteurScoreQuali();

// Gives every closed question of `Param` that `Document` (the study's own
// document, read with it) shows by a choice element the score mode the page
// totals that element by (TDVQuali::DonneModeScore). A question the
// document has no element for keeps the classic sum. Data entry's scores
// («Sn», SCOREMAX, the record sheet's) then combine several answers as the
// page does; one answer without a score keeps no score, as every data file
// holds it.
void AppliqueScoresDocument(TvultarParam& Param, TLDVNode& Document);
