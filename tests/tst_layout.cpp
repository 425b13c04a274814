#include "maker/layout.h"
#include "puzzle/ipuzwriter.h"
#include "quiz/cluecatalogue.h"

#include <QtTest>

#include <algorithm>
#include <set>

// The layout of a crossword from its answers, judged by what a solver sees on the page:
// every run of letters is an answer, the grid is one piece, the numbers run in reading
// order, and the same seed lays out the same crossword.
class LayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutKeepsTheCrosswordRules_data();
    void layoutKeepsTheCrosswordRules();
    void sameSeedSameFile();
    void wordSharingNoLetterIsLeftOut();
    void builtinAnswersFitTighterThanTheHandMadeBoard();
};

namespace {

std::vector<QStringList> answersOf(const QStringList& words)
{
    std::vector<QStringList> answers;
    for (const QString& word : words) {
        QStringList letters;
        for (const QChar c : word)
            letters.append(QString(c));
        answers.push_back(letters);
    }
    return answers;
}

QStringList builtinAnswers()
{
    QStringList words;
    for (const Clue& clue : clueCatalogue())
        words.append(clue.answer.toString());
    return words;
}

using Run = std::pair<Direction, std::vector<std::pair<int, int>>>;

// Every run of two or more letter cells across and down, as a solver would read them.
std::set<Run> runsOf(const Puzzle& puzzle)
{
    std::set<Run> runs;
    for (const Direction direction : {Across, Down}) {
        const int lines = direction == Across ? puzzle.rows() : puzzle.columns();
        const int length = direction == Across ? puzzle.columns() : puzzle.rows();
        for (int line = 1; line <= lines; ++line) {
            std::vector<std::pair<int, int>> run;
            for (int k = 1; k <= length + 1; ++k) {
                const Cell cell = direction == Across ? Cell{.row = line, .col = k} : Cell{.row = k, .col = line};
                if (k <= length && !puzzle.at(cell).block) {
                    run.emplace_back(cell.row, cell.col);
                    continue;
                }
                if (run.size() >= 2)
                    runs.insert({direction, run});
                run.clear();
            }
        }
    }
    return runs;
}

std::set<Run> clueRuns(const Puzzle& puzzle)
{
    std::set<Run> runs;
    for (const PuzzleClue& clue : puzzle.clues) {
        std::vector<std::pair<int, int>> cells;
        for (const Cell& cell : clue.cells)
            cells.emplace_back(cell.row, cell.col);
        runs.insert({clue.direction, cells});
    }
    return runs;
}

int letterPieces(const Puzzle& puzzle)
{
    std::vector<bool> seen(std::size_t(puzzle.rows() * puzzle.columns()), false);
    const auto at = [&](int row, int col) { return std::size_t((row - 1) * puzzle.columns() + col - 1); };
    int pieces = 0;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            if (puzzle.at({.row = row, .col = col}).block || seen[at(row, col)])
                continue;
            ++pieces;
            std::vector<Cell> stack{{.row = row, .col = col}};
            seen[at(row, col)] = true;
            while (!stack.empty()) {
                const Cell cell = stack.back();
                stack.pop_back();
                for (const Cell next : {Cell{cell.row - 1, cell.col}, Cell{cell.row + 1, cell.col},
                                        Cell{cell.row, cell.col - 1}, Cell{cell.row, cell.col + 1}}) {
                    if (puzzle.contains(next) && !puzzle.at(next).block && !seen[at(next.row, next.col)]) {
                        seen[at(next.row, next.col)] = true;
                        stack.push_back(next);
                    }
                }
            }
        }
    }
    return pieces;
}

// The numbers a solver expects: 1, 2, 3… in reading order on each cell where a run
// starts, none elsewhere.
void checkNumbering(const Puzzle& puzzle)
{
    int expected = 0;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const Cell cell{.row = row, .col = col};
            const auto open = [&](Cell c) { return puzzle.contains(c) && !puzzle.at(c).block; };
            const bool startsAcross = open(cell) && !open({row, col - 1}) && open({row, col + 1});
            const bool startsDown = open(cell) && !open({row - 1, col}) && open({row + 1, col});
            const int number = (startsAcross || startsDown) ? ++expected : 0;
            QCOMPARE(puzzle.at(cell).number, number);
        }
    }
    bool down = false;
    int previous = 0;
    for (const PuzzleClue& clue : puzzle.clues) {
        QCOMPARE(clue.number, puzzle.at(clue.cells.front()).number);
        if (clue.direction == Down && !down) {
            down = true;
            previous = 0;
        }
        QVERIFY2(clue.direction == (down ? Down : Across), "across clues come first, then down");
        QVERIFY(clue.number > previous);
        previous = clue.number;
    }
}

} // namespace

void LayoutTest::layoutKeepsTheCrosswordRules_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<quint64>("seed");
    const QStringList hardware{"ПРОЦЕССОР", "ПАМЯТЬ", "МОНИТОР", "КЛАВИАТУРА", "МЫШЬ", "ПРИНТЕР",
                               "СКАНЕР",    "МОДЕМ",  "КОЛОНКИ", "МИКРОФОН",   "ПОРТ", "ШИНА"};
    const QStringList latin{"BYTE", "BIT", "FILE", "FOLDER", "MOUSE", "SCREEN", "CURSOR", "MENU"};
    // Short words with few letters: the grid fills up and accidental runs come easily.
    const QStringList dense{"КОТ", "ТОК", "КТО", "ОК", "ТО", "КОК", "ТОТ", "ОТТОК"};
    for (const quint64 seed : {1ULL, 2ULL, 77ULL}) {
        QTest::addRow("hardware, seed %llu", seed) << hardware << seed;
        QTest::addRow("latin, seed %llu", seed) << latin << seed;
        QTest::addRow("dense, seed %llu", seed) << dense << seed;
    }
    QTest::addRow("built-in, seed 5") << builtinAnswers() << quint64(5);
    // Taking a word out of the grid to lay it again can leave two letters side by side
    // that only it joined; such a grid is never kept.
    QTest::addRow("ends side by side, seed 57")
        << QStringList{"ОКАК", "АКОО", "ООТК", "КТКТ", "АКК", "АТКА", "ТО", "КТОА", "ООО", "ОТО", "ТТТО", "ОАОК"}
        << quint64(57);
}

void LayoutTest::layoutKeepsTheCrosswordRules()
{
    QFETCH(QStringList, words);
    QFETCH(quint64, seed);
    const std::vector<QStringList> answers = answersOf(words);
    // The rules hold at every step of the search, so a short search shows them as well.
    const Layout layout = findLayout(answers, {.seed = seed, .workPerWord = 400'000});
    const Puzzle puzzle = puzzleFromLayout(layout, answers, words);

    QCOMPARE(runsOf(puzzle), clueRuns(puzzle));
    QCOMPARE(letterPieces(puzzle), 1);
    checkNumbering(puzzle);

    // Each placed answer reads back from the grid, each answer is placed or left out once.
    QCOMPARE(layout.placed.size() + layout.leftOut.size(), answers.size());
    QStringList read;
    for (const PuzzleClue& clue : puzzle.clues)
        read.append(puzzle.answer(clue));
    QStringList placed;
    for (const WordPlacement& placement : layout.placed)
        placed.append(words[placement.word]);
    read.sort();
    placed.sort();
    QCOMPARE(read, placed);
}

void LayoutTest::sameSeedSameFile()
{
    const QStringList words = builtinAnswers();
    const std::vector<QStringList> answers = answersOf(words);
    const QByteArray first = writeIpuz(puzzleFromLayout(findLayout(answers, {.seed = 9}), answers, words));
    const QByteArray again = writeIpuz(puzzleFromLayout(findLayout(answers, {.seed = 9}), answers, words));
    QCOMPARE(again, first);
}

void LayoutTest::wordSharingNoLetterIsLeftOut()
{
    const QStringList words{"СЕРВЕР", "КЛИЕНТ", "ЮЮЮ", "СЕТЬ"};
    const std::vector<QStringList> answers = answersOf(words);
    const Layout layout = findLayout(answers, {.seed = 3});
    QCOMPARE(layout.leftOut, std::vector<int>{2});
    QCOMPARE(layout.sharingNoLetter, std::vector<int>{2});
    const Puzzle puzzle = puzzleFromLayout(layout, answers, words);
    QCOMPARE(puzzle.clues.size(), std::size_t(3));
    QCOMPARE(letterPieces(puzzle), 1);
}

void LayoutTest::builtinAnswersFitTighterThanTheHandMadeBoard()
{
    // The shipped board spreads these 19 answers over 18 × 20 cells, not all joined.
    const QStringList words = builtinAnswers();
    const std::vector<QStringList> answers = answersOf(words);
    const Layout layout = findLayout(answers);
    QCOMPARE(layout.placed.size(), std::size_t(19));
    QVERIFY2(layout.area() < 18 * 20, qPrintable(QStringLiteral("%1 × %2").arg(layout.rows).arg(layout.columns)));
    QVERIFY(layout.fitsPortraitPage());
    QCOMPARE(letterPieces(puzzleFromLayout(layout, answers, words)), 1);
}

QTEST_GUILESS_MAIN(LayoutTest)
#include "tst_layout.moc"
