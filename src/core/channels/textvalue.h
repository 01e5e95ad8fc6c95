// The value a text stands for: the number at its start, as the squelch level is read.
#pragma once

#include <QByteArray>
#include <QString>

namespace TextValue {

/// The number at the start of a text; blanks, tabs and line feeds are skipped wherever they
/// stand, "." is the decimal point in every locale, and a text that begins with no number is 0.
double numericValue(const QString &text);

/// The characters of that number as written (sign, digits, point, exponent), with the skipped
/// characters left out; empty when the text begins with no number.
QByteArray numberPrefix(const QString &text);

} // namespace TextValue
