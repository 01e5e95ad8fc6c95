/*
 * Converts between the channel table's texts and the radio's values. toRadio checks a set in order
 * (the channel count, then the squelch, then the receive and transmit frequency of each of the
 * first ChannelCount channels) and stops at the first problem. That problem is kept as a Refusal,
 * whose message() builds the translated text. fromRadio goes the other way, turning each radio
 * channel into record texts through recordOf. FrequencyText parses and formats the frequencies.
 */
#include "core/channels/channeltext.h"

#include <QCoreApplication>

namespace ChannelText {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString frequencyText(const std::optional<Frequency> &frequency)
{
    return FrequencyText::format(frequency);
}

bool shiftOn(const QVariant &shift)
{
    // Only the exact text "on" counts as shifted. Null, "off", "" or any other text means no
    // shift.
    return !shift.isNull() && shift.toString() == u"on";
}

std::optional<int> readSquelch(const QString &text)
{
    // A blank or whitespace-only squelch reads as level 0. A single digit gives its value, so " 7
    // " gives 7, while "10" or "a" is refused.
    const QString level = text.trimmed();
    if (level.isEmpty())
        return 0;
    if (level.size() == 1 && isDigit(level.at(0)))
        return level.at(0).unicode() - u'0';
    return std::nullopt;
}

QString Refusal::message() const
{
    switch (part) {
    case Part::MissingChannels:
        return QCoreApplication::translate("WriteTransfer", "数据表只有 %1 个信道，少于 %2 个").arg(channel).arg(ChannelCount);
    case Part::Squelch:
        return QCoreApplication::translate("ChannelFrame", "静噪级别“%1”不是 0 到 9 之间的一位数字").arg(text);
    case Part::Receive:
    case Part::Transmit:
        break;
    }
    // Only the two frequency parts reach this point, since the switch returned for the others.
    const QString side = part == Part::Receive ? QCoreApplication::translate("WriteTransfer", "接收频率")
                                               : QCoreApplication::translate("WriteTransfer", "发送频率");
    if (problem == FrequencyText::Refusal::OutOfRange) {
        return QCoreApplication::translate("WriteTransfer", "第 %1 信道的%2 %3 超出范围（%4 到 %5 MHz），没有写入对讲机。")
            .arg(channel)
            .arg(side, text)
            .arg(Frequency::LowestMegahertz)
            .arg(Frequency::HighestMegahertz);
    }
    // A text too long to show whole is cut: it is no frequency either way.
    const QString shown = text.size() > 80 ? text.left(80) + QStringLiteral("…") : text;
    return QCoreApplication::translate("WriteTransfer", "第 %1 信道的%2“%3”不是频率，没有写入对讲机。").arg(channel).arg(side, shown);
}

std::optional<RadioChannel> channelOf(const ChannelRecord &record, Refusal *refusal)
{
    RadioChannel channel;
    // Receive is checked before transmit, so when both are bad the refusal names the receive
    // frequency. A null field leaves that side of the RadioChannel at its default.
    for (const bool receive : {true, false}) {
        const QVariant &field = receive ? record.rf : record.tf;
        if (field.isNull())
            continue;
        const QString text = field.toString();
        const FrequencyText::Reading reading = FrequencyText::read(text);
        if (!reading.ok()) {
            if (refusal) {
                refusal->part = receive ? Refusal::Part::Receive : Refusal::Part::Transmit;
                refusal->text = text;
                refusal->problem = reading.refusal;
            }
            return std::nullopt;
        }
        (receive ? channel.receive : channel.transmit) = reading.frequency;
    }
    channel.shift = shiftOn(record.bt);
    return channel;
}

Conversion toRadio(const ChannelSet &set)
{
    Conversion conversion;
    if (set.channels.size() < ChannelCount) {
        // The count actually found is kept in channel and becomes %1 of the message.
        conversion.refusal = Refusal{Refusal::Part::MissingChannels, int(set.channels.size()), QString(), FrequencyText::Refusal::None};
        return conversion;
    }
    const std::optional<int> squelch = readSquelch(set.squelch);
    if (!squelch) {
        conversion.refusal = Refusal{Refusal::Part::Squelch, 0, set.squelch, FrequencyText::Refusal::NotNumber};
        return conversion;
    }
    conversion.set.squelch = *squelch;
    // Only the first ChannelCount records are converted, and any further rows are ignored.
    for (int k = 0; k < ChannelCount; ++k) {
        Refusal refusal;
        const std::optional<RadioChannel> channel = channelOf(set.channels.at(k), &refusal);
        if (!channel) {
            // channelOf does not know the position, so the 1-based channel number is filled in
            // here: k = 3 reports channel 4.
            refusal.channel = k + 1;
            conversion.refusal = refusal;
            return conversion;
        }
        conversion.set.channels[k] = *channel;
    }
    return conversion;
}

ChannelRecord recordOf(const RadioChannel &channel)
{
    ChannelRecord record;
    record.rf = frequencyText(channel.receive);
    record.tf = frequencyText(channel.transmit);
    // bt becomes "on" when shifted. Otherwise it is "off" when there is a receive frequency and ""
    // when there is none.
    if (channel.shift)
        record.bt = QStringLiteral("on");
    else
        record.bt = channel.receive ? QStringLiteral("off") : QStringLiteral("");
    return record;
}

ChannelSet fromRadio(const RadioSet &set)
{
    ChannelSet texts;
    // The squelch is written back as its decimal text, which readSquelch accepts again for levels
    // 0 to 9.
    texts.squelch = QString::number(set.squelch);
    for (const RadioChannel &channel : set.channels)
        texts.channels << recordOf(channel);
    return texts;
}

} // namespace ChannelText
