/*
 * Stores a condition as five fields in a fixed order, and a list of such conditions. Reading tests
 * for the end of the block before each field, so a shorter record leaves the remaining members as
 * they were. The list creates its own items, copies them one by one and passes change notices on
 * to them.
 */
#include "survey/model/taffcondrep.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/model/reresolutionreferences.h"

void TAffCondRep::Init()
{
    TObjectWithStream::Init();
    SrceReponses.Clear();
}

void TAffCondRep::Assign(const TAffCondRep* Srce)
{
    if (!Srce || Srce == this)
        return;
    Source = Srce->Source;
    SrceReponses.Assign(Srce->SrceReponses);
    NonRepondu = Srce->NonRepondu;
    Operateur = Srce->Operateur;
    Action = Srce->Action;
    // A copy keeps this number, whereas a newly created condition read from a stream stays at 0.
    NumReponse = Srce->NumReponse;
}

void TAffCondRep::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        Source = StreamReadInt32(block);
    if (!block.AtEnd()) {
        QString lignes;
        StreamReadAnsiStr(block, lignes);
        // The answers are stored as one text with CR LF between them and split into lines again
        // here.
        SrceReponses.SetText(lignes);
    }
    if (!block.AtEnd())
        NonRepondu = StreamReadBool(block);
    if (!block.AtEnd())
        Operateur = static_cast<TTypeOperateur>(StreamReadByte(block));
    if (!block.AtEnd())
        Action = static_cast<TTypeAffichage>(StreamReadByte(block));
}

void TAffCondRep::SaveStream(TStream& block)
{
    // LoadStream reads by position, so a new field belongs after the last one; placed earlier, it
    // would shift the fields behind it in existing records.
    StreamWriteInt32(block, Source);
    StreamWriteAnsiStr(block, SrceReponses.ToQStringList().join(QStringLiteral("\r\n")));
    StreamWriteBool(block, NonRepondu);
    StreamWriteByte(block, static_cast<quint8>(Operateur));
    StreamWriteByte(block, static_cast<quint8>(Action));
}

void TAffCondRep::Actualise(const TInfoObjetDV& Info)
{
    // If the source question left, Source becomes 0 and the condition itself stays.
    Source = DecaleNoQuestion(Source, Info);
}

QString TAffCondRep::GetText(qint32 Reponse) const
{
    return QStringLiteral("Contrôle à partir de Q%1 sur la réponse %2").arg(Source).arg(Reponse);
}

// ---------------------------------------------------------------- TLAffCondRep

TAffCondRep* TLAffCondRep::Add()
{
    auto condition = New<TAffCondRep>();
    // The pointer is taken before the move, which leaves the smart pointer empty.
    TAffCondRep* nouvelle = condition.get();
    Add(std::move(condition));
    return nouvelle;
}

void TLAffCondRep::Assign(const TLAffCondRep& Source)
{
    // Without this test, Clear would empty the very list about to be copied.
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(Source.Items(i));
}

void TLAffCondRep::Actualise(const TInfoObjetDV& Info)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(Info);
}

void TLAffCondRep::LoadItem(TStream& flx)
{
    auto condition = New<TAffCondRep>();
    // A failed read discards the partly filled condition, so the list can end up shorter than what
    // was saved.
    try {
        condition->LoadFromStream(flx);
    } catch (const Exception&) {
        return;
    }
    Add(std::move(condition));
}

void TLAffCondRep::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}
