#include "survey/model/tcontrolpartypeitem.h"

#include "base/streamio.h"
#include "platform/tstream.h"
#include "survey/model/majreferences.h"
#include "survey/model/operateurs.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"

namespace {

bool ResteOctets(const TStream& s)
{
    return s.Position() < s.Size();
}

} // namespace

void TControlParTypeItem::Init()
{
    TObjectWithStream::Init();
    ObjetSrce = -1;
    OpDest = QStringLiteral("=");
    OpSrce = QStringLiteral("=");
    Message.clear();
    ValDest = TVariant::FromInt(-1);
    ValeurAffecter = TVariant::FromInt(-1);
    ValSrce = TVariant::FromInt(-1);
    SansReponseSrce = false;
    ObjetDest = 0;
    UseFormule = false;
    Formule.clear();
    InverseTest = true;
}

void TControlParTypeItem::Assign(const TControlParTypeItem& source)
{
    if (&source == this)
        return;
    ObjetSrce = source.ObjetSrce;
    OpDest = source.OpDest;
    OpSrce = source.OpSrce;
    Message = source.Message;
    ValDest = source.ValDest;
    ValeurAffecter = source.ValeurAffecter;
    ValSrce = source.ValSrce;
    SansReponseSrce = source.SansReponseSrce;
    ObjetDest = source.ObjetDest;
    UseFormule = source.UseFormule;
    Formule = source.Formule;
    InverseTest = source.InverseTest;
}

QString TControlParTypeItem::Text() const
{
    return QStringLiteral("Contrôle sur Q") + QString::number(ObjetSrce) + QLatin1Char(' ') +
           GetLibelleOperateur(OpSrce) + QLatin1Char(' ') + ValSrce.AsString() + QStringLiteral(" et Q") +
           QString::number(ObjetDest) + QLatin1Char(' ') + GetLibelleOperateur(OpDest) + QLatin1Char(' ') +
           ValDest.AsString();
}

void TControlParTypeItem::Actualise(const TInfoObjetDV& iodv)
{
    if (iodv.TypeModif() != TTMajQuestionnaire::ttmInsert &&
        iodv.TypeModif() != TTMajQuestionnaire::ttmDelete)
        return;
    const QString prefixes = QStringLiteral("Vv");
    if (UseFormule) {
        Formule = MajReferencesPrefixees(Formule, iodv, prefixes);
    } else {
        ObjetDest = DecaleNoQuestion(ObjetDest, iodv);
        ObjetSrce = DecaleNoQuestion(ObjetSrce, iodv);
    }
    Message = MajReferencesCrochets(Message, iodv, prefixes);
}

void TControlParTypeItem::LoadStream(TStream& block)
{
    if (ResteOctets(block))
        StreamReadVariant(block, ValSrce);
    if (ResteOctets(block))
        StreamReadVariant(block, ValDest);
    if (ResteOctets(block))
        ObjetSrce = StreamReadInt32(block);
    if (ResteOctets(block))
        StreamReadAnsiStr(block, Message);
    if (ResteOctets(block))
        StreamReadVariant(block, ValeurAffecter);
    if (ResteOctets(block))
        StreamReadAnsiStr(block, OpSrce);
    if (ResteOctets(block))
        StreamReadAnsiStr(block, OpDest);
    if (ResteOctets(block))
        SansReponseSrce = StreamReadBool(block);
    if (ResteOctets(block))
        ObjetDest = StreamReadInt32(block);
    if (ResteOctets(block))
        UseFormule = StreamReadBool(block);
    if (ResteOctets(block))
        StreamReadWideStr(block, Formule);
    if (ResteOctets(block))
        InverseTest = StreamReadBool(block);
}

void TControlParTypeItem::SaveStream(TStream& block)
{
    StreamWriteVariant(block, ValSrce);
    StreamWriteVariant(block, ValDest);
    StreamWriteInt32(block, ObjetSrce);
    StreamWriteAnsiStr(block, Message);
    StreamWriteVariant(block, ValeurAffecter);
    StreamWriteAnsiStr(block, OpSrce);
    StreamWriteAnsiStr(block, OpDest);
    StreamWriteBool(block, SansReponseSrce);
    StreamWriteInt32(block, ObjetDest);
    StreamWriteBool(block, UseFormule);
    StreamWriteWideStr(block, Formule);
    StreamWriteBool(block, InverseTest);
}
