/*
 * Stores a summary element: references to up to three other elements, three translatable texts and
 * the display settings. The references are saved as absolute indexes; loading fills only the index
 * fields, and Actualise then brings pointers and indexes together. Each text is a plain string
 * with a translation record beside it, and the getters choose between them through the document.
 * The stream carries no field names, so saving and loading must keep exactly the same order.
 */
#include "survey/questions/tdvrecapdata.h"

#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/textesmobile.h"

namespace {

qint32 IndexRecapReference(const TObjetDV* Ref)
{
    return Ref ? Ref->AbsoluteIndex() : -1;
}

} // namespace

qint32 TDVRecapData::DataQuestionIndex()
{
    // Overwrites the stored index with the pointer's present one. Called after a load but before
    // Actualise, it would replace the index just read with -1, as the pointer is still null. The
    // two accessors below behave alike.
    return FDataQuestionIndex = IndexRecapReference(DataQuestion);
}

qint32 TDVRecapData::FiltreIndex()
{
    return FFiltreIndex = IndexRecapReference(Filtre);
}

qint32 TDVRecapData::ImageIndex()
{
    return FImageIndex = IndexRecapReference(Image);
}

QString TDVRecapData::Label1() const
{
    // Looked up at each call, so a change of the document's active language shows without touching
    // the stored text.
    return GetTexteTraduit(DocumentDV(), FLabel1Trad, FLabel1);
}

QString TDVRecapData::Label2() const
{
    return GetTexteTraduit(DocumentDV(), FLabel2Trad, FLabel2);
}

QString TDVRecapData::CaptionBtnDataEntry() const
{
    return GetTexteTraduit(DocumentDV(), FCaptionBtnDataEntryTrad, FCaptionBtnDataEntry);
}

void TDVRecapData::SaveStream(TStream& Flx)
{
    // The base part comes first, then the fields in a fixed order. A new field can only go at the
    // end, where loading an older record simply runs out of bytes before reaching it.
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, UseAllData);
    StreamWriteInt32(Flx, DataQuestionIndex());
    StreamWriteUnicodeStr(Flx, DataReponse.trimmed());
    StreamWriteInt32(Flx, FiltreIndex());
    StreamWriteInt32(Flx, ImageIndex());
    StreamWriteUnicodeStr(Flx, Label1().trimmed());
    FLabel1Trad.SaveToStream(Flx);
    StreamWriteUnicodeStr(Flx, FLabel2.trimmed());
    FLabel2Trad.SaveToStream(Flx);
    StreamWriteBool(Flx, Modifier);
    StreamWriteBool(Flx, Supprimer);
    StreamWriteBool(Flx, ShowDataNonSynchroniser);
    StreamWriteUnicodeStr(Flx, FCaptionBtnDataEntry.trimmed());
    FCaptionBtnDataEntryTrad.SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(PositionBtnDataEntry));
    StreamWriteByte(Flx, static_cast<quint8>(OrdreAffichage));
}

void TDVRecapData::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Each plain field is read only while bytes are left. A record that stops early leaves the
    // later fields as they were, which after Init means their defaults.
    if (!Flx.AtEnd())
        UseAllData = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        FDataQuestionIndex = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        StreamReadUnicodeStr(Flx, DataReponse);
    if (!Flx.AtEnd())
        FFiltreIndex = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FImageIndex = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        StreamReadUnicodeStr(Flx, FLabel1);
    FLabel1Trad.LoadFromStream(Flx);
    if (!Flx.AtEnd())
        StreamReadUnicodeStr(Flx, FLabel2);
    FLabel2Trad.LoadFromStream(Flx);
    if (!Flx.AtEnd())
        Modifier = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        Supprimer = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        ShowDataNonSynchroniser = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        StreamReadUnicodeStr(Flx, FCaptionBtnDataEntry);
    FCaptionBtnDataEntryTrad.LoadFromStream(Flx);
    if (!Flx.AtEnd())
        PositionBtnDataEntry = static_cast<TPositionBtn>(StreamReadByte(Flx));
    if (!Flx.AtEnd())
        OrdreAffichage = static_cast<TOrdreAffichage>(StreamReadByte(Flx));
}

QString TDVRecapData::GetTypeObjet() const
{
    return STypeRecapData;
}

void TDVRecapData::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    // Set after the base has run, so that this value is the one that stands.
    FLibelleATraduire = true;
    UseAllData = true;
    DataQuestion = Filtre = Image = nullptr;
    FDataQuestionIndex = FFiltreIndex = FImageIndex = -1;
    DataReponse.clear();
    FLabel1.clear();
    FLabel2.clear();
    FCaptionBtnDataEntry.clear();
    FLabel1Trad.Clear();
    FLabel2Trad.Clear();
    FCaptionBtnDataEntryTrad.Clear();
    // These settings repeat the initial values given in the class; a changed default has to be
    // changed in both places.
    Modifier = Supprimer = ShowDataNonSynchroniser = true;
    PositionBtnDataEntry = TPositionBtn::tpbBottom;
    OrdreAffichage = TOrdreAffichage::toaCroissant;
}

void TDVRecapData::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVRecapData*>(&Source);
    // A source of another type gives only its base part. Copying onto itself stops here too, since
    // the lines below would replace the plain texts with those of the active language.
    if (!source || source == this)
        return;
    UseAllData = source->UseAllData;
    // Both elements now point at the same question, which neither owns. The indexes are not
    // copied, as saving recomputes them from the pointers.
    DataQuestion = source->DataQuestion;
    DataReponse = source->DataReponse;
    Filtre = source->Filtre;
    Image = source->Image;
    // The copy's plain text is the one the source shows in its active language, while the
    // translations come along whole. The other two texts are treated the same way.
    FLabel1 = source->Label1();
    FLabel1Trad.Assign(source->FLabel1Trad);
    FLabel2 = source->Label2();
    FLabel2Trad.Assign(source->FLabel2Trad);
    FCaptionBtnDataEntry = source->CaptionBtnDataEntry();
    FCaptionBtnDataEntryTrad.Assign(source->FCaptionBtnDataEntryTrad);
    Modifier = source->Modifier;
    Supprimer = source->Supprimer;
    ShowDataNonSynchroniser = source->ShowDataNonSynchroniser;
    PositionBtnDataEntry = source->PositionBtnDataEntry;
    OrdreAffichage = source->OrdreAffichage;
}

void TDVRecapData::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Pointer and index go in together, so that either can be set from the other according to the
    // kind of change.
    MajReferenceObjet(DataQuestion, FDataQuestionIndex, IODV);
    MajReferenceObjet(Filtre, FFiltreIndex, IODV);
    MajReferenceObjet(Image, FImageIndex, IODV);
}

void TDVRecapData::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Libelle());
}

TLObjLangue* TDVRecapData::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    // The base may give no list, and without a document there are no languages to align with; the
    // base's result is then returned unchanged.
    if (!document || !liste)
        return liste;
    // The plain text decides, not the translated one: a label of spaces only is not offered, even
    // if it has translations.
    if (!FLabel1.trimmed().isEmpty())
        AjouteTraductionQuestion(*liste, document, FLabel1Trad, FLabel1);
    if (!FLabel2.trimmed().isEmpty())
        AjouteTraductionQuestion(*liste, document, FLabel2Trad, FLabel2);
    if (!FCaptionBtnDataEntry.trimmed().isEmpty())
        AjouteTraductionQuestion(*liste, document, FCaptionBtnDataEntryTrad, FCaptionBtnDataEntry);
    return liste;
}
