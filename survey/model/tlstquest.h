#pragma once
// A list of classic question numbers: the document's resume lists, the
// questions a resume summary or a repeated sub-questionnaire shows. Owners
// keep the numbers current through the refresh walk.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

class TInfoObjetDV;

class TItemQuest : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TItemQuest"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TItemQuest& Source);
    // "Q%d - %s" of the number and the comment.
    QString Text() const;

    qint32 NoQuest = 0;
    QString Commentaire; // not stored
};

class TLstQuest : public TTypedListWithStream<TItemQuest>
{
public:
    QString ClassName() const override { return QStringLiteral("TLstQuest"); }

    // An item whose record cannot be read is left out.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    // A new empty item, appended.
    TItemQuest* Add();
    void Assign(const TLstQuest& Source);
    int IndexOfQuest(qint32 NoQuest) const;
    // Every number through the question renumbering of the notice.
    void DecaleNoQuestions(const TInfoObjetDV& Info);
};
