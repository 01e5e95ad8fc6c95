// The one place where channel texts (the table's stored values, the grid, channel files, sheets)
// become the typed set the radio holds, and back. Every frequency text is read by FrequencyText,
// so what is checked, sent, compared and logged is the same number.
#pragma once

#include "core/channels/channelset.h"
#include "core/channels/frequencytext.h"
#include "core/channels/radiochannel.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace ChannelText {

/// The "###.00000" text of a frequency, empty for none: what the table stores.
QString frequencyText(const std::optional<Frequency> &frequency);

/// The shift flag of a stored text: only the exact text "on" is on.
bool shiftOn(const QVariant &shift);

/// The squelch level of a text: empty means 0, else one digit (blanks around it allowed).
std::optional<int> readSquelch(const QString &text);

/// The first part of a channel set that the radio cannot take.
struct Refusal
{
    enum class Part { MissingChannels, Squelch, Receive, Transmit };

    Part part = Part::Receive;
    int channel = 0; ///< 1 to 16 for a frequency; the number of channels found for MissingChannels
    QString text;    ///< the refused text
    FrequencyText::Refusal problem = FrequencyText::Refusal::None;

    /// For the user, in the window's language.
    QString message() const;
};

/// A channel set as the radio would hold it, or the first part it cannot take.
struct Conversion
{
    RadioSet set;
    std::optional<Refusal> refusal;

    bool ok() const { return !refusal; }
};

/// The table's or a file's texts as the radio would hold them. Channel numbers play no part: the
/// radio's channels are the set's rows in order.
Conversion toRadio(const ChannelSet &set);

/// One channel's texts; nullopt with `problem` set when a frequency cannot be taken.
std::optional<RadioChannel> channelOf(const ChannelRecord &record, Refusal *refusal = nullptr);

/// The texts the table stores for what the radio holds: frequencies as "###.00000" or empty, the
/// shift "on", "off" for a channel with a receive frequency, else empty. Channel numbers stay null.
ChannelSet fromRadio(const RadioSet &set);
ChannelRecord recordOf(const RadioChannel &channel);

} // namespace ChannelText
