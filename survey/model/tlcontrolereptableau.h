#pragma once
// The answer-count controls of a table of questions: per answer number, a
// minimum and a maximum number of the table's choice questions on which that
// answer is chosen, and a score. The page script receives them as ObjTableau
// objects. Both classes frame their own records and keep the bytes they do
// not read.
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

class TObjetDV;

class TControleRepTableauItem : public TObject
{
public:
    TControleRepTableauItem() { Clear(); }
    QString ClassName() const override { return QStringLiteral("TControleRepTableauItem"); }

    virtual void SaveStream(TStream& Flx);
    virtual void LoadStream(TStream& Flx);
    // "Contrôle sur la réponse" and the answer number.
    virtual QString GetText() const;
    virtual void Clear();
    virtual void Assign(const TControleRepTableauItem& Source);
    // Always written in the current layout (version 2): the inner data, then
    // the bytes kept from the last read.
    void SaveToStream(TStream& Flx);
    void LoadFromStream(TStream& Flx);
    QString Text() const { return GetText(); }

    qint32 Version() const { return FVersion; }
    qint32 NumReponse = 0;
    qint32 NbMiniRep = -1; // -1: no minimum
    qint32 NbMaxiRep = -1; // -1: no maximum
    double Score = 0;

private:
    static constexpr qint32 FVersionSave = 2;

    qint32 FVersion = 0;
    TMemoryStream FFluxTampon;
};

class TLControleRepTableau : public TObjectList<TControleRepTableauItem>
{
public:
    explicit TLControleRepTableau(TObjetDV* AOwner) : FOwner(AOwner) {}

    // Items, version and kept bytes go; the message stays.
    void Clear() override;
    using TObjectList::Add;
    // A new control with its defaults, appended; its index.
    int Add();
    void Assign(const TLControleRepTableau& Source);
    int IndexOfNumReponse(qint32 Value) const;
    // The ObjTableau objects of the table's controls, numbers written with a
    // dot; empty without owner or when no table end follows the table start.
    QString GetJvsInitCtrl() const;
    void SaveToStream(TStream& Flx);
    // An item whose record cannot be read is left out.
    void LoadFromStream(TStream& Flx);

    QString MessagesControles;
    qint32 Version() const { return FVersion; }
    TObjetDV* Owner() const { return FOwner; }

private:
    qint32 FVersion = 0;
    TObjetDV* FOwner = nullptr;
    TMemoryStream FFluxTampon;
};
