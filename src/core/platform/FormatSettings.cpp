// Program-wide format settings.
#include "platform/FormatSettings.h"

#include <clocale>

namespace acq {

namespace {
FormatSettings& current() {
  static FormatSettings settings;
  return settings;
}
}  // namespace

FormatSettings FormatSettings::fromSystem() {
  FormatSettings s;
  std::setlocale(LC_ALL, "");
  if (const std::lconv* lc = std::localeconv(); lc && lc->decimal_point && lc->decimal_point[0])
    s.decimalSeparator = lc->decimal_point[0];
  // Number conversions of the program never go through the C locale.
  std::setlocale(LC_NUMERIC, "C");
  return s;
}

const FormatSettings& formatSettings() { return current(); }

void setFormatSettings(const FormatSettings& settings) { current() = settings; }

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : saved_(current()) {
  current() = settings;
}

ScopedFormatSettings::ScopedFormatSettings(char decimalSeparator) : saved_(current()) {
  current().decimalSeparator = decimalSeparator;
}

ScopedFormatSettings::~ScopedFormatSettings() { current() = saved_; }

}  // namespace acq
