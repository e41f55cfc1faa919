/*
 * Stores, copies and publishes the questions that a mobile device answers. The shared base writes
 * the compulsory flag behind the inherited record, and the GPS question writes its display flag
 * behind that, so loading must read in the same order. On a page, GetHTML2 notes the page, then
 * passes through GetHTML to GetRepresentSaisieHTML, which adds one hidden input. For the classic
 * questionnaire, GetVultarQuestion builds a single wide text, while the GPS question fills the
 * list itself in GenereVultar.
 */
#include "survey/questions/tdvcapturemobile.h"

#include "base/streamio.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/questions/textesmobile.h"

#include <memory>

void TDVCaptureMobile::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteBool(Flx, FObligatoire);
}

void TDVCaptureMobile::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // A record that ends here leaves the flag as it stood before the load.
    if (!Flx.AtEnd())
        FObligatoire = StreamReadBool(Flx);
}

void TDVCaptureMobile::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FObligatoire = false;
    FCaptionBouton.clear();
}

void TDVCaptureMobile::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    // Equal class names make the static_cast valid; a photo copied from a video therefore keeps
    // its own flag.
    if (Source.ClassName() == ClassName())
        FObligatoire = static_cast<const TDVCaptureMobile&>(Source).FObligatoire;
}

void TDVCaptureMobile::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Libelle());
}

TStringList& TDVCaptureMobile::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(QStringLiteral("Q%1 : %2").arg(NoVulQuestion()).arg(GetTypeObjet()));
    return lignes;
}

void TDVCaptureMobile::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    TSL.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%1\">").arg(NameHTML()));
}

void TDVCaptureMobile::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVCaptureMobile::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool, int& Index)
{
    FTmpPHtm = PHtm;
    FTmpIdxPHtm = IdxPHtm;
    // An index outside the list writes nothing, although the page and index are already noted.
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, false);
    return Index;
}

TVultarQuestion* TDVCaptureMobile::GetVultarQuestion() const
{
    // The unique_ptr frees the question if a step below throws; release then hands it to the
    // caller.
    auto question = std::make_unique<TVultarWideText>();
    question->FTitre.SetText(GetTypeObjet());
    question->NbrRep = 1;
    question->Champ = 255;
    return question.release();
}

void TDVGPS::SaveStream(TStream& Flx)
{
    TDVCaptureMobile::SaveStream(Flx);
    StreamWriteBool(Flx, VoirHTML());
}

void TDVGPS::LoadStream(TStream& Flx)
{
    TDVCaptureMobile::LoadStream(Flx);
    if (!Flx.AtEnd())
        SetVoirHTML(StreamReadBool(Flx));
}

QString TDVGPS::GetTypeObjet() const
{
    return STypeGPS;
}

int TDVGPS::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    if (!LQuests)
        return FAbsoluteIndex;
    // Both texts join the same list entry, since Index is not advanced, and both carry this
    // element's absolute index.
    for (const QString& titre : {QStringLiteral("Lat"), QStringLiteral("Long")}) {
        auto question = std::make_unique<TvultarTexte>();
        question->FTitre.SetText(titre);
        question->NbrRep = 1;
        question->Champ = 15;
        TDVQuestVultarItem* entree = LQuests->GetItem(Index)->Add();
        entree->SetTVQ(question.release());
        entree->SetAbsoluteIndexDVS(FAbsoluteIndex);
    }
    return FAbsoluteIndex;
}

QString TDVPhoto::GetTypeObjet() const
{
    return STypePhoto;
}
QString TDVVideo::GetTypeObjet() const
{
    return STypeVideo;
}
QString TDVAudio::GetTypeObjet() const
{
    return STypeAudio;
}
QString TDVSignature::GetTypeObjet() const
{
    return STypeSignature;
}
QString TDVCodeBarre::GetTypeObjet() const
{
    return STypeCodeBarre;
}
QString TDVQRCode::GetTypeObjet() const
{
    return STypeQRCode;
}
