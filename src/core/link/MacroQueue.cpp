// Carrying out the link's macros one at a time.
#include "link/MacroQueue.h"

#include <utility>

namespace acq {

bool MacroQueue::offer(ByteString macro) {
  if (waiting_.size() >= capacity_) return false;
  waiting_.push_back(std::move(macro));
  return true;
}

void MacroQueue::run(const Executor& execute) {
  if (busy_) return;
  // Cleared however `execute` leaves (an exception included).
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(busy_);
  while (!waiting_.empty()) {
    const ByteString macro = std::move(waiting_.front());
    waiting_.pop_front();
    execute(macro);
  }
}

}  // namespace acq
