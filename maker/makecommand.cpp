#include "maker/makecommand.h"

#include "maker/crossword.h"
#include "maker/wordlist.h"
#include "puzzle/ipuzwriter.h"
#include "toolkit/regularfile.h"
#include "toolkit/visibletext.h"
#include "toolkit/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// A word list is a few kilobytes; anything far larger is not one.
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;

QString shown(const QString& path)
{
    return QStringLiteral("«") + visibleText(path) + QStringLiteral("»");
}

class Reporter
{
public:
    explicit Reporter(QTextStream& stream)
        : stream(stream)
    { }
    int fail(const QString& message)
    {
        say(message);
        return MakeStatus::Failed;
    }
    void say(const QString& message)
    {
        stream << QStringLiteral("krossvord: ") << message << '\n';
        stream.flush();
    }

private:
    QTextStream& stream;
};

} // namespace

int runMake(const MakeOptions& options)
{
    QTextStream messages(stderr);
    return runMake(options, messages);
}

int runMake(const MakeOptions& options, QTextStream& messages)
{
    Reporter report(messages);
    if (options.output.isEmpty())
        return report.fail(QStringLiteral("не указан файл для кроссворда (-o ФАЙЛ.ipuz)"));
    // A pipe or a device would block the open or never end: only a regular file is read.
    if (const std::optional<QString> why = whyNotARegularFile(options.list))
        return report.fail(QStringLiteral("%1: %2").arg(shown(options.list), *why));
    // Writing over the list would lose the teacher's words.
    const QFileInfo listInfo(options.list);
    const QFileInfo outputInfo(options.output);
    if (outputInfo.exists() && listInfo.canonicalFilePath() == outputInfo.canonicalFilePath())
        return report.fail(
            QStringLiteral("файл кроссворда %1 — это сам список слов; укажите другой").arg(shown(options.output)));
    // A folder or a device of that name is never replaced; known before any work is done.
    if (const std::optional<QString> why = whyNotWritableTarget(options.output))
        return report.fail(cannotWriteMessage(options.output, *why));
    const QString typedTitle = options.title.trimmed();
    if (const std::optional<QString> fault = titleFault(typedTitle))
        return report.fail(*fault);

    QFile file(options.list);
    if (!file.open(QIODevice::ReadOnly))
        return report.fail(QStringLiteral("не удалось открыть %1").arg(shown(options.list)));
    if (file.size() > MaxListBytes)
        return report.fail(QStringLiteral("%1 слишком велик для списка слов (больше %2 МБ)")
                               .arg(shown(options.list))
                               .arg(MaxListBytes / (1024 * 1024)));
    const QByteArray bytes = file.read(MaxListBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return report.fail(QStringLiteral("не удалось прочитать %1: ошибка чтения с диска").arg(shown(options.list)));
    file.close();

    const WordList list = readWordList(bytes);
    if (!list.encodingNote.isEmpty())
        report.say(QStringLiteral("%1: %2").arg(shown(options.list), list.encodingNote));
    if (!list.errors.empty()) {
        for (const WordListError& error : list.errors)
            report.say(QStringLiteral("%1, %2").arg(shown(options.list), wordListErrorText(error)));
        if (list.moreErrors > 0)
            report.say(QStringLiteral("%1: %2").arg(shown(options.list), moreErrorsText(list.moreErrors)));
        return MakeStatus::Failed;
    }
    if (list.entries.empty())
        return report.fail(QStringLiteral("в %1 нет ни одного слова").arg(shown(options.list)));

    QString title = typedTitle;
    if (title.isEmpty()) {
        // Called after its list; a file name may be longer than a title can be.
        title = listInfo.completeBaseName();
        if (titleFault(title)) {
            qsizetype end = 0;
            for (int kept = 0; kept < MaxTitleLength && end < title.size(); ++kept)
                end += title[end].isHighSurrogate() && end + 1 < title.size() && title[end + 1].isLowSurrogate() ? 2
                                                                                                                 : 1;
            title.truncate(end);
            report.say(
                QStringLiteral("заголовок — имя списка, сокращённое до %1 знаков; другой можно задать через --title")
                    .arg(MaxTitleLength));
        }
    }
    const MadeCrossword made = makeCrossword(list.entries, visibleText(title), options.seed.value_or(DefaultSeed));

    if (const QString why = writeWholeFile(options.output, writeIpuz(made.puzzle)); !why.isEmpty())
        return report.fail(cannotWriteMessage(options.output, why));

    if (made.leftOut.empty())
        return MakeStatus::Made;
    report.say(QStringLiteral("не вошли в кроссворд %1 из %2 слов:").arg(made.leftOut.size()).arg(list.entries.size()));
    for (const MadeCrossword::LeftOut& word : made.leftOut)
        report.say(QStringLiteral("  ") + leftOutText(word));
    return MakeStatus::SomeLeftOut;
}
