// The variants of a word list against its single layout, one JSON line:
// bench_variants LIST [SEED [COUNT]]
// {"words":40,"single":{"placed":40,"area":484},"variants":[{"placed":40,"area":484,"crossings":48,"shared":0},…],"ms":1020.4}
// A variant's "shared" counts its crossings that an earlier variant has too.
#include "maker/crossword.h"
#include "maker/variants.h"
#include "maker/wordlist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

int placed(const MadeCrossword& made)
{
    return int(made.puzzle.clues.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const WordList list = readWordList(file.readAll());
    if (!list.errors.empty())
        return 1;
    const std::uint64_t seed = args.size() > 2 ? args[2].toULongLong() : DefaultSeed;
    const int count = args.size() > 3 ? args[3].toInt() : 2;
    const MadeCrossword single = makeCrossword(list.entries, QString(), seed);
    QElapsedTimer timer;
    timer.start();
    const std::vector<MadeCrossword> variants = makeVariants(list.entries, QString(), count, seed);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("{\"words\":%d,\"single\":{\"placed\":%d,\"area\":%d,\"rows\":%d,\"columns\":%d,\"crossings\":%d},"
                "\"variants\":[",
                int(list.entries.size()), placed(single), single.puzzle.rows() * single.puzzle.columns(),
                single.puzzle.rows(), single.puzzle.columns(), crossingCount(single.puzzle));
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const Puzzle& puzzle = variants[v].puzzle;
        int shared = 0;
        for (std::size_t earlier = 0; earlier < v; ++earlier)
            shared += sharedCrossings(variants[earlier].puzzle, puzzle);
        std::printf("%s{\"placed\":%d,\"area\":%d,\"rows\":%d,\"columns\":%d,\"crossings\":%d,\"shared\":%d}",
                    v ? "," : "", placed(variants[v]), puzzle.rows() * puzzle.columns(), puzzle.rows(),
                    puzzle.columns(), crossingCount(puzzle), shared);
    }
    std::printf("],\"ms\":%.1f}\n", ms);
    return 0;
}
