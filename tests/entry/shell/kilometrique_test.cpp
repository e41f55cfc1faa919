// The main window's way into the keyed entry screen and its answer search.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tdlgfindmod.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class Kilometrique : public FenetresTest
{
protected:
    void Ouvre(int individus)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), individus);
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    QString donnees;
    TFoPrinc f;
};

} // namespace

TEST_F(Kilometrique, TheQuestionReachedBecomesTheWindowsOneAndTheWindowComesBack)
{
    Ouvre(2);
    const QByteArray avant = Lit(donnees);
    bool cachee = false;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto* k = qobject_cast<TSaisieKilometrique*>(&d);
        ASSERT_NE(k, nullptr);
        cachee = !f.isVisible();
        EXPECT_EQ(k->LaListeDesLignes.size(), 2u);
        EXPECT_EQ(k->LblNoInd->text(), QStringLiteral("   Saisie de l'individu 3"));
        // "Un homme", then an age: the entry stands on question 3.
        ASSERT_NE(k->LeMaskEditCourant, nullptr);
        QTest::keyClicks(k->LeMaskEditCourant, QStringLiteral("1"));
        QTest::keyClicks(k->LeMaskEditCourant, QStringLiteral("40"));
        EXPECT_EQ(k->FQuestion, 3);
        k->close();
    });
    f.Action(QStringLiteral("Kilometrique1"))->trigger();
    EXPECT_TRUE(cachee);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 3"));
    EXPECT_EQ(Lit(donnees), avant);
}

TEST_F(Kilometrique, CtrlFSearchesTheAnswerListOfTheShownPresentation)
{
    Ouvre(0);
    ASSERT_EQ(f.Question(), 1);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& dlg = static_cast<TDlgFindMod&>(d);
        dlg.Edit1->setText(QStringLiteral("femme"));
        dlg.Button1->click();
        dlg.Button2->click();
    });
    f.Action(QStringLiteral("ActFindModal"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("DlgFindMod")});
    EXPECT_EQ(f.SaisieQuali->Row(), 1);
}
