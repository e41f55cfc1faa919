/*
 * Creates target items by class name and frames what they store. SaveToStream writes the class
 * name ahead of the object record, and CreateFromStream reads it back to choose the class before
 * it loads the record. The inner block of this level is not interpreted: it is kept at load and
 * written back at save under the same tag.
 */
#include "survey/document/tdvcibleitem.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/tdvcibleinconnu.h"

namespace {

const QString kTagCibleItem = QStringLiteral("CIBLEITEM");

} // namespace

TClassesCibles& ClassesCibles()
{
    // Built on the first call, so a class can be registered during static initialisation whatever
    // the order of the source files.
    static TClassesCibles famille;
    return famille;
}

void TDVCibleItem::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    TMemoryStream interne;
    ReadSubBlock(block, interne);
    GardeFluxTampon(interne, kTagCibleItem);
}

void TDVCibleItem::SaveStream(TStream& block)
{
    TMemoryStream interne;
    // Must use the tag given to GardeFluxTampon, under which the bytes were kept.
    RestitueFluxTampon(interne, kTagCibleItem);
    WriteSubBlock(block, interne);
}

void TDVCibleItem::SaveToStream(TStream& flx)
{
    StreamWriteAnsiStr(flx, ClassName());
    TPersistentWithStream::SaveToStream(flx);
}

void TDVCibleItem::Assign(const TDVCibleItem*) {}

void TDVCibleItem::Actualise(const TInfoObjetDV&) {}

void TDVCibleItem::UpdateAfterLoad() {}

std::unique_ptr<TDVCibleItem> TDVCibleItem::CreateFromClassName(TDVCibles* aOwner, const QString& aClassName)
{
    if (aClassName.isEmpty())
        return nullptr;
    if (auto item = ClassesCibles().Create(aClassName, aOwner))
        return item;
    auto inconnu = New<TDVCibleInconnu>(aOwner);
    inconnu->SetTypeInconnu(aClassName);
    return inconnu;
}

std::unique_ptr<TDVCibleItem> TDVCibleItem::CreateFromStream(TDVCibles* aOwner, TStream& Flx)
{
    if (Flx.AtEnd())
        return nullptr;
    QString nomClasse;
    StreamReadAnsiStr(Flx, nomClasse);
    auto item = CreateFromClassName(aOwner, nomClasse);
    // With an empty class name, nothing after the name is read.
    if (item)
        item->LoadFromStream(Flx);
    return item;
}

std::unique_ptr<TDVCibleItem> TDVCibleItem::CreateFromCible(TDVCibles* aOwner, const TDVCibleItem* Cible)
{
    if (!Cible)
        return nullptr;
    auto item = CreateFromClassName(aOwner, Cible->ClassName());
    if (item)
        item->Assign(Cible);
    return item;
}
