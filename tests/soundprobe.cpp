// Plays sound files through the program's sound layer, as the program does, for the
// recorded sound tests: soundprobe MILLISECONDS FILE [FILE...] plays each file in
// turn, MILLISECONDS apart, and quits a second and a half after the last.
#include "toolkit/audiosinkplayer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const int gap = args.value(0).toInt(&ok);
    if (!ok || args.size() < 2) {
        std::fprintf(stderr, "usage: soundprobe MILLISECONDS FILE [FILE...]\n");
        return 2;
    }
    const QStringList files = args.mid(1);
    AudioSinkPlayer player;
    player.prepare(files);
    for (qsizetype i = 0; i < files.size(); ++i)
        QTimer::singleShot(int(i) * gap, &player, [&player, file = files[i]] { player.play(file); });
    QTimer::singleShot(int(files.size() - 1) * gap + 1500, &app, &QCoreApplication::quit);
    return app.exec();
}
