// Reading the board file, drawing the board at screen scale 1 and 2, and handling Enter
// with a right answer, from the key event to the repainted cells.
#include "board/boardfile.h"
#include "board/drawcross.h"
#include "builtin/form1.h"
#include "builtin/layout.h"
#include "sound/soundplayer.h"
#include "toolkit/drawingsurface.h"
#include "toolkit/fonts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

const QString DataFolder = QStringLiteral(KROSSVORD_SOURCE_DATA);

class SilentPlayer : public SoundPlayer
{
public:
    void play(const QString&) override { }
};

void readBoard(benchmark::State& state)
{
    const QString path = QDir(DataFolder).filePath(QStringLiteral("Kprikl.dat"));
    for (auto _ : state)
        benchmark::DoNotOptimize(readBoardFile(path));
}
BENCHMARK(readBoard)->Unit(benchmark::kMicrosecond);

void drawBoard(benchmark::State& state)
{
    const Board board = *readBoardFile(QDir(DataFolder).filePath(QStringLiteral("Kprikl.dat"))).board;
    DrawingSurface surface(Layout::ClientSize, qreal(state.range(0)), Qt::lightGray);
    for (auto _ : state) {
        drawcross(surface, board, BoardGeometry{});
        benchmark::DoNotOptimize(surface.commit());
    }
}
BENCHMARK(drawBoard)->Arg(1)->Arg(2)->ArgName("scale")->Unit(benchmark::kMicrosecond);

void enterRightAnswer(benchmark::State& state)
{
    SilentPlayer sound;
    Form1 window(DataFiles::inFolder(DataFolder), sound);
    if (!window.load(nullptr) || (window.show(), !QTest::qWaitForWindowExposed(&window))) {
        state.SkipWithError("the window did not open");
        return;
    }
    window.findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    auto* text1 = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->setText(QStringLiteral("редактирование"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(text1, Qt::Key_Return);
        QCoreApplication::processEvents(); // the repaint of the printed cells
    }
}
BENCHMARK(enterRightAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
