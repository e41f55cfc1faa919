/*
 * Holds a text answer whose record cell carries only a status, two flags and a short code, while
 * the text goes through the owner's store under that code. LireCellule takes the code from the
 * cell and fetches the text with it; EcrireCellule and SauveTexte do the reverse, for both the
 * stream and the buffer form. Answers set in memory pass through TexteLocal, which clears
 * FACharger and sets FModifie so that no getter replaces them with the stored text.
 */
#include "questionnaire/tvultarmemotext.h"

#include "base/streamio.h"
#include "platform/randomgenerator.h"
#include "platform/tmemorystream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tgrosarray.h"

namespace {
const QString kCaracteresCode = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
} // namespace

TVultarMemoText::TVultarMemoText()
{
    TypeQuestion = TypeQ::MemoText;
}

void TVultarMemoText::Init()
{
    TvultarTexte::Init();
    FChampInterne = TailleChampInterne();
    FACharger = true;
    TypeQuestion = TypeQ::MemoText;
}

IQuestionMemoTextStore* TVultarMemoText::Store() const
{
    return FOwner ? FOwner->ObjMemoText() : nullptr;
}

void TVultarMemoText::MarqueMemoDansParam()
{
    if (FOwner)
        FOwner->SetIsObjMemoTextInParam(true);
}

quint32 TVultarMemoText::GetTailleQuestion()
{
    // With the usual width of 15 this gives 2 x 15 + 7 = 37 bytes: status 1, flags 2, byte count
    // 4, then 30 for the code in UTF-16.
    if (fTailleQuestion != 0)
        return fTailleQuestion;
    return 2 * quint32(qMax(FChampInterne, 0)) + 7;
}

void TVultarMemoText::SetTexte(const QString& value)
{
    // The code outlives a cleared text, so later texts of the same answer go to the same store
    // entry.
    if (FCodeMemo.isEmpty() && !value.isEmpty()) {
        RandomGenerator& hasard = RandomGenerator::Current();
        for (int i = 0; i < TailleChampInterne(); ++i)
            FCodeMemo += kCaracteresCode[hasard.Random(qint32(kCaracteresCode.size()))];
    }
    FTexteExterne = value;
}

void TVultarMemoText::TexteLocal(const QString& value)
{
    SetTexte(value);
    FACharger = false;
    FModifie = true;
}

void TVultarMemoText::ChargeTexte()
{
    // Without a store the text in memory is the only copy: it is kept.
    if (IQuestionMemoTextStore* store = Store()) {
        SetTexte(store->GetTexte(FCodeMemo));
        FModifie = false;
    }
    FACharger = false;
}

// ---- answer -----------------------------------------------------------------

bool TVultarMemoText::MetReponse(QString& S)
{
    TexteLocal(S);
    SetTypeRep(S.isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine);
    return true;
}

void TVultarMemoText::SetString(const QString& Value)
{
    QString v = Value;
    // Champ takes the length of the coded text, so the cut below can't drop its end and spoil the
    // decoding.
    if (Code()) {
        v = Chiffre(Value);
        Champ = qint32(v.size());
    }
    // left() returns the whole string for a negative length; qMax makes a negative Champ give an
    // empty text instead, hence no answer.
    TexteLocal(v.left(qMax(Champ, 0)));
    SetTypeRep(FTexteExterne.isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine);
}

void TVultarMemoText::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    // Clearing the text clears the answer: a status left at 254 would store
    // an empty text as an answer.
    TexteLocal(Value);
    SetTypeRep(Value.isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine);
}

QString TVultarMemoText::GetAsString()
{
    if (FACharger)
        ChargeTexte();
    // Without an answer the result is empty even if FTexteExterne still holds a text; TexteReponse
    // returns that raw text, still coded and whatever the status.
    if (TypeRep == StatutRep::SansReponse || TypeRep == StatutRep::NonConcerne)
        return QString();
    return Code() ? Dechiffre(FTexteExterne) : FTexteExterne;
}

bool TVultarMemoText::TexteVide()
{
    if (FACharger)
        ChargeTexte();
    if (TypeRep == StatutRep::SansReponse || TypeRep == StatutRep::NonConcerne)
        return true;
    return Code() ? TVultarQuestion::TexteVide() : FTexteExterne.isEmpty();
}

QString TVultarMemoText::GetEditText()
{
    if (Nc() || NSP())
        return QString();
    // Forces one reload unless there is a local change, then puts FACharger back. Just after a
    // cell is read FACharger is true and FModifie false: the text is fetched and the next getter
    // will fetch again. After SetEditText both are the opposite and the memory text is returned.
    const bool avant = FACharger;
    if (!FModifie)
        FACharger = true;
    const QString s = GetAsString();
    FACharger = avant;
    return s;
}

QString TVultarMemoText::TexteReponse()
{
    if (FACharger)
        ChargeTexte();
    return FTexteExterne;
}

double TVultarMemoText::GetAsreal()
{
    const QString t = GetAsString();
    return ReelDuTexte(t, TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne);
}

// ---- cells ------------------------------------------------------------------

void TVultarMemoText::EcrireCellule(TStream& Flx)
{
    StreamWriteByte(Flx, TypeRep);
    StreamWriteBool(Flx, Fnc);
    StreamWriteBool(Flx, FNSP);
    StreamWriteUnicodeField(Flx, FCodeMemo, quint32(qMax(FChampInterne, 0)));
}

void TVultarMemoText::LireCellule(TStream& Flx)
{
    TypeRep = StreamReadByte(Flx);
    Fnc = StreamReadBool(Flx);
    FNSP = StreamReadBool(Flx);
    // The code's byte count is bounded by its field: a damaged count reads
    // what the field holds and the cell still ends where it should.
    const qint64 zone = 2 * qint64(qMax(FChampInterne, 0));
    const qint64 debut = Flx.Position();
    const qint32 n = StreamReadInt32(Flx);
    // For a width of 15 the zone is 30 bytes: a count of 1000 reads 30, -5 reads 0, and 7 reads 6,
    // since clearing the low bit keeps whole UTF-16 units. Remaining() also stops the read at the
    // stream's end.
    const qint64 lus = qMin(qBound(qint64(0), qint64(n), zone), Flx.Remaining()) & ~qint64(1);
    QByteArray octets(lus, '\0');
    Flx.ReadBuffer(octets.data(), lus);
    FCodeMemo = QString(reinterpret_cast<const QChar*>(octets.constData()), lus / 2);
    PositionneFinBloc(Flx, debut + 4 + zone);
    Repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
    // Dropped before the fetch, so an unanswered record doesn't keep the previous record's text.
    FTexteExterne.clear();
    FACharger = true;
    FModifie = false;
    IQuestionMemoTextStore* store = Store();
    if (store && Repondu)
        SetTexte(store->GetTexte(FCodeMemo));
}

void TVultarMemoText::SauveTexte()
{
    IQuestionMemoTextStore* store = Store();
    // A cleared text is still written when a code exists, otherwise the store would keep the old
    // one.
    if (!store || !store->AutoSave() || (FCodeMemo.isEmpty() && FTexteExterne.isEmpty()))
        return;
    store->SetTexte(FCodeMemo, FTexteExterne);
    FModifie = false;
}

void TVultarMemoText::SaveRecordStream(TStream& Flx)
{
    EcrireCellule(Flx);
    SauveTexte();
}

void TVultarMemoText::LoadRecordStream(TStream& Flx)
{
    LireCellule(Flx);
}

void TVultarMemoText::Met(qint64& pos, TGrosArray& Pga)
{
    TMemoryStream s;
    EcrireCellule(s);
    Pga.Write(pos, s.Memory(), s.Size());
    pos += GetTailleQuestion();
    SauveTexte();
}

void TVultarMemoText::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    const qint64 taille = 7 + 2 * qint64(qMax(FChampInterne, 0));
    TMemoryStream s(Pga.Mid(pos, taille));
    LireCellule(s);
    pos += GetTailleQuestion();
}

// ---- definition -------------------------------------------------------------

void TVultarMemoText::EcrireDefinition(TStream& Flx)
{
    TvultarTexte::EcrireDefinition(Flx);
    // Byte length of the data that follows, one Int32; LireDefinition finds the end of the block
    // from it.
    StreamWriteInt32(Flx, 4);
    StreamWriteInt32(Flx, FChampInterne);
    MarqueMemoDansParam();
}

void TVultarMemoText::LireDefinition(TStream& Flx)
{
    MarqueMemoDansParam();
    TvultarTexte::LireDefinition(Flx);
    const qint32 l = StreamReadInt32(Flx);
    if (l <= 0)
        return;
    const qint64 fin = Flx.Position() + l;
    FChampInterne = ChampLu(StreamReadInt32(Flx), 65535);
    PositionneFinBloc(Flx, fin);
}

void TVultarMemoText::VarRemplit(TGrosLecteur& r, quint8 Version)
{
    MarqueMemoDansParam();
    // The field order mirrors VarRecup. The fixed part is 4 + 4 + 32 = 40 bytes; version 3 adds
    // the Unique byte for 41, and version 10 the answer count for 42.
    NbrRep = Version >= 10 ? NbrRepLu(r.ReadByte()) : 1;
    FChampInterne = r.ReadInt32();
    Unique = Version >= 3 ? r.ReadByte() != 0 : false;
    Champ = ChampLu(r.ReadInt32(), 65535);
    r.Skip(32);
    fTailleQuestion = 0;
}

void TVultarMemoText::VarRemplitFin()
{
    Init();
}

void TVultarMemoText::VarRecup(TGrosEcrivain& w, quint8 Version)
{
    MarqueMemoDansParam();
    NbrRep = 1;
    if (Version >= 10)
        w.WriteByte(1);
    w.WriteInt32(FChampInterne);
    if (Version >= 3)
        w.WriteByte(Unique ? 1 : 0);
    w.WriteInt32(Champ);
    w.Skip(32);
}

// ---- copies -----------------------------------------------------------------

void TVultarMemoText::AssignType(const TVultarQuestion* source)
{
    TvultarTexte::AssignType(source);
    if (const auto* q = dynamic_cast<const TVultarMemoText*>(source)) {
        Fnc = q->Fnc;
        FNSP = q->FNSP;
    }
}

void TVultarMemoText::Assign(const TVultarQuestion* source)
{
    TvultarTexte::Assign(source);
    if (const auto* q = dynamic_cast<const TVultarMemoText*>(source); q && q != this) {
        FChampInterne = q->FChampInterne;
        // FCodeMemo isn't copied here: a target without a code draws its own in SetTexte, so it
        // gets a store entry of its own.
        TexteLocal(q->FTexteExterne);
    }
}

void TVultarMemoText::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TvultarTexte::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TVultarMemoText*>(source); q && q != this) {
        // Both questions then share one store entry. Copied before the text, so that SetTexte
        // finds a code and doesn't draw one.
        if (AllData)
            FCodeMemo = q->FCodeMemo;
        TexteLocal(q->FTexteExterne);
    }
}
