// Operations on the whole document: taking over another document, moving
// its files to another folder, reading only the options or the header of a
// stored document, and repairing unique question numbers.
#include "base/fileoperations.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/document/classesdocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trd_tracinglist.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tobjetdv.h"

#include <set>

namespace {

constexpr double VersionEnteteMaintenance = 2.29;

// A blank or missing name is reported twice: the message, then the error.
void VerifieNomFichierMaintenance(const QString& FileName)
{
    if (TrimCtl(FileName).isEmpty() || !FileExists(FileName)) {
        ShowMessageBox(SNomFichierIncorrect, SCaptionInformation, MB_OK | MB_ICONINFORMATION);
        throw Exception(SNomFichierIncorrect);
    }
}

void SauteOctetsMaintenance(TStream& Flx, qint64 n)
{
    if (n > 0)
        Flx.Seek(qMin(n, Flx.Remaining()), TSeekOrigin::soCurrent);
}

} // namespace

void TLDVNode::Assign(const TLDVNode& Source)
{
    if (&Source == this)
        return;
    Clear();
    FOptionDoc->Assign(const_cast<TOptionDoc&>(*Source.FOptionDoc));
    FUseLstQuestReprise = Source.FUseLstQuestReprise;
    FLstQuestReprise.Assign(Source.FLstQuestReprise);
    FLstQuestRepriseOpt.Assign(Source.FLstQuestRepriseOpt);
    Parametres().Assign(Source.Parametres());

    // Each element is copied through its own record, read back by its own
    // class (a placeholder for an unknown one) at the source's version, so
    // that the copy is written as the source is, identifiers and unique
    // numbers included; the highest number given out comes along so that
    // no new number repeats a copied one.
    FVersion = Source.FVersion;
    FVersionMineur = Source.FVersionMineur;
    FNoMaxQuestionnaire = Source.FNoMaxQuestionnaire;
    const bool enChargement = FEnChargement;
    FEnChargement = true;
    for (int i = 0; i < Source.Count(); ++i) {
        if (Source.Node(i)->FPere != -1)
            continue;
        TObjetDV* original = Source.GetObjetDV(i);
        if (!original)
            continue;
        TMemoryStream enregistrement;
        original->SaveToStream(enregistrement);
        enregistrement.SetPosition(0);
        std::unique_ptr<TObjetDV> copie = TObjetDV::CreateODVFromStream(this, enregistrement);
        if (!copie)
            continue;
        TObjetDV* element = copie.get();
        const int index = Add(std::move(copie));
        if (index < 0)
            continue;
        if (EstQuali(element))
            for (int k = 0; k < element->Count(); ++k)
                FLNode.push_back(EntreeReponse(element->Fils(k), index));
    }
    FEnChargement = enChargement;

    FIsCible = Source.FIsCible;
    FCibles.reset();
    if (Source.FCibles)
        SetCibles(Source.FCibles.get());
    FCibleOwner = Source.FCibleOwner;
    if (Source.FTracingObj)
        TracingObj()->Assign(*Source.FTracingObj);
    FTypeGenerationHTML = Source.FTypeGenerationHTML;
    Maj();
}

void TLDVNode::ReinitDocument()
{
    if (TOptionDoc* options = FDocumentTemplate->OptionDoc())
        FOptionDoc->AssignAttribut(*options);
    FOptionDoc->setAllOptChanges(true);
    ReinitWithOptionDoc();
    const TObjetDV* modele = FDocumentTemplate->DVDebTableau();
    if (!modele)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TObjetDV* element = GetObjetDV(i); element && element->ClassName() == modele->ClassName())
            element->CopySource(*modele, TSetTypeCopie(TTypeCopie::tcAttribut));
}

void TLDVNode::ReinitWithOptionDoc()
{
    for (int i = 0; i < Count() - 1; ++i)
        if (TObjetDV* element = GetObjetDV(i))
            element->ReInit();
    FOptionDoc->OptChanges = {};
}

bool TLDVNode::LitVersionFichier(TStream& Flx)
{
    if (Flx.Size() == 0)
        return false;
    Clear();
    FVersion = StreamReadDouble(Flx);
    // A version that does not compare (damage) is as foreign as a newer one.
    if (!(FVersion <= VersionDocumentReferencesDV))
        throw Exception(SVersionIncompatibleOuvrir);
    return true;
}

bool TLDVNode::LoadOption(const QString& FileName)
{
    VerifieNomFichierMaintenance(FileName);
    TFileStream flux(ResolveExistingPath(FileName), TFileStream::fmOpenRead);
    if (!LitVersionFichier(flux))
        return false;
    if (FVersion >= VersionEnteteMaintenance && !flux.AtEnd())
        SauteOctetsMaintenance(flux, StreamReadInt32(flux));
    if (!flux.AtEnd())
        SauteOctetsMaintenance(flux, StreamReadInt32(flux));
    if (FVersion > 1.0) {
        if (LitBlocOptions(flux)) {
            if (!flux.AtEnd())
                StreamReadAnsiStr(flux, FTitlePage);
            if (!flux.AtEnd())
                AutoActualise = StreamReadBool(flux);
        }
    } else {
        LitOptions(flux, 0, false);
    }
    return true;
}

bool TLDVNode::LoadInfo(const QString& FileName)
{
    VerifieNomFichierMaintenance(FileName);
    TFileStream flux(ResolveExistingPath(FileName), TFileStream::fmOpenRead);
    if (!LitVersionFichier(flux))
        return false;
    if (FVersion < VersionEnteteMaintenance || flux.AtEnd())
        return false;
    return LitEntete(flux);
}

void TLDVNode::VerifNumeroUnique()
{
    // Every number in use is known before any is given out, so that a new
    // number never takes one a later element already carries.
    const int fin = Count() - 1;
    for (int i = 0; i < fin; ++i)
        if (const TObjetDV* element = GetObjetDV(i); IsObjetQuestion(element))
            if (const qint32 numero = element->NumeroUniqueDeQuestion(); numero != -1)
                FListeNumeroUnique.Add(numero);
    std::set<qint32> vus;
    for (int i = 0; i < fin; ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!IsObjetQuestion(element))
            continue;
        const qint32 numero = element->NumeroUniqueDeQuestion();
        if (numero == -1)
            continue;
        if (vus.insert(numero).second)
            continue;
        element->SetNumeroUniqueDeQuestion(GetNextNumeroUnique());
        SetModified(true);
    }
}

void TLDVNode::VerifNoMaxQuestionnaire()
{
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = GetObjetDV(i);
        if (IsObjetQuestion(element) && element->NumeroUniqueDeQuestion() > FNoMaxQuestionnaire) {
            FNoMaxQuestionnaire = element->NumeroUniqueDeQuestion();
            SetModified(true);
        }
    }
}
