// The local wall-clock time of a UTC instant, with the time zone's offset
// looked up at most once per minute of UTC: the look-up reads the zone's rules
// (and checks /etc/localtime each time), too dear for every tick of a run.
#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <limits>

namespace acq {

class LocalOffsetCache {
 public:
  // The zone's offset from UTC, in seconds, at the instant (ms since 1970 UTC).
  using Lookup = std::function<int(qint64 utcMs)>;

  explicit LocalOffsetCache(Lookup lookup = systemOffset);

  // `utcMs` plus the offset in force then. Offsets change only at whole
  // minutes of UTC (daylight saving, a new zone), so the offset looked up for
  // a minute holds for all of it: a change is followed from its first
  // millisecond, and a new /etc/localtime within the minute.
  qint64 localMs(qint64 utcMs);

  // The system's offset at that instant (its local time zone).
  static int systemOffset(qint64 utcMs);

 private:
  Lookup lookup_;
  qint64 minute_ = std::numeric_limits<qint64>::min();  // none looked up yet
  qint64 offsetMs_ = 0;
};

// The local wall-clock date and time now, from the system's UTC time and a
// cache of this thread's: its fields (date, hours...) are the local ones, in
// a QDateTime marked as UTC so that nothing looks the zone up again.
QDateTime localWallClockNow();

}  // namespace acq
