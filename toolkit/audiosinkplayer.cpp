#include "toolkit/audiosinkplayer.h"

#include "toolkit/wavfile.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

struct AudioSinkPlayer::Sound
{
    QByteArray samples;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink; // null when the file or the device failed
};

AudioSinkPlayer::AudioSinkPlayer(QObject* parent)
    : QObject(parent)
{ }

AudioSinkPlayer::~AudioSinkPlayer()
{
    for (const auto& s : std::as_const(sounds)) {
        if (s->sink)
            s->sink->stop();
    }
}

void AudioSinkPlayer::prepare(const QStringList& files)
{
    for (const QString& file : files)
        sound(file);
}

AudioSinkPlayer::Sound* AudioSinkPlayer::sound(const QString& file)
{
    if (auto found = sounds.constFind(file); found != sounds.constEnd())
        return found->get();

    if (!audioOpened) {
        audioOpened = true;
        hasDevice = !QMediaDevices::defaultAudioOutput().isNull();
    }

    auto entry = std::make_shared<Sound>();
    if (hasDevice) {
        if (auto wav = readWavFile(file)) {
            entry->samples = std::move(wav->samples);
            entry->buffer.setData(entry->samples);
            entry->sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), wav->format);
        }
    }
    sounds.insert(file, entry);
    return entry.get();
}

void AudioSinkPlayer::play(const QString& file)
{
    Sound* next = sound(file);
    if (playing && playing->sink)
        playing->sink->stop();
    playing = next;
    if (!next->sink)
        return;
    next->buffer.close();
    next->buffer.open(QIODevice::ReadOnly);
    next->sink->start(&next->buffer);
}
