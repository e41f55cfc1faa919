#pragma once
// The preview store: the HTML of each element of a generation, kept for the
// designer's preview and written as item files.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"

#include <QString>

class TObjetDV;

class TDVElementApercuItem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TDVElementApercuItem"); }
    void Assign(const TDVElementApercuItem& Source);

    QString FichierHTML; // the file last written for the element alone
    QString HTML;
    TObjetDV* ObjetDV = nullptr; // not owned
};

class TDVElementsApercu : public TObject, public TObjectList<TDVElementApercuItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVElementsApercu"); }

    using TObjectList::Add;
    TDVElementApercuItem* Add();
    // The item of the element (made when missing) takes the element and the
    // lines DebutIndex to FinIndex of the source (below 0: 0; -1 or past the
    // end: the last line), blank lines dropped. The item's index.
    int Add(TObjetDV* ODV, const TStringList& TSLSource, int DebutIndex, int FinIndex);
    int IndexOfObjetDV(const TObjetDV* Value) const;
    // Page -1: each item alone into FichierHTML with "_<absolute index>"
    // before the extension. Otherwise the items of that page as one XML
    // file, FichierHTML with "_P<page>" before the extension, recorded in
    // `TSLFichierPage` under the page number.
    void GenereHTML(const QString& FichierHTML, int Page);

    QString FichierJS;
    TStringList TSLFichierPage; // page number = file name
};
