#pragma once
// The paper-form set of a table start: inversion, legends, the no-answer
// column, row spacing and column widths of the printed table.
#include "paper/layout/reponsesdessinees.h"
#include "paper/layout/tpropappliomr.h"

class TPropAppliOMRDebTableau : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRDebTableau, TPropAppliOMR)
    explicit TPropAppliOMRDebTableau(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    // The table's rows and columns as its drawing is built from them; a
    // column width of 0 or less becomes 2 and a row spacing outside 0 to
    // 1000 becomes 1, in the set too.
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;
    // The questions are drawn as columns, the answers as rows: the document
    // or the drawing swaps them, not both.
    bool QuestionsEnColonnes();
    // Per question of the table (row of the document), the marks the reader
    // takes: as many as data entry takes answers for a closed question, none
    // for an inserted text, one for any other row.
    QList<qint32> MarquesDesQuestions();
    // Per question of the table, the answers it has now: the boxes its row
    // prints and the reader reads; -1 for a row that is no closed question.
    QList<qint32> ReponsesDesQuestions();
    // Why a row of the table cannot stand in its grid, naming the row and
    // the table; empty when every row can. The grid has one column per
    // answer of its first closed question: a closed row with more answers
    // would lose some, one whose answers are not the leading columns'
    // headers would be marked under other labels, a ranked row would lose
    // its ranks, and a row without answers would have nothing read, its
    // place in the reader files taken by the next question. Questions of
    // the table's range that its rows leave off (the table is drawn over
    // one run of questions of one kind) are named too. Such a table is not
    // drawn, so that no reader file is written for it. A row with fewer
    // answers stands in the leading columns, the cells past its last answer
    // left without a box.
    QString LigneHorsGrille();
    // What a drawing of the table built now is drawn for; its init strings
    // carry the same.
    TReponsesDessinees ReponsesADessiner();
    // Why the table's questions as they stand now no longer fit its
    // drawing, made of `Questions` questions of `Cases` answer cells each
    // and drawn for `Dessinees`: a question of the table's range the drawing
    // cannot show, the questions turned to the other side, a question added
    // or removed, a ranked one, one left without answers, one with more
    // answers than the drawn cells, an answer no longer the one its cell
    // was drawn for (removed before the last, moved, renamed), a header
    // that no longer prints what it printed over answers still read. The
    // reader would read a box as an answer the sheet does not print over
    // it, or a question's marks as another's. Names the table and the
    // question or the answer; empty when they fit. Answers removed from the
    // end of a question fit: their cells are left unread. A drawing stored
    // before drawings kept what they were drawn for is judged by its answer
    // headers' printed texts alone; one whose record lost it since (saved
    // again by an older program) is refused until laid out again.
    QString LigneHorsDessin(qint32 Questions, qint32 Cases, const TReponsesDessinees& Dessinees);
    // Passes a pre-answer to the table drawing, through the interface the
    // drawing offers.
    void MajRepondu(qint32 NumQuest, qint32 NumRep);
    void ModifieTexteQuestFromDessin(qint32, const QString&) {}
    void ModifieTexteRepFromDessin(qint32, const QString&) {}

    bool ForceRepABCD() const { return FForceRepABCD; }
    // Turning the lettering off gives the title its automatic width back.
    void SetForceRepABCD(bool Value);

    bool Inverse = false;
    bool LegendeAllCoches = false;
    bool AjouterSansRep = false;
    qint32 EspaceEntreLignes = 0;
    QString LibelleSansRep;
    qint32 LargUneCol = 0;
    bool RespecterLargeurColonne = false;

private:
    bool FForceRepABCD = false;
    // The drawing record stored with the set held what its drawing was
    // drawn for. An older program that rebuilds the drawing from that
    // record writes the record back without it, but keeps this mark with
    // the rest of the set's level it does not read: a drawing without it
    // under this mark lost it, and what its boxes stand for is unknown.
    bool FEnregistrementDecrit = false;
};

// The state a table drawing is given for a cell past its question's last
// answer, among the boxes' filled or empty states: no box is drawn there
// nor read.
inline QString EtatSansCaseOMR()
{
    return QStringLiteral("-");
}

// What a table drawing offers its set, declared here because the drawing
// lives above this library.
class IMajRepondu
{
public:
    virtual ~IMajRepondu() = default;
    virtual void MajRepondu(qint32 NumQuest, qint32 NumRep) = 0;
};

class ITableauDessine
{
public:
    virtual ~ITableauDessine() = default;
    // What the drawing was drawn for: incomplete for a drawing rebuilt from
    // a record that does not hold it.
    virtual const TReponsesDessinees& ReponsesDessinees() const = 0;
    // Why the reader files cannot read the table as it is drawn; empty when
    // they can.
    virtual QString RefusLecture() const = 0;
};
