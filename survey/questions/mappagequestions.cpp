#include "survey/questions/mappagequestions.h"

#include "base/streamio.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/tobjetdv.h"

void MetTitreVultarLibelle(const TObjetDV& element, TVultarQuestion& question)
{
    QString titre;
    element.EncodeTexteSortie(element.GetLibelle(), titre);
    question.FTitre.SetText(titre);
}

bool QuestionInactiveMode(const TObjetDV& element)
{
    // The mode test reads the element's inactivity, which the design
    // computes on the fly without changing the element.
    return const_cast<TObjetDV&>(element).IsModInactif();
}

void AjouteInformationQuestion(const TObjetDV& element, TStringList& lignes)
{
    const QString information = element.InformationQuestion();
    if (!TrimCtl(information).isEmpty())
        lignes.Add(information);
}
