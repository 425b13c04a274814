#include "app/session.h"
#include "builtin/form1.h"
#include "support/fixtures.h"
#include "support/recordingsoundplayer.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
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
    void ctrlPOpensThePrintPreview();
    void unloadablePrintModuleIsSaidOnce_data();
    void unloadablePrintModuleIsSaidOnce();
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

const QAction* actionNamed(const QWidget* window, const QString& text)
{
    for (const QAction* action : window->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// What a modal window opened over the program showed, seen from inside its event loop
// and then closed: each one's class, title and text, and the pages of a print preview.
struct SeenDialog
{
    QString className;
    QString title;
    QString text;
    QWidget* over = nullptr;
    int pages = -1;
};

class DialogWatch
{
public:
    DialogWatch()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start();
    }
    QList<SeenDialog> seen;

private:
    void look()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            SeenDialog shown{QString::fromLatin1(dialog->metaObject()->className()),
                             dialog->windowTitle(),
                             {},
                             dialog->parentWidget()};
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                shown.text = box->text();
            if (auto* pages = dialog->findChild<QPrintPreviewWidget*>())
                shown.pages = pages->pageCount();
            seen.append(shown);
            dialog->reject();
        }
    }

    QTimer poll;
};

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

void SessionTest::ctrlPOpensThePrintPreview()
{
    DataFolder folder(shippedBoardText());
    RecordingSoundPlayer sound;
    Session session(folder.files(), sound);
    QWidget* window = session.openBuiltin(nullptr);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    DialogWatch watch;
    // The preview is modal: each Ctrl+P returns once the watch has closed it.
    for (int time = 0; time < 2; ++time) {
        window->activateWindow(); // the offscreen platform gives a closed dialog's parent no focus back
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    }
    QCOMPARE(watch.seen.size(), 2);
    for (const SeenDialog& shown : watch.seen) {
        QCOMPARE(shown.className, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(shown.title, QStringLiteral("Печать кроссворда"));
        QCOMPARE(shown.over, window);
        QCOMPARE(shown.pages, 3); // the worksheet on two pages, the key on one
    }
}

void SessionTest::unloadablePrintModuleIsSaidOnce_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/libkrossvord_printing.so");
    QTest::newRow("not a library") << QStringLiteral(KROSSVORD_SOURCE_DATA "/Kprikl.dat");
    QTest::newRow("a module without the entry") << DataFiles::audioModule();
}

void SessionTest::unloadablePrintModuleIsSaidOnce()
{
    QFETCH(QString, module);
    DataFolder folder(shippedBoardText());
    RecordingSoundPlayer sound;
    Session session(folder.files(), sound, module);
    QWidget* window = session.openBuiltin(nullptr);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    DialogWatch watch;
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(watch.seen.size(), 1);
    const SeenDialog& said = watch.seen.first();
    QCOMPARE(said.className, QStringLiteral("QMessageBox"));
    QCOMPARE(said.title, window->windowTitle());
    QVERIFY2(said.text.startsWith(QStringLiteral("Печать недоступна: модуль печати не загружается (")),
             qPrintable(said.text));
    QVERIFY2(said.text.contains(module), qPrintable(said.text));

    // Said once: «Печать…» is greyed out, here and in a window opened later, and Ctrl+P
    // brings no second message; the crossword goes on.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(watch.seen.size(), 1);
    QVERIFY(!actionNamed(window, QStringLiteral("Печать…"))->isEnabled());
    QWidget* maker = session.openMaker();
    QVERIFY(!actionNamed(maker, QStringLiteral("Печать…"))->isEnabled());
    QVERIFY(actionNamed(maker, QStringLiteral("Открыть…"))->isEnabled());
    QVERIFY(window->isVisible());
    const auto* clue = window->findChild<QLabel*>(QStringLiteral("Label1"));
    const QString before = clue->text();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    QVERIFY(clue->text() != before);
}

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
