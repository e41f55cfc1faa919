// The element level's block of the element record, its children and the
// family's factory.
#include "survey/model/tobjetdv.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvinconnu.h"

namespace {

bool Reste(const TStream& s)
{
    return !s.AtEnd();
}

} // namespace

std::unique_ptr<TObjetDV> TObjetDV::CreateODVFromStream(TObject* AOwner, TStream& Flx)
{
    if (Flx.AtEnd())
        return nullptr;
    QString nom;
    StreamReadShortStr(Flx, nom);
    if (nom.isEmpty())
        return nullptr;
    try {
        std::unique_ptr<TObjetDV> element = ClassesObjetsDV().Create(nom, AOwner, QString());
        if (!element) {
            auto inconnu = CreateObjetDV<TDVInconnu>(AOwner);
            inconnu->SetTypeInconnu(nom);
            element = std::move(inconnu);
        }
        element->LoadFromStream(Flx);
        return element;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TObjetDV::LitEnfants(TStream& Flx, qint32 nombre)
{
    // Each record takes at least one byte: a damaged count stops at the end
    // of the block instead of making empty children.
    for (qint32 i = 0; i < nombre && Reste(Flx); ++i) {
        QString nom;
        StreamReadShortStr(Flx, nom);
        std::unique_ptr<TObjetDV> enfant = ClassesObjetsDV().Create(nom, FOwner, QString());
        if (!enfant) {
            auto inconnu = CreateObjetDV<TDVInconnu>(FOwner);
            inconnu->SetTypeInconnu(nom);
            enfant = std::move(inconnu);
        }
        TObjetDV* lu = enfant.get();
        AddChild(std::move(enfant));
        lu->LoadFromStream(Flx);
    }
}

void TObjetDV::LoadFromStream(TStream& Flx)
{
    TCstmObjetDV::LoadFromStream(Flx);
    CreePropAppli();
}

void TObjetDV::SaveStream(TStream& Flx)
{
    TCstmObjetDV::SaveStream(Flx);
    TMemoryStream b;
    StreamWriteInt32(b, FFils.Count());
    for (const auto& enfant : FFils)
        enfant->SaveToStream(b);
    StreamWriteBool(b, FUseFichierDonnee);
    StreamWriteAnsiStr(b, FFichierDonnee);
    StreamWriteInt32(b, FNoQuestFichierDonnee);
    StreamWriteAnsiStr(b, FFichierSTyle);
    StreamWriteInt32(b, FNoIndividu);
    StreamWriteBool(b, FUsePuceQuestion);
    StreamWriteBool(b, FUsePuceReponse);
    StreamWriteAnsiStr(b, FPuceQuestion);
    StreamWriteAnsiStr(b, FPuceReponse);
    StreamWriteBool(b, FUsePuceTableau);
    StreamWriteAnsiStr(b, FPuceTableau);
    StreamWriteInt32(b, static_cast<qint32>(FAlignPuceQuest));
    StreamWriteInt32(b, FDecalageQuestion);
    StreamWriteBool(b, FDisabled);
    FControles->SaveToStream(b);
    FPropriete->SaveToStream(b);
    StreamWriteInt32(b, FBranchement);
    StreamWriteInt32(b, FSuiteAffConditionnel);
    StreamWriteAnsiStr(b, FFormuleAffConditionnel);
    // The texts always go in the current encodings, whatever the version.
    StreamWriteUnicodeStr(b, FInformationQuestion);
    StreamWriteUtf8Str(b, FConstatQR);
    StreamWriteUtf8Str(b, FObservationQR);
    StreamWriteInt32(b, FNiveauQR);
    StreamWriteUtf8Str(b, FConstatNR);
    StreamWriteUtf8Str(b, FObservationNR);
    StreamWriteInt32(b, FNiveauNR);
    StreamWriteAnsiStr(b, FFichierRemplissage);
    StreamWriteInt32(b, FColonneRemplissage);
    StreamWriteInt32(b, FIndexRemplissage);
    StreamWriteBool(b, FModificationRemplissage);
    StreamWriteInt32(b, FQuestionIndex);
    StreamWriteAnsiStr(b, FImageCorrection);
    StreamWriteInt32(b, FNoPageSMEP);
    StreamWriteBool(b, FVisibleImpression);
    StreamWriteBool(b, FVisibleSaisie);
    StreamWriteAnsiStr(b, FValeurAffConditionnel);
    StreamWriteInt32(b, FCouleurEnteteHTML);
    StreamWriteBool(b, FUseCouleurEnteteHTML);
    StreamWriteInt32(b, FTailleSepImgLib);
    StreamWriteByte(b, static_cast<quint8>(FVAlignLibelle));
    FTradInformationQuestion.SaveToStream(b);
    StreamWriteBool(b, FVisibleLibelle);
    StreamWriteInt32(b, FEcartYApresLibelle);
    FPropInformationQuestion->SaveToStream(b);
    StreamWriteBool(b, FVisibleRecapSaisie);
    FHTMLProperties->SaveToStream(b);
    // The element's own state: the inactivity it takes from an inactive
    // table, theme or sub-questionnaire in deployment must not become its own.
    StreamWriteBool(b, FInactif);
    StreamWriteInt32(b, ODVOriginalIdx());
    StreamWriteUnicodeStr(b, FBackgroundImage);
    StreamWriteUnicodeStr(b, FPuceAudio);
    StreamWriteInt32(b, FStatutElement);
    StreamWriteGUID(b, ObjetID());
    EcritBlocNiveau(Flx, b);
}

void TObjetDV::LoadStream(TStream& Flx)
{
    TCstmObjetDV::LoadStream(Flx);
    const double version = GetVersion();
    if (version < 2.2) {
        LoadStreamAncien(Flx, version);
        return;
    }
    TMemoryStream b;
    if (!LitBlocNiveau(Flx, b))
        return;
    const quint32 mineur = GetVersionMineur();
    if (Reste(b)) {
        VerifCount = StreamReadInt32(b);
        LitEnfants(b, VerifCount);
    }
    if (Reste(b))
        FUseFichierDonnee = StreamReadBool(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FFichierDonnee);
    if (Reste(b))
        FNoQuestFichierDonnee = StreamReadInt32(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FFichierSTyle);
    if (Reste(b))
        FNoIndividu = StreamReadInt32(b);
    if (Reste(b))
        FUsePuceQuestion = StreamReadBool(b);
    if (Reste(b))
        FUsePuceReponse = StreamReadBool(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FPuceQuestion);
    if (Reste(b))
        StreamReadAnsiStr(b, FPuceReponse);
    if (Reste(b))
        FUsePuceTableau = StreamReadBool(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FPuceTableau);
    if (Reste(b))
        FAlignPuceQuest = static_cast<TPlaceImageVerti>(StreamReadInt32(b) & 0xFF);
    if (Reste(b))
        FDecalageQuestion = StreamReadInt32(b);
    if (Reste(b))
        FDisabled = StreamReadBool(b);
    if (Reste(b))
        FControles->LoadFromStream(b);
    if (Reste(b))
        FPropriete->LoadFromStream(b);
    if (Reste(b))
        FBranchement = StreamReadInt32(b);
    if (Reste(b))
        FSuiteAffConditionnel = StreamReadInt32(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FFormuleAffConditionnel);
    // Older documents held these texts in the ANSI code page.
    if (Reste(b)) {
        if (mineur < 103)
            StreamReadAnsiStr(b, FInformationQuestion);
        else
            StreamReadUnicodeStr(b, FInformationQuestion);
    }
    const auto lisCommentaire = [&b, mineur](QString& texte) {
        if (!Reste(b))
            return;
        if (mineur < 113)
            StreamReadAnsiStr(b, texte);
        else
            StreamReadUtf8Str(b, texte);
    };
    lisCommentaire(FConstatQR);
    lisCommentaire(FObservationQR);
    if (Reste(b))
        FNiveauQR = StreamReadInt32(b);
    lisCommentaire(FConstatNR);
    lisCommentaire(FObservationNR);
    if (Reste(b))
        FNiveauNR = StreamReadInt32(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FFichierRemplissage);
    if (Reste(b))
        FColonneRemplissage = StreamReadInt32(b);
    if (Reste(b))
        FIndexRemplissage = StreamReadInt32(b);
    if (Reste(b))
        FModificationRemplissage = StreamReadBool(b);
    if (Reste(b))
        FQuestionIndex = StreamReadInt32(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FImageCorrection);
    if (Reste(b))
        FNoPageSMEP = StreamReadInt32(b);
    if (Reste(b))
        FVisibleImpression = StreamReadBool(b);
    if (Reste(b))
        FVisibleSaisie = StreamReadBool(b);
    if (Reste(b))
        StreamReadAnsiStr(b, FValeurAffConditionnel);
    if (Reste(b))
        FCouleurEnteteHTML = StreamReadInt32(b);
    if (Reste(b))
        FUseCouleurEnteteHTML = StreamReadBool(b);
    if (Reste(b))
        FTailleSepImgLib = StreamReadInt32(b);
    if (Reste(b))
        FVAlignLibelle = static_cast<TPlaceTxt>(StreamReadByte(b));
    // The translations, like the element's own, are ANSI in documents of
    // minor version 100 and below.
    FTradInformationQuestion.SetLoadEnWideString(mineur > 100);
    FTradInformationQuestion.LoadFromStream(b);
    if (Reste(b))
        FVisibleLibelle = StreamReadBool(b);
    if (Reste(b))
        FEcartYApresLibelle = StreamReadInt32(b);
    FPropInformationQuestion->LoadFromStream(b);
    if (Reste(b))
        FVisibleRecapSaisie = StreamReadBool(b);
    FHTMLProperties->LoadFromStream(b);
    if (Reste(b))
        FInactif = StreamReadBool(b);
    if (Reste(b))
        FODVOriginalIdx = StreamReadInt32(b);
    if (Reste(b))
        StreamReadUnicodeStr(b, FBackgroundImage);
    if (Reste(b))
        StreamReadUnicodeStr(b, FPuceAudio);
    if (Reste(b))
        FStatutElement = StreamReadInt32(b);
    if (Reste(b))
        StreamReadGUID(b, FObjetID);
}

// Documents below version 2.2: no block size; the children from 1.0 on, the
// data file from 2.0 on, the style file from 2.17 on.
void TObjetDV::LoadStreamAncien(TStream& Flx, double version)
{
    if (version > 1.0 && Reste(Flx)) {
        VerifCount = StreamReadInt32(Flx);
        LitEnfants(Flx, VerifCount);
    }
    if (version > 2.0) {
        if (Reste(Flx))
            FUseFichierDonnee = StreamReadBool(Flx);
        if (Reste(Flx))
            StreamReadAnsiStr(Flx, FFichierDonnee);
        if (Reste(Flx))
            FNoQuestFichierDonnee = StreamReadInt32(Flx);
    }
    if (version > 2.17 && Reste(Flx))
        StreamReadAnsiStr(Flx, FFichierSTyle);
}
