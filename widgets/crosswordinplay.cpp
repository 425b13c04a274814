#include "widgets/crosswordinplay.h"

#include "access/accessiblegrid.h"
#include "access/announcer.h"
#include "access/focusdetour.h"
#include "quiz/spokenclue.h"
#include "quiz/spokenresult.h"
#include "sound/soundplayer.h"
#include "widgets/entrybox.h"

CrosswordInPlay::CrosswordInPlay(const Puzzle& puzzle, DataFiles files, SoundPlayer& sound, QWidget* window,
                                 EntryBox* entry)
    : puzzle(puzzle)
    , files(std::move(files))
    , sound(sound)
    , printed(puzzle.rows(), puzzle.columns())
    , entry(entry)
    , notice(new Announcer(window))
    , entryDetour(new FocusDetour(entry))
{
    QObject::connect(entry, &QLineEdit::textChanged, entry, [this](const QString& text) { state.updateEntry(text); });
}

void CrosswordInPlay::choose(const PuzzleClue& clue)
{
    state.choose(puzzle, clue);
    // Before the focus moves, so that a screen reader says the new clue on arriving.
    const QString spoken = spokenClue(clue, printed);
    entry->setAccessibleDescription(spoken);
    if (entryDetour->takenByMouse())
        notice->announce(spoken);
}

bool CrosswordInPlay::checkEntry()
{
    if (state.entryMatchesAnswer()) {
        // The puzzle's own letters, not what was typed: Ё stays Ё where Е was typed.
        printed.print(state.cells(), state.answerLetters());
        if (grid)
            grid->cellsChanged(state.cells());
        sound.play(files.success);
        notice->announce(spokenRightAnswer(state.answer()));
        return true;
    }
    sound.play(files.failure);
    entry->setText(QString());
    notice->announce(spokenWrongAnswer(state.hasTarget()));
    return false;
}

void CrosswordInPlay::print(const PuzzleClue& clue)
{
    printed.print(clue.cells, puzzle.answerLetters(clue));
    if (grid)
        grid->cellsChanged(clue.cells);
}

void CrosswordInPlay::clearPrinted()
{
    printed.clear();
    if (grid)
        grid->gridReplaced();
}

void CrosswordInPlay::puzzleReplaced()
{
    printed = PrintedCells(puzzle.rows(), puzzle.columns());
    if (grid)
        grid->gridReplaced();
}
