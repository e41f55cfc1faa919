// The children of an element as the answers of its classic question, in
// both directions.
#include "survey/model/tobjetdv.h"

#include "base/streamio.h"
#include "questionnaire/tdekdiv.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// A classic question holds at most this many answers.
constexpr int MaxReponsesVultar = 250;

// The media of a child, when it has some: answers and question elements.
TVultarMultimedia* MultimediaDe(TObjetDV& enfant)
{
    if (auto* reponse = dynamic_cast<TDVReponse*>(&enfant))
        return &reponse->VultarMultimedia();
    if (auto* question = dynamic_cast<TObjetDVBase*>(&enfant))
        return &question->VultarMultimedia();
    return nullptr;
}

// The settings that answer i (0-based) of the classic question gives a child.
void RemplitReponse(TObjetDV& enfant, const TVultarQuestion& TVQ, int i)
{
    enfant.SetIsScoreVierge(TVQ.IsScoreVierge(i + 1));
    enfant.SetScore(i < TVQ.FLesScores.Count() ? TVQ.FLesScores.GetReel(i) : 0);
    if (auto* reponse = dynamic_cast<TDVReponse*>(&enfant); reponse && i < int(TVQ.dekDiv.size())) {
        const TDekdiv& constat = TVQ.dekDiv[size_t(i)];
        reponse->SetConstat(constat.FConstat);
        reponse->SetObservation(constat.FObservation);
        reponse->SetNiveau(constat.FNiveau);
    }
    const bool avecChemin = i < int(TVQ.ChemineR.size()) && !TVQ.ChemineR[size_t(i)].empty();
    enfant.SetBranchement(avecChemin ? TVQ.ChemineR[size_t(i)].front().ou : 0);
}

} // namespace

void TObjetDV::SetReponsesVultar(TVultarQuestion& TVQ)
{
    const QStringList reponses = TVQ.Getreponses().ToQStringList();
    // Found once for all the answers a question brings.
    TClassesObjetsDV::Factory fabrique = nullptr;
    bool fabriqueCherchee = false;
    for (int i = 0; i < reponses.size(); ++i) {
        const QString& texte = reponses[i];
        TObjetDV* enfant = nullptr;
        if (i < FFils.Count()) {
            enfant = FFils.Items(i);
            enfant->SetLibelle(texte);
            RemplitReponse(*enfant, TVQ, i);
        } else {
            // A new answer that cannot be completed is left out; the next
            // ones are still made.
            try {
                if (!fabriqueCherchee) {
                    fabrique = ClassesObjetsDV().FactoryOf(TDVReponse::StaticClassName());
                    fabriqueCherchee = true;
                }
                std::unique_ptr<TObjetDV> nouvelle = TClassesObjetsDV::CreateFrom(fabrique, FOwner, texte);
                if (!nouvelle)
                    continue;
                RemplitReponse(*nouvelle, TVQ, i);
                if (auto* reponse = dynamic_cast<TDVReponse*>(nouvelle.get());
                    reponse && i < TVQ.frepc.Count() && !TVQ.frepc[i].isEmpty())
                    reponse->SetLibelleCourt(TVQ.frepc[i]);
                enfant = nouvelle.get();
                AddChild(std::move(nouvelle));
            } catch (const std::exception&) {
                continue;
            }
        }
        if (TVultarMultimedia* media = MultimediaDe(*enfant)) {
            media->MajIndex();
            media->SetVultarQuestion(TVQ);
        }
    }
}

void TObjetDV::GenereReponsesVultar(TVultarQuestion* TVQ)
{
    if (!TVQ)
        return;
    TVQ->NumeroUnique = FNumeroUniqueDeQuestion;
    const int n = std::min(FFils.Count(), MaxReponsesVultar);
    for (int i = 0; i < n; ++i) {
        TObjetDV* enfant = FFils.Items(i);
        const QString libelle = enfant->Libelle();
        if (TrimCtl(libelle).isEmpty())
            continue;
        TVQ->FReponses.Add(libelle);
        if (enfant->IsScoreVierge()) {
            // The mark goes to the answer just written, at its place in the
            // classic question, which skipped children do not take.
            TVQ->FLesScores.Add(0);
            TVQ->SetScoreVierge(TVQ->FLesScores.Count());
        } else {
            TVQ->FLesScores.Add(enfant->Score());
        }
        TDekdiv constat;
        if (const auto* reponse = dynamic_cast<const TDVReponse*>(enfant)) {
            constat.FConstat = reponse->Constat();
            constat.FObservation = reponse->Observation();
            constat.FNiveau = static_cast<quint8>(reponse->Niveau());
        } else {
            // Other children carry no finding of their own.
            constat.FNiveau = 1;
        }
        TVQ->dekDiv.push_back(constat);
        Tchemine saut;
        saut.ou = static_cast<quint16>(enfant->Branchement());
        TVQ->ChemineR.push_back({saut});
        if (TVultarMultimedia* media = MultimediaDe(*enfant))
            media->GetVultarQuestion(*TVQ);
    }
}
