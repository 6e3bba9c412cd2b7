// The derivative of a titration curve point by point: each new point adds one
// slope, makes its predecessor's three-point average final and adds its own
// (provisional) average.
#include "titration/LiveDerivative.h"

#include <algorithm>
#include <cmath>

namespace acq {

void LiveDerivative::add(double volume, double reading) {
  if (!std::isfinite(volume) || !std::isfinite(reading)) return;
  if (hasPoint_ && !(volume > lastVolume_)) return;
  if (hasPoint_) {
    slopes_.push_back({(lastVolume_ + volume) / 2, (reading - lastReading_) / (volume - lastVolume_)});
    const std::size_t last = slopes_.size() - 1;
    if (last > 0) smoothed_[last - 1].slope = smoothedAt(last - 1);
    smoothed_.push_back({slopes_[last].volume, smoothedAt(last)});
  }
  hasPoint_ = true;
  lastVolume_ = volume;
  lastReading_ = reading;
}

void LiveDerivative::assign(std::span<const double> volumes, std::span<const double> readings) {
  clear();
  const std::size_t n = std::min(volumes.size(), readings.size());
  for (std::size_t i = 0; i < n; ++i) add(volumes[i], readings[i]);
}

void LiveDerivative::clear() {
  hasPoint_ = false;
  slopes_.clear();
  smoothed_.clear();
}

double LiveDerivative::smoothedAt(std::size_t i) const {
  const std::size_t first = i > 0 ? i - 1 : i;
  const std::size_t last = std::min(i + 1, slopes_.size() - 1);
  double sum = 0;
  for (std::size_t k = first; k <= last; ++k) sum += slopes_[k].slope;
  return sum / static_cast<double>(last - first + 1);
}

}  // namespace acq
