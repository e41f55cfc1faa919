#pragma once
#include <QString>

#include <functional>

// What the program asks of a sound player: a computed question whose formula
// names a sound file plays it to its end before entry goes on. The entry
// shell supplies the player; tests hand in a recording fake.
class TMediaPlayer
{
public:
    virtual ~TMediaPlayer() = default;
    virtual void SetFileName(const QString& fileName) = 0;
    virtual void Open() = 0;
    // When set, Play returns only once the sound has ended.
    virtual void SetWait(bool wait) = 0;
    virtual void Play() = 0;
    // Stops what is playing; a player that only plays to the end has
    // nothing to stop.
    virtual void Close() {}
    // Called by the player once what it plays has ended: the window holds
    // the operator on a sound that must be heard through by waiting for it.
    std::function<void()> OnNotify;
};
