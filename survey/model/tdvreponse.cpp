/*
 * Holds one answer label of a survey question: its answered state, comments, level, multimedia,
 * controls, short label with translations, and its classic code with the question that code
 * belongs to. The methods that extend TObjetDV call its version before handling what this class
 * adds. Loading follows the order of saving, allows for records that end early and picks the
 * encoding of the comments from the document's minor version. Metadata is optional and is created
 * on the first call of MetaData().
 */
#include "survey/model/tdvreponse.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "platform/strtoint.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvmetadatainterface.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// Documents up to this minor version held the comments in the ANSI code page.
constexpr quint32 DernierMineurCommentairesAnsi = 112;

} // namespace

TDVReponse::TDVReponse(TObject* AOwner)
    : TObjetDV(AOwner), FControlesRep(std::make_unique<TLAffCondRep>()),
      FVultarMultimedia(std::make_unique<TVultarMultimedia>(this, this))
{
}

TDVReponse::~TDVReponse() = default;

void TDVReponse::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    FRepondu = false;
    FVultarMultimedia->Init();
    FObservation.clear();
    FConstat.clear();
    FNiveau = 1;
    FLibelleATraduire = true;
    FControlesRep->Clear();
    FControlesRep->Init();
    FLibelleCourt.clear();
    FTradLibelleCourt.Clear();
    FCodeVultar = 0;
    FQuestionVultar = TGUID();
    if (FMetaData)
        FMetaData->Init();
}

// ---- stream --------------------------------------------------------------------------

void TDVReponse::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, FRepondu);
    FVultarMultimedia->SaveToStream(Flx);
    StreamWriteUtf8Str(Flx, FObservation);
    StreamWriteUtf8Str(Flx, FConstat);
    StreamWriteInt32(Flx, FNiveau);
    FControlesRep->SaveToStream(Flx);
    StreamWriteUnicodeStr(Flx, FLibelleCourt);
    FTradLibelleCourt.SaveToStream(Flx);
    // Last and only when known: records of labels without one stay as they
    // were, and older readers stop before it.
    if (FCodeVultar > 0) {
        StreamWriteInt32(Flx, FCodeVultar);
        StreamWriteGUID(Flx, FQuestionVultar);
    }
}

void TDVReponse::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (!Flx.AtEnd())
        FRepondu = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        FVultarMultimedia->LoadFromStream(Flx);
    // Minor version 112 still reads ANSI and 113 reads UTF-8; SaveStream writes UTF-8 whatever the
    // version.
    const bool ansi = GetVersionMineur() <= DernierMineurCommentairesAnsi;
    const auto litCommentaire = [&Flx, ansi](QString& texte) {
        if (Flx.AtEnd())
            return;
        if (ansi)
            StreamReadAnsiStr(Flx, texte);
        else
            StreamReadUtf8Str(Flx, texte);
    };
    litCommentaire(FObservation);
    litCommentaire(FConstat);
    if (!Flx.AtEnd())
        FNiveau = StreamReadInt32(Flx);
    FControlesRep->LoadFromStream(Flx);
    if (!Flx.AtEnd())
        StreamReadUnicodeStr(Flx, FLibelleCourt);
    FTradLibelleCourt.LoadFromStream(Flx);
    // Cleared first, so that an object loaded again does not keep an earlier code when the record
    // has none.
    FCodeVultar = 0;
    FQuestionVultar = TGUID();
    // Code and GUID are taken as a pair: 4 + 16 = 20 bytes must remain. With 19 or fewer the code
    // stays 0, which also keeps SaveStream from writing either.
    if (Flx.Remaining() >= 4 + 16) {
        FCodeVultar = qMax(0, StreamReadInt32(Flx));
        StreamReadGUID(Flx, FQuestionVultar);
    }
}

// ---- copies, walk ----------------------------------------------------------------------

void TDVReponse::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVReponse*>(&Source);
    // The base copy has already been made. A source of another class stops here, as does a request
    // for tcAttrNotes alone; tcAttrNotVultar stops the copy whatever other flags come with it.
    if (!source || TypeCopie == TTypeCopie::tcAttrNotes || TypeCopie.testFlag(TTypeCopie::tcAttrNotVultar))
        return;
    FRepondu = source->FRepondu;
    FVultarMultimedia->Assign(*source->FVultarMultimedia);
    FObservation = source->FObservation;
    FConstat = source->FConstat;
    FNiveau = source->FNiveau;
    FControlesRep->Assign(*source->FControlesRep);
    // Read through the accessor: the copy's base text is what GetTexteTraduit returns for the
    // source's document, which need not be the raw field.
    FLibelleCourt = source->LibelleCourt();
    FTradLibelleCourt.Assign(source->FTradLibelleCourt);
    // A label pasted where it was cut is the same label; pasted under
    // another question, its code is not that question's.
    FCodeVultar = source->FCodeVultar;
    FQuestionVultar = source->FQuestionVultar;
    SetMetaData(source->FMetaData.get());
}

void TDVReponse::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    if (RenumeroteQuestions(IODV))
        FControlesRep->Actualise(IODV);
    if (FMetaData) {
        // Sets the mark and never clears it, so one label with metadata is enough to mark the
        // whole structure.
        IODV.ObjInfoStructureDV().SetIsMetaDataExists(true);
        FMetaData->Actualise(IODV);
    }
}

bool TDVReponse::IsUseCAMI() const
{
    return true;
}

void TDVReponse::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const QString score = Tp.GetTag(Index)->GetValeur(QStringLiteral("score"));
    qint32 valeur = 0;
    // A value of 12 becomes the score; text refused by either test leaves the score as it was.
    if (EstEntier(score) && TryStrToInt(score, valeur))
        SetScore(valeur);
}

// ---- texts, metadata ------------------------------------------------------------------------

QString TDVReponse::LibelleCourt() const
{
    return GetTexteTraduit(DocumentDV(), FTradLibelleCourt, FLibelleCourt);
}

TDVMetaDataInterface& TDVReponse::MetaData()
{
    if (!FMetaData)
        FMetaData = New<TDVMetaDataInterface>();
    return *FMetaData;
}

void TDVReponse::SetMetaData(const TDVMetaDataInterface* Value)
{
    if (!Value) {
        FMetaData.reset();
        return;
    }
    if (Value == FMetaData.get())
        return;
    // MetaData() creates the target when there is none; the caller's object is not taken over.
    MetaData().Assign(Value);
}
