// Timers, clock and event pump on Qt: timers tick and stop, the clock counts
// days from 30 December 1899, and waits handle events, end as soon as their
// condition holds and sleep rather than spin.
#include "platform/LocalOffsetCache.h"
#include "platform/QtTiming.h"

#include <QTest>

#include <ctime>

using acq::LocalOffsetCache;
using acq::QtClock;
using acq::QtEventPump;
using acq::QtTimer;

namespace {

// Counts the processor time of the whole process, so a wait that sleeps adds almost nothing.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

class QtTimingTest : public QObject {
  Q_OBJECT

 private slots:
  void timerTicksWhileEnabled() {
    QtTimer timer;
    QVERIFY(!timer.enabled());
    // A new timer starts disabled with a 1000 ms interval.
    QCOMPARE(timer.interval(), 1000);
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    timer.setInterval(10);
    QCOMPARE(timer.interval(), 10);
    timer.setEnabled(true);
    QVERIFY(timer.enabled());
    // `QTRY_VERIFY` handles events while it retries, and that is what lets the timer fire.
    QTRY_VERIFY(ticks >= 3);
    // A new interval keeps a running timer running.
    timer.setInterval(20);
    QVERIFY(timer.enabled());
    const int before = ticks;
    QTRY_VERIFY(ticks > before);
    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
  }

  // An interval of 0 leaves the timer enabled but never firing.
  void zeroIntervalKeepsAnEnabledTimerQuiet() {
    QtTimer timer;
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    timer.setInterval(0);
    timer.setEnabled(true);
    QVERIFY(timer.enabled());
    // An empty condition makes the wait run its full 100 ms of event handling.
    QtEventPump().waitFor(100, {});
    QCOMPARE(ticks, 0);
    // A positive interval starts the ticks with no new `setEnabled` call.
    timer.setInterval(5);
    QTRY_VERIFY(ticks > 0);
  }

  // The first handler replaces itself from inside its own call. `first` staying at 1 shows the old
  // handler is not called again and the new one takes over from the next tick.
  void timerHandlerMayReplaceItself() {
    QtTimer timer;
    int first = 0;
    int second = 0;
    timer.setInterval(5);
    timer.setOnTimer([&] {
      ++first;
      timer.setOnTimer([&] { ++second; });
    });
    timer.setEnabled(true);
    QTRY_VERIFY(second >= 2);
    QCOMPARE(first, 1);
  }

  void daysSince1899_data() {
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("days");
    QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    // 1 January 1900 is two whole days after 30 December 1899, and noon adds half a day: 2.5.
    QTest::newRow("noon of day two") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(6, 0)) << 45351.25;
    // Before day zero, the whole days count down while the time of day still counts up as the
    // fraction. So 29 December at 6:00 gives -1.25, not -0.75.
    QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
  }

  void daysSince1899() {
    QFETCH(QDateTime, dateTime);
    QFETCH(double, days);
    QCOMPARE(QtClock::daysSince1899(dateTime), days);
  }

  void clockFollowsTheSystemTime() {
    QtClock clock;
    const double expected = QtClock::daysSince1899(QDateTime::currentDateTime());
    // The clock must be within 5 seconds, written in days as 5/86400, of the expected value.
    QVERIFY(std::abs(clock.now() - expected) < 5.0 / 86400);
    const std::uint64_t start = clock.tickCount();
    // `tickCount` keeps advancing while events are handled.
    QTRY_VERIFY(clock.tickCount() >= start + 20);
  }

  // The zone's offset changes at a whole minute of UTC (here 29 March 2026,
  // 1:00 UTC): the local time follows from that millisecond on, either way,
  // while the zone's rules are read once per minute of UTC.
  void localTimeFollowsAnOffsetChangeFromItsFirstMillisecond_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("summer time begins (+1 h to +2 h)") << 3600 << 7200;
    QTest::newRow("summer time ends (+2 h to +1 h)") << 7200 << 3600;
    QTest::newRow("west of Greenwich (-5 h to -4 h)") << -18000 << -14400;
    QTest::newRow("a new zone mid-run (0 to +5 h 45)") << 0 << 20700;
  }

  void localTimeFollowsAnOffsetChangeFromItsFirstMillisecond() {
    QFETCH(int, before);
    QFETCH(int, after);
    constexpr qint64 change = 1774746000000;  // 2026-03-29 01:00:00.000 UTC
    // The offset, in seconds, is a step at `change`; the local time is the UTC milliseconds plus
    // the offset × 1000.
    const auto offsetAt = [&](qint64 utc) { return utc < change ? before : after; };
    int lookups = 0;
    LocalOffsetCache cache([&](qint64 utc) {
      ++lookups;
      return offsetAt(utc);
    });
    constexpr qint64 kMinute = 60000;
    // 250 ms steps from 3 minutes before `change` to 3 minutes after, both included, touch seven
    // minutes of UTC (-3 to +3), which is where the expected 7 lookups comes from.
    for (qint64 utc = change - 3 * kMinute; utc <= change + 3 * kMinute; utc += 250)
      QCOMPARE(cache.localMs(utc), utc + offsetAt(utc) * qint64{1000});
    QCOMPARE(lookups, 7);  // one per minute of UTC seen
    // Its last millisecond before, its first after, and the clock set back.
    for (const qint64 utc : {change - 1, change, change + kMinute - 1, change - kMinute})
      QCOMPARE(cache.localMs(utc), utc + offsetAt(utc) * qint64{1000});
  }

  void systemOffsetIsTheLocalTimeZones() {
    const QDateTime now = QDateTime::currentDateTime();
    // `systemOffset` is in seconds, the same unit as Qt's `offsetFromUtc`.
    QCOMPARE(LocalOffsetCache::systemOffset(now.toMSecsSinceEpoch()), now.offsetFromUtc());
    LocalOffsetCache cache;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(utc, Qt::LocalTime);
    const QString wallClock = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    // The cache's local milliseconds, formatted as if they were UTC, must show the same wall-clock
    // reading as Qt's local time, to the millisecond.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(cache.localMs(utc), Qt::UTC).toString(wallClock), local.toString(wallClock));
  }

  void waitEndsAsSoonAsItsConditionHolds() {
    QtEventPump pump;
    bool done = false;
    // The flag can only change if the wait handles events while it waits.
    QTimer::singleShot(30, [&] { done = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    pump.waitFor(60000, [&] { return done; });
    QVERIFY(done);
    // Against a 60 s deadline, anything under 30 s means the condition ended the wait.
    QVERIFY2(elapsed.elapsed() < 30000, "the wait ran to its deadline");
  }

  void waitWithItsConditionAlreadyTrueReturnsAtOnce() {
    QtEventPump pump;
    QElapsedTimer elapsed;
    elapsed.start();
    // A condition that already holds ends the wait before it handles any event.
    pump.waitFor(60000, [] { return true; });
    QVERIFY(elapsed.elapsed() < 30000);
  }

  void waitHandlesEventsUntilItsDeadline() {
    QtEventPump pump;
    QtTimer timer;
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    timer.setInterval(10);
    timer.setEnabled(true);
    QElapsedTimer elapsed;
    elapsed.start();
    // A condition that never holds makes the wait run to its deadline, while timer events still go
    // through.
    pump.waitFor(200, [] { return false; });
    QVERIFY(elapsed.elapsed() >= 200);
    QVERIFY(ticks > 0);
    // Without a condition the wait also ends at its deadline.
    pump.waitFor(20, {});
  }

  void waitSleepsInsteadOfSpinning() {
    QtEventPump pump;
    const double cpuBefore = processCpuSeconds();
    // One second of waiting must cost under half a second of processor time.
    pump.waitFor(1000, [] { return false; });
    QVERIFY2(processCpuSeconds() - cpuBefore < 0.5, "the wait kept the processor busy");
  }
};

QTEST_GUILESS_MAIN(QtTimingTest)
#include "QtTimingTest.moc"
