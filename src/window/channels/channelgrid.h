// The grid that shows and edits the channel table in place, with a spreadsheet's keys: Return
// commits and moves down a row, Tab moves right and on to the next row.
#pragma once

#include "core/channels/channelrecord.h"

#include <QTableView>

class CellEditDelegate;
class ChannelTable;
class EditHistory;

class ChannelGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ChannelGrid(QWidget *parent = nullptr);

    /// Shows the table and shares its current record.
    void bind(ChannelTable *table);

    /// Cell edits become undoable steps of `history`, each with the check's own rewrites.
    void setEditHistory(EditHistory *history) { m_history = history; }

    /// The height that shows every row and the header without a scroll bar.
    int heightForAllRows() const;
    /// The height that shows the header and `rows` rows.
    int heightForRows(int rows) const;

    /// Hands a cell being edited over to the table, as if the user had pressed Return.
    void commitOpenEditor();

    /// While a transfer owns the table: no cell opens an editor and the pointer over the grid
    /// shows that the program is busy. Nothing is repainted for it; the cells stay readable and
    /// the grid keeps the keyboard focus.
    void setLockedForTransfer(bool locked);

    /// Loads, when the window is idle, the glyphs of the values a read fills the cells with.
    void prepareGlyphs();

signals:
    /// A cell edit has reached the table: row and column of the cell.
    void cellEdited(int row, int column);
    /// A typed value the cell cannot hold was left out; the cell kept its value.
    void cellRefused(int row, int column, const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveDown();
    /// Each column of values as wide as its widest cell or caption, as Qt's fit to contents
    /// makes it, but measured only for the cells that changed: a read that changes nothing
    /// measures nothing and lays out nothing.
    void fitColumns(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void fitAllColumns();
    int cellWidth(const QModelIndex &index) const;

    CellEditDelegate *m_delegate = nullptr;
    EditHistory *m_history = nullptr;
    bool m_committingOpenEditor = false;
    EditTriggers m_editTriggers;
    static constexpr int FittedColumns = ChannelField::Count; ///< the label column takes the rest of the width
    QList<int> m_cellWidths[FittedColumns];
};
