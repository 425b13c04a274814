#include "app/session.h"
#include "builtin/form1.h"
#include "support/fixtures.h"
#include "support/recordingsoundplayer.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// What every window of the program offers beyond its crossword: opening a file, the
// maker and printing, by shortcut and from the right-click menu.
class SessionTest : public QObject
{
    Q_OBJECT
private slots:
    void builtinWindowOffersTheCrosswordActions();
    void rightClickShowsTheMenuAndKeepsTheClue();
    void unreadableFileOpensNoWindow();
    void whatAFileLeavesOutIsLoggedOnce();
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

namespace {

QStringList logged;

void noteIpuzMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("krossvord.ipuz"))
        logged.append(message);
}

} // namespace

void SessionTest::whatAFileLeavesOutIsLoggedOnce()
{
    // A diagonal list is left out of play: the window opens, and the log says so once.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("диагональ.ipuz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
                   "dimensions": {"width": 2, "height": 2}, "puzzle": [[1, 2], [0, "#"]],
                   "solution": [["Ё", "Ж"], ["Ж", "#"]],
                   "clues": {"Across": [[1, "Колючий зверёк"]], "Down": [[1, "Он же"]], "Diagonal": [[1, "Нет"]]}})");
    file.close();
    RecordingSoundPlayer sound;
    Session session(DataFiles::inFolder(QStringLiteral("/nonexistent")), sound);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(noteIpuzMessage);
    QString error;
    QWidget* window = session.openFile(path, &error);
    qInstallMessageHandler(previous);
    QVERIFY2(window, qPrintable(error));
    QCOMPARE(logged, QStringList{path
                                 + QStringLiteral(": Пропущены подсказки «Diagonal»: играются только подсказки "
                                                  "по горизонтали и по вертикали.")});
}

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
