#pragma once
// Walks over the flat element list of a survey document: the bounds of the
// repeated sub-questionnaire blocks (a start element ... its end element,
// blocks may nest) and a look-up by field name and class.
//
// Elements of higher libraries are known by their registered class names
// ("TDVSousQuestionnaireV2", "TDVFinSousQuestionnaireV2") and ancestry. The
// last element of a document is the empty question its loaders add; the
// walks stop before it. Every walk answers false (-1) for a missing element,
// one without a document, or one its document does not hold.
#include <QString>

class IDocumentDV;
class TObjetDV;

// The index of the end that closes the block opened by `Debut`.
bool GetIndexFinSousQuestionnaire(const TObjetDV* Debut, int& Index);
// The index of the start of the closed block that precedes `Debut` (nested
// blocks skipped).
bool GetIndexDebutSousQuestionnairePrec(const TObjetDV* Debut, int& Index);
// The index of the end of the block that precedes `Debut`.
bool GetIndexFinSousQuestionnairePrec(const TObjetDV* Debut, int& Index);
// The index of the start of the block that holds `Element`, its own index
// for a start. One level only: an element between two blocks nested in a
// third one is not found to be inside the third.
bool GetIndexDebutSousQuestionnaireEnglobant(const TObjetDV* Element, int& Index);

// The first element at or after `Premier` that is of class `Classe` (or of a
// class derived from it) and whose field name is `NomChamp`, compared without
// case; -1.
int IndexOfChampClasse(const IDocumentDV* Document, const QString& NomChamp, int Premier,
                       const QString& Classe);
