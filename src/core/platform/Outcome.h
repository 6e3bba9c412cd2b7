// The result of an operation that can fail for an expected reason (a file that
// cannot be written, a device that does not answer): success, or a French
// message for the user. Expected faults are values, not exceptions.
#pragma once

#include "platform/Text.h"

#include <utility>

namespace acq {

struct Outcome {
  bool ok = true;
  Text message;  // empty on success

  static Outcome success() { return {}; }
  static Outcome failure(Text why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace acq
