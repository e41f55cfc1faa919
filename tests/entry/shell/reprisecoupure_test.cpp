// A respondent taken up again and stored by quick, keyed or touch entry has
// its resume point cleared at that store, as the main window clears its
// own: the program cut right after the store, before the mode is left (a
// crash, a power cut, the program killed), leaves files that offer nothing
// at the next opening. The cut is the study's folder copied as it stands
// right after the store, then opened by a new window; in the old record
// layout and in the stream layout.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactile.h"
#include "entry/touch/scenariotactile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using scenariotactile::Scenario;

namespace {

class RepriseCoupure : public FenetresTest, public ::testing::WithParamInterface<qint32>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The touch screen writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
    }
    void TearDown() override
    {
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }
    // The study's folder as a cut leaves it: every file copied as it is now.
    void Coupe(const QString& dossier, const QString& copie) const
    {
        QDir().mkpath(copie);
        for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(f.filePath(), QDir(copie).filePath(f.fileName())))
                << f.filePath().toStdString();
    }
    // Question `q` of respondent `n` of data file `donnees`, read by an
    // engine of its own.
    static QString Stocke(const QString& donnees, qint32 n, qint32 q)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QFileInfo(donnees).suffix());
        s.SetOuvert(true);
        if (n > s.NbIndividus())
            return QStringLiteral("pas de fiche");
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }
    // Opens the data file `donnees` after the cut: nothing is offered and
    // nothing asked, and entry starts a new respondent.
    void RienNEstPropose(const QString& donnees)
    {
        PiloteModal pilote;
        // Taken when the point is offered ("Recommencer depuis le début").
        pilote.Puis(PiloteModal::Clique("Btn2"));
        const qsizetype dits = boites.Log().size();
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        EXPECT_EQ(pilote.Restantes(), 1) << "offered again: " << pilote.Vus.join(u',').toStdString();
        EXPECT_EQ(boites.Log().size(), dits) << boites.Texts().mid(dits).join(u'\n').toStdString();
        EXPECT_EQ(f.IndiReprise(), -1);
        f.SortieDirecte = true;
    }
    // Opens `donnees`, takes up respondent `n` offered there ("Poursuivre").
    std::unique_ptr<TFoPrinc> Reprend(const QString& donnees, qint32 n)
    {
        auto f = std::make_unique<TFoPrinc>();
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn1"));
            EXPECT_TRUE(f->Execute(nullptr, donnees, 0, false, 0));
            EXPECT_EQ(pilote.Vus.join(u',').toStdString(), "Poursuite");
        }
        f->Classique1Execute();
        f->VisuFiche = false;
        QApplication::setActiveWindow(f.get());
        EXPECT_EQ(f->IndiReprise(), n);
        return f;
    }

    QString FDossierCourant;
};

// Quick and keyed entry, on the demo study: respondent 2 of three, left at
// question 3, taken up again and stored by the mode as a man.
TEST_P(RepriseCoupure, QuickAndKeyedEntryClearThePointAtTheStore)
{
    using Ecran = std::function<void(QDialog&)>;
    const auto stockeRapide = [this](QDialog& d) {
        auto& rapide = dynamic_cast<TSaisieRapide&>(d);
        QApplication::setActiveWindow(&rapide);
        QLineEdit* editeur = rapide.SG1->Editeur();
        QTest::keyClicks(editeur, QStringLiteral("1"));
        QTest::keyClick(editeur, Qt::Key_PageDown);
        boites.Answer(IDYES);
        QTest::keyClick(editeur, Qt::Key_Return);
        EXPECT_EQ(rapide.IndividuRepris(), 0);
    };
    const auto stockeKilometrique = [this](QDialog& d) {
        auto& k = dynamic_cast<TSaisieKilometrique&>(d);
        QApplication::setActiveWindow(&k);
        ASSERT_EQ(k.LesPanels.front()->Individu, 2);
        k.LeMaskEditCourant->SetTexte(QString());
        QTest::keyClicks(k.LeMaskEditCourant, QStringLiteral("1"));
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
        boites.Answer(IDYES);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
        EXPECT_EQ(k.IndividuRepris(), 0);
    };
    const struct
    {
        const char* commande;
        Ecran stocke;
    } cas[] = {{"Rapide1", stockeRapide}, {"Kilometrique1", stockeKilometrique}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        const QString dossier = Chemin(QString::fromLatin1(c.commande));
        QDir().mkpath(dossier);
        const QString nom = etudedemo::Ecrit(dossier, GetParam());
        etudedemo::StockeIndividus(nom, 3);
        const QString donnees = nom + QStringLiteral(".S001");
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, 3, 2));
        const QString coupe = Chemin(QString::fromLatin1(c.commande) + QStringLiteral("-coupe"));
        {
            std::unique_ptr<TFoPrinc> f = Reprend(donnees, 2);
            ASSERT_TRUE(f);
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                c.stocke(d);
                Coupe(dossier, coupe);
                d.close();
            });
            f->Action(QString::fromLatin1(c.commande))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
            f->SortieDirecte = true;
        }
        const QString apresCoupure = coupe + QStringLiteral("/DEMO.S001");
        EXPECT_EQ(Stocke(apresCoupure, 2, 1), QStringLiteral("Un homme"));
        EXPECT_EQ(Stocke(apresCoupure, 4, 1), QStringLiteral("pas de fiche"));
        RienNEstPropose(apresCoupure);
        // Leaving the mode changed nothing more.
        RienNEstPropose(donnees);
    }
}

// Touch entry, on its own study: respondent 1 left at its date, taken up
// again and stored with its remark completed.
TEST_P(RepriseCoupure, TouchEntryClearsThePointAtTheStore)
{
    const QString dossier = Chemin(QStringLiteral("tactile"));
    const QString nom = etudetactile::Ecrit(dossier);
    const QString donnees = nom + QLatin1Char('.') + etudetactile::CodeDonnees;
    if (GetParam() != 21) {
        TvultarParam p;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        p.sauvegarde(GetParam());
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetExtension(etudetactile::CodeDonnees);
        QFile::remove(donnees);
        ASSERT_TRUE(s.Fabrique());
    }
    scenariotactile::EcritModele(Programme());
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudetactile::CodeDonnees);
        s.SetReadOnly(false);
        p.RAZTotal();
        p.GetQuestion(1)->SetString(QStringLiteral("En voiture"));
        QString age = QStringLiteral("50");
        p.GetQuestion(2)->MetReponse(age);
        QString date = QStringLiteral("12/03/2024");
        p.GetQuestion(3)->MetReponse(date);
        p.GetQuestion(4)->SetString(QStringLiteral("Oui"));
        p.GetQuestion(5)->SetString(QStringLiteral("Super"));
        s.AjouterIndividuCourant();
    }
    ASSERT_TRUE(TPointReprise::EcritPre(donnees, 3, 1));
    const QString coupe = Chemin(QStringLiteral("tactile-coupe"));
    {
        std::unique_ptr<TFoPrinc> f = Reprend(donnees, 1);
        TFrm_SaisieTactile* form = nullptr;
        Scenario sc(form);
        sc.Puis([&] {
            form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
            ASSERT_NE(form, nullptr);
            QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
        });
        for (int i = 0; i < 4; ++i)
            sc.Puis(sc.Bouton("Bnext"));
        sc.Puis(sc.Tape(QStringLiteral(" !")))
            .Puis(sc.Bouton("BValider"))
            .Puis([&] {
                EXPECT_EQ(form->IndividuRepris(), 0);
                Coupe(dossier, coupe);
                QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
            })
            .Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(form, Qt::Key_Escape);
            });
        f->Action(QStringLiteral("Tactile1"))->trigger();
        EXPECT_EQ(sc.Restantes(), 0);
        f->SortieDirecte = true;
    }
    const QString apresCoupure = coupe + QStringLiteral("/TACT.") + etudetactile::CodeDonnees;
    EXPECT_EQ(Stocke(apresCoupure, 1, 5), QStringLiteral("Super !"));
    EXPECT_EQ(Stocke(apresCoupure, 2, 1), QStringLiteral("pas de fiche"));
    RienNEstPropose(apresCoupure);
    RienNEstPropose(donnees);
}

INSTANTIATE_TEST_SUITE_P(Dispositions, RepriseCoupure, ::testing::Values(21, 23),
                         [](const ::testing::TestParamInfo<qint32>& i) {
                             return i.param == 21 ? std::string("Ancienne") : std::string("Flux");
                         });

} // namespace
