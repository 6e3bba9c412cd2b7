// "Ajuster": an axis fitted to the values it has to show (the recorded points
// and the current values), with round limits: multiples of a step of 1, 2 or
// 5 times a power of ten, about five steps over the range.
#pragma once

#include <optional>
#include <span>

namespace acq {

struct AxisLimits {
  double mini = 0;
  double maxi = 1;
};

// The round limits around lo..hi (lo <= hi, both finite): the largest
// multiple of the step at or below lo and the smallest at or above hi. A
// single value v is taken with a tenth of |v| on either side (0.5 around 0),
// so that it shows inside the range. Nothing when the range cannot be written
// with finite numbers.
std::optional<AxisLimits> roundLimits(double lo, double hi);

// The round limits of the finite values among `values`; nothing when there is
// none (NaN and infinite values are passed over).
std::optional<AxisLimits> fitLimits(std::span<const double> values);

}  // namespace acq
