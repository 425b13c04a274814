#include "toolkit/datafiles.h"

#include <QCoreApplication>
#include <QDir>

DataFiles DataFiles::inFolder(const QString& folder)
{
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("Kprikl.dat")), dir.filePath(QStringLiteral("laser.wav")),
            dir.filePath(QStringLiteral("mamon.wav"))};
}

QString DataFiles::besideProgram()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/krossvord"));
}

QString DataFiles::audioModule()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../lib/krossvord/libkrossvord_audio.so"));
}
