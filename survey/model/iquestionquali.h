#pragma once
// What the document and the answer-control scripts read of a choice
// question, whose class is built higher up and answers through this
// interface.
#include <QString>
#include <QtGlobal>

// How many answers a choice question takes.
enum class TTypeRepQuali : quint8 { tqUneSeule, tqIllimite, tqlimite };

class IQuestionQuali
{
public:
    virtual ~IQuestionQuali() = default;
    virtual TTypeRepQuali RepQuali() const = 0;
    // The answers are shown unfolded; a new answer takes it as its
    // visibility.
    virtual bool Expanded() const = 0;
    // The answers are drawn as a cursor; a table of cursors can be drawn as
    // a cursor grid.
    virtual bool IsCurseur() const { return false; }
    // The answers it shows (its answer children, the trailing empty one
    // left out): the columns it takes in a table.
    virtual qint32 NbReponsesReelles() const { return 0; }
    // The question enriches an answer link: in a table its answers and the
    // element after them take no row.
    virtual bool IsQuestLiaisEnrichit() const { return false; }
    // ---- what table templates place ---------------------------------------------
    // The hidden field that carries the answer, written before the title or
    // the first answer box; empty when the question writes none.
    virtual QString GetHiddenNameHTML() { return {}; }
    // The second hidden field of a one-answer question drawn with box
    // pictures.
    virtual QString GetHiddenNameForCaseUnicWithModel() { return {}; }
    // The box of answer `Index` (0-based), without its label.
    virtual QString GetReponseHtmlUne(int Index)
    {
        Q_UNUSED(Index);
        return {};
    }
    // The picture of a horizontal cursor, resolved; empty for none.
    virtual QString ImageCurseurHorizontal() const { return {}; }
    // ---- what the page generation of the document reads ----------------------
    // The presentation as the class stores it: 0 drop-down list, 1 to 6 the
    // check-box and radio variants, 7 cursor, 8 image map, 16 click-to-select.
    virtual quint8 NumeroPresentation() const { return 1; }
    // The boxes are drawn with a picture of a ticked box.
    virtual bool UseModeleCaseCochee() const { return false; }
    // The classic number of the question that the last answer opens; 0 or
    // less for none.
    virtual qint32 QuestionOuverteParDerniereReponse() const { return 0; }
    // A ranking question.
    virtual bool IsOrdonnee() const { return false; }
    // The answers are the lines of a text file, shown in one list.
    virtual bool ListeFichierTexte() const { return false; }
    // The boxes are pictures (the unchecked-box picture file exists): the
    // answer is held in a hidden field.
    virtual bool UseModeleCaseVide() const { return false; }
    // The position in the page of the radio button of answer position
    // `Position` (0-based); answers spread over columns are reordered.
    virtual int PositionBoutonRadio(int Position) const { return Position; }
    // The page reads the question's answers by their ranks: a ranked
    // question, and blocks dragged into ranks (presentation 13), which post
    // ranks whether or not the question is ranked; a cursor holds one answer.
    bool PosteRangs() const { return !IsCurseur() && (IsOrdonnee() || NumeroPresentation() == 13); }
    // ---- the number of answers ---------------------------------------------
    // How many answers the question takes, as data entry takes them: the
    // page's checks and fields, its scores, the paper form's marks and the
    // classic question's count all read this one.
    virtual qint32 NbReponsesQuali() const { return 0; }
    // The least number of answers as a script literal: a number, or "null"
    // when there is no minimum.
    virtual QString JvsMinReponse() const { return QStringLiteral("null"); }
    // ---- answer markup ----------------------------------------------------------
    // Pixels between a box and its label; -1 takes the document's default.
    virtual qint32 EcartCaseLibelle() const { return -1; }
    // The 1-based number of the answer that checks all the others, or the one
    // that excludes them; -1 when the question has none.
    virtual qint32 RepCocheToutes() const { return -1; }
    virtual qint32 RepExclutToutes() const { return -1; }
};
