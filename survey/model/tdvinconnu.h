#pragma once
// The placeholder of an element whose class the registry does not know: it
// keeps the class name and the record's raw payload and writes both back
// unchanged, so a document holding elements of a later or foreign kind
// survives being opened and saved. It writes nothing into generated pages.
#include "platform/tmemorystream.h"
#include "survey/model/tobjetdv.h"

class TDVInconnu : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVInconnu, TObjetDV)
    explicit TDVInconnu(TObject* AOwner);

    QString GetTypeObjet() const override;
    // The class name as read, the payload size and the payload. A
    // placeholder made by its own name (no name read) writes "TDVInconnu",
    // never an empty name, which would end the document's element list.
    void SaveToStream(TStream& Flx) override;
    // The payload size and bytes of a record whose class name the caller
    // read. A size of 0 or less keeps no payload; a size beyond the bytes
    // left raises the stream's read error before anything is allocated.
    void LoadFromStream(TStream& Flx) override;
    // The label reads "Objet inconnu" and the element is invisible.
    void Init(const QString& Fld) override;
    // A copy of notes only ({tcAttrNotes}) stops after the base copy; any
    // other copy from a placeholder takes its class name and payload.
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    const QString& TypeInconnu() const { return FTypeInconnu; }
    void SetTypeInconnu(const QString& Value) { FTypeInconnu = Value; }
    const TMemoryStream& FluxInconnu() const { return FFluxInconnu; }

private:
    QString FTypeInconnu;
    TMemoryStream FFluxInconnu;
};
