#include "app/session.h"

#include "builtin/form1.h"
#include "maker/window/makerwindow.h"
#include "player/puzzlewindow.h"
#include "print/printdialog.h"
#include "puzzle/ipuzwriter.h"
#include "puzzle/puzzlefile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QMessageBox>

Session::Session(DataFiles files, SoundPlayer& sound)
    : files(std::move(files))
    , sound(sound)
{ }

Session::~Session()
{
    // Windows still open when the event loop ends play through `sound`, which outlives
    // the session: they go first.
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

QWidget* Session::openBuiltin(QString* error)
{
    auto* window = new Form1(files, sound);
    if (!window->load(error)) {
        delete window;
        return nullptr;
    }
    return adopt(window, [window] { return &window->crossword(); });
}

QWidget* Session::openFile(const QString& path, QString* error)
{
    PuzzleFileResult read = readPuzzleFile(path);
    if (!read.puzzle) {
        if (error)
            *error = read.error;
        return nullptr;
    }
    return play(*read.puzzle, read.contentKey);
}

QWidget* Session::openMaker()
{
    return showMaker(new MakerWindow);
}

QWidget* Session::showMaker(MakerWindow* window)
{
    // A made crossword is named by the bytes it would be saved as, so the words solved
    // in it are found again when the saved file is opened.
    connect(window, &MakerWindow::playRequested, this, [this](const Puzzle& puzzle) {
        play(puzzle, QCryptographicHash::hash(writeIpuz(puzzle), QCryptographicHash::Sha256).toHex());
    });
    // A crossword out of date is printed once it is laid out again.
    connect(window, &MakerWindow::printRequested, this,
            [this, window](const Puzzle& puzzle) { print(&puzzle, window); });
    return adopt(window, [window] { return window->crosswordToPrint(); });
}

QWidget* Session::play(const Puzzle& puzzle, const QByteArray& contentKey)
{
    auto* window = new PuzzleWindow(puzzle, contentKey, files, sound);
    adopt(window, [window] { return &window->puzzle(); });
    auto* edit = new QAction(QStringLiteral("Изменить в составителе"), window);
    connect(edit, &QAction::triggered, this, [this, window] {
        auto* maker = new MakerWindow;
        maker->openPuzzle(window->puzzle());
        showMaker(maker);
    });
    window->addAction(edit);
    return window;
}

QWidget* Session::adopt(QWidget* window, std::function<const Puzzle*()> crossword)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows.append(window);

    const auto addAction = [window](const QString& text, const QKeySequence& keys, auto&& handler) {
        auto* action = new QAction(text, window);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, window, handler);
        window->addAction(action);
    };
    addAction(QStringLiteral("Открыть…"), QKeySequence::Open, [this, window] { chooseFile(window); });
    addAction(QStringLiteral("Составить кроссворд…"), QKeySequence::New, [this] { openMaker(); });
    addAction(QStringLiteral("Печать…"), QKeySequence::Print,
              [this, window, crossword] { print(crossword(), window); });
    window->setContextMenuPolicy(Qt::ActionsContextMenu);

    window->show();
    return window;
}

void Session::chooseFile(QWidget* over)
{
    // The maker opens a crossword, or a word list, to be edited.
    auto* maker = qobject_cast<MakerWindow*>(over);
    const QString path = QFileDialog::getOpenFileName(
        over, QStringLiteral("Открыть кроссворд"), QString(),
        maker ? MakerWindow::openFileFilter() : QStringLiteral("Кроссворды ipuz (*.ipuz);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (maker ? !openInMaker(path, maker, &error) : !openFile(path, &error)) {
        // The crossword being played stays as it is.
        QMessageBox box(QMessageBox::Warning, over->windowTitle(), error, QMessageBox::Ok, over);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

bool Session::openInMaker(const QString& path, MakerWindow* maker, QString* error)
{
    // Into the maker it was asked from if that holds nothing yet, else a window of its own.
    if (maker->isUntouched())
        return maker->openFile(path, error);
    auto* window = new MakerWindow;
    if (!window->openFile(path, error)) {
        delete window;
        return false;
    }
    showMaker(window);
    return true;
}

void Session::print(const Puzzle* crossword, QWidget* over)
{
    if (crossword)
        printWithDialog(*crossword, over);
}
