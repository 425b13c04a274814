#include "support/fixtures.h"
#include "toolkit/audiosinkplayer.h"
#include "toolkit/modulesoundplayer.h"
#include "toolkit/wavfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

// The sound layer, run with no sound server to reach: it must play nothing and go on.
// That the sounds are heard whole is shown by the recorded test with a real server.
class SoundTest : public QObject
{
    Q_OBJECT
private slots:
    void shippedSoundsAreDecoded_data();
    void shippedSoundsAreDecoded();
    void damagedWavGivesNothing_data();
    void damagedWavGivesNothing();
    void playWithoutAudioDeviceGoesOn();
    void moduleIsLoadedWhenFirstNeeded();
    void missingModuleIsNoError();
};

void SoundTest::shippedSoundsAreDecoded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("seconds");
    QTest::newRow("success") << "laser.wav" << 0.4;
    QTest::newRow("failure") << "mamon.wav" << 0.8;
}

void SoundTest::shippedSoundsAreDecoded()
{
    QFETCH(QString, file);
    QFETCH(double, seconds);
    const auto sound = readWavFile(QDir(shippedDataFolder()).filePath(file));
    QVERIFY(sound);
    QCOMPARE(sound->format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(sound->format.channelCount(), 1);
    QCOMPARE(sound->format.durationForBytes(sound->samples.size()), qint64(seconds * 1e6));
}

void SoundTest::damagedWavGivesNothing_data()
{
    QFile file(QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
    QTest::newRow("cut inside the data") << good.left(good.size() / 2);
    QTest::newRow("cut inside the header") << good.left(30);
    QByteArray compressed = good;
    compressed[20] = 2; // ADPCM
    QTest::newRow("compressed") << compressed;
    QByteArray noChannels = good;
    noChannels[22] = 0;
    QTest::newRow("no channels") << noChannels;
    QByteArray hugeChunk = good;
    hugeChunk.replace(16, 4, "\xff\xff\xff\x7f");
    QTest::newRow("chunk longer than the file") << hugeChunk;
}

void SoundTest::damagedWavGivesNothing()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!parseWav(bytes));
}

void SoundTest::playWithoutAudioDeviceGoesOn()
{
    AudioSinkPlayer player;
    player.prepare({QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav"))});
    player.play(QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav")));
    player.play(QDir(shippedDataFolder()).filePath(QStringLiteral("mamon.wav")));
    player.play(QStringLiteral("/nonexistent/sound.wav"));
    player.play(QString());
    QTest::qWait(50); // let any queued audio callback run
}

void SoundTest::moduleIsLoadedWhenFirstNeeded()
{
    ModuleSoundPlayer player(QStringLiteral(KROSSVORD_AUDIO_MODULE));
    QVERIFY(!player.loaded());
    player.prepare({QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav"))});
    QVERIFY(player.loaded());
    player.play(QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav")));
}

void SoundTest::missingModuleIsNoError()
{
    ModuleSoundPlayer player(QStringLiteral("/nonexistent/libkrossvord_audio.so"));
    player.play(QDir(shippedDataFolder()).filePath(QStringLiteral("laser.wav")));
    player.prepare({});
    QVERIFY(!player.loaded());
}

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
