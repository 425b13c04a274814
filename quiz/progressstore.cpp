#include "quiz/progressstore.h"

#include "toolkit/visibletext.h"
#include "toolkit/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(progressLog, "krossvord.progress", QtWarningMsg)

namespace {

constexpr int FormatVersion = 1;
// Far above what any crossword's progress takes: a bigger file is not ours.
constexpr qint64 LargestFile = 1 << 20;

const QString AcrossName = QStringLiteral("across");
const QString DownName = QStringLiteral("down");

} // namespace

ProgressStore::ProgressStore(QByteArray contentKey)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    const QString key = QString::fromLatin1(contentKey).toLower();
    if (digest.match(key).hasMatch())
        path = QDir(folder()).filePath(key + QStringLiteral(".json"));
}

QString ProgressStore::folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("progress"));
}

std::set<std::size_t> ProgressStore::load(const Puzzle& puzzle) const
{
    std::set<std::size_t> solved;
    if (path.isEmpty())
        return solved;
    QFile file(path);
    if (!file.exists())
        return solved;
    const auto ignored =
        [&](const QString& why) {
            qCWarning(progressLog).noquote()
                << QStringLiteral("Сохранённый ход кроссворда не прочитан (%1): %2").arg(visibleText(path), why);
            return std::set<std::size_t>();
        };
    if (!file.open(QIODevice::ReadOnly))
        return ignored(file.errorString());
    if (file.size() > LargestFile)
        return ignored(QStringLiteral("файл слишком велик"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ignored(QStringLiteral("это не JSON-объект"));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt() != FormatVersion
        || !root.value(QStringLiteral("solved")).isArray())
        return ignored(QStringLiteral("неизвестный формат"));
    for (const QJsonValue& entry : root.value(QStringLiteral("solved")).toArray()) {
        const QJsonObject word = entry.toObject();
        const QString direction = word.value(QStringLiteral("direction")).toString();
        const int number = word.value(QStringLiteral("number")).toInt(-1);
        if ((direction != AcrossName && direction != DownName) || number < 0)
            return ignored(QStringLiteral("неверная запись слова"));
        const ::Direction wanted = direction == AcrossName ? ::Across : ::Down;
        for (std::size_t i = 0; i < puzzle.clues.size(); ++i)
            if (puzzle.clues[i].direction == wanted && puzzle.clues[i].number == number)
                solved.insert(i);
    }
    return solved;
}

bool ProgressStore::save(const Puzzle& puzzle, const std::set<std::size_t>& solved) const
{
    if (path.isEmpty())
        return false;
    QJsonArray words;
    for (const std::size_t i : solved) {
        if (i >= puzzle.clues.size())
            continue;
        const PuzzleClue& clue = puzzle.clues[i];
        words.append(QJsonObject{{QStringLiteral("direction"), clue.direction == ::Across ? AcrossName : DownName},
                                 {QStringLiteral("number"), clue.number}});
    }
    const QJsonObject root{{QStringLiteral("version"), FormatVersion}, {QStringLiteral("solved"), words}};

    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString why = writeWholeFile(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (why.isEmpty())
        return true;
    qCWarning(progressLog).noquote()
        << QStringLiteral("Ход кроссворда не сохранён (%1): %2").arg(visibleText(path), why);
    return false;
}

bool ProgressStore::clear() const
{
    if (path.isEmpty() || !QFile::exists(path))
        return true;
    if (QFile::remove(path))
        return true;
    qCWarning(progressLog).noquote()
        << QStringLiteral("Сохранённый ход кроссворда не удалён: %1").arg(visibleText(path));
    return false;
}
