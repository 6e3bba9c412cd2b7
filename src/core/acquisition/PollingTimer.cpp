// The polling timer: its interval applied at once, and its restart at the
// start of a run.
#include "acquisition/PollingTimer.h"

#include <utility>

namespace acq {

PollingTimer::PollingTimer(TimerFactory& timers) : timer_(timers.createTimer()) { timer_->setInterval(5000); }

PollingTimer::~PollingTimer() { timer_->setEnabled(false); }

void PollingTimer::setOnTick(std::function<void()> tick) { timer_->setOnTimer(std::move(tick)); }

void PollingTimer::setInterval(int milliseconds) {
  if (timer_->interval() == milliseconds) return;
  timer_->setInterval(milliseconds);
  restart();
}

void PollingTimer::restart() {
  if (!timer_->enabled()) return;
  timer_->setEnabled(false);
  timer_->setEnabled(true);
}

}  // namespace acq
