// The language of the windows: French or English, from the system's locale
// unless the settings' section "Langue" says otherwise. Data files,
// configuration keys and the link's macros never depend on it.
#pragma once

#include "platform/SettingsStore.h"
#include "platform/Text.h"

namespace acq {

enum class Language { French, English };

struct LanguageChoice {
  static constexpr const char* kSection = "Langue";
  static constexpr const char* kKey = "Langue";

  // `setting` "fr" or "en" (any letter case, spaces around ignored) wins;
  // otherwise a locale name starting with "fr" (fr, fr_FR, fr_CA.UTF-8...)
  // gives French and any other locale English.
  static Language choose(const Text& setting, const Text& localeName);

  // The choice with the settings' value "Langue/Langue".
  static Language fromSettings(SettingsStore& settings, const Text& localeName);

  // "fr" or "en".
  static Text code(Language language);
};

}  // namespace acq
