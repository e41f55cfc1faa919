#pragma once
// What a page break tells about the conditions of its jump, for the
// editor's description of its next button. The page break (a higher
// library) implements it; the buttons find it on their owner.
#include <QString>

class IConditionsSautDePage
{
public:
    virtual ~IConditionsSautDePage() = default;
    // The jump conditions as readable HTML.
    virtual QString GetStringConditionsHTML() const = 0;

protected:
    IConditionsSautDePage() = default;
    IConditionsSautDePage(const IConditionsSautDePage&) = default;
    IConditionsSautDePage& operator=(const IConditionsSautDePage&) = default;
};
