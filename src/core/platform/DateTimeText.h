// Dates, times and durations as the user's settings write them: the page line
// of a .cw3 file ("Cinétique" + date and time), the progress panel and the
// duration field. One interpreter of the format letters serves them all.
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

// The parts of a date-time or of a duration (hours may pass 23).
struct DateTimeFields {
  int year = 0, month = 0, day = 0;
  long long hour = 0;
  int minute = 0, second = 0, milli = 0;
};

// `fields` written with `format`, letters as above; "am/pm" or "ampm" writes
// AM or PM and turns hours below 24 into 12-hour ones.
Text formatFields(const DateTimeFields& fields, const Text& format);

// The short date, a space and the long time of the current settings
// (15/12/2024 10:20:30 with the French defaults).
Text shortDateLongTime(double days);

}  // namespace acq
