/*
 * Stores, resets and copies the scoring rules of a question, together with a list of partial
 * rules. Saving writes the fields in a fixed order to a temporary stream, then adds it to the
 * caller's stream as one sub-block; loading opens that sub-block and reads the fields in the same
 * order until the data ends. The list is nested inside the question rule's sub-block and passes
 * loading and saving on to each item. Nothing in the record names a field, so the load and save
 * sequences must change together.
 */
#include "survey/model/tdvreglecalculscore.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"

namespace {

// Enumerations are written as Int32 and were read back into one-byte
// fields: only the low byte of a stored value counts.
template <class E> E LitEnum(TStream& s)
{
    // Keeps the low byte: a stored 258 (0x102) becomes 2, while 0 to 255 come through unchanged.
    return static_cast<E>(static_cast<quint8>(StreamReadInt32(s)));
}

template <class E> void EcritEnum(TStream& s, E value)
{
    StreamWriteInt32(s, static_cast<qint32>(value));
}

} // namespace

void TDVReglePartielle::Init()
{
    TObjectWithStream::Init();
    OpRepJuste = TTypeOpLogique::toplPeuImporte;
    OpRepErreur = TTypeOpLogique::toplPeuImporte;
    // A count of -1 cannot be confused with a real count of zero.
    NbRepJuste = -1;
    NbRepErreur = -1;
    RegleScore = TTypeRegleCalculQuest::trcqScoreFixe;
    Score = 0;
}

void TDVReglePartielle::Assign(const TDVReglePartielle& source)
{
    OpRepJuste = source.OpRepJuste;
    OpRepErreur = source.OpRepErreur;
    NbRepJuste = source.NbRepJuste;
    NbRepErreur = source.NbRepErreur;
    RegleScore = source.RegleScore;
    Score = source.Score;
}

void TDVReglePartielle::LoadStream(TStream& block)
{
    // Rewinds first, so the rule is read from the start of the block wherever the caller left it;
    // an empty block leaves the fields untouched.
    block.SetPosition(0);
    if (block.AtEnd())
        return;
    TMemoryStream inner;
    ReadSubBlock(block, inner);
    // Six Int32 values make a full record of 24 bytes. One of 16 bytes fills the two operators and
    // the two counts, and RegleScore and Score keep what they held.
    if (!inner.AtEnd())
        OpRepJuste = LitEnum<TTypeOpLogique>(inner);
    if (!inner.AtEnd())
        OpRepErreur = LitEnum<TTypeOpLogique>(inner);
    if (!inner.AtEnd())
        NbRepJuste = StreamReadInt32(inner);
    if (!inner.AtEnd())
        NbRepErreur = StreamReadInt32(inner);
    if (!inner.AtEnd())
        RegleScore = LitEnum<TTypeRegleCalculQuest>(inner);
    if (!inner.AtEnd())
        Score = StreamReadInt32(inner);
}

void TDVReglePartielle::SaveStream(TStream& block)
{
    TMemoryStream inner;
    EcritEnum(inner, OpRepJuste);
    EcritEnum(inner, OpRepErreur);
    StreamWriteInt32(inner, NbRepJuste);
    StreamWriteInt32(inner, NbRepErreur);
    EcritEnum(inner, RegleScore);
    StreamWriteInt32(inner, Score);
    WriteSubBlock(block, inner);
}

void TDVListeReglePartielle::LoadItem(TStream& flx)
{
    // The rule joins the list only once it has been read; after an exception it is dropped and the
    // list gains nothing.
    auto item = New<TDVReglePartielle>();
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        return; // a damaged rule is left out
    }
    Add(std::move(item));
}

void TDVListeReglePartielle::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVListeReglePartielle::Assign(const TDVListeReglePartielle& source)
{
    // Without this test, assigning a list to itself would empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        auto item = New<TDVReglePartielle>();
        item->Assign(*source.Items(i));
        Add(std::move(item));
    }
}

// The list is created here and never replaced afterwards, which lets the accessors and the methods
// below dereference it without a null test.
TDVRegleCalculScore::TDVRegleCalculScore() : FListeReglePartielle(std::make_unique<TDVListeReglePartielle>())
{
}

void TDVRegleCalculScore::Init()
{
    TObjectWithStream::Init();
    ScoreQuestSemiJuste = 0;
    ScoreQuestNSP = 0;
    ScoreQuestFalse = 0;
    ScoreQuestTrue = 0;
    RegleQuestFalse = TTypeRegleCalculQuest::trcqSommeScore;
    RegleQuestNSP = TRegleQuestNSP::trqnspAucun;
    RegleQuestSemiJuste = TTypeRegleCalculQuest::trcqSommeScore;
    RegleQuestTrue = TTypeRegleCalculQuest::trcqSommeScore;
    DefQuestSemiJuste = TDefQuestSemiJuste::tdqsjAuMoinsUneBonneReponse;
    Description.clear();
    Titre.clear();
    ScoreGoodRep = 0;
    ScoreBadRep = 0;
    FListeReglePartielle->Clear();
    FListeReglePartielle->Init();
    VideEstErreur = true;
    RepentanceNPSFin = false;
}

void TDVRegleCalculScore::Assign(const TDVRegleCalculScore& source)
{
    if (&source == this)
        return;
    ScoreQuestSemiJuste = source.ScoreQuestSemiJuste;
    ScoreQuestNSP = source.ScoreQuestNSP;
    ScoreQuestFalse = source.ScoreQuestFalse;
    ScoreQuestTrue = source.ScoreQuestTrue;
    RegleQuestFalse = source.RegleQuestFalse;
    RegleQuestNSP = source.RegleQuestNSP;
    RegleQuestSemiJuste = source.RegleQuestSemiJuste;
    RegleQuestTrue = source.RegleQuestTrue;
    DefQuestSemiJuste = source.DefQuestSemiJuste;
    Description = source.Description;
    Titre = source.Titre;
    ScoreGoodRep = source.ScoreGoodRep;
    ScoreBadRep = source.ScoreBadRep;
    FListeReglePartielle->Assign(*source.FListeReglePartielle);
    VideEstErreur = source.VideEstErreur;
    RepentanceNPSFin = source.RepentanceNPSFin;
}

void TDVRegleCalculScore::LoadStream(TStream& block)
{
    // Reads from the current position, without the rewind done for a partial rule.
    if (block.AtEnd())
        return;
    TMemoryStream inner;
    ReadSubBlock(block, inner);
    if (!inner.AtEnd())
        ScoreQuestTrue = StreamReadDouble(inner);
    if (!inner.AtEnd())
        ScoreQuestFalse = StreamReadDouble(inner);
    if (!inner.AtEnd())
        ScoreQuestSemiJuste = StreamReadDouble(inner);
    if (!inner.AtEnd())
        ScoreQuestNSP = StreamReadDouble(inner);
    // The order differs between the two groups: the scores run true, false, half right, don't
    // know, whereas the rules put half right before false.
    if (!inner.AtEnd())
        RegleQuestTrue = LitEnum<TTypeRegleCalculQuest>(inner);
    if (!inner.AtEnd())
        RegleQuestSemiJuste = LitEnum<TTypeRegleCalculQuest>(inner);
    if (!inner.AtEnd())
        RegleQuestFalse = LitEnum<TTypeRegleCalculQuest>(inner);
    if (!inner.AtEnd())
        RegleQuestNSP = LitEnum<TRegleQuestNSP>(inner);
    if (!inner.AtEnd())
        DefQuestSemiJuste = LitEnum<TDefQuestSemiJuste>(inner);
    if (!inner.AtEnd())
        StreamReadWideStr(inner, Titre);
    if (!inner.AtEnd())
        StreamReadWideStr(inner, Description);
    if (!inner.AtEnd())
        ScoreGoodRep = StreamReadDouble(inner);
    if (!inner.AtEnd())
        ScoreBadRep = StreamReadDouble(inner);
    // The list must stop exactly at its own end, since the two flags after it are read from the
    // same stream.
    if (!inner.AtEnd())
        FListeReglePartielle->LoadFromStream(inner);
    // A record that ends after the list keeps the flags already held, which are true and false
    // after Init.
    if (!inner.AtEnd())
        VideEstErreur = StreamReadBool(inner);
    if (!inner.AtEnd())
        RepentanceNPSFin = StreamReadBool(inner);
}

void TDVRegleCalculScore::SaveStream(TStream& block)
{
    TMemoryStream inner;
    StreamWriteDouble(inner, ScoreQuestTrue);
    StreamWriteDouble(inner, ScoreQuestFalse);
    StreamWriteDouble(inner, ScoreQuestSemiJuste);
    StreamWriteDouble(inner, ScoreQuestNSP);
    EcritEnum(inner, RegleQuestTrue);
    EcritEnum(inner, RegleQuestSemiJuste);
    EcritEnum(inner, RegleQuestFalse);
    EcritEnum(inner, RegleQuestNSP);
    EcritEnum(inner, DefQuestSemiJuste);
    StreamWriteWideStr(inner, Titre);
    StreamWriteWideStr(inner, Description);
    StreamWriteDouble(inner, ScoreGoodRep);
    StreamWriteDouble(inner, ScoreBadRep);
    FListeReglePartielle->SaveToStream(inner);
    StreamWriteBool(inner, VideEstErreur);
    StreamWriteBool(inner, RepentanceNPSFin);
    WriteSubBlock(block, inner);
}
