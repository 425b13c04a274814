#include "board/printcr.h"

#include "toolkit/drawingsurface.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

void printcr(DrawingSurface& surface, const BoardGeometry& geometry, int col, int row, Direction direction,
             const QString& word)
{
    surface.setFont(DialogFontName, 17);
    surface.setPrintColour(PaletteColour::LightMagenta);
    const int size = geometry.cellSize;
    for (int k = 1; k <= word.size(); ++k) {
        const int cellCol = direction == Across ? col + k - 1 : col;
        const int cellRow = direction == Across ? row : row + k - 1;
        surface.setCurrentPosition(
            QPoint(geometry.originX + (cellCol - 1) * size + 9, geometry.originY + (cellRow - 1) * size + 3));
        surface.print(word.mid(k - 1, 1));
    }
}
