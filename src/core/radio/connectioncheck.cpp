/*
 * Checks each target port in steps recorded in the order device, access, other programs, opening,
 * radio ready and read. A port's first steps run straight through in start(). A ReadinessPoll then
 * waits under a time limit for the radio's "C", an arming timer sends the read command, and quiet
 * and limit timers end the read, which ReadAnswer::analyse judges from the shared LineTrace. When
 * a port stops early, the remaining steps are added as not run, and its end is reported to
 * ConnectionCheck through the event loop. ConnectionCheck numbers the steps, runs ports side by
 * side or one after another, and emits finished once every port has ended.
 */
#include "core/radio/connectioncheck.h"

#include "core/radio/channelframe.h"
#include "core/radio/readinesspoll.h"
#include "core/radio/readtransfer.h"
#include "core/serial/linetrace.h"

#include <QPointer>

// A port is good only with exactly StepCount steps, all Passed, so a port cut short is not good
// even without a Problem step.
bool PortCheck::isGood() const
{
    if (steps.size() != ConnectionCheck::StepCount)
        return false;
    for (const CheckStep &step : steps) {
        if (step.verdict != CheckStep::Verdict::Passed)
            return false;
    }
    return true;
}

// Returns a pointer into steps, valid only while the list is unchanged; nullptr if no step is a
// Problem.
const CheckStep *PortCheck::firstProblem() const
{
    for (const CheckStep &step : steps) {
        if (step.verdict == CheckStep::Verdict::Problem)
            return &step;
    }
    return nullptr;
}

namespace {

/// The bursts of one device from `fromMs` on.
QList<LineTrace::Burst> burstsOf(const LineTrace &trace, const QString &device, double fromMs)
{
    // Takes a copy of all bursts and keeps this device's bursts from fromMs on, in trace order.
    QList<LineTrace::Burst> found;
    const QList<LineTrace::Burst> all = trace.bursts();
    for (const LineTrace::Burst &burst : all) {
        if (burst.device == device && burst.ms >= fromMs)
            found.append(burst);
    }
    return found;
}

} // namespace

/// One port's steps, on a line and with timers of its own, so that ports can be checked at once.
class ConnectionCheckPort : public QObject
{
public:
    // All four timers are single-shot. The quiet timer and the read limit both end the read,
    // whichever fires first, and the arming timer begins it. The quiet timer is precise so that
    // short silence gaps are not stretched by coarse timer slack.
    ConnectionCheckPort(ConnectionCheck &check, int index)
        : m_check(check)
        , m_index(index)
        , m_target(check.m_targets.at(index))
    {
        m_readyLimit.setSingleShot(true);
        connect(&m_readyLimit, &QTimer::timeout, this, &ConnectionCheckPort::readinessTimedOut);
        m_quiet.setSingleShot(true);
        m_quiet.setTimerType(Qt::PreciseTimer);
        connect(&m_quiet, &QTimer::timeout, this, &ConnectionCheckPort::readEnded);
        m_readLimit.setSingleShot(true);
        connect(&m_readLimit, &QTimer::timeout, this, &ConnectionCheckPort::readEnded);
        m_arming.setSingleShot(true);
        connect(&m_arming, &QTimer::timeout, this, &ConnectionCheckPort::startRead);
    }

    // m_link is destroyed after this body runs, so deleting the poll here removes it while the
    // link it refers to still exists.
    ~ConnectionCheckPort() override
    {
        // The poll holds on to the link: it goes first.
        delete m_poll;
    }

    void start();
    /// Ends the port now; the steps not run are added as such.
    void stop();
    bool isDone() const { return m_done; }

private:
    void addStep(CheckStep step) { m_check.addStep(m_index, step); }
    // Pads the port's result with default steps until it holds StepCount of them.
    void skipRest();
    void readinessAnswered();
    void readinessTimedOut();
    void startRead();
    void readArrived();
    void readEnded();
    void portFailed(const QString &reason);
    /// The line went quiet or failed: whether the device itself went away meanwhile.
    bool deviceGone() const;
    CheckStep goneStep() const;
    void endPort();

    // m_stepStartMs is the trace time at which the current timed step began. It is the lower bound
    // for burstsOf and the base for goneStep's ms. m_reading is true only from startRead to
    // readEnded, so the read step is added once even when both read timers or a failure end it.
    ConnectionCheck &m_check;
    const int m_index;
    const ConnectionCheck::Target m_target;
    LineTrace &trace() const { return *m_check.m_trace; }
    std::unique_ptr<SerialLink> m_link;
    ReadinessPoll *m_poll = nullptr;
    QTimer m_readyLimit;
    QTimer m_quiet;
    QTimer m_readLimit;
    QTimer m_arming;
    double m_stepStartMs = 0;
    int m_received = 0;
    bool m_reading = false;
    bool m_done = false;
};

void ConnectionCheckPort::skipRest()
{
    while (m_check.m_results.at(m_index).steps.size() < ConnectionCheck::StepCount)
        addStep(CheckStep{});
}

// The device, access, other-programs and opening steps run at once. A missing device or a failed
// open ends the port there, and so does lacking access, but only after the holders have been
// inspected. A successful open starts the readiness poll under m_readyLimit.
void ConnectionCheckPort::start()
{
    using Finding = CheckStep::Finding;
    using Verdict = CheckStep::Verdict;
    CheckStep device;
    device.device = DeviceFacts::of(m_target.devicePath);
    switch (device.device.presence) {
    case DeviceFacts::Presence::Present:
        device.finding = Finding::DeviceFound;
        break;
    case DeviceFacts::Presence::NoDevice:
        device.finding = Finding::NoDevice;
        break;
    case DeviceFacts::Presence::Missing:
        device.finding = Finding::DeviceMissing;
        break;
    case DeviceFacts::Presence::LinkToNowhere:
        device.finding = Finding::LinkToNowhere;
        break;
    case DeviceFacts::Presence::NotADevice:
        device.finding = Finding::NotADevice;
        break;
    }
    // Only a found device passes; every other presence is a Problem.
    device.verdict = device.finding == Finding::DeviceFound ? Verdict::Passed : Verdict::Problem;
    const DeviceFacts facts = device.device;
    addStep(device);
    if (device.verdict != Verdict::Passed) {
        skipRest();
        endPort();
        return;
    }

    CheckStep access;
    access.device = facts;
    // A user who may not open the port is told either that the login predates the group or that it
    // is not in the group.
    access.finding = facts.mayOpen ? Finding::MayOpen : facts.groupNotActiveYet ? Finding::GroupNotActiveYet : Finding::NotInGroup;
    access.verdict = facts.mayOpen ? Verdict::Passed : Verdict::Problem;
    addStep(access);

    CheckStep others;
    others.holders = PortHolders::inspect(facts.node);
    // A live lock wins over the list of openers. A lock whose process has ended, on its own, gives
    // StaleLock, which still passes.
    if (others.holders.lock && others.holders.lock->alive)
        others.finding = Finding::LockedByProcess;
    else if (!others.holders.openBy.isEmpty())
        others.finding = Finding::OpenElsewhere;
    else
        others.finding = others.holders.lock ? Finding::StaleLock : Finding::NoOtherProgram;
    others.verdict = others.finding == Finding::LockedByProcess || others.finding == Finding::OpenElsewhere ? Verdict::Problem : Verdict::Passed;
    addStep(others);
    // Access decides whether to go on, not the holders: a held port is still opened so that the
    // open fault can be recorded.
    if (!facts.mayOpen) {
        skipRest();
        endPort();
        return;
    }

    CheckStep opening;
    opening.device = facts;
    opening.holders = others.holders;
    // The link gets a one-entry table with the target as its first port, which setPortNumber then
    // selects. The shared trace records what it sends and receives.
    m_link = std::make_unique<SerialLink>(PortTable({m_target.devicePath}));
    m_link->setPortNumber(PortTable::FirstPort);
    m_link->setTrace(m_check.m_trace);
    // The fault, error text and open facts are kept so that finding and remedy can explain the
    // failure.
    if (!m_link->open()) {
        opening.finding = Finding::OpenFailed;
        opening.verdict = Verdict::Problem;
        opening.openFault = m_link->openFault();
        opening.openError = m_link->openErrorText();
        opening.openFacts = m_link->openFacts();
        addStep(opening);
        skipRest();
        endPort();
        return;
    }
    opening.finding = Finding::Opened;
    opening.verdict = Verdict::Passed;
    addStep(opening);

    connect(m_link.get(), &SerialLink::readyRead, this, &ConnectionCheckPort::readArrived);
    connect(m_link.get(), &SerialLink::failed, this, &ConnectionCheckPort::portFailed);
    m_poll = new ReadinessPoll(*m_link);
    connect(m_poll, &ReadinessPoll::radioReady, this, &ConnectionCheckPort::readinessAnswered);
    // The step start is taken before the poll begins, so the first "C" sent falls inside the
    // bursts searched later.
    m_stepStartMs = trace().elapsedMs();
    m_readyLimit.start(m_check.m_readyTimeoutMs);
    m_poll->start();
}

// Re-reads the device; any presence other than Present counts as gone.
bool ConnectionCheckPort::deviceGone() const
{
    return DeviceFacts::of(m_target.devicePath).presence != DeviceFacts::Presence::Present;
}

// The ms is the time since the current step began.
CheckStep ConnectionCheckPort::goneStep() const
{
    CheckStep gone;
    gone.finding = CheckStep::Finding::DeviceGone;
    gone.verdict = CheckStep::Verdict::Problem;
    gone.devicePath = m_target.devicePath;
    gone.ms = trace().elapsedMs() - m_stepStartMs;
    return gone;
}

// Does nothing once the readiness limit has stopped, e.g. after a timeout or after the port ended.
void ConnectionCheckPort::readinessAnswered()
{
    if (!m_readyLimit.isActive())
        return;
    m_readyLimit.stop();
    // From the first "C" sent to the burst that brought one back.
    double sentAt = -1;
    // Measures from the first Sent burst since the step began to the first later Received burst
    // holding a 'C'. For example, "C" sent at 1000 ms and one back at 1042 ms gives 42 ms. With no
    // Sent burst it measures from the step start, and with no such reply it uses now.
    double answeredAt = trace().elapsedMs();
    for (const LineTrace::Burst &burst : burstsOf(trace(), m_link->devicePath(), m_stepStartMs)) {
        if (burst.direction == LineTrace::Direction::Sent && sentAt < 0)
            sentAt = burst.ms;
        else if (burst.direction == LineTrace::Direction::Received && sentAt >= 0 && burst.bytes.contains('C')) {
            answeredAt = burst.ms;
            break;
        }
    }
    CheckStep ready;
    ready.finding = CheckStep::Finding::RadioReady;
    ready.verdict = CheckStep::Verdict::Passed;
    ready.ms = answeredAt - (sentAt < 0 ? m_stepStartMs : sentAt);
    addStep(ready);
    // As the window's read does: the command goes out one arming tick after the click.
    m_arming.start(ReadTransfer::ArmIntervalMs);
}

// Also reached from portFailed. Unless the device went away, it counts every byte received since
// the step began: any bytes give OtherCharacters, none gives NoAnswer.
void ConnectionCheckPort::readinessTimedOut()
{
    m_readyLimit.stop();
    if (m_poll)
        m_poll->stop();
    if (deviceGone()) {
        addStep(goneStep());
        skipRest();
        endPort();
        return;
    }
    CheckStep ready;
    ready.verdict = CheckStep::Verdict::Problem;
    ready.ms = m_check.m_readyTimeoutMs;
    for (const LineTrace::Burst &burst : burstsOf(trace(), m_link->devicePath(), m_stepStartMs)) {
        if (burst.direction == LineTrace::Direction::Received)
            ready.characters += int(burst.bytes.size());
    }
    ready.finding = ready.characters > 0 ? CheckStep::Finding::OtherCharacters : CheckStep::Finding::NoAnswer;
    addStep(ready);
    skipRest();
    endPort();
}

// With no open link, readEnded still runs, because m_reading is set, and judges what the trace
// already holds.
void ConnectionCheckPort::startRead()
{
    if (!m_link || !m_link->isOpen()) {
        m_reading = true;
        readEnded();
        return;
    }
    // Stale input is dropped and the step start is reset so that the analysis sees only bursts
    // from the read command on.
    m_link->discardInput();
    m_received = 0;
    m_reading = true;
    m_stepStartMs = trace().elapsedMs();
    m_link->send(QByteArray(1, ChannelFrame::ReadCommand));
    // The quiet timer restarts on each arrival; the read limit caps the whole read.
    m_quiet.start(ConnectionCheck::SilenceLimitMs);
    m_readLimit.start(ConnectionCheck::ReadLimitMs);
}

// Outside a read, input is taken away only while the poll is not running, since the poll consumes
// input itself while running.
void ConnectionCheckPort::readArrived()
{
    if (!m_reading) {
        // Between the steps nothing reads; what arrives is in the trace.
        if (m_link && m_poll && !m_poll->isRunning())
            m_link->takeInput();
        return;
    }
    m_received += int(m_link->takeInput().size());
    // More than twice the expected answer length ends the read at once instead of waiting for
    // silence.
    if (m_received > 2 * ReadAnswer::AnswerLength) {
        readEnded();
        return;
    }
    // Once a full answer has arrived, only LingerMs is waited for stray characters; before that,
    // the longer silence limit applies.
    m_quiet.start(m_received >= ReadAnswer::AnswerLength ? ConnectionCheck::LingerMs : ConnectionCheck::SilenceLimitMs);
}

// The read is judged from every burst of this device since the command went out, and the analysis
// result is mapped one to one onto the step's finding.
void ConnectionCheckPort::readEnded()
{
    if (!m_reading)
        return;
    m_reading = false;
    m_quiet.stop();
    m_readLimit.stop();
    CheckStep read;
    read.answer = ReadAnswer::analyse(m_stepStartMs, burstsOf(trace(), m_link ? m_link->devicePath() : m_target.devicePath, m_stepStartMs));
    using Finding = CheckStep::Finding;
    switch (read.answer.finding) {
    case ReadAnswer::Finding::Complete:
        read.finding = Finding::ReadWell;
        break;
    case ReadAnswer::Finding::Silent:
        read.finding = Finding::ReadSilent;
        break;
    case ReadAnswer::Finding::EchoOnly:
        read.finding = Finding::EchoOnly;
        break;
    case ReadAnswer::Finding::EchoThenAnswer:
        read.finding = Finding::EchoThenAnswer;
        break;
    case ReadAnswer::Finding::Stopped:
        read.finding = Finding::Stopped;
        break;
    case ReadAnswer::Finding::Noise:
        read.finding = Finding::Noise;
        break;
    case ReadAnswer::Finding::NotAChannel:
        read.finding = Finding::NotAChannel;
        break;
    }
    read.verdict = read.finding == Finding::ReadWell ? CheckStep::Verdict::Passed : CheckStep::Verdict::Problem;
    // An answer cut short by a device that went away is no fault of the radio's.
    if (read.finding != Finding::ReadWell && deviceGone())
        read = goneStep();
    addStep(read);
    endPort();
}

// What a line failure means depends on the phase: during readiness it ends as a timeout, during a
// read the read is judged as it stands, and during the arming tick it is handled below.
void ConnectionCheckPort::portFailed(const QString &)
{
    // The answer so far is judged as it stands: a pulled cable reads as silence or a stop.
    if (m_readyLimit.isActive())
        readinessTimedOut();
    else if (m_reading)
        readEnded();
    else if (!m_done) {
        // Between the steps (the arming tick before the read).
        m_arming.stop();
        if (deviceGone()) {
            addStep(goneStep());
            skipRest();
            endPort();
            return;
        }
        // The device is still there, so the read step is judged from what the trace holds since
        // the current step start.
        m_reading = true;
        readEnded();
    }
}

// Clearing m_reading first keeps a pending read timer from adding a read step after the not-run
// padding.
void ConnectionCheckPort::stop()
{
    if (m_done)
        return;
    m_reading = false;
    skipRest();
    endPort();
}

// Runs only once per port. It stops every timer and the poll and closes the link before reporting
// the end.
void ConnectionCheckPort::endPort()
{
    if (m_done)
        return;
    m_done = true;
    m_readyLimit.stop();
    m_quiet.stop();
    m_readLimit.stop();
    m_arming.stop();
    if (m_poll)
        m_poll->stop();
    if (m_link)
        m_link->close();
    // The link may be the sender of the signal that ended the port: the check goes on once that
    // is over.
    QTimer::singleShot(0, &m_check, [check = QPointer<ConnectionCheck>(&m_check), index = m_index] {
        if (check)
            check->portEnded(index);
    });
}

// A check starts with a trace of its own.
ConnectionCheck::ConnectionCheck(QObject *parent)
    : QObject(parent)
    , m_trace(std::make_shared<LineTrace>())
{
}

ConnectionCheck::~ConnectionCheck() = default;

// A null trace is replaced by a new one, so m_trace is never null.
void ConnectionCheck::setTrace(std::shared_ptr<LineTrace> trace)
{
    m_trace = trace ? std::move(trace) : std::make_shared<LineTrace>();
}

// Each port from FirstPort to LastPort that has a device becomes a target named "COM" plus its
// number, e.g. port 3 becomes "COM3"; ports without a device are skipped.
QList<ConnectionCheck::Target> ConnectionCheck::targetsOf(const PortTable &table)
{
    QList<Target> targets;
    for (int port = PortTable::FirstPort; port <= PortTable::LastPort; ++port) {
        const QString device = table.devicePath(port);
        if (!device.isEmpty())
            targets.append(Target{QStringLiteral("COM%1").arg(port), device});
    }
    return targets;
}

// Ignored while a check runs. Results are reset to one empty PortCheck per target before any port
// starts, since addStep writes into them by index. With no targets, finished is emitted at once.
void ConnectionCheck::start(const QList<Target> &targets)
{
    if (m_running)
        return;
    m_targets = targets;
    m_results.clear();
    for (const Target &target : targets)
        m_results.append(PortCheck{target.name, target.devicePath, {}});
    m_ports.clear();
    m_started = 0;
    m_ended = 0;
    m_running = true;
    if (m_targets.isEmpty()) {
        m_running = false;
        emit finished();
        return;
    }
    // Side by side, every port begins now; otherwise each when the one before has ended.
    const int count = m_sideBySide ? int(m_targets.size()) : 1;
    for (int index = 0; index < count; ++index)
        startPort(index);
}

// m_started is the count of ports begun, which assumes ports start in index order. portStarted
// goes out before start() so listeners hear of the port before its first stepDone.
void ConnectionCheck::startPort(int index)
{
    m_started = index + 1;
    m_ports.push_back(std::make_unique<ConnectionCheckPort>(*this, index));
    emit portStarted(index);
    m_ports.back()->start();
}

// Each target not yet begun gets a port that is stopped straight away, so it too is given not-run
// steps and reports its end. Then every port is stopped; ports that have already ended ignore
// this.
void ConnectionCheck::stop()
{
    if (!m_running)
        return;
    // Ports not begun yet are not run at all.
    while (m_started < m_targets.size()) {
        const int index = m_started++;
        m_ports.push_back(std::make_unique<ConnectionCheckPort>(*this, index));
        emit portStarted(index);
        m_ports.back()->stop();
    }
    for (auto &port : m_ports)
        port->stop();
}

// The kind comes from the step's position, so steps must be added in their fixed order.
void ConnectionCheck::addStep(int index, CheckStep step)
{
    PortCheck &port = m_results[index];
    step.kind = CheckStep::Kind(port.steps.size());
    port.steps.append(step);
    emit stepDone(index, step);
}

// One after another, the next port starts here. finished is emitted only when the count of ended
// ports reaches the number of targets.
void ConnectionCheck::portEnded(int index)
{
    emit portFinished(index);
    ++m_ended;
    if (!m_sideBySide && m_started < m_targets.size()) {
        startPort(m_started);
        return;
    }
    if (m_ended < m_targets.size())
        return;
    m_running = false;
    emit finished();
}
