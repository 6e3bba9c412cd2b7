// Settings kept in a map for tests: what the program reads and writes, with
// no file behind it.
#pragma once

#include "platform/SettingsStore.h"

#include <map>
#include <utility>

namespace acq::testing {

class MapSettingsStore : public SettingsStore {
 public:
  Text readString(const Text& s, const Text& n, const Text& d) override {
    const auto it = values.find({s, n});
    return it == values.end() ? d : it->second;
  }
  void writeString(const Text& s, const Text& n, const Text& v) override { values[{s, n}] = v; }
  Outcome flush() override { return Outcome::success(); }
  std::map<std::pair<Text, Text>, Text> values;
};

}  // namespace acq::testing
