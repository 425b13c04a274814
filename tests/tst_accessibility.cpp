#include "support/windowfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// What a screen reader says of the controls, and the window used from the keyboard alone.
class AccessibilityTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsHaveSpokenNames_data();
    void controlsHaveSpokenNames();
    void tabVisitsButtonsAndEntryBoxInOrder();
    void focusedButtonChoosesItsClue_data();
    void focusedButtonChoosesItsClue();
};

void AccessibilityTest::init()
{
    QVERIFY(open(boardTextAll(0)));
}

void AccessibilityTest::cleanup()
{
    close();
}

void AccessibilityTest::controlsHaveSpokenNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    for (int n = 1; n <= 11; ++n)
        QTest::addRow("Command%d", n) << QStringLiteral("Command%1").arg(n)
                                      << QStringLiteral("По горизонтали, %1").arg(n);
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("Command%d", n + 11)
            << QStringLiteral("Command%1").arg(n + 11) << QStringLiteral("По вертикали, %1").arg(n);
    QTest::newRow("Text1") << "Text1"
                           << "Введите слово по буквам и нажмите клавишу <ввод>:";
}

void AccessibilityTest::controlsHaveSpokenNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
}

void AccessibilityTest::tabVisitsButtonsAndEntryBoxInOrder()
{
    // Down 8 back to down 1, across 11 back to across 2, the entry box, across 1, and round again.
    QStringList expected;
    for (int n = 19; n >= 2; --n)
        expected << QStringLiteral("Command%1").arg(n);
    expected << QStringLiteral("Text1") << QStringLiteral("Command1") << QStringLiteral("Command19");

    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void AccessibilityTest::focusedButtonChoosesItsClue_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void AccessibilityTest::focusedButtonChoosesItsClue()
{
    QFETCH(int, key);
    // Down 8 has the focus at start; from the entry box Shift+Tab goes back to across 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(window->quiz().answer(), QStringLiteral("ФРАГМЕНТ"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(window->quiz().answer(), QStringLiteral("БУФЕР"));
    QVERIFY(sound.played.isEmpty());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
