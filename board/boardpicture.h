#pragma once

#include "board/board.h"
#include "board/boardgeometry.h"
#include "puzzle/direction.h"
#include "toolkit/drawingsurface.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// The board as the window shows it: the board drawn once, and every solved word
// printed into it since, on a retained surface at one device pixel ratio. It keeps
// what it drew, so that on a screen of another scale it draws it all again at that
// screen's resolution instead of being stretched.
class BoardPicture
{
public:
    BoardPicture(const Board& board, BoardGeometry geometry, QSize layoutSize, qreal devicePixelRatio,
                 QColor background);

    // printcr, remembered for a redraw.
    void printWord(int col, int row, Direction direction, const QString& word);

    // Draws the board and its words again at this ratio, when it is not the surface's
    // already; true when it did, and the whole picture has changed.
    bool setDevicePixelRatio(qreal devicePixelRatio);

    DrawingSurface& surface() { return *drawing; }
    const DrawingSurface& surface() const { return *drawing; }

private:
    struct PrintedWord
    {
        int col;
        int row;
        Direction direction;
        QString word;
        bool operator==(const PrintedWord&) const = default;
    };

    Board board;
    BoardGeometry geometry;
    QSize layoutSize;
    QColor background;
    std::optional<DrawingSurface> drawing;
    std::vector<PrintedWord> words; // in the order they were printed, each once
};
