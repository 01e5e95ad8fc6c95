/*
 * Plays the radio on a pseudo-terminal, handling each byte the program sends one at a time as it
 * arrives through a socket notifier. After 'A' it collects the 320 digits of a write into its
 * stored frames; otherwise 'C' is answered with 'C' unless the radio is busy, and '5' with the
 * stored frames. Answers go into a byte queue that a single-shot timer drains one character per
 * character time at 1200 baud, timed against a running clock so delays do not add up. An endless
 * answer skips that queue and is poured out by a one-millisecond timer instead. hangUp stops both
 * timers, drops the notifier and hangs up the terminal.
 */
#include "fakeradio.h"

#include <QSocketNotifier>

namespace {

// The radio stores the receive frequency lowered by its 21.4 MHz intermediate frequency.
constexpr qint64 ReceiveOffset10Hz = 2'140'000;
// A write that stalls this long is given up, so that the next command is heard again.
constexpr qint64 WriteStallNs = 1'000'000'000;

// The value is padded to eight digits and its two-digit pairs are written in reverse order, so
// 14507500 becomes "00755014".
QString swappedPairs(qint64 value)
{
    const QString digits = QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0'));
    return digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
}

} // namespace

// The notifier is created only when the terminal opened; otherwise no input is ever handled.
FakeRadio::FakeRadio(QObject *parent)
    : QObject(parent)
    , m_frames(defaultFrames())
{
    m_clock.start();
    // The timer is single-shot because each sendNext schedules the next character itself.
    m_pacer.setSingleShot(true);
    m_pacer.setTimerType(Qt::PreciseTimer);
    connect(&m_pacer, &QTimer::timeout, this, &FakeRadio::sendNext);
    m_flood.setInterval(1);
    connect(&m_flood, &QTimer::timeout, this, &FakeRadio::flood);
    if (m_pty.isOpen()) {
        m_notifier = new QSocketNotifier(m_pty.masterDescriptor(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FakeRadio::readLine);
    }
}

FakeRadio::~FakeRadio()
{
    // Hanging up stops the timers and the notifier before the members are destroyed.
    hangUp();
}

QString FakeRadio::frame(int address, bool shift, qint64 receive10Hz, qint64 transmit10Hz)
{
    // Zero stays zero, so an empty channel is stored as all zeros rather than a negative offset.
    const qint64 receiveField = receive10Hz == 0 ? 0 : receive10Hz - ReceiveOffset10Hz;
    return QStringLiteral("%1").arg(address, 2, 10, QLatin1Char('0')) + QLatin1Char('0') + QLatin1Char(shift ? '1' : '0')
        + swappedPairs(receiveField) + swappedPairs(transmit10Hz);
}

QStringList FakeRadio::defaultFrames()
{
    QStringList frames;
    for (int channel = 1; channel <= FrameCount; ++channel) {
        const qint64 frequency = 14'500'000 + 2'500 * (channel - 1); // 145.000 MHz in 25 kHz steps
        // Frame 1 takes 3 in its address position, which is the digit squelch() reads; frame k
        // otherwise takes address k − 1, and every fourth channel has the shift flag set.
        frames << frame(channel == 1 ? 3 : channel - 1, channel % 4 == 0, frequency, frequency);
    }
    return frames;
}

void FakeRadio::inject(const QByteArray &bytes)
{
    m_pty.write(bytes);
}

void FakeRadio::hangUp()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_pacer.stop();
    m_flood.stop();
    m_outgoing.clear();
    m_pty.hangUp();
}

void FakeRadio::readLine()
{
    const QByteArray bytes = m_pty.readAvailable();
    for (const char c : bytes)
        handle(c);
}

void FakeRadio::handle(char c)
{
    // Each byte is recorded and echoed before the silent check, so a switched-off radio still
    // shows what it was sent.
    m_received += c;
    if (m_echo)
        m_pty.write(QByteArray(1, c));
    // A radio pouring out digits hears nothing else (and a paced answer could not get through).
    if (m_silent || m_flood.isActive())
        return;
    const qint64 now = m_clock.nsecsElapsed();
    // A gap of more than a second abandons a half-received write, so the next byte is read as a
    // command again.
    if (m_collecting && now - m_lastReceivedNs > WriteStallNs)
        m_collecting = false;
    m_lastReceivedNs = now;

    if (m_collecting) {
        m_incoming += c;
        // A write needs 16 × 20 = 320 digits after the 'A'.
        if (m_incoming.size() < FrameLength * FrameCount)
            return;
        m_collecting = false;
        QStringList frames;
        for (int i = 0; i < FrameCount; ++i)
            frames << QString::fromLatin1(m_incoming.mid(i * FrameLength, FrameLength));
        if (m_corruptFrame >= 1 && m_corruptFrame <= FrameCount) {
            QString &wrong = frames[m_corruptFrame - 1];
            const int digit = wrong.at(FrameLength - 1).digitValue();
            // The last digit is raised by one modulo 10, so '9' becomes '0'; the added 10 turns a
            // non-digit, whose digitValue is −1, into '0'.
            wrong[FrameLength - 1] = QLatin1Char(char('0' + (digit + 1 + 10) % 10));
        }
        m_frames = frames;
        // Until this time passes, a 'C' goes unanswered.
        m_busyUntilNs = now + m_busyAfterWriteNs;
        ++m_writesStored;
        emit framesStored();
        return;
    }

    switch (c) {
    case 'C':
        if (now >= m_busyUntilNs)
            queue("C");
        break;
    case 'A':
        m_collecting = true;
        m_incoming.clear();
        break;
    case '5': {
        if (!m_endless.isEmpty()) {
            // The pattern is repeated to about 4096 bytes, so "C" becomes 4096 copies; a pattern
            // longer than that is used once.
            m_endlessChunk = m_endless.repeated(qMax(qsizetype(1), 4096 / m_endless.size()));
            m_endlessOffset = 0;
            m_pacer.stop();
            // Pending paced output is dropped so that nothing interleaves with the flood.
            m_outgoing.clear();
            m_flood.start();
            break;
        }
        const QByteArray answer = readAnswer();
        // An empty answer, such as stop-after 0 with no prefix, sends nothing, emits no answerSent
        // and is ignored by queue.
        m_answerPending = !answer.isEmpty();
        queue(answer, m_answerDelayNs);
        break;
    }
    default:
        break; // the radio ignores what it does not understand
    }
}

QByteArray FakeRadio::readAnswer() const
{
    QByteArray answer = m_strayPrefix;
    // A stop count of −1 sends every frame; otherwise no more frames than are stored.
    const int count = m_stopAfter < 0 ? int(m_frames.size()) : qMin(m_stopAfter, int(m_frames.size()));
    for (int i = 0; i < count; ++i) {
        QByteArray frame = m_frames.at(i).toLatin1();
        if (i + 1 == m_noiseFrame)
            frame[9] = m_noise;
        answer += frame;
    }
    return answer;
}

void FakeRadio::flood()
{
    // As much as the line takes each millisecond, picking up the pattern where it left off.
    for (int chunk = 0; chunk < 16; ++chunk) {
        // The chunk is rotated to start at the saved offset, so the pattern continues without a
        // break.
        const QByteArray bytes = m_endlessChunk.mid(m_endlessOffset) + m_endlessChunk.left(m_endlessOffset);
        const qsizetype n = m_pty.writeSome(bytes);
        // A write error stops the flood, which is what happens once the terminal is hung up.
        if (n < 0) {
            m_flood.stop();
            return;
        }
        m_endlessSent += n;
        m_endlessOffset = (m_endlessOffset + n) % m_endlessChunk.size();
        // A short write means the line is full, so the rest waits for the next tick.
        if (n < bytes.size())
            return;
    }
}

void FakeRadio::queue(const QByteArray &bytes, qint64 delayNs)
{
    if (bytes.isEmpty())
        return;
    if (m_outgoing.isEmpty() && !m_pacer.isActive()) {
        // The command took one character time to arrive, the first answer character takes another.
        m_nextDueNs = m_clock.nsecsElapsed() + 2 * CharacterNs + delayNs;
    }
    m_outgoing += bytes;
    if (!m_pacer.isActive())
        schedule();
}

void FakeRadio::schedule()
{
    const qint64 waitNs = m_nextDueNs - m_clock.nsecsElapsed();
    // The wait is rounded up to whole milliseconds, so 8,333,333 ns becomes 9 ms; a due time
    // already past gives 0.
    m_pacer.start(waitNs <= 0 ? 0 : int((waitNs + 999'999) / 1'000'000));
}

void FakeRadio::sendNext()
{
    if (m_outgoing.isEmpty())
        return;
    // One character is sent per timer firing.
    m_pty.write(m_outgoing.left(1));
    m_outgoing.remove(0, 1);
    if (m_outgoing.isEmpty()) {
        // Only read answers set this flag, so replies to 'C' never emit answerSent.
        if (m_answerPending) {
            m_answerPending = false;
            emit answerSent();
        }
        return;
    }
    m_nextDueNs += CharacterNs;
    // Never faster than the line: a late character delays the rest instead of bunching them up.
    const qint64 now = m_clock.nsecsElapsed();
    // A character more than one character time late resets the schedule to now, instead of sending
    // the backlog in a burst.
    if (m_nextDueNs < now - CharacterNs)
        m_nextDueNs = now;
    schedule();
}
