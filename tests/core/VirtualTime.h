// Virtual time for engine tests: a clock, timers and an event pump driven by
// one loop that jumps from one due event to the next, so that a scan of many
// seconds runs at once. Nothing ever sleeps.
#pragma once

#include "platform/Timing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace acq::testing {

class VirtualTimer;

// The clock, the timer factory and the event pump of one test.
class VirtualLoop : public Clock, public TimerFactory, public EventPump {
 public:
  // Virtual time starts at `startDays` (days since 30/12/1899); the default is
  // 10:00 on a working day, far from midnight.
  explicit VirtualLoop(double startDays = 45292.0 + 10.0 / 24.0);
  ~VirtualLoop() override;

  // Clock
  double now() const override;
  std::uint64_t tickCount() const override { return nowMs_; }

  // TimerFactory
  std::unique_ptr<Timer> createTimer() override;

  // EventPump
  void processMessages() override;
  void waitFor(int milliseconds, const std::function<bool()>& done) override;
  // Time moves on; what fell due meanwhile runs at the next wait or run.
  void block(int milliseconds) override;
  // Milliseconds spent in block() since the start.
  std::uint64_t blockedMs() const { return blockedMs_; }

  // Queues `event` to run `delayMs` milliseconds from now (after the events
  // already queued for the same instant).
  void post(std::uint64_t delayMs, std::function<void()> event);
  // Runs everything due during the next `ms` milliseconds.
  void runFor(std::uint64_t ms);
  // Runs until `condition` holds or `maxMs` have passed; true when it holds.
  bool runUntil(const std::function<bool()>& condition, std::uint64_t maxMs);

  std::uint64_t nowMs() const { return nowMs_; }

 private:
  friend class VirtualTimer;
  struct Due {
    std::uint64_t at;
    std::uint64_t seq;
    bool operator<(const Due& o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  // Runs the earliest event or tick due at or before `limit`; false when none.
  bool runOne(std::uint64_t limit);
  void schedule(VirtualTimer* timer);
  void unschedule(VirtualTimer* timer);
  void forget(VirtualTimer* timer);

  double startDays_;
  std::uint64_t nowMs_ = 0;
  std::uint64_t blockedMs_ = 0;
  std::uint64_t seq_ = 0;
  std::map<Due, std::function<void()>> events_;
  std::map<VirtualTimer*, Due> timers_;
};

class VirtualTimer : public Timer {
 public:
  explicit VirtualTimer(VirtualLoop& loop) : loop_(loop) {}
  ~VirtualTimer() override { loop_.forget(this); }

  void setInterval(int milliseconds) override { interval_ = milliseconds; }
  int interval() const override { return interval_; }
  // Starting a stopped timer counts from now; enabling a running one changes nothing.
  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  void setOnTimer(Tick tick) override { tick_ = std::move(tick); }

  int ticks() const { return ticks_; }

 private:
  friend class VirtualLoop;
  void fire();

  VirtualLoop& loop_;
  int interval_ = 1000;
  bool enabled_ = false;
  int ticks_ = 0;
  Tick tick_;
};

}  // namespace acq::testing
