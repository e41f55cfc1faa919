#include "entry/options/membresindividu.h"

#include "entry/options/nomcourtfichier.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <QStringList>
#include <vector>

QString FichierSsQuestionnaire(const TvultarSsQuest& Q)
{
    return ChangeFileExt(Q.Nom(), QString());
}

qint32 QuestionCleSsQuest(const TvultarSsQuest& Q)
{
    const TStxSSQuest* s = Q.VoirSsQuest();
    return s != nullptr && s->QuestionIndex > 0 ? s->QuestionIndex : 1;
}

bool EstMembreDe(TvultarParam& Membres, const QString& NomCourt, qint32 Cle)
{
    const auto* clef = dynamic_cast<const TvultarVarClef*>(Membres.GetQuestion(1));
    return clef != nullptr && clef->rep.Nom == NomCourt && clef->rep.Individu == Cle;
}

namespace {

// One sub-questionnaire's records tied to the respondent by one key question.
struct MembresCle
{
    QString questionnaire; // without extension
    const TVultarQuestion* cle = nullptr;
    qint32 questionCle = 0; // display position of the key question
    qint32 ancienne = 0;    // the value the respondent's record holds on file
    qint32 nouvelle = 0;    // the value it is written with
    QList<qint32> places;   // 1-based records tied by the old value
};

QString FichierDonneesMembres(const MembresCle& m, const QString& extension)
{
    return ExtractFileName(m.questionnaire) + QLatin1Char('.') + extension;
}

QString ListePlaces(const QList<qint32>& places)
{
    QStringList l;
    for (qint32 p : places)
        l << QString::number(p);
    return l.join(QStringLiteral(", "));
}

// The sub-questionnaire's questionnaire and data file, open for reading or
// writing; raises the engine's exception when either cannot be opened.
struct FichierMembres
{
    TvultarParam param;
    TvultarSaisie saisie;

    FichierMembres(const QString& questionnaire, const QString& extension, bool ecriture)
    {
        param.SetNom(questionnaire);
        param.SetEstOuvert(true);
        if (!param.EstOuvert())
            throw Exception(QStringLiteral("Questionnaire introuvable : %1").arg(questionnaire));
        saisie.SetParam(&param);
        saisie.SetExtension(extension);
        saisie.SetReadOnly(!ecriture);
        saisie.SetOuvert(true);
        if (!saisie.Ouvert())
            throw Exception(QStringLiteral("Fichier de données inaccessible : %1").arg(saisie.NomComplet()));
    }
    TvultarVarClef* Clef() { return dynamic_cast<TvultarVarClef*>(param.GetQuestion(1)); }
};

// Gives the records `places` of `m`'s data file the key value `valeur` where
// their key cell still holds `avant`; the places written, in order.
QList<qint32> EcritCles(const MembresCle& m, const QString& extension, const QString& nomCourt,
                        const QList<qint32>& places, qint32 avant, qint32 valeur)
{
    FichierMembres f(m.questionnaire, extension, true);
    QList<qint32> ecrites;
    for (qint32 place : places) {
        if (place < 1 || place > f.saisie.NbIndividus())
            continue;
        f.saisie.SetIndividu(place);
        TvultarVarClef* clef = f.Clef();
        if (!clef || !EstMembreDe(f.param, nomCourt, avant))
            continue;
        clef->rep.Individu = valeur;
        clef->SetTypeRep(1);
        f.saisie.Enregistrer(place);
        ecrites << place;
    }
    return ecrites;
}

} // namespace

void TMembresIndividu::Retient(TvultarParam& Param)
{
    FCles.clear();
    for (qint32 i = 0; i < Param.NbQuestionsFichier(); ++i)
        if (const auto* q = dynamic_cast<const TvultarSsQuest*>(Param.QuestionFichierLue(i)))
            if (TVultarQuestion* cle = Param.GetQuestion(QuestionCleSsQuest(*q)))
                FCles.insert(cle, cle->GetAsInteger());
}

qint32 TMembresIndividu::CleLue(TvultarParam& Param, qint32 QuestionCle) const
{
    const TVultarQuestion* cle = Param.GetQuestion(QuestionCle);
    return cle ? FCles.value(cle, 0) : 0;
}

void TMembresIndividu::Stocke(TvultarParam& Param, TvultarSaisie& Saisie, qint32 Individu,
                              const std::function<void()>& Ecrit)
{
    // The groups of records, one per sub-questionnaire and key question,
    // whose key changes as far as the answers tell.
    std::vector<MembresCle> groupes;
    for (qint32 i = 0; i < Param.NbQuestionsFichier(); ++i) {
        const auto* q = dynamic_cast<const TvultarSsQuest*>(Param.QuestionFichierLue(i));
        TVultarQuestion* cle = q ? Param.GetQuestion(QuestionCleSsQuest(*q)) : nullptr;
        if (!cle)
            continue;
        const QString questionnaire = FichierSsQuestionnaire(*q);
        bool vu = false;
        for (const MembresCle& g : groupes)
            vu = vu || (g.cle == cle && g.questionnaire == questionnaire);
        const qint32 nouvelle = cle->GetAsInteger();
        if (vu || (FCles.contains(cle) && FCles.value(cle) == nouvelle))
            continue;
        MembresCle g;
        g.questionnaire = questionnaire;
        g.cle = cle;
        g.questionCle = QuestionCleSsQuest(*q);
        g.nouvelle = nouvelle;
        groupes.push_back(g);
    }
    if (groupes.empty() || Individu < 1) {
        Ecrit();
        return;
    }

    // The members are those of the record as the file holds it now.
    const QString extension = Saisie.Extension();
    {
        TvultarParam lu;
        TvultarSaisie fichier;
        lu.SetNom(Param.Nom());
        lu.SetEstOuvert(true);
        fichier.SetParam(&lu);
        fichier.SetExtension(extension);
        fichier.SetReadOnly(true);
        fichier.SetOuvert(true);
        if (!lu.EstOuvert() || !fichier.Ouvert() || Individu > fichier.NbIndividus()) {
            Ecrit();
            return;
        }
        fichier.SetIndividu(Individu);
        for (MembresCle& g : groupes) {
            const qint32 position = Param.IndexOfQuestion(g.cle);
            const TVultarQuestion* stockee = position >= 1 && position <= lu.NbQuestionsFichier()
                                                 ? lu.QuestionFichier(position - 1)
                                                 : nullptr;
            g.ancienne = stockee ? const_cast<TVultarQuestion*>(stockee)->GetAsInteger() : 0;
        }
    }
    const QString nomCourt = NomCourtFichier(Saisie.NomComplet());
    for (MembresCle& g : groupes) {
        // A respondent stored without a value has no records of its own.
        if (g.ancienne == g.nouvelle || g.ancienne <= 0)
            continue;
        // Without its questionnaire or its data file, nothing is tied.
        TvultarParam membres;
        TvultarSaisie fichier;
        membres.SetNom(g.questionnaire);
        membres.SetEstOuvert(true);
        fichier.SetParam(&membres);
        fichier.SetExtension(extension);
        if (!membres.EstOuvert() || !FileExists(fichier.NomComplet()))
            continue;
        fichier.SetReadOnly(true);
        fichier.SetOuvert(true);
        if (!fichier.Ouvert())
            throw Exception(QStringLiteral("Fichier de données inaccessible : %1").arg(fichier.NomComplet()));
        for (qint32 place = 1; place <= fichier.NbIndividus(); ++place) {
            fichier.SetIndividu(place);
            if (EstMembreDe(membres, nomCourt, g.ancienne))
                g.places << place;
        }
        if (!g.places.isEmpty() && g.nouvelle <= 0)
            throw Exception(QStringLiteral("L'individu %1 ne peut pas être enregistré sans valeur à sa "
                                           "question %2 : les enregistrements %3 du sous-questionnaire %4 "
                                           "(fichier %5) lui sont rattachés par la clé %6.")
                                .arg(Individu)
                                .arg(g.questionCle)
                                .arg(ListePlaces(g.places), ExtractFileName(g.questionnaire),
                                     FichierDonneesMembres(g, extension))
                                .arg(g.ancienne));
    }

    // Every group written, or none: a group that fails gives the others
    // their old value back.
    std::vector<QList<qint32>> ecrites(groupes.size());
    const auto remet = [&] {
        QStringList restees;
        for (size_t k = 0; k < groupes.size(); ++k) {
            if (ecrites[k].isEmpty())
                continue;
            const MembresCle& g = groupes[k];
            try {
                const QList<qint32> remises =
                    EcritCles(g, extension, nomCourt, ecrites[k], g.nouvelle, g.ancienne);
                if (remises.size() == ecrites[k].size())
                    continue;
            } catch (const Exception&) {
            }
            restees << QStringLiteral("les enregistrements %1 du fichier %2 restent sous la clé %3")
                           .arg(ListePlaces(ecrites[k]), FichierDonneesMembres(g, extension))
                           .arg(g.nouvelle);
        }
        return restees;
    };
    for (size_t k = 0; k < groupes.size(); ++k) {
        const MembresCle& g = groupes[k];
        if (g.places.isEmpty())
            continue;
        try {
            ecrites[k] = EcritCles(g, extension, nomCourt, g.places, g.ancienne, g.nouvelle);
        } catch (const Exception& e) {
            QStringList texte{QStringLiteral("Les enregistrements %1 du sous-questionnaire %2 (fichier %3) "
                                             "n'ont pas pu prendre la clé %4 de l'individu %5 : %6")
                                  .arg(ListePlaces(g.places), ExtractFileName(g.questionnaire),
                                       FichierDonneesMembres(g, extension))
                                  .arg(g.nouvelle)
                                  .arg(Individu)
                                  .arg(e.Message())};
            texte << remet();
            texte << QStringLiteral("L'individu n'est pas enregistré.");
            throw Exception(texte.join(QStringLiteral("\r\n")));
        }
    }
    try {
        Ecrit();
    } catch (const Exception& e) {
        const QStringList restees = remet();
        if (restees.isEmpty())
            throw;
        throw Exception(e.Message() + QStringLiteral("\r\n") + restees.join(QStringLiteral("\r\n")));
    } catch (...) {
        remet();
        throw;
    }
}
