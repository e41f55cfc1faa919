// Building a document from a classic questionnaire.
#include "elementsconversion.h"
#include "questionnairesessai.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

class ChargeVultar : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsConversion(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }

    // The document's entries as class names (answers left out).
    QStringList Classes() const
    {
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.GetNode(i)->Pere() < 0)
                classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }

    QTemporaryDir dir;
    TLDVNode doc;
    ScriptedMessageBoxes boites;
};

TEST_F(ChargeVultar, EachClassicQuestionClassGivesItsElement)
{
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TVultarQuestion>()> question;
        bool ancien;
        QString classe; // empty: no element
        bool message;
    };
    const auto fermee = [](quint8 nbrRep, bool e, bool r, bool c, bool o) {
        return [=] {
            auto q = QualiEssai(QStringLiteral("Q"), nbrRep);
            q->Enrichie = e;
            q->rotation = r;
            q->classement = c;
            q->Ordonne = o;
            return std::unique_ptr<TVultarQuestion>(std::move(q));
        };
    };
    const auto de = [](auto fabrique) {
        return [=] {
            std::unique_ptr<TVultarQuestion> q = fabrique();
            q->FTitre.Add(QStringLiteral("Q"));
            return q;
        };
    };
    const std::vector<Cas> cas = {
        {"single choice", fermee(1, true, true, true, true), false, QStringLiteral("TDVQuali"), false},
        {"three flags", fermee(0, true, true, true, false), false, QStringLiteral("TDVQuali"), false},
        {"four flags", fermee(0, true, true, true, true), false, QStringLiteral("TDVTransition"), false},
        {"numeric", de([] { return New<TvultarQuanti>(); }), false, QStringLiteral("TDVQuanti"), false},
        {"date", de([] { return New<TvultarDate>(); }), false, QStringLiteral("TDVDate"), false},
        {"time", de([] { return New<TvultarHeure>(); }), false, QStringLiteral("TDVHeure"), false},
        {"computed", de([] { return New<TvultarCalcul>(); }), false, QStringLiteral("TDVCalcul"), false},
        {"wide text", de([] { return New<TVultarWideText>(); }), false, QStringLiteral("TDVTexte"), false},
        {"key variable", de([] { return New<TvultarVarClef>(); }), false, QString(), false},
        {"key variable, old", de([] { return New<TvultarVarClef>(); }), true, QStringLiteral("TDVVarClef"), false},
        {"program", de([] { return New<TvultarProg>(); }), false, QString(), true},
        {"guid", de([] { return New<TVultarGUID>(); }), false, QString(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        doc.SetLoadAncienSousQuestionnaire(c.ancien);
        const int avant = boites.Log().size();
        std::unique_ptr<TVultarQuestion> q = c.question();
        std::unique_ptr<TObjetDV> element = doc.ChargeVultarQuestion(q.get());
        EXPECT_EQ(element ? element->ClassName() : QString(), c.classe);
        ASSERT_EQ(boites.Log().size() - avant, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boites.Log().last().Text,
                      QStringLiteral("Le type de question Vultar n'est pas géré ou inconnu. (%1)").arg(q->ClassName()));
            EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Information"));
        }
    }
}

TEST_F(ChargeVultar, TheChoiceKindFollowsTheMaximumAnswerCount)
{
    for (const quint8 nbrRep : {quint8(1), quint8(0), quint8(3)}) {
        SCOPED_TRACE(nbrRep);
        auto q = QualiEssai(QStringLiteral("Choix"), nbrRep);
        auto element = doc.ChargeVultarQuestion(q.get());
        auto* quali = dynamic_cast<TDVQuali*>(element.get());
        ASSERT_NE(quali, nullptr);
        EXPECT_EQ(quali->RepQuali(), nbrRep == 1 ? TTypeRepQuali::tqUneSeule : TTypeRepQuali::tqlimite);
        EXPECT_EQ(quali->Libelle(), QStringLiteral("Choix"));
        EXPECT_EQ(quali->Count(), 2);
    }
}

TEST_F(ChargeVultar, LinkedTextQuestionsWidenTheTextBeforeThem)
{
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
    for (const qint32 largeur : {5, 5, 20})
        questions.push_back(TexteEssai(QStringLiteral("{LINK}"), largeur));
    questions.push_back(TexteEssai(QStringLiteral("Ville"), 30));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    ASSERT_EQ(Classes(), (QStringList{QStringLiteral("TDVTexte"), QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali")}));
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(0))->NbCaracteres(), 40);
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(1))->NbCaracteres(), 30);
}

TEST_F(ChargeVultar, ContainerMarksSurroundTheirQuestionsAndTheDocumentEndsOnAnEmptyChoice)
{
    // The first question opens a theme and a table, the second closes both.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    auto premiere = QualiEssai(QStringLiteral("Première"), 1);
    premiere->TypeTheme = 1;
    premiere->TypeTableau = 1;
    premiere->FTheme.Add(QStringLiteral("Le"));
    premiere->FTheme.Add(QStringLiteral("thème"));
    premiere->FTableau.Add(QStringLiteral("Tableau"));
    questions.push_back(std::move(premiere));
    auto derniere = QualiEssai(QStringLiteral("Dernière"), 1);
    derniere->TypeTheme = 2;
    derniere->TypeTableau = 2;
    questions.push_back(std::move(derniere));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    EXPECT_EQ(Classes(), (QStringList{QStringLiteral("TDVTheme"), QStringLiteral("TDVDebTableau"),
                                      QStringLiteral("TDVQuali"), QStringLiteral("TDVQuali"),
                                      QStringLiteral("TDVFinTableau"), QStringLiteral("TDVFinTheme"),
                                      QStringLiteral("TDVQuali")}));
    // Lines are joined without their breaks.
    EXPECT_EQ(doc.GetObjetDV(0)->Libelle(), QStringLiteral("Lethème"));
    EXPECT_EQ(doc.GetObjetDV(1)->Libelle(), QStringLiteral("Tableau"));
    EXPECT_EQ(doc.GetObjetDV(doc.Count() - 3)->Libelle(), QStringLiteral("Fin de tableau"));
    TObjetDV* fermeture = doc.GetObjetDV(doc.Count() - 1);
    EXPECT_EQ(fermeture->Count(), 0);
    EXPECT_TRUE(fermeture->Libelle().isEmpty());
    EXPECT_TRUE(doc.FichierVultarEnChargment().isEmpty());
}

} // namespace
