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

// Gives the key cell of each record of `g` that still holds what was written
// there the number `cible` (-1: detached, not concerned), as one change
// across the records, and notes what each holds once written; the others
// are dropped from the group. Raises the engine's exception when the change
// cannot be noted or a record cannot be written: what moved is put back.
void ReecritCles(TLignesSsQuestionnaire::TGroupe& g, qint32 cible)
{
    TMouvementCles mouvement;
    mouvement.pivotQuestionnaire = g.Enveloppe.isEmpty() ? g.Questionnaire : g.Enveloppe;
    mouvement.pivotExtension = g.Extension;
    // Not stored yet: nothing holds the number the records take.
    mouvement.pivotPlace = 0;
    TMouvementCles::Groupe m;
    m.question = -1;
    m.questionnaire = g.Questionnaire;
    m.extension = g.Extension;
    m.nomCourt = g.NomCourt;
    for (const auto& l : std::as_const(g.Lignes))
        if (l.Cle != cible)
            m.places.append({l.Place, l.Cle, l.Cle, cible});
    if (m.places.isEmpty())
        return;
    mouvement.groupes.push_back(m);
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
    const QList<qint32> laissees = mouvement.Laissees(0);
    mouvement.Termine();
    for (qsizetype i = 0; i < g.Lignes.size();) {
        auto& ligne = g.Lignes[i];
        if (laissees.contains(ligne.Place)) {
            g.Lignes.removeAt(i);
            continue;
        }
        ligne.Cle = cible;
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
        ReecritCles(g, nouvelle);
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
            ReecritCles(g, -1);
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
