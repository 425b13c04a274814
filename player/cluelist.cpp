#include "player/cluelist.h"

#include "quiz/cluecolours.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int HeadingFontSize = 16;
constexpr int ClueFontSize = 10;
constexpr int ClueRole = Qt::UserRole;

QString sectionName(Direction direction)
{
    return direction == Across ? QStringLiteral("По горизонтали") : QStringLiteral("По вертикали");
}

// Rows as tall as their text wrapped at the list's width: a long clue takes several
// lines rather than being cut off.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* tree = qobject_cast<const QTreeView*>(option.widget);
        if (!tree)
            return QStyledItemDelegate::sizeHint(option, index);
        int depth = 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        // The text's margins inside an item, as the style draws them.
        const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        const int width = tree->columnWidth(0) - depth * tree->indentation() - margins;
        const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : option.font;
        // Measured once, wrapped: the base class would first lay the text out unwrapped,
        // which for a long clue costs as much again and gives a height that is not used.
        const QFontMetrics metrics(font);
        const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap,
                                                index.data(Qt::DisplayRole).toString());
        return {width + margins, std::max(metrics.height(), text.height()) + margins};
    }
};

} // namespace

ClueList::ClueList(const Puzzle& puzzle, QWidget* parent)
    : QTreeWidget(parent)
    , puzzle(puzzle)
{
    setColumnCount(1);
    header()->hide();
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setRootIsDecorated(false);
    setIndentation(12);
    setItemsExpandable(false);
    setWordWrap(true);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Слова кроссворда"));
    setItemDelegate(new WrappingDelegate(this));

    const auto heading = [this](Direction direction, int colour) {
        auto* item = new QTreeWidgetItem(this, {sectionName(direction) + QLatin1Char(':')});
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(0, paletteColour(colour));
        item->setFont(0, layoutFont(DialogFontName, HeadingFontSize));
        item->setData(0, Qt::AccessibleTextRole, sectionName(direction));
        return item;
    };
    QTreeWidgetItem* across = heading(Across, clueColour(Across));
    QTreeWidgetItem* down = heading(Down, clueColour(Down));

    items.reserve(puzzle.clues.size());
    for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
        const PuzzleClue& clue = puzzle.clues[i];
        auto* item = new QTreeWidgetItem(clue.direction == Across ? across : down, {clueCaption(clue)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setFont(0, layoutFont(DialogFontName, ClueFontSize));
        item->setData(0, ClueRole, qulonglong(i));
        item->setData(0, Qt::AccessibleTextRole, spokenName(clue, false));
        items.push_back(item);
    }
    expandAll();

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
}

QString ClueList::spokenName(const PuzzleClue& clue, bool solved)
{
    const QString name = QStringLiteral("%1, %2: %3").arg(sectionName(clue.direction)).arg(clue.number).arg(clue.text);
    return solved ? name + QStringLiteral(" (разгадано)") : name;
}

void ClueList::setSolved(std::size_t clueIndex, bool solved)
{
    if (clueIndex >= items.size())
        return;
    QTreeWidgetItem* item = items[clueIndex];
    QFont font = item->font(0);
    font.setStrikeOut(solved);
    item->setFont(0, font);
    item->setData(0, Qt::AccessibleTextRole, spokenName(puzzle.clues[clueIndex], solved));
}

bool ClueList::isSolved(std::size_t clueIndex) const
{
    return clueIndex < items.size() && items[clueIndex]->font(0).strikeOut();
}

void ClueList::showClue(std::size_t clueIndex)
{
    if (clueIndex >= items.size())
        return;
    setCurrentItem(items[clueIndex]);
    scrollToItem(items[clueIndex]);
}

void ClueList::choose(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, ClueRole).isValid())
        return;
    emit clueChosen(std::size_t(item->data(0, ClueRole).toULongLong()));
}

void ClueList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The rows' heights follow the width their text wraps at.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

void ClueList::keyPressEvent(QKeyEvent* event)
{
    const bool chooses = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                         || event->key() == Qt::Key_Space;
    if (chooses && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        choose(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
