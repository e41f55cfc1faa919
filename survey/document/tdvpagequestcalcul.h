#pragma once
// The questions recalculated on a page: the options hold one list for the
// whole document, every page break one for its page. Each item names a
// question by element while editing and by absolute index when stored; the
// refresh walk finds the elements again and drops items left without one.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

class TInfoObjetDV;
class TObjetDV;

class TDVListQuestItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVListQuestItem"); }

    // An item without question is stored with an empty block.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVListQuestItem& source);
    void Actualise(const TInfoObjetDV& IODV);

    // The question's present index, -1 without question.
    qint32 QuestIdx() const;
    TObjetDV* Quest = nullptr;

private:
    qint32 FQuestIdx = -1;
};

class TDVListQuest : public TTypedListWithStream<TDVListQuestItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVListQuest"); }

    // Reads an item only while the block has a byte left.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    TDVListQuestItem* Add();
    using TTypedListWithStream<TDVListQuestItem>::Add;
    void Assign(const TDVListQuest& source);
    TDVListQuestItem* GetItem(int index) const { return Items(index); }
    int IndexOfQuest(const TObjetDV* quest) const;
    // Items left without question are removed.
    void Actualise(const TInfoObjetDV& IODV);
};

class TDVPageQuestCalcul : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVPageQuestCalcul"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVPageQuestCalcul* source);
    void Actualise(const TInfoObjetDV& IODV) { FListQuest.Actualise(IODV); }

    TDVListQuest& ListQuest() { return FListQuest; }
    const TDVListQuest& ListQuest() const { return FListQuest; }
    // The default recalculation applies.
    bool IsDefault = true;

private:
    TDVListQuest FListQuest;
};
