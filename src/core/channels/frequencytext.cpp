/*
 * Converts frequency texts to and from 10 Hz units. read checks the raw length, trims blanks,
 * splits off the sign, the whole digits and the fraction by hand, and builds the units from the
 * digits alone, so no floating point takes part. It then rounds past the fifth decimal and checks
 * the radio's range. format prints units back as megahertz with five decimals, and for a frequency
 * in the radio's range read gives back the same units.
 */
#include "core/channels/frequencytext.h"

#include <algorithm>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitOf(QChar c)
{
    // Only called on characters that isDigit accepted.
    return c.unicode() - u'0';
}

// Twelve whole digits of megahertz in 10 Hz units stay far inside 64 bits.
constexpr int MostWholeDigits = 12;

} // namespace

bool FrequencyText::isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x200B) || c == QChar(0xFEFF);
}

QStringView FrequencyText::trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text.at(first)))
        ++first;
    while (end > first && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(first, end - first);
}

FrequencyText::Reading FrequencyText::read(QStringView text)
{
    Reading reading;
    // The length is checked on the raw text, blanks included, before any trimming.
    if (text.size() > MaxLength) {
        reading.refusal = Refusal::TooLong;
        return reading;
    }
    const QStringView number = trimmed(text);
    if (number.isEmpty())
        return reading;

    const auto notNumber = [&reading] {
        reading.refusal = Refusal::NotNumber;
        return reading;
    };
    qsizetype i = 0;
    const qsizetype size = number.size();
    bool negative = false;
    if (number.at(0) == u'+' || number.at(0) == u'-')
        negative = number.at(i++) == u'-';
    const qsizetype wholeStart = i;
    while (i < size && isDigit(number.at(i)))
        ++i;
    const QStringView whole = number.sliced(wholeStart, i - wholeStart);
    QStringView fraction;
    // A point may stand with no whole digits, so ".5" reads as 0.5 MHz, while a comma needs digits
    // on both sides.
    if (i < size && (number.at(i) == u'.' || number.at(i) == u',')) {
        // A decimal comma stands between digits ("146,52"); elsewhere it is no part of a number.
        const bool comma = number.at(i) == u',';
        ++i;
        const qsizetype fractionStart = i;
        while (i < size && isDigit(number.at(i)))
            ++i;
        fraction = number.sliced(fractionStart, i - fractionStart);
        if (comma && (whole.isEmpty() || fraction.isEmpty()))
            return notNumber();
    }
    // Anything left after the digits, such as a letter or a second point, makes the text no
    // number.
    if (i != size || (whole.isEmpty() && fraction.isEmpty()))
        return notNumber();

    qsizetype leadingZeros = 0;
    while (leadingZeros < whole.size() && whole.at(leadingZeros) == u'0')
        ++leadingZeros;
    const QStringView significant = whole.sliced(leadingZeros);
    const bool zero = significant.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    if (zero) { // 0, in any spelling, is no frequency, as the empty text is
        reading.units = 0;
        return reading;
    }
    // Here units stays unset, so callers see an out-of-range refusal without a value.
    if (significant.size() > MostWholeDigits) {
        reading.refusal = Refusal::OutOfRange;
        return reading;
    }

    qint64 units = 0;
    for (const QChar c : significant)
        units = units * 10 + digitOf(c);
    // Missing decimals are filled with zeros: "146,52" gives 146, then digits 5,2,0,0,0, which is
    // 14,652,000 units.
    for (int k = 0; k < Frequency::Decimals; ++k)
        units = units * 10 + (k < fraction.size() ? digitOf(fraction.at(k)) : 0);
    if (fraction.size() > Frequency::Decimals) {
        // Round to the nearest 10 Hz on the decimal digits themselves, exactly half to even.
        const QStringView rest = fraction.sliced(Frequency::Decimals);
        const int first = digitOf(rest.at(0));
        const bool beyondHalf = std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != u'0'; });
        // For example, "145.123455" gives 14,512,345 with rest "5", and the odd units round up to
        // 14,512,346; "145.123445" stays at 14,512,344.
        if (first > 5 || (first == 5 && (beyondHalf || units % 2 != 0)))
            ++units;
    }
    // A negative number keeps its units but is always refused as out of range.
    reading.units = negative ? -units : units;
    const Frequency frequency = Frequency::fromUnits(*reading.units);
    if (!frequency.isInRadioRange()) {
        reading.refusal = Refusal::OutOfRange;
        return reading;
    }
    reading.frequency = frequency;
    return reading;
}

QString FrequencyText::format(Frequency frequency)
{
    const qint64 units = frequency.units();
    const qint64 magnitude = units < 0 ? -units : units;
    // 145.5 MHz is 14,550,000 units: whole 145, fraction 50,000, printed "145.50000".
    const qint64 whole = magnitude / Frequency::UnitsPerMegahertz;
    const qint64 fraction = magnitude % Frequency::UnitsPerMegahertz;
    // No leading zeros, none at all for less than 1 MHz, as the table's format has it.
    const QString wholeText = whole == 0 ? QString() : QString::number(whole);
    // The fraction is padded to five digits, so 500 units past the megahertz prints as "00500".
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString(), wholeText)
        .arg(fraction, Frequency::Decimals, 10, QLatin1Char('0'));
}

QString FrequencyText::format(const std::optional<Frequency> &frequency)
{
    return frequency ? format(*frequency) : QStringLiteral("");
}
