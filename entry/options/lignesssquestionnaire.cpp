#include "entry/options/lignesssquestionnaire.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "respondents/tmouvementcles.h"

#include <algorithm>
#include <QFileInfo>

namespace {

QString NomSsQuestionnaire(const TLignesSsQuestionnaire::TGroupe& g)
{
    return ExtractFileName(g.Questionnaire);
}

QString FichierDonnees(const TLignesSsQuestionnaire::TGroupe& g)
{
    return ExtractFileName(g.Questionnaire) + QLatin1Char('.') + g.Extension;
}

// Whether the records of `h` follow the key cell of the records of `g`: a
// level whose key is its enclosing questionnaire's first question (the key
// cell, the number of the record above it) carries the same number as the
// records of `g`, whose questionnaire encloses it.
bool SuitCleDe(const TLignesSsQuestionnaire::TGroupe& h, const TLignesSsQuestionnaire::TGroupe& g)
{
    return h.QuestionCle == 1 && h.Niveau == g.Niveau + 1 && h.Extension == g.Extension &&
           ExtractFileName(h.Enveloppe).compare(ExtractFileName(g.Questionnaire), Qt::CaseInsensitive) == 0;
}

// `g` and the groups of `groupes` that follow its key cell, level after
// level, `g` first.
std::vector<TLignesSsQuestionnaire::TGroupe*>
AvecSuivants(std::vector<TLignesSsQuestionnaire::TGroupe>& groupes, TLignesSsQuestionnaire::TGroupe& g)
{
    std::vector<TLignesSsQuestionnaire::TGroupe*> l{&g};
    for (size_t i = 0; i < l.size(); ++i)
        for (TLignesSsQuestionnaire::TGroupe& h : groupes)
            if (SuitCleDe(h, *l[i]) && std::find(l.begin(), l.end(), &h) == l.end())
                l.push_back(&h);
    return l;
}

// Gives the key cell of each record of `groupes` that still holds what was
// written there the number `cible` (-1: detached, not concerned), as one
// change across the records and their files (the first group's members and
// the levels that follow their key cell), and notes what each holds once
// written; the others are dropped from their group. Raises the engine's
// exception when the change cannot be noted or a record cannot be written:
// what moved is put back.
void ReecritCles(const std::vector<TLignesSsQuestionnaire::TGroupe*>& groupes, qint32 cible)
{
    TMouvementCles mouvement;
    const TLignesSsQuestionnaire::TGroupe& premier = *groupes.front();
    mouvement.pivotQuestionnaire = premier.Enveloppe.isEmpty() ? premier.Questionnaire : premier.Enveloppe;
    mouvement.pivotExtension = premier.Extension;
    // Not stored yet: nothing holds the number the records take.
    mouvement.pivotPlace = 0;
    std::vector<TLignesSsQuestionnaire::TGroupe*> bougent;
    for (TLignesSsQuestionnaire::TGroupe* g : groupes) {
        TMouvementCles::Groupe m;
        m.question = -1;
        m.questionnaire = g->Questionnaire;
        m.extension = g->Extension;
        m.nomCourt = g->NomCourt;
        for (const auto& l : std::as_const(g->Lignes))
            if (l.Cle != cible)
                m.places.append({l.Place, l.Cle, l.Cle, cible});
        if (m.places.isEmpty())
            continue;
        mouvement.groupes.push_back(m);
        bougent.push_back(g);
    }
    if (bougent.empty())
        return;
    mouvement.Ecrit();
    try {
        mouvement.Avance();
    } catch (const Exception& e) {
        QStringList texte{e.Message()};
        texte << mouvement.Recule();
        if (!mouvement.Termine())
            texte << QStringLiteral("Le déplacement reste noté (%1) : il sera achevé à la prochaine "
                                    "ouverture du fichier pour la saisie.")
                         .arg(QFileInfo(mouvement.Chemin()).fileName());
        throw Exception(texte.join(QStringLiteral("\r\n")));
    }
    std::vector<QList<qint32>> laissees;
    for (size_t k = 0; k < bougent.size(); ++k)
        laissees.push_back(mouvement.Laissees(k));
    mouvement.Termine();
    for (size_t k = 0; k < bougent.size(); ++k) {
        QList<TLignesSsQuestionnaire::TGroupe::TLigne>& lignes = bougent[k]->Lignes;
        for (qsizetype i = 0; i < lignes.size();) {
            auto& ligne = lignes[i];
            if (laissees[k].contains(ligne.Place)) {
                lignes.removeAt(i);
                continue;
            }
            ligne.Cle = cible;
            ++i;
        }
    }
}

} // namespace

bool TLignesSsQuestionnaire::Note(const TGroupe& Groupe, qint32 Place, qint32 Cle, bool Ajout)
{
    auto g = std::find_if(FGroupes.begin(), FGroupes.end(), [&](const TGroupe& e) {
        return e.Niveau == Groupe.Niveau && e.Questionnaire == Groupe.Questionnaire &&
               e.Extension == Groupe.Extension && e.NomCourt == Groupe.NomCourt;
    });
    if (!Ajout &&
        (g == FGroupes.end() || std::none_of(g->Lignes.cbegin(), g->Lignes.cend(),
                                             [&](const TGroupe::TLigne& l) { return l.Place == Place; })))
        return false;
    if (g == FGroupes.end()) {
        FGroupes.push_back(Groupe);
        g = FGroupes.end() - 1;
        g->Lignes.clear();
    }
    g->QuestionCle = Groupe.QuestionCle;
    for (TGroupe::TLigne& l : g->Lignes)
        if (l.Place == Place) {
            l.Cle = Cle;
            return true;
        }
    g->Lignes.append({Place, Cle});
    return true;
}

void TLignesSsQuestionnaire::Suit(qint32 Niveau, const std::function<qint32(qint32)>& cle)
{
    for (TGroupe& g : FGroupes) {
        if (g.Niveau != Niveau)
            continue;
        const qint32 nouvelle = cle(g.QuestionCle);
        // A key without a value would tie the records to every respondent
        // left without one: they wait for a value.
        // The levels that follow the records' key cell carry the same
        // number: they move with them, in the same change.
        const std::vector<TGroupe*> groupes = AvecSuivants(FGroupes, g);
        if (nouvelle <= 0 || std::all_of(groupes.cbegin(), groupes.cend(), [&](const TGroupe* e) {
                return std::all_of(e->Lignes.cbegin(), e->Lignes.cend(),
                                   [&](const auto& l) { return l.Cle == nouvelle; });
            }))
            continue;
        ReecritCles(groupes, nouvelle);
    }
}

QStringList TLignesSsQuestionnaire::Detache()
{
    // Each group with the levels that follow its key cell, as one change:
    // a level left under the number would wait for the next record typed
    // with it.
    std::vector<bool> suivant(FGroupes.size(), false);
    for (size_t i = 0; i < FGroupes.size(); ++i)
        for (const TGroupe& g : FGroupes)
            suivant[i] = suivant[i] || (&g != &FGroupes[i] && SuitCleDe(FGroupes[i], g));
    QStringList lignes;
    for (size_t i = 0; i < FGroupes.size(); ++i) {
        if (suivant[i])
            continue;
        const std::vector<TGroupe*> groupes = AvecSuivants(FGroupes, FGroupes[i]);
        std::vector<QStringList> cles;
        std::vector<qsizetype> nombres;
        for (const TGroupe* g : groupes) {
            QStringList c;
            for (const TGroupe::TLigne& l : g->Lignes)
                if (!c.contains(QString::number(l.Cle)))
                    c << QString::number(l.Cle);
            cles.push_back(c);
            nombres.push_back(g->Lignes.size());
        }
        QString erreur;
        try {
            ReecritCles(groupes, -1);
        } catch (const Exception& e) {
            erreur = e.Message();
        }
        for (size_t k = 0; k < groupes.size(); ++k) {
            const TGroupe& g = *groupes[k];
            if (nombres[k] == 0)
                continue;
            if (!erreur.isEmpty())
                lignes << QStringLiteral(
                              "%1 enregistrement(s) du sous-questionnaire %2 restent sous la clé %3 : %4")
                              .arg(nombres[k])
                              .arg(NomSsQuestionnaire(g), cles[k].join(QStringLiteral(", ")), erreur);
            else if (!g.Lignes.isEmpty())
                lignes << QStringLiteral(
                              "%1 enregistrement(s) du sous-questionnaire %2 (clé %3) ne sont plus "
                              "rattachés à aucun individu ; ils restent dans le fichier %4.")
                              .arg(g.Lignes.size())
                              .arg(NomSsQuestionnaire(g), cles[k].join(QStringLiteral(", ")),
                                   FichierDonnees(g));
        }
    }
    FGroupes.clear();
    return lignes;
}

QStringList TLignesSsQuestionnaire::ADetacher() const
{
    QStringList lignes;
    for (const TGroupe& g : FGroupes) {
        if (g.Lignes.isEmpty())
            continue;
        QStringList cles;
        for (const TGroupe::TLigne& l : g.Lignes)
            if (!cles.contains(QString::number(l.Cle)))
                cles << QString::number(l.Cle);
        lignes << QStringLiteral("%1 enregistrement(s) déjà saisi(s) du sous-questionnaire %2 (clé %3) ne "
                                 "seront plus rattachés à aucun individu ; ils resteront dans le fichier %4.")
                      .arg(g.Lignes.size())
                      .arg(NomSsQuestionnaire(g), cles.join(QStringLiteral(", ")), FichierDonnees(g));
    }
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

void TLignesSsQuestionnaire::Oublie(qint32 Niveau, bool Suivi)
{
    // The records of a level that follows the key cell of the record just
    // stored carry the number of the record above it: while that record is
    // followed, so are they, with it.
    std::vector<bool> garde(FGroupes.size(), false);
    for (qint32 n = Niveau; Suivi && Niveau > 0 && n <= Niveau + 64; ++n)
        for (size_t i = 0; i < FGroupes.size(); ++i) {
            const TGroupe& h = FGroupes[i];
            if (h.Niveau != n || h.QuestionCle != 1)
                continue;
            if (n == Niveau)
                garde[i] = true;
            for (size_t j = 0; j < FGroupes.size() && !garde[i]; ++j)
                garde[i] = garde[j] && SuitCleDe(h, FGroupes[j]);
        }
    std::vector<TGroupe> restent;
    for (size_t i = 0; i < FGroupes.size(); ++i)
        if (FGroupes[i].Niveau < Niveau || garde[i])
            restent.push_back(std::move(FGroupes[i]));
    FGroupes = std::move(restent);
}
