// A channel set: the radio-wide squelch level and the 16 channels, as a plain value. The radio,
// the files and the table each hold one; a transfer, a file and a comparison take and give this.
#pragma once

#include "core/channels/channelrecord.h"

#include <QString>
#include <QStringList>

#include <algorithm>

struct ChannelSet
{
    QString squelch;
    ChannelList channels; ///< rf, tf and bt of channels 1 to 16 in order; their numbers may stay null
    /// The labels of channels 1 to 16 ("" for none), or no list when the source holds no labels
    /// (the radio, a channel file): then the table keeps its own.
    QStringList labels = {};

    bool hasLabels() const { return !labels.isEmpty(); }
    /// Whether any channel has a label.
    bool anyLabel() const
    {
        return std::any_of(labels.cbegin(), labels.cend(), [](const QString &label) { return !label.isEmpty(); });
    }

    friend bool operator==(const ChannelSet &, const ChannelSet &) = default;
};
