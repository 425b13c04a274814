#include "app/pdfcommand.h"

#include "board/boardfile.h"
#include "print/worksheetpdf.h"
#include "puzzle/puzzlefile.h"
#include "quiz/builtinpuzzle.h"
#include "toolkit/datafiles.h"

#include <cstdio>
#include <optional>

namespace {

struct LoadedPuzzle
{
    std::optional<Puzzle> puzzle;
    QString error; // in Russian, naming the file; empty on success
};

LoadedPuzzle builtinCrossword()
{
    const BoardFileResult read = readBoardFile(DataFiles::inFolder(DataFiles::besideProgram()).board);
    if (!read.board)
        return {std::nullopt, read.error};
    return {builtinPuzzle(*read.board), {}};
}

// The crossword in a puzzle file, for --pdf PUZZLE.
LoadedPuzzle crosswordFromFile(const QString& path)
{
    PuzzleFileResult read = readPuzzleFile(path);
    return {std::move(read.puzzle), read.error};
}

int fail(const QString& message)
{
    std::fprintf(stderr, "krossvord: %s\n", message.toUtf8().constData());
    std::fflush(stderr);
    return 1;
}

} // namespace

int runPdf(const QString& outPdf, const QString& puzzlePath)
{
    const LoadedPuzzle loaded = puzzlePath.isEmpty() ? builtinCrossword() : crosswordFromFile(puzzlePath);
    if (!loaded.puzzle)
        return fail(loaded.error);
    const QString error = writeWorksheetPdf(*loaded.puzzle, outPdf);
    if (!error.isEmpty())
        return fail(error);
    return 0;
}
