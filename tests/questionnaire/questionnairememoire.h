#pragma once
// Questionnaires built in memory for the routing, title and formula-variable
// tests: closed, numeric and text questions with answers set directly.
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <initializer_list>
#include <memory>

namespace memoire {

inline std::unique_ptr<TvultarQuali> Quali(quint8 nbrRep, int nbLabels,
                                           const QString& titre = QStringLiteral("Titre"))
{
    auto q = New<TvultarQuali>();
    q->NbrRep = nbrRep;
    for (int i = 1; i <= nbLabels; ++i)
        q->FReponses.Add(QStringLiteral("R%1").arg(i));
    q->FTitre.Add(titre);
    return q;
}

inline std::unique_ptr<TvultarQuanti> Quanti(const QString& titre = QStringLiteral("Nombre"))
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    return q;
}

inline std::unique_ptr<TvultarTexte> Texte(const QString& titre = QStringLiteral("Texte"))
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    return q;
}

// Gives the closed question these codes, in order.
inline void Donne(TvultarQuali& q, std::initializer_list<quint8> codes)
{
    q.rep.fill(0);
    int i = 0;
    for (quint8 c : codes)
        q.rep[size_t(i++)] = c;
    q.LeNbRep = quint8(codes.size());
    q.SetTypeRep(codes.size() == 0 ? 0 : q.NbrRep == 1 ? q.rep[0] : q.LeNbRep);
}

// Question n (1-based, file order) as its class.
template <class T> T& Q(TvultarParam& p, int n)
{
    return dynamic_cast<T&>(*p.QuestionFichier(n - 1));
}

} // namespace memoire
