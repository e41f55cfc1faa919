#pragma once
// Routines that walk a survey document's element list rather than write
// script: the elements that follow a table start, copies of an element, and
// the propagation of one element's settings to every element of its class.
#include <memory>
#include <QList>
#include <QString>

class IDocumentDV;
class TObjetDV;

// Appends to `Liste`, in order, the elements after `Debut` up to the first
// element of class `ClasseArret` (or derived from it) or the document's
// closing question, neither included. Nothing when `Debut` has no document
// or its document does not hold it.
void GetElementsSuivantsJusquA(const TObjetDV* Debut, const QString& ClasseArret, QList<TObjetDV*>& Liste);

// The first element after `Element` (by absolute index) that takes a place
// in the grid of a table of questions; null at the end of the document
// (its closing question excluded) and for no element.
TObjetDV* GetObjetSuivantUtilisePourHTML(const IDocumentDV* Document, const TObjetDV* Element);

// A new element of the source's class owned by the document, holding all
// of the source's attributes ({tcAll}); null when the class cannot be made.
// With `AvecLangues` the copy's multilingual texts, and those of its
// children but the last, take the source's translations.
std::unique_ptr<TObjetDV> DupliqueObjetDV(TObjetDV& Source, IDocumentDV& Document, bool AvecLangues);

// Every other element of the document whose class name is the model's
// (without case) copies the model's attributes ({tcAttribut}).
void CopieSourceMemeClasse(const TObjetDV& Modele, IDocumentDV& Document);
