/*
 * Turns a block of pasted or cleared text into values for single cells and puts them into the
 * channel table. placeBlock() maps each line and item of the block onto a target row and column.
 * unreadable() checks those values with ChannelRule before anything is written. apply() then sets
 * the cells one by one through the table's setData() and writes in the frequency check's
 * assignments after each edit.
 */
#include "core/channels/celledits.h"

#include "core/channels/channelrecord.h"
#include "core/channels/channelrule.h"
#include "core/channels/channeltable.h"
#include "core/channels/frequencycheck.h"
#include "core/channels/frequencytext.h"

#include <algorithm>

namespace CellEdits {

QList<CellValue> placeBlock(const QList<QStringList> &block, int row, int column, int rowCount, QList<int> *linesBeyond)
{
    QList<CellValue> values;
    for (int r = 0; r < block.size(); ++r) {
        const int target = row + r;
        const QStringList &cells = block.at(r);
        if (target >= rowCount) {
            const bool holdsSomething = std::any_of(cells.begin(), cells.end(), [](const QString &cell) { return !cell.isEmpty(); });
            if (linesBeyond && holdsSomething)
                linesBeyond->append(r);
            continue;
        }
        for (int c = 0; c < cells.size(); ++c) {
            const int field = column + c;
            // This drops column 0 and anything left of it or past the label column. For example,
            // three items placed at column 3 (shift) give fields 3 and 4, and the third item is
            // dropped.
            if (field <= ChannelField::No || field >= ChannelColumn::Count)
                continue;
            values.append({target, field, cells.at(c)});
        }
    }
    return values;
}

QList<Refusal> unreadable(const QList<CellValue> &values)
{
    QList<Refusal> refused;
    for (const CellValue &value : values) {
        // Each cell problem is mapped to its Reason. A value without a problem adds nothing.
        switch (ChannelRule::cellProblem(value.column, value.text)) {
        case ChannelRule::CellProblem::None:
            break;
        case ChannelRule::CellProblem::TooLong:
            refused.append({value.row, value.column, value.text, Reason::TooLong});
            break;
        case ChannelRule::CellProblem::NotNumber:
            refused.append({value.row, value.column, value.text, Reason::NotNumber});
            break;
        case ChannelRule::CellProblem::NotShift:
            refused.append({value.row, value.column, value.text, Reason::NotShift});
            break;
        }
    }
    return refused;
}

QList<Refusal> apply(ChannelTable &table, const QList<CellValue> &values)
{
    QList<Refusal> refused;
    for (const CellValue &value : values) {
        // A value that falls outside the table is skipped quietly, not refused.
        if (value.row < 0 || value.row >= table.rowCount() || value.column < 0 || value.column >= ChannelColumn::Count)
            continue;
        const QModelIndex cell = table.index(value.row, value.column);
        // A readable shift is normalised, so " ON " is stored as "on". An unreadable shift is
        // passed on as it was typed.
        const QString text = value.column == ChannelField::Bt ? ChannelRule::shiftText(value.text).value_or(value.text) : value.text;
        // As the cell editor: an empty value on a field without value leaves it so.
        if (cell.data(Qt::EditRole).toString() == text)
            continue;
        // Only the two frequency columns get this range check. The refusal quotes the text as
        // given, not the normalised one.
        if ((value.column == ChannelField::Rf || value.column == ChannelField::Tf)
            && FrequencyText::read(text).refusal == FrequencyText::Refusal::OutOfRange) {
            refused.append({value.row, value.column, value.text, Reason::OutOfRange});
            continue;
        }
        // The edit goes through setData() as a typed one would. afterEdit() then sees the whole
        // updated channel, and its assignments are written into other fields of the same row.
        table.setData(cell, text);
        const FrequencyCheck::Outcome outcome = FrequencyCheck::afterEdit(value.column, table.channel(value.row));
        for (const FrequencyCheck::Assignment &assignment : outcome.assignments)
            table.setFieldAt(value.row, assignment.field, assignment.value);
    }
    return refused;
}

} // namespace CellEdits
