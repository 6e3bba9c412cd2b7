// Reading a typed duration: a clock time when the text has no letter, else a
// list of amounts with units read from the largest unit to the smallest.
#include "acquisition/TypedDuration.h"

#include "units/TimeOfDayText.h"
#include "platform/FormatSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace acq {

namespace {

// Durations up to 9999 hours, as the clock form reads them.
constexpr double kSecondesMax = 9999.0 * 3600 + 59 * 60 + 59;

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The separator of the long time format: its first character that is not a
// letter nor a quote.
char timeSeparator() {
  for (char c : formatSettings().longTimeFormat)
    if (!isLetter(c) && c != '\'' && c != '"') return c;
  return ':';
}

// Seconds in one of `unit`: 3600, 60 or 1; 0 for a word that is no unit.
int unitSeconds(std::string_view unit) {
  for (std::string_view u : {"h", "heure", "heures"})
    if (unit == u) return 3600;
  for (std::string_view u : {"m", "mn", "min", "minute", "minutes"})
    if (unit == u) return 60;
  for (std::string_view u : {"s", "sec", "seconde", "secondes"})
    if (unit == u) return 1;
  return 0;
}

std::optional<std::int32_t> readClock(Text t) {
  const char sep = timeSeparator();
  if (sep != ':') std::replace(t.begin(), t.end(), ':', sep);
  return readDuration(t);
}

// A number at `i` (digits, then ',' or '.' and digits); i moves past it.
// Read digit by digit: the C library's readers follow the process' locale.
std::optional<double> readNumber(const Text& t, std::size_t& i) {
  const std::size_t start = i;
  double value = 0;
  while (i < t.size() && isDigit(t[i])) value = value * 10 + (t[i++] - '0');
  if (i == start || i - start > 9) return std::nullopt;
  if (i + 1 < t.size() && (t[i] == ',' || t[i] == '.') && isDigit(t[i + 1])) {
    double scale = 1;
    for (++i; i < t.size() && isDigit(t[i]); ++i) {
      scale /= 10;
      value += (t[i] - '0') * scale;
    }
  }
  return value;
}

Text readUnit(const Text& t, std::size_t& i) {
  Text unit;
  while (i < t.size() && isLetter(t[i])) unit += static_cast<char>(std::tolower(static_cast<unsigned char>(t[i++])));
  return unit;
}

void skipBlanks(const Text& t, std::size_t& i) {
  while (i < t.size() && isBlank(t[i])) ++i;
}

std::optional<std::int32_t> readAmounts(const Text& t) {
  double total = 0;
  int previous = 0;  // seconds of the last unit read; 0 before the first
  std::size_t i = 0;
  skipBlanks(t, i);
  while (i < t.size()) {
    const auto n = readNumber(t, i);
    if (!n) return std::nullopt;
    skipBlanks(t, i);
    const Text unit = readUnit(t, i);
    int seconds = unitSeconds(unit);
    if (unit.empty()) {
      // A last number without unit: the unit below the one before it.
      skipBlanks(t, i);
      if (previous <= 1 || i < t.size()) return std::nullopt;
      seconds = previous / 60;
    }
    if (seconds == 0 || (previous != 0 && seconds >= previous)) return std::nullopt;
    total += *n * seconds;
    previous = seconds;
    skipBlanks(t, i);
  }
  if (previous == 0 || total > kSecondesMax) return std::nullopt;
  return static_cast<std::int32_t>(std::nearbyint(total));
}

}  // namespace

std::optional<std::int32_t> readTypedDuration(const Text& texte) {
  if (std::any_of(texte.begin(), texte.end(), isLetter)) return readAmounts(texte);
  return readClock(texte);
}

bool durationKeyAccepted(char32_t key) {
  if (key >= U'0' && key <= U'9') return true;
  if (key < 128 && std::string_view("hHeEuUrRsSmMiInNtTcCoOdD").find(static_cast<char>(key)) != std::string_view::npos)
    return true;
  switch (key) {
    case 8: case 12: case U' ': case U'%': case U'\'': case U'.': case U',': case U':': case U'µ':
      return true;
    default:
      return key < 128 && static_cast<char>(key) == timeSeparator();
  }
}

}  // namespace acq
