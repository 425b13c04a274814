#pragma once

#include "puzzle/puzzle.h"

#include <QString>

#include <optional>

// What a screen reader says in words where a sighted student sees or hears the result.

// After Enter: a right answer is written into the board with the success sound; a
// wrong one (or an Enter with no clue chosen) plays the failure sound and empties the
// entry box.
//   «Верно: КЛЮЧ. Слово вписано в кроссворд.»   «Неверно, попробуйте ещё раз.»
QString spokenRightAnswer(const QString& answer);
QString spokenWrongAnswer(bool clueChosen);

// One cell of the board as a screen reader reads it: a block, a place that is no part
// of the grid, or a letter cell with its clue number and, once an answer has put it
// there, its letter. An unsolved cell's letter is never named.
//   «Чёрная клетка»   «Нет клетки»   «Клетка 5, пустая»   «Клетка, буква Р»
QString spokenSquare(const Square& square, const std::optional<QString>& printedLetter);
