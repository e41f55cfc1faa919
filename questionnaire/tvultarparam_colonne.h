#pragma once
// The re-read of a number column, inline for the data file's column road:
// a column read comes here for every respondent of a file. With what it
// calls: the check that a question read is bound to its questionnaire, and
// the keeping of a record's user-information bytes.
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"

#include <cstring>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline void TvultarParam::AttacherSiBesoin(TVultarQuestion& Q)
{
    if (Q.Owner() != static_cast<IQuestionOwner*>(this) || Q.FormuleLieeA() != this)
        Attacher(Q);
}

[[gnu::always_inline]] inline void TvultarParam::GardeInfoUser(const char* fiche, qint64 debut, qint64 base,
                                                               qint64 taille)
{
    // A column read comes here for every respondent: a short user
    // information whose record goes on for the whole width is copied
    // at that fixed width, in a few moves and without a call.
    const size_t longueur = size_t(base > debut ? base - debut : 0);
    FInfoUserLongueur = longueur;
    FInfoUserDifferee = true;
    if (longueur <= InfoUserCourte && taille - debut >= qint64(InfoUserCourte)) {
        // Four moves of 16 bytes: a plain copy of this fixed width is
        // made a string instruction, slower than the call it replaces.
#if defined(__SSE2__)
        const char* de = fiche + debut;
        char* vers = FInfoUserCourte.data();
        static_assert(InfoUserCourte == 64);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vers),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(de)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vers + 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(de + 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vers + 32),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(de + 32)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vers + 48),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(de + 48)));
#else
        std::memcpy(FInfoUserCourte.data(), fiche + debut, InfoUserCourte);
#endif
        return;
    }
    GardeInfoUserLongue(fiche + debut, longueur);
}

[[gnu::always_inline]] inline TvultarQuanti* TvultarParam::NombreRelu(qint32 numero)
{
    // The last partial read was question `numero` alone, of the number
    // class itself without metadata: RelitColonne's case of a number.
    const qint32 i = numero - 1;
    const int nombre = FLesQuestions.Count();
    if (!FEtatPartielConnu || FLusPartiels.size() != 1 || FLusPartiels.front() != i || i < 0 || i >= nombre ||
        FLesQuestions2.size() != size_t(nombre))
        return nullptr;
    TVultarQuestion* q = (FLesQuestions.begin() + i)->get();
    if (&typeid(*q) != &typeid(TvultarQuanti) || q->AMetaDonnees())
        return nullptr;
    return static_cast<TvultarQuanti*>(q);
}

[[gnu::always_inline]] inline bool TvultarParam::RelitNombre(TvultarQuanti& q, const char* fiche, qint64 taille)
{
    // The number's whole cell must lie in a record of at least the user
    // information's length word; false, having changed nothing, otherwise.
    if (taille < 8)
        return false;
    const qint64 base = DebutCellulesFlux(fiche, taille);
    const qint64 position = base + q.PosQuestion();
    if (position < 0 || taille - position < LargeurNombreFlux)
        return false;
    GardeInfoUser(fiche, 4, base, taille);
    AttacherSiBesoin(q);
    q.LitCelluleFlux(fiche + position);
    return true;
}

[[gnu::always_inline]] inline bool TvultarParam::RelitNombre(const char* fiche, qint64 taille, qint32 numero)
{
    TvultarQuanti* q = NombreRelu(numero);
    return q && RelitNombre(*q, fiche, taille);
}
