#include "puzzle/ipuzwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Block = QStringLiteral("#");

// A clue with no number names its own cells, [column, row] counted from 1.
QJsonValue unnumberedClue(const PuzzleClue& clue)
{
    QJsonArray cells;
    for (const Cell& cell : clue.cells)
        cells.append(QJsonArray{cell.col, cell.row});
    return QJsonObject{{QStringLiteral("clue"), clue.text}, {QStringLiteral("cells"), cells}};
}

QJsonArray cluesOf(const Puzzle& puzzle, Direction direction)
{
    QJsonArray clues;
    for (const PuzzleClue& clue : puzzle.clues) {
        if (clue.direction != direction)
            continue;
        if (clue.number == 0)
            clues.append(unnumberedClue(clue));
        else
            clues.append(QJsonArray{clue.number, clue.text});
    }
    return clues;
}

// "Down", or "Down:Ключевое слово" for a list with a heading of its own.
QString listName(const Puzzle& puzzle, Direction direction)
{
    const QString name = direction == Across ? QStringLiteral("Across") : QStringLiteral("Down");
    const QString& heading = puzzle.headings[direction == Across ? 0 : 1];
    return heading.isEmpty() ? name : name + u':' + heading;
}

// A shaded cell carries the style every ipuz reader knows for it.
QJsonValue gridCell(const Square& square)
{
    if (!square.shaded)
        return square.number;
    return QJsonObject{{QStringLiteral("cell"), square.number},
                       {QStringLiteral("style"), QJsonObject{{QStringLiteral("highlight"), true}}}};
}

} // namespace

QByteArray writeIpuz(const Puzzle& puzzle)
{
    QJsonArray grid;
    QJsonArray solution;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        QJsonArray gridRow;
        QJsonArray solutionRow;
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const Square& square = puzzle.at({.row = row, .col = col});
            if (square.block) {
                gridRow.append(Block);
                solutionRow.append(Block);
            } else {
                gridRow.append(gridCell(square));
                solutionRow.append(square.solution);
            }
        }
        grid.append(gridRow);
        solution.append(solutionRow);
    }

    // QJsonObject keeps its keys sorted, which makes the bytes depend on the puzzle alone.
    QJsonObject ipuz{
        {QStringLiteral("version"), QStringLiteral("http://ipuz.org/v2")},
        {QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")}},
        {QStringLiteral("dimensions"),
         QJsonObject{{QStringLiteral("width"), puzzle.columns()}, {QStringLiteral("height"), puzzle.rows()}}},
        {QStringLiteral("puzzle"), grid},
        {QStringLiteral("solution"), solution},
        {QStringLiteral("clues"), QJsonObject{{listName(puzzle, Across), cluesOf(puzzle, Across)},
                                              {listName(puzzle, Down), cluesOf(puzzle, Down)}}},
        {QStringLiteral("title"), puzzle.title},
    };
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("author"), puzzle.author},
        {QStringLiteral("copyright"), puzzle.copyright},
        {QStringLiteral("notes"), puzzle.notes},
    };
    for (const auto& [key, text] : texts) {
        if (!text.isEmpty())
            ipuz.insert(key, text);
    }
    return QJsonDocument(ipuz).toJson(QJsonDocument::Indented);
}
