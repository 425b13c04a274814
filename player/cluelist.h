#pragma once

#include "puzzle/puzzle.h"

#include <QTreeWidget>

#include <cstddef>
#include <vector>

// The clues of a crossword in two sections, «По горизонтали» and «По вертикали», of
// any length. A clue is chosen by a click, or by Enter or Space on the current one;
// the arrows and Page keys move through the list. Solved clues are struck through and
// can still be chosen.
class ClueList : public QTreeWidget
{
    Q_OBJECT
public:
    ClueList(const Puzzle& puzzle, QWidget* parent = nullptr);

    // Shows a clue as solved or not, `clueIndex` counted in puzzle.clues.
    void setSolved(std::size_t clueIndex, bool solved);
    bool isSolved(std::size_t clueIndex) const;
    // Makes a clue the current one and scrolls to it, without choosing it.
    void showClue(std::size_t clueIndex);

    // What a screen reader is told of a clue: «По горизонтали, 5: Внесение изменений».
    static QString spokenName(const PuzzleClue& clue, bool solved);

signals:
    void clueChosen(std::size_t clueIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(QTreeWidgetItem* item);

    const Puzzle& puzzle;
    std::vector<QTreeWidgetItem*> items; // one for each clue, in puzzle.clues order
};
