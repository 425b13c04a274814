#pragma once

#include "maker/crossword.h"
#include "puzzle/puzzle.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PuzzlePreview;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;

// «Составить кроссворд»: the teacher types or pastes answers and clues, and the window
// lays out the crossword, shows it in the board's look, saves it as ipuz or hands it to
// the player. The layout runs on a thread of its own, so the window stays responsive.
class MakerWindow : public QWidget
{
    Q_OBJECT
public:
    // The table's columns.
    enum Column { AnswerColumn = 0, ClueColumn = 1, ErrorColumn = 2 };

    explicit MakerWindow(QWidget* parent = nullptr);
    ~MakerWindow() override;

    // The crossword last laid out, if any.
    const std::optional<Puzzle>& crossword() const;
    // Writes the crossword there as a whole, or tells the teacher why not.
    bool saveTo(const QString& path);
    // Rows from a spreadsheet or a word list, from the current row on.
    void pasteRows(const QString& text);

signals:
    void playRequested(const Puzzle& puzzle);
    // A layout has been shown, or the table's faults have been marked instead.
    void layoutFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compose();
    void composeAnother();
    void save();
    void startLayout(std::uint64_t seed);
    void showLayout(const MadeCrossword& made);
    std::optional<std::vector<WordEntry>> checkedRows();
    void keepAnEmptyRowAtTheEnd();
    void setBusy(bool busy);
    bool tableHasWords() const;

    QTableWidget* table;
    QLineEdit* titleEdit;
    PuzzlePreview* preview;
    QLabel* status;
    QPushButton* composeButton;
    QPushButton* anotherButton;
    QPushButton* saveButton;
    QPushButton* playButton;

    QThread* worker = nullptr;
    std::uint64_t seed = DefaultSeed;
    // The table has changed since the crossword was last saved.
    bool unsaved = false;
    bool filling = false; // the window itself is writing into the table
};
