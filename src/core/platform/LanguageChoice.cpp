// The language rule: the setting, else the locale's language.
#include "platform/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace acq {

namespace {
Text lowerTrimmed(const Text& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == Text::npos) return {};
  Text t = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}
}  // namespace

Language LanguageChoice::choose(const Text& setting, const Text& localeName) {
  const Text chosen = lowerTrimmed(setting);
  if (chosen == "fr") return Language::French;
  if (chosen == "en") return Language::English;
  const Text locale = lowerTrimmed(localeName);
  const bool french = locale.rfind("fr", 0) == 0 && (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])));
  return french ? Language::French : Language::English;
}

Language LanguageChoice::fromSettings(SettingsStore& settings, const Text& localeName) {
  return choose(settings.readString(kSection, kKey, ""), localeName);
}

Text LanguageChoice::code(Language language) { return language == Language::French ? "fr" : "en"; }

}  // namespace acq
