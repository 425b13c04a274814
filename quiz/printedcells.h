#pragma once

#include "board/board.h"
#include "board/cell.h"
#include "board/direction.h"

#include <QChar>
#include <QStringView>

#include <array>
#include <optional>

// Which letters the answers solved so far have put into the board's cells: what a
// sighted student reads off the board. It is kept beside the quiz state as the
// answers are printed, and is never stored; the board itself does not change.
class PrintedCells
{
public:
    // Notes a word printed letter by letter from `first`, across or down. Letters
    // that fall outside the board are not kept.
    void print(Cell first, Direction direction, QStringView word);

    // The letter printed in a cell, if one was.
    std::optional<QChar> letterAt(Cell cell) const;

private:
    std::array<QChar, Board::Cells> letters{};
};
