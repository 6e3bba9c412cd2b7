// One axis of the plot: range, pixel mapping, tick layout, label and title
// texts, and the automatic zoom on the axis' samples.
#include "plot/Tmonde.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace acq {

namespace {

struct Range {
  double lo;
  double hi;
};

// The pair in order (OrdonneBornes: equal bounds v give the range between v
// and 2v); both at 0 give the range 0 to 1, so that the range has a width.
Range orderedRange(double lo, double hi) {
  OrdonneBornes(lo, hi);
  if (lo == 0 && hi == 0) hi = 1;
  return {lo, hi};
}

// A range the tick layout can work on: finite bounds in order, and a width
// between 1E-300 and the largest double, so that every power of ten met on
// the way stays a finite non-zero number.
bool hasTickLayout(const Range& r) {
  const double span = r.hi - r.lo;
  return std::isfinite(r.lo) && std::isfinite(r.hi) && std::isfinite(span) && span >= 1e-300;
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

// Prefixes of 10^(3p) for p from -8 to 8. The entry for 0 is never shown.
constexpr std::array<std::string_view, 17> kPrefixes = {
    "y", "z", "a", "f", "p", "n", "\u00B5", "m", " ", "k", "M", "G", "T", "P", "E", "Z", "Y"};
constexpr int kPrefixOffset = 8;

// A unit whose first letter is a decimal prefix: the letter and its power of
// 10^3. A letter alone is a unit of its own (m the metre, M the mole per
// litre), and "mol" and "min" are not milli-units.
struct UnitPrefix {
  std::string_view letter;
  int thousands;
};
constexpr std::array<UnitPrefix, 4> kUnitPrefixes = {
    UnitPrefix{"m", -1}, UnitPrefix{"M", 2}, UnitPrefix{"\u00B5", -2}, UnitPrefix{"k", 1}};

const UnitPrefix* unitPrefixOf(std::string_view unite) {
  if (unite.starts_with("mol") || unite.starts_with("min")) return nullptr;
  for (const auto& prefix : kUnitPrefixes) {
    if (unite.starts_with(prefix.letter) && unite.size() > prefix.letter.size()) return &prefix;
  }
  return nullptr;
}

// Prefix text of 10^(3p): an SI prefix from yocto to yotta, beyond them the
// power of ten written out ("1E27 ").
Text prefixText(int p) {
  if (p >= -kPrefixOffset && p <= kPrefixOffset)
    return Text(kPrefixes[static_cast<std::size_t>(p + kPrefixOffset)]);
  return "1E" + std::to_string(3 * p) + " ";
}

}  // namespace

void Tmonde::SetMinMax(double min, double max) {
  const Range r = orderedRange(min, max);
  mini = r.lo;
  maxi = r.hi;
}

// A range without a usable width (bounds equal, reversed or not finite, as
// direct writes of mini and maxi can leave them) is laid out as SetMinMax
// would order it, and as the range 0 to 1 when even that has no width.
void Tmonde::setDelta() {
  Range r = orderedRange(mini, maxi);
  if (!hasTickLayout(r)) r = {0, 1};
  const double amplitude = std::max(std::fabs(r.lo), std::fabs(r.hi));
  axeDateTime = Unite == "s" && amplitude > 900;

  const double span = r.hi - r.lo;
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
  pointDebut = std::ceil(r.lo / deltaAxe) * deltaAxe;
  exposant = scaledByPowerOfTen(1, 3 * floorDiv(e, 3));
  const int scaledDigits = static_cast<int>(std::ceil(std::log10(amplitude / exposant)));
  digits = std::clamp(std::max(digits, scaledDigits), 3, 4);
  NbreChiffres = static_cast<std::uint8_t>(digits);
}

Text Tmonde::FormatAxe(double x) const {
  return formatGeneral(x, NbreChiffres, 0, formatSettings().decimalSeparator);
}

// The prefix index p counts thousands: exposant 1000 is 1, 0.001 is -1. An
// exposant that is not a positive number counts as 1.
Text Tmonde::NomAxe(double exposantAxe) const {
  if (Unite.empty()) return Nom;
  const double thousands = std::log10(exposantAxe) / 3;
  int p = std::isfinite(thousands) ? static_cast<int>(std::nearbyint(thousands)) : 0;
  Text u = Unite;
  if (const UnitPrefix* prefix = unitPrefixOf(Unite)) {
    p += prefix->thousands;
    u.erase(0, prefix->letter.size());
  }
  if (p != 0) return Nom + "(" + prefixText(p) + u + ")";
  return Nom + "(" + u + ")";
}

// Values beyond the reach of a 32-bit coordinate stop at its ends.
std::int32_t Tmonde::PosWindow(double xr) const {
  using Limits = std::numeric_limits<std::int32_t>;
  const double x = a * xr + b;
  if (std::isnan(x)) return -1;
  const double rounded = std::nearbyint(x);  // the default rounding: half to even
  if (rounded <= static_cast<double>(Limits::min())) return Limits::min();
  if (rounded >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<std::int32_t>(rounded);
}

// NaN samples have no place on the axis and are passed over; with no sample
// (Nbre of 0 or less, or only NaN) the result is the configured range. Nbre
// beyond the vector's length counts the whole vector.
void Tmonde::chercheMinmax(int Nbre, double& min, double& max) const {
  const int count = std::clamp(Nbre, 0, static_cast<int>(valeur.size()));
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const double v = valeur[static_cast<std::size_t>(i)];
    if (std::isnan(v)) continue;
    if (!found) {
      min = max = v;
      found = true;
    } else if (v < min) {
      min = v;
    } else if (v > max) {
      max = v;
    }
  }
  if (!found) {
    min = mini;
    max = maxi;
    return;
  }
  const double margin = (maxi - mini) / 50;
  min -= margin;
  if (min < mini) min = mini;
  max += margin;
  if (max > maxi) max = maxi;
}

}  // namespace acq
