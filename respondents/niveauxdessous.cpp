/*
 * Finds the lower data files tied to a number, then asks them which numbers have records waiting.
 * NiveauxDessous lists the direct levels and has NiveauxSuivantsCle add the deeper ones by
 * recursion; TAttentesNiveaux opens one reader per listed level. Its three lists run in parallel,
 * one index standing for the same level in each.
 */
#include "respondents/niveauxdessous.h"

#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/lecteurdonnees.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

void NiveauxSuivantsCle(const QString& questionnaire, const QString& extension, int profondeur,
                        QList<TNiveauDessous>& niveaux)
{
    if (profondeur <= 0)
        return;
    // Its settings items name each level's key.
    TLecteurDonnees lecteur(questionnaire, extension);
    TvultarParam* param = lecteur.Param();
    // A number passes further down only if this level's question 1 is itself a key.
    if (param == nullptr || dynamic_cast<TvultarVarClef*>(param->GetQuestion(1)) == nullptr)
        return;
    TvultarParam& p = *param;
    // The levels below name this level's own file, not the one at the top: "menage" with code
    // "dat" gives MENAGE.DAT.
    const QString nomCourt = NomCourtFichier(questionnaire + QLatin1Char('.') + extension);
    for (const TvultarSsQuest* q : p.SousQuestionnaires()) {
        if (QuestionCleSsQuest(*q) != 1)
            continue;
        const QString enfant = ChangeFileExt(q->Nom(), QString());
        bool vu = false;
        for (const TNiveauDessous& n : niveaux)
            vu = vu || (n.questionnaire == enfant && n.nomCourt == nomCourt);
        // Besides avoiding doubles, this stops questionnaires that refer to each other from going
        // round until the depth runs out.
        if (vu)
            continue;
        niveaux.append({enfant, nomCourt});
        NiveauxSuivantsCle(enfant, extension, profondeur - 1, niveaux);
    }
}

QList<TNiveauDessous> NiveauxDessous(const QStringList& sousQuestionnaires, const QString& donnees,
                                     const QString& extension)
{
    QList<TNiveauDessous> niveaux;
    const QString nomCourt = NomCourtFichier(donnees);
    for (const QString& s : sousQuestionnaires) {
        // Added before its descent, so a level precedes those found under it.
        niveaux.append({s, nomCourt});
        NiveauxSuivantsCle(s, extension, 8, niveaux);
    }
    return niveaux;
}

TAttentesNiveaux::TAttentesNiveaux(const QList<TNiveauDessous>& niveaux, const QString& extension)
    : FNiveaux(niveaux)
{
    for (const TNiveauDessous& n : niveaux) {
        FLecteurs.emplace_back(n.questionnaire, extension);
        // False leaves the level in place but skipped by the queries; an exception abandons the
        // whole object.
        FOuverts.push_back(FLecteurs.back().Ouvre());
    }
}

TAttentesNiveaux::~TAttentesNiveaux() = default;
TAttentesNiveaux::TAttentesNiveaux(TAttentesNiveaux&&) noexcept = default;
TAttentesNiveaux& TAttentesNiveaux::operator=(TAttentesNiveaux&&) noexcept = default;

bool TAttentesNiveaux::Attend(qint32 cle)
{
    for (size_t i = 0; i < FLecteurs.size(); ++i)
        if (FOuverts[i] && FLecteurs[i].Saisie().Attend(FNiveaux[qsizetype(i)].nomCourt, cle))
            return true;
    // Reached also when no level could be opened, so absent files read as nothing waiting.
    return false;
}

QSet<qint32> TAttentesNiveaux::Numeros()
{
    QSet<qint32> numeros;
    for (size_t i = 0; i < FLecteurs.size(); ++i)
        if (FOuverts[i])
            numeros.unite(FLecteurs[i].Saisie().NumerosRattaches(FNiveaux[qsizetype(i)].nomCourt));
    return numeros;
}
