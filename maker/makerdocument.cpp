#include "maker/makerdocument.h"

#include "toolkit/visibletext.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// What an answer is compared by to know whether the crossword still holds it: its
// letters, or the text itself where it has none to lay out.
QString answerKey(const QString& typed)
{
    // The answer is read before the clue, so any clue lets its letters through.
    const ParsedEntry parsed = parseEntry(typed, QStringLiteral("?"));
    return parsed.error.isEmpty() ? parsed.letters.join(QString()) : QStringLiteral("\u0001") + typed.trimmed();
}

QString enumerationOf(const QString& typed)
{
    return parseEntry(typed, QStringLiteral("?")).enumeration;
}

} // namespace

void MakerDocument::setRows(int first, const std::vector<MakerRow>& rows)
{
    reach(first + int(rows.size()));
    std::copy(rows.begin(), rows.end(), table.begin() + first);
    for (std::size_t row = std::size_t(first); row < std::size_t(first) + rows.size(); ++row)
        notes[row].clear();
    trim();
    refresh();
}

void MakerDocument::insertRows(int at, const std::vector<MakerRow>& rows)
{
    reach(at);
    table.insert(table.begin() + at, rows.begin(), rows.end());
    notes.insert(notes.begin() + at, rows.size(), QString());
    trim();
    refresh();
}

void MakerDocument::removeRows(int at, int count)
{
    count = std::clamp(rowCount() - at, 0, count);
    table.erase(table.begin() + at, table.begin() + at + count);
    notes.erase(notes.begin() + at, notes.begin() + at + count);
    trim();
    refresh();
}

void MakerDocument::moveRows(int from, int count, int to)
{
    reach(std::max(from, to) + count);
    const auto move = [from, count, to](auto& list) {
        const auto first = list.begin() + from;
        const auto last = first + count;
        if (to < from)
            std::rotate(list.begin() + to, first, last);
        else
            std::rotate(first, last, last + (to - from));
    };
    move(table);
    move(notes);
    trim();
    refresh();
}

void MakerDocument::reach(int count)
{
    if (count > rowCount()) {
        table.resize(std::size_t(count));
        notes.resize(std::size_t(count));
    }
}

void MakerDocument::trim()
{
    while (!table.empty() && table.back().isBlank()) {
        table.pop_back();
        notes.pop_back();
    }
}

void MakerDocument::setTitle(const QString& title)
{
    heading = title;
    refresh();
}

void MakerDocument::reset(std::vector<MakerRow> rows, const QString& title)
{
    table = std::move(rows);
    notes.assign(table.size(), QString());
    trim();
    heading = title;
    made.reset();
    madeFrom.clear();
    clueWord.clear();
    leftOut.clear();
    layoutSeed = DefaultSeed;
    refresh();
}

void MakerDocument::open(const Puzzle& puzzle)
{
    std::vector<MakerRow> rows;
    for (const PuzzleClue& clue : puzzle.clues)
        rows.push_back({typedAnswer(puzzle.answer(clue), clue.enumeration), clue.text});
    reset(std::move(rows), puzzle.title);
    made = puzzle;
    madeFrom = table;
    madeTitle = heading;
    leftOut.assign(madeFrom.size(), QString());
    clueWord.resize(puzzle.clues.size());
    for (std::size_t clue = 0; clue < clueWord.size(); ++clue)
        clueWord[clue] = int(clue);
    refresh();
}

CheckedRows MakerDocument::check() const
{
    CheckedRows checked;
    for (int row = 0; row < rowCount(); ++row) {
        const MakerRow& typed = table[std::size_t(row)];
        if (typed.isBlank())
            continue;
        ParsedEntry parsed = parseEntry(typed.answer, typed.clue);
        if (!parsed.error.isEmpty()) {
            checked.errors.push_back({row + 1, parsed.error});
            continue;
        }
        checked.entries.push_back({.line = row + 1,
                                   .letters = std::move(parsed.letters),
                                   .clue = std::move(parsed.clue),
                                   .enumeration = std::move(parsed.enumeration)});
    }
    checkDuplicates(checked.entries, checked.errors);
    if (int(checked.entries.size()) > MaxWords)
        checked.errors.push_back(
            {checked.entries[std::size_t(MaxWords)].line, QStringLiteral("больше %1 слов").arg(MaxWords)});
    std::stable_sort(checked.errors.begin(), checked.errors.end(),
                     [](const WordListError& a, const WordListError& b) { return a.line < b.line; });
    return checked;
}

QString MakerDocument::note(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (!notes[std::size_t(row)].isEmpty() || leftOutBeside.empty())
        return notes[std::size_t(row)];
    return leftOutBeside[std::size_t(row)];
}

void MakerDocument::setNotes(const std::vector<WordListError>& faults)
{
    notes.assign(table.size(), QString());
    for (const WordListError& fault : faults) {
        if (fault.line >= 1 && fault.line <= rowCount())
            notes[std::size_t(fault.line - 1)] = fault.reason;
    }
}

LayoutJob MakerDocument::layoutJob(const CheckedRows& checked, std::uint64_t seed) const
{
    LayoutJob job{.entries = checked.entries, .title = heading, .seed = seed};
    for (const int row : wordRows())
        job.wordRows.push_back(table[std::size_t(row)]);
    return job;
}

MadeCrossword layOut(const LayoutJob& job)
{
    return makeCrossword(job.entries, visibleText(job.title.trimmed()), job.seed);
}

void MakerDocument::setCrossword(const MadeCrossword& crossword, const LayoutJob& job)
{
    made = crossword.puzzle;
    madeFrom = job.wordRows;
    madeTitle = job.title;
    layoutSeed = job.seed;
    // Each answer is in the list once, so a clue's answer names its word.
    QHash<QString, int> wordOf;
    for (std::size_t word = 0; word < job.entries.size(); ++word)
        wordOf.insert(job.entries[word].answer(), int(word));
    clueWord.clear();
    for (const PuzzleClue& clue : made->clues)
        clueWord.push_back(wordOf.value(made->answer(clue), -1));
    leftOut.assign(madeFrom.size(), QString());
    for (const MadeCrossword::LeftOut& word : crossword.leftOut) {
        const int index = wordOf.value(word.entry.answer(), -1);
        if (index >= 0)
            leftOut[std::size_t(index)] = word.sharesNoLetter
                                              ? QStringLiteral("не вошло: нет общих букв с другими словами")
                                              : QStringLiteral("не вошло: не нашлось места в сетке");
    }
    setNotes({});
    refresh();
}

std::vector<int> MakerDocument::wordRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (!table[std::size_t(row)].answer.trimmed().isEmpty())
            rows.push_back(row);
    }
    return rows;
}

void MakerDocument::refresh()
{
    shown.reset();
    usable.reset();
    leftOutBeside.clear();
    if (!made) {
        state = CrosswordState::None;
        return;
    }
    const std::vector<int> words = wordRows();
    bool same = words.size() == madeFrom.size();
    for (std::size_t word = 0; same && word < words.size(); ++word) {
        const QString& now = table[std::size_t(words[word])].answer;
        same = now == madeFrom[word].answer || answerKey(now) == answerKey(madeFrom[word].answer);
    }
    if (!same) {
        state = CrosswordState::OutOfDate;
        shown = made;
        return;
    }

    // Only what the teacher has changed is written anew: the rest stays exactly as it
    // was laid out or read, so a crossword opened and saved unchanged is the same file.
    state = CrosswordState::Current;
    Puzzle puzzle = *made;
    for (std::size_t clue = 0; clue < puzzle.clues.size(); ++clue) {
        const int word = clueWord[clue];
        if (word < 0)
            continue;
        const MakerRow& row = table[std::size_t(words[std::size_t(word)])];
        const MakerRow& was = madeFrom[std::size_t(word)];
        if (row.clue != was.clue)
            puzzle.clues[clue].text = visibleText(row.clue.trimmed());
        if (row.answer != was.answer)
            puzzle.clues[clue].enumeration = enumerationOf(row.answer);
    }
    if (heading != madeTitle)
        puzzle.title = visibleText(heading.trimmed());
    leftOutBeside.assign(table.size(), QString());
    for (std::size_t word = 0; word < words.size(); ++word)
        leftOutBeside[std::size_t(words[word])] = leftOut[word];
    shown = puzzle;
    if (check().errors.empty())
        usable = std::move(puzzle);
}

QString typedAnswer(const QString& letters, const QString& enumeration)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*\\d+(\\s*[-\u2010,\\s]\\s*\\d+)*\\s*$"));
    static const QRegularExpression part(QStringLiteral("(\\d+)([^\\d]*)"));
    if (!shape.match(enumeration).hasMatch())
        return letters;
    const QList<uint> cells = letters.toUcs4();
    QString typed;
    qsizetype taken = 0;
    for (const QRegularExpressionMatch& match : part.globalMatch(enumeration)) {
        const qsizetype length = match.captured(1).toLongLong();
        if (length <= 0 || taken + length > cells.size())
            return letters;
        typed += QString::fromUcs4(reinterpret_cast<const char32_t*>(cells.constData()) + taken, length);
        taken += length;
        const QString between = match.captured(2).trimmed();
        if (taken < cells.size())
            typed += between.contains(u'-') || between.contains(u'\u2010') ? u'-' : u' ';
    }
    return taken == cells.size() ? typed : letters;
}
