// The user's settings of the program (the RS232 key): sections of named
// values kept as text, integers and Booleans as decimal text ("0"/"1"). The
// Qt layer keeps them in the user's configuration folder; tests use a map.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

namespace acq {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The value of `name` in `section`; `defaut` when it is absent.
  virtual Text readString(const Text& section, const Text& name, const Text& defaut) = 0;
  virtual void writeString(const Text& section, const Text& name, const Text& value) = 0;
  // Writes the values out; a failure carries the message to show.
  virtual Outcome flush() = 0;

  // A value that is not a whole decimal number reads as `defaut`.
  int readInteger(const Text& section, const Text& name, int defaut);
  // Any whole number other than 0 is true; anything else reads as `defaut`.
  bool readBool(const Text& section, const Text& name, bool defaut);
  void writeInteger(const Text& section, const Text& name, int value);
  void writeBool(const Text& section, const Text& name, bool value);
};

}  // namespace acq
