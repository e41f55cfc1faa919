/*
 * Stores a list of links with a separator and a display flag, and renders the links as a script
 * expression. Each link, and the whole set, is written to a memory stream first and then stored as
 * one sub-block, so the end tests while loading concern that sub-block and not the surrounding
 * stream. Fields missing at the end of a sub-block keep the values they had.
 */
#include "survey/model/tpropinformationquestion.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/tmemorystream.h"

void TPropLien::Init()
{
    TObjectWithStream::Init();
    Lien.clear();
    Libelle.clear();
}

void TPropLien::Assign(const TPropLien& source)
{
    Lien = source.Lien;
    Libelle = source.Libelle;
}

void TPropLien::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    // The label comes before the target here and in SaveStream; swapping them in one place only
    // would exchange the two texts.
    TMemoryStream inner;
    ReadSubBlock(block, inner);
    if (!inner.AtEnd())
        StreamReadWideStr(inner, Libelle);
    if (!inner.AtEnd())
        StreamReadWideStr(inner, Lien);
}

void TPropLien::SaveStream(TStream& block)
{
    TMemoryStream inner;
    StreamWriteWideStr(inner, Libelle);
    StreamWriteWideStr(inner, Lien);
    WriteSubBlock(block, inner);
}

void TPropLiens::LoadItem(TStream& flx)
{
    // The link is loaded before it joins the list, so a failed read never leaves a half-filled
    // entry; the list may then hold fewer links than were stored.
    auto item = New<TPropLien>();
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        return; // a damaged link is left out
    }
    Add(std::move(item));
}

void TPropLiens::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TPropLien* TPropLiens::Add()
{
    auto item = New<TPropLien>();
    // The pointer is taken before the move, which empties `item`. The list owns the link, so
    // callers must not delete it.
    TPropLien* p = item.get();
    Add(std::move(item));
    return p;
}

void TPropLiens::Assign(const TPropLiens& source)
{
    // Clearing the list would destroy the source's links if both were the same object.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

// The list must exist before Init runs, because Init uses it without a test.
TPropInformationQuestion::TPropInformationQuestion() : FLiens(std::make_unique<TPropLiens>()) {}

void TPropInformationQuestion::Init()
{
    TObjectWithStream::Init();
    FLiens->Clear();
    FLiens->Init();
    Separateur = QStringLiteral("/");
    UseLiens = false;
}

void TPropInformationQuestion::Assign(const TPropInformationQuestion& source)
{
    if (&source == this)
        return;
    FLiens->Assign(*source.FLiens);
    Separateur = source.Separateur;
    UseLiens = source.UseLiens;
}

QString TPropInformationQuestion::getJvsStr() const
{
    if (!UseLiens)
        return QStringLiteral("null");
    QStringList liens;
    for (int i = 0; i < FLiens->Count(); ++i) {
        const TPropLien* lien = FLiens->Items(i);
        // Both texts stand between single quotes, hence the escaping. A single link labelled Site
        // with target a.htm gives new Array(new Array('Site','a.htm')); with UseLiens set and no
        // links the result is new Array().
        liens << QStringLiteral("new Array('") + EchappeChaineJvs(lien->Libelle, false) +
                     QStringLiteral("','") + EchappeChaineJvs(lien->Lien, false) + QStringLiteral("')");
    }
    return QStringLiteral("new Array(") + liens.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TPropInformationQuestion::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    TMemoryStream inner;
    ReadSubBlock(block, inner);
    if (!inner.AtEnd())
        FLiens->LoadFromStream(inner);
    if (!inner.AtEnd())
        StreamReadWideStr(inner, Separateur);
    if (!inner.AtEnd())
        UseLiens = StreamReadBool(inner);
}

void TPropInformationQuestion::SaveStream(TStream& block)
{
    TMemoryStream inner;
    FLiens->SaveToStream(inner);
    StreamWriteWideStr(inner, Separateur);
    StreamWriteBool(inner, UseLiens);
    WriteSubBlock(block, inner);
}
