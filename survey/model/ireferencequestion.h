#pragma once
// An element that stands in for another element of the document, which it
// writes in its place.
class TObjetDV;

class IReferenceQuestion
{
public:
    virtual ~IReferenceQuestion() = default;
    // The element referred to; null without one.
    virtual TObjetDV* ODVReference() const = 0;
};
