#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <optional>

// The samples of a PCM WAV file, ready for an audio sink.
struct WavSound
{
    QAudioFormat format;
    QByteArray samples;
};

// Reads uncompressed PCM (8, 16, 32-bit integer or 32-bit float) WAV data; anything
// else, or a damaged file, gives nothing.
std::optional<WavSound> parseWav(const QByteArray& bytes);
std::optional<WavSound> readWavFile(const QString& path);
