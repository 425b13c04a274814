#include "puzzle/ipuzwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString Block = QStringLiteral("#");

// The format reads its text fields as a little HTML: what would be read as a tag or an
// entity is written as an entity, so that the reader (ipuzPlainText) gives back the
// text as it was, «<p>» and «&amp;» included.
QString markupOf(const QString& plain)
{
    QString markup;
    markup.reserve(plain.size());
    for (const QChar c : plain) {
        if (c == u'&')
            markup += QLatin1String("&amp;");
        else if (c == u'<')
            markup += QLatin1String("&lt;");
        else if (c == u'>')
            markup += QLatin1String("&gt;");
        else
            markup += c;
    }
    return markup;
}

QJsonArray cluesOf(const Puzzle& puzzle, Direction direction)
{
    QJsonArray clues;
    for (const PuzzleClue& clue : puzzle.clues) {
        if (clue.direction != direction)
            continue;
        // A clue with no enumeration keeps the short form, as files written before have it.
        if (clue.enumeration.isEmpty()) {
            clues.append(QJsonArray{clue.number, markupOf(clue.text)});
            continue;
        }
        clues.append(QJsonObject{{QStringLiteral("number"), clue.number},
                                 {QStringLiteral("clue"), markupOf(clue.text)},
                                 {QStringLiteral("enumeration"), markupOf(clue.enumeration)}});
    }
    return clues;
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
                gridRow.append(square.number);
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
        {QStringLiteral("clues"), QJsonObject{{QStringLiteral("Across"), cluesOf(puzzle, Across)},
                                              {QStringLiteral("Down"), cluesOf(puzzle, Down)}}},
        {QStringLiteral("title"), markupOf(puzzle.title)},
    };
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("author"), puzzle.author},
        {QStringLiteral("copyright"), puzzle.copyright},
        {QStringLiteral("notes"), puzzle.notes},
    };
    for (const auto& [key, text] : texts) {
        if (!text.isEmpty())
            ipuz.insert(key, markupOf(text));
    }
    const bool enumerated = std::any_of(puzzle.clues.begin(), puzzle.clues.end(),
                                        [](const PuzzleClue& clue) { return !clue.enumeration.isEmpty(); });
    if (enumerated)
        ipuz.insert(QStringLiteral("showenumerations"), true);
    return QJsonDocument(ipuz).toJson(QJsonDocument::Indented);
}
