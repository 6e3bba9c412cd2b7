// The polling timer of the acquisition: each tick starts a polling cycle. Its
// interval follows the state and the time base, and a new interval applies at
// once; the titration pauses it while the burette pours.
#pragma once

#include "platform/Timing.h"

#include <functional>
#include <memory>

namespace acq {

class PollingTimer {
 public:
  // Made stopped, with an interval of 5000 ms.
  explicit PollingTimer(TimerFactory& timers);
  ~PollingTimer();
  PollingTimer(const PollingTimer&) = delete;
  PollingTimer& operator=(const PollingTimer&) = delete;

  // What each tick does (the engine's tick).
  void setOnTick(std::function<void()> tick);
  // Milliseconds between ticks. A new interval restarts a running timer, so
  // that the next tick comes one new interval from now.
  void setInterval(int milliseconds);
  int interval() const { return timer_->interval(); }
  void setRunning(bool running) { timer_->setEnabled(running); }
  bool running() const { return timer_->enabled(); }
  // A running timer counts its ticks from now (the start of a run).
  void restart();
  // The timer itself, for whoever reads or drives it (tests, the window).
  Timer& timer() { return *timer_; }

 private:
  std::unique_ptr<Timer> timer_;
};

}  // namespace acq
