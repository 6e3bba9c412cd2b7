// The number text of a reply read as a value: digit-group separators left
// out, the decimal mark of a pH meter that sends none, "," or "." as the
// mark, and the numbers that overflow (beyond the doubles, too many digits,
// or named "inf" or "nan").
#pragma once

#include <cstddef>
#include <string_view>

namespace acq {

// What the text of a number reads as.
struct NumberRead {
  enum Kind { Read, Unreadable, Overflow };
  Kind kind = Unreadable;
  double value = 0;
};

// More significant digits than a double holds: no instrument sends them.
inline constexpr int kChiffresSignificatifs = 17;

// The number text of a reply as a value: `separateur` (byte 0: none) and
// byte 127 removed, a pH without decimal mark given one after its whole
// part (735 is 7.35, 1234 is 12.34), then read as an optional sign, digits
// with at most one decimal mark ("," or "." whatever `decimalSeparator`, the
// user's, is) and an optional exponent; blanks around it are ignored.
// Unreadable when the text is not such a number or a pH's first two bytes
// are not an integer; Overflow when the number is beyond the doubles or
// holds more than kChiffresSignificatifs significant digits.
NumberRead convertNumberText(std::string_view number, char separateur, bool isPH, char decimalSeparator);

// The common shape of a reply read as free text for its first number: it
// opens with an optional "-", digits, an optional "." or "," mark and
// digits, followed by a byte that ends the number (a line end, a blank, a
// unit) and is not ":" or "/" right after the whole part (a time or date).
// Then `out` is the number as convertNumberText reads it and `length` its
// bytes, and the result is true. Any other reply, or a number not exact in
// one operation (more than kChiffresSignificatifs digits, a mantissa beyond
// 2^53, more than 22 decimals), or a pH without a mark, or a user's
// separator other than "." and ",", or a digit-group separator `separateur`
// (byte 0: none) that is a digit, a mark, a sign, an exponent letter or the
// byte after the number, gives false: the reply is then read the long way,
// which gives the same number.
bool readLeadingNumber(std::string_view reply, char separateur, bool isPH, char decimalSeparator, NumberRead& out,
                       std::size_t& length);

// Whether `text` names a number that is not finite: a word "inf",
// "infinity" or "nan" in any letter case, not glued to other letters.
bool namesNonFiniteNumber(std::string_view text);

}  // namespace acq
