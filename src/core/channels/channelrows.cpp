/*
 * Writes channel rows and their labels into an SQLite file through a connection the caller gives.
 * updateAll() takes a write transaction and compares each row with what the file holds. It runs
 * update() only for rows that differ and adds storeLabels() when labels are given, then commits
 * everything or rolls all of it back. readLabels() and storeLabels() keep the labels in a separate
 * table keyed by the channel number counted from 1. Each writer returns an error text, which is
 * empty on success.
 */
#include "core/channels/channelrows.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace ChannelRows {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Example: a null value and "" differ by nullness, while the integer 3 and the text "3" are
    // equal as text.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

namespace {

/// Whether the selected row holds the row's values.
bool holds(const QSqlQuery &current, const Row &row)
{
    // The query's first ChannelField::Count values are the four columns selected in updateAll(),
    // in field order.
    for (int i = 0; i < ChannelField::Count; ++i) {
        if (!sameValue(current.value(i), row.fields[i]))
            return false;
    }
    return true;
}

} // namespace

QString update(QSqlDatabase &db, const QStringList &columns, const Row &row)
{
    QSqlQuery query(db);
    // The column names are placed into the text as given, so they must already be escaped, and
    // there must be at least four. The values themselves are bound.
    if (!query.prepare(QStringLiteral("UPDATE Chane SET %1 = ?, %2 = ?, %3 = ?, %4 = ? WHERE rowid = ?")
                           .arg(columns.at(0), columns.at(1), columns.at(2), columns.at(3))))
        return query.lastError().text();
    for (const QVariant &value : row.fields)
        query.addBindValue(value);
    // The rowid is bound last to match the final placeholder, after the four field values.
    query.addBindValue(row.rowId);
    if (!query.exec())
        return query.lastError().text();
    // Zero affected rows means the rowid no longer exists. This is returned as an error so that
    // updateAll() rolls back.
    if (query.numRowsAffected() != 1)
        return QCoreApplication::translate("ChannelTable", "数据表 Chane 中找不到该行");
    return QString();
}

bool readLabels(QSqlDatabase &db, int rows, QStringList &labels, QString &error)
{
    labels.clear();
    QSqlQuery query(db);
    // The name is compared without regard to letter case, as SQLite does for table names.
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE").arg(LabelTable))) {
        error = query.lastError().text();
        return false;
    }
    // If there is no label table, `labels` stays an empty list. This tells "never kept" apart from
    // "kept but all blank".
    if (!query.next())
        return true;
    if (!query.exec(QStringLiteral("SELECT channel, label FROM %1").arg(LabelTable))) {
        error = query.lastError().text();
        return false;
    }
    // The list starts with `rows` empty labels, so a channel without an entry reads as "".
    labels = QStringList(rows);
    while (query.next()) {
        // Channel numbers count from 1 and rows from 0. Entries outside the rows are skipped, so
        // channel 17 is ignored when `rows` is 16.
        const int row = query.value(0).toInt() - 1;
        if (row >= 0 && row < rows)
            labels[row] = query.value(1).toString();
    }
    return true;
}

QString storeLabels(QSqlDatabase &db, const QStringList &labels, int first)
{
    QSqlQuery query(db);
    const bool anyLabel = std::any_of(labels.cbegin(), labels.cend(), [](const QString &label) { return !label.isEmpty(); });
    // If every label is empty and no table exists, there is nothing to remove, so no table is
    // created.
    if (!anyLabel) {
        if (!query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE").arg(LabelTable)))
            return query.lastError().text();
        if (!query.next())
            return QString();
    }
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (channel INTEGER PRIMARY KEY, label TEXT NOT NULL)").arg(LabelTable)))
        return query.lastError().text();
    QSqlQuery put(db);
    QSqlQuery remove(db);
    if (!put.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (channel, label) VALUES (?, ?)").arg(LabelTable)))
        return put.lastError().text();
    if (!remove.prepare(QStringLiteral("DELETE FROM %1 WHERE channel = ?").arg(LabelTable)))
        return remove.lastError().text();
    for (int i = 0; i < labels.size(); ++i) {
        // An empty label deletes the channel's entry and any other label is inserted or replaced.
        // Example: with `first` 5, item 0 is stored as channel 6.
        QSqlQuery &step = labels.at(i).isEmpty() ? remove : put;
        step.addBindValue(first + i + 1);
        // The delete has one placeholder and the insert has two, so the label is bound only for
        // the insert.
        if (!labels.at(i).isEmpty())
            step.addBindValue(labels.at(i));
        if (!step.exec())
            return step.lastError().text();
    }
    return QString();
}

QString updateAll(QSqlDatabase &db, const QStringList &columns, const QList<Row> &rows, const QStringList &labels)
{
    // Taken as a writer from the start: a transaction that reads first holds a reader's lock, and
    // SQLite refuses its upgrade at once (no busy wait) while another program holds the write lock.
    if (QSqlQuery begin(db); !begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return begin.lastError().text();
    // A row that already holds its values is left alone: a transaction that writes nothing
    // commits without a journal or a sync, so reading an unchanged radio again costs the disk nothing.
    QSqlQuery current(db);
    // The comparison query is prepared once, outside the loop, and run again for each row.
    if (!current.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM Chane WHERE rowid = ?")
                             .arg(columns.at(0), columns.at(1), columns.at(2), columns.at(3)))) {
        const QString error = current.lastError().text();
        db.rollback();
        return error;
    }
    for (const Row &row : rows) {
        current.addBindValue(row.rowId);
        // If the read fails or the row is missing, the code falls through to update(), which
        // reports the problem.
        if (current.exec() && current.next() && holds(current, row))
            continue;
        const QString error = update(db, columns, row);
        if (!error.isEmpty()) {
            db.rollback();
            return error;
        }
    }
    // An empty label list leaves the label table untouched.
    if (!labels.isEmpty()) {
        if (const QString error = storeLabels(db, labels); !error.isEmpty()) {
            db.rollback();
            return error;
        }
    }
    // A failed commit is rolled back, so the connection is not left inside the transaction.
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return error;
    }
    return QString();
}

} // namespace ChannelRows
