#pragma once
// Display conditions: a target element (or, in the column variant, a table
// column) is shown or hidden depending on the answer given to a source
// question. A list gives the condition of a target as a test of the page's
// hidden field and as a classic formula that yields 1 when the target is
// shown.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

#include <memory>
#include <QString>

class IDocumentDV;
class TInfoObjetDV;
class TLAffCondItem;
class TLCtrlQuestRep;
class TObjetDV;
class TStream;

// How several conditions on one target combine.
enum class TAffCondOperateur : quint8 { tafcOU = 0, tafcET = 1 };

class TAffCondItem : public TObject
{
public:
    explicit TAffCondItem(TLAffCondItem* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TAffCondItem"); }

    // Elements, target index, answers, status and kind; not the words, the
    // stored source number or the absolute indexes.
    void Assign(const TAffCondItem& Item);
    // Sets the stored target and forgets the target element.
    void ForceSetIndexDest(qint32 aIndexDest);
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx);

    // Finds the source by its question number and the target by its index
    // (absolute or question number, as the list says).
    void MajObjetsFromObjLDV(IDocumentDV* ObjLDV);
    void ActualiseObjIndexSrce(TInfoObjetDV& IODV);
    void Actualise(TInfoObjetDV& IODV);
    // Q3="1 / 2" afficher la question Q7.
    QString Text() const;

    // The source's question number, refreshed from the source element.
    qint32 NoQuestionSrce();
    // The target, refreshed from the target element.
    qint32 IndexDest();
    qint32 ObjIndexSrceAbsoluteIndex();
    qint32 ObjIndexSrceAbsoluteIndexLu() const { return FObjIndexSrceAbsoluteIndexLu; }
    TObjetDV* ObjIndexSrce() const { return FObjIndexSrce; }
    void SetObjIndexSrce(TObjetDV* Value) { FObjIndexSrce = Value; }
    TObjetDV* ObjIndexDest() const { return FObjIndexDest; }
    void SetObjIndexDest(TObjetDV* Value) { FObjIndexDest = Value; }
    TTypeAffichage Statut() const { return FLiaison; }
    void SetStatut(TTypeAffichage Value) { FLiaison = Value; }
    TLAffCondItem* Owner() const { return FOwner; }
    void SetOwner(TLAffCondItem* Value) { FOwner = Value; }
    bool ToDelete() const { return FToDelete; }

    // The source is a choice question: the answers are answer numbers.
    bool TypeQuali = true;
    QString ChaineAfficher = QStringLiteral("afficher la question");
    QString ChaineCacher = QStringLiteral("cacher la question");
    // Answer numbers of a choice source, else the value as the first line;
    // empty asks for an empty source.
    TStringList LRep;

private:
    friend class TLAffCondItem;
    // The classic formula term of this condition (Algorithms of the list).
    QString TermeDVS();

    TObjetDV* FObjIndexSrce = nullptr;
    TObjetDV* FObjIndexDest = nullptr;
    qint32 FObjIndexSrceAbsoluteIndex = -1;
    qint32 FObjIndexSrceAbsoluteIndexLu = -1;
    bool FToDelete = false;
    qint32 FIndexSrce = 0;
    qint32 FIndexDest = 0;
    TTypeAffichage FLiaison = TTypeAffichage::taNone;
    TLAffCondItem* FOwner;
};

class TLAffCondItem : public TObject, public TObjectList<TAffCondItem>
{
public:
    explicit TLAffCondItem(IDocumentDV* aObjLDV = nullptr);
    ~TLAffCondItem() override;
    QString ClassName() const override { return QStringLiteral("TLAffCondItem"); }

    int Add(std::unique_ptr<TAffCondItem> Item);
    // Operator back to tafcOU, conditions freed.
    void Clear() override;
    // Copies of the conditions and the operator; the index kind and the
    // rule list stay.
    void Assign(const TLAffCondItem& Item);
    int IndexOfDest(qint32 Value);
    int IndexOfSrce(qint32 Value);

    // The hidden-field test of the target Value; empty without condition.
    virtual QString ConditionHTML(qint32 Value);
    virtual QString ConditionHTML(qint32 Index, qint32 Value);
    // "@SI(...;1;0)", or "0" / "1" once evaluated against the rule list.
    virtual QString ConditionDVS(qint32 Value);
    virtual void MajObjetsFromObjLDV(IDocumentDV* AObjLDV);
    void MajObjetsFromObjLDV() { MajObjetsFromObjLDV(FObjLDV); }
    virtual void Actualise(TInfoObjetDV& IODV);
    // Reading appends to the conditions present.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx);

    TLCtrlQuestRep& Critere() { return *FCritere; }
    IDocumentDV* ObjLDV() const { return FObjLDV; }
    bool UseAbsoluteIndexDest() const { return FUseAbsoluteIndexDest; }
    void SetUseAbsoluteIndexDest(bool Value) { FUseAbsoluteIndexDest = Value; }
    TAffCondOperateur TypeOperateur() const { return FTypeOperateur; }
    void SetTypeOperateur(TAffCondOperateur Value) { FTypeOperateur = Value; }
    qint32 Nopage = 0; // for the owner's use

protected:
    std::unique_ptr<TLCtrlQuestRep> FCritere;
    IDocumentDV* FObjLDV;
    bool FUseAbsoluteIndexDest = true;
    TAffCondOperateur FTypeOperateur = TAffCondOperateur::tafcOU;
};

// Conditions on the columns of a table: targets are column numbers.
class TLAffCondItemCol : public TLAffCondItem
{
public:
    explicit TLAffCondItemCol(IDocumentDV* aObjLDV = nullptr);
    QString ClassName() const override { return QStringLiteral("TLAffCondItemCol"); }

    using TLAffCondItem::ConditionHTML;
    // The test of the first condition on column Value, named after the
    // table ValTab and the condition's position (from 1).
    QString ConditionHTML(qint32 ValTab, qint32 Value) override;
    void MajObjetsFromObjLDV(IDocumentDV* AObjLDV) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void SetIndexDest(TAffCondItem& Item, qint32 NoCol) { Item.ForceSetIndexDest(NoCol); }
};
