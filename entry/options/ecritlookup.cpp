#include "entry/options/ecritlookup.h"

#include "base/textfunctions.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/tablelookup.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

namespace {

QString EcritLookUpCle(const QString& texte, bool normalise)
{
    return normalise ? MajusculeSansAccent(texte.trimmed()) : texte;
}

bool EcritLookUpDonnees(const QString& fichier, const TVultarQuestion& question, TvultarParam& questionnaire,
                        const QString& valeur)
{
    TvultarParam param;
    TvultarSaisie saisie;
    param.SetNom(fichier);
    param.SetEstOuvert(true);
    if (!param.EstOuvert())
        return false;
    saisie.SetParam(&param);
    saisie.SetExtension(ExtractFileExt(fichier).mid(1));
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return false;
    TVultarQuestion* source = questionnaire.GetQuestion(question.lookUpFrom);
    TVultarQuestion* premiere = param.GetQuestion(1);
    if (source == nullptr || premiere == nullptr)
        return false;
    const bool normalise =
        dynamic_cast<TvultarTexte*>(premiere) != nullptr || dynamic_cast<TvultarQuali*>(premiere) != nullptr;
    const QString cle = EcritLookUpCle(source->GetAsString(), normalise);
    for (qint32 i = 1; i <= saisie.NbIndividus(); ++i) {
        saisie.SetIndividu(i);
        if (EcritLookUpCle(premiere->GetAsString(), normalise) != cle)
            continue;
        if (TVultarQuestion* cible = param.GetQuestion(question.LookUpTo)) {
            try {
                cible->SetString(valeur);
            } catch (const std::exception&) {
                // A value the question refuses still leaves the record written.
            }
        }
        saisie.Enregistrer(i);
        return true;
    }
    return false;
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
    QString fichier = question.LookUpTable;
    if (!HasDrive(fichier) && !fichier.startsWith(QLatin1Char('/')))
        fichier = ExtractFilePath(questionnaire.Nom()) + fichier;
    if (ResolveExistingPath(fichier).isEmpty())
        return false;
    if (IsExtensionEtude(fichier))
        return EcritLookUpDonnees(fichier, question, questionnaire, valeur);
    return EcritLookUpTable(fichier, question, questionnaire, valeur);
}
