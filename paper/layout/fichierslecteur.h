#pragma once
// What the reader files read from a page: its clock tracks and the first
// and last classic questions drawn on it.
#include <QHash>
#include <QString>

class TCstmObjetDV;
class TCustomOMR;
class TCustomPage;
class TGPageListConception;
class TPageAvecPb;
class TPropAppliOMR;
struct TQuestionNonDessinee;

// The number of clock tracks: the smallest k from 1 whose k rows from the
// top margin reach the bottom margin.
int NbPistesHorloges(const TPageAvecPb& Page);
// The smallest classic question number above 0 drawn on the page (a table
// counts as its first question), 0 without one. With `Ecrans`, each
// element's number is read as the classic file the document writes numbers
// its question (TLDVNode::EcransVultarEcrits), one it does not hold as it
// stands.
int NumVultarFirst(const TCustomPage& Page, const QHash<qint32, qint32>& Ecrans = {});
// The greatest classic question number drawn on the page (a table counts as
// its last question), 0 without one; `Ecrans` as above.
int NumVultarLast(const TCustomPage& Page, const QHash<qint32, qint32>& Ecrans = {});
// How messages name a question: its number and at most the first 80
// characters of its title (a title may run to thousands).
QString NomQuestionMessage(qint32 Numero, const QString& Titre);
// The question a drawing, or a part of one, stands for, named as above; its
// number is the item's own, or its rank among the questions of the document
// when the document has not numbered it.
QString NomQuestionMessage(const TCustomOMR* Dessin);
// An item of the document named as above; `Defaut` stands for an empty
// title.
QString NomQuestionMessage(const TCstmObjetDV& Element, const QString& Defaut = QString());
// A question the layout leaves off, held by Jeu, its element's set (none
// without one), with the refusal the layout gave; SansLecture when it was
// left off because the reader would have read nothing of it.
TQuestionNonDessinee QuestionLaisseeDeCote(TPropAppliOMR* Jeu, const QString& Refus, bool SansLecture);
// The refusal of a question left off, judged on its element as it is now:
// none once the element is deleted; one left off for having nothing to
// read that has something now is refused as not laid out, since only a new
// layout would draw it.
QString RefusQuestionLaisseeDeCote(const TQuestionNonDessinee& Question);
// Why the page (Index from 0) cannot be read: a question the layout could
// not draw, a description the reader cannot be given (more answers than
// codes, a range of years it cannot code, a drawing changed since the
// layout), a question with nothing read (RefusQuestionSansLecture, or a
// presentation that gives the reader no field nor picture), a drawing
// above or below the
// printable area, a box outside the clock tracks or outside the reader's
// columns; empty when it can.
QString DefautDeLecture(const TPageAvecPb& Page, qint32 Index);
// The first page's reason, empty when the whole form can be read.
QString DefautDeLecture(const TGPageListConception& Pages);
// Why the drawing of a question has no place among what the reader reads:
// a closed question without answers (its boxes, if any, drawn for answers
// it no longer has), or an open text of letter boxes without a character.
// The program names no question, so every later mark of the sheet would be
// read as the question's before. Empty for a drawing that stands for no
// question, or whose question keeps its place; a description the reader
// cannot be given at all is left to DefautDeLecture.
QString RefusQuestionSansLecture(TCustomOMR& Dessin);
