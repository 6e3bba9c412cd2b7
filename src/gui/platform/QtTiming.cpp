// Timers, clock and event pump of the program on Qt. The waits sleep in the
// event loop until something happens, with a timer set at their deadline so
// that they wake up in time even when nothing else does.
#include "platform/QtTiming.h"

#include "platform/LocalOffsetCache.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace acq {

namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

QtTimer::QtTimer() {
  // A coarse timer may tick up to 5 % of its interval early or late (50 ms
  // at the polling period of 1 s): the points of a time scan keep to their
  // times only with a precise one.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The handler may replace itself: keep a copy for the length of the call.
    const Tick tick = tick_;
    if (tick) tick();
  });
}

void QtTimer::setInterval(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  apply();
}

void QtTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  apply();
}

// Starting a running QTimer starts its count again.
void QtTimer::apply() {
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);
  else
    timer_.stop();
}

std::unique_ptr<Timer> QtTimerFactory::createTimer() { return std::make_unique<QtTimer>(); }

QtClock::QtClock() { elapsed_.start(); }

// The local time is the system's UTC time plus the zone's offset, looked up
// once a minute rather than at each of the many readings of a tick.
double QtClock::now() const { return daysSince1899(localWallClockNow()); }

std::uint64_t QtClock::tickCount() const { return static_cast<std::uint64_t>(elapsed_.elapsed()); }

double QtClock::daysSince1899(const QDateTime& dateTime) {
  static const QDate kDayZero(1899, 12, 30);
  const double days = static_cast<double>(kDayZero.daysTo(dateTime.date()));
  const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
  // Before day zero the fraction counts forwards from the day, as in the
  // days-and-fraction dates of the program's files (-1.25 is 29 December 6:00).
  return days < 0 ? days - fraction : days + fraction;
}

void QtEventPump::processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtEventPump::waitFor(int milliseconds, const std::function<bool()>& done) {
  if (done && done()) return;
  if (milliseconds <= 0) {
    processMessages();
    return;
  }
  const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  QEventLoop loop;
  while (!deadline.hasExpired()) {
    // Rearmed when it rang a little before the deadline.
    if (!wake.isActive()) wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (done && done()) return;
  }
}

void QtEventPump::block(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace acq
