// The duration of a time scan as people type it in the duration fields: a
// clock time ("0:00:30", "2:00" read as hours and minutes, as the field shows
// it) or amounts with their units ("30 s", "5 mn", "2 min", "1 h 30",
// "1,5 h"), and the keys those fields let through.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <optional>

namespace acq {

// The duration `texte` stands for, in whole seconds (halves to even); nothing
// when it is not a duration. Accepted:
// - hours, minutes and optional seconds separated by ':' or by the separator
//   of the long time format (hours up to 9999, minutes and seconds below 60);
// - one or more amounts, each a number (',' or '.' for decimals) followed by
//   a unit: h, heure(s); min, mn, m, minute(s); s, sec, seconde(s); in any
//   letter case, blanks optional ("1h30min"). Units go from the largest to
//   the smallest, each once; a last number without unit counts in the unit
//   below the one before it ("1 h 30" is 90 minutes, "2 min 30" 150 s).
// A bare number is refused: it could mean seconds as well as minutes.
std::optional<std::int32_t> readTypedDuration(const Text& texte);

// The characters a duration field lets through as they are typed: digits,
// blanks, ':', '.', ',', the time separator, the letters of the units, and
// backspace, form feed, '%', the apostrophe and 'µ'.
bool durationKeyAccepted(char32_t key);

}  // namespace acq
