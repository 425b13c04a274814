#include "maker/wordlist.h"

#include "toolkit/visibletext.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

bool isHyphen(char32_t c)
{
    // The hyphen-minus, the Unicode hyphens and the soft hyphen a word processor leaves.
    return c == U'-' || c == U'\u2010' || c == U'\u2011' || c == U'\u00AD';
}

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// The answer's letters, or the reason it has none.
ParsedEntry parseAnswer(const QString& typed)
{
    ParsedEntry parsed;
    const QString composed = typed.normalized(QString::NormalizationForm_C);
    QString kept;
    for (const char32_t c : composed.toUcs4()) {
        if (QChar::isSpace(c) || isHyphen(c))
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        if (QChar::isDigit(c) || QChar::category(c) == QChar::Number_Letter
            || QChar::category(c) == QChar::Number_Other) {
            parsed.error = QStringLiteral("в ответе цифра ") + quoted(visibleText(one));
            return parsed;
        }
        if (!QChar::isLetter(c)) {
            parsed.error = QStringLiteral("в ответе знак ") + quoted(visibleText(one));
            return parsed;
        }
        kept += one;
    }
    if (kept.isEmpty()) {
        parsed.error = QStringLiteral("нет ответа");
        return parsed;
    }
    // A letter may become two in capitals (ß is SS): each capital is a cell of its own.
    for (const char32_t c : kept.toUpper().toUcs4())
        parsed.letters.append(QString::fromUcs4(&c, 1));
    if (parsed.letters.size() == 1)
        parsed.error = QStringLiteral("ответ из одной буквы");
    else if (parsed.letters.size() > MaxAnswerLength)
        parsed.error = QStringLiteral("ответ длиннее %1 букв").arg(MaxAnswerLength);
    if (!parsed.error.isEmpty())
        parsed.letters.clear();
    return parsed;
}

} // namespace

// A dash ends the answer with a blank before it and a blank, or the line's end, after it.
bool splitEntryLine(const QString& line, QString& answer, QString& clue)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0) {
        answer = line.left(tab);
        // Spreadsheet cells past the answer, empty ones left out, make the clue.
        QStringList cells;
        for (const QString& cell : line.mid(tab + 1).split(u'\t')) {
            if (!cell.trimmed().isEmpty())
                cells.append(cell.trimmed());
        }
        clue = cells.join(u' ');
        return true;
    }
    static const QRegularExpression dash(QStringLiteral("\\s[-\u2013\u2014](\\s|$)"));
    const QRegularExpressionMatch match = dash.match(line);
    if (!match.hasMatch())
        return false;
    answer = line.left(match.capturedStart());
    clue = line.mid(match.capturedEnd()).trimmed();
    return true;
}

ParsedEntry parseEntry(const QString& answer, const QString& clue)
{
    ParsedEntry parsed = parseAnswer(answer);
    if (!parsed.error.isEmpty())
        return parsed;
    const QString text = clue.trimmed();
    if (text.isEmpty()) {
        parsed.letters.clear();
        parsed.error = QStringLiteral("нет вопроса");
        return parsed;
    }
    parsed.clue = visibleText(text);
    return parsed;
}

ParsedEntry parseAnswerText(const QString& answer)
{
    return parseAnswer(answer);
}

void checkDuplicates(const std::vector<WordEntry>& entries, std::vector<WordListError>& errors)
{
    QHash<QString, int> firstLine;
    for (const WordEntry& entry : entries) {
        const QString answer = entry.answer();
        const auto found = firstLine.constFind(answer);
        if (found == firstLine.constEnd()) {
            firstLine.insert(answer, entry.line);
            continue;
        }
        errors.push_back({entry.line, QStringLiteral("ответ %1 уже есть в строке %2").arg(quoted(answer)).arg(*found)});
    }
}

WordList readWordList(QByteArrayView utf8)
{
    WordList list;
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    int lineNumber = 0;
    qsizetype start = 0;
    while (start <= utf8.size()) {
        qsizetype end = utf8.indexOf('\n', start);
        if (end < 0)
            end = utf8.size();
        QByteArrayView bytes = utf8.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(bytes);
        if (decoder.hasError()) {
            list.errors.push_back({lineNumber, QStringLiteral("текст не в кодировке UTF-8")});
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;

        QString answer;
        QString clue;
        if (!splitEntryLine(line, answer, clue)) {
            list.errors.push_back(
                {lineNumber, QStringLiteral("нет вопроса: после ответа нужна табуляция или тире с пробелами вокруг")});
            continue;
        }
        ParsedEntry parsed = parseEntry(answer, clue);
        if (!parsed.error.isEmpty()) {
            list.errors.push_back({lineNumber, parsed.error});
            continue;
        }
        list.entries.push_back({lineNumber, std::move(parsed.letters), std::move(parsed.clue)});
        if (int(list.entries.size()) == MaxWords + 1)
            list.errors.push_back({lineNumber, QStringLiteral("в списке больше %1 слов").arg(MaxWords)});
    }
    checkDuplicates(list.entries, list.errors);
    std::stable_sort(list.errors.begin(), list.errors.end(),
                     [](const WordListError& a, const WordListError& b) { return a.line < b.line; });
    return list;
}

QString wordListErrorText(const WordListError& error)
{
    return QStringLiteral("строка %1: %2").arg(error.line).arg(error.reason);
}
