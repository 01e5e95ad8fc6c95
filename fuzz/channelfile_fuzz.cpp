// libFuzzer target for the channel file reader and the frequency text reader: any bytes must read
// without a fault, a set that was read must write and read back to the same set, and any text the
// frequency reader takes must read back, once written, as the same number.
#include "core/channels/frequencytext.h"
#include "core/files/channelfile.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkFrequencyText(const QString &text)
{
    // An accepted text, and a number outside the range that does not round to 0 (which would
    // read back as no frequency: the channel file keeps such an item as written).
    const FrequencyText::Reading reading = FrequencyText::read(text);
    if (!reading.units || (!reading.frequency && *reading.units == 0))
        return;
    const FrequencyText::Reading again = FrequencyText::read(FrequencyText::format(Frequency::fromUnits(*reading.units)));
    if (again.units != reading.units || again.frequency != reading.frequency || again.refusal != reading.refusal)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkFrequencyText(QString::fromUtf8(bytes));
    for (const QString &item : ChannelFile::items(bytes))
        checkFrequencyText(item);

    const ChannelFile::ReadResult read = ChannelFile::parse(bytes);
    if (read.error != ChannelFile::ReadError::None)
        return 0;
    if (read.set.channels.size() != ChannelCount)
        __builtin_trap();

    const ChannelFile::WriteResult written = ChannelFile::compose(read.set.squelch, read.set.channels);
    if (written.error != ChannelFile::WriteError::None)
        __builtin_trap();
    const ChannelFile::ReadResult again = ChannelFile::parse(written.bytes);
    if (again.error != ChannelFile::ReadError::None || again.set.squelch != read.set.squelch
        || again.set.channels != read.set.channels)
        __builtin_trap();
    return 0;
}
