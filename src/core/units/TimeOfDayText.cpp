// Formatting and reading times with the user's long time format.
#include "units/TimeOfDayText.h"

#include "platform/DateTimeText.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace acq {

namespace {

constexpr long long kMsPerDay = 86'400'000;

struct Hms {
  long long h = 0;
  long long m = 0;
  long long s = 0;
  long long ms = 0;
};

Text formatHms(const Hms& t) {
  DateTimeFields f;
  f.hour = t.h;
  f.minute = static_cast<int>(t.m);
  f.second = static_cast<int>(t.s);
  f.milli = static_cast<int>(t.ms);
  return formatFields(f, formatSettings().longTimeFormat);
}

// The separator of the long time format: its first character that is not a
// letter nor a quote.
char timeSeparator() {
  for (char c : formatSettings().longTimeFormat)
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '\'' && c != '"') return c;
  return ':';
}

Text trimmed(const Text& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == Text::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

constexpr std::size_t kMaxFieldDigits = 4;

// The whole-number fields of `t` between separators; nothing when a field is
// empty, too long or not all digits.
std::optional<std::vector<int>> fieldsOf(const Text& t, char sep) {
  std::vector<int> fields;
  std::size_t i = 0;
  while (i <= t.size()) {
    const std::size_t end = std::min(t.find(sep, i), t.size());
    const Text field = trimmed(t.substr(i, end - i));
    if (field.empty() || field.size() > kMaxFieldDigits) return std::nullopt;
    for (char c : field)
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    fields.push_back(std::stoi(field));
    i = end + 1;
  }
  return fields;
}

}  // namespace

Text FormatHeure(double jours) {
  if (!std::isfinite(jours)) return formatHms({});
  const double frac = jours - std::floor(jours);
  long long ms = std::llround(frac * static_cast<double>(kMsPerDay)) % kMsPerDay;
  Hms t;
  t.h = ms / 3'600'000;
  t.m = ms / 60'000 % 60;
  t.s = ms / 1000 % 60;
  t.ms = ms % 1000;
  return formatHms(t);
}

Text FormatDuree(long long secondes) {
  const long long s = std::llabs(secondes);
  const Text text = formatHms({s / 3600, s / 60 % 60, s % 60, 0});
  return secondes < 0 ? "-" + text : text;
}

std::optional<double> LitHeure(const Text& texte) {
  const Text t = trimmed(texte);
  const char sep = timeSeparator();
  std::vector<long long> fields;
  std::size_t i = 0;
  while (i <= t.size()) {
    const std::size_t end = std::min(t.find(sep, i), t.size());
    const Text field = t.substr(i, end - i);
    if (field.empty() || field.size() > 4) return std::nullopt;
    for (char c : field)
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    fields.push_back(std::stoll(field));
    i = end + 1;
  }
  if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
  const long long h = fields[0], m = fields[1], s = fields.size() == 3 ? fields[2] : 0;
  if (h >= 24 || m >= 60 || s >= 60) return std::nullopt;
  return static_cast<double>(h * 3600 + m * 60 + s) / 86400.0;
}

std::optional<std::int32_t> readDuration(const Text& texte) {
  const auto fields = fieldsOf(trimmed(texte), timeSeparator());
  if (!fields || fields->size() < 2 || fields->size() > 3) return std::nullopt;
  const int h = (*fields)[0];
  const int m = (*fields)[1];
  const int s = fields->size() == 3 ? (*fields)[2] : 0;
  if (m >= 60 || s >= 60) return std::nullopt;
  return 3600 * h + 60 * m + s;
}

Text unreadableDurationMessage(const Text& texte) { return coreArg(coreTr("TimeOfDayText", "'%1' n'est pas une heure correcte"), {texte}); }

}  // namespace acq
