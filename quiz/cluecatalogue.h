#pragma once

#include "board/direction.h"

#include <QStringView>

#include <array>

// One clue of the crossword, bound to one button of the window.
struct Clue
{
    QStringView button; // the button's object name, "Command1" … "Command19"
    int number; // the clue number on the button and on the board
    Direction direction;
    QStringView text; // shown in the clue panel
    QStringView answer; // in capitals
    int wordCol; // the answer's first cell
    int wordRow;
    int colour; // palette number of the clue text
};

inline constexpr int ClueCount = 19;

const std::array<Clue, ClueCount>& clueCatalogue();
