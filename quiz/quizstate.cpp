#include "quiz/quizstate.h"

void QuizState::choose(const Clue& clue)
{
    chosen = true;
    answerText = clue.answer.toString();
    col = clue.wordCol;
    row = clue.wordRow;
    direction = clue.direction;
}

void QuizState::updateEntry(const QString& text)
{
    // QString::toUpper follows Unicode's case rules and ignores the locale, so a right
    // answer stays right on a machine with an English or C locale.
    entryText = text.toUpper();
}

bool QuizState::entryMatchesAnswer() const
{
    return chosen && entryText == answerText;
}
