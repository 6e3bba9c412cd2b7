// How far a titration has gone and how long it still needs, for the status
// bar: the volume delivered out of the burette's capacity, and the time left
// until the end volume at the pace of the last points.
#pragma once

#include "platform/Text.h"

#include <deque>

namespace acq {

class TitrationPace {
 public:
  // The pace is measured over the points of the last `recentSeconds`.
  explicit TitrationPace(double recentSeconds = 60) : recent_(recentSeconds) {}

  // A point recorded at `seconds` (any steady clock) with `volume` mL
  // delivered. Points that are not numbers or go back in time are left out.
  void add(double seconds, double volume);
  void clear() { points_.clear(); }

  // mL per second between the oldest point of the recent ones and the latest
  // (the last two points when the recent ones are fewer); NaN with fewer than
  // two points or no progress.
  double mlPerSecond() const;
  // Seconds from `now` until `endVolume` mL is reached at that pace, counting
  // the time already spent since the latest point; 0 once it is reached, NaN
  // when the pace is unknown.
  double secondsLeft(double now, double endVolume) const;

 private:
  struct Point {
    double seconds;
    double volume;
  };

  double recent_;
  std::deque<Point> points_;
};

// "V = 12,40 mL sur 20 mL, fin dans 2 min 10 s environ", or without an
// estimate (NaN) "V = 12,40 mL sur 20 mL". The time left is rounded to 5 s
// under a minute and to 10 s above; rounded to nothing it reads
// ", fin imminente".
Text titrationProgressText(const Text& volumeSymbol, double delivered, double capacity, const Text& unit,
                           double secondsLeft, char decimalSeparator);

}  // namespace acq
