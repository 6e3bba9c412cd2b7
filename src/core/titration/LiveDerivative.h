// The derivative curve of a titration (dpH/dV for a pH meter): the change of
// channel 0 per mL between successive points, at the middle of each pair of
// points, and the same smoothed over three; kept up to date as points arrive.
#pragma once

#include <span>
#include <vector>

namespace acq {

class LiveDerivative {
 public:
  struct Point {
    double volume;  // mL: the middle of the two points the slope joins
    double slope;   // reading units per mL
  };

  // A newly recorded point. A point whose volume or reading is not a number is
  // left out; one whose volume is not above the last kept point's replaces
  // nothing and is left out too (no slope over no volume).
  void add(double volume, double reading);
  // Starts again from the first points of a store (after a point was undone,
  // or the store was thinned), `volumes` and `readings` of the same length.
  void assign(std::span<const double> volumes, std::span<const double> readings);
  void clear();

  // One slope per pair of successive kept points, oldest first.
  const std::vector<Point>& slopes() const { return slopes_; }
  // Each slope averaged with the one before and the one after; the first and
  // the last have only one neighbour, and the last changes when the next
  // point comes. Same volumes as slopes().
  const std::vector<Point>& smoothed() const { return smoothed_; }

 private:
  // The smoothed value at index i from the slopes around it.
  double smoothedAt(std::size_t i) const;

  bool hasPoint_ = false;
  double lastVolume_ = 0;
  double lastReading_ = 0;
  std::vector<Point> slopes_;
  std::vector<Point> smoothed_;
};

}  // namespace acq
