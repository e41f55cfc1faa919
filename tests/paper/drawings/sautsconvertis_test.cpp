// The paper form of a study converted from its classic questionnaire prints
// an answer's jump ("Non (Aller à n)") as the number the form and its reader
// files give the question jumped to: the document's number of its element,
// whatever the questionnaire holds before it that the document numbers
// otherwise (an identifier, a closed question and a "{LINK}").
#include "dessinsessai.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TvultarQuali> Ferme(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->NbrRep = 1;
    return q;
}

TEST(SautsConvertis, TheJumpPrintedNamesTheQuestionJumpedTo)
{
    EnregistreDessins();
    ScriptedMessageBoxes boites;
    const struct
    {
        const char* nom;
        bool identifiant;
    } formes[] = {{"an identifier first", true}, {"a closed question and a {LINK} first", false}};
    for (const auto& forme : formes) {
        SCOPED_TRACE(forme.nom);
        QTemporaryDir dir;
        const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
        {
            TvultarParam p;
            p.SetNom(fichier);
            p.SetExtension(QStringLiteral("P"));
            p.SetGereStx(true);
            if (forme.identifiant) {
                auto id = New<TVultarGUID>();
                id->FTitre.Add(QStringLiteral("Identifiant"));
                p.AjouteVraiChamps(std::move(id));
            } else {
                p.AjouteVraiChamps(Ferme(QStringLiteral("Couleur")));
                auto lien = New<TvultarTexte>();
                lien->FTitre.Add(QStringLiteral("{LINK}"));
                lien->NbrRep = 1;
                lien->Champ = 10;
                p.AjouteVraiChamps(std::move(lien));
            }
            // Its "Non" goes to Fin: screen 4 of data entry either way.
            auto fume = Ferme(QStringLiteral("Fume"));
            fume->ChemineR.resize(2);
            fume->ChemineR[1].push_back(Tchemine{4, ' '});
            p.AjouteVraiChamps(std::move(fume));
            auto age = New<TvultarQuanti>();
            age->FTitre.Add(QStringLiteral("Age"));
            p.AjouteVraiChamps(std::move(age));
            p.AjouteVraiChamps(Ferme(QStringLiteral("Fin")));
            p.sauvegarde(TvultarParam::VersionCourante);
        }
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        TDVQuali* fume = nullptr;
        qint32 fin = 0;
        for (int i = 0; i < doc.Count() - 1; ++i) {
            TObjetDV* e = doc.GetObjetDV(i);
            if (e->Libelle() == QStringLiteral("Fume"))
                fume = dynamic_cast<TDVQuali*>(e);
            if (e->Libelle() == QStringLiteral("Fin"))
                fin = e->NoVulQuestion();
        }
        ASSERT_NE(fume, nullptr);
        ASSERT_GT(fin, 0);
        TPropAppliOMRQuali* jeu = JeuQuali(*fume);
        ASSERT_NE(jeu, nullptr);
        jeu->AfficherBranchement = true;
        jeu->TitreAllerA = QStringLiteral("Aller à");
        EXPECT_EQ(jeu->GetReponsesTraduites(),
                  (QStringList{QStringLiteral("Oui"), QStringLiteral("Non (Aller à %1)").arg(fin)}));
    }
}

} // namespace
