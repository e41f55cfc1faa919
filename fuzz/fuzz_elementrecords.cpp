// Loads arbitrary bytes as a run of survey element records of every registered
// class (questions, page blocks, contents, tabulations, result pages), the way a
// document reads its elements (alone, then inside a document of an older
// format chosen by the first byte, walked as a load and again afterwards), as
// the jump conditions of a page break, and as the action list of a command
// element with actions of every kind:
// any input must end in a clean load or a project exception, never a crash or
// an allocation beyond the input's size; whatever loaded must save again.
// The same bytes are read as a mobile-survey settings record too.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/toptiondockordane.h"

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
    // The same records inside a document whose format gates older fields.
    try {
        static const double versions[] = {2.38, 2.36, 2.31, 2.28, 2.15, 2.13};
        // 104 and 101 gate the page summary's older entry labels.
        static const quint32 mineurs[] = {119, 114, 105, 104, 101};
        const quint8 choix = size > 0 ? data[0] : 0;
        TLDVNode document;
        document.SetVersion(versions[choix % 6]);
        document.SetVersionMineur(mineurs[(choix / 6) % 5]);
        // As a load adds them: the references they hold are resolved by the
        // load's own walk.
        document.SetQuickAddODV(true);
        TMemoryStream in(bytes.mid(1));
        TMemoryStream out;
        for (;;) {
            const qint64 before = in.Position();
            std::unique_ptr<TObjetDV> element = TObjetDV::CreateODVFromStream(&document, in);
            if (!element || in.Position() == before)
                break;
            element->SaveToStream(out);
            document.AddObjetDV(std::move(element));
        }
        document.SetQuickAddODV(false);
        document.MajFrom(nullptr, TTMajQuestionnaire::ttmLoad);
        document.Maj();
    } catch (const Exception&) {
    }
    try {
        TMemoryStream in(bytes);
        TDVSCondSautDePage conditions;
        conditions.LoadFromStream(in);
        TMemoryStream out;
        conditions.SaveToStream(out);
        (void)conditions.GetStringConditions();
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
    try {
        TMemoryStream in(bytes);
        auto options = New<TOptionDocKordane>(nullptr);
        options->LoadFromStream(in);
        TMemoryStream out;
        options->SaveToStream(out);
        auto copie = New<TOptionDocKordane>(nullptr);
        copie->Assign(*options);
    } catch (const Exception&) {
    }
    return 0;
}
