/*
 * Drives one radio on one port through a read or a write, and ends with one succeed() or fail().
 * start() opens the port either directly or on a pool thread that hands the link back to the job's
 * thread through a queued call. portOpened() then builds the readiness poll and the two transfers.
 * A write is handed to a WriteSession, which reports back through writeEnded(); a read waits for
 * readiness under m_readyLimit and then reads. Interrupts, port failures and timeouts all end in
 * fail(), and m_done turns every later succeed or fail into a no-op, so finished is emitted once.
 */
#include "cli/portjob.h"

#include "core/channels/channelsetdiff.h"
#include "core/channels/channeltext.h"
#include "core/files/writelog.h"
#include "core/radio/readinesspoll.h"
#include "core/radio/readtransfer.h"
#include "core/radio/writereport.h"
#include "core/radio/writetransfer.h"
#include "core/serial/porttable.h"
#include "core/serial/seriallink.h"

#include <QThreadPool>

namespace {

// Up to three significant digits: 3000 gives "3", 2500 gives "2.5" and 1234 gives "1.23".
QString seconds(int milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'g', 3);
}

/// One line per port on standard error: the message's lines joined as clauses.
QString oneLine(const QString &text)
{
    // Empty parts are dropped, so "a\n\nb\n" becomes "a: b".
    return text.split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(": "));
}

// The link gets a one-entry port table holding only devicePath, so FirstPort names that path. The
// link is returned even when opening failed, and the caller checks isOpen().
std::unique_ptr<SerialLink> openLink(const QString &devicePath)
{
    auto link = std::make_unique<SerialLink>(PortTable({devicePath}));
    link->setPortNumber(PortTable::FirstPort);
    link->setShownName(devicePath);
    link->open();
    return link;
}

} // namespace

// The single-shot ready limit fires at most once per start, and its timeout fails the job.
PortJob::PortJob(Plan plan, QObject *parent)
    : QObject(parent)
    , m_plan(std::move(plan))
{
    m_readyLimit.setSingleShot(true);
    connect(&m_readyLimit, &QTimer::timeout, this, &PortJob::readyTimedOut);
}

// The fourth pattern, with %4, is the form used for channels that carry a label.
QStringList PortJob::changeLines(const ChannelSetDiff::Result &diff, const QStringList &labels)
{
    return WriteReport::lines(diff, QStringLiteral("squelch: %1 → %2"), QStringLiteral("channel %1: %2 → %3"), labels,
                              QStringLiteral("channel %1 (%4): %2 → %3"));
}

// m_port is a member and is destroyed only after this body has run, so the objects deleted here
// still find their port alive.
PortJob::~PortJob()
{
    // The session, the transfers and the poll hold on to the port: they go first.
    delete m_session;
    delete m_write;
    delete m_read;
    delete m_poll;
}

void PortJob::start(QThreadPool *openers)
{
    if (m_running || m_done)
        return; // running already, or interrupted before its turn
    m_running = true;
    if (!openers) {
        // Without a pool, the open blocks the calling thread until the port is open or has failed.
        portOpened(openLink(m_plan.devicePath));
        return;
    }
    // Opening a port takes its lock file, which is synced to disk: milliseconds each, so many
    // ports open side by side, off the event thread, and each job goes on as soon as its own is open.
    m_opening = true;
    // The link is created on a pool thread, so it is moved to the job's thread from there; only
    // the thread an object lives in can move it.
    openers->start([job = this, devicePath = m_plan.devicePath, home = thread()] {
        std::unique_ptr<SerialLink> link = openLink(devicePath);
        link->moveToThread(home);
        // The job waits for its port (it does not finish while opening), so it is still there.
        QMetaObject::invokeMethod(job, [job, opened = link.release()] { job->portOpened(std::unique_ptr<SerialLink>(opened)); },
                                  Qt::QueuedConnection);
    });
}

void PortJob::portOpened(std::unique_ptr<SerialLink> link)
{
    m_opening = false;
    m_port = std::move(link);
    m_port->setTrace(m_plan.trace);
    // An interrupt that came while the port was opening is carried out here: the port is closed, a
    // write logs Cancelled, and nothing is sent or read.
    if (m_interruptedWhileOpening) {
        m_port->close();
        logUnstarted(WriteLogEntry::Outcome::Cancelled);
        fail(interruptedBeforeStart());
        return;
    }
    // The explanation from explainOpenFault is preferred, and the raw open error text is used when
    // it gives none.
    if (!m_port->isOpen()) {
        const QString why = m_port->explainOpenFault(PortAccess::Language::English);
        logUnstarted(WriteLogEntry::Outcome::Failed);
        fail(QStringLiteral("cannot open %1: %2").arg(m_plan.devicePath, why.isEmpty() ? m_port->openErrorText() : why));
        return;
    }
    // These three hold a reference to *m_port, which is why the destructor deletes them before the
    // port goes.
    m_poll = new ReadinessPoll(*m_port);
    // The transfers get no poll to restart: between steps this job or the session asks the radio.
    m_write = new WriteTransfer(*m_port, m_pacing, nullptr);
    m_read = new ReadTransfer(*m_port, m_arming, nullptr);
    // After the transfers, so that a port dying mid-transfer is told in their words.
    connect(m_port.get(), &SerialLink::failed, this, &PortJob::portFailed);

    // A write returns here, because the session does its own waiting for the radio, its reads and
    // its writes.
    if (m_plan.task == Task::Write) {
        startWrite();
        return;
    }
    // These signals are connected only for a read; on a write the session owns the poll and the
    // read transfer.
    connect(m_poll, &ReadinessPoll::radioReady, this, &PortJob::radioReady);
    connect(m_read, &ReadTransfer::progress, this, [this](int frame, int total) { emit progress(stageName(), frame, total); });
    connect(m_read, &ReadTransfer::finished, this, &PortJob::readFinished);
    connect(m_read, &ReadTransfer::failed, this, &PortJob::readFailed);
    waitForRadio();
}

void PortJob::interrupt()
{
    if (m_done)
        return;
    // The job never started, so its port was never opened; for a real write the log still gets a
    // Cancelled line.
    if (!m_running) {
        logUnstarted(WriteLogEntry::Outcome::Cancelled);
        fail(interruptedBeforeStart());
        return;
    }
    if (m_opening) {
        m_interruptedWhileOpening = true; // told when the port is open
        return;
    }
    if (m_session && m_session->isRunning()) {
        m_session->interrupt(); // its end is told by writeEnded()
        return;
    }
    // The only case left is a plain read that is waiting or running, so the port is open and
    // m_read exists.
    m_read->abandon();
    fail(QStringLiteral("interrupted, nothing read"));
}

void PortJob::logUnstarted(WriteLogEntry::Outcome outcome)
{
    // Only a real write leaves a log line; reads and dry runs return without one.
    if (m_plan.task != Task::Write || m_plan.dryRun)
        return;
    WriteLogEntry entry;
    entry.program = QStringLiteral("qz300-cli");
    entry.port = m_plan.portName;
    entry.device = m_plan.devicePath;
    entry.outcome = outcome;
    // The warning is kept for logWarning(), which returns it when there is no session.
    m_logWarning = WriteLog::append(entry);
}

QString PortJob::interruptedBeforeStart() const
{
    return m_plan.task == Task::Write ? QStringLiteral("interrupted before the port was opened, nothing sent")
                                      : QStringLiteral("interrupted before the port was opened, nothing read");
}

void PortJob::waitForRadio()
{
    // The limit starts before the poll, so a ready answer can never arrive while the timer is
    // still inactive.
    m_readyLimit.start(m_plan.readyTimeoutMs);
    m_poll->start();
}

void PortJob::radioReady()
{
    // Only the first ready signal while the limit runs starts the read; a signal after the
    // timeout, or a repeat, is ignored.
    if (!m_readyLimit.isActive())
        return;
    m_readyLimit.stop();
    m_read->start();
}

QString PortJob::noAnswer(const QString &when) const
{
    // With 3000 ms and an empty when, the text is: radio not ready: no answer to "C" within 3 s.
    return QStringLiteral("radio not ready%1: no answer to \"C\" within %2 s").arg(when, seconds(m_plan.readyTimeoutMs));
}

void PortJob::readyTimedOut()
{
    fail(noAnswer(QString()));
}

void PortJob::portFailed(const QString &reason)
{
    if (m_done)
        return;
    // The reason is kept for writeEnded(), which puts it ahead of whatever outcome the interrupted
    // session reports.
    if (m_session && m_session->isRunning()) {
        // Between transfers (waiting for the radio) nothing else sees the port go.
        m_portFailure = reason;
        m_session->interrupt();
        return;
    }
    fail(QStringLiteral("%1 failed: the port failed: %2").arg(stageName(), reason));
}

void PortJob::readFinished()
{
    m_readSet = m_read->radioSet();
    // With no output path the set stays in m_readSet, where the caller picks it up through
    // readSet().
    if (!m_plan.outputPath.isEmpty()) {
        const QString error = ChannelSheet::save(m_plan.outputPath, ChannelText::fromRadio(m_readSet), m_plan.outputFormat);
        if (!error.isEmpty()) {
            fail(QStringLiteral("read 16 channels but cannot save them: %1").arg(error));
            return;
        }
        succeed(QStringLiteral("read 16 channels into %1").arg(m_plan.outputPath));
        return;
    }
    succeed(QStringLiteral("read 16 channels"));
}

void PortJob::readFailed(const QString &message)
{
    fail(QStringLiteral("read failed: %1").arg(oneLine(message)));
}

void PortJob::startWrite()
{
    // The job answers the session's questions itself, through the private WriteSession::Answers
    // overrides.
    m_session = new WriteSession(*m_poll, *m_read, *m_write, *this);
    connect(m_session, &WriteSession::progress, this, [this](int frame, int total) { emit progress(stageName(), frame, total); });
    connect(m_session, &WriteSession::finished, this, &PortJob::writeEnded);
    WriteSession::Plan plan;
    plan.set = m_plan.toWrite;
    // A backup is read first only when a backup path was given.
    plan.backup = !m_plan.backupPath.isEmpty();
    plan.verify = m_plan.verify;
    plan.dryRun = m_plan.dryRun;
    plan.readyWaitMs = m_plan.readyTimeoutMs;
    plan.log.program = QStringLiteral("qz300-cli");
    plan.log.port = m_plan.portName;
    plan.log.device = m_plan.devicePath;
    plan.log.labels = m_plan.labels;
    m_session->start(plan);
}

// Called by the session with the radio's old set; the returned text is the save's error, which the
// session gets as the answer.
QString PortJob::keepBackup(const RadioSet &old)
{
    return ChannelSheet::save(m_plan.backupPath, ChannelText::fromRadio(old), m_plan.backupFormat);
}

void PortJob::writeEnded()
{
    // When both sets exist, the read-back after the write overwrites the earlier read, so
    // readSet() tells what the radio holds last.
    const WriteSession &session = *m_session;
    if (session.radioBefore())
        m_readSet = *session.radioBefore();
    if (session.radioAfter())
        m_readSet = *session.radioAfter();
    const ChannelSetDiff::Result &diff = session.differences();
    const QString problem = oneLine(session.problem());
    // A recorded port failure takes precedence over any outcome the session reports.
    if (!m_portFailure.isEmpty()) {
        fail(QStringLiteral("%1 failed: the port failed: %2").arg(stageName(), m_portFailure));
        return;
    }
    switch (session.outcome()) {
    case WriteSession::Outcome::Verified:
        succeed(QStringLiteral("wrote 16 channels, verified"));
        return;
    case WriteSession::Outcome::VerifyFailed:
        // Verify differences use the "wrote X, radio holds Y" wording instead of the old → new
        // wording.
        m_differences = WriteReport::lines(diff, QStringLiteral("squelch: wrote %1, radio holds %2"),
                                           QStringLiteral("channel %1: wrote %2, radio holds %3"), m_plan.labels,
                                           QStringLiteral("channel %1 (%4): wrote %2, radio holds %3"));
        fail(QStringLiteral("verify failed: the radio does not hold what was written (%1 differences)").arg(m_differences.size()));
        return;
    case WriteSession::Outcome::Written:
        // Written with verify requested means the read-back did not complete, so the job fails
        // even though the set was sent.
        if (m_plan.verify) {
            fail(QStringLiteral("verify failed, the set was written but not read back: %1").arg(problem));
            return;
        }
        succeed(m_plan.backupPath.isEmpty() ? QStringLiteral("wrote 16 channels")
                                            : QStringLiteral("wrote 16 channels, old set saved in %1").arg(m_plan.backupPath));
        return;
    case WriteSession::Outcome::Interrupted:
        // For example, with framesSent() at 5 the message reads "after 5 of 16 channels".
        fail(QStringLiteral("interrupted during the write after %1 of 16 channels, the radio holds an incomplete set")
                 .arg(session.framesSent()));
        return;
    case WriteSession::Outcome::Failed:
        // A refusal sends nothing; in a dry run only a read took place; any other failure may have
        // left the radio part-written.
        if (session.stop() == WriteSession::Stop::Refused)
            fail(QStringLiteral("write refused: %1").arg(problem));
        else if (m_plan.dryRun)
            fail(QStringLiteral("read failed: %1").arg(problem));
        else
            fail(QStringLiteral("write failed, the radio may hold an incomplete set: %1").arg(problem));
        return;
    case WriteSession::Outcome::Cancelled:
        switch (session.stop()) {
        case WriteSession::Stop::NoAnswer:
            fail(noAnswer(QString()));
            return;
        case WriteSession::Stop::OldSetNotRead:
            fail(QStringLiteral("backup failed: %1").arg(problem));
            return;
        case WriteSession::Stop::BackupNotKept:
            // The radio's old set must be safe before it is overwritten.
            fail(QStringLiteral("backup not saved, nothing written: %1").arg(problem));
            return;
        default:
            fail(QStringLiteral("interrupted before the write, nothing sent"));
            return;
        }
    case WriteSession::Outcome::Previewed:
        // The count in the message is the number of change lines, not the number of diff entries.
        m_changes = changeLines(diff, m_plan.labels);
        succeed(diff.isEmpty() ? QStringLiteral("dry run: the radio holds this set already, nothing sent")
                               : QStringLiteral("dry run: %1 changes, nothing sent").arg(m_changes.size()));
        return;
    case WriteSession::Outcome::None:
        fail(QStringLiteral("write ended without an outcome"));
        return;
    }
}

// Before any session exists the stage is always "read". In a write, the step that reads the old
// set is called "read" in a dry run and "backup" otherwise.
QString PortJob::stageName() const
{
    if (!m_session)
        return QStringLiteral("read");
    const QString before = m_plan.dryRun ? QStringLiteral("read") : QStringLiteral("backup");
    switch (m_session->step()) {
    case WriteSession::Step::AwaitingRadio:
        // While waiting for the radio, the stage is the one that comes next: the first read if the
        // plan reads first, otherwise the write.
        return m_session->plan().readsFirst() ? before : QStringLiteral("write");
    case WriteSession::Step::ReadingBefore:
        return before;
    case WriteSession::Step::AwaitingRadioAfter:
    case WriteSession::Step::ReadingBack:
        return QStringLiteral("verify");
    default:
        return QStringLiteral("write");
    }
}

// The first end wins; a later succeed or fail does not change the outcome.
void PortJob::succeed(const QString &outcome)
{
    if (m_done)
        return;
    m_succeeded = true;
    m_outcome = outcome;
    finish();
}

void PortJob::fail(const QString &reason)
{
    if (m_done)
        return;
    m_succeeded = false;
    m_outcome = reason;
    finish();
}

// Timers, the poll and the port are stopped before finished is emitted, so listeners see a job
// that has nothing left running. The objects themselves are freed only by the destructor.
void PortJob::finish()
{
    m_done = true;
    m_readyLimit.stop();
    m_pacing.stop();
    m_arming.stop();
    if (m_poll)
        m_poll->stop();
    if (m_port)
        m_port->close();
    emit finished();
}
