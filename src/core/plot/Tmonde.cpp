// One quantity of the sample store: its range, the title of its axis, and
// the automatic zoom on its samples.
#include "plot/Tmonde.h"

#include "units/Kitutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace acq {

namespace {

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

// OrdonneBornes: equal bounds v give the range between v and 2v.
void orderRange(double& min, double& max) {
  OrdonneBornes(min, max);
  if (min == 0 && max == 0) max = 1;
}

void Tmonde::SetMinMax(double min, double max) {
  orderRange(min, max);
  mini = min;
  maxi = max;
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
