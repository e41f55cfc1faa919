/*
 * Finds a record by key and copies one of its answers or fields into a question of the current
 * questionnaire. ResoutLookUp chooses the source from the table name: a study's data file goes
 * through RechercheValeurLookUp, anything else through TableSource. Data files are scanned by
 * TrouveIndividuLookUp, which hands the first match to a callback while both the file and its
 * questionnaire are open.
 */
#include "entry/options/recherchelookup.h"

#include "base/textfunctions.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/tablelookup.h"
#include "entry/options/tbouclelongue.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

namespace {

QString Cle(const QString& texte, bool normalise)
{
    // Both sides of a comparison must go through here with the same flag, or equal answers would
    // stop matching.
    return normalise ? MajusculeSansAccent(texte.trimmed()) : texte;
}

} // namespace

bool TrouveIndividuLookUp(
    const QString& fichier, bool ecriture, TvultarParam& questionnaire, qint32 lookUpFrom,
    const std::function<void(TvultarParam& param, TvultarSaisie& saisie, qint32 individu)>& trouve)
{
    // The questionnaire outlives the data file bound to it; both close when
    // they go, whatever happens in between.
    TvultarParam param;
    TvultarSaisie saisie;
    param.SetNom(fichier);
    param.SetEstOuvert(true);
    // Opening reports no result of its own, so the property is read back; the data file below is
    // handled the same way.
    if (!param.EstOuvert())
        return false;
    saisie.SetParam(&param);
    saisie.SetExtension(ExtractFileExt(fichier).mid(1));
    // Write access has to be settled before SetOuvert opens the file.
    if (ecriture)
        saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return false;

    TVultarQuestion* source = questionnaire.GetQuestion(lookUpFrom);
    TVultarQuestion* premiere = param.GetQuestion(1);
    if (source == nullptr || premiere == nullptr)
        return false;
    // The type of the looked-up file's first question decides for both keys. A number or a date
    // there is compared exactly as GetAsString writes it.
    const bool normalise =
        dynamic_cast<TvultarTexte*>(premiere) != nullptr || dynamic_cast<TvultarQuali*>(premiere) != nullptr;
    const QString cle = Cle(source->GetAsString(), normalise);
    TBoucleLongue boucle(saisie.NbIndividus());
    for (qint32 i = 1; i <= saisie.NbIndividus(); ++i) {
        boucle.Avance(i);
        // Making the respondent current is what lets premiere, fetched once before the loop, read
        // that respondent's answer.
        saisie.SetIndividu(i);
        if (Cle(premiere->GetAsString(), normalise) != cle)
            continue;
        // The objects passed are locals of this function, so the callback must not keep references
        // to them. Later respondents with the same key are not visited.
        trouve(param, saisie, i);
        return true;
    }
    return false;
}

QString FichierLookUp(const TvultarParam& questionnaire, const QString& table)
{
    if (HasDrive(table) || table.startsWith(QLatin1Char('/')))
        return table;
    return ExtractFilePath(questionnaire.Nom()) + table;
}

bool RechercheValeurLookUp(TvultarParam& questionnaire, qint32 a)
{
    TVultarQuestion* cible = questionnaire.GetQuestion(a);
    if (cible == nullptr)
        return false;
    return TrouveIndividuLookUp(FichierLookUp(questionnaire, cible->LookUpTable), false, questionnaire,
                                cible->lookUpFrom, [cible](TvultarParam& param, TvultarSaisie&, qint32) {
                                    TVultarQuestion* valeur = param.GetQuestion(cible->LookUpTo);
                                    // A LookUpTo that names no question empties the target, and
                                    // the search still returns true because a respondent matched.
                                    cible->SetString(valeur != nullptr ? valeur->GetAsString() : QString());
                                });
}

bool ResoutLookUp(const TVultarQuestion& question, TvultarParam& questionnaire, qint32 a)
{
    if (IsExtensionEtude(question.LookUpTable))
        return RechercheValeurLookUp(questionnaire, a);
    try {
        std::unique_ptr<TTableLookUp> table = TableSource::Ouvrir(question.LookUpTable);
        TVultarQuestion* source = questionnaire.GetQuestion(question.lookUpFrom);
        TVultarQuestion* cible = questionnaire.GetQuestion(a);
        // LookUpTo counts from 1, so field 3 needs a table of at least three fields.
        if (!table || source == nullptr || cible == nullptr || table->FieldCount() < question.LookUpTo)
            return false;
        const QString cle = source->GetAsString();
        // A blank key is not searched, which leaves the target's answer in place. Blanks are
        // removed for this test only; Locate receives the answer as it stands.
        if (SupprimeBlancs(cle).isEmpty() || !table->Locate(cle))
            return false;
        cible->SetString(table->FieldText(question.LookUpTo));
        return true;
    } catch (const std::exception&) {
        // A table that cannot be read leaves the answer as it was.
        return false;
    }
}
