/*
 * Builds the texts that report a write from a ChannelSetDiff result. lines() makes one line for a
 * changed squelch level, then one per changed channel. changes() and differences() pass it
 * translated formats: the first for the confirmation before a write, the second for the read-back
 * report after it. Both join the lines with newlines. differingParts() gives a shorter summary
 * that names only the squelch level and the channel numbers.
 */
#include "core/radio/writereport.h"

#include <QCoreApplication>
#include <QStringList>

namespace WriteReport {

namespace {

// Looks the text up under the same "WriteReport" context that the QT_TRANSLATE_NOOP markers
// register, so the catalogue finds each marked string.
QString translated(const char *text)
{
    return QCoreApplication::translate("WriteReport", text);
}

} // namespace

QStringList lines(const ChannelSetDiff::Result &diff, const QString &squelchFormat, const QString &channelFormat,
                  const QStringList &labels, const QString &labelledFormat)
{
    QStringList result;
    if (diff.squelchChanged)
        result << squelchFormat.arg(diff.squelchBefore).arg(diff.squelchAfter);
    for (const ChannelSetDiff::ChannelChange &change : diff.channels) {
        // Channels count from 1 and labels from 0. value() gives "" past the end, so a channel
        // without a label falls back to channelFormat.
        const QString label = labels.value(change.channel - 1);
        const QString before = ChannelSetDiff::shown(change.before);
        const QString after = ChannelSetDiff::shown(change.after);
        // One arg() for the texts, so that a label holding "%2" stays as typed.
        if (label.isEmpty() || labelledFormat.isEmpty())
            result << channelFormat.arg(change.channel).arg(before, after);
        else
            result << labelledFormat.arg(change.channel).arg(before, after, label);
    }
    return result;
}

// A diff with the squelch level going from 3 to 5 and channel 2 changed gives two lines, the
// squelch line first. An empty diff gives "".
QString changes(const ChannelSetDiff::Result &diff, const QStringList &labels)
{
    return lines(diff, translated(QT_TRANSLATE_NOOP("WriteReport", "静噪级别：%1 → %2")),
                 translated(QT_TRANSLATE_NOOP("WriteReport", "第 %1 信道：%2 → %3")), labels,
                 translated(QT_TRANSLATE_NOOP("WriteReport", "第 %1 信道（%4）：%2 → %3")))
        .join(u'\n');
}

QString differences(const ChannelSetDiff::Result &diff, const QStringList &labels)
{
    return lines(diff, translated(QT_TRANSLATE_NOOP("WriteReport", "静噪级别：写入 %1，读回 %2")),
                 translated(QT_TRANSLATE_NOOP("WriteReport", "第 %1 信道：写入 %2，读回 %3")), labels,
                 translated(QT_TRANSLATE_NOOP("WriteReport", "第 %1 信道（%4）：写入 %2，读回 %3")))
        .join(u'\n');
}

QString differingParts(const ChannelSetDiff::Result &diff)
{
    QStringList parts;
    if (diff.squelchChanged)
        parts << translated(QT_TRANSLATE_NOOP("WriteReport", "静噪级别"));
    // Channel numbers keep the diff's order and go into one phrase, so channels 2 and 7 become a
    // single part. With no channels, that part is left out, and an empty diff gives "".
    QStringList numbers;
    for (const ChannelSetDiff::ChannelChange &change : diff.channels)
        numbers << QString::number(change.channel);
    if (!numbers.isEmpty())
        parts << translated(QT_TRANSLATE_NOOP("WriteReport", "第 %1 信道")).arg(numbers.join(translated(QT_TRANSLATE_NOOP("WriteReport", "、"))));
    return parts.join(translated(QT_TRANSLATE_NOOP("WriteReport", "，")));
}

} // namespace WriteReport
