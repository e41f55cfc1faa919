#pragma once
// What the question elements share while they write themselves into a
// generated page: the page being generated, the answer style's class, the
// mandatory-answer line, the element's frame in the page body and its row in
// a table of questions. The open text, date, numeric and time questions all
// lay out their table row through `GenTableauQuestion`.
#include <QSize>
#include <QString>

class TDVPageHTML;
class TLDVPageHTML;
class TObject;
class TObjetDV;
class TObjetDVBase;
class TStringList;

// "true" or "false", as a script argument.
QString JvsBooleen(bool b);

// The size of the picture in a file, read from its header; an invalid size
// when the file is missing or its size cannot be read.
QSize TailleFichierImage(const QString& Fichier);

// The page the element is being written into; null outside a generation.
TDVPageHTML* PageQuestionEnCours(const TObjetDV& Question);

// The sub-class of the first rule of the answer style sheet; empty without.
QString ClasseReponseQuestion(TObjetDV& Question);

// The layer zone holding the element (or that it starts), in double quotes;
// "null" outside any layer.
QString NomZoneJvsQuestion(const TObjetDV& Question);

// "result = verifQuestions (Fo.<Champ>,'<zone>',false,null,<layer>,<frame>,null) && result;"
// added with the element to the mandatory list of the page, which is marked
// as having mandatory questions.
void AjouteObligatoireQuestion(TObjetDV& Question, TLDVPageHTML* PHtm, int IdxPHtm, const QString& Champ);

// The frame of a question in the page body: its opening DIV, its output
// (`GetHTML`), the line breaks unless it sits in a table or is shown under
// a condition, the mandatory-answer line, "</DIV>". With `SelonVoirHTML`
// the breaks and the mandatory line are written only for a shown question.
void GetHTML2Question(TObjetDVBase& Question, TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm,
                      bool InTableau, bool SelonVoirHTML);

// The question as one row of a table: label cell, answer cell, the whole
// wrapped in its display condition when it has one. `CelluleADroite`: the
// answer cell is right-aligned and no "<LEFT>" line precedes the entry
// (numbers).
void GenTableauQuestion(TObjetDVBase& Question, TObject* Sender, TStringList& TSL, bool WithLabel,
                        bool WithTR, bool CelluleADroite = false);
