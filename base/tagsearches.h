#pragma once
// Searches and block operations over the flat item list of a tokenized
// markup text. Positions are 0-based item indexes. Unless said otherwise a
// Start of -1 answers -1 (false), and an end position of -1 or past the last
// item stands for the last item. Exact compares whole texts without case;
// otherwise the item's text must contain the searched one.
#include "base/ttag.h"

#include <memory>
#include <QString>

class T_TagParser;
class TStringList;

// "DIV", "SPAN", "TABLE", "TR", "TD"; the caller owns the list.
std::unique_ptr<TStringList> ListeBalisesBloc();

int ChercheTypeTag(TTypeTag kind, const T_TagParser& parser, int start);
// Start must be a valid index (or -1).
int ChercheTypeTagArriere(TTypeTag kind, const T_TagParser& parser, int start);
int ChercheNomTag(const QString& name, const T_TagParser& parser, int start, int fin, bool exact);
int ChercheTypeNomTag(TTypeTag kind, const QString& name, const T_TagParser& parser, int start, int fin,
                      bool exact);
int ChercheNomTagArriere(const QString& name, const T_TagParser& parser, int start);
int ChercheIMG(const T_TagParser& parser, int start);
int ChercheMAP(const T_TagParser& parser, int start);
int ChercheFinMAP(const T_TagParser& parser, int start);
int ChercheAREA(const T_TagParser& parser, int start);
// Without exact the text is searched with case; ChercheTexteExact ignores it.
int ChercheTexte(const T_TagParser& parser, const QString& texte, int start, bool exact);
int ChercheTexteExact(const T_TagParser& parser, const QString& texte, int start);
// A text item, or a tag one of whose parameter values matches (its index in
// `paramIndex`). Fin is taken as given here: -1 does not mean the last item.
int ChercheTexteOuParam(const T_TagParser& parser, const QString& texte, int start, int fin, bool exact,
                        int& paramIndex);
int ChercheTagParam(const QString& tagName, const QString& paramName, const QString& valeur,
                    const T_TagParser& parser, int start, bool exact);
int ChercheParamValeur(const QString& paramName, const QString& valeur, const T_TagParser& parser, int start,
                       bool exact);
// The start tag `name` from Start and its matching closing item, nested
// elements of the same name counted.
bool ChercheBlocTag(const QString& name, const T_TagParser& parser, int& debut, int& finBloc, int start,
                    int fin);
bool ChercheBlocSuivant(const T_TagParser& parser, int& debut, int& finBloc, int start, int fin);
bool ChercheBlocPrecedent(const T_TagParser& parser, int& debut, int& finBloc, int start, int borne);
// Gives every text item found from Start the new text.
void RenommeTextes(T_TagParser& parser, const QString& texte, const QString& nouveau, int start, bool exact);
// Inserts copies of items first..last at `position`, in their order.
bool DupliqueTags(int first, int last, int position, T_TagParser& parser);
bool CopieTagsDe(int first, int last, int position, const T_TagParser& source, T_TagParser& dest);
