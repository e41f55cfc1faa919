#pragma once
// What the document and the answer-control scripts read of a choice
// question, whose class is built higher up and answers through this
// interface.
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
};
