#include "board/boardfile.h"
#include "quiz/cluecatalogue.h"
#include "support/fixtures.h"

#include <QDir>
#include <QHash>
#include <QtTest>

// The board file that ships with the program is the one the clues call for.
class ShippedBoardTest : public QObject
{
    Q_OBJECT
private slots:
    void boardFileMatchesTheClues();
    void crossingAnswersShareTheirLetter();
};

namespace {

template<typename Visit>
void forEachAnswerCell(const Clue& clue, Visit visit)
{
    for (int k = 0; k < clue.answer.size(); ++k) {
        const int row = clue.direction == Across ? clue.wordRow : clue.wordRow + k;
        const int col = clue.direction == Across ? clue.wordCol + k : clue.wordCol;
        visit(row, col, clue.answer[k]);
    }
}

} // namespace

void ShippedBoardTest::boardFileMatchesTheClues()
{
    // Every answer's cells are open, its first cell carries its number, all else is blocked.
    Board expected;
    expected.codes.fill(Board::Blocked);
    for (const Clue& clue : clueCatalogue()) {
        forEachAnswerCell(clue, [&](int row, int col, QChar) {
            QVERIFY2(row >= 1 && row <= Board::Rows && col >= 1 && col <= Board::Columns,
                     qPrintable(clue.answer.toString()));
            if (expected.at(row, col) == Board::Blocked)
                expected.set(row, col, 0);
        });
    }
    for (const Clue& clue : clueCatalogue()) {
        const std::int16_t there = expected.at(clue.wordRow, clue.wordCol);
        QVERIFY2(there <= 0 || there == clue.number, "two clues with different numbers start in one cell");
        expected.set(clue.wordRow, clue.wordCol, std::int16_t(clue.number));
    }

    const BoardFileResult shipped = readBoardFile(QDir(shippedDataFolder()).filePath(QStringLiteral("Kprikl.dat")));
    QVERIFY2(shipped.board, qPrintable(shipped.error));
    for (int row = 1; row <= Board::Rows; ++row)
        for (int col = 1; col <= Board::Columns; ++col)
            QVERIFY2(shipped.board->at(row, col) == expected.at(row, col),
                     qPrintable(QStringLiteral("cell (%1, %2): %3, expected %4")
                                    .arg(row)
                                    .arg(col)
                                    .arg(shipped.board->at(row, col))
                                    .arg(expected.at(row, col))));
    // Across 1 and down 1 begin in the same cell.
    QCOMPARE(shipped.board->at(1, 4), 1);
}

void ShippedBoardTest::crossingAnswersShareTheirLetter()
{
    QHash<int, QChar> letters;
    for (const Clue& clue : clueCatalogue()) {
        forEachAnswerCell(clue, [&](int row, int col, QChar letter) {
            const int key = row * 100 + col;
            QVERIFY2(!letters.contains(key) || letters[key] == letter,
                     qPrintable(QStringLiteral("%1 at (%2, %3)").arg(clue.answer).arg(row).arg(col)));
            letters.insert(key, letter);
        });
    }
}

QTEST_GUILESS_MAIN(ShippedBoardTest)
#include "tst_shippedboard.moc"
