#include "access/accessiblegrid.h"
#include "access/announcer.h"
#include "player/cluelist.h"
#include "player/puzzleboardview.h"
#include "player/puzzlelayout.h"
#include "player/puzzlewindow.h"
#include "quiz/cluepick.h"
#include "quiz/progressstore.h"
#include "quiz/spokenclue.h"
#include "quiz/spokenresult.h"
#include "support/asciipuzzle.h"
#include "support/fixtures.h"
#include "support/pixels.h"
#include "support/recordingsoundplayer.h"
#include "toolkit/palette.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <set>

// Cells of the grid by row and column, shown in a failure message as "(1, 2) (3, 4)".
struct CellSet
{
    std::set<std::pair<int, int>> cells;
    void insert(std::pair<int, int> cell) { cells.insert(cell); }
    friend bool operator==(const CellSet&, const CellSet&) = default;
    friend char* toString(const CellSet& set)
    {
        QString text;
        for (const auto& [row, col] : set.cells)
            text += QStringLiteral("(%1, %2) ").arg(row).arg(col);
        return qstrdup(text.isEmpty() ? "none" : qPrintable(text));
    }
};

// Playing a crossword opened from a file: choosing clues from the list and the board,
// answering them, what the board shows and what is heard, the sizes the window takes,
// and the solved words kept between runs.
class PuzzleWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cellClickChoosesAWordThroughIt_data();
    void cellClickChoosesAWordThroughIt();
    void cellSizeFitsTheRoom_data();
    void cellSizeFitsTheRoom();

    void windowShowsTheCrosswordAndItsClues();
    void clueIsChosenByKeyboard_data();
    void clueIsChosenByKeyboard();
    void clueIsChosenByClickingTheList();
    void longClueIsShownWholeInThePanel();
    void clueIsChosenByClickingTheBoard();
    void listItemsTellAScreenReaderTheirClue();
    void rightAnswerInksExactlyItsCells();
    void screenReaderReadsTheBoardAndHearsEveryResult();
    void wrongAnswerSoundsAndEmptiesTheBox_data();
    void wrongAnswerSoundsAndEmptiesTheBox();
    void typedYeAnswersYoAndTheBoardShowsYo();
    void rebusCellIsAnsweredAsItsWholeString();
    void solvedCluesAreMarkedAndStillChoosable();
    void backgroundClickAsksForAWordAgain();
    void chosenWordScrollsIntoView();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void cellsFollowTheWindowsSize();

    void solvedWordsComeBackWithTheSameContent();
    void startingAgainClearsTheWordsAfterAsking_data();
    void startingAgainClearsTheWordsAfterAsking();
    void damagedProgressIsIgnoredWithAWarning_data();
    void damagedProgressIsIgnoredWithAWarning();

    void longRunInksOnlySolvedCells();

private:
    void openWindow(const Puzzle& puzzle, const QByteArray& key = Key);
    void choose(Direction direction, int number);
    void answer(const QString& typed);
    QImage boardImage() const { return board()->grab().toImage(); }
    // The cells the board shows a letter in.
    CellSet inkedCells() const;
    static CellSet cellsOf(const Puzzle& puzzle, const std::set<int>& clues);
    QTreeWidgetItem* clueItem(Direction direction, int number) const;

    template<typename T>
    T* control(const QString& name) const
    {
        auto* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    PuzzleBoardView* board() const { return control<PuzzleBoardView>(QStringLiteral("board")); }
    QLineEdit* entry() const { return control<QLineEdit>(QStringLiteral("entry")); }
    QLabel* cluePanel() const { return control<QLabel>(QStringLiteral("cluePanel")); }
    ClueList* clues() const { return control<ClueList>(QStringLiteral("clues")); }

    static inline const QByteArray Key = QByteArray(64, 'a');
    RecordingSoundPlayer sound;
    std::unique_ptr<PuzzleWindow> window;
};

namespace {

const QString Success = QStringLiteral("laser.wav");
const QString Failure = QStringLiteral("mamon.wav");

// Across: 1 КИТ, 4 ТЁРТ. Down: 1 КОТ, 2 ТОР, 3 ЁЖ.
const QStringList Small{"КИТ#Ё", "О#О#Ж", "ТЁРТ#"};

DataFiles soundFiles()
{
    return {
        .board = QString(), .success = QStringLiteral("/data/laser.wav"), .failure = QStringLiteral("/data/mamon.wav")};
}

// A grid whose blocks lie on a diagonal pattern: words of two to four letters both
// ways, and as many clues as a big crossword has.
QStringList patternRows(int rows, int columns)
{
    QStringList lines;
    const QString alphabet = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < columns; ++c)
            line += (r + 2 * c) % 5 == 0 ? QChar(u'#') : alphabet[(r * 7 + c * 3) % alphabet.size()];
        lines << line;
    }
    return lines;
}

QString visibleClueCaption(const Puzzle& puzzle, Direction direction, int number)
{
    return clueCaption(puzzle.clues[std::size_t(clueIndex(puzzle, number, direction))]);
}

} // namespace

void PuzzleWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("krossvord"));
    // A data folder of this run's own, so that runs side by side keep apart.
    QCoreApplication::setApplicationName(QStringLiteral("krossvord-%1").arg(QCoreApplication::applicationPid()));
}

void PuzzleWindowTest::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void PuzzleWindowTest::init()
{
    QDir(ProgressStore::folder()).removeRecursively();
    sound.played.clear();
}

void PuzzleWindowTest::cleanup()
{
    window.reset();
    QDir(ProgressStore::folder()).removeRecursively();
}

void PuzzleWindowTest::openWindow(const Puzzle& puzzle, const QByteArray& key)
{
    window = std::make_unique<PuzzleWindow>(puzzle, key, soundFiles(), sound);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PuzzleWindowTest::choose(Direction direction, int number)
{
    QTreeWidgetItem* item = clueItem(direction, number);
    clues()->scrollToItem(item);
    QTest::mouseClick(clues()->viewport(), Qt::LeftButton, {}, clues()->visualItemRect(item).center());
}

void PuzzleWindowTest::answer(const QString& typed)
{
    typeText(entry(), typed);
    QTest::keyClick(entry(), Qt::Key_Return);
}

QTreeWidgetItem* PuzzleWindowTest::clueItem(Direction direction, int number) const
{
    const QString caption = visibleClueCaption(window->puzzle(), direction, number);
    QTreeWidgetItem* section = clues()->topLevelItem(direction == Across ? 0 : 1);
    for (int i = 0; i < section->childCount(); ++i)
        if (section->child(i)->text(0) == caption)
            return section->child(i);
    qFatal("no clue %s in the list", qPrintable(caption));
}

CellSet PuzzleWindowTest::inkedCells() const
{
    const QImage image = boardImage();
    const PuzzleGridGeometry& geometry = board()->geometry();
    CellSet inked;
    for (int row = 1; row <= geometry.rows(); ++row)
        for (int col = 1; col <= geometry.columns(); ++col)
            if (countPixels(image, geometry.cellRect({.row = row, .col = col}), isLetterInk) > 0)
                inked.insert({row, col});
    return inked;
}

CellSet PuzzleWindowTest::cellsOf(const Puzzle& puzzle, const std::set<int>& clues)
{
    CellSet cells;
    for (const int i : clues)
        for (const Cell& cell : puzzle.clues[std::size_t(i)].cells)
            cells.insert({cell.row, cell.col});
    return cells;
}

void PuzzleWindowTest::cellClickChoosesAWordThroughIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("chosenNumber"); // 0: nothing chosen before
    QTest::addColumn<int>("chosenDirection");
    QTest::addColumn<int>("number"); // 0: no word
    QTest::addColumn<int>("direction");
    QTest::newRow("across and down: across") << 1 << 1 << 0 << 0 << 1 << int(Across);
    QTest::newRow("only across") << 1 << 2 << 0 << 0 << 1 << int(Across);
    QTest::newRow("only down") << 2 << 1 << 0 << 0 << 1 << int(Down);
    QTest::newRow("again on the chosen across word: down") << 1 << 3 << 1 << int(Across) << 2 << int(Down);
    QTest::newRow("again on the chosen down word: across") << 3 << 3 << 2 << int(Down) << 4 << int(Across);
    QTest::newRow("another word chosen: across") << 3 << 3 << 1 << int(Down) << 4 << int(Across);
    QTest::newRow("only down, chosen already") << 2 << 5 << 3 << int(Down) << 3 << int(Down);
    QTest::newRow("a block") << 1 << 4 << 0 << 0 << 0 << 0;
    QTest::newRow("outside the grid") << 4 << 1 << 0 << 0 << 0 << 0;
}

void PuzzleWindowTest::cellClickChoosesAWordThroughIt()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, chosenNumber);
    QFETCH(int, chosenDirection);
    QFETCH(int, number);
    QFETCH(int, direction);
    const Puzzle puzzle = asciiPuzzle(Small);
    std::optional<std::size_t> chosen;
    if (chosenNumber)
        chosen = std::size_t(clueIndex(puzzle, chosenNumber, Direction(chosenDirection)));
    const std::optional<std::size_t> picked = clueForCellClick(puzzle, {.row = row, .col = col}, chosen);
    QCOMPARE(picked.has_value(), number != 0);
    if (picked)
        QCOMPARE(int(*picked), clueIndex(puzzle, number, Direction(direction)));
}

void PuzzleWindowTest::cellSizeFitsTheRoom_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("cellSize");
    QTest::newRow("small grid: the board's own size") << 2 << 2 << QSize(1000, 600) << 30;
    QTest::newRow("the outline's pixel is counted") << 10 << 10 << QSize(300, 300) << 29;
    QTest::newRow("exactly fits") << 10 << 10 << QSize(301, 301) << 30;
    QTest::newRow("height decides") << 30 << 30 << QSize(1000, 601) << 20;
    QTest::newRow("width decides") << 10 << 40 << QSize(801, 600) << 20;
    QTest::newRow("never below the smallest readable") << 100 << 100 << QSize(1000, 600) << 18;
}

void PuzzleWindowTest::cellSizeFitsTheRoom()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QSize, room);
    QFETCH(int, cellSize);
    QCOMPARE(fittingCellSize(rows, columns, room), cellSize);
}

void PuzzleWindowTest::windowShowsTheCrosswordAndItsClues()
{
    Puzzle puzzle = asciiPuzzle(Small);
    puzzle.title = QStringLiteral("Устройства\tкомпьютера");
    puzzle.author = QStringLiteral("Н. Учительница");
    puzzle.copyright = QStringLiteral("2025 Школа № 5");
    puzzle.notes = QStringLiteral("<b>Для 7 класса</b>");
    openWindow(puzzle);
    QCOMPARE(window->windowTitle(), QStringLiteral("Устройства\\tкомпьютера"));
    auto* details = control<QLabel>(QStringLiteral("details"));
    QCOMPARE(details->textFormat(), Qt::PlainText);
    QCOMPARE(details->text(), QStringLiteral("Автор: Н. Учительница\n© 2025 Школа № 5\n<b>Для 7 класса</b>"));
    QVERIFY(details->isVisible());

    QCOMPARE(clues()->topLevelItemCount(), 2);
    QCOMPARE(clues()->topLevelItem(0)->text(0), QStringLiteral("По горизонтали:"));
    QCOMPARE(clues()->topLevelItem(1)->text(0), QStringLiteral("По вертикали:"));
    QCOMPARE(clues()->topLevelItem(0)->foreground(0).color(), paletteColour(PaletteColour::LightBlue));
    QCOMPARE(clues()->topLevelItem(1)->foreground(0).color(), paletteColour(PaletteColour::Red));
    const QStringList across{clues()->topLevelItem(0)->child(0)->text(0), clues()->topLevelItem(0)->child(1)->text(0)};
    QCOMPARE(across, QStringList({"1. Слово 1 по горизонтали", "4. Слово 4 по горизонтали"}));
    QCOMPARE(clues()->topLevelItem(1)->childCount(), 3);
    QCOMPARE(control<QLabel>(QStringLiteral("instruction"))->text(),
             QStringLiteral("Введите слово по буквам и нажмите клавишу <ввод>:"));
    QCOMPARE(inkedCells(), CellSet());
}

void PuzzleWindowTest::clueIsChosenByKeyboard_data()
{
    QTest::addColumn<int>("downPresses"); // from the top of the list
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("direction");
    // The list runs: the across heading, across 1 and 4, the down heading, down 1 to 3.
    QTest::newRow("Enter on across 1") << 1 << int(Qt::Key_Return) << 1 << int(Across);
    QTest::newRow("Space on across 4") << 2 << int(Qt::Key_Space) << 4 << int(Across);
    QTest::newRow("keypad Enter on down 2") << 5 << int(Qt::Key_Enter) << 2 << int(Down);
    QTest::newRow("Space on down 3") << 6 << int(Qt::Key_Space) << 3 << int(Down);
}

void PuzzleWindowTest::clueIsChosenByKeyboard()
{
    QFETCH(int, downPresses);
    QFETCH(int, key);
    QFETCH(int, number);
    QFETCH(int, direction);
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    QVERIFY(clues()->hasFocus());
    entry()->setText(QStringLiteral("старое"));

    QTest::keyClick(clues(), Qt::Key_Home);
    for (int i = 0; i < downPresses; ++i)
        QTest::keyClick(clues(), Qt::Key_Down);
    QVERIFY(entry()->text() == QStringLiteral("старое")); // moving is not choosing
    QTest::keyClick(clues(), Qt::Key(key));

    const PuzzleClue& clue = puzzle.clues[std::size_t(clueIndex(puzzle, number, Direction(direction)))];
    QCOMPARE(cluePanel()->text(), clueCaption(clue));
    QCOMPARE(cluePanel()->textFormat(), Qt::PlainText);
    QCOMPARE(cluePanel()->palette().color(QPalette::WindowText),
             paletteColour(direction == Across ? PaletteColour::LightBlue : PaletteColour::Red));
    QCOMPARE(cluePanel()->font().pixelSize(), 21); // 16 points
    QVERIFY(entry()->hasFocus());
    QCOMPARE(entry()->text(), QString());
    QCOMPARE(entry()->accessibleDescription(), spokenClue(clue, PrintedCells(puzzle.rows(), puzzle.columns())));

    // Shift+Tab goes back to the list.
    QTest::keyClick(entry(), Qt::Key_Backtab);
    QVERIFY(clues()->hasFocus());
}

void PuzzleWindowTest::clueIsChosenByClickingTheList()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    choose(Down, 3);
    QCOMPARE(cluePanel()->text(), QStringLiteral("3. Слово 3 по вертикали"));
    QVERIFY(entry()->hasFocus());
    // A heading chooses nothing.
    QTest::mouseClick(clues()->viewport(), Qt::LeftButton, {},
                      clues()->visualItemRect(clues()->topLevelItem(0)).center());
    QCOMPARE(cluePanel()->text(), QStringLiteral("3. Слово 3 по вертикали"));
}

void PuzzleWindowTest::longClueIsShownWholeInThePanel()
{
    Puzzle puzzle = asciiPuzzle(Small);
    const QString words = QStringLiteral("Устройство для долговременного хранения информации, ");
    puzzle.clues[std::size_t(clueIndex(puzzle, 4, Across))].text = words.repeated(5);
    openWindow(puzzle);
    choose(Across, 1);
    QCOMPARE(cluePanel()->font().pixelSize(), 21); // a short clue at 16 points
    choose(Across, 4);
    const int pixels = cluePanel()->font().pixelSize();
    QVERIFY2(pixels < 21 && pixels >= 12, qPrintable(QString::number(pixels)));
    const QRect room = cluePanel()->contentsRect();
    const QRect needed = QFontMetrics(cluePanel()->font())
                             .boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, cluePanel()->text());
    QVERIFY(needed.height() <= room.height());
    // The list wraps the long clue over several lines.
    QVERIFY(clues()->visualItemRect(clueItem(Across, 4)).height()
            > 2 * clues()->visualItemRect(clueItem(Across, 1)).height());
}

void PuzzleWindowTest::clueIsChosenByClickingTheBoard()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    const PuzzleGridGeometry& geometry = board()->geometry();
    const auto click = [&](int row, int col) {
        QTest::mouseClick(board(), Qt::LeftButton, {}, geometry.cellRect({.row = row, .col = col}).center());
    };
    click(1, 3);
    QCOMPARE(cluePanel()->text(), QStringLiteral("1. Слово 1 по горизонтали"));
    QVERIFY(entry()->hasFocus());
    QCOMPARE(clues()->currentItem(), clueItem(Across, 1));
    click(1, 3);
    QCOMPARE(cluePanel()->text(), QStringLiteral("2. Слово 2 по вертикали"));
    QCOMPARE(clues()->currentItem(), clueItem(Down, 2));
    click(1, 4); // a block: the chosen word stays
    QCOMPARE(cluePanel()->text(), QStringLiteral("2. Слово 2 по вертикали"));
    answer(QStringLiteral("тор"));
    QCOMPARE(sound.played, QStringList{Success});
}

namespace {
// The names a screen reader finds anywhere under a widget.
QStringList spokenNames(QAccessibleInterface* node)
{
    QStringList names;
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        names << child->text(QAccessible::Name) << spokenNames(child);
    }
    return names;
}
} // namespace

void PuzzleWindowTest::listItemsTellAScreenReaderTheirClue()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    const QStringList heard = spokenNames(QAccessible::queryAccessibleInterface(clues()));
    for (const QString& name :
         {QStringLiteral("По горизонтали"), QStringLiteral("По горизонтали, 1: Слово 1 по горизонтали"),
          QStringLiteral("По вертикали, 3: Слово 3 по вертикали")})
        QVERIFY2(heard.contains(name), qPrintable(heard.join(QStringLiteral(" | "))));
    QCOMPARE(clueItem(Across, 4)->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("По горизонтали, 4: Слово 4 по горизонтали"));
    QCOMPARE(clueItem(Down, 2)->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("По вертикали, 2: Слово 2 по вертикали"));
    choose(Down, 2);
    answer(QStringLiteral("ТОР"));
    QCOMPARE(clueItem(Down, 2)->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("По вертикали, 2: Слово 2 по вертикали (разгадано)"));
    // The entry box names the letters a solved crossing word has put into a clue.
    choose(Across, 4);
    QCOMPARE(entry()->accessibleDescription(),
             QStringLiteral("4. Слово 4 по горизонтали Слово из 4 букв. Известные буквы: третья — Р. "
                            "Неизвестных букв: 3."));
}

void PuzzleWindowTest::rightAnswerInksExactlyItsCells()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    choose(Across, 4);
    answer(QStringLiteral("тёрт"));
    QCOMPARE(sound.played, QStringList{Success});
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 4, Across)}));
    QCOMPARE(entry()->text(), QStringLiteral("тёрт")); // a right answer stays in the box

    choose(Down, 1);
    answer(QStringLiteral("КОТ"));
    QCOMPARE(sound.played, QStringList({Success, Success}));
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 4, Across), clueIndex(puzzle, 1, Down)}));
    // The window as a whole shows the board's ink too.
    const QImage shot = window->grab().toImage();
    const QPoint boardCorner = board()->mapTo(window.get(), QPoint(0, 0));
    QVERIFY(countPixels(shot, board()->geometry().cellRect({.row = 3, .col = 2}).translated(boardCorner), isLetterInk)
            > 0);
}

void PuzzleWindowTest::screenReaderReadsTheBoardAndHearsEveryResult()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    auto* grid = window->findChild<AccessibleGrid*>();
    QVERIFY(grid);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), puzzle.rows());
    QCOMPARE(table->columnCount(), puzzle.columns());
    // The table lies over the board as it is drawn: its first cell is the board's.
    QCOMPARE(table->cellAt(0, 0)->rect().topLeft(), board()->mapToGlobal(QPoint(0, 0)));
    const auto cellName = [&](int row, int col) { return table->cellAt(row - 1, col - 1)->text(QAccessible::Name); };
    QCOMPARE(cellName(1, 4), spokenSquare(puzzle.at({.row = 1, .col = 4}), std::nullopt)); // a block
    QVERIFY2(!cellName(3, 2).contains(QStringLiteral("Ё")), qPrintable(cellName(3, 2)));

    const auto* announcer = window->findChild<Announcer*>();
    QVERIFY(announcer);
    choose(Across, 4);
    answer(QStringLiteral("неверно"));
    QCOMPARE(announcer->message(), spokenWrongAnswer(true));
    answer(QStringLiteral("тёрт"));
    QCOMPARE(announcer->message(), spokenRightAnswer(QStringLiteral("ТЁРТ")));
    QVERIFY2(cellName(3, 2).contains(QStringLiteral("Ё")), qPrintable(cellName(3, 2)));
}

void PuzzleWindowTest::wrongAnswerSoundsAndEmptiesTheBox_data()
{
    QTest::addColumn<bool>("chooseFirst");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a wrong word") << true << QStringLiteral("КОТ");
    QTest::newRow("too short") << true << QStringLiteral("КИ");
    QTest::newRow("nothing typed") << true << QString();
    QTest::newRow("no clue chosen") << false << QStringLiteral("КИТ");
}

void PuzzleWindowTest::wrongAnswerSoundsAndEmptiesTheBox()
{
    QFETCH(bool, chooseFirst);
    QFETCH(QString, typed);
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    if (chooseFirst)
        choose(Across, 1);
    answer(typed);
    QCOMPARE(sound.played, QStringList{Failure});
    QCOMPARE(entry()->text(), QString());
    QCOMPARE(inkedCells(), CellSet());
}

void PuzzleWindowTest::typedYeAnswersYoAndTheBoardShowsYo()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    choose(Down, 3);
    answer(QStringLiteral("еж"));
    QCOMPARE(sound.played, QStringList{Success});
    // The board shows Ё: two dots above the letter's body, where Е has none.
    Puzzle withYe = puzzle;
    withYe.at({.row = 1, .col = 5}).solution = QStringLiteral("Е");
    PrintedCells printedYe(puzzle.rows(), puzzle.columns());
    printedYe.print({{.row = 1, .col = 5}}, {QStringLiteral("Е")});
    PuzzleBoardView plainYe(withYe, printedYe, board()->geometry().cellSize());
    const QRect cell = board()->geometry().cellRect({.row = 1, .col = 5});
    const int shown = countPixels(boardImage(), cell, isLetterInk);
    const int plain = countPixels(plainYe.grab().toImage(), cell, isLetterInk);
    QVERIFY2(shown > plain, qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(plain)));
    QVERIFY(inkBounds(boardImage(), cell, isLetterInk).top()
            < inkBounds(plainYe.grab().toImage(), cell, isLetterInk).top());
}

void PuzzleWindowTest::rebusCellIsAnsweredAsItsWholeString()
{
    const Puzzle puzzle = asciiPuzzle({"[ИЯ]Д", "О#"});
    openWindow(puzzle);
    choose(Across, 1);
    answer(QStringLiteral("ид"));
    QCOMPARE(sound.played, QStringList{Failure});
    answer(QStringLiteral("иЯд"));
    QCOMPARE(sound.played, QStringList({Failure, Success}));
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 1, Across)}));
    const QRect rebus = board()->geometry().cellRect({.row = 1, .col = 1});
    const QImage image = boardImage();
    QVERIFY(devicePixels(image, rebus.adjusted(1, 1, -1, -1)).contains(inkBounds(image, rebus, isLetterInk)));
}

void PuzzleWindowTest::solvedCluesAreMarkedAndStillChoosable()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    choose(Across, 1);
    answer(QStringLiteral("кит"));
    QVERIFY(clueItem(Across, 1)->font(0).strikeOut());
    QVERIFY(!clueItem(Across, 4)->font(0).strikeOut());
    choose(Across, 1);
    QCOMPARE(cluePanel()->text(), QStringLiteral("1. Слово 1 по горизонтали"));
    answer(QStringLiteral("кит"));
    QCOMPARE(sound.played, QStringList({Success, Success}));
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 1, Across)}));
}

void PuzzleWindowTest::backgroundClickAsksForAWordAgain()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    QCOMPARE(cluePanel()->text(), QStringLiteral("Выберите слово в списке или на доске"));
    choose(Down, 1);
    // The window's margin, where it shows nothing.
    const QPoint background(2, 2);
    QCOMPARE(window->childAt(background), nullptr);
    QTest::mouseClick(window.get(), Qt::RightButton, {}, background);
    QCOMPARE(cluePanel()->text(), QStringLiteral("1. Слово 1 по вертикали"));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, background);
    QCOMPARE(cluePanel()->text(), QStringLiteral("Выберите слово в списке или на доске"));
    QCOMPARE(cluePanel()->palette().color(QPalette::WindowText), paletteColour(PaletteColour::Cyan));
    // Enter still checks the word chosen last.
    answer(QStringLiteral("кот"));
    QCOMPARE(sound.played, QStringList{Success});
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 1, Down)}));
}

void PuzzleWindowTest::chosenWordScrollsIntoView()
{
    const Puzzle puzzle = asciiPuzzle(patternRows(60, 60));
    openWindow(puzzle);
    const PuzzleClue& last = puzzle.clues.back();
    QVERIFY(!board()->visibleRegion().contains(board()->geometry().cellRect(last.cells.front()).center()));
    choose(last.direction, last.number);
    for (const Cell& cell : last.cells)
        QVERIFY(board()->visibleRegion().contains(board()->geometry().cellRect(cell).center()));
    const PuzzleClue& first = puzzle.clues.front();
    choose(first.direction, first.number);
    QVERIFY(board()->visibleRegion().contains(board()->geometry().cellRect(first.cells.front()).center()));
}

void PuzzleWindowTest::windowFitsTheScreen_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("2 × 2") << 2 << 2 << false;
    QTest::newRow("15 × 15") << 15 << 15 << false;
    QTest::newRow("21 × 21") << 21 << 21 << false;
    QTest::newRow("30 × 30") << 30 << 30 << false;
    QTest::newRow("12 × 45") << 12 << 45 << false;
    QTest::newRow("40 × 40") << 40 << 40 << true;
    QTest::newRow("100 × 100") << 100 << 100 << true;
}

void PuzzleWindowTest::windowFitsTheScreen()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, scrolls);
    const Puzzle puzzle = asciiPuzzle(rows == 2 ? QStringList{"АБ", "В#"} : patternRows(rows, columns));
    if (rows == 30)
        QVERIFY(puzzle.clues.size() >= 200);
    openWindow(puzzle);
    const QSize frame = window->size() + PuzzleLayout::FrameAndPanel;
    QVERIFY2(frame.width() <= 1366 && frame.height() <= 768,
             qPrintable(QStringLiteral("%1 × %2").arg(window->width()).arg(window->height())));

    const int cellSize = board()->geometry().cellSize();
    QVERIFY(cellSize >= PuzzleLayout::SmallestCell);
    auto* area = control<QScrollArea>(QStringLiteral("boardArea"));
    const bool scrolled = area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0;
    QCOMPARE(scrolled, scrolls);
    QCOMPARE(cellSize == PuzzleLayout::SmallestCell, scrolls);
    if (!scrolls) {
        // The whole board is in view.
        const QRect shown = board()->visibleRegion().boundingRect();
        QCOMPARE(shown, board()->rect());
    } else {
        // The last cell can be scrolled into view and clicked.
        const Cell last{.row = rows, .col = columns};
        const QRect lastRect = board()->geometry().cellRect(last);
        area->ensureVisible(lastRect.center().x(), lastRect.center().y());
        QVERIFY(board()->visibleRegion().contains(lastRect.center()));
    }
    // Every clue is in the list, which scrolls as far as the last one.
    QCOMPARE(std::size_t(clues()->topLevelItem(0)->childCount() + clues()->topLevelItem(1)->childCount()),
             puzzle.clues.size());
    QTreeWidgetItem* lastDown = clues()->topLevelItem(1)->child(clues()->topLevelItem(1)->childCount() - 1);
    clues()->scrollToItem(lastDown);
    QVERIFY(clues()->viewport()->rect().contains(clues()->visualItemRect(lastDown).center()));
}

void PuzzleWindowTest::cellsFollowTheWindowsSize()
{
    const Puzzle puzzle = asciiPuzzle(patternRows(30, 30));
    openWindow(puzzle);
    const PuzzleClue& clue = puzzle.clues.front();
    choose(clue.direction, clue.number);
    answer(puzzle.answer(clue));
    const int first = board()->geometry().cellSize();
    auto* area = control<QScrollArea>(QStringLiteral("boardArea"));

    // On a bigger screen the window is made bigger: the cells grow to the board's own size.
    window->resize(1500, 1100);
    QTRY_COMPARE(board()->geometry().cellSize(), 30);
    QVERIFY(first < 30);
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    QCOMPARE(inkedCells(), cellsOf(puzzle, {0}));

    // Made small, the cells shrink to the smallest readable and the board scrolls.
    window->resize(window->minimumSizeHint());
    QTRY_COMPARE(board()->geometry().cellSize(), PuzzleLayout::SmallestCell);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(inkedCells(), cellsOf(puzzle, {0}));
    // A click finds its cell on the smaller board.
    const Cell cell = puzzle.clues.back().cells.back();
    area->ensureVisible(board()->geometry().cellRect(cell).center().x(),
                        board()->geometry().cellRect(cell).center().y());
    QTest::mouseClick(board(), Qt::LeftButton, {}, board()->geometry().cellRect(cell).center());
    QCOMPARE(cluePanel()->text(), clueCaption(puzzle.clues[*clueForCellClick(puzzle, cell, 0)]));
}

void PuzzleWindowTest::solvedWordsComeBackWithTheSameContent()
{
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    choose(Down, 2);
    answer(QStringLiteral("тор"));
    choose(Across, 4);
    answer(QStringLiteral("терт"));
    const auto solved = cellsOf(puzzle, {clueIndex(puzzle, 2, Down), clueIndex(puzzle, 4, Across)});
    QCOMPARE(inkedCells(), solved);
    window.reset(); // nothing is saved on closing: each word was kept as it was solved

    openWindow(puzzle);
    QCOMPARE(inkedCells(), solved);
    QVERIFY(clueItem(Down, 2)->font(0).strikeOut());
    QVERIFY(clueItem(Across, 4)->font(0).strikeOut());
    QVERIFY(!clueItem(Across, 1)->font(0).strikeOut());
    choose(Across, 1);
    QCOMPARE(entry()->accessibleDescription(),
             QStringLiteral("1. Слово 1 по горизонтали Слово из 3 букв. Известные буквы: третья — Т. "
                            "Неизвестных букв: 2."));
    window.reset();

    // Another file's content starts empty.
    openWindow(puzzle, QByteArray(64, 'b'));
    QCOMPARE(inkedCells(), CellSet());
}

void PuzzleWindowTest::startingAgainClearsTheWordsAfterAsking_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void PuzzleWindowTest::startingAgainClearsTheWordsAfterAsking()
{
    QFETCH(bool, agree);
    const Puzzle puzzle = asciiPuzzle(Small);
    openWindow(puzzle);
    QVERIFY(!control<QPushButton>(QStringLiteral("restart"))->isEnabled());
    choose(Across, 1);
    answer(QStringLiteral("кит"));
    const auto solved = cellsOf(puzzle, {clueIndex(puzzle, 1, Across)});
    QVERIFY(control<QPushButton>(QStringLiteral("restart"))->isEnabled());

    QString question;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        question = box->text();
        box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    QTest::mouseClick(control<QPushButton>(QStringLiteral("restart")), Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Стереть все разгаданные слова этого кроссворда и начать заново?"));
    QCOMPARE(inkedCells(), (agree ? CellSet() : solved));
    QCOMPARE(clueItem(Across, 1)->font(0).strikeOut(), !agree);
    // With nothing solved there is nothing to start again.
    QCOMPARE(control<QPushButton>(QStringLiteral("restart"))->isEnabled(), !agree);
    window.reset();

    openWindow(puzzle);
    QCOMPARE(inkedCells(), (agree ? CellSet() : solved));
}

void PuzzleWindowTest::damagedProgressIsIgnoredWithAWarning_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"solved\": [");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    QTest::newRow("another version") << QByteArray(R"({"version": 7, "solved": []})");
    QTest::newRow("a word without its direction") << QByteArray(R"({"version": 1, "solved": [{"number": 1}]})");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01", 4);
}

void PuzzleWindowTest::damagedProgressIsIgnoredWithAWarning()
{
    QFETCH(QByteArray, content);
    const Puzzle puzzle = asciiPuzzle(Small);
    const QString path = ProgressStore(Key).filePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Сохранённый ход кроссворда не прочитан")));
    openWindow(puzzle);
    QCOMPARE(inkedCells(), CellSet());
    // Solving a word writes good progress over the damaged file.
    choose(Down, 3);
    answer(QStringLiteral("ЁЖ"));
    window.reset();
    openWindow(puzzle);
    QCOMPARE(inkedCells(), cellsOf(puzzle, {clueIndex(puzzle, 3, Down)}));
}

void PuzzleWindowTest::longRunInksOnlySolvedCells()
{
    // Hundreds of clicks on the board and the list, right and wrong answers and fresh
    // starts: the board shows letters in the cells of the solved words, and nowhere else.
    const Puzzle puzzle = asciiPuzzle(patternRows(9, 11));
    openWindow(puzzle);
    QRandomGenerator random(20251223);
    std::set<int> solved;
    int rightAnswers = 0;
    for (int step = 0; step < 400; ++step) {
        const int action = random.bounded(10);
        if (action < 3) {
            const QRect grid(QPoint(0, 0), board()->geometry().gridSize());
            QTest::mouseClick(board(), Qt::LeftButton, {},
                              QPoint(random.bounded(grid.width()), random.bounded(grid.height())));
        } else if (action < 5) {
            const PuzzleClue& clue = puzzle.clues[random.bounded(quint32(puzzle.clues.size()))];
            choose(clue.direction, clue.number);
        } else if (action < 9) {
            // The clue shown in the panel, answered rightly or not.
            const auto shown = std::find_if(puzzle.clues.begin(), puzzle.clues.end(), [&](const PuzzleClue& clue) {
                return clueCaption(clue) == cluePanel()->text();
            });
            const bool right = shown != puzzle.clues.end() && random.bounded(2) == 0;
            const QString word = shown == puzzle.clues.end() ? QStringLiteral("ЯЯ") : puzzle.answer(*shown);
            // A right answer stays in the box: the student selects it all and types over it.
            QTest::keyClick(entry(), Qt::Key_A, Qt::ControlModifier);
            answer(right ? word.toLower() : word + QStringLiteral("Я"));
            QCOMPARE(sound.played.last(), right ? Success : Failure);
            if (right) {
                solved.insert(int(shown - puzzle.clues.begin()));
                ++rightAnswers;
            }
        } else if (random.bounded(8) == 0) {
            window->restart();
            solved.clear();
        }
        QCOMPARE(inkedCells(), cellsOf(puzzle, solved));
    }
    QVERIFY(rightAnswers > 50);
    window.reset();
    openWindow(puzzle);
    QCOMPARE(inkedCells(), cellsOf(puzzle, solved));
}

QTEST_MAIN(PuzzleWindowTest)
#include "tst_puzzlewindow.moc"
