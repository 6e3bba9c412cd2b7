// The least-squares line from the sums of the points, the standard deviations
// and the correlation coefficient.
#include "units/TStatistiqueDeuxVar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace acq {

void TStatistiqueDeuxVar::Init(const vecteur& x, const vecteur& y, int nbre) {
  const auto count = static_cast<std::size_t>(std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(nbre, 0)), 0, std::min(x.size(), y.size())));
  std::vector<double> xs(count), ys(count);
  for (std::size_t i = 0; i < count; ++i) {
    xs[i] = x[i];
    ys[i] = y[i];
  }
  Init(std::span<const double>(xs), std::span<const double>(ys), static_cast<int>(count));
}

void TStatistiqueDeuxVar::Init(std::span<const double> x, std::span<const double> y, int nbre) {
  penteY = 0;
  const int capped = std::clamp(nbre, 0, static_cast<int>(std::min(x.size(), y.size())));
  const std::size_t count = static_cast<std::size_t>(capped);
  const double n = static_cast<double>(count);
  double sx = 0, sy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    syy += y[i] * y[i];
  }
  const double vx = sxx - sx * sx / n;
  const double vy = syy - sy * sy / n;
  if (vy <= 0) return;  // all y equal: no slope
  const double ecartX = std::sqrt(vx / (n - 1));
  const double ecartY = std::sqrt(vy / (n - 1));
  const double mx = sx / n;
  const double my = sy / n;
  double somme = 0;
  for (std::size_t i = 0; i < count; ++i) somme += (x[i] - mx) * (y[i] - my);
  const double cov = somme / (n - 1);
  const double r = cov / ecartX / ecartY;
  penteY = r * ecartY / ecartX;
  Y0 = my - penteY * mx;
}

}  // namespace acq
