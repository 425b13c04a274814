#pragma once

#include "puzzle/puzzle.h"
#include "quiz/printedcells.h"
#include "quiz/progressstore.h"
#include "quiz/quizstate.h"
#include "toolkit/datafiles.h"

#include <QByteArray>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>

class ClueList;
class CrosswordInPlay;
class EntryBox;
class Label;
class PuzzleBoardView;
class QPushButton;
class QScrollArea;
class SoundPlayer;

// The window that plays a crossword opened from a file: the board, which scrolls when
// it is too big for the screen, the clue list, the clue panel, the instruction line and
// the entry box. It plays as the built-in window does, choose a clue, type the word,
// Enter checks it, and keeps the words solved so far under the file's content key.
class PuzzleWindow : public QWidget
{
    Q_OBJECT
public:
    // `contentKey` is the SHA-256 of the crossword's file in hexadecimal; the words
    // solved before under the same key are shown at once.
    PuzzleWindow(Puzzle puzzle, QByteArray contentKey, DataFiles files, SoundPlayer& sound, QWidget* parent = nullptr);
    ~PuzzleWindow() override;

    const Puzzle& puzzle() const { return crossword; }
    const QuizState& quiz() const;
    const PrintedCells& printedCells() const;
    PuzzleBoardView* boardView() const { return board; }

    // Makes a clue, counted in puzzle().clues, the one being answered.
    void chooseClue(std::size_t clueIndex);
    // Forgets every solved word, on the board and in the kept progress, without asking.
    void restart();

signals:
    // Once, after the board's first frame.
    void firstFramePainted();
    // After each right answer, the clue counted in puzzle().clues.
    void wordSolved(std::size_t clueIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createControls();
    void showWord(std::size_t clueIndex);
    void cellClicked(Cell cell);
    void loading();
    void askRestart();
    void promptReset();

    const Puzzle crossword;
    const ProgressStore progress;
    std::unique_ptr<CrosswordInPlay> play; // made with the controls
    std::set<std::size_t> solved;
    std::optional<std::size_t> chosen;
    bool backgroundPressed = false;

    QScrollArea* boardArea = nullptr;
    PuzzleBoardView* board = nullptr;
    Label* details = nullptr;
    ClueList* clues = nullptr;
    Label* cluePanel = nullptr;
    Label* instruction = nullptr;
    EntryBox* entry = nullptr;
    QPushButton* restartButton = nullptr;
};
