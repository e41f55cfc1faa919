#pragma once
// Lets the page score function read the choice questions' scores, and gives
// data entry's questions the same reading.
class TLDVNode;
class TvultarParam;

void EnregistreLecteurScoreQuali();

// Gives every closed question of `Param` that `Document` (the study's own
// document, read with it) shows by a choice element the reading the page
// scores that element by: its score mode, an answer without a score
// counting for nothing (TDVQuali::DonneModeScore). A question the document
// has no element for keeps the classic sum. Data entry's scores («Sn»,
// SCOREMAX, the record sheet's) then total as the page does.
void AppliqueScoresDocument(TvultarParam& Param, TLDVNode& Document);
