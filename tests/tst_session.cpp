#include "app/session.h"
#include "builtin/form1.h"
#include "maker/crossword.h"
#include "maker/window/makerwindow.h"
#include "player/puzzlewindow.h"
#include "puzzle/ipuzwriter.h"
#include "support/fixtures.h"
#include "support/recordingsoundplayer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// What every window of the program offers beyond its crossword: opening a file, the
// maker and printing, by shortcut and from the right-click menu.
class SessionTest : public QObject
{
    Q_OBJECT
private slots:
    void builtinWindowOffersTheCrosswordActions();
    void rightClickShowsTheMenuAndKeepsTheClue();
    void unreadableFileOpensNoWindow();
    void playerWindowOpensItsCrosswordInTheMaker();
    void openInTheMakerOpensIntoTheMaker();
    void printFromTheMakerIsOfTheTableAsItIs();
};

namespace {

// The text and shortcut of each of the window's actions, in order.
QStringList actionsOf(const QWidget* window)
{
    QStringList listed;
    for (const QAction* action : window->actions())
        listed.append(action->text() + QLatin1Char(' ') + action->shortcut().toString(QKeySequence::PortableText));
    return listed;
}

QAction* actionNamed(const QWidget* window, const QString& text)
{
    for (QAction* action : window->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Runs `act` on the next modal dialog as soon as it is up.
void onNextDialog(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start(20);
}

void chooseFile(QWidget* dialog, const QString& path)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    QVERIFY(files);
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    QMetaObject::invokeMethod(files, "accept");
}

const QString Words = QStringLiteral("ПРОЦЕССОР\tВыполняет команды\nПАМЯТЬ\tХранит данные\nМОНИТОР\tПоказывает "
                                     "изображение\nМОДЕМ\tСвязь по телефонной линии\n");

// A crossword file as the maker writes it.
QString writeCrossword(const QTemporaryDir& dir)
{
    const MadeCrossword made = makeCrossword(readWordList(Words.toUtf8()).entries, QStringLiteral("Устройства"));
    const QString path = dir.filePath(QStringLiteral("устройства.ipuz"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(writeIpuz(made.puzzle));
    return path;
}

template<typename Window>
QList<Window*> shownWindowsOf()
{
    QList<Window*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wanted = qobject_cast<Window*>(window); wanted && wanted->isVisible())
            shown.append(wanted);
    }
    return shown;
}

} // namespace

void SessionTest::builtinWindowOffersTheCrosswordActions()
{
    DataFolder folder(shippedBoardText());
    RecordingSoundPlayer sound;
    Session session(folder.files(), sound);
    QWidget* window = session.openBuiltin(nullptr);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(actionsOf(window), QStringList({"Открыть… Ctrl+O", "Составить кроссворд… Ctrl+N", "Печать… Ctrl+P"}));
}

void SessionTest::rightClickShowsTheMenuAndKeepsTheClue()
{
    DataFolder folder(shippedBoardText());
    RecordingSoundPlayer sound;
    Session session(folder.files(), sound);
    auto* window = qobject_cast<Form1*>(session.openBuiltin(nullptr));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    const auto* label1 = window->findChild<QLabel*>(QStringLiteral("Label1"));
    const QString clue = label1->text();

    // The menu is modal: note what it offers, then close it.
    QStringList offered;
    QTimer::singleShot(200, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                offered.append(action->text());
            menu->close();
        }
    });
    const QPoint background(700, 20); // right of the board, above the clue buttons
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    QTest::mousePress(window, Qt::RightButton, {}, background);
    QApplication::sendEvent(window, &event);
    QTest::mouseRelease(window, Qt::RightButton, {}, background);

    QCOMPARE(offered, QStringList({"Открыть…", "Составить кроссворд…", "Печать…"}));
    QCOMPARE(label1->text(), clue);
}

void SessionTest::unreadableFileOpensNoWindow()
{
    RecordingSoundPlayer sound;
    Session session(DataFiles::inFolder(QStringLiteral("/nonexistent")), sound);
    const auto shownWindows = [] {
        int shown = 0;
        for (const QWidget* window : QApplication::topLevelWidgets())
            shown += window->isVisible();
        return shown;
    };
    const int before = shownWindows();
    QString error;
    QVERIFY(!session.openFile(QStringLiteral("/nonexistent/урок.ipuz"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(shownWindows(), before);
}

void SessionTest::playerWindowOpensItsCrosswordInTheMaker()
{
    QTemporaryDir dir;
    const QString path = writeCrossword(dir);
    RecordingSoundPlayer sound;
    Session session(DataFiles::inFolder(shippedDataFolder()), sound);
    QWidget* player = session.openFile(path, nullptr);
    QVERIFY(player);
    QAction* edit = actionNamed(player, QStringLiteral("Изменить в составителе"));
    QVERIFY(edit);
    QVERIFY(shownWindowsOf<MakerWindow>().isEmpty());
    edit->trigger();
    const QList<MakerWindow*> makers = shownWindowsOf<MakerWindow>();
    QCOMPARE(makers.size(), 1);
    // Its layout, answers, clues and title, as they are in the file.
    QVERIFY(makers.front()->crossword());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(writeIpuz(*makers.front()->crossword()), file.readAll());
}

void SessionTest::openInTheMakerOpensIntoTheMaker()
{
    QTemporaryDir dir;
    const QString path = writeCrossword(dir);
    RecordingSoundPlayer sound;
    Session session(DataFiles::inFolder(shippedDataFolder()), sound);
    auto* maker = qobject_cast<MakerWindow*>(session.openMaker());
    QVERIFY(maker);
    const int players = int(shownWindowsOf<PuzzleWindow>().size());

    // An empty maker takes the file itself; one holding words leaves it to a new window.
    onNextDialog([path](QWidget* dialog) { chooseFile(dialog, path); });
    actionNamed(maker, QStringLiteral("Открыть…"))->trigger();
    QVERIFY(maker->crossword());
    QCOMPARE(maker->crossword()->title, QStringLiteral("Устройства"));
    QCOMPARE(shownWindowsOf<MakerWindow>().size(), 1);

    onNextDialog([path](QWidget* dialog) { chooseFile(dialog, path); });
    actionNamed(maker, QStringLiteral("Открыть…"))->trigger();
    const QList<MakerWindow*> makers = shownWindowsOf<MakerWindow>();
    QCOMPARE(makers.size(), 2);
    for (const MakerWindow* window : makers)
        QCOMPARE(writeIpuz(*window->crossword()), writeIpuz(*maker->crossword()));
    QCOMPARE(shownWindowsOf<PuzzleWindow>().size(), players);
}

void SessionTest::printFromTheMakerIsOfTheTableAsItIs()
{
    RecordingSoundPlayer sound;
    Session session(DataFiles::inFolder(shippedDataFolder()), sound);
    auto* maker = qobject_cast<MakerWindow*>(session.openMaker());
    QVERIFY(maker);
    maker->pasteRows(Words);
    QSignalSpy laidOut(maker, &MakerWindow::layoutFinished);
    QTest::mouseClick(maker->findChild<QPushButton*>(QStringLiteral("compose")), Qt::LeftButton);
    QVERIFY(laidOut.wait(20000));

    // An answer changed since: the crossword printed is laid out again with it.
    auto* table = maker->findChild<QAbstractItemView*>(QStringLiteral("wordTable"));
    table->model()->setData(table->model()->index(3, MakerWindow::AnswerColumn), QStringLiteral("МЫШЬ"), Qt::EditRole);
    QVERIFY(!maker->crossword());
    QString printing;
    QStringList words;
    onNextDialog([&](QWidget* dialog) {
        printing = dialog->windowTitle();
        for (const PuzzleClue& clue : maker->crossword()->clues)
            words.append(maker->crossword()->answer(clue));
        qobject_cast<QDialog*>(dialog)->reject();
    });
    actionNamed(maker, QStringLiteral("Печать…"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(printing, QStringLiteral("Печать кроссворда"), 20000);
    QVERIFY2(words.contains(QStringLiteral("МЫШЬ")) && !words.contains(QStringLiteral("МОДЕМ")),
             qPrintable(words.join(u' ')));

    // A row with a fault: nothing to print, and the window says why.
    table->model()->setData(table->model()->index(3, MakerWindow::AnswerColumn), QStringLiteral("MP3"), Qt::EditRole);
    actionNamed(maker, QStringLiteral("Печать…"))->trigger();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(maker->findChild<QLabel*>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Исправьте")));
}

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
