// The audio module's one entry point: the program resolves it by name.
#include "toolkit/audiosinkplayer.h"

extern "C" Q_DECL_EXPORT SoundPlayer* krossvord_create_sound_player()
{
    return new AudioSinkPlayer;
}
