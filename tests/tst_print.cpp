// The printed crossword as a reader of the PDF finds it: pages, text, fonts, and the grid
// seen on the rendered page, checked with poppler's tools.
#include "board/boardfile.h"
#include "print/printdialog.h"
#include "print/worksheetpdf.h"
#include "quiz/builtinpuzzle.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>

namespace {

constexpr int RenderDpi = 100;
constexpr double PxPerMm = RenderDpi / 25.4;
constexpr double PxPerPt = RenderDpi / 72.0;

// ---- Crosswords written here for what they show -------------------------------------

// A grid from its rows of letters, '#' for a block, numbered and given clues the usual
// way: a clue for every run of two or more open cells.
Puzzle gridPuzzle(const QStringList& rows, const QString& title, const std::function<QString(int, Direction)>& text)
{
    Puzzle puzzle(int(rows.size()), int(rows.first().size()));
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const QChar c = rows[row - 1][col - 1];
            Square& square = puzzle.at({.row = row, .col = col});
            square.block = c == QLatin1Char('#');
            square.solution = square.block ? QString() : QString(c);
        }
    }
    const auto open = [&](int row, int col) {
        return puzzle.contains({.row = row, .col = col}) && !puzzle.at({.row = row, .col = col}).block;
    };
    std::vector<PuzzleClue> across, down;
    int number = 0;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const bool startsAcross = open(row, col) && !open(row, col - 1) && open(row, col + 1);
            const bool startsDown = open(row, col) && !open(row - 1, col) && open(row + 1, col);
            if (!startsAcross && !startsDown)
                continue;
            puzzle.at({.row = row, .col = col}).number = ++number;
            const auto run = [&](Direction direction) {
                std::vector<Cell> cells;
                for (Cell cell{.row = row, .col = col}; open(cell.row, cell.col);
                     direction == Across ? ++cell.col : ++cell.row)
                    cells.push_back(cell);
                return PuzzleClue{number, direction, text(number, direction), cells};
            };
            if (startsAcross)
                across.push_back(run(Across));
            if (startsDown)
                down.push_back(run(Down));
        }
    }
    puzzle.clues = across;
    puzzle.clues.insert(puzzle.clues.end(), down.begin(), down.end());
    puzzle.title = title;
    return puzzle;
}

// The same crossword as tests/data/print/balkot.ipuz.
Puzzle smallPuzzle()
{
    const std::map<std::pair<int, Direction>, QString> texts{
        {{1, Across}, QStringLiteral("Танцевальный вечер")},
        {{3, Across}, QStringLiteral("Домашнее животное, ловит мышей")},
        {{1, Down}, QStringLiteral("Ёмкость для воды или топлива")},
        {{2, Down}, QStringLiteral("Вещь под своим номером на аукционе")},
    };
    Puzzle puzzle = gridPuzzle({QStringLiteral("БАЛ"), QStringLiteral("А#О"), QStringLiteral("КОТ")},
                               QStringLiteral("Маленький кроссворд"), [&](int number, Direction direction) {
                                   return texts.at({number, direction});
                               });
    puzzle.author = QStringLiteral("Учитель информатики");
    return puzzle;
}

// Rows of letters from a fixed sequence, with a block wherever `blocked` says.
QStringList letterRows(int side, const std::function<bool(int, int)>& blocked)
{
    const QString alphabet = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    QStringList rows;
    for (int row = 1; row <= side; ++row) {
        QString line;
        for (int col = 1; col <= side; ++col)
            line += blocked(row, col) ? QChar(u'#') : alphabet[(row * 7 + col * 3) % alphabet.size()];
        rows.append(line);
    }
    return rows;
}

QString sectionWord(Direction direction)
{
    return direction == Across ? QStringLiteral("по горизонтали") : QStringLiteral("по вертикали");
}

// Over a hundred clues of two lines each: more than a page holds.
Puzzle longListPuzzle()
{
    return gridPuzzle(letterRows(15, [](int row, int col) { return (row + col) % 4 == 0; }),
                      QStringLiteral("Длинный список вопросов"), [](int number, Direction direction) {
                          return QStringLiteral("Вопрос %1 %2: что пишут на доске, когда урок уже начался, мел "
                                                "закончился, а дежурный ещё не вернулся из столовой с тряпкой?")
                              .arg(number)
                              .arg(sectionWord(direction));
                      });
}

// The largest grid a worksheet is made to fit.
Puzzle widestPuzzle()
{
    return gridPuzzle(letterRows(30, [](int row, int col) { return row % 5 == 0 && col % 5 == 0; }),
                      QStringLiteral("Тридцать на тридцать"), [](int number, Direction direction) {
                          return QStringLiteral("Вопрос %1 %2").arg(number).arg(sectionWord(direction));
                      });
}

Puzzle builtinCrossword()
{
    const BoardFileResult read = readBoardFile(DataFiles::inFolder(shippedDataFolder()).board);
    return builtinPuzzle(read.board.value());
}

// What the worksheet prints of a clue: the words the on-screen panel breaks with
// "- " are whole on paper.
QString printedClue(const PuzzleClue& clue)
{
    QString text = clue.text;
    text.replace(QRegularExpression(QStringLiteral("(\\p{Ll})- (\\p{Ll})")), QStringLiteral("\\1\\2"));
    return QString::number(clue.number) + QStringLiteral(". ") + text.simplified();
}

// ---- Poppler --------------------------------------------------------------------------

struct ToolRun
{
    int status = -1;
    QString out;
    QString err;
};

ToolRun run(const QString& program, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // As a desktop session has it; without one Qt says so on standard error.
    static const QTemporaryDir runtimeDir;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString poppler(const QString& tool, const QStringList& args)
{
    const ToolRun result = run(tool, args);
    if (result.status != 0)
        return QStringLiteral("%1 failed: %2").arg(tool, result.err);
    return result.out;
}

QString pdfInfo(const QString& pdf, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

QString pageText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
        .simplified();
}

struct Word
{
    QRectF box; // in pixels of the page rendered at RenderDpi
    QString text;
    QPointF centre() const { return box.center(); }
};

QList<Word> pageWords(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    const QString html = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                                               QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.append({QRectF(box.topLeft() * PxPerPt, box.bottomRight() * PxPerPt), m.captured(5)});
    }
    return words;
}

// The rows of a poppler listing below its dashed line; with no such line, what the tool
// said instead.
QStringList listing(const QString& tool, const QStringList& args)
{
    const QString output = poppler(tool, args);
    if (!output.contains(QStringLiteral("\n---")))
        return {QStringLiteral("no listing: ") + output};
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList rows;
    bool below = false;
    for (const QString& line : lines) {
        if (below)
            rows.append(line);
        below = below || line.startsWith(QStringLiteral("---"));
    }
    return rows;
}

QImage renderPage(const QString& pdf, int page, const QString& folder)
{
    const QString n = QString::number(page);
    const QString prefix = QDir(folder).filePath(QStringLiteral("page%1").arg(page));
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(RenderDpi), QStringLiteral("-f"), n,
             QStringLiteral("-l"), n, QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// ---- The grid as seen on a rendered page ----------------------------------------------

enum class Shade { Ink, White, Grey };

Shade shadeOf(QRgb pixel)
{
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    if (low >= 240)
        return Shade::White;
    if (low >= 200 && high <= 235 && high - low < 8)
        return Shade::Grey;
    return Shade::Ink;
}

// The cells of the grid: the white and the grey patches, each fenced in by its outline,
// no smaller than 4 mm and about square, away from the page's edge.
struct SeenGrid
{
    int white = 0;
    int grey = 0;
    QRect interior; // from the first cell's inside to the last one's
};

SeenGrid seeGrid(const QImage& image)
{
    SeenGrid grid;
    const int w = image.width();
    const int h = image.height();
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    const auto shade = [&](int x, int y) { return shadeOf(image.pixel(x, y)); };
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            const Shade kind = shade(x0, y0);
            if (kind == Shade::Ink || seen[std::size_t(y0 * w + x0)])
                continue;
            QRect box(x0, y0, 1, 1);
            std::deque<QPoint> todo{{x0, y0}};
            seen[std::size_t(y0 * w + x0)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.front();
                todo.pop_front();
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[std::size_t(q.y() * w + q.x())]
                        || shade(q.x(), q.y()) != kind)
                        continue;
                    seen[std::size_t(q.y() * w + q.x())] = true;
                    todo.push_back(q);
                }
            }
            const bool onEdge = box.left() == 0 || box.top() == 0 || box.right() == w - 1 || box.bottom() == h - 1;
            const double ratio = double(box.width()) / box.height();
            if (onEdge || box.width() < 4 * PxPerMm || box.height() < 4 * PxPerMm || ratio < 0.8 || ratio > 1.25)
                continue;
            (kind == Shade::White ? grid.white : grid.grey) += 1;
            grid.interior = grid.interior.isNull() ? box : grid.interior.united(box);
        }
    }
    return grid;
}

// The cell of `puzzle` under a point of the rendered page, or none.
std::optional<Cell> cellAt(const SeenGrid& grid, const Puzzle& puzzle, QPointF point)
{
    const double pitchX = double(grid.interior.width()) / puzzle.columns();
    const double pitchY = double(grid.interior.height()) / puzzle.rows();
    const Cell cell{.row = 1 + int(std::floor((point.y() - grid.interior.top()) / pitchY)),
                    .col = 1 + int(std::floor((point.x() - grid.interior.left()) / pitchX))};
    if (point.x() < grid.interior.left() || point.y() < grid.interior.top() || !puzzle.contains(cell))
        return std::nullopt;
    return cell;
}

QPoint cellCentre(const SeenGrid& grid, const Puzzle& puzzle, Cell cell)
{
    const double pitchX = double(grid.interior.width()) / puzzle.columns();
    const double pitchY = double(grid.interior.height()) / puzzle.rows();
    return QPoint(int(grid.interior.left() + (cell.col - 0.5) * pitchX),
                  int(grid.interior.top() + (cell.row - 0.5) * pitchY));
}

int openCells(const Puzzle& puzzle)
{
    int count = 0;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col)
            count += puzzle.at({.row = row, .col = col}).block ? 0 : 1;
    }
    return count;
}

// A4 less 15 mm all round, with half a millimetre for the glyphs' side bearings.
QRectF printArea()
{
    return QRectF(QPointF(14.5, 14.5) * PxPerMm, QPointF(195.5, 282.5) * PxPerMm);
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// ---- The PDFs under test --------------------------------------------------------------

struct Printed
{
    Puzzle puzzle;
    QString pdf;
    int keyPage = 0; // the first page of the answer key; the worksheet is the pages before it
    int pages = 0;
};

} // namespace

class PrintTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesAreA4_data() { rows(); }
    void pagesAreA4();
    void textIsTextInEmbeddedFonts_data() { rows(); }
    void textIsTextInEmbeddedFonts();
    void everyWordWithinTheMargins_data() { rows(); }
    void everyWordWithinTheMargins();
    void everyClueWholeOnTheWorksheet_data() { rows(); }
    void everyClueWholeOnTheWorksheet();
    void longClueListsFlowOntoTheNextPage();
    void clueLongerThanAPageRunsOnWithinTheMargins();
    void worksheetGridIsEmptyWithItsNumbers_data() { rows(); }
    void worksheetGridIsEmptyWithItsNumbers();
    void keyGridHoldsEveryAnswer_data() { rows(); }
    void keyGridHoldsEveryAnswer();
    void gridIsCentredAndLargeEnough_data();
    void gridIsCentredAndLargeEnough();

    void unwritableOutputFails_data();
    void unwritableOutputFails();
    void writtenFileReplacesTheOldOneAndLeavesNoTemporary();

    void previewShowsEveryPage();

private:
    void rows();
    const Printed& printed();
    void print(const QString& name, const Puzzle& puzzle, const QStringList& commandArgs = {});

    QTemporaryDir dir;
    std::map<QString, Printed> pdfs;
};

void PrintTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // The built-in crossword and the ipuz file go through the command, as `--pdf` runs it.
    print(QStringLiteral("built-in"), builtinCrossword(), {});
    if (QFile::exists(QStringLiteral(KROSSVORD_SOURCE_ROOT "/puzzle/puzzlefile.h")))
        print(QStringLiteral("ipuz file"), smallPuzzle(),
              {QStringLiteral(KROSSVORD_SOURCE_ROOT "/tests/data/print/balkot.ipuz")});
    print(QStringLiteral("3 × 3"), smallPuzzle());
    print(QStringLiteral("long clue list"), longListPuzzle());
    print(QStringLiteral("30 × 30"), widestPuzzle());
}

void PrintTest::print(const QString& name, const Puzzle& puzzle, const QStringList& commandArgs)
{
    Printed& entry = pdfs[name];
    entry.puzzle = puzzle;
    entry.pdf = dir.filePath(QString::number(pdfs.size()) + QStringLiteral(".pdf"));
    if (name == QStringLiteral("built-in") || !commandArgs.isEmpty()) {
        const ToolRun result = run(QStringLiteral(KROSSVORD_PDF_COMMAND), QStringList{entry.pdf} + commandArgs);
        QVERIFY2(result.status == 0, qPrintable(result.err));
    } else {
        QCOMPARE(writeWorksheetPdf(puzzle, entry.pdf), QString());
    }
    entry.pages = pdfInfo(entry.pdf, QStringLiteral("Pages")).toInt();
    QString keyStart = puzzle.title.simplified();
    if (!puzzle.author.isEmpty())
        keyStart += QLatin1Char(' ') + puzzle.author;
    keyStart += QStringLiteral(" Ответы");
    for (int page = 1; page <= entry.pages && entry.keyPage == 0; ++page) {
        if (pageText(entry.pdf, page).startsWith(keyStart))
            entry.keyPage = page;
    }
}

void PrintTest::rows()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : {QStringLiteral("built-in"), QStringLiteral("ipuz file"), QStringLiteral("3 × 3"),
                                QStringLiteral("long clue list"), QStringLiteral("30 × 30")})
        QTest::newRow(qPrintable(name)) << name;
}

const Printed& PrintTest::printed()
{
    static const Printed none;
    QFETCH(QString, name);
    const auto found = pdfs.find(name);
    return found == pdfs.end() ? none : found->second;
}

#define SKIP_UNPRINTED(p)                                                                                              \
    if ((p).pdf.isEmpty())                                                                                             \
    QSKIP("this build reads no crossword files")

void PrintTest::pagesAreA4()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    QCOMPARE(pdfInfo(p.pdf, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    // The worksheet, then the key on a page of its own.
    QVERIFY2(p.keyPage >= 2, "no page starts with the title and «Ответы»");
    QCOMPARE(p.pages, p.keyPage);
    const std::map<QString, int> expected{
        {QStringLiteral("built-in"), 3}, {QStringLiteral("ipuz file"), 2}, {QStringLiteral("3 × 3"), 2}};
    QFETCH(QString, name);
    if (expected.count(name))
        QCOMPARE(p.pages, expected.at(name));
}

void PrintTest::textIsTextInEmbeddedFonts()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    const QStringList fonts = listing(QStringLiteral("pdffonts"), {p.pdf});
    QVERIFY(!fonts.isEmpty());
    // name, type, encoding, then emb sub uni and the object's number and generation.
    static const QRegularExpression flags(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& font : fonts) {
        const QRegularExpressionMatch m = flags.match(font);
        QVERIFY2(m.hasMatch(), qPrintable(font));
        QVERIFY2(m.captured(1) == QStringLiteral("yes"), qPrintable("not embedded: " + font));
        QVERIFY2(m.captured(3) == QStringLiteral("yes"), qPrintable("no Unicode map: " + font));
    }
    QCOMPARE(listing(QStringLiteral("pdfimages"), {QStringLiteral("-list"), p.pdf}), QStringList());
}

void PrintTest::everyWordWithinTheMargins()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    for (int page = 1; page <= p.pages; ++page) {
        for (const Word& word : pageWords(p.pdf, page))
            QVERIFY2(printArea().contains(word.box),
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(word.text)));
    }
}

void PrintTest::everyClueWholeOnTheWorksheet()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    QVERIFY(p.keyPage >= 2);
    QStringList worksheet;
    for (int page = 1; page < p.keyPage; ++page)
        worksheet.append(pageText(p.pdf, page));
    QVERIFY(worksheet.first().startsWith(p.puzzle.title.simplified()));
    QVERIFY(worksheet.join(QLatin1Char(' ')).contains(QStringLiteral("По горизонтали")));
    QVERIFY(worksheet.join(QLatin1Char(' ')).contains(QStringLiteral("По вертикали")));
    for (const PuzzleClue& clue : p.puzzle.clues) {
        const QString text = printedClue(clue);
        const auto pages = std::count_if(worksheet.begin(), worksheet.end(),
                                         [&](const QString& page) { return page.contains(text); });
        QVERIFY2(pages == 1, qPrintable(QStringLiteral("%1 on %2 pages").arg(text).arg(pages)));
    }
    for (int page = p.keyPage; page <= p.pages; ++page)
        QVERIFY(!pageText(p.pdf, page).contains(QStringLiteral("По горизонтали")));
}

void PrintTest::longClueListsFlowOntoTheNextPage()
{
    const Printed& p = pdfs.at(QStringLiteral("long clue list"));
    QVERIFY(p.keyPage >= 4);
    // Each worksheet page after the first starts with the section it goes on with.
    for (int page = 2; page < p.keyPage; ++page) {
        const QString text = pageText(p.pdf, page);
        QVERIFY2(text.startsWith(QStringLiteral("По горизонтали (продолжение)"))
                     || text.startsWith(QStringLiteral("По вертикали")),
                 qPrintable(text.left(60)));
    }
}

void PrintTest::clueLongerThanAPageRunsOnWithinTheMargins()
{
    const QString sentence = QStringLiteral("Очень длинный вопрос, который не помещается ни на одну страницу. ");
    Puzzle puzzle = smallPuzzle();
    puzzle.clues.front().text = sentence.repeated(120).trimmed();
    const QString pdf = dir.filePath(QStringLiteral("overlong.pdf"));
    QCOMPARE(writeWorksheetPdf(puzzle, pdf), QString());
    const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QString worksheet;
    for (int page = 1; page < pages; ++page) {
        for (const Word& word : pageWords(pdf, page)) {
            QVERIFY2(printArea().contains(word.box),
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(word.text)));
            worksheet += word.text + QLatin1Char(' ');
        }
    }
    // Nothing of the clue lost, and the clues after it still there.
    QCOMPARE(worksheet.count(QStringLiteral("помещается")), 120);
    QVERIFY(worksheet.contains(QStringLiteral("Вещь под своим номером на аукционе")));
}

void PrintTest::worksheetGridIsEmptyWithItsNumbers()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    const Puzzle& puzzle = p.puzzle;
    const QImage page = renderPage(p.pdf, 1, dir.path());
    QVERIFY(!page.isNull());
    const SeenGrid grid = seeGrid(page);
    QCOMPARE(grid.white, openCells(puzzle));
    QCOMPARE(grid.grey, puzzle.rows() * puzzle.columns() - openCells(puzzle));
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            const Cell cell{.row = row, .col = col};
            const Shade seen = shadeOf(page.pixel(cellCentre(grid, puzzle, cell)));
            QVERIFY2(seen == (puzzle.at(cell).block ? Shade::Grey : Shade::White),
                     qPrintable(QStringLiteral("cell %1,%2").arg(row).arg(col)));
        }
    }
    // Inside the grid, the numbers and nothing else, each in its cell.
    std::map<std::pair<int, int>, QString> numbers;
    for (const Word& word : pageWords(p.pdf, 1)) {
        if (const std::optional<Cell> cell = cellAt(grid, puzzle, word.centre())) {
            QVERIFY2(isNumber(word.text), qPrintable("a letter in the empty grid: " + word.text));
            numbers[{cell->row, cell->col}] = word.text;
        }
    }
    std::map<std::pair<int, int>, QString> expected;
    for (int row = 1; row <= puzzle.rows(); ++row) {
        for (int col = 1; col <= puzzle.columns(); ++col) {
            if (const int number = puzzle.at({.row = row, .col = col}).number)
                expected[{row, col}] = QString::number(number);
        }
    }
    QVERIFY(numbers == expected);
}

void PrintTest::keyGridHoldsEveryAnswer()
{
    const Printed& p = printed();
    SKIP_UNPRINTED(p);
    const Puzzle& puzzle = p.puzzle;
    const SeenGrid grid = seeGrid(renderPage(p.pdf, p.keyPage, dir.path()));
    QCOMPARE(grid.white, openCells(puzzle));
    std::map<std::pair<int, int>, QString> letters;
    for (const Word& word : pageWords(p.pdf, p.keyPage)) {
        const std::optional<Cell> cell = cellAt(grid, puzzle, word.centre());
        if (cell && !isNumber(word.text))
            letters[{cell->row, cell->col}] += word.text;
    }
    for (const PuzzleClue& clue : puzzle.clues) {
        QString seen;
        for (const Cell& cell : clue.cells)
            seen += letters[{cell.row, cell.col}];
        QCOMPARE(seen, puzzle.answer(clue));
    }
    // And no answer is given away on the worksheet, in the grid or in the text.
    for (int page = 1; page < p.keyPage; ++page) {
        const QStringList words = pageText(p.pdf, page).split(QRegularExpression(QStringLiteral("[^\\w]+")));
        for (const PuzzleClue& clue : puzzle.clues)
            QVERIFY2(!words.contains(puzzle.answer(clue), Qt::CaseInsensitive), qPrintable(puzzle.answer(clue)));
    }
}

void PrintTest::gridIsCentredAndLargeEnough_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("smallestCellMm");
    QTest::newRow("built-in, 20 across") << QStringLiteral("built-in") << 7.0;
    QTest::newRow("3 × 3") << QStringLiteral("3 × 3") << 7.0;
    // 30 cells share the 180 mm between the margins.
    QTest::newRow("30 × 30") << QStringLiteral("30 × 30") << 5.8;
}

void PrintTest::gridIsCentredAndLargeEnough()
{
    const Printed& p = printed();
    QFETCH(double, smallestCellMm);
    for (const int pageNumber : {1, p.keyPage}) {
        const QImage page = renderPage(p.pdf, pageNumber, dir.path());
        const SeenGrid grid = seeGrid(page);
        const double cellMm = grid.interior.width() / PxPerMm / p.puzzle.columns();
        QVERIFY2(cellMm >= smallestCellMm, qPrintable(QString::number(cellMm)));
        const double leftMm = grid.interior.left() / PxPerMm;
        const double rightMm = (page.width() - 1 - grid.interior.right()) / PxPerMm;
        QVERIFY2(std::abs(leftMm - rightMm) < 1, qPrintable(QStringLiteral("%1 / %2").arg(leftMm).arg(rightMm)));
        QVERIFY(leftMm >= 14.5);
        QVERIFY((page.height() - 1 - grid.interior.bottom()) / PxPerMm >= 14.5);
    }
}

void PrintTest::unwritableOutputFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("why");
    QFile file(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QTest::newRow("missing folder") << dir.filePath(QStringLiteral("нет/такой/папки.pdf"))
                                    << QStringLiteral("папка не найдена");
    QTest::newRow("a folder") << dir.path() << QStringLiteral("это папка, а не файл");
    QTest::newRow("under a file") << dir.filePath(QStringLiteral("plain.txt/out.pdf"))
                                  << QStringLiteral("путь к файлу проходит через файл, а не папку");
}

void PrintTest::unwritableOutputFails()
{
    QFETCH(QString, path);
    QFETCH(QString, why);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const ToolRun result = run(QStringLiteral(KROSSVORD_PDF_COMMAND), {path});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QStringLiteral("krossvord: не удалось записать PDF «%1»: %2.\n").arg(path, why));
    QCOMPARE(result.out, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void PrintTest::writtenFileReplacesTheOldOneAndLeavesNoTemporary()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("лист.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a PDF");
    }
    const ToolRun result = run(QStringLiteral(KROSSVORD_PDF_COMMAND), {path});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("лист.pdf")});
    QCOMPARE(pdfInfo(path, QStringLiteral("Pages")), QStringLiteral("3"));
}

void PrintTest::previewShowsEveryPage()
{
    int shownPages = -1;
    QString title;
    QTimer::singleShot(0, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window)) {
                title = preview->windowTitle();
                if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                    shownPages = pages->pageCount();
                preview->reject();
            }
        }
    });
    printWithDialog({.crosswords = {builtinCrossword()}}, nullptr);
    QCOMPARE(title, QStringLiteral("Печать кроссворда"));
    QCOMPARE(shownPages, 3);
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
