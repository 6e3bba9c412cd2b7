// Time for the program on Qt: timers on QTimer that tick on the program's one
// thread, the clock on the system's date and a monotonic millisecond count,
// and the event pump on the Qt event loop for the waits that keep handling
// events.
#pragma once

#include "platform/Timing.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

namespace acq {

// A timer that starts stopped, with an interval of 1000 ms.
class QtTimer : public Timer {
 public:
  QtTimer();
  // Like the timers of the windows: a new interval on a running timer starts
  // the count again with it; the same interval changes nothing; an interval
  // of 0 keeps an enabled timer from ticking.
  void setInterval(int milliseconds) override;
  int interval() const override { return interval_; }
  // Enabling a running timer, or disabling a stopped one, changes nothing.
  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }
  void setOnTimer(Tick tick) override { tick_ = std::move(tick); }

 private:
  void apply();

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = false;
  Tick tick_;
};

class QtTimerFactory : public TimerFactory {
 public:
  std::unique_ptr<Timer> createTimer() override;
};

class QtClock : public Clock {
 public:
  QtClock();
  // Local date and time as days since 30 December 1899.
  double now() const override;
  std::uint64_t tickCount() const override;

  // `dateTime` (taken as it is, in its own time zone) as days since
  // 30 December 1899 0:00, the fraction being the time of day.
  static double daysSince1899(const QDateTime& dateTime);

 private:
  QElapsedTimer elapsed_;
};

class QtEventPump : public EventPump {
 public:
  void processMessages() override;
  // Sleeps until an event arrives, handles it, checks `done`, and so on until
  // `done` is true or `milliseconds` have passed. `done` is checked first: one
  // already true returns at once; an empty one waits the whole time.
  void waitFor(int milliseconds, const std::function<bool()>& done) override;
  // Sleeps the program's thread.
  void block(int milliseconds) override;
};

}  // namespace acq
