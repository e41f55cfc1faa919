// The touch entry form on a converted study: respondents entered page by
// page, checked, routed, stored, and the page loop's rules.
#include "etudetactile.h"
#include "scenariotactile.h"

#include "entry/touch/tclaviervirtuel.h"
#include "platform/applicationcontrol.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTemporaryDir>

using scenariotactile::Scenario;

namespace {

class SaisieTactile : public ::testing::Test
{
protected:
    SaisieTactile() : controle(application) {}
    void SetUp() override
    {
        etudetactile::EnregistreClasses();
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
        QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
        QDir::setCurrent(tmp.path());
    }
    void TearDown() override { StandardFolders::Reset(); }
    void Ouvre(const QByteArray& tactile = {}, const QByteArray& autres = {}, quint8 nbrRepQ4 = 1)
    {
        nom = etudetactile::Ecrit(tmp.filePath(QStringLiteral("etude")), nbrRepQ4);
        modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")), tactile, autres);
        ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
        param.SetNom(nom);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(etudetactile::CodeDonnees);
        saisie.SetReadOnly(false);
    }
    // The respondents stored, read back by a reader of their own.
    qint32 Stockes()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudetactile::CodeDonnees);
        s.SetOuvert(true);
        return s.NbIndividus();
    }
    QStringList Reponses(qint32 individu)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudetactile::CodeDonnees);
        s.SetOuvert(true);
        s.SetIndividu(individu);
        QStringList l;
        for (int q = 1; q <= p.NbVraiChamps(); ++q)
            l << p.GetQuestion(q)->GetAsString().trimmed();
        return l;
    }
    QString Titre(int i = 0) { return form->LiQuest.at(i)->Titre->text(); }

    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle;
    ScriptedMessageBoxes boites;
    QString nom, modele;
    TLDVNode doc;
    TvultarParam param;
    TvultarSaisie saisie;
    TFrm_SaisieTactile* form = nullptr;
};

} // namespace

TEST_F(SaisieTactile, ARespondentPageByPageThenTheNextOne)
{
    Ouvre();
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    QStringList titres;
    sc.Puis(sc.TouchAccueil())
        .Puis([&] { titres << Titre(); })
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] { boites.Answer(IDOK); })
        .Puis(sc.Tape(QStringLiteral("5")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("0")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Bouton("BPrior"))
        .Puis([&] { EXPECT_EQ(f.LiQuest.at(0)->Valeur(), QStringLiteral("12/03/2024")); })
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Super")))
        .Puis(sc.Bouton("BValider"))
        .Puis([&] { EXPECT_EQ(Stockes(), 1); })
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            titres << Titre();
            EXPECT_FALSE(f.LiQuest.at(0)->LiCoche.at(1)->Checked()); // answers cleared
        })
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            titres << Titre();
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_EQ(titres.size(), 3);
    EXPECT_EQ(titres[0], QStringLiteral("1. Comment êtes-vous venu ?"));
    EXPECT_EQ(titres[1], titres[0]);
    EXPECT_EQ(titres[2], QStringLiteral("2. Êtes-vous satisfait ?"));
    const QStringList textes = boites.Texts();
    ASSERT_GE(textes.size(), 2);
    EXPECT_EQ(textes[0],
              QStringLiteral("Inférieur au nombre minimum pour la question : Quel âge avez-vous ?\r\n") +
                  param.GetQuestion(2)->Information2());
    EXPECT_EQ(textes.back(), QStringLiteral("Voulez-vous quitter la saisie ?"));
    EXPECT_EQ(Stockes(), 1);
    const QStringList r = Reponses(1);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], QStringLiteral("En voiture"));
    EXPECT_EQ(r[1], QStringLiteral("50"));
    EXPECT_EQ(r[2], QStringLiteral("mardi 12 mars 2024"));
    EXPECT_EQ(r[3], QStringLiteral("Oui"));
    EXPECT_EQ(r[4], QStringLiteral("Super"));
    EXPECT_EQ(r[5], QStringLiteral("100,00")); // computed on the way to the store
}
