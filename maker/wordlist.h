#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// A teacher's word list: one entry a line, the answer, then a tab or a dash (-, – or —)
// with blanks around it, then the clue. Blank lines and lines starting with # are
// skipped; rows copied from a spreadsheet (answer and clue in two tab-separated cells)
// read as they are.

struct WordEntry
{
    int line = 0; // where it stands in the list, from 1
    // In capitals by Unicode's rules, blanks and hyphens dropped: one letter a cell.
    QStringList letters;
    QString clue; // with any control character made visible
    // How an answer of several words divides, as typed: «7, 4» for «ЖЁСТКИЙ ДИСК»,
    // «8-7» for «ИНТЕРНЕТ-МАГАЗИН»; empty for one word.
    QString enumeration{};
    QString answer() const { return letters.join(QString()); }
};

struct WordListError
{
    int line = 0;
    QString reason; // in Russian, for the teacher: «в ответе цифра «5»»
};

struct WordList
{
    std::vector<WordEntry> entries;
    std::vector<WordListError> errors; // in line order; the list is usable only without any
};

// The most words a crossword is made of.
inline constexpr int MaxWords = 500;
// The longest answer: a word must fit across the largest grid.
inline constexpr int MaxAnswerLength = 100;

// Reads the list from its bytes, UTF-8 with or without a byte order mark.
WordList readWordList(QByteArrayView utf8);

// One entry from its two parts, as the maker's table holds them: the answer as typed
// and the clue. On a fault, `error` gets the reason and the result is empty.
struct ParsedEntry
{
    QStringList letters;
    QString clue;
    QString error;
    QString enumeration{}; // as in WordEntry
};
ParsedEntry parseEntry(const QString& answer, const QString& clue);
// An answer alone, as typed, read as a list's answer is: its letters, or the reason it
// has none. The clue is left empty.
ParsedEntry parseAnswerText(const QString& answer);

// A line cut into its answer and clue, as the list reads it: at the first tab (the
// spreadsheet's further non-empty cells join the clue), or else at the first dash with
// blanks around it. False when the line has neither.
bool splitEntryLine(const QString& line, QString& answer, QString& clue);

// The entries of a list checked against one another: the same answer twice is a fault of
// the later line. Appends to `errors`.
void checkDuplicates(const std::vector<WordEntry>& entries, std::vector<WordListError>& errors);

// «строка 3: в ответе цифра «5»»
QString wordListErrorText(const WordListError& error);
