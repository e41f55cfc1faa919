// Loads arbitrary bytes as each list the survey document stores after its
// elements (rotations, quotas, targets, the follow-up log), as the action
// sub-object lists, as the paper-form options and as the block a table's
// drawing keeps of what it was drawn for: any input must end in a clean
// load or a project exception, and what loads must save again.
#include "paper/layout/reponsesdessinees.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/toptionsomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tlactobjident.h"
#include "survey/document/tlactregrp.h"
#include "survey/document/tlinfo2base.h"
#include "survey/document/tlisterotation.h"
#include "survey/document/tlistequota.h"
#include "survey/document/trd_tracinglist.h"

namespace {

template <class T> void Charge(T& objet, const QByteArray& bytes)
{
    try {
        TMemoryStream in(bytes);
        objet.LoadFromStream(in);
        TMemoryStream out;
        objet.SaveToStream(out);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TListeRotation rotations;
    Charge(rotations, bytes);
    TListeQuota quotas;
    Charge(quotas, bytes);
    auto cibles = New<TDVCibles>(nullptr);
    Charge(*cibles, bytes);
    TRD_TracingList journal;
    Charge(journal, bytes);
    TLInfo2Base mappings;
    Charge(mappings, bytes);
    TLActRegrp regles;
    Charge(regles, bytes);
    TLActObjIdent idents;
    Charge(idents, bytes);
    TOptionsOMR options;
    Charge(options, bytes);
    auto omr = New<TOptionDocOMR>(nullptr);
    Charge(*omr, bytes);
    try {
        TMemoryStream in(bytes);
        const TReponsesDessinees dessinees = LitReponsesDessinees(in);
        TMemoryStream out;
        EcritReponsesDessinees(out, dessinees);
    } catch (const Exception&) {
    }
    return 0;
}
