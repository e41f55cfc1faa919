#pragma once
// An edit's renumbering for a test, written as the move it makes: the
// questions numbered above `Depuis` move by `Decalage`; with a negative one,
// the `-Decalage` questions right above `Depuis` are the ones that left.
// `Nombre` questions were numbered before the edit, in the block `Bloc`
// (null: the main questionnaire).
#include "survey/model/renumerotationquestions.h"

inline TRenumerotationQuestions RenumerotationDecalee(qint32 Depuis, qint32 Decalage, qint32 Nombre = 50,
                                                      const TObjetDV* Bloc = nullptr)
{
    TRenumerotationQuestions renumerotation;
    for (qint32 n = 1; n <= Nombre; ++n) {
        if (n <= Depuis)
            renumerotation.Ajoute(Bloc, n, n);
        else if (Decalage < 0 && n <= Depuis - Decalage)
            renumerotation.Ajoute(Bloc, n, 0);
        else
            renumerotation.Ajoute(Bloc, n, n + Decalage);
    }
    return renumerotation;
}
