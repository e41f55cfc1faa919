// Loads arbitrary bytes as an object record, as a list of records and as a
// signature list file: any input must end in a clean load or a project
// exception, never a crash or an allocation beyond the input's size.
#include "base/streamio.h"
#include "base/tobjectliststreamsignature.h"
#include "base/tobjectwithstream.h"
#include "platform/exception.h"

namespace {

class TRecord : public TObjectWithStream
{
public:
    void LoadStream(TStream& b) override
    {
        if (b.Position() < b.Size())
            Number = StreamReadInt32(b);
        if (b.Position() < b.Size())
            StreamReadAnsiStr(b, Text);
        if (b.Position() < b.Size())
            StreamReadStrings(b, Lines);
        if (b.Position() < b.Size())
            StreamReadVariant(b, Value);
    }
    void SaveStream(TStream& b) override
    {
        StreamWriteInt32(b, Number);
        StreamWriteAnsiStr(b, Text);
        StreamWriteStrings(b, Lines);
        StreamWriteVariant(b, Value);
    }
    qint32 Number = 0;
    QString Text;
    QStringList Lines;
    TVariant Value;
};

class TRecords : public TObjectListStreamSignature
{
public:
    TRecords() { FSignature = "FUZZ"; }
    void LoadItem(TStream& flx) override
    {
        auto r = New<TRecord>();
        r->LoadFromStream(flx);
        Add(std::move(r));
    }
    void SaveItem(int index, TStream& flx) override
    {
        static_cast<TRecord*>(Items(index))->SaveToStream(flx);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TMemoryStream in(bytes);
        auto record = New<TRecord>();
        record->LoadFromStream(in);
        TMemoryStream out;
        record->SaveToStream(out);
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(QByteArray("FUZZ") + bytes);
        TRecords list;
        list.Init();
        list.LoadFromStream(in);
        TMemoryStream out;
        list.SaveToStream(out);
    } catch (const Exception&) {
    }
    return 0;
}
