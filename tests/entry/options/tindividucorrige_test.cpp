// A stored respondent corrected in steps, other respondents read in between:
// what its route set aside comes back only into the very record the
// correction wrote; a record another station wrote meanwhile starts a new
// correction from what it holds.
#include "entry/options/stockeindividu.h"
#include "entry/options/tindividucorrige.h"
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/questionnairememoire.h"
#include "questionnaire/tvultarcalcul.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace memoire;

namespace {

// Q1 closed (answer 2 jumps to Q3, over the number Q2), Q3 a number; two
// respondents: Q1 = 1, Q2 = 7, Q3 = 1 and Q1 = 1, Q2 = 8, Q3 = 2.
struct Fichier
{
    QTemporaryDir dir;
    TvultarParam param;
    TvultarSaisie saisie;

    Fichier()
    {
        param.SetVersion(23);
        param.SetNom(dir.filePath(QStringLiteral("ENQ")));
        auto q1 = Quali(1, 2);
        q1->LeNbDeRep = 2;
        q1->ChemineR.resize(2);
        q1->ChemineR[1].push_back({3, ' '});
        param.AjouteVraiChamps(std::move(q1));
        param.AjouteVraiChamps(Quanti());
        param.AjouteVraiChamps(Quanti());
        param.CreerBuffer();
        saisie.SetParam(&param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (const auto& [q2, q3] : {std::pair{"7", "1"}, std::pair{"8", "2"}}) {
            param.RAZTotal();
            Donne(Q<TvultarQuali>(param, 1), {1});
            param.GetQuestion(2)->SetString(QString::fromLatin1(q2));
            param.GetQuestion(3)->SetString(QString::fromLatin1(q3));
            saisie.Enregistrer(0);
        }
    }
    void Lit(qint32 n)
    {
        saisie.SetIndividu(0);
        saisie.SetIndividu(n);
    }
};

} // namespace

TEST(IndividuCorrige, WhatTheRouteSetAsideComesBackOnlyIntoTheRecordItWrote)
{
    for (const bool autrePoste : {false, true}) {
        SCOPED_TRACE(autrePoste ? "written meanwhile by another station" : "as written");
        Fichier f;
        ScriptedMessageBoxes boites;
        TIndividuCorrige corrige;
        f.Lit(1);
        corrige.Commence(f.param, 1);
        // Q1 = 2: Q2 leaves the route, stored not concerned.
        Donne(Q<TvultarQuali>(f.param, 1), {2});
        corrige.Stocke(f.param, f.saisie);
        corrige.Suspend(f.param, f.saisie);
        EXPECT_TRUE(f.param.GetQuestion(2)->Nc());
        f.Lit(2);
        if (autrePoste) {
            // The file let go a while (the sheet's editing switched off),
            // another station stores respondent 1 again, Q3 = 5.
            f.saisie.SetOuvert(false);
            TvultarParam p2;
            p2.SetVersion(23);
            p2.SetNom(f.param.Nom());
            for (int k = 1; k <= 3; ++k)
                p2.AjouteVraiChamps(k == 1 ? std::unique_ptr<TVultarQuestion>(Quali(1, 2)) : Quanti());
            p2.CreerBuffer();
            TvultarSaisie s2;
            s2.SetParam(&p2);
            s2.SetReadOnly(false);
            s2.SetOuvert(true);
            s2.SetIndividu(1);
            p2.GetQuestion(3)->SetString(QStringLiteral("5"));
            s2.Enregistrer(1);
            s2.SetOuvert(false);
            f.saisie.SetOuvert(true);
        }
        f.Lit(1);
        EXPECT_EQ(corrige.Reprend(f.param, 1), !autrePoste);
        // Q1 = 1 again: Q2 comes back only from the record this correction
        // wrote.
        Donne(Q<TvultarQuali>(f.param, 1), {1});
        corrige.Stocke(f.param, f.saisie);
        corrige.Suspend(f.param, f.saisie);
        f.Lit(2);
        f.Lit(1);
        EXPECT_EQ(f.param.GetQuestion(2)->GetAsString().trimmed(),
                  autrePoste ? QString() : QStringLiteral("7,00"));
        EXPECT_EQ(f.param.GetQuestion(3)->GetAsString().trimmed(),
                  autrePoste ? QStringLiteral("5,00") : QStringLiteral("1,00"));
        EXPECT_EQ(boites.Log().size(), 0);
    }
}

// A score cell (Q3 = S1) stored when answer 1 scored 3; answer 1 now scores
// 4. A store whose answers change no answer carrying a score (the text Q2)
// keeps the cell, whether the correction brought the route to bear at its
// read or not; one that changes Q1 works it out again, and so does the
// recalculation's store, whatever changed.
TEST(IndividuCorrige, AStoreNamingNoScoreKeepsTheScoreCells)
{
    struct Cas
    {
        const char* nom;
        bool route;
        bool renouvelle;
        int code; // Q1's answer given by the correction, 0 to leave it
        double attendu;
    };
    const Cas cas[] = {
        {"text, route brought to bear", true, false, 0, 3},
        {"text, answers as read", false, false, 0, 3},
        {"the scored answer", true, false, 2, 5},
        {"the recalculation", true, true, 0, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetVersion(23);
        param.SetNom(dir.filePath(QStringLiteral("SCORES")));
        auto q1 = Quali(1, 2);
        q1->LeNbDeRep = 2;
        q1->SetLesScore(1, 3);
        q1->SetLesScore(2, 5);
        param.AjouteVraiChamps(std::move(q1));
        auto texte = Texte();
        texte->NbrRep = 1;
        texte->Champ = 20;
        param.AjouteVraiChamps(std::move(texte));
        auto calcul = New<TvultarCalcul>();
        calcul->SetFormule(QStringLiteral("S1"));
        param.AjouteVraiChamps(std::move(calcul));
        param.CreerBuffer();
        param.SetFaitCalcul(true);
        saisie.SetParam(&param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        param.RAZTotal();
        Donne(Q<TvultarQuali>(param, 1), {1});
        param.GetQuestion(2)->SetString(QStringLiteral("avant"));
        param.Calcul(3);
        saisie.Enregistrer(0);
        const auto stocke = [&] {
            saisie.SetIndividu(0);
            saisie.SetIndividu(1);
            return param.GetQuestion(3)->GetAsreal();
        };
        ASSERT_EQ(stocke(), 3.0);

        param.GetQuestion(1)->SetLesScore(1, 4);
        TIndividuCorrige corrige;
        corrige.SetRenouvelleCalculs(c.renouvelle);
        stocke();
        corrige.Commence(param, 1, c.route);
        if (c.code != 0)
            Donne(Q<TvultarQuali>(param, 1), {quint8(c.code)});
        else if (!c.renouvelle)
            param.GetQuestion(2)->SetString(QStringLiteral("apres"));
        corrige.Stocke(param, saisie);
        EXPECT_EQ(stocke(), c.attendu);
        if (!c.renouvelle && c.code == 0) {
            EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QStringLiteral("apres"));
        }
    }
}

// A respondent taken up again is written over only by the correction that
// read it: without it (or with another respondent's), the store refuses,
// the file and the number to write over as they were.
TEST(IndividuCorrige, ARespondentTakenUpAgainIsWrittenOnlyByItsCorrection)
{
    Fichier f;
    const auto octets = [&] {
        QFile fichier(f.saisie.NomComplet());
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    };
    f.Lit(1);
    TIndividuCorrige autre;
    f.Lit(2);
    autre.Commence(f.param, 2, false);
    f.Lit(1);
    f.param.GetQuestion(3)->SetString(QStringLiteral("9"));
    const QByteArray avant = octets();
    ASSERT_FALSE(avant.isEmpty());
    for (TIndividuCorrige* reprise : {static_cast<TIndividuCorrige*>(nullptr), &autre}) {
        qint32 repris = 1;
        try {
            StockeIndividu(f.saisie, repris, reprise);
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("L'individu 1 n'a pas été lu pour être corrigé : rien n'est "
                                     "écrit. Le rouvrir pour le corriger."));
        }
        EXPECT_EQ(repris, 1);
        EXPECT_EQ(octets(), avant);
    }
    TIndividuCorrige corrige;
    f.Lit(1);
    corrige.Commence(f.param, 1, false);
    f.param.GetQuestion(3)->SetString(QStringLiteral("9"));
    qint32 repris = 1;
    EXPECT_EQ(StockeIndividu(f.saisie, repris, &corrige), 1);
    EXPECT_EQ(repris, 0);
    f.Lit(2);
    f.Lit(1);
    EXPECT_EQ(f.param.GetQuestion(3)->GetAsString().trimmed(), QStringLiteral("9,00"));
}

// A correction begun where the questionnaire kept no record as read (it
// read none) has nothing to write over: it writes nothing rather than the
// record whole.
TEST(IndividuCorrige, ACorrectionWithoutTheRecordAsReadWritesNothing)
{
    Fichier f;
    QFile fichier(f.saisie.NomComplet());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();
    TIndividuCorrige corrige;
    corrige.Commence(f.param, 1, false);
    f.param.GetQuestion(3)->SetString(QStringLiteral("9"));
    for (const bool route : {false, true}) {
        try {
            if (route)
                corrige.Stocke(f.param, f.saisie);
            else
                corrige.Ecrit(f.param, f.saisie);
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("L'individu 1 n'a pas été lu pour être corrigé : rien n'est "
                                     "écrit. Le rouvrir pour le corriger."));
        }
    }
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
}
