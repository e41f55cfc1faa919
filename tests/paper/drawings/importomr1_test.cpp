// A closed question imported from an old layout file: the question, its
// title, its group and each answer read their own line, and the default is
// an answer number.
#include "dessinsessai.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtexte.h"
#include "platform/tinifile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ImportOMR1 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        page->SetLoadingFromOMR1(true);
    }

    TOMR_GQuestion* Question(const QString& Defaut)
    {
        quali = QualiEssai(nullptr, QStringLiteral("Sexe"),
                           {QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")});
        TPropAppliOMRQuali* jeu = JeuQuali(*quali);
        jeu->SetDefaut(Defaut);
        auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
        if (q != nullptr)
            page->AjouteEnfant(q);
        return q;
    }

    QString Fichier(const QByteArray& Contenu)
    {
        const QString nom = dossier.filePath(QStringLiteral("ancien.omr"));
        QFile f(nom);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
        return nom;
    }

    QTemporaryDir dossier;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVQuali> quali;
};

} // namespace

TEST_F(ImportOMR1, QuestionFermeeSurLesLignesEtColonnesDuFichier)
{
    TOMR_GQuestion* q = Question(QStringLiteral("2"));
    ASSERT_NE(q, nullptr);
    TOMR_GGroupeReponse* g = q->Groupe();
    ASSERT_NE(g, nullptr);
    const QList<TOMR_GReponse*> reponses = g->Reponses();
    ASSERT_EQ(reponses.size(), 3);
    // The numbered default of old layouts.
    EXPECT_FALSE(reponses.at(0)->LeRectAUR()->Plein);
    EXPECT_TRUE(reponses.at(1)->LeRectAUR()->Plein);
    EXPECT_FALSE(reponses.at(2)->LeRectAUR()->Plein);

    TIniFile ini(Fichier("[Lg3]\r\n"
                         "O=2,5,20,4\r\n"
                         "O0=0,0,20,1\r\n"
                         "O1=0,1,20,3\r\n"
                         "O1-1=0,0,10,1\r\n"
                         "O1-2=0,1,10,1\r\n"
                         "O1-3=4,2,10,1\r\n"
                         "[Lg4]\r\n"
                         "O=9,9,9,9\r\n"));
    q->LoadFromOMR1(3, ini, 1, {});
    const qint32 incX = page->IncX();
    const qint32 incY = page->IncY();
    // Columns land on the page's reader grid.
    const qint32 gauche = page->GauchePDGToGaucheAUR(page->MargeGauche() + 2 * incX);
    const qint32 haut = page->MargeHaut() + 5 * incY;
    EXPECT_EQ(q->Gauche(), gauche);
    EXPECT_EQ(q->Haut(), haut);
    EXPECT_EQ(q->Titre()->Haut(), haut);
    EXPECT_EQ(g->Haut(), haut + incY);
    const qint32 colonnes[] = {0, 0, 4};
    for (qint32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR();
        EXPECT_EQ(reponses.at(i)->Haut(), haut + (1 + i) * incY);
        EXPECT_EQ(reponses.at(i)->Gauche(), gauche + colonnes[i] * incX);
        EXPECT_EQ(b->Haut(), reponses.at(i)->Haut());
        EXPECT_EQ(b->DonneAURY(true) - reponses.at(0)->LeRectAUR()->DonneAURY(true), i);
    }
    EXPECT_EQ(reponses.at(0)->LeRectAUR()->DonneAURX() - reponses.at(2)->LeRectAUR()->DonneAURX(), 4);
    EXPECT_TRUE(reponses.at(1)->LeRectAUR()->Plein);
}

TEST_F(ImportOMR1, DefautAncienNumeroDeReponse)
{
    const struct
    {
        const char* defaut;
        int plein;
    } cas[] = {{"3", 2}, {"Femme", -1}, {"@1", -1}, {"9", -1}, {"0", -1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.defaut);
        TOMR_GQuestion* q = Question(QLatin1String(c.defaut));
        ASSERT_NE(q, nullptr);
        const QList<TOMR_GReponse*> reponses = q->Groupe()->Reponses();
        for (qint32 i = 0; i < reponses.size(); ++i)
            EXPECT_EQ(reponses.at(i)->LeRectAUR()->Plein, i == c.plein);
        page->ClearEnfant();
    }
}
