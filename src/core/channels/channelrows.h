// Writing whole rows of the table "Chane" by their rowid: the one statement that the table's own
// connection and its background store both use.
#pragma once

#include "core/channels/channelrecord.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <array>

class QSqlDatabase;

namespace ChannelRows {

struct Row
{
    qint64 rowId = 0;
    std::array<QVariant, ChannelField::Count> fields;
};

/// Whether two field values are the same: no value and an empty text told apart, numbers and
/// texts compared as text (the file stores the number as an integer, the table shows text).
bool sameValue(const QVariant &a, const QVariant &b);

/// Writes the row's fields into `columns` (escaped names, in field order) of the row with its
/// rowid; returns why it could not, or an empty text.
QString update(QSqlDatabase &db, const QStringList &columns, const Row &row);

/// update() of every row that does not hold its values yet, in one transaction: all of them are
/// stored, or on failure none. `labels`, unless empty, replace the channels' labels in the same
/// transaction (storeLabels()).
QString updateAll(QSqlDatabase &db, const QStringList &columns, const QList<Row> &rows, const QStringList &labels = {});

/// The table of channel labels, beside "Chane": the label of the channel in row `channel`
/// (counted from 1 in stored order). Other programs that read "Chane" never see it.
inline const QString LabelTable = QStringLiteral("ChannelLabel");

/// The labels kept in `db`, by row from 0 ("" for none); an empty list when none were ever kept.
/// Returns false with `error` set when the label table cannot be read.
bool readLabels(QSqlDatabase &db, int rows, QStringList &labels, QString &error);

/// Stores the labels of rows `first` onwards inside the caller's transaction; an empty label
/// removes the row's. A file that never held a label gets no label table for empty labels.
QString storeLabels(QSqlDatabase &db, const QStringList &labels, int first = 0);

} // namespace ChannelRows
