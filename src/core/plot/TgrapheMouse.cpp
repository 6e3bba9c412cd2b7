// What the plot does for the mouse: screen <-> physical coordinates for the
// status-bar read-out, the axis zones a drag starts from, and the rescaling
// of the abscissa or of channel 0's axis when its end is dragged.
#include "plot/Tgraphe.h"

#include <cmath>

namespace acq {

namespace {

constexpr double kMinDragDistance = 16;  // pixels between the dragged end and the fixed edge

// The range after a change of the scale a of `monde`, the pixel edges
// edgeOfMini (where mini is drawn) and edgeOfMaxi (where maxi is drawn) staying
// where they are: a positive range keeps mini, a negative one keeps maxi, a
// range across zero keeps the screen position of zero (b). False, and
// nothing changed, when the result is not a range with a width: a drag that
// started on the fixed edge or on its far side, or a scale turned upside down.
bool rescale(Tmonde& monde, double a, double edgeOfMini, double edgeOfMaxi) {
  const double span = (edgeOfMaxi - edgeOfMini) / a;
  if (!std::isfinite(a) || !std::isfinite(span) || !(span > 0)) return false;
  double mini = monde.mini;
  double maxi = monde.maxi;
  if (maxi > 0 && mini >= 0) maxi = mini + span;
  if (mini < 0 && maxi <= 0) mini = maxi - span;
  if (mini * maxi < 0) {
    maxi = (edgeOfMaxi - monde.b) / a;
    mini = (edgeOfMini - monde.b) / a;
  }
  if (!(std::isfinite(mini) && std::isfinite(maxi) && maxi > mini)) return false;
  monde.a = a;
  monde.mini = mini;
  monde.maxi = maxi;
  return true;
}

}  // namespace

void Tgraphe::WindowXY(double xr, double yr, std::int32_t& xi, std::int32_t& yi,
                       indiceVoie voie) const {
  xi = mondeX.PosWindow(xr);
  yi = (voie >= 0 && voie < maxVoies) ? mondeY[static_cast<std::size_t>(voie)].PosWindow(yr) : -1;
}

void Tgraphe::MondeXY(std::int32_t xi, std::int32_t yi, double& xr, double& yr,
                      indiceVoie voie) const {
  xr = (xi - mondeX.b) / mondeX.a;
  if (voie < 0 || voie >= maxVoies) {
    yr = std::nan("");
    return;
  }
  const Tmonde& monde = mondeY[static_cast<std::size_t>(voie)];
  yr = (yi - monde.b) / monde.a;
}

bool Tgraphe::isAxeX(std::int32_t x, std::int32_t y) const {
  return y > LimiteCourbe.bottom && LimiteCourbe.left < x && x < LimiteCourbe.right;
}

bool Tgraphe::isAxeY(std::int32_t x, std::int32_t y) const {
  return LimiteCourbe.top < y && y < LimiteCourbe.bottom && x < LimiteCourbe.left;
}

void Tgraphe::changeEchelleX(std::int32_t xnew, std::int32_t xold) {
  const double L = LimiteCourbe.left;
  const double R = LimiteCourbe.right;
  if (xnew - L < kMinDragDistance) return;
  rescale(mondeX, mondeX.a * (xnew - L) / (xold - L), L, R);
}

void Tgraphe::changeEchelleY(std::int32_t ynew, std::int32_t yold) {
  const double T = LimiteCourbe.top;
  const double B = LimiteCourbe.bottom;
  if (B - ynew < kMinDragDistance) return;
  Tmonde& monde = mondeY[0];
  rescale(monde, monde.a * (B - ynew) / (B - yold), B, T);
}

}  // namespace acq
