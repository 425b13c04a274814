#include "quiz/spokenresult.h"

QString spokenRightAnswer(const QString& answer)
{
    return QStringLiteral("Верно: %1. Слово вписано в кроссворд.").arg(answer);
}

QString spokenWrongAnswer(bool clueChosen)
{
    return clueChosen ? QStringLiteral("Неверно, попробуйте ещё раз.")
                      : QStringLiteral("Слово не выбрано. Нажмите кнопку, выберите слово.");
}

QString spokenSquare(const Square& square, const std::optional<QString>& printedLetter)
{
    // Said in a word rather than left unnamed, which a screen reader reads out as
    // «пусто», as if it were a letter cell not yet solved.
    if (square.omitted)
        return QStringLiteral("Нет клетки");
    if (square.block)
        return QStringLiteral("Чёрная клетка");
    QString spoken = QStringLiteral("Клетка");
    if (square.number > 0)
        spoken += QStringLiteral(" %1").arg(square.number);
    if (printedLetter && !printedLetter->isEmpty())
        spoken += QStringLiteral(", буква %1").arg(*printedLetter);
    else
        spoken += QStringLiteral(", пустая");
    return spoken;
}
