#include "access/accessiblegrid.h"

#include "access/accessibleinterfaces.h"
#include "quiz/spokenresult.h"

namespace {

// One cell of the grid. It reads the puzzle each time it is asked, so that it says a
// letter the moment the letter has been printed.
class GridCellInterface : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCellInterface(AccessibleGridInterface* owner, Cell cell)
        : owner(owner)
        , cell(cell)
    { }

    bool isValid() const override { return owner->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner->window(); }
    QAccessibleInterface* parent() const override { return owner; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        const AccessibleGrid* grid = owner->grid();
        return spokenSquare(grid->puzzle().at(cell), grid->printed().letterAt(cell));
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const AccessibleGrid* grid = owner->grid();
        const QRect place = grid->cellRect(cell);
        return QRect(grid->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell.col - 1; }
    int rowIndex() const override { return cell.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return owner; }

private:
    AccessibleGridInterface* owner;
    Cell cell;
};

} // namespace

AccessibleGrid::AccessibleGrid(const Puzzle& puzzle, const PrintedCells& printed, QWidget* parent)
    : QWidget(parent)
    , grid(puzzle)
    , letters(printed)
{
    installAccessibleInterfaces();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Сетка кроссворда"));
}

QRect AccessibleGrid::cellRect(Cell cell) const
{
    const int rows = std::max(grid.rows(), 1);
    const int columns = std::max(grid.columns(), 1);
    const int left = (cell.col - 1) * width() / columns;
    const int top = (cell.row - 1) * height() / rows;
    return QRect(QPoint(left, top), QPoint(cell.col * width() / columns - 1, cell.row * height() / rows - 1));
}

void AccessibleGrid::cellsChanged(const std::vector<Cell>& changed)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!table || !QAccessible::isActive())
        return;
    for (const Cell& cell : changed) {
        if (!grid.contains(cell))
            continue;
        if (QAccessibleInterface* spoken = table->tableInterface()->cellAt(cell.row - 1, cell.col - 1)) {
            QAccessibleEvent event(spoken, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AccessibleGrid::gridReplaced()
{
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

AccessibleGridInterface::AccessibleGridInterface(AccessibleGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{ }

AccessibleGridInterface::~AccessibleGridInterface()
{
    forgetCells();
}

void* AccessibleGridInterface::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleGridInterface::rowCount() const
{
    return grid()->puzzle().rows();
}

int AccessibleGridInterface::columnCount() const
{
    return grid()->puzzle().columns();
}

int AccessibleGridInterface::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* AccessibleGridInterface::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

QAccessibleInterface* AccessibleGridInterface::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int index = row * columnCount() + column;
    auto found = cells.constFind(index);
    if (found == cells.constEnd()) {
        auto* cell = new GridCellInterface(const_cast<AccessibleGridInterface*>(this),
                                           Cell{.row = row + 1, .col = column + 1});
        found = cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    }
    return QAccessible::accessibleInterface(*found);
}

int AccessibleGridInterface::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || child->parent() != this)
        return -1;
    const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

QAccessibleInterface* AccessibleGridInterface::childAt(int x, int y) const
{
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    if (!grid()->rect().contains(local) || rowCount() == 0 || columnCount() == 0)
        return nullptr;
    return cellAt(local.y() * rowCount() / grid()->height(), local.x() * columnCount() / grid()->width());
}

QString AccessibleGridInterface::rowDescription(int row) const
{
    return QStringLiteral("Строка %1").arg(row + 1);
}

QString AccessibleGridInterface::columnDescription(int column) const
{
    return QStringLiteral("Столбец %1").arg(column + 1);
}

void AccessibleGridInterface::modelChange(QAccessibleTableModelChangeEvent*)
{
    forgetCells();
}

void AccessibleGridInterface::forgetCells()
{
    for (QAccessible::Id id : std::as_const(cells))
        QAccessible::deleteAccessibleInterface(id);
    cells.clear();
}
