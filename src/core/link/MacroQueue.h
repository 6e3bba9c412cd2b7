// The macros received over the link, carried out one at a time in the order
// they came. While one is being carried out (its message box open, say),
// later ones wait in a bounded queue; past the bound they are refused, so
// that a peer pouring macros in can neither stack boxes nor fill the memory.
#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace acq {

class MacroQueue {
 public:
  // Carries out one macro; may handle events (a modal box) and so see
  // offer() and run() called again meanwhile.
  using Executor = std::function<void(const ByteString& macro)>;

  // Macros that may wait while one is carried out.
  static constexpr std::size_t kDefaultCapacity = 8;

  explicit MacroQueue(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // Takes a macro to carry out later; false (the macro is refused) when
  // `capacity` macros are already waiting.
  bool offer(ByteString macro);

  // Carries out the waiting macros, oldest first, until none is left. Called
  // while a macro is being carried out (from within `execute`), it returns
  // at once: the running call takes the newcomers in turn.
  void run(const Executor& execute);

  bool busy() const { return busy_; }
  std::size_t waiting() const { return waiting_.size(); }

 private:
  std::size_t capacity_;
  std::deque<ByteString> waiting_;
  bool busy_ = false;
};

}  // namespace acq
