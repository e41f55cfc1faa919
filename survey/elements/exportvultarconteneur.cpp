/*
 * Exports the elements enclosed by a container to the classic questionnaire and marks the first
 * and last questions made from them. GenereVultarConteneur lets each element export itself and
 * report how far it got, while QuestionVultarDe turns an element index into its classic question.
 * What ends a container and how a question is marked come in through the callbacks of Conteneur.
 */
#include "survey/elements/exportvultarconteneur.h"

#include "survey/document/tldvnode.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdv.h"

TVultarQuestion* QuestionVultarDe(const TLDVQuestVultar* LQuests, int AbsoluteIndex)
{
    int liste = -1;
    int item = -1;
    if (!LQuests || AbsoluteIndex < 0 || !LQuests->IndexOfNumDVS(AbsoluteIndex, liste, item))
        return nullptr;
    return LQuests->GetItem(liste)->GetItem(item)->TVQ();
}

int GenereVultarConteneur(TObjetDV& Debut, TLDVQuestVultar* LQuests, int& Index,
                          const TConteneurVultar& Conteneur)
{
    auto* document = dynamic_cast<TLDVNode*>(Debut.DocumentDV());
    const int debut = Debut.AbsoluteIndex();
    if (!document || !LQuests || debut < 0)
        return debut;
    const int cible = document->GetNextNodeBase(document->GetNode(debut));
    bool premiereMarquee = false;
    int dernier = debut;
    // The document's closing question is not part of any container.
    const int fermeture = document->Count() - 1;
    for (int i = debut + 1; i < fermeture;) {
        TObjetDV* element = document->GetObjetDV(i);
        if (Conteneur.EstFin(element)) {
            // With nothing between start and end, the previous base node is not after debut and no
            // closing mark is set.
            const int avant = document->GetPrevNodeBase(document->GetNode(i));
            if (avant > debut)
                if (TVultarQuestion* derniere = QuestionVultarDe(LQuests, avant))
                    Conteneur.Marque(derniere, 2);
            return i;
        }
        if (Conteneur.EstArret(element))
            break;
        // An element may consume several indexes. qMax keeps the walk moving: at i = 5 an answer
        // of 3 still goes on at 6.
        const int atteint = element ? qMax(element->GenereVultar(LQuests, Index), i) : i;
        if (!premiereMarquee && cible >= 0 && atteint >= cible)
            if (TVultarQuestion* premiere = QuestionVultarDe(LQuests, cible)) {
                Conteneur.Marque(premiere, 1);
                premiereMarquee = true;
            }
        dernier = atteint;
        i = atteint + 1;
    }
    return dernier;
}
