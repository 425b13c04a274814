#pragma once

#include "toolkit/soundplayer.h"

#include <QBuffer>
#include <QHash>
#include <QObject>

#include <memory>

class QAudioSink;

// Plays WAV files through one QAudioSink per sound, created once. A sink is left
// running after its samples run out: stopping it then would throw away what the
// sound server still holds, and the end of the sound would not be heard. It is
// stopped only when the next sound replaces it.
class AudioSinkPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    explicit AudioSinkPlayer(QObject* parent = nullptr);
    ~AudioSinkPlayer() override;

    void play(const QString& file) override;
    // Opens the audio system and decodes the files, so that the first play() costs
    // nothing. Meant to run after the window's first frame, not before it.
    void prepare(const QStringList& files) override;

private:
    struct Sound;
    Sound* sound(const QString& file);

    bool audioOpened = false;
    bool hasDevice = false;
    QHash<QString, std::shared_ptr<Sound>> sounds;
    Sound* playing = nullptr;
};
