// The user's number and time format: decimal separator, long time format and
// short date format. Set once from the system at start (the Qt layer may set it
// from the locale) and set explicitly by tests, which run with both "." and ",".
#pragma once

#include "platform/Text.h"

namespace acq {

struct FormatSettings {
  char decimalSeparator = '.';
  Text longTimeFormat = "hh:nn:ss";     // hh hours, nn minutes, ss seconds
  Text shortDateFormat = "dd/MM/yyyy";  // dd day, MM month, yyyy year

  // The separator of the process' C locale after setlocale(LC_ALL, "").
  static FormatSettings fromSystem();
};

// The settings in force for the whole program.
const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

// Sets the settings for a scope and restores the previous ones after it.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const FormatSettings& settings);
  explicit ScopedFormatSettings(char decimalSeparator);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings saved_;
};

}  // namespace acq
