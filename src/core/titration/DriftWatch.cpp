// The settling of a reading after an addition: the slope of a straight line
// fitted to the readings of the last seconds, against the threshold per second.
#include "titration/DriftWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace acq {

void DriftWatch::restart(double seconds) {
  start_ = seconds;
  readings_.clear();
}

void DriftWatch::add(double seconds, double reading) {
  if (!std::isfinite(seconds) || !std::isfinite(reading) || seconds < start_) return;
  if (!readings_.empty() && seconds < readings_.back().seconds) return;
  readings_.push_back({seconds, reading});
  while (readings_.front().seconds < seconds - settings_.window) readings_.pop_front();
}

double DriftWatch::drift() const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto n = static_cast<double>(readings_.size());
  if (readings_.size() < static_cast<std::size_t>(std::max(settings_.fewestReadings, 2))) return nan;
  double meanT = 0;
  double meanV = 0;
  for (const Reading& r : readings_) {
    meanT += r.seconds / n;
    meanV += r.value / n;
  }
  double stt = 0;
  double stv = 0;
  for (const Reading& r : readings_) {
    stt += (r.seconds - meanT) * (r.seconds - meanT);
    stv += (r.seconds - meanT) * (r.value - meanV);
  }
  if (!(stt > 0)) return nan;
  return std::fabs(stv / stt);
}

bool DriftWatch::pointDue(double seconds) const {
  const double waited = seconds - start_;
  if (waited >= settings_.longestWait) return true;
  // A NaN drift (not measured yet) fails the comparison.
  return waited >= settings_.shortestWait && drift() < settings_.threshold;
}

}  // namespace acq
