/*
 * Compares two radio channel sets and formats one channel for display. compare() lists the squelch
 * before and after and each channel that differs.
 */
#include "core/channels/channelsetdiff.h"

#include "core/channels/frequencytext.h"

namespace ChannelSetDiff {

namespace {

QString frequency(const std::optional<Frequency> &value)
{
    // A frequency that is absent is shown as "-".
    return value ? FrequencyText::format(*value) : QStringLiteral("-");
}

} // namespace

Result compare(const RadioSet &before, const RadioSet &after)
{
    Result result;
    result.squelchBefore = before.squelch;
    result.squelchAfter = after.squelch;
    result.squelchChanged = before.squelch != after.squelch;
    // Only the first ChannelCount channels are compared, and both sets must hold at least that
    // many. Channels are numbered from 1 in the result.
    for (int k = 0; k < ChannelCount; ++k) {
        if (before.channels.at(k) != after.channels.at(k))
            result.channels.append({k + 1, before.channels.at(k), after.channels.at(k)});
    }
    return result;
}

QString shown(const RadioChannel &channel)
{
    return QStringLiteral("%1 / %2 / %3").arg(frequency(channel.receive), frequency(channel.transmit), channel.shift ? QStringLiteral("on") : QStringLiteral("off"));
}

} // namespace ChannelSetDiff
