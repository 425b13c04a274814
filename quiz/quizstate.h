#pragma once

#include "board/direction.h"
#include "quiz/cluecatalogue.h"

#include <QString>

// What the student is answering and what has been typed so far.
class QuizState
{
public:
    // Makes the clue's answer and place the target of the next check.
    void choose(const Clue& clue);

    // Keeps the entry box's text in capitals, by Unicode rules, in every locale.
    void updateEntry(const QString& text);

    // The exact comparison of the entry with the answer. With no clue chosen yet
    // nothing matches, not even an empty entry: there is no answer to be right about.
    bool entryMatchesAnswer() const;

    bool hasTarget() const { return chosen; }
    const QString& answer() const { return answerText; }
    int wordCol() const { return col; }
    int wordRow() const { return row; }
    Direction wordDirection() const { return direction; }
    const QString& entry() const { return entryText; }

private:
    bool chosen = false;
    QString answerText;
    int col = 0;
    int row = 0;
    Direction direction = Across;
    QString entryText;
};
