#pragma once

#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <cstddef>
#include <set>

Q_DECLARE_LOGGING_CATEGORY(progressLog)

// The words solved in a crossword opened from a file, kept in the user's data folder
// between runs. A crossword is known by its file's content, so a copy of the file
// finds the same progress, and a changed file starts afresh. Words are kept by their
// direction and number, and only those the crossword has are brought back.
class ProgressStore
{
public:
    // `contentKey` is the SHA-256 of the crossword's file, in hexadecimal.
    explicit ProgressStore(QByteArray contentKey);

    // Where every crossword's progress lies: "progress" in the application's data folder.
    static QString folder();
    // The file of this crossword's progress; empty when the key is not a hexadecimal digest.
    QString filePath() const { return path; }

    // The solved words, as indices into puzzle.clues. A file that cannot be read as
    // progress is ignored with a warning: the crossword starts empty.
    std::set<std::size_t> load(const Puzzle& puzzle) const;
    // Replaces what is kept with these words, all at once: a crash or a full disk leaves
    // the old file whole. False, with a warning that says why in Russian, when it could
    // not be written.
    bool save(const Puzzle& puzzle, const std::set<std::size_t>& solved) const;
    // Forgets every solved word.
    bool clear() const;

private:
    QString path;
};
