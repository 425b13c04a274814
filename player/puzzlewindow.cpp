#include "player/puzzlewindow.h"

#include "access/accessiblegrid.h"
#include "builtin/layout.h"
#include "player/cluelist.h"
#include "player/puzzleboardview.h"
#include "player/puzzlelayout.h"
#include "quiz/cluecolours.h"
#include "quiz/cluepick.h"
#include "quiz/spokenclue.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/visibletext.h"
#include "widgets/crosswordinplay.h"
#include "widgets/entrybox.h"
#include "widgets/label.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString Prompt = QStringLiteral("Выберите слово в списке или на доске");
const QString Instruction = QStringLiteral("Введите слово по буквам и нажмите клавишу <ввод>:");
const QString UntitledCaption = QStringLiteral("Кроссворд");

constexpr int LabelFontSize = 16;
// A clue too long for the panel at its own size is shown smaller, down to this.
constexpr int SmallestLabelFontSize = 9;
constexpr int CluePanelHeight = 130;
constexpr int EntryHeight = 33;
// Notes longer than this are cut in the line under the board; all of them are in its tooltip.
constexpr qsizetype ShownNotes = 200;

// The largest size, up to the panel's own, at which `text` fits `label` whole.
int fittingFontSize(const QLabel& label, const QString& text)
{
    QFont font = label.font();
    for (int points = LabelFontSize; points > SmallestLabelFontSize; --points) {
        font.setPixelSize(pointsToLayoutPixels(points));
        const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), label.contentsRect().size()),
                                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (needed.width() <= label.contentsRect().width() && needed.height() <= label.contentsRect().height())
            return points;
    }
    return SmallestLabelFontSize;
}

// The board's scrolling area: as big as the board wants at first, and telling the window
// when its size changes, so that the cells can grow or shrink to fit it.
class BoardArea : public QScrollArea
{
public:
    BoardArea(QWidget* parent, std::function<void(QSize)> resized)
        : QScrollArea(parent)
        , resized(std::move(resized))
    { }

    QSize preferred;
    QSize sizeHint() const override { return preferred; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        resized(event->size());
    }

private:
    std::function<void(QSize)> resized;
};

QString detailsText(const Puzzle& puzzle, bool full)
{
    QStringList lines;
    if (!puzzle.author.isEmpty())
        lines << QStringLiteral("Автор: ") + visibleText(puzzle.author);
    if (!puzzle.copyright.isEmpty()) {
        const QString copyright = visibleText(puzzle.copyright);
        lines << (copyright.startsWith(QChar(u'©')) ? copyright : QStringLiteral("© ") + copyright);
    }
    if (!puzzle.notes.isEmpty()) {
        const QString notes = visibleText(puzzle.notes);
        lines << (full || notes.size() <= ShownNotes ? notes : notes.left(ShownNotes) + QChar(u'…'));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

PuzzleWindow::PuzzleWindow(Puzzle puzzle, QByteArray contentKey, DataFiles files, SoundPlayer& sound, QWidget* parent)
    : QWidget(parent)
    , crossword(std::move(puzzle))
    , progress(std::move(contentKey))
{
    const QString title = visibleText(crossword.title).trimmed();
    setWindowTitle(title.isEmpty() ? UntitledCaption : title);
    setFont(layoutFont(DialogFontName, 8));
    // The box the answers are typed into comes first: what is played is checked in it.
    entry = new EntryBox(this);
    play = std::make_unique<CrosswordInPlay>(crossword, std::move(files), sound, this, entry);
    createControls();

    solved = progress.load(crossword);
    for (const std::size_t i : solved) {
        play->print(crossword.clues[i]);
        clues->setSolved(i, true);
    }
    restartButton->setEnabled(!solved.empty());
}

PuzzleWindow::~PuzzleWindow()
{
    // The board and the list read the puzzle and the printed letters: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

const QuizState& PuzzleWindow::quiz() const
{
    return play->quiz();
}

const PrintedCells& PuzzleWindow::printedCells() const
{
    return play->printedCells();
}

void PuzzleWindow::createControls()
{
    using namespace PuzzleLayout;
    const int cellSize = fittingCellSize(crossword.rows(), crossword.columns());

    board = new PuzzleBoardView(crossword, play->printedCells(), cellSize);
    board->setObjectName(QStringLiteral("board"));
    connect(board, &PuzzleBoardView::cellClicked, this, &PuzzleWindow::cellClicked);
    connect(board, &PuzzleBoardView::firstFramePainted, this, &PuzzleWindow::firstFramePainted);
    // The board for a screen reader: it scrolls and sizes with the board.
    auto* table = new AccessibleGrid(crossword, play->printedCells(), board);
    table->setGeometry(board->rect());
    play->showTo(table);

    auto* area = new BoardArea(
        this, [this](QSize room) { board->setCellSize(fittingCellSize(crossword.rows(), crossword.columns(), room)); });
    boardArea = area;
    boardArea->setObjectName(QStringLiteral("boardArea"));
    boardArea->setFrameShape(QFrame::NoFrame);
    boardArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    boardArea->setFocusPolicy(Qt::NoFocus);
    boardArea->setWidget(board);
    // The whole board where it fits the room it has, and the room where it does not.
    const QSize grid = board->size();
    QSize shown = grid.boundedTo(BoardRoom);
    const int scrollBar = boardArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (grid.width() > BoardRoom.width())
        shown.rheight() = std::min(BoardRoom.height(), grid.height() + scrollBar);
    if (grid.height() > BoardRoom.height())
        shown.rwidth() = std::min(BoardRoom.width(), grid.width() + scrollBar);
    area->preferred = shown;
    // Smaller than that the window may be made, and the board then scrolls.
    const QSize fewCells(8 * SmallestCell + 1, 8 * SmallestCell + 1);
    boardArea->setMinimumSize(shown.boundedTo(fewCells));

    details = new Label(this);
    details->setObjectName(QStringLiteral("details"));
    details->setTextColour(PaletteColour::Blue);
    details->setText(detailsText(crossword, false));
    details->setToolTip(detailsText(crossword, true));
    details->setMaximumHeight(DetailsHeight);
    details->setVisible(!details->text().isEmpty());

    clues = new ClueList(crossword, this);
    clues->setObjectName(QStringLiteral("clues"));
    clues->setFixedWidth(SideWidth);
    connect(clues, &ClueList::clueChosen, this, &PuzzleWindow::chooseClue);

    cluePanel = new Label(this);
    cluePanel->setObjectName(QStringLiteral("cluePanel"));
    cluePanel->setFixedSize(SideWidth, CluePanelHeight);
    promptReset();

    instruction = new Label(this);
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setFontSize(8);
    instruction->setTextColour(PaletteColour::Cyan);
    instruction->setText(Instruction);

    entry->setObjectName(QStringLiteral("entry"));
    entry->setAccessibleName(Instruction);
    entry->setFixedHeight(EntryHeight);
    connect(entry, &EntryBox::enterPressed, this, &PuzzleWindow::loading);

    restartButton = new QPushButton(QStringLiteral("Начать заново"), this);
    restartButton->setObjectName(QStringLiteral("restart"));
    restartButton->setAutoDefault(true);
    connect(restartButton, &QPushButton::clicked, this, &PuzzleWindow::askRestart);

    auto* side = new QVBoxLayout;
    side->setSpacing(Spacing);
    side->addWidget(clues, 1);
    side->addWidget(cluePanel);
    side->addWidget(instruction);
    side->addWidget(entry);
    side->addWidget(restartButton, 0, Qt::AlignLeft);

    auto* columns = new QGridLayout(this);
    columns->setContentsMargins(Margin, Margin, Margin, Margin);
    columns->setSpacing(Spacing);
    columns->addWidget(boardArea, 0, 0);
    columns->addWidget(details, 1, 0);
    columns->addLayout(side, 0, 1, 2, 1);
    columns->setRowStretch(0, 1);
    columns->setColumnStretch(0, 1);

    setTabOrder(clues, entry);
    setTabOrder(entry, restartButton);
    clues->setFocus();
    // The keys start on the first clue, not on a heading that chooses nothing.
    if (!crossword.clues.empty())
        clues->showClue(0);
    // Never smaller than the built-in window, so that a small grid still has a list
    // long enough to read.
    resize(sizeHint().expandedTo(minimumSizeHint()).expandedTo(Layout::ClientSize));
}

void PuzzleWindow::chooseClue(std::size_t clueIndex)
{
    if (clueIndex >= crossword.clues.size())
        return;
    const PuzzleClue& clue = crossword.clues[clueIndex];
    chosen = clueIndex;
    cluePanel->setTextColour(clueColour(clue.direction));
    cluePanel->setFontSize(fittingFontSize(*cluePanel, clueCaption(clue)));
    cluePanel->setText(clueCaption(clue));
    clues->showClue(clueIndex);
    // On a board that scrolls, the word comes into view, its first cell above all.
    if (!clue.cells.empty()) {
        const PuzzleGridGeometry& grid = board->geometry();
        const int margin = grid.cellSize();
        for (const Cell cell : {clue.cells.back(), clue.cells.front()}) {
            const QPoint centre = grid.cellRect(cell).center();
            boardArea->ensureVisible(centre.x(), centre.y(), margin, margin);
        }
    }
    play->choose(clue);
    entry->setFocus();
    entry->setText(QString());
}

void PuzzleWindow::cellClicked(Cell cell)
{
    if (const auto clue = clueForCellClick(crossword, cell, chosen))
        chooseClue(*clue);
}

void PuzzleWindow::loading()
{
    if (play->checkEntry() && chosen) {
        board->cellsChanged(play->quiz().cells());
        if (solved.insert(*chosen).second) {
            clues->setSolved(*chosen, true);
            restartButton->setEnabled(true);
            progress.save(crossword, solved);
        }
        emit wordSolved(*chosen);
    }
}

void PuzzleWindow::askRestart()
{
    if (solved.empty())
        return;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Начать заново"),
        QStringLiteral("Стереть все разгаданные слова этого кроссворда и начать заново?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        restart();
}

void PuzzleWindow::restart()
{
    for (const std::size_t i : solved)
        clues->setSolved(i, false);
    solved.clear();
    restartButton->setEnabled(false);
    play->clearPrinted();
    progress.clear();
    board->update();
    entry->setText(QString());
    if (chosen)
        entry->setAccessibleDescription(spokenClue(crossword.clues[*chosen], play->printedCells()));
}

void PuzzleWindow::promptReset()
{
    cluePanel->setFontSize(LabelFontSize);
    cluePanel->setTextColour(PaletteColour::Cyan);
    cluePanel->setText(Prompt);
}

void PuzzleWindow::mousePressEvent(QMouseEvent* event)
{
    backgroundPressed = event->button() == Qt::LeftButton;
}

void PuzzleWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the background, as in the built-in window: the panel asks for a word
    // again, and the word chosen last is still the one Enter checks.
    if (event->button() == Qt::LeftButton && backgroundPressed && rect().contains(event->position().toPoint()))
        promptReset();
    backgroundPressed = false;
}
