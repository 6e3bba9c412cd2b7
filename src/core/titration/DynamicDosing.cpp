// The "Dynamique" rule: each addition sized from the change the last one
// produced, on the burette's volume grid.
#include "titration/DynamicDosing.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace acq {

namespace {

Text trimmed(const Text& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// `volume` on the grid of `step`: the nearest multiple, at least one step and
// at most the largest multiple not above `ceiling` (one step when even that is
// above it).
double onGrid(double volume, double step, double ceiling) {
  const double most = std::max(1.0, std::floor(ceiling / step + 1e-9));
  const double steps = std::clamp(std::round(volume / step), 1.0, most);
  return steps * step;
}

}  // namespace

Text dosingRuleText(DosingRule rule) { return rule == DosingRule::Dynamique ? "Dynamique" : "Courbe"; }

DosingRule dosingRuleFromText(const Text& text) {
  return equalsIgnoreCase(trimmed(text), "Dynamique") ? DosingRule::Dynamique : DosingRule::Courbe;
}

double dynamicAddition(const DynamicDosing& settings, std::span<const double> volumes,
                       std::span<const double> readings) {
  const double smallest = settings.smallest;
  const std::size_t n = std::min(volumes.size(), readings.size());
  if (n < 2 || !(smallest > 0)) return smallest;
  const double last = volumes[n - 1] - volumes[n - 2];
  const double change = std::fabs(readings[n - 1] - readings[n - 2]);
  // NaN fails both tests: nothing can be said about the curve.
  if (!(last > 0) || !std::isfinite(last) || !std::isfinite(change)) return smallest;
  if (change > settings.overshootFactor * settings.targetChange) return smallest;
  const double ceiling = std::min(settings.largest, 2 * last);
  // A change within the resolution (a step of the display, or noise) says
  // only that the curve is flat here.
  const bool flat = change <= settings.resolution * (1 + 1e-6) || change == 0;
  const double wanted = flat ? ceiling : last * settings.targetChange / change;
  return onGrid(std::min(wanted, ceiling), smallest, ceiling);
}

double smallestReadingStep(std::span<const double> readings) {
  double smallest = 0;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const double step = std::fabs(readings[i] - readings[i - 1]);
    if (step > 0 && std::isfinite(step) && (smallest == 0 || step < smallest)) smallest = step;
  }
  return smallest;
}

}  // namespace acq
