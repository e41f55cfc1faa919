// The sounds a question carries: played through, played in the background,
// kept for after the answer or offered on a button.
#include "entry/shell/tfoprinc.h"

#include "platform/mediaplayer.h"
#include "platform/winpath.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

void TFoPrinc::MP1Notify()
{
    termine = true;
}

void TFoPrinc::JoueSonQuestion(const QString& fichier, bool attendre)
{
    if (MP1 == nullptr)
        return;
    // A sound is only a comfort: whatever goes wrong with the player, entry
    // goes on, and a player that failed to start is never waited for.
    bool joue = false;
    try {
        MP1->Close();
        if (!FileExists(fichier))
            return;
        termine = false;
        // The player may outlive the window.
        MP1->OnNotify = [fenetre = QPointer<TFoPrinc>(this)] {
            if (fenetre)
                fenetre->MP1Notify();
        };
        MP1->SetFileName(fichier);
        MP1->Open();
        MP1->Play();
        joue = true;
    } catch (...) {
    }
    // The window keeps answering (repaints, the player's own events) while
    // the operator waits for the end of the sound.
    while (attendre && joue && !termine)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    try {
        MP1->SetWait(false);
    } catch (...) {
    }
}

void TFoPrinc::AfficheSonMultimedia(const QString& fichier, qint32 mode)
{
    switch (mode) {
    case 1:
    case 2:
        JoueSonQuestion(fichier, mode == 1);
        break;
    case 3:
        ApresS = true;
        FSonApres = fichier;
        break;
    case 4:
        if (sb_JoueSon != nullptr)
            sb_JoueSon->show();
        break;
    default:
        break;
    }
}

void TFoPrinc::JoueSonApres()
{
    if (ApresS)
        JoueSonQuestion(FSonApres, true);
    ApresS = false;
    FSonApres.clear();
}
