// The virtual-time loop of the engine tests.
#include "VirtualTime.h"

#include <algorithm>

namespace acq::testing {

VirtualLoop::VirtualLoop(double startDays) : startDays_(startDays) {}

VirtualLoop::~VirtualLoop() = default;

// Virtual milliseconds are turned into days; 43,200,000 ms after the start adds 0.5.
double VirtualLoop::now() const { return startDays_ + static_cast<double>(nowMs_) / 86'400'000.0; }

std::unique_ptr<Timer> VirtualLoop::createTimer() { return std::make_unique<VirtualTimer>(*this); }

void VirtualLoop::post(std::uint64_t delayMs, std::function<void()> event) {
  // seq_ gives each posted event a distinct key, so two events due at the same millisecond do not
  // collide.
  events_.emplace(Due{nowMs_ + delayMs, seq_++}, std::move(event));
}

void VirtualLoop::schedule(VirtualTimer* timer) {
  // An interval below 1 is raised to 1 ms, so a zero-interval timer always moves the clock
  // forward.
  const auto interval = static_cast<std::uint64_t>(std::max(timer->interval_, 1));
  timers_[timer] = Due{nowMs_ + interval, seq_++};
}

void VirtualLoop::unschedule(VirtualTimer* timer) { timers_.erase(timer); }

void VirtualLoop::forget(VirtualTimer* timer) { timers_.erase(timer); }

bool VirtualLoop::runOne(std::uint64_t limit) {
  auto event = events_.begin();
  VirtualTimer* timer = nullptr;
  Due timerDue{};
  for (const auto& [t, due] : timers_) {
    if (!timer || due < timerDue) {
      timer = t;
      timerDue = due;
    }
  }
  // Event and timer due times are compared as whole Due values, so the event wins only when its
  // Due orders first.
  const bool eventFirst = event != events_.end() && (!timer || event->first < timerDue);
  const std::uint64_t at = eventFirst ? event->first.at : timer ? timerDue.at : limit + 1;
  // Nothing due by the limit: the function returns without running anything or moving the clock.
  if (at > limit) return false;
  // The clock never moves backward, even for an event posted with a due time already passed.
  nowMs_ = std::max(nowMs_, at);
  if (eventFirst) {
    // The event is taken out before it is called, so it can post events or run the loop again
    // without meeting itself in the queue.
    auto fn = std::move(event->second);
    events_.erase(event);
    fn();
  } else {
    schedule(timer);  // the next tick counts from this one
    timer->fire();
  }
  return true;
}

void VirtualLoop::processMessages() {
  // Runs everything due up to the present instant without moving the clock forward.
  while (runOne(nowMs_)) {
  }
}

void VirtualLoop::waitFor(int milliseconds, const std::function<bool()>& done) {
  // A negative wait counts as zero. An empty done never ends the wait early.
  const std::uint64_t end = nowMs_ + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  while (!(done && done())) {
    if (!runOne(end)) {
      // When nothing more is due, the clock jumps to the end of the wait.
      nowMs_ = std::max(nowMs_, end);
      return;
    }
  }
}

void VirtualLoop::block(int milliseconds) {
  const auto ms = static_cast<std::uint64_t>(std::max(milliseconds, 0));
  // Time passes with nothing run, and blockedMs_ keeps the total.
  nowMs_ += ms;
  blockedMs_ += ms;
}

void VirtualLoop::runFor(std::uint64_t ms) { waitFor(static_cast<int>(ms), {}); }

bool VirtualLoop::runUntil(const std::function<bool()>& condition, std::uint64_t maxMs) {
  const std::uint64_t end = nowMs_ + maxMs;
  while (!condition()) {
    if (!runOne(end)) {
      nowMs_ = std::max(nowMs_, end);
      return condition();
    }
  }
  return true;
}

void VirtualTimer::setEnabled(bool enabled) {
  // Repeated calls are ignored, so enabling an enabled timer does not restart its interval.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    loop_.schedule(this);
  else
    loop_.unschedule(this);
}

void VirtualTimer::fire() {
  // Ticks are counted even when no callback is set.
  ++ticks_;
  if (tick_) tick_();
}

}  // namespace acq::testing
