#pragma once

#include <QString>

// Plays a sound file in the background. play() returns at once; a new sound cuts
// off one still playing. A file that cannot be played is no error: nothing is heard.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& file) = 0;
};
