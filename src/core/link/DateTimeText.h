// Date and time stamps as the user's settings write them: the page line of a
// .cw3 file records when the data were saved ("Cinétique" + date and time).
#pragma once

#include "platform/FormatSettings.h"
#include "platform/Text.h"

namespace acq {

// `days` (days since 30 December 1899, the fraction is the time of day)
// written with `format`. Letters are read without regard to case: d dd day,
// m mm month (minutes right after an hour field), yy yyyy year, h hh hours,
// n nn minutes, s ss seconds, z zzz milliseconds; one letter leaves the number
// unpadded. Text in single or double quotes and every other character is
// copied as it is.
Text formatDateTime(double days, const Text& format);

// The short date, a space and the long time of the current settings
// (15/12/2024 10:20:30 with the French defaults).
Text shortDateLongTime(double days);

}  // namespace acq
