// Loads arbitrary bytes as a hash table record (with boxed-integer objects)
// and as a tag category list: any input must end in a clean load or a
// project exception, never a crash or an allocation beyond the input's size.
#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_hashtable.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TMemoryStream in(bytes);
        TRD_HashTable table;
        // Reads the object bytes without keeping an object: whether the table
        // owns its objects comes from the input itself.
        table.OnChargeObjet = [](TRD_HashTable*, TStream& flx, TObject*& obj) {
            StreamReadInt32(flx);
            obj = nullptr;
        };
        table.LoadFromStream(in);
        // `Exists` moves the iteration cursor onto the first of equal keys:
        // looking up inside the loop would revisit them for ever.
        QStringList cles;
        table.InitNext();
        while (table.Next())
            cles.append(table.ValeurActu());
        for (const QString& cle : cles)
            table.Exists(cle);
        TMemoryStream out;
        table.SaveToStream(out);
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(bytes);
        TRD_DV_LTag tags;
        tags.Init();
        tags.LoadFromStream(in);
        TMemoryStream out;
        tags.SaveToStream(out);
    } catch (const Exception&) {
    }
    return 0;
}
