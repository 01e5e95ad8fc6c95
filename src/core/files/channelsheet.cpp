/*
 * Reads and writes a channel set (a squelch level, the channel records and, in some layouts,
 * labels) as a channel file, a CSV sheet, a JSON document or a CHIRP sheet, and checks each one on
 * the way in. Readers go through parse or load, which pick a format and hand CHIRP text to
 * ChirpSheet. Other formats are read here, and each row passes through checkRow, which ChirpSheet
 * also uses. A channel file is first read by ChannelFile and then checked as a whole by checkSet.
 * Writers go through compose, and saveComposed writes the bytes through OutputTarget. Every
 * message is a SheetText built with an English and a translated form.
 */
#include "core/files/channelsheet.h"

#include "core/channels/channelrule.h"
#include "core/channels/channeltext.h"
#include "core/channels/frequencytext.h"
#include "core/files/chirpsheet.h"
#include "core/files/csvrecords.h"
#include "core/files/outputtarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace ChannelSheet {

namespace {

// JSON keys, shared by the reader and the writer. SquelchKey is also the first field of a CSV
// sheet, and LabelKey is also its optional fifth header; both are matched ignoring case.
const QString SquelchKey = QStringLiteral("squelch");
const QString ChannelsKey = QStringLiteral("channels");
const QString ChannelKey = QStringLiteral("channel");
const QString ReceiveKey = QStringLiteral("receive_mhz");
const QString TransmitKey = QStringLiteral("transmit_mhz");
const QString ShiftKey = QStringLiteral("shift");
const QString LabelKey = QStringLiteral("label");
// The order of a CSV row. checkRow's cell index 0 to 2 (receive, transmit, shift) sits one column
// to the right of this list, in CSV fields 1 to 3.
const QStringList CsvHeader = {QStringLiteral("channel"), QStringLiteral("receive MHz"), QStringLiteral("transmit MHz"),
                               QStringLiteral("shift")};
/// The header of a sheet with labels: the label column follows the four others.
const QStringList LabelledCsvHeader = CsvHeader + QStringList{LabelKey};

// The bounds come from Frequency, and the quoted text is trimmed and shortened by excerpt before
// it is shown.
SheetText outOfRange(const QString &text)
{
    return SheetText::of("%1 MHz is outside %2 to %3 MHz", QT_TRANSLATE_NOOP("SheetMessages", "%1 MHz 超出 %2 到 %3 MHz 的范围"))
        .arg(CsvRecords::excerpt(FrequencyText::trimmed(text)))
        .arg(Frequency::LowestMegahertz)
        .arg(Frequency::HighestMegahertz);
}

// The column is checkRow's cell index, not a sheet column: 0 receive, 1 transmit, 2 shift. Each
// caller turns it into its own column or key.
RowCheck refuse(int column, const SheetText &error)
{
    RowCheck check;
    check.column = column;
    check.error = error;
    return check;
}

// A null value is checked and quoted as the word Null rather than as an empty cell, so a message
// can show it.
QString text(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("Null") : value.toString();
}

// Line and column are both one-based, and the prefix goes before the message.
SheetText at(int line, int column, const SheetText &message)
{
    return SheetText::of("line %1, column %2: ", QT_TRANSLATE_NOOP("SheetMessages", "第 %1 行第 %2 列：")).arg(line).arg(column) + message;
}

SheetText atLine(int line, const SheetText &message)
{
    return SheetText::of("line %1: ", QT_TRANSLATE_NOOP("SheetMessages", "第 %1 行：")).arg(line) + message;
}

SheetText notFrequency(const QString &text)
{
    return SheetText::of("\"%1\" is not a frequency in MHz", QT_TRANSLATE_NOOP("SheetMessages", "“%1”不是以 MHz 为单位的频率")).arg(CsvRecords::excerpt(text));
}

/// Why a frequency text was refused.
SheetText frequencyRefusal(const FrequencyText::Reading &reading, const QString &text)
{
    // Only an OutOfRange refusal names the range. Every other refusal reads as "not a frequency".
    return reading.refusal == FrequencyText::Refusal::OutOfRange ? outOfRange(text) : notFrequency(text);
}

SheetText notShift(const QString &text)
{
    return SheetText::of("shift \"%1\" is not on or off", QT_TRANSLATE_NOOP("SheetMessages", "频差“%1”不是 on 或 off")).arg(CsvRecords::excerpt(text));
}

// Item numbers follow the channel file's order. checkSet gives the squelch item 1 and each channel
// three items after it.
SheetText itemOf(int item, int channel, const SheetText &message)
{
    return SheetText::of("item %1 (channel %2): ", QT_TRANSLATE_NOOP("SheetMessages", "第 %1 项（信道 %2）：")).arg(item).arg(channel) + message;
}

// A line-driven state machine: one squelch line, then one header, then any number of rows. The
// first problem ends the read, so an error result never holds a partial set.
Result parseCsv(const QString &content)
{
    Result result;
    result.format = Format::Csv;
    // The separator is taken from the content once, so the header and every row are split the same
    // way.
    const QChar separator = CsvRecords::separatorOf(content);
    CsvRecords::Reader reader(content, separator);
    // A quoted field left open anywhere is the first thing said, before what the rows hold.
    const auto failAt = [&](const SheetText &error) {
        const int unclosed = reader.drain();
        result.fail(unclosed > 0 ? atLine(unclosed, SheetText::of("a quoted field is not closed", QT_TRANSLATE_NOOP("SheetMessages", "引号括起的字段没有结束")))
                                 : error);
        return result;
    };

    enum class Expect { Squelch, Header, Rows } expect = Expect::Squelch;
    // Indexed by channel number minus 1. An empty optional means no row has named that channel
    // yet. lineOfChannel keeps each channel's first line for the duplicate message, with 0 for a
    // channel never seen.
    QList<std::optional<ChannelRecord>> channels(ChannelCount);
    QList<int> lineOfChannel(ChannelCount, 0);
    QStringList labels(ChannelCount);
    // Starts at the four columns of CsvHeader and becomes five once a header with a label column
    // has been read.
    qsizetype columnCount = CsvHeader.size();
    bool labelled = false;
    CsvRecords::Record record;
    // One field more than a row has: enough to count the columns of any row.
    while (reader.next(record, columnCount + 1)) {
        const int line = record.line;
        switch (expect) {
        case Expect::Squelch: {
            // The squelch line must hold exactly two fields, the first one "squelch" in any case.
            if (record.columns(2) != 2 || record.field(0).compare(SquelchKey, Qt::CaseInsensitive) != 0)
                return failAt(atLine(line, SheetText::of("expected \"squelch,<level 0 to 9>\"", QT_TRANSLATE_NOOP("SheetMessages", "应为“squelch,<静噪级别 0 到 9>”"))));
            const QString given = record.field(1).toString();
            // checkedSquelch returns the text trimmed, so a field " 5 " is stored as "5".
            const std::optional<QString> level = checkedSquelch(given);
            if (!level) {
                return failAt(at(line, 2, SheetText::of("squelch level \"%1\" is not a digit 0 to 9", QT_TRANSLATE_NOOP("SheetMessages", "静噪级别“%1”不是 0 到 9 的数字"))
                                              .arg(CsvRecords::excerpt(given))));
            }
            result.set.squelch = *level;
            expect = Expect::Header;
            break;
        }
        // The header is labelled only when a fifth field reads "label". Its first four fields are
        // still compared one by one below, so a labelled header with a wrong name still fails at
        // that column.
        case Expect::Header:
            // A fifth column named "label" holds the channels' labels.
            labelled = record.columns(columnCount + 1) == columnCount + 1
                && record.field(columnCount).compare(LabelKey, Qt::CaseInsensitive) == 0;
            if (labelled)
                columnCount = LabelledCsvHeader.size();
            else if (record.columns(columnCount) != columnCount)
                return failAt(atLine(line, SheetText::of("expected the header \"%1\"", QT_TRANSLATE_NOOP("SheetMessages", "应为表头“%1”")).arg(CsvHeader.join(u','))));
            for (int column = 0; column < CsvHeader.size(); ++column) {
                if (record.field(column).compare(CsvHeader.at(column), Qt::CaseInsensitive) != 0)
                    return failAt(at(line, column + 1, SheetText::of("expected \"%1\"", QT_TRANSLATE_NOOP("SheetMessages", "应为“%1”")).arg(CsvHeader.at(column))));
            }
            expect = Expect::Rows;
            break;
        case Expect::Rows: {
            // A labelled sheet takes a row of 4 or 5 fields, and any other count fails. For
            // example, 3 fields fail and so do 6, since found can exceed columnCount.
            const qsizetype found = record.columns(columnCount);
            // A spreadsheet may leave out the empty label at a row's end.
            if (labelled && (found < CsvHeader.size() || found > columnCount))
                return failAt(atLine(line, SheetText::of("expected 5 columns, found %1", QT_TRANSLATE_NOOP("SheetMessages", "应为 5 列，实有 %1 列")).arg(found)));
            if (!labelled && found != columnCount)
                return failAt(atLine(line, SheetText::of("expected 4 columns, found %1", QT_TRANSLATE_NOOP("SheetMessages", "应为 4 列，实有 %1 列")).arg(found)));
            bool ok = false;
            // A field that is no integer, or a number outside 1 to ChannelCount, is refused in
            // column 1.
            const int number = record.field(0).toInt(&ok);
            if (!ok || number < 1 || number > ChannelCount) {
                return failAt(at(line, 1, SheetText::of("channel \"%1\" is not 1 to %2", QT_TRANSLATE_NOOP("SheetMessages", "信道“%1”不在 1 到 %2 之间"))
                                              .arg(CsvRecords::excerpt(record.field(0)))
                                              .arg(ChannelCount)));
            }
            // A second row for the same channel is refused and names the line where that channel
            // first appeared.
            if (channels.at(number - 1)) {
                return failAt(at(line, 1,
                                 SheetText::of("channel %1 again (first on line %2)", QT_TRANSLATE_NOOP("SheetMessages", "信道 %1 重复（首次在第 %2 行）"))
                                     .arg(number)
                                     .arg(lineOfChannel.at(number - 1))));
            }
            // check.column + 2 turns a cell index into a one-based sheet column. A bad receive
            // (index 0) is reported in column 2, a bad shift (index 2) in column 4.
            const RowCheck check = checkRow(record.field(1).toString(), record.field(2).toString(), record.field(3).toString());
            if (!check.ok())
                return failAt(at(line, check.column + 2, check.error));
            channels[number - 1] = check.record;
            lineOfChannel[number - 1] = line;
            if (labelled)
                labels[number - 1] = record.field(CsvHeader.size()).toString();
            break;
        }
        }
    }
    // The reader stops at an unclosed quote without returning a record. The check comes first, so
    // it wins over the messages about missing parts below.
    if (reader.errorLine() > 0) {
        result.fail(atLine(reader.errorLine(), SheetText::of("a quoted field is not closed", QT_TRANSLATE_NOOP("SheetMessages", "引号括起的字段没有结束"))));
        return result;
    }
    // The line after the last one read is where the missing squelch line or header was expected.
    if (expect != Expect::Rows) {
        result.fail(atLine(reader.lastLine() + 1, expect == Expect::Squelch ? SheetText::of("no squelch line", QT_TRANSLATE_NOOP("SheetMessages", "没有静噪行"))
                                                                            : SheetText::of("no header", QT_TRANSLATE_NOOP("SheetMessages", "没有表头"))));
        return result;
    }
    // A header with no rows fails here. The set is then filled in channel order, and each channel
    // without a row gets a null receive value and emptyText in its other fields.
    if (std::none_of(lineOfChannel.cbegin(), lineOfChannel.cend(), [](int line) { return line > 0; })) {
        result.fail(atLine(reader.lastLine() + 1, SheetText::of("a header and no channel rows", QT_TRANSLATE_NOOP("SheetMessages", "只有表头，没有信道行"))));
        return result;
    }
    // A list of only the used channels: the channels it leaves out are empty.
    for (const std::optional<ChannelRecord> &channel : std::as_const(channels))
        result.set.channels << channel.value_or(ChannelRecord{QVariant(), emptyText(), emptyText(), emptyText()});
    // Labels are set only for a labelled sheet. For a sheet without one, set.labels keeps its
    // default.
    if (labelled)
        result.set.labels = labels;
    return result;
}

/// A JSON value as cell text: a string as it is, a number in plain decimals, null or absent as empty.
std::optional<QString> jsonCell(const QJsonValue &value)
{
    // Absent and null read as an empty cell. Booleans, arrays and objects give nullopt, which
    // callers report as "expected a text or a number".
    if (value.isUndefined() || value.isNull())
        return QString();
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return std::nullopt;
}

// The offset is the parser's byte offset. Each newline before it starts a new line at column 1,
// and every other byte adds one column.
SheetText jsonLineColumn(QByteArrayView bytes, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return SheetText::of("line %1, column %2", QT_TRANSLATE_NOOP("SheetMessages", "第 %1 行第 %2 列")).arg(line).arg(column);
}

Result parseJson(QByteArrayView bytes)
{
    Result result;
    result.format = Format::Json;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.fail(jsonLineColumn(bytes, parseError.offset) + SheetText::of(": ", QT_TRANSLATE_NOOP("SheetMessages", "：")) + SheetText::same(parseError.errorString()));
        return result;
    }
    if (!document.isObject()) {
        result.fail(SheetText::of("expected an object with \"squelch\" and \"channels\"", QT_TRANSLATE_NOOP("SheetMessages", "应为含有“squelch”和“channels”的对象")));
        return result;
    }
    const QJsonObject root = document.object();
    // The squelch may be a string or a number. For example, 5 becomes "5" through jsonCell before
    // it is checked.
    const std::optional<QString> squelchText = jsonCell(root.value(SquelchKey));
    const std::optional<QString> level = squelchText ? checkedSquelch(*squelchText) : std::nullopt;
    if (!level) {
        result.fail(SheetText::of("squelch: not a digit 0 to 9", QT_TRANSLATE_NOOP("SheetMessages", "squelch：不是 0 到 9 的数字")));
        return result;
    }
    const QJsonValue list = root.value(ChannelsKey);
    // Exactly ChannelCount entries, each with a number from 1 to ChannelCount and none repeated,
    // means every channel is filled once. The loop at the end depends on this when it dereferences
    // each optional.
    if (!list.isArray() || list.toArray().size() != ChannelCount) {
        result.fail(SheetText::of("channels: expected a list of %1 channels", QT_TRANSLATE_NOOP("SheetMessages", "channels：应为 %1 个信道的列表")).arg(ChannelCount));
        return result;
    }
    QList<std::optional<ChannelRecord>> channels(ChannelCount);
    QStringList labels(ChannelCount);
    bool labelled = false;
    const QJsonArray array = list.toArray();
    for (int index = 0; index < array.size(); ++index) {
        const QString where = QStringLiteral("channels[%1]").arg(index);
        // An entry that is no object reads as an empty object. Its channel then reads 0 and fails
        // the range check.
        const QJsonObject entry = array.at(index).toObject();
        // A missing or non-whole channel number falls back to 0, which the range check refuses.
        // For example, 2.5 is refused.
        const int number = entry.value(ChannelKey).toInt(0);
        if (number < 1 || number > ChannelCount) {
            result.fail(SheetText::of("%1.channel: not 1 to %2", QT_TRANSLATE_NOOP("SheetMessages", "%1.channel：不在 1 到 %2 之间")).arg(where).arg(ChannelCount));
            return result;
        }
        if (channels.at(number - 1)) {
            result.fail(SheetText::of("%1.channel: channel %2 again", QT_TRANSLATE_NOOP("SheetMessages", "%1.channel：信道 %2 重复")).arg(where).arg(number));
            return result;
        }
        // The order matches checkRow's cell index, so keys.at(check.column) names the key that
        // failed.
        const QStringList keys = {ReceiveKey, TransmitKey, ShiftKey};
        QStringList cells;
        for (const QString &key : keys) {
            const std::optional<QString> cell = jsonCell(entry.value(key));
            if (!cell) {
                result.fail(SheetText::of("%1.%2: expected a text or a number", QT_TRANSLATE_NOOP("SheetMessages", "%1.%2：应为文本或数字")).arg(where, key));
                return result;
            }
            cells << *cell;
        }
        const RowCheck check = checkRow(cells.at(0), cells.at(1), cells.at(2));
        if (!check.ok()) {
            result.fail(SheetText::of("%1.%2 (channel %3): ", QT_TRANSLATE_NOOP("SheetMessages", "%1.%2（信道 %3）：")).arg(where, keys.at(check.column)).arg(number)
                        + check.error);
            return result;
        }
        channels[number - 1] = check.record;
        // A label may be a string or null, and null is stored as an empty label. One entry with
        // the key makes the whole set labelled.
        if (entry.contains(LabelKey)) {
            const QJsonValue label = entry.value(LabelKey);
            if (!label.isString() && !label.isNull()) {
                result.fail(SheetText::of("%1.label: expected a text", QT_TRANSLATE_NOOP("SheetMessages", "%1.label：应为文本")).arg(where));
                return result;
            }
            labels[number - 1] = label.toString();
            labelled = true;
        }
    }
    result.set.squelch = *level;
    if (labelled)
        result.set.labels = labels;
    for (const std::optional<ChannelRecord> &record : std::as_const(channels))
        result.set.channels << *record;
    return result;
}

QByteArray composeCsv(const ChannelSet &set)
{
    // The label column only when a channel has a label: a sheet without one reads as before.
    const bool labelled = set.anyLabel();
    // The squelch is written as stored. Frequencies and shifts are written unquoted, while labels
    // go through CsvRecords::quoted.
    QByteArray out = "squelch," + set.squelch.toUtf8() + '\n';
    out += (labelled ? LabelledCsvHeader : CsvHeader).join(u',').toUtf8() + '\n';
    for (int row = 0; row < set.channels.size(); ++row) {
        const ChannelRecord &record = set.channels.at(row);
        // The channel number is the row's place plus one, which parseCsv's range and duplicate
        // checks accept on reading.
        out += QByteArray::number(row + 1) + ',' + record.rf.toString().toUtf8() + ',' + record.tf.toString().toUtf8() + ','
            + record.bt.toString().toUtf8();
        if (labelled)
            out += ',' + CsvRecords::quoted(set.labels.value(row)).toUtf8();
        out += '\n';
    }
    return out;
}

QByteArray composeJson(const ChannelSet &set)
{
    QJsonArray channels;
    for (int row = 0; row < set.channels.size(); ++row) {
        const ChannelRecord &record = set.channels.at(row);
        QJsonObject channel{{ChannelKey, row + 1},
                            {ReceiveKey, record.rf.toString()},
                            {TransmitKey, record.tf.toString()},
                            {ShiftKey, record.bt.toString()}};
        // As in the CSV sheet, either every entry carries a label key or none does.
        if (set.anyLabel())
            channel.insert(LabelKey, set.labels.value(row));
        channels.append(channel);
    }
    // The squelch is written as a string, and jsonCell reads it back trimmed.
    return QJsonDocument(QJsonObject{{SquelchKey, set.squelch}, {ChannelsKey, channels}}).toJson(QJsonDocument::Indented);
}

/// A CSV sheet's text; in the Csv format a CHIRP header chooses the CHIRP layout.
Result parseSheet(const QString &text, Format format, const ReadOptions &options)
{
    // Our CSV header names "receive MHz", not "Frequency", so only a sheet with a Frequency column
    // in its first non-blank line goes to the CHIRP reader.
    if (format == Format::Chirp || ChirpSheet::hasChirpHeader(text))
        return ChirpSheet::parse(text, options);
    return parseCsv(text);
}

} // namespace

// Matching ignores case and surrounding spaces. "chan" and "channel" both name the channel file,
// and any other name gives nullopt.
std::optional<Format> formatNamed(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == u"chan" || lower == u"channel")
        return Format::Channel;
    if (lower == u"csv")
        return Format::Csv;
    if (lower == u"json")
        return Format::Json;
    if (lower == u"chirp")
        return Format::Chirp;
    return std::nullopt;
}

// Only the suffix counts, and CHIRP is never chosen here. A CHIRP .csv is read as Csv and
// recognised by its header in parseSheet.
Format formatOfPath(const QString &path)
{
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return Format::Csv;
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        return Format::Json;
    return Format::Channel;
}

// The checks run shift, then receive, then transmit. A row bad in several cells reports the first
// of these.
RowCheck checkRow(const QString &receiveCell, const QString &transmitCell, const QString &shiftCell)
{
    const std::optional<QString> shiftText = ChannelRule::shiftText(shiftCell);
    if (!shiftText)
        return refuse(2, notShift(shiftCell));
    const FrequencyText::Reading receive = FrequencyText::read(receiveCell);
    if (!receive.ok())
        return refuse(0, frequencyRefusal(receive, receiveCell));
    const FrequencyText::Reading transmit = FrequencyText::read(transmitCell);
    if (!transmit.ok())
        return refuse(1, frequencyRefusal(transmit, transmitCell));
    // The row as the radio holds it, never cut to the raster: a sheet keeps what a radio had. A
    // radio may hold a transmit frequency or the shift flag without a receive frequency too.
    RowCheck check;
    // The shift is true only when shiftText has given "on".
    check.record = ChannelText::recordOf({receive.frequency, transmit.frequency, *shiftText == u"on"});
    return check;
}

std::optional<QString> checkedSquelch(const QString &text)
{
    // ChannelText::readSquelch decides whether the level is valid. This function only trims what
    // it accepts.
    if (!ChannelText::readSquelch(text))
        return std::nullopt;
    return text.trimmed();
}

// Checks a set read from a channel file with the same readers the sheets use, and numbers each
// failure by item. Item 1 is the squelch, and row r's shift is item 4 + 3r, for example item 7 for
// channel 2.
Result checkSet(const ChannelSet &set)
{
    Result result;
    const std::optional<QString> level = checkedSquelch(set.squelch);
    if (!level) {
        result.fail(SheetText::of("item 1: squelch level \"%1\" is not a digit 0 to 9", QT_TRANSLATE_NOOP("SheetMessages", "第 1 项：静噪级别“%1”不是 0 到 9 的数字"))
                        .arg(CsvRecords::excerpt(set.squelch)));
        return result;
    }
    // Checked, never changed: the set is the one the window opens from the same file.
    for (int row = 0; row < set.channels.size(); ++row) {
        const ChannelRecord &record = set.channels.at(row);
        for (const int field : {ChannelField::Rf, ChannelField::Tf}) {
            const QVariant &value = field == ChannelField::Rf ? record.rf : record.tf;
            const FrequencyText::Reading reading = FrequencyText::read(text(value));
            if (!reading.ok()) {
                result.fail(itemOf(1 + 3 * row + field, row + 1, frequencyRefusal(reading, text(value))));
                return result;
            }
        }
        if (!ChannelRule::shiftText(text(record.bt))) {
            result.fail(itemOf(4 + 3 * row, row + 1, notShift(text(record.bt))));
            return result;
        }
    }
    result.set = set;
    result.set.squelch = *level;
    return result;
}

Result parse(QByteArrayView bytes, Format format, const ReadOptions &options)
{
    switch (format) {
    case Format::Csv:
    case Format::Chirp:
        return parseSheet(CsvRecords::textOf(bytes), format, options);
    case Format::Json:
        return parseJson(bytes);
    case Format::Channel:
        break;
    }
    const ChannelFile::ReadResult read = ChannelFile::parse(bytes);
    if (read.error != ChannelFile::ReadError::None) {
        Result result;
        if (read.error == ChannelFile::ReadError::NotFrequency) {
            // Reverses checkSet's numbering. Item 7 gives channel (7 - 2) / 3 + 1 = 2, and since
            // (7 - 1) % 3 is 0 it is a shift. Item 5 gives channel 2 and a frequency.
            const int channel = (read.item - 2) / 3 + 1;
            result.fail(itemOf(read.item, channel, (read.item - 1) % 3 == 0 ? notShift(read.detail) : notFrequency(read.detail)));
        } else {
            result.fail(read.error == ChannelFile::ReadError::NotText
                            ? SheetText::of("not a text file", QT_TRANSLATE_NOOP("SheetMessages", "不是文本文件"))
                            : SheetText::of("fewer than %1 items", QT_TRANSLATE_NOOP("SheetMessages", "少于 %1 项")).arg(ChannelFile::ItemCount));
        }
        return result;
    }
    // A channel file that parsed still goes through checkSet, so its squelch is trimmed and every
    // record is checked.
    return checkSet(read.set);
}

Result load(const QString &path, Format format, const ReadOptions &options)
{
    Result result;
    // Prefixes the path to the error that fail has just set. Each early return goes through here,
    // so the path is added once.
    const auto failed = [&](const SheetText &error) {
        result.fail(error);
        result.error = QStringLiteral("%1: %2").arg(path, result.error);
        return result;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(SheetText::same(file.errorString()));
    QByteArray bytes;
    // readWhole enforces MaxFileBytes, and shifting by 20 turns bytes into MiB for the message.
    // For example, a limit of 1048576 bytes shows as 1.
    const ChannelFile::ReadError error = ChannelFile::readWhole(file, bytes);
    if (error == ChannelFile::ReadError::TooLarge)
        return failed(SheetText::of("larger than %1 MiB; not read", QT_TRANSLATE_NOOP("SheetMessages", "大于 %1 MiB，未读取")).arg(ChannelFile::MaxFileBytes >> 20));
    if (error != ChannelFile::ReadError::None)
        return failed(SheetText::same(file.errorString()));
    // Csv and Chirp are decoded here instead of through parse, so the byte buffer can be released
    // before parsing.
    if (format == Format::Csv || format == Format::Chirp) {
        // The bytes go as soon as they are text: a big sheet is held once, not twice.
        const QString text = CsvRecords::textOf(bytes);
        bytes = QByteArray();
        result = parseSheet(text, format, options);
    } else {
        result = parse(bytes, format, options);
    }
    // Parser errors and warnings carry no path, so the path is added to each of them here.
    if (!result.ok())
        result.error = QStringLiteral("%1: %2").arg(path, result.error);
    for (QString &warning : result.warnings)
        warning = QStringLiteral("%1: %2").arg(path, warning);
    return result;
}

Result load(const QString &path, const ReadOptions &options)
{
    // The format comes from the path's suffix, as formatOfPath decides it.
    return load(path, formatOfPath(path), options);
}

// CHIRP is returned whole from ChirpSheet, with its own errors and warnings. The other formats
// build their bytes here.
Composed compose(const ChannelSet &set, Format format)
{
    Composed composed;
    switch (format) {
    case Format::Csv:
        composed.bytes = composeCsv(set);
        break;
    case Format::Json:
        composed.bytes = composeJson(set);
        break;
    case Format::Chirp:
        return ChirpSheet::compose(set);
    case Format::Channel: {
        const ChannelFile::WriteResult written = ChannelFile::compose(set.squelch, set.channels);
        if (written.error == ChannelFile::WriteError::SeparatorInValue)
            composed.fail(SheetText::of("the value \"%1\" holds a comma or a line end", QT_TRANSLATE_NOOP("SheetMessages", "值“%1”含有逗号或换行")).arg(CsvRecords::excerpt(written.detail)));
        else if (written.error != ChannelFile::WriteError::None)
            composed.fail(SheetText::of("not %1 channels", QT_TRANSLATE_NOOP("SheetMessages", "不是 %1 个信道")).arg(ChannelCount));
        else
            composed.bytes = written.bytes;
        // Labels are warned about only when the file was composed. A failed compose reports just
        // its error.
        if (composed.ok() && set.anyLabel())
            composed.warn(SheetText::of("the labels are not written: a channel file has no place for them; CSV, JSON and CHIRP sheets keep them",
                                        QT_TRANSLATE_NOOP("SheetMessages", "名称未写入：信道文件没有它们的位置；CSV、JSON 和 CHIRP 表格保留名称")));
        break;
    }
    }
    return composed;
}

// When warnings is null, the warnings are dropped. The returned string is empty when saveComposed
// succeeded.
QString save(const QString &path, const ChannelSet &set, Format format, QStringList *warnings)
{
    const Composed saved = saveComposed(path, set, format);
    if (warnings)
        *warnings = saved.warnings;
    return saved.error;
}

// The bytes are written only when composing succeeded. OutputTarget's message is passed on as both
// error and shownError, while a compose error gets the path added. The bytes are cleared before
// returning either way.
Composed saveComposed(const QString &path, const ChannelSet &set, Format format)
{
    Composed composed = compose(set, format);
    if (composed.ok()) {
        const QString error = OutputTarget::write(path, composed.bytes);
        composed.error = error;
        composed.shownError = error;
    } else {
        composed.error = QStringLiteral("%1: %2").arg(path, composed.error);
    }
    composed.bytes.clear();
    return composed;
}

} // namespace ChannelSheet
