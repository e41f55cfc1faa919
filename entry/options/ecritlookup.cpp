/*
 * Carries an answer back into the look-up it is tied to, either another study's data file or a
 * database table. The entry point checks the settings and the file, then chooses the road by the
 * file's extension. Both roads find the record through the answer to question `lookUpFrom` and
 * then try the value. A value that does not fit leaves as EValeurHorsChamp, while a missing
 * setting, file or record gives a plain false.
 */
#include "entry/options/ecritlookup.h"

#include "base/textfunctions.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/recherchelookup.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/tablelookup.h"
#include "entry/options/tindividucorrige.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

namespace {

// Both roads word their refusals here. Since it does not return, the code after a call can rely on
// the condition that was tested, such as `cible` not being null.
[[noreturn]] void RefuseReport(const QString& valeur, const QString& ou, const QString& raison)
{
    throw EValeurHorsChamp(
        QStringLiteral("La réponse « %1 » ne peut pas être reportée dans %2 : %3.").arg(valeur, ou, raison));
}

bool EcritLookUpDonnees(const QString& fichier, const TVultarQuestion& question, TvultarParam& questionnaire,
                        const QString& valeur)
{
    return TrouveIndividuLookUp(
        fichier, true, questionnaire, question.lookUpFrom,
        [&](TvultarParam& param, TvultarSaisie& saisie, qint32 individu) {
            // Written again as any stored respondent is: over the record as
            // read, its computed cells renewed only where they read the
            // value written.
            TIndividuCorrige corrige;
            // The correction starts before the value is tried, so that it has the record as read
            // to compare with. `Ecrit` comes last: a refusal thrown in between leaves the file as
            // it was.
            corrige.Commence(param, individu, false);
            // The record is written only with the value whole.
            const QString ou =
                QStringLiteral("la question %1 de %2").arg(question.LookUpTo).arg(ExtractFileName(fichier));
            TVultarQuestion* cible = param.GetQuestion(question.LookUpTo);
            if (cible == nullptr)
                RefuseReport(valeur, ou, QStringLiteral("elle n'existe pas"));
            QString raison;
            if (!ValeurTenue(*cible, valeur, raison))
                RefuseReport(valeur, ou, raison);
            corrige.Ecrit(param, saisie);
        });
}

bool EcritLookUpTable(const QString& fichier, const TVultarQuestion& question, TvultarParam& questionnaire,
                      const QString& valeur)
{
    try {
        std::unique_ptr<TTableLookUp> table = TableSource::Ouvrir(fichier);
        TVultarQuestion* source = questionnaire.GetQuestion(question.lookUpFrom);
        // `LookUpTo` counts from 1, so a table of 5 fields accepts 5 and turns 6 away. The source
        // question is tested here because its answer is read just below.
        if (!table || source == nullptr || table->FieldCount() < question.LookUpTo ||
            question.LookUpTo > questionnaire.GetNBChamps())
            return false;
        const QString cle = source->GetAsString();
        // A blank answer is stopped before the search, otherwise it could match a record whose
        // first field is empty.
        if (SupprimeBlancs(cle).isEmpty() || !table->Locate(cle))
            return false;
        // The operator is given the field's name when the table can tell it, else its number. A
        // failure to read the names is swallowed so that it does not replace the reason being
        // reported.
        const auto refuse = [&](const QString& raison) {
            QString champ = QString::number(question.LookUpTo);
            try {
                const QStringList noms = table->FieldNames();
                if (question.LookUpTo <= noms.size())
                    champ = noms.at(question.LookUpTo - 1);
            } catch (const ETableIllisible&) {
            }
            RefuseReport(valeur, QStringLiteral("le champ %1 de %2").arg(champ, ExtractFileName(fichier)),
                         raison);
        };
        // This inner block covers the write alone: a table that fails earlier, while being opened
        // or searched, goes to the outer handlers and ends as false.
        try {
            table->SetFieldText(question.LookUpTo, valeur);
        } catch (const EValeurHorsChamp& e) {
            refuse(e.Message());
        } catch (const ETableIllisible& e) {
            // The record was found but the table refused the write: said,
            // as a value it cannot hold is, never taken for written.
            refuse(e.Message());
        }
        return true;
    } catch (const EValeurHorsChamp&) {
        // Passed on ahead of the general handler below, which would turn a refusal the operator
        // must see into a silent false.
        throw;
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
    // The resolved path serves only to learn whether the file exists; the name as configured is
    // what both roads receive.
    if (ResolveExistingPath(fichier).isEmpty())
        return false;
    if (IsExtensionEtude(fichier))
        return EcritLookUpDonnees(fichier, question, questionnaire, valeur);
    return EcritLookUpTable(fichier, question, questionnaire, valeur);
}
