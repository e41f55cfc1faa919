/*
 * Stores what a companion character does on page events and turns it into script lines. Each
 * TActionCompagnon holds one animation, one speech and the event that triggers them; the list adds
 * the character's names and a switch. Loading and saving go through the stream base classes, which
 * call the overrides here, and the order of the fields written must match the order read. For
 * output, the list picks the actions of the requested event and each one adds its own lines.
 */
#include "survey/model/tlistactioncompagnon.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "base/webtext.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"

namespace {

QString LibelleAction(TTypeActionPage action)
{
    switch (action) {
    case TTypeActionPage::tapNone:
        return QStringLiteral("(Aucune action)");
    case TTypeActionPage::tapLoadPage:
        return QStringLiteral("Au chargement de la page");
    case TTypeActionPage::tapUnLoadPage:
        return QStringLiteral("En sortie de la page");
    case TTypeActionPage::tapValidPage:
        return QStringLiteral("A la validation de la page");
    }
    // Reached for a number outside the enum, which LoadStream can produce because it casts the
    // stored value unchecked.
    return QStringLiteral("(Action inconnue)");
}

} // namespace

void TActionCompagnon::Init()
{
    TObjectWithStream::Init();
    Animation.clear();
    Discours.clear();
    Action = TTypeActionPage::tapNone;
}

void TActionCompagnon::Assign(const TActionCompagnon& source)
{
    // Copies field by field without clearing first, so assigning an action to itself is harmless.
    Animation = source.Animation;
    Action = source.Action;
    Discours = source.Discours;
}

QString TActionCompagnon::Text() const
{
    // The dots are added even when the speech is shorter than 20 characters.
    return LibelleAction(Action) + QStringLiteral(" (") + Animation + QStringLiteral(") ") +
           Discours.left(20) + QStringLiteral("...");
}

void TActionCompagnon::GetHTML(TStringList& tsl) const
{
    // Both texts sit inside double-quoted script strings: a quote in them
    // must not end the string. The speech loses its CR LF pairs first.
    if (!TrimCtl(Animation).isEmpty())
        tsl.Add(QStringLiteral("  Compagnon.Play(\"") + EchappeChaineJvs(Animation, true) +
                QStringLiteral("\");"));
    // Play comes before Speak, and a blank text gives no line, so an action can yield 0, 1 or 2
    // lines.
    if (!TrimCtl(Discours).isEmpty())
        tsl.Add(QStringLiteral("  Compagnon.Speak(\"") + EchappeChaineJvs(SupprimeRetours(Discours), true) +
                QStringLiteral("\");"));
}

void TActionCompagnon::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    TMemoryStream inner;
    // The fields are read from their own sub-block, each one only while bytes remain. A shorter
    // record thus leaves the later fields as they were.
    ReadSubBlock(block, inner);
    if (!inner.AtEnd())
        StreamReadAnsiStr(inner, Animation);
    // Only the low byte of the stored number counts: 258 is read as 2, tapUnLoadPage.
    if (!inner.AtEnd())
        Action = static_cast<TTypeActionPage>(static_cast<quint8>(StreamReadInt32(inner)));
    if (!inner.AtEnd())
        StreamReadAnsiStr(inner, Discours);
}

void TActionCompagnon::SaveStream(TStream& block)
{
    TMemoryStream inner;
    StreamWriteAnsiStr(inner, Animation);
    StreamWriteInt32(inner, static_cast<qint32>(Action));
    StreamWriteAnsiStr(inner, Discours);
    WriteSubBlock(block, inner);
}

void TListActionCompagnon::Init()
{
    TTypedListWithStream::Init();
    Compagnon.clear();
    FichierCompagnon.clear();
}

void TListActionCompagnon::LoadFromStream(TStream& flx)
{
    // Clears the names first, so a stream that ends before them does not leave those of an earlier
    // load.
    Init();
    TTypedListWithStream::LoadFromStream(flx);
}

void TListActionCompagnon::LoadItem(TStream& flx)
{
    // The item joins the list only after a complete read, so a failed one is never visible in it.
    auto item = New<TActionCompagnon>();
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        return; // a damaged action is left out
    }
    Add(std::move(item));
}

void TListActionCompagnon::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TListActionCompagnon::LoadItems(TStream& flx)
{
    // The items come first, then one sub-block with the switch and the two names. A stream that
    // ends after the items is accepted and leaves these three fields unchanged.
    TTypedListWithStream::LoadItems(flx);
    if (flx.AtEnd())
        return;
    TMemoryStream inner;
    ReadSubBlock(flx, inner);
    if (!inner.AtEnd())
        UseActions = StreamReadBool(inner);
    if (!inner.AtEnd())
        StreamReadAnsiStr(inner, Compagnon);
    if (!inner.AtEnd())
        StreamReadAnsiStr(inner, FichierCompagnon);
}

void TListActionCompagnon::SaveItems(TStream& flx)
{
    // The base part must be written first, as LoadItems reads it first.
    TTypedListWithStream::SaveItems(flx);
    TMemoryStream inner;
    StreamWriteBool(inner, UseActions);
    StreamWriteAnsiStr(inner, Compagnon);
    StreamWriteAnsiStr(inner, FichierCompagnon);
    WriteSubBlock(flx, inner);
}

TActionCompagnon* TListActionCompagnon::Add()
{
    auto item = New<TActionCompagnon>();
    TActionCompagnon* p = item.get();
    Add(std::move(item));
    return p;
}

void TListActionCompagnon::Assign(const TListActionCompagnon& source)
{
    // Clear would otherwise destroy the actions about to be copied.
    if (&source == this)
        return;
    Clear();
    UseActions = source.UseActions;
    Compagnon = source.Compagnon;
    FichierCompagnon = source.FichierCompagnon;
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

int TListActionCompagnon::IndexOfTypeAction(TTypeActionPage typeAction) const
{
    // Gives the first match only, although several actions may share an event.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Action == typeAction)
            return i;
    return -1;
}

void TListActionCompagnon::GetHTML(TTypeActionPage typeAction, TStringList& tsl) const
{
    // UseActions is not consulted here; the lines are produced whatever its value.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Action == typeAction)
            Items(i)->GetHTML(tsl);
}
