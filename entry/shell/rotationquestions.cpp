#include "entry/shell/rotationquestions.h"

#include "base/melangeliste.h"
#include "platform/randomgenerator.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tlisterotation.h"

#include <algorithm>

namespace {

bool RotationEstLien(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

// Whether the display order is the file order, each question placed as a
// draw without rotation places it: then such a draw changes nothing.
bool OrdreDuFichierSansRotation(const TvultarParam& Param)
{
    const qint32 n = Param.NbQuestionsFichier();
    if (Param.NbQuestionsAffichage() != n)
        return false;
    for (qint32 i = 0; i < n; ++i) {
        const TVultarQuestion* q = Param.QuestionFichierLueVerifiee(i);
        if (q != Param.QuestionAffichageLue(i) || q->NumeroL2 != i || q->NumGr != -1)
            return false;
    }
    return true;
}

} // namespace

TPlanRotation TirerOrdreRotations(const TListeRotation& rotations, qint32 nbEcrans)
{
    TPlanRotation plan;
    qint32 g = 0;
    for (int r = 0; r < rotations.Count(); ++r) {
        const TGroupeRotation* rotation = rotations.Items(r);
        // Random insertion: every order of the groups is equally likely.
        std::vector<const TRotation*> ordre;
        for (int k = 0; k < rotation->Count(); ++k) {
            const qint32 place = Random(k + 1);
            if (place == k)
                ordre.push_back(rotation->Items(k));
            else
                ordre.insert(ordre.begin() + place, rotation->Items(k));
        }
        for (const TRotation* groupe : ordre) {
            ++g;
            std::vector<qint32> positions;
            for (qint32 n = groupe->Question_Debut; n <= groupe->Question_Fin; ++n)
                if (n >= 1 && n <= nbEcrans)
                    positions.push_back(n - 1);
            if (groupe->Melange)
                MelangeListe(positions);
            for (qint32 p : positions)
                plan.emplace_back(p, g);
        }
    }
    return plan;
}

quint8 MarqueTableauApresRotation(quint8 typeTableau, const std::vector<TVultarQuestion*>& ordre)
{
    if (typeTableau == 1)
        return 1;
    if (typeTableau != 2)
        return 0;
    for (auto it = ordre.rbegin(); it != ordre.rend(); ++it)
        if ((*it)->TypeTableau != 0)
            return (*it)->TypeTableau == 1 ? 2 : 0;
    return 0;
}

void AppliquerRotations(TvultarParam& Param, const TListeRotation& rotations)
{
    // Drawn for every respondent: a study without rotation, in the order of
    // its file, is not walked screen by screen again.
    if (rotations.Count() == 0 && OrdreDuFichierSansRotation(Param))
        return;
    const qint32 nbDefinition = Param.NbQuestionsFichier();
    std::vector<qint32> ecrans; // definition index of each screen
    for (qint32 d = 0; d < nbDefinition; ++d)
        if (!RotationEstLien(Param.QuestionFichier(d)))
            ecrans.push_back(d);
    const qint32 nbEcrans = qint32(ecrans.size());
    const TPlanRotation plan = TirerOrdreRotations(rotations, nbEcrans);

    std::vector<TVultarQuestion*> ordre;
    const auto place = [&ordre](TVultarQuestion* q, qint32 groupe) {
        q->NumeroL2 = qint32(ordre.size());
        q->NumGr = groupe;
        ordre.push_back(q);
    };
    // The linked texts right after definition index d, placed with their screen.
    const auto placeLiens = [&](qint32 d) {
        for (qint32 n = d + 1; n < nbDefinition && RotationEstLien(Param.QuestionFichier(n)); ++n)
            place(Param.QuestionFichier(n), -1);
    };

    try {
        // A screen that stays takes its own place, found by its position
        // rather than by counting definition indexes: rotated screens with
        // linked texts would otherwise shift that count between two
        // rotated positions and place a question twice.
        size_t j = 0;
        for (qint32 i = 0; i < nbEcrans; ++i) {
            const bool tournee =
                std::any_of(plan.begin(), plan.end(), [i](const auto& p) { return p.first == i; });
            const qint32 source = tournee ? ecrans[size_t(plan[j].first)] : ecrans[size_t(i)];
            TVultarQuestion* q = Param.QuestionFichier(source);
            if (tournee) {
                if (q->TypeTableau != 0)
                    q->TypeTableau = MarqueTableauApresRotation(q->TypeTableau, ordre);
                q->TypeTheme = 0;
            }
            place(q, tournee ? plan[j].second : -1);
            // Whatever the screen's first question, its linked texts go with
            // it: left behind they would vanish from the order.
            placeLiens(source);
            if (tournee && j + 1 < plan.size())
                ++j;
        }
    } catch (const std::exception&) {
        // The questions placed so far make the display order.
    }
    // Nothing rotated and the same order as before: what was worked out
    // from the order still holds.
    bool memeOrdre = plan.empty() && qint32(ordre.size()) == Param.NbQuestionsAffichage();
    for (qint32 i = 0; memeOrdre && i < qint32(ordre.size()); ++i)
        memeOrdre = ordre[size_t(i)] == Param.QuestionAffichageLue(i);
    if (!memeOrdre)
        Param.RemplaceOrdreAffichage(std::move(ordre));
}
