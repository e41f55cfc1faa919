#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <vector>

class TStream;
class TVultarQuestion;

// The two layouts of the enrichment file (".e2"): answer labels added during
// entry to closed questions that allow it. Entries and records are indexed
// by the questions' 0-based file order, which rotations never change, so a
// label always comes back to the question it was added to (without rotation
// file and display orders are the same, so files stay exchangeable).
namespace Enrichissements {

// Tells the user the file is held by another station ("Fichier Vultar").
void SignalerFichierBloque();

// A closed question marked enrichable.
bool EstEnrichie(const TVultarQuestion* q);
// Removes the labels added by an earlier read: the answer list goes back to
// its first `DebutEnr` labels and the added list is emptied.
void CouperEnrichissements(TVultarQuestion* q);
// True when some question holds added labels.
bool ExisteEnrichissement(const std::vector<TVultarQuestion*>& questions);

// Old layout: 255 zero bytes, the 20-byte block (capacity 2000, entry count
// `nombreQuestions`), 16000 zero bytes.
QByteArray ImageVideAncienne(int nombreQuestions);
// The whole old-layout image: one record ("<", count, short strings) per
// enrichable question. Raises EFichierVultar when the questionnaire or the
// records outgrow the directory.
QByteArray EcrireAncien(const std::vector<TVultarQuestion*>& questions);
// Reads an old-layout image from the start of `flux` and applies its records
// (each question is cut back first). Raises EFichierVultar on a damaged
// directory; records reaching beyond the file are not applied.
void LireAncien(TStream& flux, const std::vector<TVultarQuestion*>& questions, qint32 version);

// Stream layout: "VULE2", int32 0, a block of records.
QByteArray EcrireFlux(const std::vector<TVultarQuestion*>& questions);
// False when the stream does not hold that layout or its block is out of
// bounds; a damaged record ends the block silently.
bool LireFlux(TStream& flux, const std::vector<TVultarQuestion*>& questions);

} // namespace Enrichissements
