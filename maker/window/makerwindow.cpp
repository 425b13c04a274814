#include "maker/window/makerwindow.h"

#include "maker/window/puzzlepreview.h"
#include "maker/wordlist.h"
#include "puzzle/ipuzwriter.h"
#include "toolkit/visibletext.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int StartingRows = 20;

QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

bool rowIsBlank(const QTableWidget* table, int row)
{
    return cellText(table, row, MakerWindow::AnswerColumn).trimmed().isEmpty()
           && cellText(table, row, MakerWindow::ClueColumn).trimmed().isEmpty();
}

} // namespace

MakerWindow::MakerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , table(new QTableWidget(StartingRows, 3, this))
    , titleEdit(new QLineEdit(QStringLiteral("Мой кроссворд"), this))
    , preview(new PuzzlePreview(this))
    , status(new QLabel(this))
    , composeButton(new QPushButton(QStringLiteral("Составить"), this))
    , anotherButton(new QPushButton(QStringLiteral("Другой вариант"), this))
    , saveButton(new QPushButton(QStringLiteral("Сохранить…"), this))
    , playButton(new QPushButton(QStringLiteral("Играть"), this))
{
    setWindowTitle(QStringLiteral("Составить кроссворд"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    table->setObjectName(QStringLiteral("wordTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Ответ"), QStringLiteral("Вопрос"), QStringLiteral("Ошибка")});
    table->horizontalHeader()->setSectionResizeMode(AnswerColumn, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(ClueColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(ErrorColumn, QHeaderView::ResizeToContents);
    table->setWordWrap(false);
    table->installEventFilter(this);
    table->setToolTip(QStringLiteral("Ответ и вопрос в каждой строке. Строки из таблицы (Ctrl+V) "
                                     "вставляются как есть."));

    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    preview->setObjectName(QStringLiteral("preview"));
    status->setObjectName(QStringLiteral("status"));
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    composeButton->setObjectName(QStringLiteral("compose"));
    anotherButton->setObjectName(QStringLiteral("another"));
    saveButton->setObjectName(QStringLiteral("save"));
    playButton->setObjectName(QStringLiteral("play"));

    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel(QStringLiteral("&Название:"), this);
    titleLabel->setBuddy(titleEdit);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(titleEdit);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(titleRow);
    leftLayout->addWidget(table);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(preview);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(composeButton);
    buttons->addWidget(anotherButton);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(playButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
    layout->addLayout(buttons);

    connect(composeButton, &QPushButton::clicked, this, &MakerWindow::compose);
    connect(anotherButton, &QPushButton::clicked, this, &MakerWindow::composeAnother);
    connect(saveButton, &QPushButton::clicked, this, &MakerWindow::save);
    connect(playButton, &QPushButton::clicked, this, [this] {
        if (preview->puzzle())
            emit playRequested(*preview->puzzle());
    });
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling || item->column() == ErrorColumn)
            return;
        unsaved = true;
        keepAnEmptyRowAtTheEnd();
    });

    for (int row = 0; row < table->rowCount(); ++row) {
        auto* error = new QTableWidgetItem;
        error->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, ErrorColumn, error);
    }
    setBusy(false);
    status->setText(
        QStringLiteral("Впишите ответы и вопросы или вставьте строки из таблицы, затем нажмите «Составить»."));
    resize(980, 600);
}

MakerWindow::~MakerWindow()
{
    // The layout's thread holds nothing of the window, but it must end before its object.
    if (worker) {
        worker->wait();
        delete worker;
    }
}

const std::optional<Puzzle>& MakerWindow::crossword() const
{
    return preview->puzzle();
}

void MakerWindow::setBusy(bool busy)
{
    const bool laidOut = preview->puzzle().has_value();
    composeButton->setEnabled(!busy);
    anotherButton->setEnabled(!busy && laidOut);
    saveButton->setEnabled(!busy && laidOut);
    playButton->setEnabled(!busy && laidOut);
    table->setEnabled(!busy);
}

bool MakerWindow::tableHasWords() const
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!rowIsBlank(table, row))
            return true;
    }
    return false;
}

void MakerWindow::keepAnEmptyRowAtTheEnd()
{
    if (table->rowCount() > 0 && rowIsBlank(table, table->rowCount() - 1))
        return;
    const int row = table->rowCount();
    table->insertRow(row);
    auto* error = new QTableWidgetItem;
    error->setFlags(Qt::ItemIsEnabled);
    const bool wasFilling = filling;
    filling = true;
    table->setItem(row, ErrorColumn, error);
    filling = wasFilling;
}

void MakerWindow::pasteRows(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    const int column = table->currentColumn() == ClueColumn ? ClueColumn : AnswerColumn;
    int row = std::max(0, table->currentRow());
    filling = true;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        while (row >= table->rowCount())
            table->insertRow(table->rowCount());
        if (column == ClueColumn) {
            setCellText(table, row, ClueColumn, line.split(u'\t').join(u' ').trimmed());
        } else {
            QString answer;
            QString clue;
            if (!splitEntryLine(line, answer, clue))
                answer = line;
            setCellText(table, row, AnswerColumn, answer.trimmed());
            setCellText(table, row, ClueColumn, clue);
        }
        ++row;
    }
    filling = false;
    unsaved = true;
    keepAnEmptyRowAtTheEnd();
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->item(r, ErrorColumn)) {
            auto* error = new QTableWidgetItem;
            error->setFlags(Qt::ItemIsEnabled);
            table->setItem(r, ErrorColumn, error);
        }
    }
}

bool MakerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        pasteRows(QGuiApplication::clipboard()->text());
        return true;
    }
    // Delete empties the chosen cells, as in a spreadsheet.
    if (watched == table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        for (QTableWidgetItem* item : table->selectedItems()) {
            if (item->column() != ErrorColumn)
                item->setText(QString());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<std::vector<WordEntry>> MakerWindow::checkedRows()
{
    std::vector<WordEntry> entries;
    std::vector<WordListError> errors;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (rowIsBlank(table, row))
            continue;
        ParsedEntry parsed = parseEntry(cellText(table, row, AnswerColumn), cellText(table, row, ClueColumn));
        if (!parsed.error.isEmpty())
            errors.push_back({row + 1, parsed.error});
        else
            entries.push_back({row + 1, std::move(parsed.letters), std::move(parsed.clue)});
    }
    checkDuplicates(entries, errors);
    if (int(entries.size()) > MaxWords)
        errors.push_back({entries[std::size_t(MaxWords)].line, QStringLiteral("больше %1 слов").arg(MaxWords)});

    filling = true;
    for (int row = 0; row < table->rowCount(); ++row)
        setCellText(table, row, ErrorColumn, QString());
    for (const WordListError& error : errors) {
        setCellText(table, error.line - 1, ErrorColumn, error.reason);
        table->item(error.line - 1, ErrorColumn)->setForeground(QColor(Qt::red));
    }
    filling = false;

    if (!errors.empty()) {
        status->setText(QStringLiteral("Исправьте строки с ошибками (их %1): ошибка написана справа от строки.")
                            .arg(errors.size()));
        table->scrollToItem(table->item(errors.front().line - 1, AnswerColumn)
                                ? table->item(errors.front().line - 1, AnswerColumn)
                                : table->item(errors.front().line - 1, ErrorColumn));
        return std::nullopt;
    }
    if (entries.empty()) {
        status->setText(QStringLiteral("В таблице нет ни одного слова."));
        return std::nullopt;
    }
    return entries;
}

void MakerWindow::compose()
{
    seed = DefaultSeed;
    startLayout(seed);
}

void MakerWindow::composeAnother()
{
    startLayout(++seed);
}

void MakerWindow::startLayout(std::uint64_t layoutSeed)
{
    if (worker)
        return;
    const std::optional<std::vector<WordEntry>> entries = checkedRows();
    if (!entries) {
        emit layoutFinished();
        return;
    }
    const QString title = visibleText(titleEdit->text().trimmed());
    auto made = std::make_shared<MadeCrossword>();
    worker = QThread::create(
        [made, words = *entries, title, layoutSeed] { *made = makeCrossword(words, title, layoutSeed); });
    connect(worker, &QThread::finished, this, [this, made] {
        worker->deleteLater();
        worker = nullptr;
        showLayout(*made);
    });
    status->setText(QStringLiteral("Составляю кроссворд…"));
    setBusy(true);
    worker->start();
}

void MakerWindow::showLayout(const MadeCrossword& made)
{
    preview->setPuzzle(made.puzzle);
    QString text = QStringLiteral("Кроссворд %1 × %2 клеток, слов: %3, пересечений: %4.")
                       .arg(made.puzzle.columns())
                       .arg(made.puzzle.rows())
                       .arg(made.puzzle.clues.size())
                       .arg(made.crossings);
    if (!made.leftOut.empty()) {
        QStringList names;
        filling = true;
        for (const MadeCrossword::LeftOut& word : made.leftOut) {
            names.append(word.entry.answer());
            const int row = word.entry.line - 1;
            setCellText(table, row, ErrorColumn,
                        word.sharesNoLetter ? QStringLiteral("не вошло: нет общих букв с другими словами")
                                            : QStringLiteral("не вошло: не нашлось места в сетке"));
            table->item(row, ErrorColumn)->setForeground(QColor(Qt::red));
        }
        filling = false;
        text += QStringLiteral(" Не вошли: ") + names.join(QStringLiteral(", ")) + u'.';
    }
    status->setText(text);
    setBusy(false);
    emit layoutFinished();
}

void MakerWindow::save()
{
    if (!preview->puzzle())
        return;
    QString name = visibleText(titleEdit->text().trimmed());
    name.replace(u'/', u'-');
    if (name.isEmpty())
        name = QStringLiteral("кроссворд");
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить кроссворд"),
                                                name + QStringLiteral(".ipuz"),
                                                QStringLiteral("Кроссворд ipuz (*.ipuz)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ipuz");
    saveTo(path);
}

bool MakerWindow::saveTo(const QString& path)
{
    if (!preview->puzzle())
        return false;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(writeIpuz(*preview->puzzle()));
        if (file.commit()) {
            unsaved = false;
            status->setText(QStringLiteral("Кроссворд сохранён: ") + visibleText(path));
            return true;
        }
    }
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Кроссворд не сохранён"),
        QStringLiteral("Не удалось сохранить кроссворд в «%1»: %2.").arg(visibleText(path), file.errorString()),
        QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

void MakerWindow::closeEvent(QCloseEvent* event)
{
    if (!unsaved || !tableHasWords()) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Закрыть окно?"),
                    QStringLiteral("Слова и вопросы в таблице не сохранены. Закрыть окно без сохранения?"),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* saveChoice = nullptr;
    if (preview->puzzle() && !worker)
        saveChoice = box.addButton(QStringLiteral("Сохранить…"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Закрыть без сохранения"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard) {
        event->accept();
        return;
    }
    if (saveChoice && box.clickedButton() == saveChoice) {
        save();
        if (!unsaved) {
            event->accept();
            return;
        }
    }
    event->ignore();
}
