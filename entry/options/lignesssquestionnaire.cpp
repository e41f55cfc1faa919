#include "entry/options/lignesssquestionnaire.h"

#include "entry/options/membresindividu.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/ouverturedonnees.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>

namespace {

QString NomSsQuestionnaire(const TLignesSsQuestionnaire::TGroupe& g)
{
    return ExtractFileName(g.Questionnaire);
}

QString FichierDonnees(const TLignesSsQuestionnaire::TGroupe& g)
{
    return ExtractFileName(g.Questionnaire) + QLatin1Char('.') + g.Extension;
}

// Rewrites the key cell of each record of `g` that still holds what was
// written there, as `change` sets it (false: left as it is), and notes the
// key it holds once written; the others are dropped from the group. Raises the engine's exception when the
// file cannot be opened for writing or a record cannot be written back.
void ReecritCles(
    TLignesSsQuestionnaire::TGroupe& g,
    const std::function<bool(TvultarVarClef& clef, TLignesSsQuestionnaire::TGroupe::TLigne&)>& change)
{
    TvultarParam param;
    TvultarSaisie saisie;
    OuvreDonneesEnEcriture(param, saisie, g.Questionnaire, g.Extension);
    for (qsizetype i = 0; i < g.Lignes.size();) {
        auto& ligne = g.Lignes[i];
        bool notre = ligne.Place >= 1 && ligne.Place <= saisie.NbIndividus();
        TvultarVarClef* clef = nullptr;
        if (notre) {
            saisie.SetIndividu(ligne.Place);
            clef = dynamic_cast<TvultarVarClef*>(param.GetQuestion(1));
            notre = clef != nullptr && EstMembreDe(param, g.NomCourt, ligne.Cle);
        }
        if (!notre) {
            g.Lignes.removeAt(i);
            continue;
        }
        if (change(*clef, ligne)) {
            saisie.Enregistrer(ligne.Place);
            ligne.Cle = clef->rep.Individu;
        }
        ++i;
    }
}

} // namespace

void TLignesSsQuestionnaire::Note(const TGroupe& Groupe, qint32 Place, qint32 Cle, bool Ajout)
{
    auto g = std::find_if(FGroupes.begin(), FGroupes.end(), [&](const TGroupe& e) {
        return e.Niveau == Groupe.Niveau && e.Questionnaire == Groupe.Questionnaire &&
               e.Extension == Groupe.Extension && e.NomCourt == Groupe.NomCourt;
    });
    if (!Ajout &&
        (g == FGroupes.end() || std::none_of(g->Lignes.cbegin(), g->Lignes.cend(),
                                             [&](const TGroupe::TLigne& l) { return l.Place == Place; })))
        return;
    if (g == FGroupes.end()) {
        FGroupes.push_back(Groupe);
        g = FGroupes.end() - 1;
        g->Lignes.clear();
    }
    g->QuestionCle = Groupe.QuestionCle;
    for (TGroupe::TLigne& l : g->Lignes)
        if (l.Place == Place) {
            l.Cle = Cle;
            return;
        }
    g->Lignes.append({Place, Cle});
}

void TLignesSsQuestionnaire::Suit(qint32 Niveau, const std::function<qint32(qint32)>& cle)
{
    for (TGroupe& g : FGroupes) {
        if (g.Niveau != Niveau)
            continue;
        const qint32 nouvelle = cle(g.QuestionCle);
        // A key without a value would tie the records to every respondent
        // left without one: they wait for a value.
        if (nouvelle <= 0 ||
            std::all_of(g.Lignes.cbegin(), g.Lignes.cend(), [&](const auto& l) { return l.Cle == nouvelle; }))
            continue;
        ReecritCles(g, [&](TvultarVarClef& clef, TGroupe::TLigne& ligne) {
            if (ligne.Cle == nouvelle)
                return false;
            clef.rep.Individu = nouvelle;
            clef.SetTypeRep(1);
            return true;
        });
    }
}

QStringList TLignesSsQuestionnaire::Detache()
{
    QStringList lignes;
    for (TGroupe& g : FGroupes) {
        if (g.Lignes.isEmpty())
            continue;
        QStringList cles;
        for (const TGroupe::TLigne& l : g.Lignes)
            if (!cles.contains(QString::number(l.Cle)))
                cles << QString::number(l.Cle);
        const qsizetype n = g.Lignes.size();
        try {
            ReecritCles(g, [](TvultarVarClef& clef, TGroupe::TLigne&) {
                clef.Setnc(true);
                return true;
            });
            if (!g.Lignes.isEmpty())
                lignes << QStringLiteral(
                              "%1 enregistrement(s) du sous-questionnaire %2 (clé %3) ne sont plus "
                              "rattachés à aucun individu ; ils restent dans le fichier %4.")
                              .arg(g.Lignes.size())
                              .arg(NomSsQuestionnaire(g), cles.join(QStringLiteral(", ")), FichierDonnees(g));
        } catch (const Exception& e) {
            lignes << QStringLiteral(
                          "%1 enregistrement(s) du sous-questionnaire %2 restent sous la clé %3 : %4")
                          .arg(n)
                          .arg(NomSsQuestionnaire(g), cles.join(QStringLiteral(", ")), e.Message());
        }
    }
    FGroupes.clear();
    return lignes;
}

QStringList TLignesSsQuestionnaire::Decales(qint32 Niveau, const std::function<qint32(qint32)>& cle) const
{
    QStringList lignes;
    for (const TGroupe& g : FGroupes) {
        if (g.Niveau != Niveau)
            continue;
        const qint32 actuelle = cle(g.QuestionCle);
        QStringList cles;
        qint32 n = 0;
        for (const TGroupe::TLigne& l : g.Lignes)
            if (l.Cle != actuelle) {
                ++n;
                if (!cles.contains(QString::number(l.Cle)))
                    cles << QString::number(l.Cle);
            }
        if (n > 0)
            lignes << QStringLiteral("%1 enregistrement(s) du sous-questionnaire %2 restent sous la clé %3.")
                          .arg(n)
                          .arg(NomSsQuestionnaire(g), cles.join(QStringLiteral(", ")));
    }
    return lignes;
}

void TLignesSsQuestionnaire::Oublie(qint32 Niveau)
{
    std::erase_if(FGroupes, [&](const TGroupe& g) { return g.Niveau >= Niveau; });
}
