// An axis on the screen: the mapping of values to pixels and the tick layout
// (step, first tick, digits, power of ten) of a range.
#include "plot/AxisScale.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace acq {

namespace {

// A range the tick layout can work on: finite bounds in order, and a width
// between 1E-300 and the largest double, so that every power of ten met on
// the way stays a finite non-zero number.
bool hasTickLayout(double lo, double hi) {
  const double span = hi - lo;
  return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(span) && span >= 1e-300;
}

// m x 10^n, with the power of ten exact as long as it is representable.
double scaledByPowerOfTen(double m, int n) {
  return n >= 0 ? m * std::pow(10.0, n) : m / std::pow(10.0, -n);
}

int floorDiv(int n, int d) {
  const int q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Tick steps in tenths of the range's power of ten: 0.1, 0.2, 0.5, 1, 2, 5.
constexpr std::array<double, 6> kStepTenths = {1, 2, 5, 10, 20, 50};

}  // namespace

void AxisScale::map(double mini, double maxi, double edgeOfMini, double edgeOfMaxi) {
  a = (edgeOfMaxi - edgeOfMini) / (maxi - mini);
  b = edgeOfMini - mini * a;
}

// A range without a usable width (bounds equal, reversed or not finite, as
// direct writes of mini and maxi can leave them) is laid out as SetMinMax
// would order it, and as the range 0 to 1 when even that has no width.
void AxisScale::setDelta(const Tmonde& monde) {
  double lo = monde.mini;
  double hi = monde.maxi;
  orderRange(lo, hi);
  if (!hasTickLayout(lo, hi)) lo = 0, hi = 1;
  const double amplitude = std::max(std::fabs(lo), std::fabs(hi));
  axeDateTime = monde.Unite == "s" && amplitude > 900;

  const double span = hi - lo;
  // A span a rounding error below a power of ten (4.6 - 3.6) counts as that power.
  const int e = static_cast<int>(std::floor(std::log10(span) + 1e-12));
  const double mantissa = scaledByPowerOfTen(span, -e);  // 1 <= mantissa < 10
  // The first step T that leaves fewer than ten steps in the range:
  // mantissa / T < 10, with T in tenths of 10^e.
  std::size_t i = 0;
  while (i + 1 < kStepTenths.size() && !(mantissa < kStepTenths[i])) ++i;
  deltaAxe = scaledByPowerOfTen(kStepTenths[i], e - 1);

  int digits = static_cast<int>(std::ceil(std::log10(amplitude))) -
               static_cast<int>(std::floor(std::log10(deltaAxe)));
  pointDebut = std::ceil(lo / deltaAxe) * deltaAxe;
  exposant = scaledByPowerOfTen(1, 3 * floorDiv(e, 3));
  const int scaledDigits = static_cast<int>(std::ceil(std::log10(amplitude / exposant)));
  digits = std::clamp(std::max(digits, scaledDigits), 3, 4);
  NbreChiffres = static_cast<std::uint8_t>(digits);
}

Text AxisScale::FormatAxe(double x) const {
  return formatGeneral(x, NbreChiffres, 0, formatSettings().decimalSeparator);
}

// Values beyond the reach of a 32-bit coordinate stop at its ends.
std::int32_t AxisScale::PosWindow(double xr) const {
  using Limits = std::numeric_limits<std::int32_t>;
  const double x = a * xr + b;
  if (std::isnan(x)) return -1;
  const double rounded = std::nearbyint(x);  // the default rounding: half to even
  if (rounded <= static_cast<double>(Limits::min())) return Limits::min();
  if (rounded >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace acq
