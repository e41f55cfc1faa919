#pragma once
// The studies the conversion road is tried on: a classic questionnaire of
// three to nine questions drawn from every kind the road must carry, with
// the shapes at its edges (closed questions of more than 250 labels or with
// a label twice, with every option of a closed question, runs of linked
// text cells, texts wider than a short string, identifier, key-variable and
// program questions), written in the version asked for and answered by a
// few respondents, who add answers of their own to enrichable questions.
#include "platform/tguid.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"

#include <memory>
#include <QString>
#include <random>

namespace etudesroute {

inline std::unique_ptr<TvultarParam> OuvreQuestionnaire(const QString& chemin)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(chemin);
    prm->SetGereStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

class Generateur
{
public:
    explicit Generateur(quint32 graine) : FAlea(graine) {}

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAlea); }
    bool Pile(int pourcent = 50) { return Entre(1, 100) <= pourcent; }

    QString Mot(int longueur)
    {
        static const QString lettres = QStringLiteral("abcdeéfghijklmnopqrstuvwxyzAÀBCÇDE ");
        QString mot;
        for (int i = 0; i < longueur; ++i)
            mot.append(lettres.at(Entre(0, int(lettres.size()) - 1)));
        return mot.trimmed().isEmpty() ? QStringLiteral("x") : mot;
    }

    // Some questions carry help lines: they must come back.
    void Commun(TVultarQuestion& q, const QString& titre)
    {
        q.FTitre.Add(titre);
        if (Pile(30))
            for (int i = Entre(1, 3); i > 0; --i)
                q.FenAide.Add(Mot(Entre(3, 20)));
    }

    // Every option of a closed question: one answer, a limit, or as many
    // answers as labels (what the document writes for unlimited answers);
    // enrichment, order, rotation and ranking each on or off; a minimum
    // number of answers and a compulsory answer in its entry settings.
    std::unique_ptr<TvultarQuali> Quali(int version, int n)
    {
        auto q = New<TvultarQuali>();
        Commun(*q, QStringLiteral("Choix %1").arg(n));
        int labels = Entre(2, 8);
        const int forme = Entre(1, 10);
        if (forme == 1) {
            // More labels than the document carries; from 256 on, codes of
            // the new layout take 4 bytes.
            labels = version > 22 ? Entre(251, 300) : Entre(251, 253);
        }
        for (int i = 1; i <= labels; ++i)
            q->FReponses.Add(QStringLiteral("R%1 %2").arg(i).arg(Mot(Entre(1, 6))));
        if (forme == 2 && labels >= 3) {
            // The same label twice, in another case.
            q->FReponses.Put(2, q->FReponses.Strings(0).toUpper());
        }
        if (forme == 3) {
            // A closed question the document turns into a transition.
            q->NbrRep = 0;
            q->Enrichie = q->rotation = q->classement = q->Ordonne = true;
            return q;
        }
        switch (Entre(1, 3)) {
        case 1:
            q->NbrRep = 1;
            break;
        case 2:
            q->NbrRep = quint8(Entre(2, qMax(2, qMin(labels, 5))));
            break;
        default:
            q->NbrRep = quint8(qMin(labels, 255));
            break;
        }
        // The four flags all on in one case of five, else each on its own.
        const bool tous = Pile(20);
        q->Enrichie = tous || Pile(30);
        q->Ordonne = tous || Pile(30);
        q->rotation = tous || Pile(30);
        q->classement = tous || Pile(30);
        if (Pile(40)) {
            auto reglages = std::make_unique<TStxQuali>(0);
            reglages->Obligatoire = Pile();
            reglages->Min = Pile() ? 0 : Entre(1, qMax(1, int(q->NbrRep)));
            q->AjouteStx(0, std::move(reglages));
        }
        return q;
    }

    std::unique_ptr<TvultarTexte> Texte(int version, const QString& titre)
    {
        auto q = New<TvultarTexte>();
        Commun(*q, titre);
        q->NbrRep = 1;
        q->Champ = Entre(1, 60);
        if (Pile(12))
            q->Champ = version > 22 ? Entre(255, 320) : 255;
        return q;
    }

    void Question(TvultarParam& prm, int version, int n)
    {
        const int genre = Entre(1, 15);
        switch (genre) {
        case 1:
        case 2:
            prm.AjouteVraiChamps(Quali(version, n));
            break;
        case 3: {
            auto q = New<TvultarQuanti>();
            Commun(*q, QStringLiteral("Nombre %1").arg(n));
            q->Min = 0;
            q->max = 100000;
            q->NbrCar = quint8(Entre(1, 9));
            q->Decimal = quint8(Entre(0, 2));
            q->MajFormat();
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 4:
            prm.AjouteVraiChamps(Texte(version, QStringLiteral("Texte %1").arg(n)));
            break;
        case 5: {
            // A run of linked text questions: one field on screen, several
            // cells in the record.
            prm.AjouteVraiChamps(Texte(version, QStringLiteral("Adresse %1").arg(n)));
            for (int i = Entre(1, 3); i > 0; --i) {
                auto lien = New<TvultarTexte>();
                lien->FTitre.Add(QStringLiteral("{LINK}"));
                lien->NbrRep = 1;
                lien->Champ = Entre(2, 30);
                prm.AjouteVraiChamps(std::move(lien));
            }
            break;
        }
        case 6: {
            auto q = New<TvultarDate>();
            Commun(*q, QStringLiteral("Date %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 7: {
            auto q = New<TvultarHeure>();
            Commun(*q, QStringLiteral("Heure %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 8: {
            auto q = New<TvultarCalcul>();
            Commun(*q, QStringLiteral("Calcul %1").arg(n));
            q->SetFormule(QStringLiteral("%1+1").arg(Entre(1, 9)));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 9: {
            auto q = New<TVultarWideText>();
            Commun(*q, QStringLiteral("Large %1").arg(n));
            q->NbrRep = 1;
            q->Champ = Entre(1, 80);
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 10: {
            auto q = New<TVultarGUID>();
            Commun(*q, QStringLiteral("Identifiant %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 11: {
            auto q = New<TvultarVarClef>();
            Commun(*q, QStringLiteral("Clef %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 12: {
            auto q = New<TvultarProg>();
            Commun(*q, QStringLiteral("Programme %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 13: {
            auto q = New<TVultarMemoText>();
            Commun(*q, QStringLiteral("Memo %1").arg(n));
            q->NbrRep = 1;
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        default: {
            auto q = Texte(version, QStringLiteral("Nom %1").arg(n));
            // Several slots exist in the old layout only.
            if (version < 22 && Pile(30))
                q->NbrRep = quint8(Entre(2, 3));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        }
    }

    // A random answer, or none.
    void Repond(TVultarQuestion& q)
    {
        if (Pile(15))
            return;
        if (auto* quali = dynamic_cast<TvultarQuali*>(&q)) {
            const int labels = quali->FReponses.Count();
            // A respondent of an enrichable question may add an answer of
            // their own while entering.
            if (quali->Enrichie && quali->NbrRep > 0 && labels < 250 && Pile(30))
                quali->SetString(QStringLiteral("Ajout %1").arg(Mot(Entre(2, 8))));
            else
                quali->SetString(QString::number(Entre(1, qMin(labels, 250))));
        } else if (auto* texte = dynamic_cast<TvultarTexte*>(&q)) {
            QString s = Mot(Entre(1, qMax(1, qMin(texte->Champ, 40))));
            texte->MetReponse(s);
        } else if (dynamic_cast<TvultarQuanti*>(&q)) {
            q.SetString(QString::number(Entre(0, 9999)));
        } else if (dynamic_cast<TvultarDate*>(&q)) {
            q.SetString(
                QStringLiteral("%1/%2/20%3").arg(Entre(10, 28)).arg(Entre(10, 12)).arg(Entre(10, 30)));
        } else if (dynamic_cast<TvultarHeure*>(&q)) {
            q.SetString(QStringLiteral("%1:%2").arg(Entre(10, 23)).arg(Entre(10, 59)));
        } else if (auto* guid = dynamic_cast<TVultarGUID*>(&q)) {
            guid->SetGUID(TGUID::NewGuid());
        } else if (dynamic_cast<TvultarVarClef*>(&q)) {
            q.SetString(QString::number(Entre(1, 500)));
        }
    }

    // Writes the study and its respondents into `chemin` (no extension).
    bool Etude(const QString& chemin, int version)
    {
        TvultarParam prm;
        prm.SetVersion(quint8(version));
        prm.SetNom(chemin);
        prm.SetGereStx(true);
        const int nombre = Entre(3, 9);
        for (int n = 1; n <= nombre; ++n)
            Question(prm, version, n);
        for (int i = Entre(0, 3); i > 0; --i)
            prm.GetConstantes().Add(QStringLiteral("C%1=%2").arg(i).arg(Mot(Entre(1, 10))));
        prm.SetStockeCSTInP(Pile());
        prm.sauvegarde(quint8(version));

        auto relu = OuvreQuestionnaire(chemin);
        if (!relu->EstOuvert())
            return false;
        TvultarSaisie saisie;
        saisie.SetParam(relu.get());
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        if (!saisie.Ouvert())
            return false;
        for (int r = Entre(2, 8); r > 0; --r) {
            relu->RAZTotal();
            for (qint32 q = 1; q <= relu->NBChamps(); ++q)
                Repond(*relu->GetQuestion(q));
            saisie.Enregistrer(-1);
        }
        saisie.SetOuvert(false);
        return true;
    }

private:
    std::mt19937 FAlea;
};

} // namespace etudesroute
