// The check of a frequency typed into the grid: the text read as every frequency text is, then cut
// to the channel raster, and a receive frequency copied to the transmit side with the shift off.
// Plain inputs and outputs; the window shows the message and assigns.
#pragma once

#include "core/channels/channelrecord.h"
#include "core/channels/radiochannel.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace FrequencyCheck {

/// One field of the edited record to be given a new value.
struct Assignment
{
    int field = 0;
    QVariant value;

    friend bool operator==(const Assignment &, const Assignment &) = default;
};

/// What an edit leads to: first the message (if any), then the assignments in order.
struct Outcome
{
    bool outOfRange = false; ///< the typed number lies outside the radio's range
    bool notNumber = false;  ///< the typed text is no number (only a value another program stored)
    QList<Assignment> assignments;

    bool refused() const { return outOfRange || notNumber; }
};

/// The channel raster's two steps, in 10 Hz units.
constexpr qint64 FineRaster = 625;   ///< 6.25 kHz
constexpr qint64 CoarseRaster = 500; ///< 5 kHz

/// Whether a frequency lies on the 6.25 kHz or the 5 kHz channel raster.
bool isOnRaster(Frequency frequency);

/// A frequency on the raster as it is; any other cut down to the 5 kHz raster below it.
Frequency snappedToRaster(Frequency frequency);

/// The check after the grid stored an edit of `column` into `record`. Only the receive and
/// transmit columns are checked; any other column gives an empty outcome.
Outcome afterEdit(int column, const ChannelRecord &record);

/// What the check changed besides the typed cell, for the status line in the window's language
/// ("第 4 信道：发送频率改为 145.70000，拍频关"); empty when it changed nothing else. `before` is the
/// record as the check saw it, the typed value in it; `channel` counts from 1.
QString ruleNote(int channel, int column, const ChannelRecord &before, const Outcome &outcome);

} // namespace FrequencyCheck
