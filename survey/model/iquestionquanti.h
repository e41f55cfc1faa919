#pragma once
// What the page elements read of a numeric question, whose class is built
// higher up and answers through this interface.
class IQuestionQuanti
{
public:
    virtual ~IQuestionQuanti() = default;
    // The value is entered with a scroll bar.
    virtual bool UseBarreDefilement() const = 0;
    // Characters the bounds take when written; sizes the total of a
    // constant-sum table.
    virtual qint32 LongueurMinMax() const { return 0; }
};
