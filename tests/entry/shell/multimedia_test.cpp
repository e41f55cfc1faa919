// The media a question carries: how long its sounds hold the operator, its
// buttons and its web link.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "platform/mediaplayer.h"
#include "platform/shellopen.h"
#include "survey/model/tvultarmultimedia.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <stdexcept>

namespace {

// Ends what it plays a little later, from the event loop, as a real player
// does; `fini` tells whether the end was reported yet.
class LecteurQuiFinit : public QObject, public TMediaPlayer
{
public:
    QStringList appels;
    // Raised by the queued call just before OnNotify runs, so a test that finds it true without
    // pumping events itself knows the window ran the event loop.
    bool fini = false;
    // Makes Play() throw before it notes "joue" or queues an end: the call list then lacks "joue"
    // and no notification ever comes.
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
        // Queued, so Play() returns first and the end is reported only when events are processed.
        // The player is the context object, which drops an end still pending when the player is
        // destroyed.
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

using MediasDeQuestion = FenetresTest;

TEST_F(MediasDeQuestion, ChaqueModeTientOuLacheLOperateur)
{
    const QString son = Chemin(QStringLiteral("son.wav"));
    Ecrit(son);
    // The full sequence of one playback: the player is closed before it takes the new name, and
    // waiting is switched off after the start, so the player itself never blocks.
    const QStringList joue{"ferme", "son.wav", "ouvre", "joue", "n'attend pas"};
    struct Cas
    {
        qint32 mode;
        QStringList appels;
        // Whether the end was already reported when AfficheSonMultimedia returns. Only mode 1
        // expects it.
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
        // A new window for each mode, so that a raised ApresS or a visible button cannot carry
        // over to the next case.
        TFoPrinc f;
        LecteurQuiFinit lecteur;
        f.MP1 = &lecteur;
        f.AfficheSonMultimedia(son, c.mode);
        EXPECT_EQ(lecteur.appels, c.appels);
        // Read before the test processes any event: in mode 1 the window must have waited by
        // itself, in mode 2 the end is still in the queue.
        EXPECT_EQ(lecteur.fini, c.finiAuRetour);
        EXPECT_EQ(f.termine, c.finiAuRetour);
        EXPECT_EQ(f.ApresS, c.mode == 3);
        EXPECT_EQ(!f.sb_JoueSon->isHidden(), c.mode == 4);
        // The end reported later still reaches the window.
        QCoreApplication::processEvents();
        // Modes 1 and 2 now have both flags true; modes 3, 4 and 0 played nothing, so both stay
        // false.
        EXPECT_EQ(f.termine, lecteur.fini);
        f.MP1 = nullptr;
    }
}

TEST_F(MediasDeQuestion, LeSonApresLaReponseRetientLAvanceJusquaSaFin)
{
    const QString son = Chemin(QStringLiteral("apres.wav"));
    Ecrit(son);
    TFoPrinc f;
    LecteurQuiFinit lecteur;
    f.MP1 = &lecteur;
    f.AfficheSonMultimedia(son, 3);
    EXPECT_TRUE(lecteur.appels.isEmpty());
    // The sound put aside by mode 3 is played here, and the call returns only after its end: the
    // test pumps no events, yet fini is true.
    f.AfficheMultimediaEnFin();
    EXPECT_TRUE(lecteur.fini);
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "apres.wav", "ouvre", "joue", "n'attend pas"}));
    EXPECT_FALSE(f.ApresS);
    // Once played, the next forward move plays nothing.
    lecteur.appels.clear();
    f.AfficheMultimediaEnFin();
    EXPECT_TRUE(lecteur.appels.isEmpty());
    f.MP1 = nullptr;
}

// A missing file or a failing player must never leave the operator waiting
// for an end that will not come.
TEST_F(MediasDeQuestion, SansFinAAttendreRienNeBloque)
{
    TFoPrinc f;
    LecteurQuiFinit lecteur;
    f.MP1 = &lecteur;
    // Mode 1 would wait for the end, but the file does not exist: the player is closed and never
    // receives the name, so there is nothing to wait for.
    f.AfficheSonMultimedia(Chemin(QStringLiteral("absent.wav")), 1);
    EXPECT_EQ(lecteur.appels, QStringList{"ferme"});

    const QString son = Chemin(QStringLiteral("son.wav"));
    Ecrit(son);
    lecteur.appels.clear();
    // The exception leaves Play() without an end to come. The forward move must still return,
    // switch waiting off and lower ApresS, or the next move would try the same sound again.
    lecteur.echoue = true;
    f.AfficheSonMultimedia(son, 3);
    f.AfficheMultimediaEnFin();
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "son.wav", "ouvre", "n'attend pas"}));
    EXPECT_FALSE(f.ApresS);

    f.MP1 = nullptr;
    f.AfficheSonMultimedia(son, 1); // silence without a player
}

TEST_F(MediasDeQuestion, UnLienBlancCacheLeLienEtSaCommande)
{
    QStringList ouverts;
    // Targets are noted instead of opened. The handler refers to a list local to this test, which
    // is why it is removed at the end.
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    TFoPrinc f;
    QAction* commande = f.Action(QStringLiteral("LienInternet1"));
    ASSERT_NE(commande, nullptr);
    TVultarMultimedia media;
    struct Cas
    {
        const char* lien;
        bool visible;
    } const cas[] = {{"https://exemple.fr/aide", true}, {"   ", false}, {"", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lien);
        media.Init();
        media.SetLienWeb(QString::fromLatin1(c.lien));
        f.eMultimedia = &media;
        f.AfficheLienWeb();
        EXPECT_EQ(!f.OvcURL1->isHidden(), c.visible);
        EXPECT_EQ(commande->isVisible(), c.visible);
        ouverts.clear();
        // Triggered even when hidden: a blank link must open nothing by this path either.
        commande->trigger();
        EXPECT_EQ(ouverts, c.visible ? QStringList{QString::fromLatin1(c.lien)} : QStringList{});
    }
    // A link kept from the question before goes with a question without media.
    media.SetLienWeb(QStringLiteral("https://exemple.fr"));
    f.AfficheLienWeb();
    ASSERT_TRUE(commande->isVisible());
    f.eMultimedia = nullptr;
    f.AfficheLienWeb();
    EXPECT_TRUE(f.OvcURL1->isHidden());
    EXPECT_FALSE(commande->isVisible());
    ShellOpen::SetHandler({});
}

TEST_F(MediasDeQuestion, LesBoutonsPresententLesMediasDeLaQuestion)
{
    const QString son = Chemin(QStringLiteral("son.wav"));
    const QString video = Chemin(QStringLiteral("film.avi"));
    const QString texte = Chemin(QStringLiteral("aide.txt"));
    const QString image = Chemin(QStringLiteral("plan.png"));
    Ecrit(son);
    Ecrit(video);
    Ecrit(texte, "Lisez ceci");
    QImage dessin(4, 3, QImage::Format_RGB32);
    dessin.fill(Qt::red);
    ASSERT_TRUE(dessin.save(image));
    TVultarMultimedia media;
    media.CheminSon = son;
    media.CheminVideo = video;
    media.CheminTexte = texte;
    media.SetCheminImage(image);

    TFoPrinc f;
    f.eMultimedia = &media;
    LecteurQuiFinit lecteur;
    f.MP1 = &lecteur;
    f.sb_JoueSon->click();
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "son.wav", "ouvre", "joue", "n'attend pas"}));
    // No event was processed since the click, so the end can only be pending.
    EXPECT_FALSE(lecteur.fini) << "the button does not hold the operator";
    lecteur.appels.clear();
    f.sb_JoueVideo->click();
    EXPECT_EQ(lecteur.appels, (QStringList{"ferme", "film.avi", "ouvre", "joue", "n'attend pas"}));
    // Delivers the ends queued by both playbacks while the window still has its player.
    QCoreApplication::processEvents();
    f.MP1 = nullptr;

    PiloteModal pilote;
    QString lu;
    QSize vue;
    // Both steps are queued before the clicks because a click returns only once its modal dialog
    // is closed. Their order follows the clicks, text first and picture second.
    pilote
        .Puis([&](QDialog& d) {
            // The content is read before OK is clicked, while the dialog is still open.
            lu = d.findChild<QPlainTextEdit*>()->toPlainText().trimmed();
            PiloteModal::Clique("OKBtn")(d);
        })
        .Puis([&](QDialog& d) {
            vue = d.findChild<QLabel*>()->pixmap().size();
            PiloteModal::Clique("OKBtn")(d);
        });
    f.sb_AfficheTexte->click();
    f.sb_AfficheBitMap->click();
    EXPECT_EQ(lu, QStringLiteral("Lisez ceci"));
    EXPECT_EQ(vue, QSize(4, 3));
    // Zero steps left proves that both dialogs were really shown.
    EXPECT_EQ(pilote.Restantes(), 0);
}

} // namespace
