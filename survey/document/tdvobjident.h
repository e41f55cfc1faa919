#pragma once
// The identification fields of the mobile options: (element, value) items.
// The element counts while editing, its absolute index is stored, and the
// refresh walk finds it again; items are never dropped.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

class TInfoObjetDV;
class TObjetDV;

class TDVObjIdentItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVObjIdentItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVObjIdentItem* source);
    // Like every other reference of the document, an identification field
    // follows the element that replaces its own on a change of type.
    void Actualise(const TInfoObjetDV& IODV);

    TObjetDV* Identificateur() const { return FIdentificateur; }
    // Takes the element's present index too (-1 for none).
    void SetIdentificateur(TObjetDV* value);

    QString Value;

private:
    TObjetDV* FIdentificateur = nullptr;
    qint32 FIdentificateurIdx = -1;
};

class TDVObjIdent : public TTypedListWithStream<TDVObjIdentItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVObjIdent"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TDVObjIdentItem* Add();
    using TTypedListWithStream<TDVObjIdentItem>::Add;
    void Assign(const TDVObjIdent* source);
    TDVObjIdentItem* GetItem(int index) const { return Items(index); }
    void Actualise(const TInfoObjetDV& IODV);
};
