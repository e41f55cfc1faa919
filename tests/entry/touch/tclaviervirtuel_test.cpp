// The on-screen keyboard: what each key sends, and its zones under touches.
#include "entry/touch/tclaviervirtuel.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Checks the on-screen keyboard at two levels. The first test calls the lookup that turns a zone
// name and the shift, digits and date flags into an action, a character and a kind, with no widget
// involved. The second clicks named child zones of a real keyboard and records what reaches the
// bound handlers. That second test is one long sequence: binding a handler, shift, caps lock and
// Init each change what later touches send, so its steps cannot be reordered freely.
TEST(ReglesClavierVirtuel, EachKeySendsByShiftDigitsAndDateModes)
{
    struct Cas
    {
        const char* zone;
        // Digits mode does not cancel shift everywhere: with both set, PaintBoxA gives a and
        // Touche_5pour100 gives 5, but Touche_BackQuoteTilde still gives ~.
        bool maj, chiffres, date;
        char attendu;
    } cas[] = {
        {"PaintBoxA", false, false, false, 'a'},
        {"PaintBoxA", true, false, false, 'A'},
        {"PaintBoxA", true, true, false, 'a'},
        {"PaintBox8", true, false, false, 'I'},
        {"PaintBox9", false, false, false, 'o'},
        {"Touche_5pour100", false, false, false, '5'},
        {"Touche_5pour100", true, false, false, '%'},
        {"Touche_5pour100", true, true, false, '5'},
        {"Touche_0ParFerm", true, false, false, ')'},
        {"Touche_moins", true, false, false, '_'},
        {"Touche_egalePlus", false, false, false, '='},
        {"Touche_egalePlus", false, true, false, '+'},
        {"Touche_egalePlus", true, false, false, '+'},
        {"Touche_BackQuoteTilde", true, true, false, '~'},
        {"Touche_Pointvirg2Points", false, false, false, ';'},
        {"Touche_Pointvirg2Points", true, false, false, ':'},
        {"Touche_Pointvirg2Points", false, false, true, ':'},
        {"Touche_slashbis", true, false, false, '/'},
        {"Touche_espace", false, false, false, ' '},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.zone);
        const TToucheClavier t =
            ReglesClavierVirtuel::Touche(QString::fromLatin1(c.zone), c.maj, c.chiffres, c.date);
        EXPECT_EQ(t.Action, TToucheClavier::Caractere);
        EXPECT_EQ(t.Car, QLatin1Char(c.attendu));
        EXPECT_EQ(t.Genre, tcsCaractere);
    }
    const TToucheClavier suppr =
        ReglesClavierVirtuel::Touche(QStringLiteral("Touche_suppr"), false, false, false);
    EXPECT_EQ(suppr.Genre, tcsSuppr);
    EXPECT_EQ(ReglesClavierVirtuel::Touche(QStringLiteral("PaintBoxEnter"), false, false, false).Action,
              TToucheClavier::Entree);
    EXPECT_EQ(ReglesClavierVirtuel::Touche(QStringLiteral("ToucheShift2"), false, false, false).Action,
              TToucheClavier::Majuscule);
    // PaintBox80 starts like the valid PaintBox8, so a lookup that matched on the prefix alone
    // would fail here.
    EXPECT_EQ(ReglesClavierVirtuel::Touche(QStringLiteral("PaintBox80"), false, false, false).Action,
              TToucheClavier::Rien);
}

TEST(TClavierVirtuel, TouchesOnZonesReachTheBoundControl)
{
    TClavierVirtuel clavier;
    clavier.PanelQwerty->show();
    clavier.show();
    QString recu;
    QList<TcharSpecial> genres;
    QObject proprietaire;
    auto touche = [&](const char* nom) {
        auto* z = clavier.findChild<QWidget*>(QString::fromLatin1(nom));
        EXPECT_NE(z, nullptr) << nom;
        if (z)
            QTest::mouseClick(z, Qt::LeftButton);
    };
    touche("PaintBoxA"); // no handler yet: nothing happens
    // Set beforehand so that the check after SetOnNewChar proves that binding a handler resets it.
    clavier.bChiffres = true;
    clavier.SetOnNewChar(
        [&](QObject*, QChar c, TcharSpecial g) {
            recu += c;
            genres << g;
        },
        &proprietaire);
    EXPECT_FALSE(clavier.bChiffres);
    EXPECT_EQ(clavier.OwnerOnNewChar(), &proprietaire);
    // One touch of shift holds for several keys: it gives A, then %. The caps lock touch that
    // follows ends it, so B arrives as b.
    touche("ToucheShift1");
    touche("PaintBoxA");
    touche("Touche_5pour100");
    touche("PaintBoxCapsLock"); // the indicator stays until touched again
    touche("PaintBoxB");
    touche("Touche_suppr");
    // The final space comes from Touche_suppr; only its kind, tcsSuppr, tells it from a typed
    // space.
    EXPECT_EQ(recu, QStringLiteral("A%b "));
    EXPECT_EQ(genres.back(), tcsSuppr);

    int entrees = 0;
    clavier.SetOnEnterChar([&](QObject*) { ++entrees; });
    touche("PaintBoxEnter");
    EXPECT_EQ(entrees, 1);

    // A quick second touch counts only once the keyboard is set up.
    auto* c = clavier.findChild<QWidget*>(QStringLiteral("PaintBoxC"));
    // What the platform sends for two quick touches.
    auto doubleTouche = [c] {
        const QPointF p(5, 5);
        // Qt reports the second press of a quick pair as a double click, not as another press, so
        // a zone that handles presses alone sees one touch.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // On a release, the button state lists what is still held, hence none.
            const bool relache = t == QEvent::MouseButtonRelease;
            QMouseEvent e(t, p, c->mapToGlobal(p), Qt::LeftButton, relache ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(c, &e);
        }
    };
    recu.clear();
    doubleTouche();
    const int avantInit = int(recu.size());
    clavier.Init();
    EXPECT_EQ(clavier.size(), clavier.PanelQwerty->size());
    // Emptied again so that cc counts only the touches made after Init: one c for the press, one
    // for the double click.
    recu.clear();
    doubleTouche();
    EXPECT_EQ(recu, QStringLiteral("cc"));
    EXPECT_EQ(avantInit, 1);
}
