// The local time of an instant from its UTC time and the zone's offset,
// looked up again only when the minute of UTC changes.
#include "platform/LocalOffsetCache.h"

#include <QDateTime>

#include <utility>

namespace acq {

namespace {

constexpr qint64 kMsPerMinute = 60000;

qint64 minuteOf(qint64 utcMs) {
  const qint64 q = utcMs / kMsPerMinute;
  return utcMs % kMsPerMinute < 0 ? q - 1 : q;  // before 1970 too
}

}  // namespace

LocalOffsetCache::LocalOffsetCache(Lookup lookup) : lookup_(std::move(lookup)) {}

qint64 LocalOffsetCache::localMs(qint64 utcMs) {
  const qint64 minute = minuteOf(utcMs);
  if (minute != minute_) {
    offsetMs_ = static_cast<qint64>(lookup_(minute * kMsPerMinute)) * 1000;
    minute_ = minute;
  }
  return utcMs + offsetMs_;
}

QDateTime localWallClockNow() {
  thread_local LocalOffsetCache offset;
  return QDateTime::fromMSecsSinceEpoch(offset.localMs(QDateTime::currentMSecsSinceEpoch()), Qt::UTC);
}

int LocalOffsetCache::systemOffset(qint64 utcMs) {
  return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
}

}  // namespace acq
