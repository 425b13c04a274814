#pragma once

#include "board/board.h"
#include "board/boardgeometry.h"
#include "board/direction.h"

#include <QString>

class DrawingSurface;

// Writes a solved word into the board in large magenta capitals, one letter per cell,
// across or down from cell (row, col); each letter starts 9 pixels right of and
// 3 below its cell's corner. The board itself does not change. There is no bounds
// check: letters past the board's edge go where the formula puts them.
void printcr(DrawingSurface& surface, const BoardGeometry& geometry, int col, int row, Direction direction,
             const QString& word);
