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

#include <climits>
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

namespace {

// Empty when `champ` is wholly in sight in the rows' scroll area; else
// where it is against what is seen.
std::string HorsDeVue(TSaisieKilometrique& k, QWidget* champ)
{
    QWidget* vue = k.ScrollParent->viewport();
    const QRect r(champ->mapTo(vue, QPoint(0, 0)), champ->size());
    if (vue->rect().contains(r))
        return {};
    return QStringLiteral("champ %1 en %2,%3 %4x%5, vue %6x%7")
        .arg(champ->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(vue->width())
        .arg(vue->height())
        .toStdString();
}

} // namespace

// At 1024x768 and 1280x800 the row being keyed follows the operator: each
// field reached comes into sight, the long remark at the end of the row
// too; each row's number stands apart from its first answer.
TEST_F(Kilometrique, TheFieldBeingKeyedIsInSightAndTheNumberApartFromTheFirstAnswer)
{
    Ouvre(2);
    for (const QSize taille : {QSize(1024, 768), QSize(1280, 800)}) {
        SCOPED_TRACE(taille.width());
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& k = dynamic_cast<TSaisieKilometrique&>(d);
            k.setWindowState(Qt::WindowNoState);
            k.resize(taille);
            QApplication::processEvents();
            QApplication::setActiveWindow(&k);
            for (size_t r = 0; r < k.LesLabels.size(); ++r) {
                QLabel* numero = k.LesLabels[r];
                const int y = numero->y() - 4;
                // The row's first field: the leftmost field at its height.
                int premier = INT_MAX;
                for (TMonMask* m : k.findChildren<TMonMask*>())
                    if (m->y() == y)
                        premier = qMin(premier, m->x());
                EXPECT_LT(numero->x() + numero->sizeHint().width(), premier) << "ligne " << r << " : " << numero->text().toStdString();
            }
            // Every question's answer, typed as an operator keys the
            // paper; the field each key leads to is checked.
            const std::pair<qint32, const char*> reponses[] = {
                {1, "1"},   {2, "34"},       {3, "2"},      {5, "1"},     {6, "175"},
                {7, "070"}, {9, "01011990"}, {10, "093000"}, {11, "Paris"},
            };
            for (const auto& [question, texte] : reponses) {
                SCOPED_TRACE(question);
                ASSERT_EQ(k.FQuestion, question);
                TMonMask* champ = k.LeMaskEditCourant;
                EXPECT_EQ(HorsDeVue(k, champ), "");
                QTest::keyClicks(champ, QString::fromLatin1(texte));
                // A field not filled to its end is left by Tab; the closed
                // question of several answers ends on its empty second slot.
                if (k.LeMaskEditCourant == champ && k.FQuestion == question)
                    QTest::keyClick(champ, Qt::Key_Tab);
                if (question == 5)
                    QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Tab);
            }
            ASSERT_EQ(k.FQuestion, 12);
            EXPECT_EQ(HorsDeVue(k, k.LeMaskEditCourant), "");
            QTest::keyClicks(k.LeMaskEditCourant, QStringLiteral("Une remarque tapee au bout de la ligne"));
            EXPECT_EQ(HorsDeVue(k, k.LeMaskEditCourant), "");
            // Back to the first answer: the row comes back to its start.
            QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(k.FQuestion, 1);
            EXPECT_EQ(HorsDeVue(k, k.LeMaskEditCourant), "");
            k.close();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
}
