// Loads arbitrary bytes as the questionnaire's small stored records: the
// extra-values file in both layouts, a respondent's user information and its
// definition, metadata definitions and values of every type code. Any input
// must end in a clean load or a project exception, never a crash or an
// allocation beyond the input's size.
#include "platform/exception.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarparama.h"
#include "questionnaire/tvultarvalplus.h"

namespace {

class TParam : public TvultarParamA
{
public:
    QString TraducS(const QString&) override { return QString(); }
    bool Repondu(const QString&) override { return false; }
    double TraducR(const QString&) override { return 0.0; }
    quint8 Version() const override { return 23; }
};

template <class F> void Try(const QByteArray& bytes, F load)
{
    try {
        TMemoryStream in(bytes);
        load(in);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Try(bytes, [](TStream& in) {
        TVultarValPlus list;
        list.LoadFromStream(in);
        TMemoryStream out;
        list.SaveToStream(out);
        list.SetVersionParam(21);
        list.SaveToStream(out);
    });
    Try(QByteArray::fromHex("00000000") + "VULVP" + bytes, [](TStream& in) {
        TVultarValPlus list;
        list.LoadFromStream(in);
    });
    Try(bytes, [](TStream& in) {
        TParam param;
        TVultarInfoUser info(&param);
        info.LoadRecordStream(in);
        TMemoryStream out;
        info.SaveRecordStream(out);
        in.SetPosition(0);
        info.LoadFromStream(in);
        info.SaveToStream(out);
    });
    Try(bytes, [](TStream& in) {
        TVultarMetaDataObjectList list;
        list.LoadFromStream(in);
        TMemoryStream out;
        list.SaveToStream(out);
    });
    if (!bytes.isEmpty()) {
        Try(bytes.mid(1), [&](TStream& in) {
            auto value = TVultarData::CreateFromTypeData(static_cast<quint8>(bytes[0]), 64);
            value->LoadFromStream(in);
            value->AsString();
            TMemoryStream out;
            value->SaveToStream(out);
        });
    }
    return 0;
}
