// Integers and Booleans of the settings store, read from and written as
// decimal text.
#include "platform/SettingsStore.h"

#include "platform/NumberFormat.h"

#include <string>

namespace acq {

int SettingsStore::readInteger(const Text& section, const Text& name, int defaut) {
  const auto value = parseInteger(readString(section, name, ""));
  return value ? static_cast<int>(*value) : defaut;
}

bool SettingsStore::readBool(const Text& section, const Text& name, bool defaut) {
  const auto value = parseInteger(readString(section, name, ""));
  return value ? *value != 0 : defaut;
}

void SettingsStore::writeInteger(const Text& section, const Text& name, int value) {
  writeString(section, name, std::to_string(value));
}

void SettingsStore::writeBool(const Text& section, const Text& name, bool value) {
  writeString(section, name, value ? "1" : "0");
}

}  // namespace acq
