#pragma once

#include "board/board.h"

#include <string>
#include <string_view>

// Reads the board file's text: 360 whole numbers, row by row, separated by commas or
// line breaks, with blanks and line breaks before a number skipped. Blanks after a
// number, CRLF line ends and a UTF-8 byte-order mark are accepted too. Reading stops
// after the 360th number, so nothing after it is ever looked at.
//
// The text may come in pieces of any size: feed() them in order, then finish().
class BoardParser
{
public:
    enum class Fault { None, TooShort, NotANumber, OutOfRange };

    struct Result
    {
        Fault fault = Fault::None;
        int numbersRead = 0; // with a fault, also the index of the cell at fault
        std::string fieldText; // the offending text, for NotANumber and OutOfRange
    };

    // Returns true while more text is wanted.
    bool feed(std::string_view text);
    Result finish();

    const Board& board() const { return parsed; }

    // How much of an overlong field is kept for the message.
    static constexpr std::size_t FieldTextLimit = 40;

private:
    enum class State { ByteOrderMark, BeforeNumber, AfterComma, InField, Done };

    void consume(char c);
    void endField();
    void fail(Fault fault);

    Board parsed;
    State state = State::ByteOrderMark;
    std::size_t markMatched = 0;
    std::string field;
    Result result;
};
