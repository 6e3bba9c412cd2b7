// The size of the next addition of a titration: a cubic fitted to the last
// points of the curve (volume against the measured quantity) says how much
// titrant should move the measurement by the burette's sensitivity.
#include "instruments/TburetteRS232.h"

#include <cmath>
#include <limits>
#include <utility>

namespace acq {

Vecteur4 ResoudSysteme(Matrice4 a, Vecteur4 b) {
  constexpr std::size_t n = 4;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t r = k + 1; r < n; ++r)
      if (std::fabs(a[r][k]) > std::fabs(a[pivot][k])) pivot = r;
    // A NaN pivot fails the test too: no solution can come from it.
    if (!(std::fabs(a[pivot][k]) > 1e-100)) throw EsystemeLineaireError();
    std::swap(a[k], a[pivot]);
    std::swap(b[k], b[pivot]);
    for (std::size_t r = k + 1; r < n; ++r) {
      const double f = a[r][k] / a[k][k];
      for (std::size_t c = k; c < n; ++c) a[r][c] -= f * a[k][c];
      a[r][k] = 0;
      b[r] -= f * b[k];
    }
  }
  Vecteur4 x{};
  for (std::size_t k = n; k-- > 0;) {
    double s = b[k];
    for (std::size_t c = k + 1; c < n; ++c) s -= a[k][c] * x[c];
    x[k] = s / a[k][k];
  }
  return x;
}

double TburetteRS232::deltaY(const vecteur& X, const vecteur& Y, int N) const {
  constexpr int kPoints = 8;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (N < kPoints || N > static_cast<int>(X.size())) return nan;
  try {
    Matrice4 m{};
    Vecteur4 b{};
    for (int i = N - kPoints; i < N; ++i) {
      const double x = X[static_cast<std::size_t>(i)];
      const double y = Y[static_cast<std::size_t>(i)];
      std::array<double, 7> puissance{};
      puissance[0] = 1;
      for (std::size_t p = 1; p < puissance.size(); ++p) puissance[p] = puissance[p - 1] * x;
      for (std::size_t r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 4; ++c) m[r][c] += puissance[r + c];
        b[r] += y * puissance[r];
      }
    }
    const Vecteur4 coef = ResoudSysteme(m, b);
    const double s = ecartSensible;
    const double x = X[static_cast<std::size_t>(N - 1)] + s;
    const double pente = std::fabs((coef[1] + 2 * coef[2] * x + 3 * coef[3] * x * x) * s);
    const double courbure = std::fabs((2 * coef[2] + 6 * coef[3] * x) * s * s * 4);
    const double resultat = std::min(pente, courbure);
    return std::isfinite(resultat) ? resultat : nan;
  } catch (const std::exception&) {
    return nan;
  }
}

}  // namespace acq
