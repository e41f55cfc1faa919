#include "entry/options/ecritlookup.h"

#include "base/textfunctions.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/recherchelookup.h"
#include "entry/options/tablelookup.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

namespace {

bool EcritLookUpDonnees(const QString& fichier, const TVultarQuestion& question, TvultarParam& questionnaire,
                        const QString& valeur)
{
    return TrouveIndividuLookUp(fichier, true, questionnaire, question.lookUpFrom,
                                [&](TvultarParam& param, TvultarSaisie& saisie, qint32 individu) {
                                    if (TVultarQuestion* cible = param.GetQuestion(question.LookUpTo)) {
                                        try {
                                            cible->SetString(valeur);
                                        } catch (const std::exception&) {
                                            // A value the question refuses still leaves the record written.
                                        }
                                    }
                                    saisie.Enregistrer(individu);
                                });
}

bool EcritLookUpTable(const QString& fichier, const TVultarQuestion& question, TvultarParam& questionnaire,
                      const QString& valeur)
{
    try {
        std::unique_ptr<TTableLookUp> table = TableSource::Ouvrir(fichier);
        TVultarQuestion* source = questionnaire.GetQuestion(question.lookUpFrom);
        if (!table || source == nullptr || table->FieldCount() < question.LookUpTo ||
            question.LookUpTo > questionnaire.GetNBChamps())
            return false;
        const QString cle = source->GetAsString();
        if (SupprimeBlancs(cle).isEmpty() || !table->Locate(cle))
            return false;
        table->SetFieldText(question.LookUpTo, valeur);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool EcritValeurLookUp(const TVultarQuestion& question, TvultarParam& questionnaire, const QString& valeur)
{
    const TStxQuestionP* reglages = question.VoirQuestion();
    if (reglages == nullptr || !reglages->ModifBase || question.LookUpTo < 1)
        return false;
    const QString fichier = FichierLookUp(questionnaire, question.LookUpTable);
    if (ResolveExistingPath(fichier).isEmpty())
        return false;
    if (IsExtensionEtude(fichier))
        return EcritLookUpDonnees(fichier, question, questionnaire, valeur);
    return EcritLookUpTable(fichier, question, questionnaire, valeur);
}
