#pragma once
// The placeholder of an element whose class the registry does not know: it
// keeps the class name and the record's raw payload and writes both back
// unchanged, so a document holding elements of a later or foreign kind
// survives being opened and saved.
#include "platform/tmemorystream.h"
#include "survey/model/tobjetdv.h"

class TDVInconnu : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVInconnu, TObjetDV)
    explicit TDVInconnu(TObject* AOwner);

    QString GetTypeObjet() const override;
    // The class name as read, the payload size and the payload.
    void SaveToStream(TStream& Flx) override;
    // The payload size and bytes of a record whose class name the caller read.
    void LoadFromStream(TStream& Flx) override;

    const QString& TypeInconnu() const { return FTypeInconnu; }
    void SetTypeInconnu(const QString& Value) { FTypeInconnu = Value; }
    const TMemoryStream& FluxInconnu() const { return FFluxInconnu; }

private:
    QString FTypeInconnu;
    TMemoryStream FFluxInconnu;
};
