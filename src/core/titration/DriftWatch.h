// When a titration takes its point after an addition: once the reading has
// settled (its drift below the stability threshold per second, after the
// shortest wait), or once the longest wait has passed whatever the reading does.
#pragma once

#include <deque>

namespace acq {

class DriftWatch {
 public:
  struct Settings {
    double threshold = 0.01;   // largest drift of a settled reading, reading units per second (ecartStable)
    double shortestWait = 1;   // s after the addition before a settled reading counts (DeltatMin)
    double longestWait = 10;   // s after the addition when the point is taken anyway (DeltatMax)
    double window = 2;         // s of the latest readings the drift is measured over
    int fewestReadings = 3;    // readings within the window needed to measure a drift
  };

  explicit DriftWatch(Settings settings) : settings_(settings) {}

  // An addition ended at `seconds` (any steady clock, in seconds): the
  // readings so far are forgotten and the waits count from there.
  void restart(double seconds);
  // A reading of channel 0 at `seconds`. Readings that are not numbers, and
  // readings older than the restart or than the latest one, are left out.
  void add(double seconds, double reading);

  // The drift of the reading, reading units per second: the magnitude of the
  // slope of the least-squares line through the readings of the last window.
  // NaN until the window holds enough readings at two times at least.
  double drift() const;
  // Whether the point is due at `seconds`: the longest wait has passed, or
  // the shortest has and the drift is below the threshold.
  bool pointDue(double seconds) const;

 private:
  struct Reading {
    double seconds;
    double value;
  };

  Settings settings_;
  double start_ = 0;
  std::deque<Reading> readings_;
};

}  // namespace acq
