/*
 * Keeps the images shown for each answer of a question, with the player's geometry, and stores
 * them in a stream. TLObjPropFlash holds one TObjPropFlash per answer, which in turn owns a list
 * of detail images. Items point back to their list, and the list to its survey element; through
 * that chain a stored image name is turned into a document path when it is read. Each record is
 * written in a fixed order and read back in the same order, stopping quietly where an older or
 * shorter one ends.
 */
#include "survey/model/tlobjpropflash.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tclassregistry.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// Inner data of an item: read only when its length is above 0 and bytes
// remain; false when there is nothing to read.
bool LitInterieur(TStream& block, TMemoryStream& interieur)
{
    if (block.AtEnd())
        return false;
    ReadSubBlock(block, interieur);
    // An empty sub-block is reported like a missing one, and the caller's fields then stay
    // unchanged.
    return interieur.Size() > 0;
}

} // namespace

void TObjDetailFlash::Init()
{
    TObjectWithStream::Init();
    Image.clear();
}

void TObjDetailFlash::LoadStream(TStream& block)
{
    TMemoryStream interieur;
    if (LitInterieur(block, interieur) && !interieur.AtEnd())
        StreamReadWideStr(interieur, Image);
}

void TObjDetailFlash::SaveStream(TStream& block)
{
    TMemoryStream interieur;
    StreamWriteWideStr(interieur, Image);
    WriteSubBlock(block, interieur);
}

void TLObjDetailFlash::LoadItem(TStream& flx)
{
    // The item is in the list before it is read and no error is caught here, unlike in
    // TLObjPropFlash::LoadItem.
    Add()->LoadFromStream(flx);
}

void TLObjDetailFlash::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TObjDetailFlash* TLObjDetailFlash::Add()
{
    auto item = New<TObjDetailFlash>();
    TObjDetailFlash* p = item.get();
    Add(std::move(item));
    return p;
}

void TLObjDetailFlash::Assign(const TLObjDetailFlash& source)
{
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

TObjPropFlash::TObjPropFlash(TLObjPropFlash* AOwner)
    : FOwner(AOwner), FDetails(std::make_unique<TLObjDetailFlash>())
{
}

void TObjPropFlash::Init()
{
    TObjectWithStream::Init();
    FDetails->Clear();
    FImagePrincipale.clear();
    // -1 means that no answer is attached.
    Reponse = -1;
}

void TObjPropFlash::Assign(const TObjPropFlash& source)
{
    if (&source == this)
        return;
    // Goes through the getter, so the copy stores the resolved path and not the source's raw name.
    FImagePrincipale = source.ImagePrincipale();
    Reponse = source.Reponse;
    FDetails->Assign(*source.FDetails);
}

QString TObjPropFlash::ImagePrincipale() const
{
    // An item without a list, or a list without an element, falls through to the name as stored.
    const TObject* element = FOwner ? FOwner->Owner() : nullptr;
    // The class name is checked first; the cast then gives access to DocumentDV(), and if it fails
    // the stored name is returned.
    if (InheritsFrom(element, QStringLiteral("TObjetDV")))
        if (const auto* objet = dynamic_cast<const TCstmObjetDV*>(element))
            return GetCheminFichierDocument(objet->DocumentDV(), FImagePrincipale);
    return FImagePrincipale;
}

QString TObjPropFlash::Libelle() const
{
    if (!FLibelle.isEmpty())
        return FLibelle;
    const QString nom = ExtractFileName(FImagePrincipale);
    // For "chat.png" the name has 8 characters and the extension 4, so the first 4 remain: "chat".
    return nom.left(nom.size() - ExtractFileExt(nom).size());
}

void TObjPropFlash::LoadStream(TStream& block)
{
    TMemoryStream interieur;
    if (!LitInterieur(block, interieur))
        return;
    if (!interieur.AtEnd())
        StreamReadWideStr(interieur, FImagePrincipale);
    if (!interieur.AtEnd())
        Reponse = StreamReadInt32(interieur);
    // The details sit inside this item's sub-block, between the answer and the label, so they must
    // be read in full before the label can be.
    if (!interieur.AtEnd())
        FDetails->LoadFromStream(interieur);
    if (!interieur.AtEnd())
        StreamReadWideStr(interieur, FLibelle);
}

void TObjPropFlash::SaveStream(TStream& block)
{
    TMemoryStream interieur;
    // Writes the raw name, not the resolved path that ImagePrincipale() would give.
    StreamWriteWideStr(interieur, FImagePrincipale);
    StreamWriteInt32(interieur, Reponse);
    FDetails->SaveToStream(interieur);
    StreamWriteWideStr(interieur, FLibelle);
    WriteSubBlock(block, interieur);
}

TLObjPropFlash::TLObjPropFlash(TObject* AOwner) : FOwner(AOwner)
{
    // ImagePrincipale() looks for the document through this holder, so a wrong class is refused at
    // construction. The list does not own the holder, which must outlive it for as long as images
    // are resolved.
    if (AOwner && !InheritsFrom(AOwner, QStringLiteral("TObjetDV")))
        throw Exception(SErreurTObjetDVAttendu);
}

void TLObjPropFlash::Init()
{
    TTypedListWithStream::Init();
    ImageDeFond.clear();
    WidthFlash = 0;
    HeightFlash = 0;
    MarginTop = 0;
    MarginBottom = 0;
    NbImageVisible = 3;
    RapportLargeurHauteur = 1.0;
    HauteurDetail = 0;
    HauteurMarge = 0;
}

void TLObjPropFlash::LoadFromStream(TStream& flx)
{
    // Resets the geometry before reading, as LoadItems assigns only the fields the stream still
    // holds.
    Init();
    TTypedListWithStream::LoadFromStream(flx);
}

void TLObjPropFlash::LoadItem(TStream& flx)
{
    // Built directly because the item needs its list as a constructor argument; Init must then be
    // called by hand.
    auto item = std::make_unique<TObjPropFlash>(this);
    item->Init();
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        return; // a damaged item is left out
    }
    Add(std::move(item));
}

void TLObjPropFlash::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TLObjPropFlash::LoadItems(TStream& flx)
{
    // The settings follow the items directly in the same stream, without a sub-block of their own,
    // so a new field can only be added at the end.
    TTypedListWithStream::LoadItems(flx);
    if (!flx.AtEnd())
        UseDetails = StreamReadBool(flx);
    // The same five fields in the same order as in SaveItems. If the stream ends after two of
    // them, the margins keep 0 and NbImageVisible keeps 3.
    for (qint32* champ : {&WidthFlash, &HeightFlash, &MarginTop, &MarginBottom, &NbImageVisible})
        if (!flx.AtEnd())
            *champ = StreamReadInt32(flx);
    if (!flx.AtEnd())
        RapportLargeurHauteur = StreamReadDouble(flx);
    if (!flx.AtEnd())
        HauteurDetail = StreamReadInt32(flx);
    if (!flx.AtEnd())
        HauteurMarge = StreamReadInt32(flx);
    if (!flx.AtEnd())
        StreamReadAnsiStr(flx, ImageDeFond);
}

void TLObjPropFlash::SaveItems(TStream& flx)
{
    TTypedListWithStream::SaveItems(flx);
    // Any change of order or type here must be repeated in LoadItems, since nothing in the stream
    // names the fields.
    StreamWriteBool(flx, UseDetails);
    for (qint32 valeur : {WidthFlash, HeightFlash, MarginTop, MarginBottom, NbImageVisible})
        StreamWriteInt32(flx, valeur);
    StreamWriteDouble(flx, RapportLargeurHauteur);
    StreamWriteInt32(flx, HauteurDetail);
    StreamWriteInt32(flx, HauteurMarge);
    StreamWriteAnsiStr(flx, ImageDeFond);
}

TObjPropFlash* TLObjPropFlash::Add()
{
    auto item = std::make_unique<TObjPropFlash>(this);
    // Gives the caller an item already at its defaults. The list owns it, so the returned pointer
    // is valid only until the item is removed.
    item->Init();
    TObjPropFlash* p = item.get();
    Add(std::move(item));
    return p;
}

void TLObjPropFlash::Assign(const TLObjPropFlash& source)
{
    if (&source == this)
        return;
    Clear();
    // Add ties each copy to this list, so its images are resolved through this list's element and
    // not the source's.
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
    WidthFlash = source.WidthFlash;
    HeightFlash = source.HeightFlash;
    MarginTop = source.MarginTop;
    MarginBottom = source.MarginBottom;
    NbImageVisible = source.NbImageVisible;
    RapportLargeurHauteur = source.RapportLargeurHauteur;
    HauteurDetail = source.HauteurDetail;
    HauteurMarge = source.HauteurMarge;
    ImageDeFond = source.ImageDeFond;
}

void TLObjPropFlash::AssignFromString(const QString& value)
{
    // Replaces the items only; the geometry and the background image stay.
    Clear();
    TStringList lignes;
    lignes.SetText(value);
    for (int i = 0; i < lignes.Count(); ++i) {
        // Added before the name is tested, so item i always matches line i. The line "3=chat.png"
        // gives answer 3 with image "chat.png".
        TObjPropFlash* item = Add();
        const QString nom = lignes.Names(i);
        if (EstEntier(nom)) {
            item->SetImagePrincipale(lignes.ValueFromIndex(i));
            item->Reponse = TexteVersEntier(nom);
        }
    }
}

int TLObjPropFlash::IndexOfReponse(qint32 value) const
{
    // With duplicate answers the first item wins. Searching for -1 finds the first item that has
    // no answer.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Reponse == value)
            return i;
    return -1;
}

QString TLObjPropFlash::IndexOfFichierFromRep(qint32 value) const
{
    const int i = IndexOfReponse(value);
    // An empty result can mean either an unknown answer or an item without an image.
    return i >= 0 ? Items(i)->ImagePrincipale() : QString();
}
