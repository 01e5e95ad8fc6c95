// The write log: one JSON line per write to a radio, appended to write-log.jsonl in the user's
// data folder, by the window and the command line alike.
#pragma once

#include "core/channels/radiochannel.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct WriteLogEntry
{
    /// verified: read back and the same; verify-failed: read back and different; written: all
    /// frames went out, not verified; interrupted: stopped part-way through the frames; failed: the
    /// port failed or the write was refused; cancelled: nothing was sent.
    enum class Outcome { Verified, VerifyFailed, Written, Interrupted, Failed, Cancelled };

    QDateTime time = QDateTime::currentDateTime();
    QString program;              ///< "qz300" or "qz300-cli"
    QString port;                 ///< COMn or the name given
    QString device;
    std::optional<QString> usb;   ///< serial number and the like, when known
    std::optional<RadioSet> before; ///< what the radio held, when read
    std::optional<RadioSet> after;  ///< what the radio holds, when read back
    /// The labels of the set written, channels 1 to 16 ("" for none), kept on the computer only;
    /// empty when the set had none (and in lines written before labels were logged).
    QStringList labels;
    Outcome outcome = Outcome::Written;
};

/// One line of the log as read back: its entry, or its text when it cannot be read (cut short by a
/// full disk, edited by hand, or written by a later version).
struct WriteLogLine
{
    qint64 number = 0; ///< 1 for the file's first line
    std::optional<WriteLogEntry> entry;
    QString unreadable; ///< the start of the line's text when there is no entry
};

namespace WriteLog {

/// <data folder>/write-log.jsonl
QString path();

/// The entry as one line of JSON, without the line end.
QByteArray lineOf(const WriteLogEntry &entry);

/// Appends the entry; returns a warning for the user when the log cannot be written (the write
/// itself stands), else empty.
QString append(const WriteLogEntry &entry);

/// The entry of one line; none when the line is not whole JSON, names no known outcome, or holds
/// a set, a time, a frequency or labels that cannot be read. A line without labels has none.
std::optional<WriteLogEntry> entryOf(QByteArrayView line);

/// Reads the log at `path` from its end and hands its lines to `take` newest first, at most
/// `batchSize` at a time, until the first line or until `take` returns false. Empty lines are
/// skipped. Returns why the file cannot be read, or an empty text (a missing file is an empty log).
QString readNewestFirst(const QString &path, qsizetype batchSize, const std::function<bool(QList<WriteLogLine>)> &take);


} // namespace WriteLog

/// Reads the write log off the event thread: lines arrive newest first, a batch at a time, so that
/// a long log shows its latest writes at once and never holds the window.
class WriteLogLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype BatchSize = 200;

    explicit WriteLogLoader(QObject *parent = nullptr);
    /// Stops a read under way and waits for its thread (a batch at most).
    ~WriteLogLoader() override;

    /// Starts reading `path`; a read already under way is dropped first.
    void start(const QString &path = WriteLog::path());
    bool isRunning() const { return m_running; }

signals:
    /// The next lines, newer before older.
    void linesRead(const QList<WriteLogLine> &lines);
    /// The whole file has been read; `error` says why it could not be read, or is empty.
    void finished(const QString &error);

private:
    void stop();

    QThreadPool m_thread;
    std::shared_ptr<std::atomic_bool> m_stopped;
    bool m_running = false;
};
