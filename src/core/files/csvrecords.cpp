/*
 * Splits separated text into records on demand, each field a view into the text, with line counts
 * that let messages point at a cell; helpers clean the bytes first, pick the separator, quote a
 * field for writing and shorten a value for messages. Text goes through textOf first, so the
 * reader only meets LF and CR LF, then separatorOf, then repeated calls to Reader::next. The text
 * must outlive the records, and views into Record::unescaped last only until the next call refills
 * that record.
 */
#include "core/files/csvrecords.h"

namespace CsvRecords {

namespace {

constexpr qsizetype ExcerptLength = 80;

} // namespace

Reader::Reader(QStringView text, QChar separator, qsizetype from, int line)
    : m_text(text)
    , m_separator(separator)
    , m_pos(from)
    , m_line(line)
{
}

// Each pass of the outer loop reads one record from m_pos and resets the reused record; a record
// holding one empty unquoted field (a blank line) is skipped and the loop goes on.
bool Reader::next(Record &record, qsizetype keep)
{
    const qsizetype size = m_text.size();
    const QChar *const text = m_text.data();
    // Once an unclosed quote has set m_errorLine, this and every later call returns false.
    while (m_pos < size && m_errorLine == 0) {
        record.line = m_line;
        record.fields.clear();
        record.unescaped.clear();
        record.fieldCount = 0;
        record.usedCount = 0;
        record.blank = true;
        bool lastWasQuoted = false;
        bool lastEmpty = true;
        bool recordEnded = false;
        qsizetype i = m_pos;
        while (!recordEnded) {
            // One field from `start`. Nothing is copied while scanning: an unquoted field is a
            // trimmed slice; a quoted one a slice of its inside unless quotes were doubled or text
            // follows the closing quote.
            const qsizetype start = i;
            bool quoted = false;
            bool wasQuoted = false;
            bool blankSoFar = true;   // unquoted: only blanks up to here
            bool anyCharacter = false; // quoted: the value is not empty
            bool content = false;     // quoted: the value is not blanks only
            qsizetype insideStart = 0;
            qsizetype segmentStart = 0;
            qsizetype closedAt = -1;
            QString built;
            bool doubled = false;
            qsizetype end = i;
            while (true) {
                // Text that ends inside quotes is an error on the record's first line; m_pos moves
                // to the end so drain stops.
                if (i >= size) {
                    if (quoted) {
                        m_errorLine = record.line;
                        m_pos = size;
                        return false;
                    }
                    end = i;
                    recordEnded = true;
                    break;
                }
                const QChar c = text[i];
                if (quoted) {
                    // A doubled quote is copied into `built` only for kept fields; segmentStart
                    // moves past the pair. For "a""b" the copy holds a" and gets b at the close,
                    // giving a"b.
                    if (c == u'"' && i + 1 < size && text[i + 1] == u'"') {
                        if (record.fieldCount < keep) {
                            built += QStringView(text + segmentStart, i - segmentStart);
                            built += u'"';
                        }
                        doubled = true;
                        anyCharacter = content = true;
                        i += 2;
                        segmentStart = i;
                        continue;
                    }
                    if (c == u'"') {
                        quoted = false;
                        closedAt = i;
                    } else {
                        anyCharacter = true;
                        if (!c.isSpace())
                            content = true;
                        // A line end inside quotes still counts, so later records keep true line
                        // numbers.
                        if (c == u'\n')
                            ++m_line;
                    }
                    ++i;
                    continue;
                }
                // A lone CR outside quotes stays a character of the field; only LF or CR LF ends
                // the record.
                if (c == u'\n' || (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')) {
                    end = i;
                    i += c == u'\r' ? 2 : 1;
                    ++m_line;
                    recordEnded = true;
                    break;
                }
                if (c == m_separator) {
                    end = i;
                    ++i;
                    break;
                }
                // A quote opens a field only after blanks alone and only once; elsewhere it is an
                // ordinary character, and text after the closing quote counts as content.
                if (c == u'"' && blankSoFar && !wasQuoted) {
                    quoted = wasQuoted = true;
                    insideStart = segmentStart = i + 1;
                } else if (wasQuoted) {
                    anyCharacter = true;
                    if (!c.isSpace())
                        content = true;
                } else if (!c.isSpace()) {
                    blankSoFar = false;
                }
                ++i;
            }

            bool empty = true;
            // A quoted "" is empty, while "  " is not empty yet leaves the record blank.
            if (wasQuoted) {
                empty = !anyCharacter;
                if (content)
                    record.blank = false;
            } else {
                empty = blankSoFar;
                if (!blankSoFar)
                    record.blank = false;
            }
            if (record.fieldCount < keep) {
                if (!wasQuoted) {
                    record.fields << QStringView(text + start, end - start).trimmed();
                } else if (!doubled && closedAt + 1 == end) {
                    record.fields << QStringView(text + insideStart, closedAt - insideStart);
                } else {
                    // The inside (its doubled quotes undone) and whatever follows the closing quote.
                    built += QStringView(text + segmentStart, closedAt - segmentStart);
                    // What follows the closing quote is kept untrimmed: "ab" x gives ab x.
                    built += QStringView(text + closedAt + 1, end - closedAt - 1);
                    record.unescaped << built;
                    record.fields << QStringView(record.unescaped.last());
                }
            }
            ++record.fieldCount;
            // For a,,b,, fieldCount is 5 and usedCount 3.
            if (!empty)
                record.usedCount = record.fieldCount;
            lastWasQuoted = wasQuoted;
            lastEmpty = empty;
        }
        m_pos = i;
        if (record.fieldCount == 1 && lastEmpty && !lastWasQuoted)
            continue;
        // A record that ended at a line end finished on the line before `m_line`.
        m_lastLine = m_pos > 0 && text[m_pos - 1] == u'\n' ? m_line - 1 : m_line;
        return true;
    }
    return false;
}

int Reader::drain()
{
    Record record;
    // Keeping no fields means nothing is copied; only quoting and line counting are done.
    while (next(record, 0)) {
    }
    return m_errorLine;
}

QChar separatorOf(QStringView text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    bool content = false;
    // Quotes toggle, so a line end inside quotes does not end the first line; the scan stops at
    // the first line end after content. Ties go to ',': a;b,c gives ','.
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == u'\n') {
            if (content)
                break;
            continue;
        }
        if (!c.isSpace())
            content = true;
        if (c == u',')
            ++commas;
        else if (c == u';')
            ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

QString textOf(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    // Old spreadsheets end lines with a lone CR; every reader after this sees only LF. One pass
    // over the text, writing behind the reading position: a replace per line end is quadratic.
    const qsizetype size = text.size();
    QChar *data = text.data();
    // Writing in place works because `to` never passes `from`. For a\r\rb the result is a, LF, LF,
    // b; a CR LF pair gives one LF.
    qsizetype from = !text.isEmpty() && data[0] == QChar(0xFEFF) ? 1 : 0;
    qsizetype to = 0;
    for (; from < size; ++from) {
        const QChar c = data[from];
        if (c == u'\r') {
            data[to++] = u'\n';
            if (from + 1 < size && data[from + 1] == u'\n')
                ++from;
        } else {
            data[to++] = c;
        }
    }
    text.truncate(to);
    return text;
}

QString quoted(const QString &field, QChar separator)
{
    // Comparing with the trimmed field catches leading or trailing blanks, which the reader would
    // strip from an unquoted field.
    const bool plain = !field.contains(separator) && !field.contains(u'"') && !field.contains(u'\n')
        && !field.contains(u'\r') && field.trimmed() == field;
    if (plain)
        return field;
    QString inner = field;
    // a"b becomes "a""b".
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString excerpt(QStringView value)
{
    if (value.size() <= ExcerptLength)
        return value.toString();
    qsizetype length = ExcerptLength;
    // Never half a character outside the basic plane.
    if (value.at(length - 1).isHighSurrogate())
        --length;
    // At most 80 characters, 79 when a pair would be cut, then the ellipsis.
    return value.first(length).toString() + QChar(0x2026);
}

} // namespace CsvRecords
