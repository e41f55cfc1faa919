/*
 * Holds one check between a source and a destination question, expressed either by numbers,
 * operators and values or by a formula. UseFormule tells Actualise which of the two to renumber,
 * while copying and saving carry both. Loading and saving follow the same field order, and a
 * record that ends early leaves the later members untouched.
 */
#include "survey/model/tcontrolpartypeitem.h"

#include "base/streamio.h"
#include "platform/tstream.h"
#include "survey/model/majreferences.h"
#include "survey/model/operateurs.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"

void TControlParTypeItem::Init()
{
    TObjectWithStream::Init();
    // Neither this -1 nor the 0 of ObjetDest is a positive number, so renumbering leaves both as
    // they are.
    ObjetSrce = -1;
    OpDest = QStringLiteral("=");
    OpSrce = QStringLiteral("=");
    Message.clear();
    // The three values start as the integer -1 and not as empty variants.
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
    // Source 3 with value 1 and destination 5 with value 2 read as "Contrôle sur Q3 ... 1 et Q5
    // ... 2", each operator's label standing in the gap. The formula does not appear in this text.
    return QStringLiteral("Contrôle sur Q") + QString::number(ObjetSrce) + QLatin1Char(' ') +
           GetLibelleOperateur(OpSrce) + QLatin1Char(' ') + ValSrce.AsString() + QStringLiteral(" et Q") +
           QString::number(ObjetDest) + QLatin1Char(' ') + GetLibelleOperateur(OpDest) + QLatin1Char(' ') +
           ValDest.AsString();
}

void TControlParTypeItem::Actualise(const TInfoObjetDV& iodv)
{
    // Without a renumbering, neither the numbers nor the texts are touched.
    if (!RenumeroteQuestions(iodv))
        return;
    const QString prefixes = QStringLiteral("Vv");
    // The same prefixes serve the formula and the message.
    if (UseFormule) {
        Formule = MajReferencesPrefixees(Formule, iodv, prefixes);
    } else {
        // In this mode a question that left turns its number into 0; in formula mode both numbers
        // keep their former values.
        ObjetDest = DecaleNoQuestion(ObjetDest, iodv);
        ObjetSrce = DecaleNoQuestion(ObjetSrce, iodv);
    }
    // The message is updated in both modes, since its references do not depend on UseFormule.
    Message = MajReferencesCrochets(Message, iodv, prefixes);
}

void TControlParTypeItem::LoadStream(TStream& block)
{
    // Fields are recognised by position alone, and the source value comes before the destination
    // value.
    if (!block.AtEnd())
        StreamReadVariant(block, ValSrce);
    if (!block.AtEnd())
        StreamReadVariant(block, ValDest);
    if (!block.AtEnd())
        ObjetSrce = StreamReadInt32(block);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, Message);
    if (!block.AtEnd())
        StreamReadVariant(block, ValeurAffecter);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, OpSrce);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, OpDest);
    if (!block.AtEnd())
        SansReponseSrce = StreamReadBool(block);
    if (!block.AtEnd())
        ObjetDest = StreamReadInt32(block);
    if (!block.AtEnd())
        UseFormule = StreamReadBool(block);
    // The formula is read as a wide string, unlike the message and the operators; SaveStream must
    // use the same kind for each text.
    if (!block.AtEnd())
        StreamReadWideStr(block, Formule);
    // Being last, this field is the first to be missing from a shorter record; the item then keeps
    // the value it had, which is true after Init.
    if (!block.AtEnd())
        InverseTest = StreamReadBool(block);
}

void TControlParTypeItem::SaveStream(TStream& block)
{
    // Any change of order or type here must be made in LoadStream too, and a new field goes after
    // InverseTest so that existing records remain readable.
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
