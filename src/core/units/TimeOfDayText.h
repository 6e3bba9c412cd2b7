// Times of day and durations as the user reads and types them, in the user's
// long time format (formatSettings().longTimeFormat: h or hh hours, n or nn
// minutes, m or mm minutes after an hour, s or ss seconds, z or zzz
// milliseconds, AM/PM, quoted text): the progress panel and the duration field.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <optional>

namespace acq {

// The time-of-day part of `jours` (days; the fraction is the time) as text.
Text FormatHeure(double jours);

// A duration of whole seconds as a time; hours go past 23 for durations of a
// day or more, and a negative duration gets a leading "-".
Text FormatDuree(long long secondes);

// A time typed as hours, minutes and optional seconds with the separator of
// the long time format (h:m or h:m:s, blanks around allowed; hours below 24,
// minutes and seconds below 60), in days. Nothing when it cannot be read.
std::optional<double> LitHeure(const Text& texte);

// The duration typed in the duration field: hours, minutes and optional
// seconds separated by the separator of the long time format, blanks around
// allowed. Hours may pass 23 (up to 9999) so that every duration the field
// shows reads back; minutes and seconds stay below 60. In seconds; nothing
// when the text is not such a time.
std::optional<std::int32_t> readDuration(const Text& texte);

// The message shown for a duration text that cannot be read.
Text unreadableDurationMessage(const Text& texte);

}  // namespace acq
