/*
 * Holds question numbers with an unsaved comment, finds a number's position and shifts the numbers
 * when questions are renumbered.
 */
#include "survey/model/tlstquest.h"

#include "base/streamio.h"
#include "survey/model/reresolutionreferences.h"

void TItemQuest::Init()
{
    TObjectWithStream::Init();
    NoQuest = 0;
    Commentaire.clear();
}

void TItemQuest::LoadStream(TStream& block)
{
    // An empty block leaves the number as it was.
    if (!block.AtEnd())
        NoQuest = StreamReadInt32(block);
}

void TItemQuest::SaveStream(TStream& block)
{
    StreamWriteInt32(block, NoQuest);
}

void TItemQuest::Assign(const TItemQuest& Source)
{
    NoQuest = Source.NoQuest;
    Commentaire = Source.Commentaire;
}

QString TItemQuest::Text() const
{
    return QStringLiteral("Q%1 - %2").arg(NoQuest).arg(Commentaire);
}

// Gives the first position when a number occurs twice, -1 when it is absent.
int TLstQuest::IndexOfQuest(qint32 NoQuest) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NoQuest == NoQuest)
            return i;
    return -1;
}

void TLstQuest::DecaleNoQuestions(const TInfoObjetDV& Info)
{
    // Numbers are rewritten in place; no item is removed or reordered.
    for (int i = 0; i < Count(); ++i)
        Items(i)->NoQuest = DecaleNoQuestion(Items(i)->NoQuest, Info);
}
