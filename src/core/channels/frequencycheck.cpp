/*
 * Runs the grid's frequency check: afterEdit reads the edited receive or transmit text through
 * FrequencyText, snaps it to the raster and returns the fields to assign, and ruleNote compares
 * that outcome with the record as typed to say what changed besides the typed cell. Every helper
 * reads a field through readField, so a null field and an empty text both count as no frequency.
 * ruleNote must be given the same record and outcome that afterEdit worked on, before the
 * assignments are applied.
 */
#include "core/channels/frequencycheck.h"

#include "core/channels/frequencytext.h"

#include <QCoreApplication>
#include <QStringList>

namespace FrequencyCheck {

namespace {

// A null field gives a default Reading, the same as an empty text: no refusal and no frequency.
FrequencyText::Reading readField(const QVariant &field)
{
    return field.isNull() ? FrequencyText::Reading{} : FrequencyText::read(field.toString());
}

/// Empties the fields; a text that is no frequency is refused with a message, never dropped
/// without one.
Outcome cleared(const FrequencyText::Reading &reading, QList<int> fields)
{
    Outcome outcome;
    // TooLong counts as not a number, so the two flags cover every refusal; with a default reading
    // both stay false and the fields are emptied with no message.
    outcome.outOfRange = reading.refusal == FrequencyText::Refusal::OutOfRange;
    outcome.notNumber = reading.refusal == FrequencyText::Refusal::NotNumber || reading.refusal == FrequencyText::Refusal::TooLong;
    for (const int field : fields)
        outcome.assignments.append({field, emptyText()});
    return outcome;
}

QString snappedText(Frequency frequency)
{
    return FrequencyText::format(snappedToRaster(frequency));
}

std::optional<QVariant> assigned(const Outcome &outcome, int field)
{
    for (const Assignment &assignment : outcome.assignments) {
        if (assignment.field == field)
            return assignment.value;
    }
    return std::nullopt;
}

std::optional<Frequency> frequencyOf(const QVariant &field)
{
    return readField(field).frequency;
}

} // namespace

bool isOnRaster(Frequency frequency)
{
    // For example, 145.50625 MHz is 14,550,625 units, and 14,550,625 % 625 is 0, so it lies on the
    // 6.25 kHz raster.
    return frequency.units() % FineRaster == 0 || frequency.units() % CoarseRaster == 0;
}

Frequency snappedToRaster(Frequency frequency)
{
    if (isOnRaster(frequency))
        return frequency;
    // Integer division cuts toward zero: 145.5123 MHz is 14,551,230 units, on neither raster, and
    // becomes 14,551,000, which is 145.51000.
    return Frequency::fromUnits(frequency.units() / CoarseRaster * CoarseRaster);
}

Outcome afterEdit(int column, const ChannelRecord &record)
{
    Outcome outcome;
    if (column == ChannelField::Rf) {
        // An empty or refused receive frequency empties the channel: no transmit frequency
        // without one.
        const FrequencyText::Reading receive = readField(record.rf);
        if (!receive.frequency)
            return cleared(receive, {ChannelField::Rf, ChannelField::Tf, ChannelField::Bt});
        const QString text = snappedText(*receive.frequency);
        // The receive text is snapped once and that same text goes to both sides with the shift
        // off, so any good receive edit overwrites the transmit frequency and the shift.
        outcome.assignments = {{ChannelField::Rf, text}, {ChannelField::Tf, text}, {ChannelField::Bt, QStringLiteral("off")}};
    } else if (column == ChannelField::Tf) {
        const FrequencyText::Reading receive = readField(record.rf);
        // An out-of-range receive number still counts as a number here; only a receive side that
        // is no number or is empty blocks the edit, and then the transmit side is emptied without
        // any refusal flag.
        if (!receive.isNumber() || receive.isEmpty())
            return cleared({}, {ChannelField::Tf});
        const FrequencyText::Reading transmit = readField(record.tf);
        if (!transmit.frequency)
            return cleared(transmit, {ChannelField::Tf});
        outcome.assignments = {{ChannelField::Tf, snappedText(*transmit.frequency)}};
    }
    return outcome;
}

QString ruleNote(int channel, int column, const ChannelRecord &before, const Outcome &outcome)
{
    // No note is given for a refused edit or for a column other than receive or transmit.
    if (outcome.refused() || (column != ChannelField::Rf && column != ChannelField::Tf))
        return QString();
    const QVariant typed = column == ChannelField::Rf ? before.rf : before.tf;
    const std::optional<Frequency> typedFrequency = frequencyOf(typed);
    if (!typedFrequency)
        return QString();
    QStringList changes;
    const std::optional<QVariant> stored = assigned(outcome, column);
    const std::optional<Frequency> storedFrequency = stored ? frequencyOf(*stored) : std::nullopt;
    // A typed 145.5123 is stored as 145.51000, so the note names the receive or transmit change; a
    // value already on the raster adds nothing.
    if (storedFrequency && *storedFrequency != *typedFrequency) {
        changes << (column == ChannelField::Rf ? QCoreApplication::translate("FrequencyCheck", "接收频率改为 %1")
                                                : QCoreApplication::translate("FrequencyCheck", "发送频率改为 %1"))
                       .arg(FrequencyText::format(*storedFrequency));
    }
    if (column == ChannelField::Rf) {
        // A new channel gets its transmit frequency without a word; a channel that had one is told.
        const std::optional<QVariant> transmit = assigned(outcome, ChannelField::Tf);
        const std::optional<Frequency> newTransmit = transmit ? frequencyOf(*transmit) : std::nullopt;
        const bool hadTransmit = frequencyOf(before.tf).has_value();
        // A transmit side that was empty before is filled silently, and one whose value is
        // unchanged adds no note.
        if (hadTransmit && newTransmit && frequencyOf(before.tf) != newTransmit)
            changes << QCoreApplication::translate("FrequencyCheck", "发送频率改为 %1").arg(FrequencyText::format(*newTransmit));
        const std::optional<QVariant> shift = assigned(outcome, ChannelField::Bt);
        // The shift is reported only when it was exactly "on" and the outcome sets it to "off".
        if (shift && shift->toString() == u"off" && !before.bt.isNull() && before.bt.toString() == u"on")
            changes << QCoreApplication::translate("FrequencyCheck", "拍频关");
    }
    if (changes.isEmpty())
        return QString();
    return QCoreApplication::translate("FrequencyCheck", "第 %1 信道：%2")
        .arg(channel)
        .arg(changes.join(QCoreApplication::translate("FrequencyCheck", "，", "between the changes of a channel")));
}

} // namespace FrequencyCheck
