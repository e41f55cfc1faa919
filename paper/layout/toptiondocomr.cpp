/*
 * Resets, reads and writes the paper-form options of a survey document. The inherited block comes
 * first, then one sub-block with its length, put together in memory so that it can be written
 * whole; LoadStream takes its fields in the order SaveStream put them there. The remaining methods
 * look up the surrounding document, fill the host's message set on demand, count the items of a
 * table and recognise a layout of the older program.
 */
#include "paper/layout/toptiondocomr.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "paper/layout/tlmsglanguesomr.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tmfparametres.h"
#include "survey/model/tobjetdv.h"

#include <QFile>

namespace {

const QString kIdentificateurOMR = QStringLiteral("OMR");

} // namespace

TOptionDocOMR::TOptionDocOMR(TMFParametres* AParent) : TOptionDocCustom(AParent) {}

TOptionDocOMR::~TOptionDocOMR() = default;

void TOptionDocOMR::Init()
{
    // Dropping the cached document makes the next LDVNode call look it up again.
    FLDVNode = nullptr;
    TOptionDocCustom::Init();
    FOptionsOMR.Clear();
    FMiseEnPageAuto = true;
    // With -1 here, GenereDessin lays the document out automatically whatever FMiseEnPageAuto
    // says.
    FNbPages = -1;
    VersionGenDessins = 3;
    SetModified(false);
    FCutSectionSiTientPas = TDecoupSection::dsDemande;
    FCutSectionSiTropGrd = TDecoupSection::dsDemande;
    RelancerMiseEnPage = false;
    FListeObjFlottants.Clear();
    FUneMiseEnPage = false;
    EnCoursOMR1 = false;
    SetIdentificateur(kIdentificateurOMR);
}

void TOptionDocOMR::LoadStream(TStream& Flx)
{
    TOptionDocCustom::LoadStream(Flx);
    // A container that ends after the inherited block keeps its present paper-form values.
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlockMaybeCut(Flx, bloc);
    if (!bloc.AtEnd()) {
        FListeObjFlottants.Clear();
        FListeObjFlottants.LoadFromStream(bloc);
    }
    if (!bloc.AtEnd())
        FOptionsOMR.LoadFromStream(bloc);
    if (!bloc.AtEnd())
        FNbPages = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        SetMiseEnPageAuto(StreamReadBool(bloc));
}

void TOptionDocOMR::SaveStream(TStream& Flx)
{
    TOptionDocCustom::SaveStream(Flx);
    TMemoryStream bloc;
    FListeObjFlottants.SaveToStream(bloc);
    FOptionsOMR.SaveToStream(bloc);
    const qint32 nbPages = NbPages();
    // No placed drawing does not mean no layout: the drawings may not be built yet. With 3 stored
    // and -1 computed, 3 is written back; with 2 computed, 2 is written.
    StreamWriteInt32(bloc, nbPages == -1 && FNbPages != -1 ? FNbPages : nbPages);
    StreamWriteBool(bloc, FMiseEnPageAuto);
    WriteSubBlock(Flx, bloc);
}

// A failed lookup is not remembered, so it is tried again at the next call.
TLDVNode* TOptionDocOMR::LDVNode()
{
    if (!FLDVNode && Parent())
        FLDVNode = dynamic_cast<TLDVNode*>(Parent()->Parent());
    return FLDVNode;
}

TLMsgLanguesOMR* TOptionDocOMR::FichierMessages()
{
    // An empty set is the sign that it still has to be filled; once it has messages, a changed
    // language file name has no effect here.
    if (FFichierMessages && FFichierMessages->Count() == 0) {
        if (!FFichierDeLangueOMR.isEmpty() && FileExists(FFichierDeLangueOMR))
            FFichierMessages->LoadFromFile(FFichierDeLangueOMR);
        else
            FFichierMessages->Init();
    }
    return FFichierMessages;
}

int TOptionDocOMR::NbQualiInTableau(int IdxTab)
{
    const TLDVNode* document = LDVNode();
    if (!document || !InheritsFrom(document->GetObjetDV(IdxTab), QStringLiteral("TDVDebTableau")))
        return 0;
    // With the start at 4 and the end at 8, items 5, 6 and 7 give 3.
    int nombre = 0;
    for (int i = IdxTab + 1; i < document->Count(); ++i) {
        if (InheritsFrom(document->GetObjetDV(i), QStringLiteral("TDVFinTableau")))
            break;
        ++nombre;
    }
    return nombre;
}

bool TOptionDocOMR::IsFichierOMR1(const QString& FileName)
{
    // Only the first line matters; a longer one is not the marker anyway.
    // The file is the operator's own (its links followed), read only when
    // it is a regular file and never waited on.
    QByteArray ligne;
    if (!LitFichierOrdinaire(ResolveExistingPath(FileName), ligne, TLien::Suivi, nullptr, 63))
        return false;
    if (const qsizetype fin = ligne.indexOf('\n'); fin >= 0)
        ligne.truncate(fin);
    // Strips the carriage return of a file with CR LF line ends, which would make the comparison
    // fail.
    while (ligne.endsWith('\r'))
        ligne.chop(1);
    return ligne == "[DEFAULT]";
}

void TOptionDocOMR::SauvegarderModele(const QString& LeFichier, const QString&)
{
    SaveToFile(LeFichier);
}
