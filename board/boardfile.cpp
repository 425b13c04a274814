#include "board/boardfile.h"

#include "board/boardparser.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString cellName(int index)
{
    return QStringLiteral("строка %1, столбец %2").arg(index / Board::Columns + 1).arg(index % Board::Columns + 1);
}

// "после 1 числа", "после 21 числа", but "после 5 чисел", "после 11 чисел".
QString afterNumbers(int count)
{
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("после %1 %2").arg(count).arg(singular ? QStringLiteral("числа") : QStringLiteral("чисел"));
}

QString faultMessage(const QString& path, const BoardParser::Result& result)
{
    const QString file = QStringLiteral("Файл кроссворда «%1»").arg(path);
    QString found = QString::fromUtf8(result.fieldText);
    if (result.fieldText.size() >= BoardParser::FieldTextLimit)
        found += QStringLiteral("…");
    switch (result.fault) {
    case BoardParser::Fault::TooShort:
        return QStringLiteral("%1 кончается %2: нет числа для клетки (%3).")
            .arg(file, afterNumbers(result.numbersRead), cellName(result.numbersRead));
    case BoardParser::Fault::NotANumber:
        return QStringLiteral("%1: клетка (%2) — вместо целого числа найдено «%3».")
            .arg(file, cellName(result.numbersRead), found);
    case BoardParser::Fault::OutOfRange:
        return QStringLiteral("%1: клетка (%2) — число %3 вне допустимых пределов от −32768 до 32767.")
            .arg(file, cellName(result.numbersRead), found);
    case BoardParser::Fault::None:
        break;
    }
    return {};
}

} // namespace

BoardFileResult readBoardFile(const QString& path)
{
    const QFileInfo info(path);
    const auto cannotOpen = [&](const QString& why) {
        return BoardFileResult{std::nullopt,
                               QStringLiteral("Не удалось открыть файл кроссворда «%1»: %2.").arg(path, why)};
    };
    if (!info.exists())
        return cannotOpen(QStringLiteral("файл не найден"));
    if (info.isDir())
        return cannotOpen(QStringLiteral("это папка, а не файл"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(QStringLiteral("нет доступа на чтение"));

    BoardParser parser;
    char chunk[4096];
    bool wantMore = true;
    while (wantMore) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            return {std::nullopt, QStringLiteral("Ошибка чтения файла кроссворда «%1».").arg(path)};
        if (got == 0)
            break;
        wantMore = parser.feed(std::string_view(chunk, std::size_t(got)));
    }
    const BoardParser::Result result = parser.finish();
    if (result.fault != BoardParser::Fault::None)
        return {std::nullopt, faultMessage(path, result)};
    return {parser.board(), {}};
}
