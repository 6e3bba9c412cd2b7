// Scanning an instrument's reply for numbers, dates and line ends: the pieces
// of the reply reader that the device test window uses too. Positions count
// from 1; a position outside the text is never read.
#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace acq {

// Bounds of the next number of `s` from position `debut` (below 1 counts as 1):
// `debut` moves to the first "+", "-" or digit (stopping at the last byte when
// there is none), then `fin` past the digits, one decimal mark ("," or ".")
// and the exponent and sign characters. The number is debut .. fin - 1.
// `separateur` (byte 0: none) and byte 127 count as digits.
void ChercheNombre(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin);

// Where ChercheNombre's number starts: the first "+", "-" or digit from
// position `debut` (below 1 counts as 1), or the last byte when there is
// none, or `debut` itself when it is past the end.
std::int64_t numberStart(std::string_view s, std::int64_t debut);

// ChercheNombre for a reply read as free text: a number written inside a
// word, with a letter (A-Z, a-z) right before its first byte and right after
// its last ("xx5yy", "ID12AB"), is no number; the search goes on after it.
// A letter on one side only keeps the number ("pH7.02", "12.5mS", "Err1").
void findNumberInText(std::string_view s, char separateur, std::int64_t& debut, std::int64_t& fin);

// The `ordre`-th number of `s` read as free text (findNumberInText), the
// first one searched after a date or time at the start of `s`
// (SauteDateHeure). The number is debut .. fin - 1; for an `ordre` below 1,
// `debut` is left as it is and `fin` is the position after the date or time
// (0 when none).
void findNthNumberInText(std::string_view s, char separateur, int ordre, std::int64_t& debut, std::int64_t& fin);

// When the first run of digits, "/" and ":" after `position` is a time
// hh:mm:ss or a date dd/mm/yy(yy), moves `position` to its last byte, so that
// a search from position + 1 starts after it; otherwise leaves it unchanged.
void SauteDateHeure(std::string_view s, std::int64_t& position);

// The number of bytes of `s` equal to `byte`.
std::size_t countByte(std::string_view s, char byte);

// The number of CR bytes (13) in `s`, modulo 256.
std::uint8_t NombreRetours(std::string_view s);

// Position of the last byte of the n-th of n successive non-overlapping
// occurrences of `t` in `s`, or 0 when there are fewer (or `t` is empty).
std::int64_t FinOccurrence(std::string_view t, std::string_view s, std::int64_t n);

}  // namespace acq
