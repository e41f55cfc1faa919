#pragma once
// What the structure checks read of a table start: the chain of tables
// linked to it and the elements it shows. The table-start class is built
// higher up and implements this.
#include <QList>

class TListPageLiaison;
class TObject;
class TObjetDV;

class ITableauLie
{
public:
    virtual ~ITableauLie() = default;
    // The next table of the chain; null at its end.
    virtual TObjetDV* LierAvec() const = 0;
    // The table is linked to the table just before it.
    virtual bool LieAvecLeTabPrec() const = 0;
    // The elements between the start and its end that take part in the
    // table's layout; answers only with AvecReponse.
    virtual void GetElementsVisibleHTML(QList<TObjetDV*>& Liste, bool AvecReponse) = 0;
    // Answer links the table needs while pages are generated; each object
    // made is also appended to `Temporaires`, which the document removes
    // after the generation.
    virtual void GenereControleActivation(TListPageLiaison& /*ListPageLiaison*/,
                                          QList<TObject*>& /*Temporaires*/)
    {
    }
};
