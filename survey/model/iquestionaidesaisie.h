#pragma once
// What the page scripts read of a text or numeric question that takes its
// values from an input-help file, whose classes are built higher up and
// answer through this interface.
#include <QtGlobal>

class IQuestionAideSaisie
{
public:
    virtual ~IQuestionAideSaisie() = default;
    // The question looks its values up in an input-help file.
    virtual bool AideSaisieActive() const = 0;
    // The classic number of the question whose value narrows the look-up; 0
    // or less for none.
    virtual qint32 NoQuestionLiee() const = 0;
    // The field of the help file this question fills (1-based).
    virtual qint32 NoChampAideSaisie() const = 0;
    // Suggestions are asked of the server while typing.
    virtual bool SuggestionsEnSaisie() const { return false; }
    // A text area is sized in pixels rather than characters.
    virtual bool TailleEnPixels() const { return false; }
};
