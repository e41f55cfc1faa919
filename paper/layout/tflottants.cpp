#include "paper/layout/tflottants.h"

TCustomObjetFlottant::~TCustomObjetFlottant()
{
    if (DessinLie != nullptr)
        DessinLie->FlottantsLies.removeAll(this);
}

void TCustomObjetFlottant::FinCreation()
{
    TOMR_GCustom::FinCreation();
    SetAbsoluteIndex(-1);
    SetArrierePlan(1);
    FWantTabOrder = false;
    FTabOrderFlott = -1;
    SetVersion(101);
}

void TCustomObjetFlottant::SetAbsoluteIndex(qint32 Value)
{
    if (Value != FAbsoluteIndex)
        FAbsoluteIndex = Value;
}

qint32 TCustomObjetFlottant::LierAvecDessin(TCustomOMR* Dessin)
{
    if (Dessin == nullptr)
        return -1;
    if (DessinLie != nullptr)
        Delier();
    if (Dessin->FlottantsLies.contains(this))
        return -1;
    Dessin->FlottantsLies.append(this);
    DessinLie = Dessin;
    Dessin->IdxFlottantsLies.Add(FAbsoluteIndex);
    return qint32(Dessin->FlottantsLies.size()) - 1;
}

void TCustomObjetFlottant::Delier()
{
    if (DessinLie == nullptr || !DessinLie->FlottantsLies.contains(this))
        return;
    DessinLie->FlottantsLies.removeOne(this);
    const int i = DessinLie->IdxFlottantsLies.IndexOf(FAbsoluteIndex);
    if (i >= 0)
        DessinLie->IdxFlottantsLies.Delete(i);
    DessinLie = nullptr;
}

qint32 TListeObjFlottants::Add(TCustomObjetFlottant* DessinFlottant)
{
    qint32 plusGrand = -1;
    for (TCustomObjetFlottant* f : std::as_const(FItems))
        plusGrand = qMax(plusGrand, f->AbsoluteIndex());
    FItems.append(DessinFlottant);
    DessinFlottant->SetAbsoluteIndex(plusGrand + 1);
    return qint32(FItems.size()) - 1;
}

qint32 TListeObjFlottants::IdxItemFromAbsoluteIndex(qint32 LeAbsIdx) const
{
    for (qsizetype i = 0; i < FItems.size(); ++i)
        if (FItems.at(i)->AbsoluteIndex() == LeAbsIdx)
            return qint32(i);
    return -1;
}

qint32 TListSauvFlottantsLies::Add(qint32 Level, qint32 NumFils, const TListInt& LesIdxFlottantsLies,
                                   const TListInt& LesSauvPositionsX, const TListInt& LesSauvPositionsY)
{
    TSauvFlottantLies s;
    s.Level = Level;
    s.NumFils = NumFils;
    s.IdxFlottantsLies.Assign(LesIdxFlottantsLies);
    s.SauvPositionsX.Assign(LesSauvPositionsX);
    s.SauvPositionsY.Assign(LesSauvPositionsY);
    FItems.append(s);
    return qint32(FItems.size()) - 1;
}

void TListSauvFlottantsLies::Delete(qint32 Index)
{
    if (Index >= 0 && Index < FItems.size())
        FItems.removeAt(Index);
}
