#include "app/session.h"

#include "app/windowplacement.h"
#include "builtin/form1.h"
#include "maker/window/makerwindow.h"
#include "player/puzzlewindow.h"
#include "puzzle/puzzlefile.h"
#include "toolkit/visibletext.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMessageBox>

namespace {

Q_LOGGING_CATEGORY(ipuzLog, "krossvord.ipuz", QtInfoMsg)

} // namespace

Session::Session(DataFiles files, SoundPlayer& sound, const QString& printModule)
    : files(std::move(files))
    , sound(sound)
    , printing(printModule)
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
    for (const QString& line : read.leftOut)
        qCInfo(ipuzLog).noquote() << QStringLiteral("%1: %2").arg(visibleText(path), line);
    QWidget* window = play(*read.puzzle, read.contentKey);
    if (auto* player = qobject_cast<PuzzleWindow*>(window))
        player->showFileNotes(read.leftOut);
    return window;
}

QWidget* Session::openMaker()
{
    auto* window = new MakerWindow;
    // The teacher's trial keeps nothing: a student who opens the saved file on the same
    // login starts it afresh.
    connect(window, &MakerWindow::playRequested, this, [this](const Puzzle& puzzle) { play(puzzle, QByteArray()); });
    return adopt(window, [window] { return window->crossword() ? &*window->crossword() : nullptr; });
}

QWidget* Session::play(const Puzzle& puzzle, const QByteArray& contentKey)
{
    auto* window = new PuzzleWindow(puzzle, contentKey, files, sound);
    return adopt(window, [window] { return &window->puzzle(); });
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
        return action;
    };
    addAction(QStringLiteral("Открыть…"), QKeySequence::Open, [this, window] { chooseFile(window); });
    addAction(QStringLiteral("Составить кроссворд…"), QKeySequence::New, [this] { openMaker(); });
    QAction* printAction = addAction(QStringLiteral("Печать…"), QKeySequence::Print,
                                     [this, window, crossword] { print(crossword(), window); });
    printAction->setEnabled(!printing.failed());
    printActions.append(printAction);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Whole on the screen it opens on, over the window it was opened from.
    placeOnScreen(window, QApplication::activeWindow());
    window->show();
    return window;
}

void Session::chooseFile(QWidget* over)
{
    const QString path = QFileDialog::getOpenFileName(over, QStringLiteral("Открыть кроссворд"), QString(),
                                                      QStringLiteral("Кроссворды ipuz (*.ipuz);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openFile(path, &error)) {
        // The crossword being played stays as it is.
        QMessageBox box(QMessageBox::Warning, over->windowTitle(), error, QMessageBox::Ok, over);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void Session::print(const Puzzle* crossword, QWidget* over)
{
    if (!crossword)
        return;
    QString error;
    if (printing.print({.crosswords = {*crossword}}, over, &error))
        return;
    // Said once: from now on «Печать…» is greyed out in every window, and Ctrl+P does nothing.
    for (const QPointer<QAction>& action : printActions) {
        if (action)
            action->setEnabled(false);
    }
    QMessageBox box(QMessageBox::Warning, over->windowTitle(), error, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
