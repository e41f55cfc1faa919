/*
 * Recomputes the stored respondents in two passes over the data file, then words the result for
 * the operator. The first pass reads each record to collect answers held off the route, so that
 * one question settles them all; the second stores each respondent again and compares the record
 * before and after. Both load a respondent into the same shared questionnaire, so each step works
 * on the one loaded last. The file is reopened writable before the passes and read-only after
 * them.
 */
#include "entry/shell/recalculindividus.h"

#include "entry/options/calculsignale.h"
#include "entry/options/tindividucorrige.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "platform/messagebox.h"
#include "respondents/tvultarsaisie.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The switch of computed questions, put back however the walk ends.
class RecalculCalculsActifs
{
public:
    // FAvant is initialised before the body turns the switch on, so it holds the caller's setting
    // and not the new one.
    explicit RecalculCalculsActifs(TvultarParam& p) : FParam(p), FAvant(p.FaitCalcul())
    {
        p.SetFaitCalcul(true);
    }
    ~RecalculCalculsActifs() { FParam.SetFaitCalcul(FAvant); }
    // A copy would restore the switch a second time, at its own destruction, hence no copying.
    RecalculCalculsActifs(const RecalculCalculsActifs&) = delete;
    RecalculCalculsActifs& operator=(const RecalculCalculsActifs&) = delete;

private:
    TvultarParam& FParam;
    bool FAvant;
};

void RecalculRouvre(TvultarSaisie& saisie, bool lectureSeule)
{
    // The mode is set between closing and reopening, so that the file opens in the mode asked.
    saisie.SetOuvert(false);
    saisie.SetReadOnly(lectureSeule);
    saisie.SetOuvert(true);
}

} // namespace

QString TexteBilanRecalcul(const TBilanRecalcul& Bilan, bool Interrompu)
{
    const QString debut =
        Interrompu ? QStringLiteral("Recalcul interrompu : ") : QStringLiteral("Recalcul terminé : ");
    if (Bilan.Cellules == 0)
        return debut + QStringLiteral("aucune valeur enregistrée n'a changé.");
    // Beyond 20 questions the rest is just counted: with 23, the list names the first 20 and ends
    // with "et 3 autres".
    constexpr size_t kNommees = 20;
    QStringList questions;
    for (size_t i = 0; i < Bilan.Questions.size() && i < kNommees; ++i)
        questions << QStringLiteral("Q%1").arg(Bilan.Questions[i]);
    if (Bilan.Questions.size() > kNommees)
        questions << QStringLiteral("et %1 autres").arg(Bilan.Questions.size() - kNommees);
    return debut + QStringLiteral("%1 valeur(s) enregistrée(s) ont changé, chez %2 individu(s) (%3).")
                       .arg(Bilan.Cellules)
                       .arg(Bilan.Individus)
                       .arg(questions.join(QStringLiteral(", ")));
}

qint32 RecalculerIndividus(TvultarSaisie& Saisie, TDlgPatientez* Patientez, const TOnBoucleIndividu& OnBoucle,
                           TBilanRecalcul* Bilan)
{
    TvultarParam& param = *Saisie.Param();
    RecalculRouvre(Saisie, false);
    qint32 gardes = 0;
    {
        // Lives until the end of this block, so the switch is back to its former value before the
        // file is reopened read-only.
        RecalculCalculsActifs calculs(param);
        const qint32 nbIndividus = Saisie.NbIndividus();
        TIndividuCorrige corrige;
        corrige.SetRenouvelleCalculs(true);
        // Which stored cells the store of respondent r changed, from the
        // record as read and as written, cell by cell of the layout.
        std::vector<bool> questionsChangees(size_t(param.NbQuestionsFichier()), false);
        // Adds one respondent's changes to the bilan. questionsChangees is indexed by cell and
        // kept across respondents, so a question already known to have changed raises the cell
        // count without touching the question list.
        const auto compte = [&](const QByteArray& avant, const QByteArray& apres) {
            if (Bilan == nullptr || avant.isEmpty() || apres.isEmpty())
                return;
            const std::vector<QByteArray> lues = param.CellulesFiche(avant);
            const std::vector<QByteArray> ecrites = param.CellulesFiche(apres);
            qint64 n = 0;
            bool nouvelle = false;
            for (size_t i = 0; i < lues.size() && i < ecrites.size(); ++i)
                if (lues[i] != ecrites[i]) {
                    ++n;
                    nouvelle = nouvelle || !questionsChangees[i];
                    questionsChangees[i] = true;
                }
            Bilan->Cellules += n;
            Bilan->Individus += n > 0 ? 1 : 0;
            if (!nouvelle)
                return;
            // Rebuilt from scratch by walking the display order, which keeps the positions
            // ascending, and done as soon as a new question changes, so the list is up to date if
            // an error stops the walk later. IndexOfQuestion is used as counting from 1, hence the
            // i - 1.
            Bilan->Questions.clear();
            for (qint32 k = 1; k <= param.NbQuestionsAffichage(); ++k) {
                const qint32 i = param.IndexOfQuestion(param.QuestionAffichage(k - 1));
                if (i >= 1 && size_t(i) <= questionsChangees.size() && questionsChangees[size_t(i - 1)])
                    Bilan->Questions.push_back(k);
            }
        };
        const auto lit = [&](qint32 r, bool route) {
            // Passing through 0 makes the number change even when r is already the current
            // respondent, as in the looping branch below, which loads the same r twice.
            Saisie.SetIndividu(0);
            Saisie.SetIndividu(r);
            corrige.Commence(param, r, route);
        };
        // The answers records hold off their own route are the operator's to
        // clear: asked once, before anything is written.
        std::vector<qint32> individus;
        std::vector<qint32> questions;
        for (qint32 r = 1; r <= nbIndividus; ++r) {
            lit(r, true);
            const std::vector<qint32> hors = corrige.HorsParcours(param);
            // Records whose route loops stay out of the question: the second pass does not hand
            // them the operator's answer.
            if (param.RouteEnBoucle() || hors.empty())
                continue;
            individus.push_back(r);
            questions.insert(questions.end(), hors.begin(), hors.end());
        }
        // Several respondents can bring the same question, and std::unique drops adjacent
        // duplicates only, so the sort has to come first.
        std::sort(questions.begin(), questions.end());
        questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
        // With no respondent concerned the box is not shown and nothing is cleared. "No" is the
        // default button, so a plain Enter keeps the answers.
        const bool effacer =
            !individus.empty() &&
            ShowMessageBox(TIndividuCorrige::QuestionHorsParcours(individus, questions), SCaptionSaisie,
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;

        for (qint32 r = 1; r <= nbIndividus; ++r) {
            if (Patientez != nullptr && Patientez->Meter != nullptr)
                Patientez->Progresse(Patientez->Meter->LAValeur() + 1);
            lit(r, true);
            // Taken before the store, since compte needs the record as it was read to set against
            // the one written.
            const QByteArray avant = corrige.FicheStockee();
            if (!param.RouteEnBoucle()) {
                // The one route of every mode: the record stored as the
                // end of a respondent would store it, every cell whose
                // answer stays keeping its bytes.
                corrige.SetEffacer(effacer);
                corrige.Stocke(param, Saisie);
            } else {
                // A route that turns round is the operator's to mend: only
                // the computed questions it reaches are renewed.
                if (OnBoucle)
                    OnBoucle(r);
                lit(r, false);
                std::vector<bool> vues(size_t(param.NBChamps()) + 2, false);
                // Follows the route from question 1 until it leaves 1..NBChamps or meets a
                // question already seen. A route 1, 4, 7, 4 computes 1, 4 and 7, then stops;
                // without vues it would never end.
                for (qint32 q = 1; q >= 1 && q <= param.NBChamps() && !vues[size_t(q)];
                     q = param.QSuivante(q)) {
                    vues[size_t(q)] = true;
                    CalculeEtSignale(param, q);
                }
                corrige.Ecrit(param, Saisie);
            }
            compte(avant, corrige.FicheStockee());
            // The break counts a respondent once, however many of its computed questions kept
            // their value.
            for (qint32 i = 1; i <= param.NBChamps(); ++i)
                if (auto* calcul = dynamic_cast<TvultarCalcul*>(param.GetQuestion(i));
                    calcul != nullptr && calcul->ValeurGardee()) {
                    ++gardes;
                    break;
                }
        }
    }
    RecalculRouvre(Saisie, true);
    return gardes;
}
