// Time as the engine sees it: timers that tick on the program's one thread, a
// clock (time of day and a millisecond tick count) and an event pump for the
// waits that keep handling events. The Qt layer implements them on QTimer,
// QDateTime and the event loop; tests implement them on virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace acq {

class Timer {
 public:
  using Tick = std::function<void()>;
  virtual ~Timer() = default;
  // Interval between ticks in milliseconds; applies from the next start.
  virtual void setInterval(int milliseconds) = 0;
  virtual int interval() const = 0;
  // Enabled: ticks every interval until stopped (restarting counts from now).
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  virtual void setOnTimer(Tick tick) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Date and time as days since 30 December 1899 (fraction = time of day).
  virtual double now() const = 0;
  // Milliseconds since an arbitrary start; never goes back.
  virtual std::uint64_t tickCount() const = 0;
};

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handles the events waiting now (data, timers, clicks), then returns.
  virtual void processMessages() = 0;
  // Handles events for `milliseconds`, returning early when `done` says so.
  virtual void waitFor(int milliseconds, const std::function<bool()>& done) = 0;
  // Waits `milliseconds` without handling any event: the window does not
  // respond meanwhile and what arrives is handled afterwards.
  virtual void block(int milliseconds) = 0;
};

// Makes the timers of one owner (a window, a test) on one time source.
class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<Timer> createTimer() = 0;
};

}  // namespace acq
