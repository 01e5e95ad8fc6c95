/*
 * Records changes to the table and the squelch text as QUndoStack steps. It takes a snapshot of
 * every cell value and the squelch text before a change and compares it with the state afterwards.
 * record() and replaceChannelSetInBackground() turn that difference into a Change and push it as
 * an EditStep, while squelchEdited() pushes squelch-only steps that merge while a typing run is
 * open. Each EditStep calls back into stillHolds() and apply(): before assigning one side it
 * checks that the table still holds the other side, and it marks itself obsolete when the table
 * does not. m_recordDepth and m_applying stop nested recording and replay from making steps of
 * their own, and m_lastSquelch keeps the squelch text last seen, which a typing step uses as its
 * before value.
 */
#include "window/channels/edithistory.h"

#include "core/channels/channelrows.h"
#include "core/channels/channeltable.h"

#include <QItemSelectionModel>

namespace {

using ChannelRows::sameValue;

// A step keeps a reference to the EditHistory, whose member m_stack owns and destroys every step.
class EditStep : public QUndoCommand
{
public:
    // Squelch-only steps share this id, so QUndoStack offers consecutive ones to mergeWith(); -1
    // turns merging off for every other step.
    static constexpr int SquelchTypingId = 1;

    /// A squelch-only step that `continuesTyping` joins the squelch step before it.
    EditStep(EditHistory &history, const QString &name, EditHistory::Change change, bool continuesTyping)
        : QUndoCommand(name)
        , m_history(history)
        , m_change(std::move(change))
        , m_squelchOnly(m_change.cells.isEmpty())
        , m_continuesTyping(continuesTyping)
    {
    }

    // The change is already made when the step is pushed; only later redos assign it.
    void redo() override
    {
        // QUndoStack::push() calls redo() at once, and that first call only clears m_done because
        // the change is already made; every later redo goes on.
        if (std::exchange(m_done, false))
            return;
        // A redo needs every cell still to hold its before value; otherwise the step marks itself
        // obsolete and QUndoStack removes it.
        if (!m_history.stillHolds(m_change, false)) {
            setObsolete(true);
            return;
        }
        m_history.apply(m_change, true);
    }
    void undo() override
    {
        // A channel that another program has changed since keeps its values: the step goes.
        if (!m_history.stillHolds(m_change, true)) {
            setObsolete(true);
            return;
        }
        m_history.apply(m_change, false);
    }

    // Only steps with no cells share the id; a step with cells can never merge.
    int id() const override { return m_squelchOnly ? SquelchTypingId : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const EditStep *>(other);
        // The same id is not enough to merge: a step that does not continue typing stays separate.
        if (!next->m_continuesTyping)
            return false;
        // The merged step keeps its own before text and takes the newer after text. Typing "2"
        // after "1" and then deleting it gives before "1" and after "1", so the step becomes
        // obsolete and is removed.
        m_change.squelchAfter = next->m_change.squelchAfter;
        // Typed and taken back again: nothing left to undo.
        setObsolete(m_change.squelchBefore == m_change.squelchAfter);
        return true;
    }

private:
    EditHistory &m_history;
    EditHistory::Change m_change;
    bool m_squelchOnly;
    bool m_continuesTyping;
    // True until the first redo, which push() makes.
    bool m_done = true;
};

} // namespace

EditHistory::EditHistory(ChannelTable &table, SquelchReader readSquelch, SquelchWriter writeSquelch, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_readSquelch(std::move(readSquelch))
    , m_writeSquelch(std::move(writeSquelch))
    , m_lastSquelch(m_readSquelch())
{
    m_stack.setObjectName(QStringLiteral("editHistory"));
    // Whether undo or redo is possible depends on the stack and on m_locked, so any change in the
    // stack is reported.
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &EditHistory::availabilityChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &EditHistory::availabilityChanged);
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditHistory::availabilityChanged);
}

void EditHistory::record(const QString &name, const std::function<void()> &change)
{
    // Inside another record() or during a replay, the change is only run: the outer snapshot, or
    // the step being replayed, already covers it.
    if (m_recordDepth > 0 || m_applying) {
        change();
        return;
    }
    // The snapshot holds every column of every row plus the squelch text, so its cost grows with
    // the row count.
    const Snapshot before = snapshot();
    ++m_recordDepth;
    change();
    --m_recordDepth;
    recordSince(name, before);
}

void EditHistory::recordSince(const QString &name, const Snapshot &before)
{
    const Snapshot after = snapshot();
    // Updating the last squelch text keeps a later squelchEdited() from counting this step's
    // squelch change a second time.
    m_lastSquelch = after.squelch;
    push(name, difference(before, after), false);
}

QString EditHistory::replaceChannelSet(const QString &name, const ChannelList &channels, const QString &squelch, const QStringList &labels)
{
    QString error;
    record(name, [&] {
        // A failed store changes nothing, so the difference is empty, push() adds no step and the
        // error text is returned.
        if (!m_table.storeChannels(channels, labels)) {
            error = m_table.lastError();
            return;
        }
        // A null text leaves the squelch box as it is; an empty but non-null text is written.
        if (!squelch.isNull())
            m_writeSquelch(squelch);
    });
    return error;
}

void EditHistory::replaceChannelSetInBackground(const QString &name, const ChannelList &channels, const QString &squelch,
                                                std::function<void(const QString &error)> done)
{
    // The snapshot is taken before the background store starts, and the callback holds a copy of
    // it to compare against when the store ends.
    const Snapshot before = snapshot();
    m_table.storeChannelsInBackground(channels, [this, name, squelch, before, done = std::move(done)](const QString &error) {
        if (error.isEmpty()) {
            // Raising the depth makes squelchEdited(), which the write may cause, ignore this
            // change; it becomes part of the recorded step.
            ++m_recordDepth;
            if (!squelch.isNull())
                m_writeSquelch(squelch);
            --m_recordDepth;
            // A step is recorded only on success; on failure done still gets the error text.
            recordSince(name, before);
        }
        done(error);
    });
}

void EditHistory::squelchEdited()
{
    if (m_recordDepth > 0 || m_applying)
        return; // part of a step being recorded or replayed
    Change change;
    change.squelchChanged = true;
    // m_lastSquelch is the text before this edit, because the box already shows the new text when
    // this runs.
    change.squelchBefore = m_lastSquelch;
    change.squelchAfter = m_readSquelch();
    m_lastSquelch = change.squelchAfter;
    // Text set again to the same value makes no step; m_lastSquelch has already been updated.
    if (change.squelchBefore == change.squelchAfter)
        return;
    // The open-run flag is passed before it is set, so the first edit of a run never merges into
    // an older step and every later edit merges into it.
    push(tr("静噪级别"), change, m_squelchRunOpen);
    m_squelchRunOpen = true;
}

void EditHistory::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    // Locking or unlocking ends a typing run, so typing after a transfer starts a new step.
    m_squelchRunOpen = false;
    emit availabilityChanged();
}

void EditHistory::undo()
{
    if (!canUndo())
        return;
    // Undo and redo end the typing run, so the next keystroke does not merge into a step that was
    // just moved over.
    m_squelchRunOpen = false;
    m_stack.undo();
}

void EditHistory::redo()
{
    if (!canRedo())
        return;
    m_squelchRunOpen = false;
    m_stack.redo();
}

void EditHistory::apply(const Change &change, bool after)
{
    // m_applying makes record() and squelchEdited() pass through any signals that the assignment
    // and squelch write below cause.
    m_applying = true;
    // The changed cells become the selection, the first of them the current cell, before they
    // are assigned: like an edit, they stay pending until the current record moves on.
    if (!change.cells.isEmpty()) {
        QItemSelectionModel *selection = m_table.selectionModel();
        const CellChange &first = change.cells.first();
        // ClearAndSelect on the first cell and then Select on all of them leaves exactly the
        // changed cells selected.
        selection->setCurrentIndex(m_table.index(first.row, first.field), QItemSelectionModel::ClearAndSelect);
        for (const CellChange &cell : change.cells)
            selection->select(m_table.index(cell.row, cell.field), QItemSelectionModel::Select);
    }
    for (const CellChange &cell : change.cells)
        m_table.setFieldAt(cell.row, cell.field, after ? cell.after : cell.before);
    if (change.squelchChanged)
        m_writeSquelch(after ? change.squelchAfter : change.squelchBefore);
    // The text is read back rather than taken from the step, because writing runs the box's check,
    // which may change it.
    m_lastSquelch = m_readSquelch();
    m_applying = false;
}

bool EditHistory::stillHolds(const Change &change, bool after)
{
    for (const CellChange &cell : change.cells) {
        // Only cells are compared, not the squelch text. The first mismatching cell reports its
        // row and ends the check.
        if (!sameValue(m_table.valueAt(cell.row, cell.field), after ? cell.after : cell.before)) {
            emit stepOutdated(cell.row, after);
            return false;
        }
    }
    return true;
}

EditHistory::Snapshot EditHistory::snapshot() const
{
    Snapshot shot;
    for (int row = 0; row < m_table.rowCount(); ++row) {
        std::array<QVariant, ChannelColumn::Count> values;
        for (int column = 0; column < ChannelColumn::Count; ++column)
            values[column] = m_table.valueAt(row, column);
        shot.rows.append(values);
    }
    shot.squelch = m_readSquelch();
    return shot;
}

EditHistory::Change EditHistory::difference(const Snapshot &before, const Snapshot &after)
{
    Change change;
    // Only rows present in both snapshots are compared: with 16 rows before and 17 after, rows 0
    // to 15 are checked and the added row is not recorded.
    const qsizetype rows = qMin(before.rows.size(), after.rows.size());
    for (int row = 0; row < rows; ++row) {
        for (int field = 0; field < ChannelColumn::Count; ++field) {
            const QVariant &old = before.rows.at(row)[field];
            const QVariant &now = after.rows.at(row)[field];
            // sameValue() decides whether two values count as equal.
            if (!sameValue(old, now))
                change.cells.append({row, field, old, now});
        }
    }
    if (before.squelch != after.squelch) {
        change.squelchChanged = true;
        change.squelchBefore = before.squelch;
        change.squelchAfter = after.squelch;
    }
    return change;
}

void EditHistory::push(const QString &name, const Change &change, bool continuesTyping)
{
    // An empty change makes no step and leaves an open typing run as it was.
    if (change.isEmpty())
        return;
    // Any step that does not continue typing ends the run, so later typing starts a new step.
    if (!continuesTyping)
        m_squelchRunOpen = false;
    // push() calls redo() on the new step; its m_done flag makes that first call do nothing.
    m_stack.push(new EditStep(*this, name, change, continuesTyping));
}
