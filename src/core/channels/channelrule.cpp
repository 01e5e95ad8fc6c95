/*
 * Gives the checks and refusal texts for channel values, built on FrequencyText for frequencies
 * and on a small on/off rule for the shift. cellProblem() judges a single grid cell in a fixed
 * order, length first and then by column. firstBadFrequency() scans a whole channel list for the
 * first frequency the radio cannot take.
 */
#include "core/channels/channelrule.h"

#include "core/channels/frequencytext.h"

#include <QCoreApplication>

namespace ChannelRule {

QString outOfRangeMessage()
{
    return QCoreApplication::translate("ChannelRule", "数据超出范围 ！！（%1 到 %2 MHz）").arg(Frequency::LowestMegahertz).arg(Frequency::HighestMegahertz);
}

bool isFrequencyText(const QString &text)
{
    return FrequencyText::read(text).isNumber();
}

QString notNumberMessage(const QString &text)
{
    // A long text is cut, so that the box stays readable.
    constexpr int ShownLength = 24;
    // Example: a text of 30 characters is shown as its first 24 characters followed by an
    // ellipsis.
    const QString shown = text.size() <= ShownLength ? text : text.left(ShownLength) + QChar(0x2026);
    return QCoreApplication::translate("ChannelRule", "“%1”不是频率 ！！请输入 %2 到 %3 之间的数字（MHz）。")
        .arg(shown)
        .arg(Frequency::LowestMegahertz)
        .arg(Frequency::HighestMegahertz);
}

QString shiftMessage()
{
    return QCoreApplication::translate("ChannelRule", "拍频只能是 on 或 off ！！");
}

std::optional<QString> shiftText(const QString &text)
{
    const QString lower = text.trimmed().toLower();
    // Examples: " ON " gives "on", an empty text stays empty (no shift given), and "yes" gives
    // nullopt.
    if (lower == u"on" || lower == u"off" || lower.isEmpty())
        return lower;
    return std::nullopt;
}

std::optional<QString> fileShiftText(const QString &text)
{
    // Only the exact word "Null", blanks aside, is matched here. "null" goes on to shiftText() and
    // is refused there.
    if (text.trimmed() == u"Null")
        return QStringLiteral("off");
    return shiftText(text);
}

CellProblem cellProblem(int field, const QString &text)
{
    // Length is checked first, so an overlong text is never parsed as a number or a shift.
    if (text.size() > MaxCellLength)
        return CellProblem::TooLong;
    if (field == ChannelField::Bt)
        return shiftText(text) ? CellProblem::None : CellProblem::NotShift;
    if ((field == ChannelField::Rf || field == ChannelField::Tf) && !isFrequencyText(text))
        return CellProblem::NotNumber;
    return CellProblem::None;
}

BadFrequency firstBadFrequency(const ChannelList &channels)
{
    for (int row = 0; row < channels.size(); ++row) {
        const ChannelRecord &record = channels.at(row);
        for (const int field : {ChannelField::Rf, ChannelField::Tf}) {
            const QVariant &value = field == ChannelField::Rf ? record.rf : record.tf;
            // A null field holds no frequency and cannot be bad.
            if (value.isNull())
                continue;
            const QString text = value.toString();
            // ok() fails both for a text that is no number and for one out of range. Rows are
            // scanned in order, with rf checked before tf in each.
            if (!FrequencyText::read(text).ok())
                return {row, field, text};
        }
    }
    return {};
}

} // namespace ChannelRule
