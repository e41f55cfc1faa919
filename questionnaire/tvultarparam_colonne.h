#pragma once
// The re-read of a number column, inline for the data file's column road:
// a column read comes here for every respondent of a file. With the check
// that a question read is bound to its questionnaire, which it calls.
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"

#include <typeinfo>

inline void TvultarParam::AttacherSiBesoin(TVultarQuestion& Q)
{
    if (Q.Owner() != static_cast<IQuestionOwner*>(this) || Q.FormuleLieeA() != this)
        Attacher(Q);
}

[[gnu::always_inline]] inline bool TvultarParam::RelitNombre(const char* fiche, qint64 taille, qint32 numero)
{
    // What RelitColonne does for a question of the number class itself
    // without metadata, whose whole cell lies in the record; false, having
    // changed nothing, for anything else.
    const qint32 i = numero - 1;
    const int nombre = FLesQuestions.Count();
    if (!FEtatPartielConnu || FLusPartiels.size() != 1 || FLusPartiels.front() != i || i < 0 || i >= nombre ||
        FLesQuestions2.size() != size_t(nombre))
        return false;
    TVultarQuestion* q = (FLesQuestions.begin() + i)->get();
    if (&typeid(*q) != &typeid(TvultarQuanti) || q->AMetaDonnees())
        return false;
    const qint64 debut = qMin<qint64>(4, taille);
    const qint64 base = DebutCellulesFlux(fiche, taille);
    const qint64 position = base + q->PosQuestion();
    if (position < 0 || taille - position < LargeurNombreFlux)
        return false;
    GardeInfoUser(fiche, debut, base);
    AttacherSiBesoin(*q);
    static_cast<TvultarQuanti*>(q)->LitCelluleFlux(fiche + position);
    return true;
}
