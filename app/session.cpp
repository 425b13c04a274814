#include "app/session.h"

#include "builtin/form1.h"
#include "maker/window/makerwindow.h"
#include "player/puzzlewindow.h"
#include "puzzle/ipuzwriter.h"
#include "puzzle/puzzlefile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QMessageBox>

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
    return play(*read.puzzle, read.contentKey);
}

QWidget* Session::openMaker()
{
    auto* window = new MakerWindow;
    // A made crossword is named by the bytes it would be saved as, so the words solved
    // in it are found again when the saved file is opened.
    connect(window, &MakerWindow::playRequested, this, [this](const Puzzle& puzzle) {
        play(puzzle, QCryptographicHash::hash(writeIpuz(puzzle), QCryptographicHash::Sha256).toHex());
    });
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
