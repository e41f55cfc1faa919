#include "entry/shell/recalculindividus.h"

#include "entry/options/calculsignale.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <vector>

namespace {

bool RecalculEstLien(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

// The switch of computed questions, put back however the walk ends.
class RecalculCalculsActifs
{
public:
    explicit RecalculCalculsActifs(TvultarParam& p) : FParam(p), FAvant(p.FaitCalcul())
    {
        p.SetFaitCalcul(true);
    }
    ~RecalculCalculsActifs() { FParam.SetFaitCalcul(FAvant); }
    RecalculCalculsActifs(const RecalculCalculsActifs&) = delete;
    RecalculCalculsActifs& operator=(const RecalculCalculsActifs&) = delete;

private:
    TvultarParam& FParam;
    bool FAvant;
};

void RecalculRouvre(TvultarSaisie& saisie, bool lectureSeule)
{
    saisie.SetOuvert(false);
    saisie.SetReadOnly(lectureSeule);
    saisie.SetOuvert(true);
}

} // namespace

qint32 RecalculerIndividus(TvultarSaisie& Saisie, TDlgPatientez* Patientez, const TOnBoucleIndividu& OnBoucle)
{
    TvultarParam& param = *Saisie.Param();
    RecalculRouvre(Saisie, false);
    qint32 gardes = 0;
    {
        RecalculCalculsActifs calculs(param);
        const qint32 nbIndividus = Saisie.NbIndividus();
        for (qint32 r = 1; r <= nbIndividus; ++r) {
            if (Patientez != nullptr && Patientez->Meter != nullptr)
                Patientez->Progresse(Patientez->Meter->LAValeur() + 1);
            Saisie.SetIndividu(r);

            const qint32 nbQuestions = param.NBChamps();
            std::vector<qint32> route;
            bool boucle = false;
            qint32 q = 1;
            if (q <= nbQuestions)
                route.push_back(q);
            while (q <= nbQuestions) {
                CalculeEtSignale(param, q);
                q = param.QSuivante(q);
                if (std::find(route.begin(), route.end(), q) != route.end()) {
                    boucle = true;
                    if (OnBoucle)
                        OnBoucle(r);
                    break;
                }
                route.push_back(q);
            }

            if (!boucle) {
                for (qint32 i = 1; i <= nbQuestions; ++i) {
                    TVultarQuestion* question = param.GetQuestion(i);
                    const bool surRoute = std::find(route.begin(), route.end(), i) != route.end();
                    if (!surRoute && RecalculEstLien(question)) {
                        // Follows the screen it continues, never newly set; a
                        // linked text in first place has nothing to follow.
                        TVultarQuestion* avant = i > 1 ? param.GetQuestion(i - 1) : nullptr;
                        question->Setnc(avant != nullptr && avant->Nc() && question->Nc());
                    } else if (!surRoute) {
                        question->SetNSP(false);
                        question->Setnc(true);
                    } else if (question->Nc()) {
                        question->Setnc(false);
                        question->SetNSP(true);
                    }
                }
            }
            Saisie.Enregistrer(r);
            for (qint32 i = 1; i <= nbQuestions; ++i)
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
