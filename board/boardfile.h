#pragma once

#include "board/board.h"

#include <QString>

#include <optional>

struct BoardFileResult
{
    std::optional<Board> board;
    QString error; // in Russian, naming the file and the fault; empty on success
};

// Opens the board file read-only and reads no more of it than the 360 numbers.
BoardFileResult readBoardFile(const QString& path);
