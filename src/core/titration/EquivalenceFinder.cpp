// Finding the equivalences of a titration curve: the slopes between successive
// points, the jumps among them (a peak that rose from and fell back below half
// its height, moving the reading by more than its noise), and the volume of
// each jump.
#include "titration/EquivalenceFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace acq {

namespace {

// The kept points and the slopes between them: slope k joins points k and k + 1.
struct Curve {
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> middle;  // (x[k] + x[k + 1]) / 2
  std::vector<double> slope;   // |y[k + 1] − y[k]| / (x[k + 1] − x[k])

  Curve(std::span<const double> volumes, std::span<const double> readings) {
    const std::size_t n = std::min(volumes.size(), readings.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (!std::isfinite(volumes[i]) || !std::isfinite(readings[i])) continue;
      if (!x.empty() && !(volumes[i] > x.back())) continue;
      x.push_back(volumes[i]);
      y.push_back(readings[i]);
    }
    for (std::size_t k = 0; k + 1 < x.size(); ++k) {
      middle.push_back((x[k] + x[k + 1]) / 2);
      slope.push_back(std::fabs(y[k + 1] - y[k]) / (x[k + 1] - x[k]));
    }
  }
};

// The smallest of slopes begin .. end − 1; +inf for none.
double lowestIn(const Curve& c, std::size_t begin, std::size_t end) {
  double lowest = std::numeric_limits<double>::infinity();
  for (std::size_t k = begin; k < end; ++k) lowest = std::min(lowest, c.slope[k]);
  return lowest;
}

// Whether slope p is the peak of a jump: the slopes rose from below half of
// it before and fell below half of it after, and the reading moved by more
// than the noise across the jump.
bool isJump(const Curve& c, std::size_t p, const EquivalenceSearch& search) {
  const double half = c.slope[p] / 2;
  if (!(c.slope[p] > 0) || p == 0 || p + 1 >= c.slope.size()) return false;
  if (!(lowestIn(c, 0, p) < half) || !(lowestIn(c, p + 1, c.slope.size()) < half)) return false;
  // The change of the reading over the slopes of the jump above half its peak.
  std::size_t first = p;
  while (first > 0 && c.slope[first - 1] >= half) --first;
  std::size_t last = p;
  while (last + 1 < c.slope.size() && c.slope[last + 1] >= half) ++last;
  return std::fabs(c.y[last + 1] - c.y[first]) > search.jumpResolutions * search.resolution;
}

// The volume of the jump whose largest slope is p, and the reading there.
Equivalence locate(const Curve& c, std::size_t p) {
  const double x0 = c.x[p];
  const double x1 = c.x[p + 1];
  const double peak = c.slope[p];
  double volume = (x0 + x1) / 2;
  if (c.slope[p - 1] >= peak / 4 || c.slope[p + 1] >= peak / 4) {
    // The top of the parabola through the three slopes (divided differences).
    const double xa = c.middle[p - 1];
    const double xb = c.middle[p];
    const double xc = c.middle[p + 1];
    const double ab = (peak - c.slope[p - 1]) / (xb - xa);
    const double bc = (c.slope[p + 1] - peak) / (xc - xb);
    const double curvature = (bc - ab) / (xc - xa);
    if (curvature < 0) volume = std::clamp((xa + xb) / 2 - ab / (2 * curvature), x0, x1);
  }
  const double reading = c.y[p] + (c.y[p + 1] - c.y[p]) * (volume - x0) / (x1 - x0);
  return {volume, reading, peak};
}

}  // namespace

std::vector<Equivalence> findEquivalences(std::span<const double> volumes, std::span<const double> readings,
                                          const EquivalenceSearch& search) {
  const Curve c(volumes, readings);
  if (c.slope.size() < 3) return {};
  std::vector<std::size_t> order(c.slope.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&c](std::size_t a, std::size_t b) { return c.slope[a] > c.slope[b]; });

  std::optional<std::size_t> first;
  for (std::size_t p : order) {
    if (isJump(c, p, search)) {
      first = p;
      break;
    }
  }
  if (!first) return {};
  std::vector<Equivalence> found{locate(c, *first)};
  for (std::size_t k : order) {
    if (c.slope[k] < search.secondJumpFraction * c.slope[*first]) break;
    if (k == *first || std::fabs(c.middle[k] - c.middle[*first]) < search.separation) continue;
    // A peak of its own, not the flank of another.
    if (k == 0 || k + 1 >= c.slope.size() || c.slope[k] < c.slope[k - 1] || c.slope[k] < c.slope[k + 1]) continue;
    const double dip = lowestIn(c, std::min(k, *first) + 1, std::max(k, *first));
    if (dip < c.slope[k] / 2 && isJump(c, k, search)) {
      found.push_back(locate(c, k));
      break;
    }
  }
  std::sort(found.begin(), found.end(), [](const Equivalence& a, const Equivalence& b) { return a.volume < b.volume; });
  return found;
}

}  // namespace acq
