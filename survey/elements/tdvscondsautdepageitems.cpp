/*
 * Manages a group of conditions together with the consequence they lead to, from binary record or
 * XML block to readable sentence. The conditions are the list's items; the consequence is held in
 * flags with their values beside them. The setters keep page, message and redirection exclusive,
 * but loading, copying and the XML import write the flags directly, so more than one can be set
 * and Texte then shows the first in its own order. In the record the items come first and the
 * consequence follows, the version telling how the message is encoded.
 */
#include "survey/elements/tdvscondsautdepageitems.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/model/ressourcesobjetsdv.h"

namespace {
// Groups of this version and later hold their message as a wide text.
constexpr qint32 VersionMessageLarge = 1;
} // namespace

TDVSCondSautDePageItems::TDVSCondSautDePageItems(TDVSCondSautDePage* AOwner) : FOwner(AOwner)
{
    FVersion = 1;
}

void TDVSCondSautDePageItems::Init()
{
    TTypedListWithStream::Init();
    FVersion = 1;
    FIsAlaPage = false;
    AlaPage = -1;
    FIsMessageTxt = false;
    FMessageTxt.clear();
    ObjLangue.Clear();
    FIsRedirection = false;
    Redirection.Clear();
}

void TDVSCondSautDePageItems::SetIsAlaPage(bool Value)
{
    // Turning a consequence on switches the other two off but keeps their values; turning it off
    // selects nothing in its place. The two setters below work the same way.
    FIsAlaPage = Value;
    if (Value) {
        FIsMessageTxt = false;
        FIsRedirection = false;
    }
}

void TDVSCondSautDePageItems::SetIsMessageTxt(bool Value)
{
    FIsMessageTxt = Value;
    if (Value) {
        FIsAlaPage = false;
        FIsRedirection = false;
    }
}

void TDVSCondSautDePageItems::SetIsRedirection(bool Value)
{
    FIsRedirection = Value;
    if (Value) {
        FIsAlaPage = false;
        FIsMessageTxt = false;
    }
}

QString TDVSCondSautDePageItems::MessageTxt() const
{
    // The document is reached through the owning list and its page break; a group without an
    // owner, or whose list has no page break, passes a null document.
    const TDVSautDePage* saut = FOwner ? FOwner->Parent() : nullptr;
    return TexteTraduit(saut ? saut->DocumentDV() : nullptr, FMessageTxt, ObjLangue);
}

QString TDVSCondSautDePageItems::MessageTxtLangue(const QString& LangueExt) const
{
    const int i = ObjLangue.IndexOfLangueExt(LangueExt);
    // The fallback is MessageTxt, which may itself be a translation, not the bare reference text.
    return i >= 0 ? ObjLangue.GetChaine(i) : MessageTxt();
}

QString TDVSCondSautDePageItems::MessageTxtLangue(qint32 LangueID) const
{
    const int i = ObjLangue.IndexOfLangueID(LangueID);
    return i >= 0 ? ObjLangue.GetChaine(i) : MessageTxt();
}

TDVSCondSautDePageItem* TDVSCondSautDePageItems::Add()
{
    auto item = New<TDVSCondSautDePageItem>();
    // The pointer is taken before the move, since item is empty afterwards; the list then owns the
    // condition and the caller must not delete it.
    TDVSCondSautDePageItem* p = item.get();
    Add(std::move(item));
    return p;
}

void TDVSCondSautDePageItems::Assign(const TDVSCondSautDePageItems& Source)
{
    // Needed for more than speed: the loop below appends to this list while counting the source's,
    // so on itself it would never end.
    if (&Source == this)
        return;
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
    // The flags are copied directly because the setters would clear one another, losing a page and
    // a message that were imported together. The owner is not copied.
    FIsAlaPage = Source.FIsAlaPage;
    AlaPage = Source.AlaPage;
    FIsMessageTxt = Source.FIsMessageTxt;
    FMessageTxt = Source.FMessageTxt;
    FIsRedirection = Source.FIsRedirection;
    Redirection.Assign(Source.Redirection);
    ObjLangue.Assign(Source.ObjLangue);
    IsRecupPageNumQuest = Source.IsRecupPageNumQuest;
    RecupPageNumQuest = Source.RecupPageNumQuest;
}

// ---- record ------------------------------------------------------------------------------

void TDVSCondSautDePageItems::LoadItem(TStream& flx)
{
    if (flx.AtEnd())
        return;
    auto item = New<TDVSCondSautDePageItem>();
    // A read error drops this one condition without stopping the load; other exceptions pass
    // through to the caller.
    try {
        item->LoadFromStream(flx);
    } catch (const EReadError&) {
        return;
    }
    Add(std::move(item));
}

void TDVSCondSautDePageItems::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVSCondSautDePageItems::LoadItems(TStream& flx)
{
    // The items come first in the record, so they must be read before the consequence fields. The
    // order below mirrors SaveItems.
    TTypedListWithStream::LoadItems(flx);
    LecteurChamps l(flx);
    l.Bool(FIsAlaPage);
    l.Int(AlaPage);
    l.Bool(FIsMessageTxt);
    // Version 0 holds the message as Ansi text, version 1 and later as wide text; using the wrong
    // form would also misplace every field that follows.
    l.Texte(FMessageTxt, FVersion >= VersionMessageLarge ? TForme::Large : TForme::Ansi);
    l.Bool(FIsRedirection);
    Redirection.LoadEntireStream(flx);
    ObjLangue.LoadFromStream(flx);
    l.Bool(IsRecupPageNumQuest);
    l.Int(RecupPageNumQuest);
}

void TDVSCondSautDePageItems::SaveItems(TStream& flx)
{
    TTypedListWithStream::SaveItems(flx);
    StreamWriteBool(flx, FIsAlaPage);
    StreamWriteInt32(flx, AlaPage);
    StreamWriteBool(flx, FIsMessageTxt);
    StreamWriteWideStr(flx, FMessageTxt);
    StreamWriteBool(flx, FIsRedirection);
    Redirection.SaveEntireStream(flx);
    ObjLangue.SaveToStream(flx);
    StreamWriteBool(flx, IsRecupPageNumQuest);
    StreamWriteInt32(flx, RecupPageNumQuest);
}

void TDVSCondSautDePageItems::SaveToStream(TStream& flx)
{
    // SaveItems writes the message as wide text whatever was loaded, so a group read from version
    // 0 must be raised to 1 before it is written.
    FVersion = 1;
    TTypedListWithStream::SaveToStream(flx);
}

// ---- readable text --------------------------------------------------------------------------

QString TDVSCondSautDePageItems::Texte(bool Html) const
{
    QString conditions;
    for (int i = 0; i < Count(); ++i) {
        const QString texte = Html ? Items(i)->GetLibelleHTML() : Items(i)->GetLibelle();
        conditions = i == 0 ? texte : QStringLiteral("%1 %2 %3").arg(conditions, SEt, texte);
    }
    if (conditions.isEmpty())
        return conditions;
    // Builds the "if conditions then consequence" sentence for the first three kinds; in HTML the
    // consequence is in bold.
    const auto consequence = [&](const QString& texte) {
        return Html ? QStringLiteral("%1 %2 %3 <b>%4</b>").arg(SSi, conditions, SAlors, texte)
                    : QStringLiteral("%1 %2 %3 %4").arg(SSi, conditions, SAlors, texte);
    };
    // The order of these tests is the priority: a group with both a page and a message shows only
    // the page.
    if (FIsAlaPage)
        return consequence(QStringLiteral("%1 %2").arg(SPageNo).arg(AlaPage));
    if (FIsMessageTxt)
        return consequence(QStringLiteral("\"%1\"").arg(MessageTxt()));
    if (FIsRedirection)
        return consequence(
            QStringLiteral("\"%1\"").arg(Html ? Redirection.ParametresHTML() : Redirection.Parametres()));
    // Reached only when none of the three flags above is set. The first call fills four
    // placeholders and leaves the fifth for the question number.
    if (IsRecupPageNumQuest)
        return Html ? QStringLiteral("%1 %2 %3 %4 <b>Q%5</b>")
                          .arg(SSi, conditions, SAlors, SContinuerEnPage)
                          .arg(RecupPageNumQuest)
                    : QStringLiteral("%1 %2 %3 %4 Q%5")
                          .arg(SSi, conditions, SAlors, SContinuerEnPage)
                          .arg(RecupPageNumQuest);
    // With no consequence chosen, the conditions stand alone.
    return conditions;
}

// ---- XML import ---------------------------------------------------------------------------------

void TDVSCondSautDePageItems::SetPropertiesFromXmlTag(const T_TagParser& Tp, int Debut, int Fin)
{
    const TTag* tag = Tp.GetTag(Debut);
    // Set as they come: a group may both go to a page and show a message.
    const QString message = tag->GetValeur(QStringLiteral("Msg"));
    // An absent or empty message clears the flag but leaves any earlier text in place.
    FIsMessageTxt = !message.isEmpty();
    if (FIsMessageTxt)
        FMessageTxt = message;
    qint32 entier = 0;
    const QString page = tag->GetValeur(QStringLiteral("gopage"));
    // Also reset when the attribute is absent. With "5" the flag is set and AlaPage becomes 5;
    // otherwise AlaPage keeps its value.
    FIsAlaPage = EstEntier(page) && LitEntier(page, entier);
    if (FIsAlaPage)
        AlaPage = entier;
    const QString question = tag->GetValeur(QStringLiteral("recuppagenumquest"));
    // Unlike the two flags above, this one is left as it was when the attribute gives no number.
    if (EstEntier(question) && LitEntier(question, entier)) {
        RecupPageNumQuest = entier;
        IsRecupPageNumQuest = true;
    }
    int position = Debut;
    while (position < Fin) {
        int ouvre = -1;
        int ferme = -1;
        if (!ChercheBlocTag(QStringLiteral("CondSautDePageItem"), Tp, ouvre, ferme, position + 1, Fin))
            break;
        // The new condition gets the limits of its own block, so it reads only its own answers.
        Add()->SetPropertiesFromXmlTag(Tp, ouvre, ferme);
        // The search resumes after the closing tag, which takes the blocks one after another in
        // document order.
        position = ferme;
    }
}
