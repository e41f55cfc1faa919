#pragma once
// A target item of a class this program does not know: its class name,
// version and block are kept as read and written back unchanged.
#include "platform/tmemorystream.h"
#include "survey/document/tdvcibleitem.h"

class TDVCibleInconnu : public TDVCibleItem
{
public:
    DECLARE_CLASS_NAME(TDVCibleInconnu, TDVCibleItem)

    using TDVCibleItem::TDVCibleItem;

    // Int32 version, Int32 length and that many bytes, kept whole; a length
    // of 0 or less keeps nothing.
    void LoadFromStream(TStream& Flx) override;
    // The class name read, the version read, the byte count and the bytes.
    void SaveToStream(TStream& Flx) override;
    void Init() override;
    using TDVCibleItem::Assign;
    // From another unknown item: its bytes, version and class name.
    void Assign(const TDVCibleItem* Source) override;

    const QString& TypeInconnu() const { return FTypeInconnu; }
    void SetTypeInconnu(const QString& Value) { FTypeInconnu = Value; }
    qint32 VersionLu() const { return FVersionLu; }
    const TMemoryStream& FluxInconnu() const { return FFluxInconnu; }

private:
    QString FTypeInconnu;
    TMemoryStream FFluxInconnu;
    qint32 FVersionLu = 0;
};
