// The ribbon at the keyboard, on a 1024x768 screen: Alt and a tab's letter
// lead to its first command, Tab goes from command to command and reaches
// every command the tab shows (those a narrow bar puts behind its "»" and
// those of a drop-down menu included), and Enter runs the command that has
// the focus, as Space does.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <set>

namespace {

class RubanClavier : public FenetresTest
{
protected:
    void Ouvre(QSize taille)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        f.Classique1Execute();
        f.setWindowState(Qt::WindowNoState);
        f.resize(taille);
        f.show();
        QApplication::processEvents();
        QApplication::setActiveWindow(&f);
    }
    // The command a bar's entry stands for: "Rapide1" for "Rapide1_Barre".
    static QString Commande(const QAction* a)
    {
        QString n = a->objectName();
        n.chop(int(QStringLiteral("_Barre").size()));
        return n;
    }
    // The commands a tab shows, on its bars or in their drop-down menus.
    static std::set<QString> Montrees(QWidget* page)
    {
        std::set<QString> noms;
        for (QToolBar* barre : page->findChildren<QToolBar*>())
            for (QAction* a : barre->actions()) {
                // A greyed command is seen, not run.
                if (!a->isVisible() || !a->isEnabled())
                    continue;
                auto* bouton = qobject_cast<QToolButton*>(barre->widgetForAction(a));
                if (bouton != nullptr && bouton->menu() != nullptr && bouton->defaultAction() == nullptr) {
                    for (QAction* entree : bouton->menu()->actions())
                        if (entree->isVisible() && entree->isEnabled())
                            noms.insert(Commande(entree));
                } else if (a->objectName().endsWith(QStringLiteral("_Barre"))) {
                    noms.insert(Commande(a));
                }
            }
        return noms;
    }
    // Runs `geste` while a menu it opens is answered by `dansLeMenu`.
    static void AvecMenu(const std::function<void(QMenu&)>& dansLeMenu, const std::function<void()>& geste)
    {
        bool vu = false;
        QTimer attente;
        attente.setInterval(0);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || vu)
                return;
            vu = true;
            dansLeMenu(*menu);
            if (menu->isVisible())
                menu->close();
        });
        attente.start();
        geste();
        EXPECT_TRUE(vu) << "no menu opened";
    }

    TFoPrinc f;
};

} // namespace

TEST_F(RubanClavier, TabReachesEveryCommandOfEveryTabAt1024x768)
{
    Ouvre(QSize(1024, 768));
    QTabWidget* ruban = f.dxRibbon;
    for (int onglet = 0; onglet < ruban->count(); ++onglet) {
        if (!ruban->isTabVisible(onglet))
            continue;
        SCOPED_TRACE(ruban->tabText(onglet).toStdString());
        QWidget* page = ruban->widget(onglet);
        const QChar lettre = ruban->tabText(onglet).at(ruban->tabText(onglet).indexOf(u'&') + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(lettre.toUpper().unicode()), Qt::AltModifier);
        ASSERT_EQ(ruban->currentIndex(), onglet);
        ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget()));

        std::set<QString> atteintes;
        std::set<QWidget*> vus;
        for (QWidget* w = QApplication::focusWidget(); w != nullptr && page->isAncestorOf(w) && !vus.count(w);
             w = QApplication::focusWidget()) {
            vus.insert(w);
            auto* bouton = qobject_cast<QToolButton*>(w);
            ASSERT_NE(bouton, nullptr) << w->objectName().toStdString();
            if (bouton->defaultAction() != nullptr)
                atteintes.insert(Commande(bouton->defaultAction()));
            if (bouton->menu() != nullptr) {
                // The menu as the operator opens it: Enter.
                AvecMenu(
                    [&](QMenu& menu) {
                        for (QAction* entree : menu.actions())
                            if (entree->isVisible() && !entree->isSeparator())
                                atteintes.insert(Commande(entree));
                    },
                    [&] { QTest::keyClick(bouton, Qt::Key_Return); });
                // The menu closed, the desktop gives the focus back to its
                // button (the offscreen platform leaves no window active).
                QApplication::setActiveWindow(&f);
                bouton->setFocus(Qt::PopupFocusReason);
            }
            QTest::keyClick(w, Qt::Key_Tab);
        }
        const std::set<QString> montrees = Montrees(page);
        ASSERT_FALSE(montrees.empty());
        for (const QString& c : montrees)
            EXPECT_TRUE(atteintes.count(c)) << c.toStdString() << " is out of the keyboard's reach";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

// Enter on a command runs it, as Space does; in a menu it runs the entry
// chosen with the arrows.
TEST_F(RubanClavier, EnterRunsTheFocusedCommandAsSpaceDoes)
{
    Ouvre(QSize(1024, 768));
    QAction* arborescence = f.Action(QStringLiteral("Arborescence1"));
    // Alt+A, then Tab to "Arborescence".
    const auto versArborescence = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        for (int i = 0; i < 20; ++i) {
            auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget());
            ASSERT_NE(b, nullptr);
            if (b->defaultAction() != nullptr && Commande(b->defaultAction()) == arborescence->objectName())
                break;
            QTest::keyClick(b, Qt::Key_Tab);
        }
    };
    QSignalSpy lancee(arborescence, &QAction::triggered);
    versArborescence();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lancee.count(), 1);
    versArborescence();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(lancee.count(), 2);

    // The keyboard's choice, in its menu: the one after the one ticked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QAction* qwerty = f.Action(QStringLiteral("Qwerty1"));
    ASSERT_TRUE(f.Action(QStringLiteral("Azerty1"))->isChecked());
    QToolButton* clavier = nullptr;
    for (int i = 0; i < 20 && clavier == nullptr; ++i) {
        auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget());
        ASSERT_NE(b, nullptr);
        if (b->menu() != nullptr && b->text().contains(QStringLiteral("Clavier")))
            clavier = b;
        else
            QTest::keyClick(b, Qt::Key_Tab);
    }
    ASSERT_NE(clavier, nullptr);
    AvecMenu(
        [&](QMenu& menu) {
            for (QAction* entree : menu.actions())
                if (Commande(entree) == qwerty->objectName())
                    menu.setActiveAction(entree);
            QTest::keyClick(&menu, Qt::Key_Return);
        },
        [&] { QTest::keyClick(clavier, Qt::Key_Return); });
    EXPECT_TRUE(qwerty->isChecked());
    EXPECT_FALSE(f.Action(QStringLiteral("Azerty1"))->isChecked());
}

// A command run from the ribbon's keys gives the keyboard back to where the
// operator was typing, whether it opened a dialog or only toggled a view:
// left on the ribbon's button, the next Enter would run the command again
// and the next digits answer nothing.
TEST_F(RubanClavier, ACommandRunFromTheKeysGivesTheKeyboardBack)
{
    Ouvre(QSize(1024, 768));
    QWidget* avant = QApplication::focusWidget();
    ASSERT_NE(avant, nullptr);
    ASSERT_FALSE(f.dxRibbon->isAncestorOf(avant));
    struct Cas
    {
        Qt::Key onglet;
        const char* commande;
        Qt::Key touche;
        bool dialogue;
    };
    const Cas cas[] = {{Qt::Key_O, "Personnaliser1", Qt::Key_Return, true},
                       {Qt::Key_O, "Personnaliser1", Qt::Key_Space, true},
                       {Qt::Key_A, "Arborescence1", Qt::Key_Return, false},
                       {Qt::Key_A, "Arborescence1", Qt::Key_Space, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("%1 by %2").arg(QString::fromLatin1(c.commande)).arg(int(c.touche)).toStdString());
        QTest::keyClick(QApplication::focusWidget(), c.onglet, Qt::AltModifier);
        QAction* commande = f.Action(QString::fromLatin1(c.commande));
        ASSERT_NE(commande, nullptr);
        for (int i = 0; i < 20; ++i) {
            auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget());
            ASSERT_NE(b, nullptr);
            if (b->defaultAction() != nullptr && Commande(b->defaultAction()) == commande->objectName())
                break;
            QTest::keyClick(b, Qt::Key_Tab);
        }
        QSignalSpy lancee(commande, &QAction::triggered);
        PiloteModal pilote;
        if (c.dialogue)
            pilote.Puis([](QDialog& d) { d.reject(); });
        QTest::keyClick(QApplication::focusWidget(), c.touche);
        QApplication::processEvents();
        EXPECT_EQ(lancee.count(), 1);
        EXPECT_EQ(pilote.Restantes(), 0);
        // The offscreen platform leaves no window active once a dialog has
        // closed: the window's own focus is what the desktop gives back.
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.focusWidget(), avant)
            << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(QApplication::focusWidget(), avant);
    }
}
