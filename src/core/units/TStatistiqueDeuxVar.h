// Least-squares straight line through a series of points, used by the
// stability test of an instrument to measure the drift of its last readings.
#pragma once

#include "units/Vecteur.h"

#include <span>

namespace acq {

class TStatistiqueDeuxVar {
 public:
  double penteY = 0;  // slope of the fitted line y = penteY · x + Y0, in y units per x unit
  double Y0 = 0;      // intercept, in y units

  // Fits the line through (x[i], y[i]) for i = 0 .. nbre − 1 (nbre >= 2, two
  // different x at least). When all y are equal penteY becomes 0 and Y0 keeps
  // its previous value. A count beyond the entries the vectors hold is taken
  // as those entries.
  void Init(const vecteur& x, const vecteur& y, int nbre);
  // The same fit on the first `nbre` entries of two spans (no more than the
  // shorter holds).
  void Init(std::span<const double> x, std::span<const double> y, int nbre);
};

}  // namespace acq
