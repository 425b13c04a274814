#include "support/fixtures.h"

#include <QDir>
#include <QFile>

QString shippedDataFolder()
{
    return QStringLiteral(KROSSVORD_SOURCE_DATA);
}

DataFolder::DataFolder(const QByteArray& boardText)
{
    QFile board(dir.filePath(QStringLiteral("Kprikl.dat")));
    if (board.open(QIODevice::WriteOnly))
        board.write(boardText);
    for (const char* sound : {"laser.wav", "mamon.wav"})
        QFile::copy(QDir(shippedDataFolder()).filePath(QLatin1String(sound)), dir.filePath(QLatin1String(sound)));
}

QByteArray boardText(const std::array<std::int16_t, 360>& codes)
{
    QByteArray text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        text += QByteArray::number(codes[i]);
        text += (i % 20 == 19) ? "\n" : ",";
    }
    return text;
}

QByteArray boardTextAll(std::int16_t code)
{
    std::array<std::int16_t, 360> codes;
    codes.fill(code);
    return boardText(codes);
}
