#include "maker/window/makerwindow.h"
#include "support/ipuzwords.h"
#include "support/pixels.h"
#include "toolkit/palette.h"

#include <QClipboard>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The maker's window as a teacher uses it: paste rows from a spreadsheet, press
// «Составить», see the crossword, save it, and not lose the table to a stray close.
class MakerWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pastedRowsAreLaidOutAndSaved();
    void faultyRowsAreMarkedBesideThem();
    void anotherVariantAndPlay();
    void closeWithWordsInTheTableAsksFirst();

private:
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    QString statusText() const { return window->findChild<QLabel*>(QStringLiteral("status"))->text(); }
    QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    QTableView* table() const { return window->findChild<QTableView*>(QStringLiteral("wordTable")); }
    void setCurrentCell(int row, int column) const { table()->setCurrentIndex(table()->model()->index(row, column)); }
    // What the teacher types into a cell.
    void setCell(int row, int column, const QString& text) const
    {
        table()->model()->setData(table()->model()->index(row, column), text, Qt::EditRole);
    }
    void paste(const QString& text);
    bool composeAndWait(const QString& buttonName = QStringLiteral("compose"));

    std::unique_ptr<MakerWindow> window;
};

namespace {

const QString Rows = QStringLiteral("ПРОЦЕССОР\tВыполняет команды\n"
                                    "ПАМЯТЬ\tХранит данные\n"
                                    "МОНИТОР\tПоказывает изображение\n"
                                    "ПРИНТЕР\tПечатает на бумаге\n"
                                    "МОДЕМ\tСвязь по телефонной линии\n");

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

bool isOpenCell(QRgb pixel)
{
    return QColor(pixel) == paletteColour(PaletteColour::LightYellow);
}

} // namespace

void MakerWindowTest::init()
{
    window = std::make_unique<MakerWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void MakerWindowTest::cleanup()
{
    window.reset();
}

void MakerWindowTest::paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_V, Qt::ControlModifier);
}

bool MakerWindowTest::composeAndWait(const QString& buttonName)
{
    QSignalSpy finished(window.get(), &MakerWindow::layoutFinished);
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
    return !finished.isEmpty() || finished.wait(20000);
}

void MakerWindowTest::pastedRowsAreLaidOutAndSaved()
{
    setCurrentCell(0, MakerWindow::AnswerColumn);
    paste(Rows);
    QCOMPARE(cell(0, MakerWindow::AnswerColumn), QStringLiteral("ПРОЦЕССОР"));
    QCOMPARE(cell(4, MakerWindow::ClueColumn), QStringLiteral("Связь по телефонной линии"));
    QVERIFY(!button(QStringLiteral("save"))->isEnabled());
    // A row pasted twice by mistake is emptied with Delete, as in a spreadsheet.
    setCurrentCell(5, MakerWindow::AnswerColumn);
    paste(QStringLiteral("МОДЕМ\tЕщё раз\n"));
    QCOMPARE(cell(5, MakerWindow::AnswerColumn), QStringLiteral("МОДЕМ"));
    table()->clearSelection();
    table()->selectionModel()->select(QItemSelection(table()->model()->index(5, 0), table()->model()->index(5, 1)),
                                      QItemSelectionModel::Select);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(cell(5, MakerWindow::AnswerColumn), QString());
    QCOMPARE(cell(5, MakerWindow::ClueColumn), QString());

    // The layout runs off the window's thread: the click returns while it works.
    QSignalSpy finished(window.get(), &MakerWindow::layoutFinished);
    QTest::mouseClick(button(QStringLiteral("compose")), Qt::LeftButton);
    QCOMPARE(statusText(), QStringLiteral("Составляю кроссворд…"));
    QVERIFY(!button(QStringLiteral("compose"))->isEnabled());
    QVERIFY(finished.wait(20000));
    QVERIFY2(statusText().contains(QStringLiteral("слов: 5,")), qPrintable(statusText()));

    // The board's look: open cells in yellow, each with a letter in magenta.
    const QImage shot = window->findChild<QWidget*>(QStringLiteral("preview"))->grab().toImage();
    const int letterCells = window->crossword()->rows() * window->crossword()->columns();
    QVERIFY(countPixels(shot, shot.rect(), isOpenCell) > 0);
    QVERIFY(countPixels(shot, shot.rect(), isLetterInk) > 0);
    QVERIFY(countPixels(shot, shot.rect(), isNumberInk) > 0);
    QVERIFY(letterCells > 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("устройства"));
    onNextDialog([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        // Typed into the name box, as a teacher would; the folder view fills in later.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(files, "accept");
    });
    QTest::mouseClick(button(QStringLiteral("save")), Qt::LeftButton);
    QFile saved(path + QStringLiteral(".ipuz"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject ipuz = QJsonDocument::fromJson(saved.readAll()).object();
    QCOMPARE(ipuz["title"].toString(), QStringLiteral("Мой кроссворд"));
    QCOMPARE(wordsInIpuz(ipuz), QStringList({"МОДЕМ", "МОНИТОР", "ПАМЯТЬ", "ПРИНТЕР", "ПРОЦЕССОР"}));
    QVERIFY(statusText().startsWith(QStringLiteral("Кроссворд сохранён: ")));
}

void MakerWindowTest::faultyRowsAreMarkedBesideThem()
{
    setCurrentCell(0, MakerWindow::AnswerColumn);
    paste(Rows + QStringLiteral("MP3\tФормат звука\nПАМЯТЬ — снова\nЯ\tБуква\n"));
    QVERIFY(composeAndWait());
    QCOMPARE(cell(5, MakerWindow::ErrorColumn), QStringLiteral("в ответе цифра «3»"));
    QCOMPARE(cell(6, MakerWindow::ErrorColumn), QStringLiteral("ответ «ПАМЯТЬ» уже есть в строке 2"));
    QCOMPARE(cell(7, MakerWindow::ErrorColumn), QStringLiteral("ответ из одной буквы"));
    QCOMPARE(cell(0, MakerWindow::ErrorColumn), QString());
    QVERIFY(!window->crossword());
    QVERIFY(!button(QStringLiteral("save"))->isEnabled());

    // Mended, the rows are laid out and the marks go.
    setCell(5, MakerWindow::AnswerColumn, QStringLiteral("ФОРМАТ"));
    setCell(6, MakerWindow::AnswerColumn, QStringLiteral("ПАМЯТКА"));
    setCell(7, MakerWindow::AnswerColumn, QStringLiteral("ЮЮ"));
    QVERIFY(composeAndWait());
    QCOMPARE(cell(5, MakerWindow::ErrorColumn), QString());
    QCOMPARE(cell(7, MakerWindow::ErrorColumn), QStringLiteral("не вошло: нет общих букв с другими словами"));
    QVERIFY2(statusText().endsWith(QStringLiteral("Не вошли: ЮЮ.")), qPrintable(statusText()));
}

void MakerWindowTest::anotherVariantAndPlay()
{
    setCurrentCell(0, MakerWindow::AnswerColumn);
    paste(Rows);
    QCOMPARE(cell(4, MakerWindow::AnswerColumn), QStringLiteral("МОДЕМ"));
    QVERIFY(composeAndWait());
    QVERIFY2(window->crossword(), qPrintable(statusText()));
    const Puzzle first = *window->crossword();
    QVERIFY(composeAndWait(QStringLiteral("another")));
    QVERIFY(window->crossword().has_value());

    QSignalSpy play(window.get(), &MakerWindow::playRequested);
    QTest::mouseClick(button(QStringLiteral("play")), Qt::LeftButton);
    QCOMPARE(play.size(), 1);
    const Puzzle played = play.front().front().value<Puzzle>();
    QCOMPARE(played.clues.size(), std::size_t(5));
    QCOMPARE(played.rows(), window->crossword()->rows());
    QCOMPARE(first.clues.size(), std::size_t(5));
}

void MakerWindowTest::closeWithWordsInTheTableAsksFirst()
{
    setCurrentCell(0, MakerWindow::AnswerColumn);
    paste(Rows);
    QString asked;
    onNextDialog([&asked](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        asked = box->text();
        for (QAbstractButton* choice : box->buttons()) {
            if (choice->text() == QStringLiteral("Отмена"))
                choice->click();
        }
    });
    window->close();
    QCOMPARE(asked, QStringLiteral("Слова и вопросы в таблице не сохранены. Закрыть окно без сохранения?"));
    QVERIFY(window->isVisible());
    QCOMPARE(cell(0, MakerWindow::AnswerColumn), QStringLiteral("ПРОЦЕССОР"));

    onNextDialog([](QWidget* dialog) {
        for (QAbstractButton* choice : qobject_cast<QMessageBox*>(dialog)->buttons()) {
            if (choice->text() == QStringLiteral("Закрыть без сохранения"))
                choice->click();
        }
    });
    window->close();
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(MakerWindowTest)
#include "tst_makerwindow.moc"
