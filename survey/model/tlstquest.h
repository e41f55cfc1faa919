#pragma once
// A list of classic question numbers: the document's resume lists, the
// questions a resume summary or a repeated sub-questionnaire shows. Owners
// keep the numbers current through the refresh walk.
#include "base/tobjectwithstream.h"
#include "survey/model/tlisteitemsstream.h"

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

class TLstQuest : public TListeItemsStream<TItemQuest>
{
public:
    QString ClassName() const override { return QStringLiteral("TLstQuest"); }

    int IndexOfQuest(qint32 NoQuest) const;
    // Every number through the question renumbering of the notice.
    void DecaleNoQuestions(const TInfoObjetDV& Info);
};
