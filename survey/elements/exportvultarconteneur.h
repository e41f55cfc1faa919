#pragma once
// The export of a container (theme, table) to the classic questionnaire:
// its elements export themselves and the classic questions that open and
// close the container are marked.
#include <functional>

class TLDVQuestVultar;
class TObjetDV;
class TVultarQuestion;

// The classic question made from the element at that absolute index; null.
TVultarQuestion* QuestionVultarDe(const TLDVQuestVultar* LQuests, int AbsoluteIndex);

struct TConteneurVultar
{
    // The container's end element.
    std::function<bool(const TObjetDV*)> EstFin;
    // Another element that ends the container without being its end.
    std::function<bool(const TObjetDV*)> EstArret;
    // Marks a classic question 1 (first of the container) or 2 (last).
    std::function<void(TVultarQuestion*, int)> Marque;
};

// Walks the elements after `Debut`: each exports itself, the first
// question reached is marked 1, and when the end is met the question
// before it is marked 2. The end's index, else the last index consumed;
// the start's own index without document.
int GenereVultarConteneur(TObjetDV& Debut, TLDVQuestVultar* LQuests, int& Index,
                          const TConteneurVultar& Conteneur);
