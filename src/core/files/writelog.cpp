/*
 * Turns write-log entries into single compact JSON lines, appends them to the log file, and parses
 * lines back into entries. lineOf and entryOf mirror each other: outcomes go through outcomeName
 * and outcomeNamed, and sets go through setValue and readSet, which demands exactly the shape
 * setValue writes. readNewestFirst maps the file, walks it from its end and hands batches of
 * numbered lines to a callback. WriteLogLoader runs that read on a one-thread pool and posts each
 * batch back to its own thread. A fresh shared atomic flag per start lets stop() cancel a read,
 * and stop() waits for the thread to finish.
 */
#include "core/files/writelog.h"

#include "core/channels/channeltext.h"
#include "core/channels/frequencytext.h"
#include "core/files/systemerror.h"
#include "core/files/workingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These are the names the log stores; outcomeNamed finds an outcome by comparing against each of
// them, so both directions share one list.
QString outcomeName(WriteLogEntry::Outcome outcome)
{
    switch (outcome) {
    case WriteLogEntry::Outcome::Verified:
        return QStringLiteral("verified");
    case WriteLogEntry::Outcome::VerifyFailed:
        return QStringLiteral("verify-failed");
    case WriteLogEntry::Outcome::Written:
        return QStringLiteral("written");
    case WriteLogEntry::Outcome::Interrupted:
        return QStringLiteral("interrupted");
    case WriteLogEntry::Outcome::Failed:
        return QStringLiteral("failed");
    case WriteLogEntry::Outcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

QJsonValue frequency(const std::optional<Frequency> &value)
{
    return value ? QJsonValue(FrequencyText::format(*value)) : QJsonValue::Null;
}

// The result is null for no set; otherwise the squelch is stored as a string and there are
// ChannelCount channel objects numbered from 1, each side holding frequency text or null.
QJsonValue setValue(const std::optional<RadioSet> &set)
{
    if (!set)
        return QJsonValue::Null;
    QJsonArray channels;
    for (int k = 0; k < ChannelCount; ++k) {
        const RadioChannel &channel = set->channels.at(k);
        channels.append(QJsonObject{{QStringLiteral("channel"), k + 1},
                                    {QStringLiteral("receive_mhz"), frequency(channel.receive)},
                                    {QStringLiteral("transmit_mhz"), frequency(channel.transmit)},
                                    {QStringLiteral("shift"), channel.shift ? QStringLiteral("on") : QStringLiteral("off")}});
    }
    return QJsonObject{{QStringLiteral("squelch"), QString::number(set->squelch)}, {QStringLiteral("channels"), channels}};
}

// A missing or non-string "outcome" turns into an empty name, which matches no outcome, so the
// line reads as unreadable.
std::optional<WriteLogEntry::Outcome> outcomeNamed(const QString &name)
{
    for (const auto outcome : {WriteLogEntry::Outcome::Verified, WriteLogEntry::Outcome::VerifyFailed, WriteLogEntry::Outcome::Written,
                               WriteLogEntry::Outcome::Interrupted, WriteLogEntry::Outcome::Failed, WriteLogEntry::Outcome::Cancelled}) {
        if (outcomeName(outcome) == name)
            return outcome;
    }
    return std::nullopt;
}

/// A frequency of a set: null for none, else the text the log writes.
bool readFrequencyValue(const QJsonValue &value, std::optional<Frequency> *frequency)
{
    // Only an explicit null means no frequency; a missing key is undefined rather than null and is
    // not a string, so a channel without "receive_mhz" fails.
    if (value.isNull()) {
        frequency->reset();
        return true;
    }
    if (!value.isString())
        return false;
    const FrequencyText::Reading reading = FrequencyText::read(value.toString());
    if (!reading.ok())
        return false;
    *frequency = reading.frequency;
    return true;
}

/// A set of a line: null for none; false when it is there but cannot be read.
bool readSet(const QJsonValue &value, std::optional<RadioSet> *set)
{
    // Unlike a frequency, a missing "before" or "after" counts as no set, the same as null.
    if (value.isNull() || value.isUndefined()) {
        set->reset();
        return true;
    }
    // toObject on a non-object gives an empty object, and toString on a non-string gives empty
    // text; the type checks on the next condition still reject both.
    const QJsonObject object = value.toObject();
    const std::optional<int> squelch = ChannelText::readSquelch(object.value(QStringLiteral("squelch")).toString());
    const QJsonArray channels = object.value(QStringLiteral("channels")).toArray();
    if (!value.isObject() || !object.value(QStringLiteral("squelch")).isString() || !squelch || channels.size() != ChannelCount)
        return false;
    RadioSet read;
    read.squelch = *squelch;
    for (int k = 0; k < ChannelCount; ++k) {
        const QJsonObject channel = channels.at(k).toObject();
        const QString shift = channel.value(QStringLiteral("shift")).toString();
        // Channels must appear in order 1..ChannelCount; a missing "channel" reads as 0 and fails.
        if (channel.value(QStringLiteral("channel")).toInt() != k + 1 || (shift != u"on" && shift != u"off")
            || !readFrequencyValue(channel.value(QStringLiteral("receive_mhz")), &read.channels[k].receive)
            || !readFrequencyValue(channel.value(QStringLiteral("transmit_mhz")), &read.channels[k].transmit))
            return false;
        read.channels[k].shift = shift == u"on";
    }
    *set = read;
    return true;
}

/// The labels of a line: none when it has none; false when they are there but cannot be read.
bool readLabels(const QJsonValue &value, QStringList *labels)
{
    // The list is cleared first, so an absent value and a failed read both leave no labels.
    labels->clear();
    if (value.isUndefined() || value.isNull())
        return true;
    const QJsonArray array = value.toArray();
    // Exactly ChannelCount labels are required, matching lineOf, which always pads to that count.
    if (!value.isArray() || array.size() != ChannelCount)
        return false;
    for (const QJsonValue &label : array) {
        if (!label.isString())
            return false;
        labels->append(label.toString());
    }
    return true;
}

/// The start of an unreadable line, enough to find it in the file.
QString unreadableText(QByteArrayView line)
{
    // The limit counts bytes: a 200-byte line shows its first 120 bytes, trimmed, followed by an
    // ellipsis.
    constexpr qsizetype Shown = 120;
    QString text = QString::fromUtf8(line.first(std::min(line.size(), Shown))).trimmed();
    if (line.size() > Shown)
        text += QStringLiteral("…");
    return text;
}

// The file is truncated back to `size`; append ignores the result and relies on its newline check
// on the next append instead.
bool cutBack(int fd, off_t size)
{
    return ::ftruncate(fd, size) == 0;
}

} // namespace

namespace WriteLog {

QString path()
{
    return QDir(WorkingFolder::desktopDataFolder()).filePath(QStringLiteral("write-log.jsonl"));
}

QByteArray lineOf(const WriteLogEntry &entry)
{
    // Converting to a fixed offset from UTC makes the ISO text carry that offset, so the time
    // reads back as the same moment.
    QJsonObject line{{QStringLiteral("time"), entry.time.toOffsetFromUtc(entry.time.offsetFromUtc()).toString(Qt::ISODate)},
                           {QStringLiteral("program"), entry.program},
                           {QStringLiteral("port"), entry.port},
                           {QStringLiteral("device"), entry.device},
                           {QStringLiteral("usb"), entry.usb ? QJsonValue(*entry.usb) : QJsonValue::Null},
                           {QStringLiteral("before"), setValue(entry.before)},
                           {QStringLiteral("after"), setValue(entry.after)},
                           {QStringLiteral("outcome"), outcomeName(entry.outcome)}};
    // Labels only when the set had some, so that a line without them reads as lines always did.
    const bool anyLabel = std::any_of(entry.labels.cbegin(), entry.labels.cend(), [](const QString &label) { return !label.isEmpty(); });
    if (anyLabel) {
        QJsonArray labels;
        // value(k) gives "" past the list's end, so the array always has ChannelCount entries.
        for (int k = 0; k < ChannelCount; ++k)
            labels.append(entry.labels.value(k));
        line.insert(QStringLiteral("labels"), labels);
    }
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

QString append(const WriteLogEntry &entry)
{
    const QString file = path();
    // If the data folder cannot be created, nothing is attempted and the warning names that
    // folder.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return QCoreApplication::translate("WriteLog", "写入记录无法保存：无法创建文件夹 %1").arg(QFileInfo(file).absolutePath());
    auto cannotSave = [&file](int errorNumber) {
        return QCoreApplication::translate("WriteLog", "写入记录无法保存：%1：%2").arg(file, SystemError::describe(errorNumber));
    };
    const auto notAFile = [&file] { return QCoreApplication::translate("WriteLog", "写入记录无法保存：%1 不是普通文件").arg(file); };
    const QByteArray name = QFile::encodeName(file);
    // A FIFO or a device in the log's place would hold the program on open or on write.
    struct stat status{};
    // Non-regular files are refused before opening. O_NONBLOCK keeps a FIFO that appears between
    // this stat and the open from blocking, and the fstat below checks what was actually opened.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notAFile();
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return cannotSave(errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notAFile();
    }
    // oldSize is the length a failed line is cut back to.
    const off_t oldSize = status.st_size;
    // A line cut short before (a full disk, an editor) must not swallow this one.
    char last = '\n';
    // If the last byte cannot be read, it is taken to be a newline, so no separator is added.
    if (oldSize > 0 && ::pread(fd, &last, 1, oldSize - 1) != 1)
        last = '\n';
    QByteArray line = lineOf(entry) + '\n';
    // For example, a file ending in "...}" with no newline gets "\n" in front of the new line.
    if (last != '\n')
        line.prepend('\n');
    // One write, so that another program appending at the same time cannot land inside the line;
    // only a short one is followed by another, to learn the reason.
    int problem = 0;
    // An interrupted write is retried, and a write of 0 bytes counts as a full disk, so the loop
    // always ends.
    for (qsizetype done = 0; done < line.size() && problem == 0;) {
        const ssize_t written = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            problem = ENOSPC;
        else if (errno != EINTR)
            problem = errno;
    }
    // A failed line is taken back whole; should that fail too, the next append starts on a new line.
    if (problem != 0)
        cutBack(fd, oldSize);
    // A close error is reported only when nothing failed before it, so the first reason wins.
    if (::close(fd) != 0 && problem == 0)
        problem = errno;
    return problem == 0 ? QString() : cannotSave(problem);
}

std::optional<WriteLogEntry> entryOf(QByteArrayView line)
{
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &parsing);
    // Only whole JSON objects are read; anything else is returned as unreadable.
    if (parsing.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    WriteLogEntry entry;
    const std::optional<WriteLogEntry::Outcome> outcome = outcomeNamed(object.value(QStringLiteral("outcome")).toString());
    entry.time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
    // Time, outcome and a string port are required. Program and device fall back to empty text,
    // and usb is set only when it is a string.
    if (!outcome || !entry.time.isValid() || !object.value(QStringLiteral("port")).isString())
        return std::nullopt;
    entry.outcome = *outcome;
    entry.program = object.value(QStringLiteral("program")).toString();
    entry.port = object.value(QStringLiteral("port")).toString();
    entry.device = object.value(QStringLiteral("device")).toString();
    if (const QJsonValue usb = object.value(QStringLiteral("usb")); usb.isString())
        entry.usb = usb.toString();
    if (!readSet(object.value(QStringLiteral("before")), &entry.before) || !readSet(object.value(QStringLiteral("after")), &entry.after)
        || !readLabels(object.value(QStringLiteral("labels")), &entry.labels))
        return std::nullopt;
    return entry;
}

QString readNewestFirst(const QString &file, qsizetype batchSize, const std::function<bool(QList<WriteLogLine>)> &take)
{
    QFile log(file);
    if (!log.exists())
        return QString();
    const auto cannotRead = [&file, &log] {
        return QCoreApplication::translate("WriteLog", "写入记录无法读取：%1：%2").arg(file, log.errorString());
    };
    // A FIFO or a device in the log's place would hold the reader.
    if (!QFileInfo(file).isFile())
        return QCoreApplication::translate("WriteLog", "写入记录无法读取：%1 不是普通文件").arg(file);
    if (!log.open(QIODevice::ReadOnly))
        return cannotRead();
    // An empty file returns here, before mapping, so a zero-length map is never requested.
    if (log.size() == 0)
        return QString();
    // Mapped, the file is walked from its end without a copy; the numbers come from one count first.
    const uchar *mapped = log.map(0, log.size());
    if (!mapped)
        return cannotRead();
    const QByteArrayView bytes(reinterpret_cast<const char *>(mapped), log.size());
    // Numbers come from the newline count, plus one when the last line has no newline: both
    // "a\nb\n" and "a\nb" give 2. Lines are then numbered downward from the end.
    qint64 number = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    QList<WriteLogLine> batch;
    qsizetype end = bytes.size();
    // A trailing newline is stepped over so it does not produce an empty last line.
    if (bytes.endsWith('\n'))
        --end;
    // `end` is the exclusive end of the current line. For "a\nb\n", end goes 3, which yields "b"
    // as number 2, then 1, which yields "a" as number 1, then -1, which stops the loop.
    while (end >= 0) {
        const qsizetype start = end == 0 ? 0 : bytes.lastIndexOf('\n', end - 1) + 1;
        const QByteArrayView line = bytes.sliced(start, end - start);
        // Blank lines are skipped but still counted, so each number matches the line's place in
        // the file.
        if (!line.trimmed().isEmpty()) {
            WriteLogLine read;
            read.number = number;
            read.entry = entryOf(line);
            if (!read.entry)
                read.unreadable = unreadableText(line);
            batch.append(std::move(read));
            // std::exchange leaves the batch empty for the next lines; when take returns false,
            // reading stops with no error.
            if (batch.size() >= batchSize && !take(std::exchange(batch, {})))
                return QString();
        }
        --number;
        end = start - 1;
    }
    // The final, partial batch is handed over too, and its result no longer matters.
    if (!batch.isEmpty())
        take(std::move(batch));
    return QString();
}

} // namespace WriteLog

WriteLogLoader::WriteLogLoader(QObject *parent)
    : QObject(parent)
{
    // Because the pool has one thread and start() calls stop() first, at most one read runs at a
    // time.
    m_thread.setMaxThreadCount(1);
}

WriteLogLoader::~WriteLogLoader()
{
    stop();
}

void WriteLogLoader::stop()
{
    // m_stopped is null until the first start.
    if (m_stopped)
        m_stopped->store(true);
    // The reader posts to this object: it must be done before the object goes.
    m_thread.waitForDone();
    m_running = false;
}

void WriteLogLoader::start(const QString &file)
{
    stop();
    // Each start gets a new flag. The old read's queued calls hold the old flag, which stop set to
    // true, so their batches and finished signal are dropped after a restart.
    m_stopped = std::make_shared<std::atomic_bool>(false);
    m_running = true;
    m_thread.start([this, file, stopped = m_stopped] {
        const QString error = WriteLog::readNewestFirst(file, BatchSize, [this, &stopped](QList<WriteLogLine> lines) {
            if (stopped->load())
                return false;
            // The flag is checked again on this object's thread, since stop may come between
            // posting a batch and delivering it.
            QMetaObject::invokeMethod(this, [this, stopped, lines = std::move(lines)] {
                if (!stopped->load())
                    emit linesRead(lines);
            }, Qt::QueuedConnection);
            return !stopped->load();
        });
        // A stopped read emits no finished signal. m_running is cleared here, on the object's
        // thread, only for a read that ran to its end.
        QMetaObject::invokeMethod(this, [this, stopped, error] {
            if (stopped->load())
                return;
            m_running = false;
            emit finished(error);
        }, Qt::QueuedConnection);
    });
}
