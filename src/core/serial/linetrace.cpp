/*
 * Keeps an in-memory log of serial bursts, timed by a clock started at construction or restart(),
 * and capped by ByteLimit and BurstLimit. record() adds bursts, and text() renders them one line
 * each under a heading.
 */
#include "core/serial/linetrace.h"

#include <QCoreApplication>
#include <QStringList>

LineTrace::LineTrace()
{
    m_clock.start();
}

void LineTrace::restart()
{
    m_bursts.clear();
    m_kept = 0;
    m_dropped = 0;
    m_clock.restart();
}

void LineTrace::record(const QString &device, Direction direction, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Once either limit is reached, whole bursts are counted as dropped. A burst that crosses the
    // byte limit keeps only its first room bytes: 10 bytes with a room of 4 keeps 4 and adds 6 to
    // m_dropped.
    const qsizetype room = ByteLimit - m_kept;
    if (room <= 0 || m_bursts.size() >= BurstLimit) {
        m_dropped += bytes.size();
        return;
    }
    Burst burst{elapsedMs(), device, direction, bytes.left(room)};
    m_dropped += bytes.size() - burst.bytes.size();
    m_kept += burst.bytes.size();
    m_bursts.append(std::move(burst));
}

double LineTrace::elapsedMs() const
{
    // Nanoseconds become fractional milliseconds for the one-decimal column.
    return double(m_clock.nsecsElapsed()) / 1e6;
}

QString LineTrace::line(const Burst &burst)
{
    QStringList hex;
    QString shown;
    for (const char byte : burst.bytes) {
        const auto value = uchar(byte);
        hex << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
        // Only printable ASCII, 0x20 to 0x7e, is shown as itself; every other byte is shown as
        // '.'.
        shown += value >= 0x20 && value < 0x7f ? QChar::fromLatin1(byte) : QChar(u'.');
    }
    return QStringLiteral("%1  %2  %3  %4  |%5|")
        .arg(burst.ms, 10, 'f', 1)
        .arg(burst.device, burst.direction == Direction::Sent ? QStringLiteral(">") : QStringLiteral("<"))
        .arg(hex.join(u' '), shown);
}

QString LineTrace::text(PortAccess::Language language) const
{
    const bool en = language == PortAccess::Language::English;
    QString out = en ? QStringLiteral("# ms from the start, device, > sent or < received, the bytes in hex, |as text|")
                     : QCoreApplication::translate("LineTrace", "# 自开始起的毫秒数、设备、> 发出或 < 收到、十六进制字节、|文本|");
    out += u'\n';
    for (const Burst &burst : m_bursts)
        out += line(burst) + u'\n';
    // The note appears only when bytes were lost to a limit.
    if (m_dropped > 0) {
        out += (en ? QStringLiteral("# %1 bytes more were not kept") : QCoreApplication::translate("LineTrace", "# 另有 %1 字节未记录")).arg(m_dropped);
        out += u'\n';
    }
    return out;
}
