#include "entry/options/lectureseparee.h"

#include "platform/exception.h"
#include "questionnaire/tvultarquestion.h"

#include <vector>

TLectureSeparee::TLectureSeparee(TvultarSaisie& source)
{
    if (source.Param() == nullptr)
        throw Exception(QStringLiteral("Le fichier de données n'a pas de questionnaire"));
    TvultarParam& modele = *source.Param();
    FSaisie.SetParam(&FParam);
    FParam.SetNom(modele.Nom());
    FParam.SetFichierStx(modele.FichierStx());
    FParam.SetEstOuvert(true);
    FParam.SetGereStx(modele.GereStx());
    FParam.SetUseLink(modele.UseLink());
    FSaisie.SetExtension(source.Extension());
    FSaisie.SetReadOnly(true);
    if (FParam.EstOuvert())
        FSaisie.SetOuvert(true);
    if (!FSaisie.Ouvert())
        throw Exception(
            QStringLiteral("Impossible d'ouvrir le fichier de données %1").arg(source.NomComplet()));
    // Its questions score as `source`'s do, by the modes the study's
    // document gave them.
    FParam.CopieReglesScores(modele);
    // Screen numbers given by the caller count in the order its
    // questionnaire shows the questions: they must mean the same ones here.
    if (modele.NbQuestionsFichier() != FParam.NbQuestionsFichier() ||
        modele.NbQuestionsAffichage() != FParam.NbQuestionsAffichage())
        return;
    std::vector<TVultarQuestion*> ordre;
    for (qint32 i = 0; i < modele.NbQuestionsAffichage(); ++i) {
        const qint32 n = modele.IndexOfQuestion(modele.QuestionAffichage(i));
        if (n < 1)
            return;
        ordre.push_back(FParam.QuestionFichier(n - 1));
    }
    FParam.RemplaceOrdreAffichage(std::move(ordre));
}

TLectureSeparee::~TLectureSeparee()
{
    try {
        FSaisie.SetOuvert(false);
    } catch (...) {
    }
}

TvultarParam& TLectureSeparee::Lit(qint32 n)
{
    if (n < 1 || n > FSaisie.NbIndividus())
        throw Exception(QStringLiteral("L'individu %1 n'existe pas").arg(n));
    FSaisie.SetIndividu(n);
    return FParam;
}
