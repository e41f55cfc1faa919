#include "respondents/niveauxdessous.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

void NiveauxSuivantsCle(const QString& questionnaire, const QString& extension, int profondeur,
                        QList<TNiveauDessous>& niveaux)
{
    if (profondeur <= 0)
        return;
    TvultarParam p;
    p.SetNom(questionnaire);
    // Its settings items name each level's key.
    p.SetGereStx(true);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    if (!p.EstOuvert() || dynamic_cast<TvultarVarClef*>(p.GetQuestion(1)) == nullptr)
        return;
    const QString nomCourt = NomCourtFichier(questionnaire + QLatin1Char('.') + extension);
    for (qint32 i = 0; i < p.NbQuestionsFichier(); ++i) {
        const auto* q = dynamic_cast<const TvultarSsQuest*>(p.QuestionFichierLue(i));
        if (!q || QuestionCleSsQuest(*q) != 1)
            continue;
        const QString enfant = ChangeFileExt(q->Nom(), QString());
        bool vu = false;
        for (const TNiveauDessous& n : niveaux)
            vu = vu || (n.questionnaire == enfant && n.nomCourt == nomCourt);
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
        niveaux.append({s, nomCourt});
        NiveauxSuivantsCle(s, extension, 8, niveaux);
    }
    return niveaux;
}

QSet<qint32> NumerosAttendus(const QList<TNiveauDessous>& niveaux, const QString& extension)
{
    QSet<qint32> numeros;
    for (const TNiveauDessous& n : niveaux) {
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(n.questionnaire);
        param.SetEstOuvert(true);
        if (!param.EstOuvert())
            continue;
        saisie.SetParam(&param);
        saisie.SetExtension(extension);
        // A level nobody entered yet has no data file: nothing waits there.
        if (!FileExists(saisie.NomComplet()))
            continue;
        saisie.SetReadOnly(true);
        saisie.SetOuvert(true);
        if (!saisie.Ouvert())
            throw Exception(QStringLiteral("Fichier de données inaccessible : %1").arg(saisie.NomComplet()));
        numeros.unite(saisie.NumerosRattaches(n.nomCourt));
    }
    return numeros;
}
