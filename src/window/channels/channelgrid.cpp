/*
 * Shows a ChannelTable in a table view whose value columns are sized to their contents a few cells
 * at a time, and where Return moves the current cell down a row. bind() connects the model's
 * change signals to fitColumns(), which keeps one cached width per cell in m_cellWidths, measures
 * again only the rows reported as changed, and then sets each fixed column to its widest cached
 * cell or its caption. Cell edits go through CellEditDelegate, whose edited and refused signals
 * are passed on as cellEdited and cellRefused. commitData() wraps each commit in an EditHistory
 * step when a history is set. closeEditor() asks the delegate whether Return ended the edit before
 * moving down, and commitOpenEditor() sets m_committingOpenEditor so that a commit made by code
 * does not move.
 */
#include "window/channels/channelgrid.h"

#include "core/channels/channeltable.h"
#include "print/fonts.h"
#include "window/channels/celleditdelegate.h"
#include "window/channels/edithistory.h"
#include "window/ui/glyphwarmer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionViewItem>
#include <QTimer>

ChannelGrid::ChannelGrid(QWidget *parent)
    : QTableView(parent)
{
    const QFont font = Fonts::font(Fonts::kai(), 12);
    setFont(font);
    // The header gets the same font, so the captions that set the smallest width of each fitted
    // column are measured in the font the cells use.
    horizontalHeader()->setFont(font);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Kept so that setLockedForTransfer(false) can put back exactly these triggers after
    // NoEditTriggers.
    m_editTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                     | QAbstractItemView::SelectedClicked;
    setEditTriggers(m_editTriggers);
    m_delegate = new CellEditDelegate(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &CellEditDelegate::edited, this, &ChannelGrid::cellEdited);
    connect(m_delegate, &CellEditDelegate::refused, this, &ChannelGrid::cellRefused);
}

void ChannelGrid::bind(ChannelTable *table)
{
    setModel(table);
    // Sharing the table's own selection model lets EditHistory::apply(), which selects through the
    // table, move this grid's current cell and selection.
    setSelectionModel(table->selectionModel());
    // The value columns take what their captions and values need and the label column the rest,
    // so that all of them show in the frame without a horizontal scroll bar.
    QHeaderView *header = horizontalHeader();
    // Columns below FittedColumns get fixed widths that fitColumns() sets; the column at
    // FittedColumns stretches to take the rest.
    for (int column = 0; column < FittedColumns; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->setSectionResizeMode(FittedColumns, QHeaderView::Stretch);
    // With no minimum, a column measured narrower than the style's default section size keeps its
    // measured width.
    header->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // dataChanged reports only the changed rectangle, so only those cells are measured again.
    connect(table, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        fitColumns(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
    });
    // A change to the captions, the layout or the row count can shift every row, so all cached
    // widths are dropped and every cell is measured again.
    connect(table, &QAbstractItemModel::headerDataChanged, this, &ChannelGrid::fitAllColumns);
    connect(table, &QAbstractItemModel::modelReset, this, &ChannelGrid::fitAllColumns);
    connect(table, &QAbstractItemModel::layoutChanged, this, &ChannelGrid::fitAllColumns);
    connect(table, &QAbstractItemModel::rowsInserted, this, &ChannelGrid::fitAllColumns);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &ChannelGrid::fitAllColumns);
    fitAllColumns();
}

void ChannelGrid::prepareGlyphs()
{
    // The zero-delay timer runs the warming from the event loop, after the current call has
    // returned.
    QTimer::singleShot(0, this, [this] { GlyphWarmer::warm(this, {QStringLiteral("0123456789."), QStringLiteral("onf")}); });
}

void ChannelGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A font or style change alters measured cell widths, and a language change alters the header
    // captions.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        fitAllColumns();
}

void ChannelGrid::fitAllColumns()
{
    if (!model())
        return;
    // Emptying each cache makes every column's size differ from the row count, so fitColumns()
    // measures all of its rows.
    for (QList<int> &widths : m_cellWidths)
        widths.clear();
    // With no rows lastRow is -1, so no cell is measured and each column takes its caption width.
    fitColumns(0, model()->rowCount() - 1, 0, FittedColumns - 1);
}

void ChannelGrid::fitColumns(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (!model())
        return;
    QHeaderView *header = horizontalHeader();
    const int rows = model()->rowCount();
    // The range is clamped to the fitted columns, so a change reported only in the label column
    // measures nothing.
    for (int column = qMax(0, firstColumn); column <= qMin(lastColumn, FittedColumns - 1); ++column) {
        QList<int> &widths = m_cellWidths[column];
        // A cache whose size differs from the row count no longer lines up with the rows, so the
        // whole column is measured again: after a clear with 16 rows, the size is 0, the cache
        // becomes 16 zeros and rows 0 to 15 are measured.
        if (widths.size() != rows) {
            widths = QList<int>(rows, 0);
            firstRow = 0;
            lastRow = rows - 1;
        }
        for (int row = qMax(0, firstRow); row <= qMin(lastRow, rows - 1); ++row)
            widths[row] = cellWidth(model()->index(row, column));
        // Starting from the caption's hint keeps a column from getting narrower than its header.
        int width = header->sectionSizeHint(column);
        for (int cell : std::as_const(widths))
            width = qMax(width, cell);
        // A column is resized only when its width changes, so a read that leaves widths as they
        // are causes no layout.
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
}

int ChannelGrid::cellWidth(const QModelIndex &index) const
{
    // What QTableView::sizeHintForColumn() takes for one cell.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One pixel is added for the grid line when the grid is shown.
    return itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
}

int ChannelGrid::heightForAllRows() const
{
    return heightForRows(model() ? model()->rowCount() : 0);
}

int ChannelGrid::heightForRows(int rows) const
{
    // The header's height, plus one default row height per row, plus the frame at top and bottom:
    // a 24-pixel header, 16 rows of 20 and a 1-pixel frame give 24 + 320 + 2 = 346.
    return horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

void ChannelGrid::commitOpenEditor()
{
    // Outside the editing state no editor is open, so there is nothing to commit.
    if (state() != QAbstractItemView::EditingState)
        return;
    // Editors are direct children of the viewport; commitData ignores any other widget.
    const auto children = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : children) {
        // The first visible direct child is taken as the editor; only that one is committed and
        // closed.
        if (!editor->isVisible())
            continue;
        // The flag tells closeEditor() that this close did not come from Return, so the current
        // cell stays where it is; it is cleared again right afterwards.
        m_committingOpenEditor = true;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        m_committingOpenEditor = false;
        return;
    }
}

void ChannelGrid::setLockedForTransfer(bool locked)
{
    if (locked) {
        commitOpenEditor();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        viewport()->setCursor(Qt::BusyCursor);
    } else {
        setEditTriggers(m_editTriggers);
        viewport()->unsetCursor();
    }
}

void ChannelGrid::commitData(QWidget *editor)
{
    // The typed value and what the check makes of it are one step.
    if (m_history)
        m_history->record(tr("编辑"), [&] { QTableView::commitData(editor); });
    else
        QTableView::commitData(editor);
}

void ChannelGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The answer is read before the base class closes the editor. The grid moves down only when
    // Return ended a submitted edit: a revert hint or a commit started by code does not move it.
    const bool down = m_delegate->takeReturnPressed() && !m_committingOpenEditor && hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, hint);
    if (down)
        moveDown();
}

void ChannelGrid::keyPressEvent(QKeyEvent *event)
{
    // Outside editing, a plain Return or Enter is taken here to move down and never reaches the
    // base class; Return with any modifier does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState
        && event->modifiers() == Qt::NoModifier) {
        moveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ChannelGrid::moveDown()
{
    const QModelIndex current = currentIndex();
    // With no current cell, or on the last row, the current cell stays where it is.
    if (!current.isValid() || current.row() + 1 >= model()->rowCount())
        return;
    // The column is kept, so typing down one column works row after row.
    setCurrentIndex(model()->index(current.row() + 1, current.column()));
}
