#include "board/drawcross.h"

#include "toolkit/drawingsurface.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

void drawcross(DrawingSurface& surface, const Board& board, const BoardGeometry& geometry)
{
    const int size = geometry.cellSize;
    surface.setPrintColour(PaletteColour::Blue);
    bool numberFontSet = false;
    for (int row = 1; row <= Board::Rows; ++row) {
        for (int col = 1; col <= Board::Columns; ++col) {
            const std::int16_t code = board.at(row, col);
            const QPoint corner = geometry.corner({.row = row, .col = col});
            const QPoint farCorner = corner + QPoint(size, size);
            const int fill = code == Board::Blocked ? PaletteColour::Black : PaletteColour::LightYellow;
            surface.box(corner, farCorner, fill, DrawingSurface::BoxStyle::Filled);
            surface.box(corner, farCorner, PaletteColour::Grey, DrawingSurface::BoxStyle::Outline);
            if (code > 0) {
                if (!numberFontSet) {
                    surface.setFont(SmallFontName, 7);
                    numberFontSet = true;
                }
                surface.setCurrentPosition(corner);
                surface.printNumber(code);
            }
        }
    }
}
