#include "quiz/printedcells.h"

void PrintedCells::print(Cell first, Direction direction, QStringView word)
{
    const std::vector<Cell> cells = wordCells(first, direction, std::size_t(word.size()));
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (Board::contains(cells[k]))
            letters[Board::index(cells[k].row, cells[k].col)] = word[qsizetype(k)];
    }
}

std::optional<QChar> PrintedCells::letterAt(Cell cell) const
{
    if (!Board::contains(cell))
        return std::nullopt;
    const QChar letter = letters[Board::index(cell.row, cell.col)];
    return letter.isNull() ? std::nullopt : std::optional(letter);
}
