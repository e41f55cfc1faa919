// The sounds a question carries, and how long they hold the operator.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/mediaplayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

#include <stdexcept>

namespace {

// Ends what it plays a little later, from the event loop, as a real player
// does; `fini` tells whether the end was reported yet.
class LecteurQuiFinit : public QObject, public TMediaPlayer
{
public:
    QStringList appels;
    bool fini = false;
    bool echoue = false;
    void SetFileName(const QString& f) override { appels << QFileInfo(f).fileName(); }
    void Open() override { appels << QStringLiteral("ouvre"); }
    void SetWait(bool w) override
    {
        appels << (w ? QStringLiteral("attend") : QStringLiteral("n'attend pas"));
    }
    void Play() override
    {
        if (echoue)
            throw std::runtime_error("lecture impossible");
        appels << QStringLiteral("joue");
        QMetaObject::invokeMethod(
            this,
            [this] {
                fini = true;
                if (OnNotify)
                    OnNotify();
            },
            Qt::QueuedConnection);
    }
    void Close() override { appels << QStringLiteral("ferme"); }
};

using SonsDeQuestion = FenetresTest;

TEST_F(SonsDeQuestion, ChaqueModeTientOuLacheLOperateur)
{
    const QString son = Chemin(QStringLiteral("son.wav"));
    Ecrit(son);
    const QStringList joue{"ferme", "son.wav", "ouvre", "joue", "n'attend pas"};
    struct Cas
    {
        qint32 mode;
        QStringList appels;
        bool finiAuRetour;
    } const cas[] = {
        {1, joue, true},  // played through before the display goes on
        {2, joue, false}, // the display goes on at once
        {3, {}, false},   // kept for after the answer
        {4, {}, false},   // offered on its button
        {0, {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        TFoPrinc f;
        LecteurQuiFinit lecteur;
        f.MP1 = &lecteur;
        f.AfficheSonMultimedia(son, c.mode);
        EXPECT_EQ(lecteur.appels, c.appels);
        EXPECT_EQ(lecteur.fini, c.finiAuRetour);
        EXPECT_EQ(f.termine, c.finiAuRetour);
        EXPECT_EQ(f.ApresS, c.mode == 3);
        EXPECT_EQ(!f.sb_JoueSon->isHidden(), c.mode == 4);
        // The end reported later still reaches the window.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.termine, lecteur.fini);
        f.MP1 = nullptr;
    }
}

TEST_F(SonsDeQuestion, LeSonApresLaReponseRetientLAvanceJusquaSaFin)
{
    const QString son = Chemin(QStringLiteral("apres.wav"));
    Ecrit(son);
    TFoPrinc f;
    LecteurQuiFinit lecteur;
    f.MP1 = &lecteur;
    f.AfficheSonMultimedia(son, 3);
    EXPECT_TRUE(lecteur.appels.isEmpty());
    f.JoueSonApres();
    EXPECT_TRUE(lecteur.fini);
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "apres.wav", "ouvre", "joue", "n'attend pas"}));
    EXPECT_FALSE(f.ApresS);
    // Once played, the next forward move plays nothing.
    lecteur.appels.clear();
    f.JoueSonApres();
    EXPECT_TRUE(lecteur.appels.isEmpty());
    f.MP1 = nullptr;
}

// A missing file or a failing player must never leave the operator waiting
// for an end that will not come.
TEST_F(SonsDeQuestion, SansFinAAttendreRienNeBloque)
{
    TFoPrinc f;
    LecteurQuiFinit lecteur;
    f.MP1 = &lecteur;
    f.AfficheSonMultimedia(Chemin(QStringLiteral("absent.wav")), 1);
    EXPECT_EQ(lecteur.appels, QStringList{"ferme"});

    const QString son = Chemin(QStringLiteral("son.wav"));
    Ecrit(son);
    lecteur.appels.clear();
    lecteur.echoue = true;
    f.AfficheSonMultimedia(son, 3);
    f.JoueSonApres();
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "son.wav", "ouvre", "n'attend pas"}));
    EXPECT_FALSE(f.ApresS);

    f.MP1 = nullptr;
    f.AfficheSonMultimedia(son, 1); // silence without a player
}

} // namespace
