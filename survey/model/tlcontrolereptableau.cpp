/*
 * Reads and writes the controls as nested framed records and turns them into constructor calls for
 * the page script. Saving works from the inside out: an item writes its fields to a sub-block,
 * adds its kept bytes and frames the whole, then the list frames its items and message together.
 * Loading clears the object first, then lets the frame supply the version that selects the item
 * layout. Bytes left unread go to FFluxTampon and come back out at the next save.
 */
#include "survey/model/tlcontrolereptableau.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tobjetdv.h"

#include <cmath>

namespace {

// Items of a count beyond what the block can hold are created with their
// defaults, as long as the excess stays small; a larger count is damage.
constexpr qint64 SurplusItemsMax = 1024;

} // namespace

// A record that ends early leaves its missing fields at these values, so they must stay the
// neutral ones: no bounds, zero score.
void TControleRepTableauItem::Clear()
{
    FVersion = 0;
    NbMiniRep = -1;
    NbMaxiRep = -1;
    Score = 0;
    NumReponse = 0;
    FFluxTampon.Clear();
}

void TControleRepTableauItem::Assign(const TControleRepTableauItem& Source)
{
    if (&Source == this)
        return;
    Clear();
    FVersion = Source.FVersion;
    NbMiniRep = Source.NbMiniRep;
    NbMaxiRep = Source.NbMaxiRep;
    Score = Source.Score;
    NumReponse = Source.NumReponse;
    FFluxTampon.Seek(0, TSeekOrigin::soEnd);
    FFluxTampon.Write(Source.FFluxTampon.Memory(), Source.FFluxTampon.Size());
    FFluxTampon.SetPosition(0);
}

QString TControleRepTableauItem::GetText() const
{
    return SControleSurLaReponse + u' ' + QString::number(NumReponse);
}

void TControleRepTableauItem::SaveStream(TStream& Flx)
{
    // LoadStream reads these fields by position, so their order is fixed and a new field can only
    // go at the end. A score of 2.75 is written as 2 and, after the answer number, again as 2.75.
    TMemoryStream interne;
    StreamWriteInt32(interne, NbMiniRep);
    StreamWriteInt32(interne, NbMaxiRep);
    // Older readers take the score as an integer; the double follows.
    StreamWriteInt32(interne, static_cast<qint32>(std::trunc(Score)));
    StreamWriteInt32(interne, NumReponse);
    StreamWriteDouble(interne, Score);
    WriteSubBlock(Flx, interne);
    if (FFluxTampon.Size() > 0)
        FFluxTampon.SaveToStream(Flx);
}

void TControleRepTableauItem::LoadStream(TStream& Flx)
{
    if (FVersion == 0) {
        if (!Flx.AtEnd())
            NbMiniRep = StreamReadInt32(Flx);
        if (!Flx.AtEnd())
            NbMaxiRep = StreamReadInt32(Flx);
        if (!Flx.AtEnd())
            Score = StreamReadInt32(Flx);
        if (!Flx.AtEnd())
            NumReponse = StreamReadInt32(Flx);
    } else if (!Flx.AtEnd()) {
        const qint32 taille = StreamReadInt32(Flx);
        if (taille <= 0)
            return;
        if (taille > Flx.Remaining())
            throw EReadError(SReadError);
        // Reading from a copy keeps the fields inside their sub-block, and Flx already stands at
        // the bytes AppendRest keeps.
        TMemoryStream interne;
        interne.CopyFrom(Flx, taille);
        interne.SetPosition(0);
        if (!interne.AtEnd())
            NbMiniRep = StreamReadInt32(interne);
        if (!interne.AtEnd())
            NbMaxiRep = StreamReadInt32(interne);
        if (!interne.AtEnd())
            Score = StreamReadInt32(interne);
        if (!interne.AtEnd())
            NumReponse = StreamReadInt32(interne);
        // The exact score replaces the integer just read; a block that stops before it keeps the
        // whole number.
        if (!interne.AtEnd())
            Score = StreamReadDouble(interne);
    }
    AppendRest(Flx, FFluxTampon);
    FFluxTampon.SetPosition(0);
}

void TControleRepTableauItem::SaveToStream(TStream& Flx)
{
    // The sub-block layout needs a version other than 0, so an item read as version 0 is raised
    // here before it is framed.
    FVersion = FVersionSave;
    TMemoryStream bloc;
    SaveStream(bloc);
    WriteObjectFrame(Flx, FVersion, bloc);
}

void TControleRepTableauItem::LoadFromStream(TStream& Flx)
{
    Clear();
    TMemoryStream bloc;
    // Clear has to come first, since it would wipe the version read here. Without a frame the item
    // keeps its defaults, and the list still adds it.
    if (!ReadObjectFrame(Flx, FVersion, bloc))
        return;
    LoadStream(bloc);
}

void TLControleRepTableau::Clear()
{
    TObjectList::Clear();
    FVersion = 0;
    FFluxTampon.Clear();
}

int TLControleRepTableau::Add()
{
    return TObjectList::Add(std::make_unique<TControleRepTableauItem>());
}

void TLControleRepTableau::Assign(const TLControleRepTableau& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (const auto& item : Source)
        Items(Add())->Assign(*item);
}

int TLControleRepTableau::IndexOfNumReponse(qint32 Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NumReponse == Value)
            return i;
    return -1;
}

QString TLControleRepTableau::GetJvsInitCtrl() const
{
    IDocumentDV* document = FOwner ? FOwner->DocumentDV() : nullptr;
    if (!document)
        return QString();
    const int debut = FOwner->AbsoluteIndex();
    const int fin = document->GetNextObjetDV(QStringLiteral("TDVFinTableau"), FOwner);
    // A missing table end gives -1, which this test also catches.
    if (debut >= fin)
        return QString();
    QString resultat;
    for (const auto& item : *this) {
        QString champs;
        for (int i = document->GetNextObjetDV(QStringLiteral("TDVQuali"), FOwner); i != -1 && i < fin;
             i = document->GetNextObjetDV(QStringLiteral("TDVQuali"), document->GetObjetDV(i))) {
            const TObjetDV* question = document->GetObjetDV(i);
            const auto* quali = dynamic_cast<const IQuestionQuali*>(question);
            // A single-answer question has one field whatever the answer, others have one per
            // answer: for question 5 and answer 3, Q5R1 or Q5R3. An object without the
            // IQuestionQuali interface counts as single-answer.
            const bool uneSeule = !quali || quali->RepQuali() == TTypeRepQuali::tqUneSeule;
            const QString champ =
                uneSeule ? QStringLiteral("Q%1R1").arg(question->NoVulQuestion())
                         : QStringLiteral("Q%1R%2").arg(question->NoVulQuestion()).arg(item->NumReponse);
            if (!champs.isEmpty())
                champs += u',';
            champs += QStringLiteral("LaForm.") + champ;
        }
        if (!resultat.isEmpty())
            resultat += u',';
        // Bounds 1 and -1, score 2.5 and answer 3 with the field Q5R3 give new
        // ObjTableau(1,-1,2.50,3,'',LaForm.Q5R3).
        resultat += QStringLiteral("new ObjTableau(%1,%2,%3,%4,'',%5)")
                        .arg(item->NbMiniRep)
                        .arg(item->NbMaxiRep)
                        .arg(QString::number(item->Score, 'f', 2))
                        .arg(item->NumReponse)
                        .arg(champs);
    }
    if (!TrimCtl(resultat).isEmpty())
        resultat += QStringLiteral("\r\n");
    return resultat;
}

void TLControleRepTableau::SaveToStream(TStream& Flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Count());
    for (const auto& item : *this)
        item->SaveToStream(bloc);
    StreamWriteUnicodeStr(bloc, MessagesControles);
    if (FFluxTampon.Size() > 0)
        FFluxTampon.SaveToStream(bloc);
    // Unlike an item, the list goes back out with the version it was read with.
    WriteObjectFrame(Flx, FVersion, bloc);
}

void TLControleRepTableau::LoadFromStream(TStream& Flx)
{
    Clear();
    TMemoryStream bloc;
    if (!ReadObjectFrame(Flx, FVersion, bloc))
        return;
    if (!bloc.AtEnd()) {
        const qint32 n = StreamReadInt32(bloc);
        // With 40 bytes left, a count of 1064 passes and 1065 is refused before any item is
        // created.
        if (n > bloc.Remaining() + SurplusItemsMax)
            throw EReadError(SReadError);
        for (qint32 i = 0; i < n; ++i) {
            auto item = std::make_unique<TControleRepTableauItem>();
            try {
                item->LoadFromStream(bloc);
            } catch (const Exception&) {
                // An item joins the list only after a full read; a failed one is destroyed here.
                continue;
            }
            TObjectList::Add(std::move(item));
        }
        if (!bloc.AtEnd())
            StreamReadUnicodeStr(bloc, MessagesControles);
    }
    AppendRest(bloc, FFluxTampon);
}
