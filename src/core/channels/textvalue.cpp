/*
 * Reads the number at the start of a text. numberPrefix walks the characters through sign,
 * integer, fraction, exponent-sign and exponent stages, leaving out spaces, tabs and line feeds,
 * and numericValue hands that prefix to strtod.
 */
#include "core/channels/textvalue.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

namespace TextValue {

namespace {

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QByteArray numberPrefix(const QString &text)
{
    // The longest prefix that still reads as a number, ignoring the skipped characters.
    QByteArray number;
    // The stages are compared by their order of declaration, so "stage <= Stage::Fraction" means
    // no exponent has begun.
    enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool haveDigits = false;
    qsizetype exponentMark = -1;

    for (const QChar c : text) {
        if (isSkipped(c))
            continue;
        if (stage == Stage::Sign && (c == u'-' || c == u'+')) {
            number += char(c.unicode());
            stage = Stage::Integer;
        } else if (isDigit(c) && stage <= Stage::Fraction) {
            number += char(c.unicode());
            haveDigits = true;
            if (stage == Stage::Sign)
                stage = Stage::Integer;
        } else if (c == u'.' && stage <= Stage::Integer) {
            number += '.';
            stage = Stage::Fraction;
        } else if ((c == u'e' || c == u'E') && haveDigits && stage <= Stage::Fraction) {
            // Remembers where the "e" went, so that an exponent with no digits can be cut off
            // again: "1e-" ends as "1".
            exponentMark = number.size();
            number += 'e';
            stage = Stage::ExponentSign;
        } else if ((c == u'-' || c == u'+') && stage == Stage::ExponentSign) {
            number += char(c.unicode());
            stage = Stage::Exponent;
        } else if (isDigit(c) && stage >= Stage::ExponentSign) {
            number += char(c.unicode());
            stage = Stage::Exponent;
            // A digit after the "e" makes the exponent part of the number.
            exponentMark = -1;
        } else {
            // The first character that fits no stage ends the number, such as a second point or a
            // sign after digits.
            break;
        }
    }
    // A sign or a point alone, with no digit, is no number.
    if (!haveDigits)
        return QByteArray();
    if (exponentMark >= 0) // an "e" that no digit followed is not part of the number
        number.truncate(exponentMark);
    return number;
}

double numericValue(const QString &text)
{
    // The C library is locale independent for the prefix's characters.
    const QByteArray number = numberPrefix(text);
    if (number.isEmpty())
        return 0.0;
    const double value = std::strtod(number.constData(), nullptr);
    // An exponent too large for a double, as in "1e999", gives 0 rather than infinity.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace TextValue
