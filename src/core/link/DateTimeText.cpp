// Writing a date-time (days since 30 December 1899) with the format letters of
// the user's date and time settings.
#include "link/DateTimeText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace acq {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

struct Fields {
  int year, month, day, hour, minute, second, milli;
};

Fields splitDays(double days) {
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

void appendNumber(Text& out, int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  out += buf;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Text formatDateTime(double days, const Text& format) {
  const Fields f = splitDays(days);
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
        appendNumber(out, f.hour, pad);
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
