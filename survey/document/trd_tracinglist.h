#pragma once
// The document's follow-up log, written in the document's header. Unlike the
// other lists of the document, a failure while loading an entry goes to the
// caller, the entry read so far staying in the log.
#include "base/tobjectlistwithstream.h"
#include "survey/document/trd_tracingitem.h"

class TRD_TracingList : public TTypedListWithStream<TRD_TracingItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_TracingList"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // A new entry, appended.
    TRD_TracingItem* Add();
    int Add(std::unique_ptr<TRD_TracingItem> Item);
    // Only entries of the log belong here: any other object raises
    // "TRD_TracingItem attendu" and is not appended.
    int Add(std::unique_ptr<TObject> AObject);
    void Assign(const TRD_TracingList& Source);
};
