/*
 * Deletes the held question when the entry is destroyed or takes a different one, while FLibereTVQ
 * is set.
 */
#include "survey/model/tdvquestvultaritem.h"

#include "questionnaire/tvultarquestion.h"

TDVQuestVultarItem::~TDVQuestVultarItem()
{
    if (FLibereTVQ)
        delete FTVQ;
}

void TDVQuestVultarItem::SetTVQ(TVultarQuestion* Value)
{
    if (Value == FTVQ)
        return;
    if (FLibereTVQ)
        delete FTVQ;
    FTVQ = Value;
}
