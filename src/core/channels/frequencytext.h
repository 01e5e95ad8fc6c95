// A frequency as text, both ways: the one reader of every frequency text that comes in (the grid,
// a paste, channel files, sheets, the database, the command line) and the one writer of the
// "###.00000" form that the table, the files and the messages show.
#pragma once

#include "core/channels/radiochannel.h"

#include <QString>
#include <QStringView>

#include <optional>

class FrequencyText
{
public:
    /// No frequency text is longer; a longer one is refused before it is looked at.
    static constexpr int MaxLength = 64;

    enum class Refusal { None, TooLong, NotNumber, OutOfRange };

    /// A text read: a frequency, no frequency (an empty or blank text, or the number 0), or why
    /// it cannot be one.
    struct Reading
    {
        Refusal refusal = Refusal::None;
        /// The frequency, when the text is one the radio takes.
        std::optional<Frequency> frequency;
        /// The number rounded to 10 Hz units, in range or not, when it was one of at most twelve
        /// whole digits; none for an empty text.
        std::optional<qint64> units;

        bool ok() const { return refusal == Refusal::None; }
        bool isNumber() const { return refusal == Refusal::None || refusal == Refusal::OutOfRange; }
        /// Empty, blank or 0: a channel side with no frequency.
        bool isEmpty() const { return ok() && !frequency; }
    };

    /// Reads a frequency in MHz: blanks around it, an optional sign, digits with one decimal point
    /// or one decimal comma between digits. Digits past the fifth decimal are rounded to the
    /// nearest 10 Hz (exactly half to the even last digit); the rounded value must then lie from
    /// 130 to 500 MHz.
    static Reading read(QStringView text);

    /// The "###.00000" form: whole megahertz without leading zeros (none at all below 1 MHz), a
    /// point and exactly five decimals.
    static QString format(Frequency frequency);
    /// The same, or the empty text for no frequency.
    static QString format(const std::optional<Frequency> &frequency);

    /// The blanks trimmed from every frequency text: white space of any script (the no-break and
    /// full-width spaces of input methods included), and the zero-width ones a copy brings along.
    static bool isBlank(QChar c);
    static QStringView trimmed(QStringView text);
};
