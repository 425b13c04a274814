#pragma once

#include <array>
#include <cstdint>

// The crossword board: 18 rows by 20 columns of cell codes, indexed from 1.
// -1 blocks a cell; every other code is an open cell, and a code above 0 is the clue
// number printed in it.
struct Board
{
    static constexpr int Rows = 18;
    static constexpr int Columns = 20;
    static constexpr int Cells = Rows * Columns;
    static constexpr std::int16_t Blocked = -1;

    std::array<std::int16_t, Cells> codes{};

    std::int16_t at(int row, int col) const { return codes[index(row, col)]; }
    void set(int row, int col, std::int16_t code) { codes[index(row, col)] = code; }

    friend bool operator==(const Board&, const Board&) = default;

private:
    static std::size_t index(int row, int col) { return std::size_t((row - 1) * Columns + (col - 1)); }
};

// Where the board lies on the drawing surface, in pixels: cell (row, col) has its
// top-left corner at (originX + (col - 1) * cellSize, originY + (row - 1) * cellSize).
struct BoardGeometry
{
    int originX = 5;
    int originY = 5;
    std::int16_t cellSize = 30;
};
