// Round axis limits: the step is chosen among 1, 2 and 5 times a power of ten
// so that about five steps cover the range; the limits are whole multiples of
// it, computed so that 0.1 steps give 0.3 and not 0.30000000000000004.
#include "plot/AxisFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace acq {

namespace {

constexpr double kSteps = 5;  // about this many steps over the range
// Values a hair past a multiple of the step still count as on it.
constexpr double kTolerance = 1e-9;

struct Step {
  double mantissa;  // 1, 2 or 5
  int exponent;     // power of ten
  double value() const { return scaled(mantissa); }
  // k steps, exactly rounded: k x mantissa is a whole number, scaled once.
  double scaled(double k) const {
    // + 0.0 turns a -0 into 0, which the axis labels as "0".
    return (exponent >= 0 ? k * std::pow(10.0, exponent) : k / std::pow(10.0, -exponent)) + 0.0;
  }
};

Step niceStep(double rough) {
  const int e = static_cast<int>(std::floor(std::log10(rough)));
  const double f = rough / std::pow(10.0, e);
  if (f < 1.5) return {1, e};
  if (f < 3.5) return {2, e};
  if (f < 7.5) return {5, e};
  return {1, e + 1};
}

}  // namespace

std::optional<AxisLimits> roundLimits(double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return std::nullopt;
  if (lo == hi) {  // one value: a tenth of it on either side (0.5 around 0)
    const double h = lo != 0 ? std::fabs(lo) / 10 : 0.5;
    lo -= h;
    hi += h;
  }
  const double span = hi - lo;
  if (!std::isfinite(span) || span <= 0) return std::nullopt;
  const double rough = span / kSteps;
  const Step step = niceStep(rough);
  const double s = step.value();
  double kLo = std::floor(lo / s + kTolerance);
  double kHi = std::ceil(hi / s - kTolerance);
  if (kHi <= kLo) kHi = kLo + 1;
  const AxisLimits limits{step.scaled(kLo * step.mantissa), step.scaled(kHi * step.mantissa)};
  if (!std::isfinite(limits.mini) || !std::isfinite(limits.maxi) || limits.mini >= limits.maxi) return std::nullopt;
  return limits;
}

std::optional<AxisLimits> fitLimits(std::span<const double> values) {
  std::vector<double> finite;
  for (double v : values)
    if (std::isfinite(v)) finite.push_back(v);
  if (finite.empty()) return std::nullopt;
  const auto [lo, hi] = std::minmax_element(finite.begin(), finite.end());
  return roundLimits(*lo, *hi);
}

}  // namespace acq
