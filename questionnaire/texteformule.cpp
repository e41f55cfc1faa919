#include "questionnaire/texteformule.h"

#include "base/textfunctions.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarquestion.h"

qint32 RegroupeFormule(const TVultarQuestion& q)
{
    if (q.TypeQuestion == TypeQ::Date)
        return 5;
    // A time's own format: the code a loaded question holds, whichever
    // code keyed entry or the table grid left on it to edit it.
    if (q.TypeQuestion == TypeQ::Heure)
        return 0;
    return q.regroupe;
}

bool TexteFormuleSansBlancs(const TVultarQuestion& q)
{
    return q.TypeQuestion == TypeQ::Calcul;
}

QString TexteFormule(TVultarQuestion& q)
{
    return TexteFormule(q, RegroupeFormule(q));
}

QString TexteFormule(TVultarQuestion& q, qint32 regroupe)
{
    const qint32 ancien = q.regroupe;
    q.regroupe = q.TypeQuestion == TypeQ::Date ? RegroupeFormule(q) : regroupe;
    QString texte;
    try {
        texte = q.GetAsString();
    } catch (...) {
        q.regroupe = ancien;
        throw;
    }
    q.regroupe = ancien;
    return TexteFormuleSansBlancs(q) ? SupprimeBlancsBords(texte) : texte;
}
