// What the operator sees of the main window's navigation: the pictures that
// move between questions, the status line naming the respondent in hand.
#include "fenetresfixture.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// Opens a real study in the main window and checks the navigation as the operator meets it: clicks
// on the pictures must move between questions, and the status line must name the respondent. Ouvre
// has to run before any navigation, since it opens the data file and starts the entry. An ASSERT
// failing inside it leaves Ouvre alone, so each test asserts the window's state again right after.
class NavigationVisible : public FenetresTest
{
protected:
    void Ouvre()
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    static void Clique(QLabel* image) { QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5)); }

    TFoPrinc f;
};

TEST_F(NavigationVisible, LesQuatreImagesMontrentUneImageEtDeplacentAuClic)
{
    // Checked before Ouvre: the pictures must be there without any study open.
    for (QLabel* image : {f.ImPrem, f.ImPrec, f.ImSuiv, f.ImFin, f.ImPremOn, f.ImPrecOn, f.ImSuivOn, f.ImFinOn}) {
        SCOPED_TRACE(image->objectName().toStdString());
        ASSERT_FALSE(image->pixmap().isNull());
        EXPECT_GE(image->pixmap().width(), 16);
    }
    Ouvre();
    ASSERT_EQ(f.Question(), 1);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    // Set without Return, so 30 is only in the field until the click on ImSuiv stores it in
    // question 2.
    f.Edit1->setText(QStringLiteral("30"));
    // Next validates the answer first, as the next button does.
    Clique(f.ImSuiv);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_DOUBLE_EQ(f.Param()->GetQuestion(2)->GetAsreal(), 30);
    Clique(f.ImPrec);
    EXPECT_EQ(f.Question(), 2);
    // Going back from 3 to 2 takes 3 off the path: {1, 2} is left.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2}));
    Clique(f.ImFin);
    EXPECT_EQ(f.Question(), 12);
    Clique(f.ImPrem);
    EXPECT_EQ(f.Question(), 1);
    // The highlighted twin shown under the mouse moves alike.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 2);
    // No hover is simulated here, so the twin is shown by hand.
    f.ImPrecOn->show();
    Clique(f.ImPrecOn);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(NavigationVisible, LaLigneDEtatNommeLIndividuEnCours)
{
    Ouvre();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(f.PaBasGauche->isVisible());
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 1"));
    // isVisible stays true for a label clipped away by its parent; a visible region with some
    // width proves that part of it shows.
    EXPECT_TRUE(f.PaBasGauche->visibleRegion().boundingRect().width() > 0);
}

} // namespace
