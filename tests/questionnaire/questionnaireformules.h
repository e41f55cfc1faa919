#pragma once
// A questionnaire built in memory for formula tests: questions are appended
// with their answers, then the questionnaire is opened.
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <initializer_list>
#include <optional>

namespace formules {

// A numeric question, unanswered without a value.
inline TvultarQuanti& Numerique(TvultarParam& p, std::optional<double> valeur)
{
    auto q = New<TvultarQuanti>();
    TvultarQuanti& r = *q;
    p.AjouteVraiChamps(std::move(q));
    if (valeur) {
        r.rep = *valeur;
        r.SetTypeRep(1);
    }
    return r;
}

// A closed question with labels "R1".."Rn" and the codes given in order.
inline TvultarQuali& Ferme(TvultarParam& p, quint8 nbrRep, int nbLabels, std::initializer_list<quint8> codes)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    for (int i = 1; i <= nbLabels; ++i)
        q->FReponses.Add(QStringLiteral("R%1").arg(i));
    q->LeNbDeRep = nbLabels;
    TvultarQuali& r = *q;
    p.AjouteVraiChamps(std::move(q));
    if (codes.size() > 0) {
        int i = 0;
        for (quint8 c : codes)
            r.rep[size_t(i++)] = c;
        r.LeNbRep = quint8(codes.size());
        r.SetTypeRep(r.NbrRep == 1 ? r.rep[0] : r.LeNbRep);
    }
    return r;
}

// A text question; `lien` makes it a "{LINK}" continuation of the screen before.
inline TvultarTexte& Texte(TvultarParam& p, const QString& reponse, bool lien = false)
{
    auto q = New<TvultarTexte>();
    if (lien)
        q->FTitre.Add(QStringLiteral("{LINK}"));
    TvultarTexte& r = *q;
    p.AjouteVraiChamps(std::move(q));
    if (!reponse.isEmpty())
        r.SetString(reponse);
    return r;
}

// A date question answered with a text in the regional short format, shown
// in that format (as the entry screens show dates).
inline TvultarDate& Date(TvultarParam& p, const QString& reponse)
{
    auto q = New<TvultarDate>();
    TvultarDate& r = *q;
    p.AjouteVraiChamps(std::move(q));
    r.regroupe = 5;
    if (!reponse.isEmpty())
        r.SetString(reponse);
    return r;
}

} // namespace formules
