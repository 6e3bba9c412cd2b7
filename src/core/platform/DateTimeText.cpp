// Writing a date-time (days since 30 December 1899) with the format letters of
// the user's date and time settings.
#include "platform/DateTimeText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace acq {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

DateTimeFields splitDays(double days) {
  const auto ms = static_cast<std::int64_t>(std::llround(days * static_cast<double>(kMsPerDay)));
  std::int64_t day = ms / kMsPerDay;
  std::int64_t rest = ms % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --day;
  }
  using namespace std::chrono;
  const sys_days epoch = year{1899} / December / 30;
  const year_month_day ymd{epoch + std::chrono::days{day}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(rest / 3'600'000),
          static_cast<int>(rest / 60'000 % 60),
          static_cast<int>(rest / 1000 % 60),
          static_cast<int>(rest % 1000)};
}

void appendNumber(Text& out, long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  out += buf;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(const Text& f, std::size_t i, const char* word) {
  for (std::size_t k = 0; word[k]; ++k)
    if (i + k >= f.size() || lower(f[i + k]) != word[k]) return false;
  return true;
}

// Length of "am/pm" or "ampm" at `i`, 0 when neither stands there.
std::size_t amPmAt(const Text& f, std::size_t i) {
  if (startsWithNoCase(f, i, "am/pm")) return 5;
  if (startsWithNoCase(f, i, "ampm")) return 4;
  return 0;
}

}  // namespace

Text formatDateTime(double days, const Text& format) { return formatFields(splitDays(days), format); }

Text formatFields(const DateTimeFields& f, const Text& format) {
  bool twelve = false;
  for (std::size_t k = 0; k < format.size() && !twelve; ++k) twelve = amPmAt(format, k) > 0;
  long long hour = f.hour;
  if (twelve && hour < 24) hour = hour % 12 == 0 ? 12 : hour % 12;
  Text out;
  bool afterHour = false;  // the last field written was the hour
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = lower(format[i]);
    if (format[i] == '\'' || format[i] == '"') {
      const std::size_t end = format.find(format[i], i + 1);
      const std::size_t stop = end == Text::npos ? format.size() : end;
      out.append(format, i + 1, stop - i - 1);
      i = stop == format.size() ? stop : stop + 1;
      continue;
    }
    if (const std::size_t n = amPmAt(format, i)) {
      out += f.hour % 24 < 12 ? "AM" : "PM";
      i += n;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && lower(format[i + run]) == c) ++run;
    const int pad = run >= 2 ? 2 : 1;
    switch (c) {
      case 'd':
        appendNumber(out, f.day, pad);
        break;
      case 'm':
        appendNumber(out, afterHour ? f.minute : f.month, pad);
        break;
      case 'y':
        appendNumber(out, run == 2 ? f.year % 100 : f.year, run == 2 ? 2 : 4);
        break;
      case 'h':
        appendNumber(out, hour, pad);
        break;
      case 'n':
        appendNumber(out, f.minute, pad);
        break;
      case 's':
        appendNumber(out, f.second, pad);
        break;
      case 'z':
        appendNumber(out, f.milli, run >= 3 ? 3 : 1);
        break;
      default:
        out.append(format, i, run);
        break;
    }
    if (c == 'h')
      afterHour = true;
    else if (c == 'd' || c == 'm' || c == 'y' || c == 'n' || c == 's' || c == 'z')
      afterHour = false;
    i += run;
  }
  return out;
}

Text shortDateLongTime(double days) {
  const FormatSettings& s = formatSettings();
  return formatDateTime(days, s.shortDateFormat) + " " + formatDateTime(days, s.longTimeFormat);
}

}  // namespace acq
