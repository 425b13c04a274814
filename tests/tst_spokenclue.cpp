#include "board/board.h"
#include "quiz/builtinpuzzle.h"
#include "quiz/spokenclue.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// What the entry box tells a screen reader of a clue, without the window: it names the
// letters a sighted student sees on the board and no other.
class SpokenClueTest : public QObject
{
    Q_OBJECT
private slots:
    void lengthIsSaidWithTheRightPlural_data();
    void lengthIsSaidWithTheRightPlural();
    void namesOnlyTheLettersOnTheBoard();
};

namespace {

// The single capital letters named after the clue text.
QSet<QChar> namedLetters(const PuzzleClue& clue, const PrintedCells& printed)
{
    static const QRegularExpression letter(QStringLiteral("(?<!\\p{L})\\p{Lu}(?!\\p{L})"));
    const QString said = spokenClue(clue, printed);
    QSet<QChar> letters;
    for (const QRegularExpressionMatch& match : letter.globalMatch(said.mid(clueCaption(clue).size())))
        letters.insert(match.captured().front());
    return letters;
}

} // namespace

void SpokenClueTest::lengthIsSaidWithTheRightPlural_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    QTest::newRow("1") << "Я"
                       << "Слово из 1 буквы.";
    QTest::newRow("2") << "ОН"
                       << "Слово из 2 букв.";
    QTest::newRow("5") << "БУФЕР"
                       << "Слово из 5 букв.";
    QTest::newRow("11") << "ПИКТОГРАММА"
                        << "Слово из 11 букв.";
    QTest::newRow("14") << "ФОРМАТИРОВАНИЕ"
                        << "Слово из 14 букв.";
    QTest::newRow("21") << QString(21, QChar(u'А')) << "Слово из 21 буквы.";
}

void SpokenClueTest::lengthIsSaidWithTheRightPlural()
{
    QFETCH(QString, answer);
    QFETCH(QString, said);
    const PuzzleClue clue{.number = 1,
                          .direction = Across,
                          .text = QStringLiteral("Вопрос?"),
                          .cells = wordCells({.row = 1, .col = 1}, Across, std::size_t(answer.size()))};
    const QString spoken = spokenClue(clue, PrintedCells());
    QVERIFY2(spoken.startsWith(QStringLiteral("1. Вопрос? ") + said), qPrintable(spoken));
}

void SpokenClueTest::namesOnlyTheLettersOnTheBoard()
{
    // With nothing solved no letter is named; with one answer solved, a clue names just
    // the letters where that answer crosses it, and every such letter.
    const Puzzle puzzle = builtinPuzzle(Board{});
    for (const PuzzleClue& clue : puzzle.clues) {
        const PrintedCells none(Board::Rows, Board::Columns);
        QVERIFY2(namedLetters(clue, none).isEmpty(), qPrintable(spokenClue(clue, none)));
        for (const PuzzleClue& solved : puzzle.clues) {
            if (&solved == &clue)
                continue;
            PrintedCells printed(Board::Rows, Board::Columns);
            printed.print(solved.cells, puzzle.answerLetters(solved));
            QSet<QChar> crossing;
            const QString answer = puzzle.answer(clue);
            for (std::size_t k = 0; k < clue.cells.size(); ++k) {
                if (std::find(solved.cells.begin(), solved.cells.end(), clue.cells[k]) != solved.cells.end())
                    crossing.insert(answer[qsizetype(k)]);
            }
            QVERIFY2(namedLetters(clue, printed) == crossing,
                     qPrintable(puzzle.answer(solved) + ": " + spokenClue(clue, printed)));
        }
    }
}

QTEST_GUILESS_MAIN(SpokenClueTest)
#include "tst_spokenclue.moc"
