#pragma once
// Studies whose formula, answer jump and display condition name questions
// after something the document numbers otherwise than data entry: nothing,
// identifiers, a program question, a key variable, a text and its folded
// "{LINK}", a closed question and a "{LINK}", a sub-questionnaire call.
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/conversion/questionnairesessai.h"

#include <memory>
#include <vector>

namespace etudesreferences {

inline QString TitreDe(const TVultarQuestion* q)
{
    if (!q)
        return QStringLiteral("<aucune>");
    QString t = const_cast<TVultarQuestion*>(q)->FTitre.Text();
    t.remove(QStringLiteral("\r\n"));
    return t.trimmed();
}

template <class Q> std::unique_ptr<Q> Titree(const QString& titre)
{
    auto q = New<Q>();
    q->FTitre.Add(titre);
    return q;
}

// The questions before the ones named, and how many screens data entry
// numbers before "Age"; `entre`: an identifier stands between "Age" and
// "Enfants" instead.
struct Forme
{
    const char* nom;
    int ecransAvant;
    bool entre = false;
    bool sousQuestionnaire = false;
};

inline const Forme Formes[] = {
    {"nothing", 0},
    {"an identifier", 1},
    {"two identifiers", 2},
    {"an identifier between two named questions", 0, true},
    {"a program question", 1},
    {"a key variable", 1},
    {"a text and its folded {LINK}", 1},
    {"a closed question and a {LINK}", 1},
    {"a sub-questionnaire call", 1, false, true},
};

inline std::vector<std::unique_ptr<TVultarQuestion>> Prefixe(const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    const QString nom = QString::fromUtf8(f.nom);
    if (nom == QStringLiteral("an identifier")) {
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    } else if (nom == QStringLiteral("two identifiers")) {
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant bis")));
    } else if (nom == QStringLiteral("a program question")) {
        v.push_back(Titree<TvultarProg>(QStringLiteral("Programme")));
    } else if (nom == QStringLiteral("a key variable")) {
        v.push_back(Titree<TvultarVarClef>(QStringLiteral("Clef")));
    } else if (nom == QStringLiteral("a text and its folded {LINK}")) {
        v.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
    } else if (nom == QStringLiteral("a closed question and a {LINK}")) {
        v.push_back(QualiEssai(QStringLiteral("Couleur"), 1));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
    } else if (f.sousQuestionnaire) {
        auto appel = Titree<TvultarSsQuest>(QStringLiteral("Ménage"));
        appel->SetNom(QStringLiteral("membre.p"));
        appel->SetRepetition(3);
        v.push_back(std::move(appel));
    }
    return v;
}

// Age, [identifier], Enfants, Fume (its "Non" goes to Fin), Detail (asked
// when Age > 50, else the route goes on after it), Calcul = Age + Enfants
// x 10, Fin.
inline void EcritEtude(const QString& fichier, const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v = Prefixe(f);
    const qint32 age = f.ecransAvant + 1;
    const qint32 enfants = age + (f.entre ? 2 : 1);
    const qint32 fume = enfants + 1, detail = fume + 1, calcul = detail + 1, fin = calcul + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    if (f.entre)
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Enfants")));
    auto fumeur = QualiEssai(QStringLiteral("Fume"), 1);
    fumeur->ChemineR.resize(2);
    fumeur->ChemineR[1].push_back(Tchemine{quint16(fin), ' '});
    v.push_back(std::move(fumeur));
    auto detailQ = Titree<TvultarQuanti>(QStringLiteral("Detail"));
    auto condition = std::make_unique<TStxConditionnel>();
    condition->Formule = QStringLiteral("Q%1>50").arg(age);
    condition->Suite = detail;
    detailQ->AjouteStx(0, std::move(condition));
    v.push_back(std::move(detailQ));
    auto calculQ = Titree<TvultarCalcul>(QStringLiteral("Calcul"));
    calculQ->SetFormule(QStringLiteral("V%1+V%2*10").arg(age).arg(enfants));
    v.push_back(std::move(calculQ));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v));
}

// The member questionnaire a call names: its key variable, an identifier,
// its age and a formula on it.
inline void EcritMembre(const QString& fichier)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    v.push_back(Titree<TvultarVarClef>(QStringLiteral("Membre")));
    v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant du membre")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age du membre")));
    auto double_ = Titree<TvultarCalcul>(QStringLiteral("Double"));
    double_->SetFormule(QStringLiteral("V3*2"));
    v.push_back(std::move(double_));
    EcrireQuestionnaire(fichier, std::move(v));
}

} // namespace etudesreferences
