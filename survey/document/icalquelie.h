#pragma once
// What the page links ask of a linked display layer: its display
// conditions join the page's links, and the link check of a source question
// places the layer next to what triggered it. The layer class is built
// higher up and implements this.
#include <QList>

class TListPageLiaison;
class TObject;
class TObjetDV;
class TStringList;

class ICalqueLie
{
public:
    virtual ~ICalqueLie() = default;
    // The script that moves or shows the layer when a link of `Source`
    // holds; nothing when no condition of its page has that source.
    virtual void GenereCodeJavascript(const TObjetDV& Source, TStringList& Lines) = 0;
    // The layer's conditions copied into the page links; each object made
    // is also appended to `Temporaires`, which the document removes after
    // the generation.
    virtual void GenereControleActivation(TListPageLiaison& ListPageLiaison,
                                          QList<TObject*>& Temporaires) = 0;
};
