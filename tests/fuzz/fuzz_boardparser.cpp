// libFuzzer target for the board file parser. Besides surviving any input, the parser
// must give the same result however the text is cut into pieces, and a board it reads
// must read back the same when written out again.
#include "board/boardparser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

BoardParser::Result parse(std::string_view text, std::size_t pieceSize, Board* board)
{
    BoardParser parser;
    for (std::size_t at = 0; at < text.size() && parser.feed(text.substr(at, pieceSize)); at += pieceSize) { }
    BoardParser::Result result = parser.finish();
    *board = parser.board();
    return result;
}

bool same(const BoardParser::Result& a, const BoardParser::Result& b)
{
    return a.fault == b.fault && a.numbersRead == b.numbersRead && a.fieldText == b.fieldText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses how the rest is cut up, as reads of a file may cut it.
    if (size == 0)
        return 0;
    const std::size_t pieceSize = 1 + data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Board whole;
    Board pieces;
    const BoardParser::Result inOnePiece = parse(text, text.size() + 1, &whole);
    const BoardParser::Result inPieces = parse(text, pieceSize, &pieces);
    if (!same(inOnePiece, inPieces))
        std::abort();
    if (inOnePiece.fault == BoardParser::Fault::None && !(whole == pieces))
        std::abort();
    if (inOnePiece.fieldText.size() > BoardParser::FieldTextLimit || inOnePiece.numbersRead > Board::Cells)
        std::abort();

    if (inOnePiece.fault == BoardParser::Fault::None) {
        std::string written;
        for (std::int16_t code : whole.codes)
            written += std::to_string(code) + ",";
        Board again;
        if (parse(written, written.size() + 1, &again).fault != BoardParser::Fault::None || !(again == whole))
            std::abort();
    }
    return 0;
}
