#include "board/boardfile.h"
#include "quiz/builtinpuzzle.h"
#include "support/asciipuzzle.h"
#include "support/pixels.h"
#include "support/windowfixture.h"
#include "toolkit/palette.h"
#include "widgets/puzzlegrid.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// The grid of any crossword as the board paints it, read pixel by pixel at several
// cell sizes and device pixel ratios.
class PuzzleGridTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void cellUnderAPoint_data();
    void cellUnderAPoint();
    void paintsLikeTheBuiltInBoardAtItsCellSize();
    void cellsNumbersAndLettersAtAnySize_data();
    void cellsNumbersAndLettersAtAnySize();
    void rebusLettersShrinkToFitTheirCell_data();
    void rebusLettersShrinkToFitTheirCell();
};

namespace {

QImage paintedGrid(const Puzzle& puzzle, const PrintedCells& printed, const PuzzleGridGeometry& geometry, qreal ratio,
                   QColor background = Qt::white)
{
    const QSize size = geometry.gridSize() + QSize(geometry.origin().x(), geometry.origin().y()) * 2;
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    paintPuzzleGrid(painter, puzzle, printed, geometry);
    return image;
}

bool isBlock(QRgb pixel)
{
    return pixel == qRgb(0, 0, 0);
}
bool isOpen(QRgb pixel)
{
    return pixel == qRgb(255, 255, 0);
}
bool isOutline(QRgb pixel)
{
    return pixel == qRgb(128, 128, 128);
}

PrintedCells everySolution(const Puzzle& puzzle)
{
    PrintedCells printed(puzzle.rows(), puzzle.columns());
    for (const PuzzleClue& clue : puzzle.clues)
        printed.print(clue.cells, puzzle.answerLetters(clue));
    return printed;
}

} // namespace

void PuzzleGridTest::cellUnderAPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("row"); // 0 for none
    QTest::addColumn<int>("col");
    // A 3 × 4 grid of 20-pixel cells with its corner at (10, 5).
    QTest::newRow("the first cell's corner") << QPoint(10, 5) << 1 << 1;
    QTest::newRow("inside the first cell") << QPoint(29, 24) << 1 << 1;
    QTest::newRow("a shared outline belongs to the next cell") << QPoint(30, 25) << 2 << 2;
    QTest::newRow("the last cell") << QPoint(89, 64) << 3 << 4;
    QTest::newRow("left of the grid") << QPoint(9, 10) << 0 << 0;
    QTest::newRow("above the grid") << QPoint(20, 4) << 0 << 0;
    QTest::newRow("right of the grid") << QPoint(90, 10) << 0 << 0;
    QTest::newRow("below the grid") << QPoint(20, 65) << 0 << 0;
}

void PuzzleGridTest::cellUnderAPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, row);
    QFETCH(int, col);
    const PuzzleGridGeometry geometry(3, 4, 20, QPoint(10, 5));
    const std::optional<Cell> cell = geometry.cellAt(point);
    QCOMPARE(cell.has_value(), row != 0);
    if (cell)
        QCOMPARE(*cell, (Cell{.row = row, .col = col}));
    QCOMPARE(geometry.gridSize(), QSize(81, 61));
    QCOMPARE(geometry.cellRect({.row = 2, .col = 3}), QRect(50, 25, 21, 21));
}

void PuzzleGridTest::paintsLikeTheBuiltInBoardAtItsCellSize()
{
    // The built-in window with two crossing answers, and the same board painted from
    // its puzzle with the same letters: every pixel of the board is the same.
    QVERIFY(open(shippedBoardText()));
    auto* entry = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    for (const auto& [button, answer] : {std::pair{"Command1", "ключ"}, std::pair{"Command12", "копирование"}}) {
        QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        typeText(entry, QString::fromUtf8(answer));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    const QImage& builtIn = window->surface()->image();

    const Puzzle puzzle = builtinPuzzle(*readBoardFile(folder->files().board).board);
    PrintedCells printed(puzzle.rows(), puzzle.columns());
    for (const PuzzleClue& clue : puzzle.clues)
        if (clue.number == 1 && clue.direction == Across)
            printed.print(clue.cells, puzzle.answerLetters(clue));
    for (const PuzzleClue& clue : puzzle.clues)
        if (clue.number == 1 && clue.direction == Down)
            printed.print(clue.cells, puzzle.answerLetters(clue));
    const PuzzleGridGeometry geometry(puzzle.rows(), puzzle.columns(), 30, QPoint(5, 5));
    const QImage painted = paintedGrid(puzzle, printed, geometry, builtIn.devicePixelRatio());
    QVERIFY(countPixels(builtIn, QRect(5, 5, 601, 541), isLetterInk) > 0);

    const QRect board = devicePixels(builtIn, QRect(QPoint(5, 5), geometry.gridSize()));
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            if (builtIn.pixel(x, y) != painted.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) differs").arg(x).arg(y)));
    close();
}

void PuzzleGridTest::cellsNumbersAndLettersAtAnySize_data()
{
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<qreal>("ratio");
    for (const int size : {18, 24, 30, 45})
        for (const qreal ratio : {1.0, 2.0})
            QTest::addRow("%d-pixel cells at ratio %g", size, ratio) << size << ratio;
}

void PuzzleGridTest::cellsNumbersAndLettersAtAnySize()
{
    QFETCH(int, cellSize);
    QFETCH(qreal, ratio);
    const Puzzle puzzle = asciiPuzzle({"КИТ#Ё", "О#О#Ж", "ТЁРТ#"});
    PrintedCells printed(puzzle.rows(), puzzle.columns());
    const PuzzleClue& kit = puzzle.clues[std::size_t(clueIndex(puzzle, 1, Across))];
    printed.print(kit.cells, puzzle.answerLetters(kit));
    const PuzzleGridGeometry geometry(puzzle.rows(), puzzle.columns(), cellSize, QPoint(3, 3));
    const QImage image = paintedGrid(puzzle, printed, geometry, ratio);

    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const Cell cell{.row = row, .col = col};
            const QRect rect = geometry.cellRect(cell);
            const QRect inside = rect.adjusted(1, 1, -1, -1);
            const QString where = QStringLiteral("row %1, col %2").arg(row).arg(col);
            const Square& square = puzzle.at(cell);
            // The lower right quarter is clear of the number and mostly of the letter.
            const QRect clear(rect.center() + QPoint(cellSize / 4, cellSize / 4), QSize(2, 2));
            QVERIFY2(countPixels(image, clear, square.block ? isBlock : isOpen)
                         == countPixels(image, clear, [](QRgb) { return true; }),
                     qPrintable(where));
            const QRect edges[] = {
                QRect(rect.left(), rect.top(), rect.width(), 1), QRect(rect.left(), rect.bottom(), rect.width(), 1),
                QRect(rect.left(), rect.top(), 1, rect.height()), QRect(rect.right(), rect.top(), 1, rect.height())};
            for (const QRect& edge : edges)
                QVERIFY2(countPixels(image, edge, isOutline) == countPixels(image, edge, [](QRgb) { return true; }),
                         qPrintable(where));

            const QRect corner(rect.topLeft(), QSize(cellSize / 2 + 1, cellSize / 2 + 1));
            QCOMPARE_EQ(countPixels(image, corner, isNumberInk) > 0, square.number > 0);
            QCOMPARE(countPixels(image, rect, isNumberInk), countPixels(image, corner, isNumberInk));

            const bool printedHere = printed.letterAt(cell).has_value();
            QVERIFY2((countPixels(image, inside, isLetterInk) > 0) == printedHere, qPrintable(where));
            QCOMPARE(countPixels(image, rect, isLetterInk), countPixels(image, inside, isLetterInk));
        }
    }
    // The letter starts where the board's does, 9/30 of a cell right of the corner.
    const QRect firstLetter = inkBounds(image, geometry.cellRect(kit.cells.front()), isLetterInk);
    const int ratioInt = qRound(ratio);
    QVERIFY(firstLetter.left() >= (geometry.cellRect(kit.cells.front()).left() + 9 * cellSize / 30 - 1) * ratioInt);
}

void PuzzleGridTest::rebusLettersShrinkToFitTheirCell_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("cellSize");
    QTest::newRow("two letters, 30-pixel cells") << QStringLiteral("ИЯ") << 30;
    QTest::newRow("four letters, 30-pixel cells") << QStringLiteral("ШЕСТ") << 30;
    QTest::newRow("three letters, 18-pixel cells") << QStringLiteral("ЖЁЩ") << 18;
}

void PuzzleGridTest::rebusLettersShrinkToFitTheirCell()
{
    QFETCH(QString, letters);
    QFETCH(int, cellSize);
    const Puzzle puzzle = asciiPuzzle({QStringLiteral("[%1]Д").arg(letters), QStringLiteral("О#")});
    const PuzzleGridGeometry geometry(2, 2, cellSize);
    const QImage single = paintedGrid(puzzle, PrintedCells(2, 2), geometry, 1);
    const QImage image = paintedGrid(puzzle, everySolution(puzzle), geometry, 1);
    const QRect rebus = geometry.cellRect({.row = 1, .col = 1});
    const QRect ink = inkBounds(image, rebus, isLetterInk);
    // Within the cell, clear of its outline and of the number's corner...
    QVERIFY(rebus.adjusted(1, 1, -1, -1).contains(ink));
    QVERIFY(ink.right() < rebus.right() - 1);
    // ...and as wide as several letters, not one cut off.
    const QRect oneLetter = inkBounds(image, geometry.cellRect({.row = 1, .col = 2}), isLetterInk);
    QVERIFY2(ink.width() > oneLetter.width() * 1.3,
             qPrintable(QStringLiteral("%1 against %2").arg(ink.width()).arg(oneLetter.width())));
    QCOMPARE(countPixels(single, rebus, isLetterInk), 0);
}

QTEST_MAIN(PuzzleGridTest)
#include "tst_puzzlegrid.moc"
