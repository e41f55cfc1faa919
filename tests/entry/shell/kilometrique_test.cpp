// The main window's way into the keyed entry screen and its answer search.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tdlgfindmod.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/shellopen.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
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

// The screen's "&A propos..." opens the program's about box captioned
// "Saisie"; the screen comes back maximised when activated again.
TEST_F(Kilometrique, AboutBoxAndTheScreensOwnPieces)
{
    Ouvre(0);
    QStringList ouverts;
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    PiloteModal pilote;
    QString titre;
    pilote
        .Puis([&](QDialog& d) {
            auto* k = qobject_cast<TSaisieKilometrique*>(&d);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->Img->pixmap().size(), QSize(21, 20));
            EXPECT_TRUE(k->Img->pixmap().toImage().hasAlphaChannel());
            EXPECT_EQ(k->Img->parentWidget(), k->Curseur);
            EXPECT_TRUE(k->PanelScrolDroite->isHidden());
            EXPECT_TRUE(k->CV->isHidden());
            EXPECT_TRUE(k->Memo1->font().bold());
            EXPECT_EQ(k->Memo1->font().pixelSize(), 13);
            EXPECT_EQ(k->Memo1->palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_EQ(k->ScrollParent->palette().color(QPalette::Window), QColor(192, 220, 192));
            EXPECT_EQ(k->APropos1->text(), QStringLiteral("&A propos..."));
            k->setWindowState(Qt::WindowNoState);
            QApplication::setActiveWindow(k);
            QEvent activation(QEvent::ActivationChange);
            QApplication::sendEvent(k, &activation);
            EXPECT_TRUE(k->windowState().testFlag(Qt::WindowMaximized));
            // Queued: the about box is a second modal dialog.
            QMetaObject::invokeMethod(k->APropos1, &QAction::trigger, Qt::QueuedConnection);
        })
        .Puis([&](QDialog& d) {
            titre = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ImgSup")), Qt::LeftButton);
            PiloteModal::Clique("ImgOk")(d);
        })
        .Puis([](QDialog& d) { d.close(); });
    f.Action(QStringLiteral("Kilometrique1"))->trigger();
    EXPECT_EQ(pilote.Vus, (QStringList{QStringLiteral("SaisieKilometrique"), QStringLiteral("APropos7"),
                                       QStringLiteral("SaisieKilometrique")}));
    EXPECT_EQ(titre, QStringLiteral("Saisie"));
    EXPECT_EQ(ouverts, QStringList{Programme() + QStringLiteral("VultarFra5_5.chm")});
    ShellOpen::SetHandler({});
}
