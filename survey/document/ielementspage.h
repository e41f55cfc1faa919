#pragma once
// What the document, a page break and a sub-questionnaire start or end give
// about the page they close: its elements and the page count. Page breaks
// and sub-questionnaires are built higher up; the document finds the
// interface on them with dynamic_cast.
#include <QList>

class TObjetDV;

class IElementsPage
{
public:
    virtual ~IElementsPage() = default;
    // The elements of the page, in document order; not owned.
    virtual QList<TObjetDV*>& GetElementsDernierePage() = 0;
    virtual int GetPageCount() = 0;
};
