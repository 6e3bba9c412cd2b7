// Number <-> text conversions shared by the whole program: the general format
// G(p) (shortest text with at most p significant digits), the fixed format, and
// strict number readers. Rounding is half away from zero on the decimal digits.
#pragma once

#include "platform/Text.h"

#include <optional>
#include <string_view>

namespace acq {

// General format G(p): at most `precision` significant digits, trailing zeros
// removed, the separator only when needed. Fixed notation when the integer part
// has at most `precision` digits and |value| >= 0.00001 (or value is 0);
// otherwise mantissa, "E", exponent with at least `minExponentDigits` digits and
// a sign only when negative (1E-07, 1.5E12). NaN gives "NAN", infinities "INF"
// and "-INF".
Text formatGeneral(double value, int precision, int minExponentDigits, char decimalSeparator);

// Fixed format: rounded to `precision` significant digits and to `decimals`
// decimals, then written with exactly `decimals` decimals (0.5 with 4, 2 gives
// "0.50"). A value whose integer part has more than `precision` digits is
// written in general format instead.
Text formatFixed(double value, int precision, int decimals, char decimalSeparator);

// Reads a decimal number: optional blanks, optional sign, digits with at most
// one `decimalSeparator`, optional exponent (e/E, sign, digits), optional
// blanks. Anything else, or no digit at all, gives nothing.
std::optional<double> parseNumber(std::string_view text, char decimalSeparator);

// Reads an integer: optional blanks, sign, decimal digits or "$"/"0x" followed
// by hexadecimal digits, optional blanks. Out of range or malformed: nothing.
std::optional<long long> parseInteger(std::string_view text);

}  // namespace acq
