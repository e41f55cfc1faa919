// The touch entry form on a converted study: respondents entered page by
// page, checked, routed, stored, and the page loop's rules.
#include "etudetactile.h"
#include "scenariotactile.h"

#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestiontransition.h"
#include "platform/applicationcontrol.h"
#include "platform/clock.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/questions/tdvdate.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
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
        courant = QDir::currentPath();
        QDir::setCurrent(tmp.path()); // where the load log goes
    }
    void TearDown() override
    {
        QDir::setCurrent(courant);
        StandardFolders::Reset();
    }
    void Ouvre(const QByteArray& tactile = {}, const QByteArray& autres = {},
               const QString& code = etudetactile::CodeDonnees, bool transition = false)
    {
        code_ = code;
        nom = etudetactile::Ecrit(tmp.filePath(QStringLiteral("etude")), 1, false, code, transition);
        modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")), tactile, autres);
        ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
        param.SetNom(nom);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(code);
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
        s.SetExtension(code_);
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
    TObjetDV* Element(qint32 q) { return doc.GetObjetDV(doc.IndexOfQuest(q)); }
    // Runs the form with the steps of `sc`.
    void Lance(TFrm_SaisieTactile& f) { f.Execute(&saisie, &doc, modele); }

    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle;
    ScriptedMessageBoxes boites;
    QString nom, modele, code_, courant;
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

TEST_F(SaisieTactile, TimeOutsStoreOnTheLastPageAndDropElsewhere)
{
    Ouvre({}, "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebut=30\r\nTempsAvantRetourDebutDernier=30\r\n");
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_TRUE(f.inactif->isActive());
            EXPECT_EQ(f.inactif->interval(), 30000);
            f.inactifTimer(); // another page: the respondent is dropped
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 0);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_FALSE(f.LiQuest.at(0)->LiCoche.at(0)->Checked());
            f.ActGoToExecute();
        })
        .Puis([&] {
            // Direct access to the last question's page.
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* liste = d->findChild<QListWidget*>(QStringLiteral("LBQuest"));
            ASSERT_NE(liste, nullptr);
            d->reject(); // cancelled: nothing changes
        })
        .Puis([&] { EXPECT_EQ(f.LiQuest.at(0)->question, 1); })
        .Puis([&] {
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            EXPECT_EQ(f.LiQuest.at(0)->question, 5);
            EXPECT_TRUE(f.BValider->isVisible());
            f.inactifTimer(); // the last page: stored
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1);
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, AutomaticAdvanceWaitsForTheEventLoop)
{
    Ouvre("AvancerAuto=1\r\n");
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            QTest::mouseClick(f.LiQuest.at(0)->LiCoche.at(0), Qt::LeftButton);
            EXPECT_EQ(f.LiQuest.at(0)->question, 1); // not yet
        })
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->question, 2);
            boites.Answer(IDNO).Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape); // No: the entry goes on
            EXPECT_TRUE(f.isVisible());
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, ConditionalDisplayAndClockAnswersOnOnePage)
{
    Ouvre("UseSDPageAuto=0\r\n");
    // One page for everything; the computed question, which routes out of
    // the questionnaire and would store the page as soon as it is shown, is
    // left out.
    doc.Delete(doc.IndexOfQuest(6));
    Element(4)->SetFormuleAffConditionnel(QStringLiteral("q1M3"));
    static_cast<TDVDate*>(Element(3))->SetDateSystem(true);
    FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    ScopedClock portee(horloge);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    auto q4 = [&] { return f.LiQuest.at(2).get(); };
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            // One page: the clock's date does not skip it, the others show.
            ASSERT_EQ(f.LiQuest.size(), 4u); // Q1, Q2, Q4, Q5
            EXPECT_EQ(q4()->question, 4);
            EXPECT_NE(q4()->Titre->parentWidget(), f.PMilieu);
        })
        .Puis(sc.Case(0, 2))
        .Puis([&] {
            EXPECT_EQ(q4()->Titre->parentWidget(), f.PMilieu);
            QTest::mouseClick(q4()->LiCoche.at(0), Qt::LeftButton);
        })
        .Puis(sc.Case(0, 1))
        .Puis([&] {
            EXPECT_NE(q4()->Titre->parentWidget(), f.PMilieu);
            EXPECT_FALSE(q4()->LiCoche.at(0)->Checked()); // hidden boxes are cleared
            EXPECT_EQ(param.GetQuestion(3)->GetEditText(), QStringLiteral("01/06/2025"));
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, AClockDateAloneOnItsPageIsPassedOver)
{
    Ouvre();
    static_cast<TDVDate*>(Element(3))->SetDateSystem(true);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("20")))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->question, 4);
            EXPECT_FALSE(param.GetQuestion(3)->GetEditText().isEmpty());
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, SimulationLanguageAndReturnToStart)
{
    Ouvre({},
          "[TACTILE_LANGUE]\r\nQuestLangue=1\r\nLangues=FRA,ENG\r\n[TACTILE_LEGENDE]\r\nImgBtnLegende="
          "Legende.jpg\r\n",
          QStringLiteral("SIM"));
    QImage i(10, 10, QImage::Format_RGB32);
    i.fill(Qt::blue);
    i.save(tmp.filePath(QStringLiteral("modeles/Legende.jpg")));
    i.save(tmp.filePath(QStringLiteral("modeles/Legende_ENG.jpg")));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_TRUE(f.ImgBtnLegende.endsWith(QStringLiteral("Legende_ENG.jpg")))
                << f.ImgBtnLegende.toStdString();
            EXPECT_TRUE(f.Img_B_Legende->isVisible());
            boites.Answer(IDYES);
            f.Act_DebutExecute(); // confirmed: the respondent is dropped
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 0);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_TRUE(f.ImgBtnLegende.isEmpty()); // until the language is chosen again
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            boites.Answer(IDNO); // no more simulated respondents
            f.BValider->click();
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(Stockes(), 1);
    EXPECT_TRUE(
        boites.Texts().contains(QStringLiteral("Voulez-vous vraiment revenir au début du questionnaire?")));
    EXPECT_EQ(boites.Log().last().Text,
              QStringLiteral("Fin de la simulation de saisie d'un individu, voulez vous continuer ?"));
    EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SaisieTactile, MissingModelOrPicturesStopTheEntry)
{
    Ouvre();
    TFrm_SaisieTactile sans;
    sans.Execute(&saisie, &doc, QString()); // no model anywhere
    EXPECT_FALSE(sans.isVisible());
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral(
                                  "Le fichier de mise en page est introuvable. Impossible de continuer.")});

    // A box picture that cannot be decoded counts as missing.
    QFile abime(tmp.filePath(QStringLiteral("modeles/Coche.png")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("pas une image");
    abime.close();
    TFrm_SaisieTactile f;
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(
        boites.Texts().last(),
        QStringLiteral("Problème les images du modèle n'ont pas été trouvée. Impossible de continuer."));
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("Chargement.log"))));
}

TEST_F(SaisieTactile, AMissingBoxPictureStopsTheEntry)
{
    Ouvre();
    ASSERT_TRUE(QFile::remove(tmp.filePath(QStringLiteral("modeles/Coche.png"))));
    TFrm_SaisieTactile f;
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(
        boites.Texts().last(),
        QStringLiteral("Problème les images du modèle n'ont pas été trouvée. Impossible de continuer."));
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SaisieTactile, APageWithoutControlsStoresOnSuivant)
{
    Ouvre("UseSDPageAuto=0\r\n");
    // A page break first: page 0 holds nothing to answer.
    ASSERT_TRUE(doc.Insert(0, CreateObjetDV<TDVSautDePage>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_TRUE(f.LiQuest.empty());
            f.Bnext->click();
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1);
            EXPECT_TRUE(f.accueil->isVisible());
            boites.Answer(IDYES);
            f.accueil->reject();
        })
        .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, InAutomaticModeATableIsOnePage)
{
    Ouvre();
    const int q4 = doc.IndexOfQuest(4);
    ASSERT_TRUE(doc.Insert(q4, CreateObjetDV<TDVDebTableau>(&doc), 0));
    // The end goes after the question's answers, which are elements too.
    ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(5), CreateObjetDV<TDVFinTableau>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil()).Puis([&] {
        // The table's start is a page; the question inside it is not.
        EXPECT_TRUE(f.LiSautPage.IndexOf(q4) >= 0);
        EXPECT_EQ(f.LiSautPage.IndexOf(q4 + 1), -1);
        f.idxSautDePage = f.LiSautPage.IndexOf(q4);
        f.AffichePageTactile(q4);
        ASSERT_EQ(f.LiQuest.size(), 2u);
        EXPECT_NE(dynamic_cast<TCtrlsQuestionLabel*>(f.LiQuest[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<TCtrlsQuestionQuali*>(f.LiQuest[1].get()), nullptr);
        EXPECT_TRUE(f.LiQuest[1]->isTableau);
        EXPECT_EQ(f.LiQuest[1]->question, 4);
        boites.Answer(IDYES);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, TheFormIsDressedFromTheModel)
{
    Ouvre("ForcerTailleEcran=1\r\nLargeurEcran=800\r\nHauteurEcran=600\r\nACCUEILColor=255\r\n"
          "Im_H=haut.png\r\nSt_H=3\r\nIm_B=tuile.png\r\nSt_B=1\r\nHautB=50\r\nLargG=0\r\nLargD=0\r\n"
          "InterQ=12\r\nApresTitreQuanti=99\r\n");
    QImage haut(400, 50, QImage::Format_RGB32);
    haut.fill(Qt::yellow);
    haut.save(tmp.filePath(QStringLiteral("modeles/haut.png")));
    // A red tile with a blue last row and column: cut tiles show no blue edge.
    QImage tuile(30, 20, QImage::Format_RGB32);
    tuile.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        tuile.setPixel(29, y, qRgb(0, 0, 255));
    for (int x = 0; x < 30; ++x)
        tuile.setPixel(x, 19, qRgb(0, 0, 255));
    tuile.save(tmp.filePath(QStringLiteral("modeles/tuile.png")));
    TFrm_SaisieTactile f;
    form = &f;
    f.resize(1024, 768);
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_EQ(f.PGlobal->size(), QSize(800, 600));
            EXPECT_EQ(f.PGlobal->pos(), QPoint((f.width() - 800) / 2, (f.height() - 600) / 2));
            EXPECT_EQ(f.palette().color(QPalette::Window), QColor(Qt::red));
            EXPECT_EQ(f.PHaut->height(), 100); // 400 x 50 over 800
            EXPECT_EQ(f.PBas->height(), 50);
            EXPECT_TRUE(f.PGauche->isHidden());
            EXPECT_EQ(f.LePCG.TaApresTitreQuanti, 12); // every kind takes InterQ
            const QImage bande = f.PBB->grab().toImage();
            QList<int> colonnes, lignes;
            for (int x = 0; x < 100; ++x)
                if (bande.pixel(x, 0) == qRgb(0, 0, 255))
                    colonnes << x;
            for (int y = 0; y < bande.height(); ++y)
                if (bande.pixel(0, y) == qRgb(0, 0, 255))
                    lignes << y;
            EXPECT_EQ(colonnes, (QList<int>{29, 59, 89}));
            EXPECT_EQ(lignes, (QList<int>{19, 39})); // the third row is cut to 10
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            // Backspace deletes; other control characters never enter.
            QTest::keyClicks(&f, QStringLiteral("45"));
            QTest::keyClick(&f, Qt::Key_Backspace);
            QTest::keyClick(&f, Qt::Key_Tab);
            QTest::sendKeyEvent(QTest::Click, &f, Qt::Key_unknown, QStringLiteral("\x01"), Qt::NoModifier);
            EXPECT_EQ(f.LiQuest.at(0)->Valeur(), QStringLiteral("4"));
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    QFile journal(tmp.filePath(QStringLiteral("Chargement.log")));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(journal.readAll().startsWith("Rep des mod\xe8les\r\n")); // Windows-1252, CR LF
}

TEST_F(SaisieTactile, AStoreThatFailsIsReportedAndTheRespondentStays)
{
    Ouvre();
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    const QString donnees = nom + QStringLiteral(".") + etudetactile::CodeDonnees;
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            // The data file gives way to a folder of the same name.
            ASSERT_TRUE(QFile::remove(donnees));
            ASSERT_TRUE(QDir().mkpath(donnees));
            f.BValider->click();
        })
        .Puis([&] {
            EXPECT_FALSE(f.accueil->isVisible());
            ASSERT_FALSE(f.LiQuest.empty());
            EXPECT_EQ(f.LiQuest.at(0)->question, 5);
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_GE(boites.Texts().size(), 2);
    EXPECT_EQ(boites.Log().at(boites.Log().size() - 2).Flags, MB_OK | MB_ICONERROR);
}

TEST_F(SaisieTactile, ALoneTransitionOnTheLastPageStoresAtOnce)
{
    Ouvre({}, "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebutDernier=5\r\n", etudetactile::CodeDonnees,
          true);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            ASSERT_EQ(f.LiQuest.size(), 1u);
            EXPECT_NE(dynamic_cast<TCtrlsQuestionTransition*>(f.LiQuest[0].get()), nullptr);
            EXPECT_EQ(Stockes(), 1); // stored as soon as shown
            EXPECT_FALSE(f.BValider->isVisible());
            EXPECT_TRUE(f.inactif->isActive());
            f.inactifTimer();
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1); // the time-out stores nothing more
            EXPECT_TRUE(f.accueil->isVisible());
            boites.Answer(IDYES);
            f.accueil->reject();
        })
        .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, TheInformationZoneShowsTheFirstQuestionsInformation)
{
    Ouvre("AfficheInfo=1\r\nPositionInfo=2\r\nHauteurInfo=40\r\n");
    param.GetQuestion(1)->SetInfSt(QStringLiteral("Une seule réponse"));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_TRUE(f.PInfo->isVisible());
            EXPECT_EQ(f.LInfo->text(), QStringLiteral("Une seule réponse"));
            EXPECT_EQ(f.PInfo->height(), 40);
            EXPECT_GE(f.PInfo->y(), f.PMilieu->y() + f.PMilieu->height()); // at the bottom
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_FALSE(f.PInfo->isVisible()); // Q2 has none
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, ThemeTitlesGoInTheTopBand)
{
    Ouvre();
    auto theme = CreateObjetDV<TDVTheme>(&doc);
    theme->SetLibelle(QStringLiteral("Votre visite  "));
    ASSERT_TRUE(doc.Insert(0, std::move(theme), 0));
    ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(2), CreateObjetDV<TDVFinTheme>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    auto* titre = f.findChild<QLabel*>(QStringLiteral("Ltheme"));
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            ASSERT_NE(titre, nullptr);
            EXPECT_EQ(titre->parentWidget(), f.PHaut);
            EXPECT_TRUE(titre->isVisible());
            EXPECT_EQ(titre->text(), QStringLiteral("Votre visite"));
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_FALSE(titre->isVisible()); // Q2 is past the theme's end
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}
