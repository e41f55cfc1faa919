#pragma once
// A study's own survey document read from its file, on every road that
// opens one (the main window, a sub-questionnaire's opening, touch entry on
// the window's document): a file that is there but does not read is said,
// never dropped in silence.
#include <QString>

class TLDVNode;

// Whether something stands at the name `Fichier` (found without regard to
// case), in any form: a file, a folder, a link, one that leads nowhere or
// round in a loop. A study whose document is there in any form opens it or
// says why it cannot.
bool DocumentEtudePresent(const QString& Fichier);

// Reads `Document` from the file `Fichier` (`ChargerVultar` as
// TLDVNode::LoadFromFile takes it). True when it read with elements;
// otherwise `Document` is left empty and `Motif` says why the file did not
// read (no file but a folder or a link leading nowhere, empty, not
// readable, cut or damaged, holding no element).
bool LitDocumentEtude(TLDVNode& Document, const QString& Fichier, bool ChargerVultar, QString& Motif);

// What the operator is told when the document `Fichier` does not read for
// `Motif`: the study opens with the document made from its questionnaire
// `Questionnaire`, without the document's own options, languages and routes.
QString MessageDocumentIllisible(const QString& Fichier, const QString& Motif, const QString& Questionnaire);
