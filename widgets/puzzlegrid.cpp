#include "widgets/puzzlegrid.h"

#include "quiz/cluecolours.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

PuzzleGridGeometry::PuzzleGridGeometry(int rows, int columns, int cellSize, QPoint origin)
    : rowCount(rows)
    , columnCount(columns)
    , size(std::max(1, cellSize))
    , corner(origin)
{ }

QRect PuzzleGridGeometry::cellRect(Cell cell) const
{
    return QRect(corner + QPoint((cell.col - 1) * size, (cell.row - 1) * size), QSize(size + 1, size + 1));
}

std::optional<Cell> PuzzleGridGeometry::cellAt(QPoint point) const
{
    const QPoint inGrid = point - corner;
    if (inGrid.x() < 0 || inGrid.y() < 0)
        return std::nullopt;
    const Cell cell{.row = inGrid.y() / size + 1, .col = inGrid.x() / size + 1};
    if (cell.row > rowCount || cell.col > columnCount)
        return std::nullopt;
    return cell;
}

namespace {

// The board's text sizes, in pixels at its 30-pixel cells: numbers in the small font at
// 7 points, letters in the dialog font at 17 points, 9 pixels right of and 3 below the
// cell's corner.
constexpr double LetterOffsetX = 9;
constexpr double LetterOffsetY = 3;
// Below these a number or a letter can no longer be read.
constexpr int SmallestNumberPixels = 7;
constexpr int SmallestLetterPixels = 6;

QFont gridFont(const QString& name, int points, double scale, int smallest)
{
    QFont font = layoutFont(name, points);
    font.setPixelSize(std::max(smallest, int(std::lround(font.pixelSize() * scale))));
    // Plain colour without blended edges, as the board prints.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The letters of one cell, as the board prints them: one letter from the board's offset,
// several made smaller until they fit between the outlines.
class LetterPrinter
{
public:
    LetterPrinter(QPainter& painter, const QFont& font, double scale)
        : painter(painter)
        , font(font)
        , metrics(font)
        , offset(int(std::lround(LetterOffsetX * scale)), int(std::lround(LetterOffsetY * scale)) + metrics.ascent())
        , scale(scale)
    {
        painter.setFont(font);
    }

    void print(const QRect& cell, const QString& letters)
    {
        if (letters.size() == 1 || metrics.horizontalAdvance(letters) <= cell.width() - 2 - offset.x())
            painter.drawText(cell.topLeft() + offset, letters);
        else
            printRebus(cell, letters);
    }

private:
    void printRebus(const QRect& cell, const QString& letters)
    {
        // Centred across the cell and down its height.
        QFont smaller = font;
        const int inner = cell.width() - 3;
        for (int pixels = font.pixelSize() - 1; pixels >= SmallestLetterPixels; --pixels) {
            smaller.setPixelSize(pixels);
            if (QFontMetrics(smaller).horizontalAdvance(letters) <= inner)
                break;
        }
        const QFontMetrics fitted(smaller);
        const int x = cell.left() + 1 + std::max(0, (inner - fitted.horizontalAdvance(letters)) / 2);
        const int y = cell.top() + std::max(1, (cell.height() - fitted.height()) / 2 + int(std::lround(scale)));
        painter.save();
        painter.setFont(smaller);
        painter.setClipRect(cell.adjusted(1, 1, -1, -1), Qt::IntersectClip);
        painter.drawText(QPoint(x, y + fitted.ascent()), letters);
        painter.restore();
    }

    QPainter& painter;
    const QFont font;
    const QFontMetrics metrics;
    const QPoint offset; // from the cell's corner to the letter's baseline
    const double scale;
};

bool inWord(const std::vector<Cell>& cells, Cell cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

QColor chosenWordGround()
{
    return QColor(224, 255, 255);
}

int chosenWordOutline(int cellSize)
{
    return std::max(2, cellSize / 14);
}

void paintPuzzleGrid(QPainter& painter, const Puzzle& puzzle, const PrintedCells& printed,
                     const PuzzleGridGeometry& geometry, const ChosenWord& chosen)
{
    const double scale = double(geometry.cellSize()) / PuzzleGridGeometry::BoardCellSize;
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect();
    const int rows = std::min(puzzle.rows(), geometry.rows());
    const int columns = std::min(puzzle.columns(), geometry.columns());
    // Each layer over the whole grid before the next, as the board is drawn: fills, then
    // outlines, then numbers, then letters; cells outside the clip are passed over.
    const auto eachVisibleCell = [&](const auto& paintCell) {
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= columns; ++col) {
                const Cell cell{.row = row, .col = col};
                const QRect area = geometry.cellRect(cell);
                if (clip.isNull() || clip.intersects(area))
                    paintCell(cell, area);
            }
        }
    };

    // Filled rectangles rather than stroked lines: they cover whole pixels at any scale.
    eachVisibleCell([&](Cell cell, const QRect& area) {
        painter.fillRect(area,
                         paletteColour(puzzle.at(cell).block ? PaletteColour::Black : PaletteColour::LightYellow));
    });
    // The chosen word's ground, over the fills.
    const auto eachVisibleChosenCell = [&](const auto& paintCell) {
        for (const Cell& cell : chosen.cells) {
            const QRect area = geometry.cellRect(cell);
            if (cell.row >= 1 && cell.row <= rows && cell.col >= 1 && cell.col <= columns && !puzzle.at(cell).block
                && (clip.isNull() || clip.intersects(area)))
                paintCell(cell, area);
        }
    };
    eachVisibleChosenCell([&](Cell, const QRect& area) { painter.fillRect(area, chosenWordGround()); });
    const QColor outline = paletteColour(PaletteColour::Grey);
    eachVisibleCell([&](Cell, const QRect& area) {
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), outline);
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), outline);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), outline);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), outline);
    });
    // The chosen word's outline: each side of its cells that no other cell of the word
    // shares, thick and inside the word, under its numbers and letters.
    const QColor wordOutline = paletteColour(clueColour(chosen.direction));
    const int thick = chosenWordOutline(geometry.cellSize());
    eachVisibleChosenCell([&](Cell cell, const QRect& area) {
        const auto open = [&](int dr, int dc) {
            return !inWord(chosen.cells, Cell{.row = cell.row + dr, .col = cell.col + dc});
        };
        if (open(-1, 0))
            painter.fillRect(QRect(area.left(), area.top(), area.width(), thick), wordOutline);
        if (open(1, 0))
            painter.fillRect(QRect(area.left(), area.bottom() - thick + 1, area.width(), thick), wordOutline);
        if (open(0, -1))
            painter.fillRect(QRect(area.left(), area.top(), thick, area.height()), wordOutline);
        if (open(0, 1))
            painter.fillRect(QRect(area.right() - thick + 1, area.top(), thick, area.height()), wordOutline);
    });

    painter.setFont(gridFont(SmallFontName, 7, scale, SmallestNumberPixels));
    painter.setPen(paletteColour(PaletteColour::Blue));
    // Text is placed by its top-left corner, as the board prints it, not by its baseline.
    const QPoint numberBaseline(0, painter.fontMetrics().ascent());
    eachVisibleCell([&](Cell cell, const QRect& area) {
        // A number prints with a blank before it, where a sign would stand.
        if (const int number = puzzle.at(cell).number; number > 0)
            painter.drawText(area.topLeft() + numberBaseline, QLatin1Char(' ') + QString::number(number));
    });

    painter.setPen(paletteColour(PaletteColour::LightMagenta));
    LetterPrinter letters(painter, gridFont(DialogFontName, 17, scale, SmallestLetterPixels), scale);
    eachVisibleCell([&](Cell cell, const QRect& area) {
        if (const auto shown = printed.letterAt(cell))
            letters.print(area, *shown);
    });
}
