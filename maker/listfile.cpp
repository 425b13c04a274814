#include "maker/listfile.h"

#include "toolkit/regularfile.h"
#include "toolkit/visibletext.h"

#include <QStringDecoder>

namespace {

// A word list is a few kilobytes; --make refuses anything larger than this too.
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;

QString oneLine(QString cell)
{
    for (QChar& c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return cell;
}

struct Decoded
{
    QString text{};
    QString encoding{}; // empty for UTF-8
    bool ok = true;
};

Decoded decoded(QByteArrayView bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        Decoded result{.text = decoder.decode(bytes)};
        if (*marked != QStringConverter::Utf8)
            result.encoding = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        result.ok = !decoder.hasError();
        return result;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    Decoded result{.text = utf8.decode(bytes)};
    if (!utf8.hasError())
        return result;
    QStringDecoder cyrillic("windows-1251");
    if (!cyrillic.isValid())
        return {.ok = false};
    return {.text = cyrillic.decode(bytes), .encoding = QStringLiteral("Windows-1251"), .ok = !cyrillic.hasError()};
}

} // namespace

MakerRow rowFromLine(QString line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    QString answer;
    QString clue;
    if (!splitEntryLine(line, answer, clue))
        answer = line;
    return {answer.trimmed(), clue};
}

QByteArray wordListFile(const std::vector<MakerRow>& rows)
{
    qsizetype end = qsizetype(rows.size());
    while (end > 0 && rows[std::size_t(end - 1)].isBlank())
        --end;
    QString text;
    for (qsizetype row = 0; row < end; ++row) {
        const MakerRow& typed = rows[std::size_t(row)];
        if (!typed.isBlank())
            text += oneLine(typed.answer) + u'\t' + oneLine(typed.clue);
        text += u'\n';
    }
    return text.toUtf8();
}

ListFileRows wordListRows(QByteArrayView bytes)
{
    const Decoded list = decoded(bytes);
    if (!list.ok)
        return {.error = QStringLiteral("текст не в кодировке UTF-8")};
    ListFileRows read{.encoding = list.encoding};
    for (const QStringView line : QStringTokenizer(list.text, u'\n')) {
        if (line.trimmed().startsWith(u'#'))
            continue;
        if (read.rows.size() == std::size_t(MaxTableRows))
            return {.error = QStringLiteral("в списке больше %1 строк").arg(MaxTableRows)};
        read.rows.push_back(rowFromLine(line.toString()));
    }
    while (!read.rows.empty() && read.rows.back().isBlank())
        read.rows.pop_back();
    return read;
}

ListFileRows readWordListFile(const QString& path)
{
    const auto failed = [&path](const QString& why) {
        return ListFileRows{
            .error = QStringLiteral("Не удалось открыть список слов «%1»: %2.").arg(visibleText(path), why)};
    };
    const RegularFileBytes file = readRegularFile(path, MaxListBytes);
    if (!file.error.isEmpty())
        return failed(file.error);
    const QByteArray& bytes = file.bytes;
    if (bytes.size() > MaxListBytes)
        return failed(
            QStringLiteral("он слишком велик для списка слов (больше %1 МБ)").arg(MaxListBytes / (1024 * 1024)));
    ListFileRows read = wordListRows(bytes);
    if (!read.error.isEmpty())
        return failed(read.error);
    return read;
}
