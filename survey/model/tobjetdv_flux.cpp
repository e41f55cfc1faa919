// The element level's block of the element record, its children and the
// family's factory.
#include "survey/model/tobjetdv.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvinconnu.h"

namespace {

// Reads and writes one level of an element's record, children included. Saving gathers the level
// in a memory buffer and hands it over as one block; loading takes the block back and reads the
// fields in the same order. This end test guards most reads, so a block that stops early leaves
// the remaining guarded fields as they were. Children are created from the class name at the head
// of their record and then load themselves, which makes the reading recursive. Documents below
// version 2.2 take a separate path without a block.
bool ResteBlocObjetDV(const TStream& s)
{
    return !s.AtEnd();
}

} // namespace

// Reads a class name, creates the matching element and lets it load the rest; the caller owns the
// result. Null comes back at the end of the stream, for an empty name and when creation or loading
// throws a standard exception.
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
            // A class name the factory does not know still gives an element, which remembers that
            // name and reads the record in its place.
            auto inconnu = CreateObjetDV<TDVInconnu>(AOwner);
            inconnu->SetTypeInconnu(nom);
            element = std::move(inconnu);
        }
        element->LoadFromStream(Flx);
        return element;
    } catch (const std::exception&) {
        // The partly loaded element has been destroyed by its unique_ptr. The stream is not
        // rewound, so it stays where reading stopped.
        return nullptr;
    }
}

void TObjetDV::LitEnfants(TStream& Flx, qint32 nombre)
{
    // Each record takes at least one byte: a damaged count stops at the end
    // of the block instead of making empty children.
    for (qint32 i = 0; i < nombre && ResteBlocObjetDV(Flx); ++i) {
        QString nom;
        StreamReadShortStr(Flx, nom);
        std::unique_ptr<TObjetDV> enfant = ClassesObjetsDV().Create(nom, FOwner, QString());
        if (!enfant) {
            auto inconnu = CreateObjetDV<TDVInconnu>(FOwner);
            inconnu->SetTypeInconnu(nom);
            enfant = std::move(inconnu);
        }
        // The plain pointer is taken before the move, since enfant gives up the child to AddChild.
        // The child is therefore attached to its parent before its own record is read. A zero or
        // negative count never enters the loop.
        TObjetDV* lu = enfant.get();
        AddChild(std::move(enfant));
        lu->LoadFromStream(Flx);
    }
}

void TObjetDV::LoadFromStream(TStream& Flx)
{
    TCstmObjetDV::LoadFromStream(Flx);
    // Runs after the base class has read the record, so it works on loaded values.
    CreePropAppli();
}

// Writes the base class level straight to the stream, then this level through a buffer. The order
// and width of the writes are the file format and must match LoadStream line for line. A new field
// belongs at the end, where older blocks simply stop before it.
void TObjetDV::SaveStream(TStream& Flx)
{
    TCstmObjetDV::SaveStream(Flx);
    TMemoryStream b;
    // The count comes before the children because LitEnfants needs it to know when to stop.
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
    // Written as 32 bits, whereas FVAlignLibelle further down takes a single byte; the reader
    // depends on each width.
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
    PropInformationQuestion().SaveToStream(b);
    StreamWriteBool(b, FVisibleRecapSaisie);
    FHTMLProperties->SaveToStream(b);
    // The element's own state: the inactivity it takes from an inactive
    // table, theme or sub-questionnaire in deployment must not become its own.
    StreamWriteBool(b, FInactif);
    // The link to the original is saved as an index, not as a pointer. Loading puts it in
    // FODVOriginalIdx and leaves FODVOriginal alone.
    StreamWriteInt32(b, ODVOriginalIdx());
    StreamWriteUnicodeStr(b, FBackgroundImage);
    StreamWriteUnicodeStr(b, FPuceAudio);
    StreamWriteInt32(b, FStatutElement);
    StreamWriteGUID(b, ObjetID());
    // Only now is the level complete, so the buffer can go out as one block.
    EcritBlocNiveau(Flx, b);
}

void TObjetDV::LoadStream(TStream& Flx)
{
    TCstmObjetDV::LoadStream(Flx);
    const double version = GetVersion();
    // The older layout has no block around this level, so it is read directly from the stream.
    if (version < 2.2) {
        LoadStreamAncien(Flx, version);
        return;
    }
    TMemoryStream b;
    // Without a block the fields keep their present values. Once it is read, this level works on b
    // alone, so reading too little of it does not move Flx.
    if (!LitBlocNiveau(Flx, b))
        return;
    const quint32 mineur = GetVersionMineur();
    if (ResteBlocObjetDV(b)) {
        // VerifCount keeps the count as stored, which can exceed the number of children really
        // read, as LitEnfants also stops at the end of the block.
        VerifCount = StreamReadInt32(b);
        LitEnfants(b, VerifCount);
    }
    // From here on each guarded field is read only if bytes remain. If a block ends after
    // FFichierDonnee, then FNoQuestFichierDonnee and the guarded fields after it keep the values
    // they had.
    if (ResteBlocObjetDV(b))
        FUseFichierDonnee = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FFichierDonnee);
    if (ResteBlocObjetDV(b))
        FNoQuestFichierDonnee = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FFichierSTyle);
    if (ResteBlocObjetDV(b))
        FNoIndividu = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FUsePuceQuestion = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FUsePuceReponse = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FPuceQuestion);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FPuceReponse);
    if (ResteBlocObjetDV(b))
        FUsePuceTableau = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FPuceTableau);
    // Only the low byte counts: a stored 258 (0x102) is read as 2.
    if (ResteBlocObjetDV(b))
        FAlignPuceQuest = static_cast<TPlaceImageVerti>(StreamReadInt32(b) & 0xFF);
    if (ResteBlocObjetDV(b))
        FDecalageQuestion = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FDisabled = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FControles->LoadFromStream(b);
    if (ResteBlocObjetDV(b))
        FPropriete->LoadFromStream(b);
    if (ResteBlocObjetDV(b))
        FBranchement = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FSuiteAffConditionnel = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FFormuleAffConditionnel);
    // Older documents held these texts in the ANSI code page.
    if (ResteBlocObjetDV(b)) {
        if (mineur < 103)
            StreamReadAnsiStr(b, FInformationQuestion);
        else
            StreamReadUnicodeStr(b, FInformationQuestion);
    }
    // The remarks change encoding later than the information text above. In a document of minor
    // version 105 the information text is Unicode but the remarks are still ANSI; from 113 on they
    // are UTF-8, the form SaveStream writes.
    const auto lisCommentaire = [&b, mineur](QString& texte) {
        if (!ResteBlocObjetDV(b))
            return;
        if (mineur < 113)
            StreamReadAnsiStr(b, texte);
        else
            StreamReadUtf8Str(b, texte);
    };
    lisCommentaire(FConstatQR);
    lisCommentaire(FObservationQR);
    if (ResteBlocObjetDV(b))
        FNiveauQR = StreamReadInt32(b);
    lisCommentaire(FConstatNR);
    lisCommentaire(FObservationNR);
    if (ResteBlocObjetDV(b))
        FNiveauNR = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FFichierRemplissage);
    if (ResteBlocObjetDV(b))
        FColonneRemplissage = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FIndexRemplissage = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FModificationRemplissage = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FQuestionIndex = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FImageCorrection);
    if (ResteBlocObjetDV(b))
        FNoPageSMEP = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FVisibleImpression = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FVisibleSaisie = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        StreamReadAnsiStr(b, FValeurAffConditionnel);
    if (ResteBlocObjetDV(b))
        FCouleurEnteteHTML = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FUseCouleurEnteteHTML = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FTailleSepImgLib = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        FVAlignLibelle = static_cast<TPlaceTxt>(StreamReadByte(b));
    // The translations, like the element's own, are ANSI in documents of
    // minor version 100 and below.
    FTradInformationQuestion.SetLoadEnWideString(mineur > 100);
    // The encoding choice has to be made before this call. This object, PropInformationQuestion()
    // and FHTMLProperties are loaded without an end test, so their LoadFromStream is also called
    // when the block is used up.
    FTradInformationQuestion.LoadFromStream(b);
    if (ResteBlocObjetDV(b))
        FVisibleLibelle = StreamReadBool(b);
    if (ResteBlocObjetDV(b))
        FEcartYApresLibelle = StreamReadInt32(b);
    PropInformationQuestion().LoadFromStream(b);
    if (ResteBlocObjetDV(b))
        FVisibleRecapSaisie = StreamReadBool(b);
    FHTMLProperties->LoadFromStream(b);
    if (ResteBlocObjetDV(b))
        FInactif = StreamReadBool(b);
    // Only the index is restored here; no element is looked up.
    if (ResteBlocObjetDV(b))
        FODVOriginalIdx = StreamReadInt32(b);
    if (ResteBlocObjetDV(b))
        StreamReadUnicodeStr(b, FBackgroundImage);
    if (ResteBlocObjetDV(b))
        StreamReadUnicodeStr(b, FPuceAudio);
    if (ResteBlocObjetDV(b))
        FStatutElement = StreamReadInt32(b);
    // If the block ends before the identifier, the element keeps the one it already has.
    if (ResteBlocObjetDV(b))
        StreamReadGUID(b, FObjetID);
}

// Documents below version 2.2: no block size; the children from 1.0 on, the
// data file from 2.0 on, the style file from 2.17 on.
void TObjetDV::LoadStreamAncien(TStream& Flx, double version)
{
    // The version tests are strict. Version 1.5 gives children only, 2.1 adds the three data file
    // fields, and 2.18 adds the style file as well.
    if (version > 1.0 && ResteBlocObjetDV(Flx)) {
        VerifCount = StreamReadInt32(Flx);
        LitEnfants(Flx, VerifCount);
    }
    // Flx is not cut to this level, so the end test cannot tell where this element's data stops.
    // The version tests decide which fields are present.
    if (version > 2.0) {
        if (ResteBlocObjetDV(Flx))
            FUseFichierDonnee = StreamReadBool(Flx);
        if (ResteBlocObjetDV(Flx))
            StreamReadAnsiStr(Flx, FFichierDonnee);
        if (ResteBlocObjetDV(Flx))
            FNoQuestFichierDonnee = StreamReadInt32(Flx);
    }
    if (version > 2.17 && ResteBlocObjetDV(Flx))
        StreamReadAnsiStr(Flx, FFichierSTyle);
}
