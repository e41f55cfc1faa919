#include "questionnaire/textereponse.h"

#include "questionnaire/formatreel.h"
#include "questionnaire/suitetexte.h"
#include "questionnaire/tvultarquanti.h"

#include <typeinfo>

void TexteReponseEnMorceaux(TVultarQuestion& question, TSuiteTexte& suite)
{
    // The number's own class only: a kind made from it may show its answer
    // otherwise.
    if (typeid(question) == typeid(TvultarQuanti)) {
        const auto& nombre = static_cast<const TvultarQuanti&>(question);
        if (nombre.Repondu)
            FormatReelSansBlancs(nombre.Leformat, nombre.rep, suite);
        return;
    }
    suite.Ajoute(question.GetAsString());
}
