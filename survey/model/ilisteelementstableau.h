#pragma once
// What a table start offers the elements it encloses: they add themselves
// to its element list while the document's refresh walk passes them. The
// table start class is built higher up and implements this interface.
#include <QList>

class TObjetDV;

class IListeElementsTableau
{
public:
    virtual ~IListeElementsTableau() = default;
    // The elements of the table, in document order; not owned.
    virtual QList<TObjetDV*>& GetListeElementsTableau() = 0;
};
