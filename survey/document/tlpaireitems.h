#pragma once
// Pairs of elements (left, right) of the document options, under one
// condition on a source element. Elements count while editing, their
// absolute indexes are stored; the refresh walk finds them again and drops
// pairs that lost either side.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "survey/model/typesobjetdv.h"

class TInfoObjetDV;
class TObjetDV;

class TPaireItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TPaireItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPaireItem* source);
    void Actualiser(const TInfoObjetDV& IODV);

    // The element's present index when it is set (and kept), else the
    // stored one.
    qint32 PartieGaucheIdx();
    qint32 PartieDroiteIdx();

    TObjetDV* PartieGauche = nullptr;
    TObjetDV* PartieDroite = nullptr;

private:
    qint32 FPartieGaucheIdx = -1;
    qint32 FPartieDroiteIdx = -1;
};

class TPaireItemCondition : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TPaireItemCondition"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(TPaireItemCondition& source);
    void Actualiser(const TInfoObjetDV& IODV);

    qint32 ODVSourceIdx();

    TObjetDV* ODVSource = nullptr;
    TTypeOperateur TypeOperation = TTypeOperateur::toEgal;
    QString ValSource;

private:
    qint32 FODVSourceIdx = -1;
};

class TLPaireItems : public TTypedListWithStream<TPaireItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TLPaireItems"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // The pairs, then the condition's own record in the same block.
    void LoadItems(TStream& flx) override;
    void SaveItems(TStream& flx) override;
    void Init() override;

    TPaireItem* Add();
    void Assign(TLPaireItems& source);
    TPaireItem* GetItem(int index) const { return Items(index); }
    // The condition first, then the pairs; pairs left without either
    // element are removed.
    void Actualiser(const TInfoObjetDV& IODV);

    TPaireItemCondition& Condition() { return FCondition; }

private:
    TPaireItemCondition FCondition;
};
