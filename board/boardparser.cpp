#include "board/boardparser.h"

#include <charconv>
#include <limits>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}
bool isLineBreak(char c)
{
    return c == '\n';
}

bool isSignedDigits(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

bool BoardParser::feed(std::string_view text)
{
    for (char c : text) {
        if (state == State::Done)
            break;
        consume(c);
    }
    return state != State::Done;
}

void BoardParser::consume(char c)
{
    switch (state) {
    case State::ByteOrderMark:
        if (c == ByteOrderMark[markMatched]) {
            if (++markMatched == ByteOrderMark.size())
                state = State::BeforeNumber;
            return;
        }
        // Not a mark after all: what was taken for one belongs to the first field.
        field.assign(ByteOrderMark.substr(0, markMatched));
        state = field.empty() ? State::BeforeNumber : State::InField;
        consume(c);
        return;
    case State::BeforeNumber:
    case State::AfterComma:
        if (isBlank(c) || isLineBreak(c))
            return;
        if (c == ',') {
            // Nothing stood between this comma and the separator before it.
            fail(Fault::NotANumber);
            return;
        }
        state = State::InField;
        field.push_back(c);
        return;
    case State::InField:
        if (c == ',' || isLineBreak(c)) {
            endField();
            if (state == State::InField)
                state = c == ',' ? State::AfterComma : State::BeforeNumber;
            return;
        }
        field.push_back(c);
        if (field.size() >= FieldTextLimit) {
            // No field this long holds a 16-bit number; say which fault it is.
            fail(isSignedDigits(field) ? Fault::OutOfRange : Fault::NotANumber);
        }
        return;
    case State::Done:
        return;
    }
}

void BoardParser::endField()
{
    while (!field.empty() && isBlank(field.back()))
        field.pop_back();

    if (!isSignedDigits(field)) {
        fail(Fault::NotANumber);
        return;
    }
    std::string_view digits = field;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < std::numeric_limits<std::int16_t>::min()
        || value > std::numeric_limits<std::int16_t>::max()) {
        fail(Fault::OutOfRange);
        return;
    }
    parsed.codes[std::size_t(result.numbersRead)] = std::int16_t(value);
    field.clear();
    if (++result.numbersRead == Board::Cells)
        state = State::Done;
}

void BoardParser::fail(Fault fault)
{
    result.fault = fault;
    result.fieldText = field;
    state = State::Done;
}

BoardParser::Result BoardParser::finish()
{
    if (state == State::InField)
        endField();
    if (state != State::Done && result.numbersRead < Board::Cells)
        result.fault = Fault::TooShort;
    state = State::Done;
    return result;
}
