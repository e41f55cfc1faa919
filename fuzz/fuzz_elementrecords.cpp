// Loads arbitrary bytes as a run of survey element records, the way a
// document reads its elements, and as the action list of a command element:
// any input must end in a clean load or a project exception, never a crash or
// an allocation beyond the input's size; whatever loaded must save again.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegistreClassesQuestionsDV();
        RegistreClassesActionsDV();
        return true;
    }();
    (void)registered;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TMemoryStream in(bytes);
        TMemoryStream out;
        for (;;) {
            const qint64 before = in.Position();
            std::unique_ptr<TObjetDV> element = TObjetDV::CreateODVFromStream(nullptr, in);
            if (!element || in.Position() == before)
                break;
            element->SaveToStream(out);
        }
    } catch (const Exception&) {
    }
    const QByteArray header("\x0A\0\0\0ACTIONFILE\0\0\0\0", 18);
    for (const QByteArray& stream : {bytes, QByteArray(header + bytes)}) {
        try {
            TMemoryStream in(stream);
            TLDV_Action actions(nullptr);
            actions.LoadFromStream(in);
            TMemoryStream out;
            actions.SaveToStream(out);
            TLDV_Action copy(nullptr);
            copy.Assign(actions);
        } catch (const Exception&) {
        }
    }
    return 0;
}
