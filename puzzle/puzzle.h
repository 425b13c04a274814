#pragma once

#include "puzzle/cell.h"
#include "puzzle/direction.h"

#include <QString>
#include <QStringList>

#include <vector>

// A crossword as the program plays, draws, prints and writes it, wherever it came
// from: the built-in board with its clue catalogue, an ipuz file, or the maker.
//
// Cells are numbered from 1, row 1 at the top and col 1 at the left, as on the board.

// How what the student typed is compared with an answer.
enum class AnswerRule {
    // Upper-cased by Unicode rules, then character by character: the built-in crossword.
    Exact,
    // Upper-cased and in Unicode normal form C, with Е and Ё taken as one letter:
    // crosswords opened from files, whose authors may or may not write Ё.
    Lenient,
};

// True when `entry`, as typed, answers `answer` under `rule`.
bool answersMatch(AnswerRule rule, const QString& entry, const QString& answer);

struct Square
{
    bool block = false;
    int number = 0; // the clue number shown in the cell; 0 for none
    // What the cell holds when solved: one letter, or several for a rebus cell, in
    // capitals. Empty for a block.
    QString solution;
};

struct PuzzleClue
{
    int number = 0;
    Direction direction = Across;
    // The clue's own words as plain text, without its number; never markup, and with
    // any control character already made visible.
    QString text;
    // The cells the answer fills, first letter to last.
    std::vector<Cell> cells;
};

// The clue as the clue panel shows it: «5. Внесение изменений в документ, правка?»
QString clueCaption(const PuzzleClue& clue);

class Puzzle
{
public:
    // The largest grid a file may hold, across and down.
    static constexpr int MaxSide = 100;

    Puzzle() = default;
    // An empty grid of open, unnumbered cells.
    Puzzle(int rows, int columns);

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    bool contains(Cell cell) const
    {
        return cell.row >= 1 && cell.row <= rowCount && cell.col >= 1 && cell.col <= columnCount;
    }
    // The cell must lie in the grid.
    const Square& at(Cell cell) const { return squares[index(cell)]; }
    Square& at(Cell cell) { return squares[index(cell)]; }

    // The answer's letters cell by cell, and as one text.
    QStringList answerLetters(const PuzzleClue& clue) const;
    QString answer(const PuzzleClue& clue) const { return answerLetters(clue).join(QString()); }

    std::vector<PuzzleClue> clues; // across clues first, each direction in the order it is listed
    QString title;
    QString author;
    QString copyright;
    QString notes;
    AnswerRule rule = AnswerRule::Lenient;

private:
    std::size_t index(Cell cell) const { return std::size_t((cell.row - 1) * columnCount + (cell.col - 1)); }

    int rowCount = 0;
    int columnCount = 0;
    std::vector<Square> squares;
};
