// What the plot does for the mouse: screen <-> physical coordinates for the
// status-bar read-out, the axis zones a drag starts from, and the new range
// of the abscissa or of channel 0's axis when its end is dragged.
#include "plot/Tgraphe.h"

#include <cmath>

namespace acq {

namespace {

constexpr double kMinDragDistance = 16;  // pixels between the dragged end and the fixed edge

// The range after a change of the scale a of `monde`, the pixel edges
// edgeOfMini (where mini is drawn) and edgeOfMaxi (where maxi is drawn) staying
// where they are: a positive range keeps mini, a negative one keeps maxi, a
// range across zero keeps the screen position of zero (b). The scale then
// maps the new range. Nothing, and the scale unchanged, when the result is
// not a range with a width: a drag that started on the fixed edge or on its
// far side, or a scale turned upside down.
std::optional<AxisRange> rescale(const Tmonde& monde, AxisScale& scale, double a,
                                 double edgeOfMini, double edgeOfMaxi) {
  const double span = (edgeOfMaxi - edgeOfMini) / a;
  if (!std::isfinite(a) || !std::isfinite(span) || !(span > 0)) return std::nullopt;
  double mini = monde.mini;
  double maxi = monde.maxi;
  if (maxi > 0 && mini >= 0) maxi = mini + span;
  if (mini < 0 && maxi <= 0) mini = maxi - span;
  if (mini * maxi < 0) {
    maxi = (edgeOfMaxi - scale.b) / a;
    mini = (edgeOfMini - scale.b) / a;
  }
  if (!(std::isfinite(mini) && std::isfinite(maxi) && maxi > mini)) return std::nullopt;
  scale.map(mini, maxi, edgeOfMini, edgeOfMaxi);
  return AxisRange{mini, maxi};
}

}  // namespace

void Tgraphe::WindowXY(double xr, double yr, std::int32_t& xi, std::int32_t& yi,
                       indiceVoie voie) const {
  xi = scaleX.PosWindow(xr);
  yi = (voie >= 0 && voie < SampleStore::maxVoies) ? scaleY[static_cast<std::size_t>(voie)].PosWindow(yr)
                                                   : -1;
}

void Tgraphe::MondeXY(std::int32_t xi, std::int32_t yi, double& xr, double& yr,
                      indiceVoie voie) const {
  xr = (xi - scaleX.b) / scaleX.a;
  if (voie < 0 || voie >= SampleStore::maxVoies) {
    yr = std::nan("");
    return;
  }
  const AxisScale& scale = scaleY[static_cast<std::size_t>(voie)];
  yr = (yi - scale.b) / scale.a;
}

bool Tgraphe::isAxeX(std::int32_t x, std::int32_t y) const {
  return y > LimiteCourbe.bottom && LimiteCourbe.left < x && x < LimiteCourbe.right;
}

bool Tgraphe::isAxeY(std::int32_t x, std::int32_t y) const {
  return LimiteCourbe.top < y && y < LimiteCourbe.bottom && x < LimiteCourbe.left;
}

std::optional<AxisRange> Tgraphe::changeEchelleX(std::int32_t xnew, std::int32_t xold) {
  const double L = LimiteCourbe.left;
  const double R = LimiteCourbe.right;
  if (xnew - L < kMinDragDistance) return std::nullopt;
  return rescale(store_.mondeX, scaleX, scaleX.a * (xnew - L) / (xold - L), L, R);
}

std::optional<AxisRange> Tgraphe::changeEchelleY(std::int32_t ynew, std::int32_t yold) {
  const double T = LimiteCourbe.top;
  const double B = LimiteCourbe.bottom;
  if (B - ynew < kMinDragDistance) return std::nullopt;
  AxisScale& scale = scaleY[0];
  return rescale(store_.mondeY[0], scale, scale.a * (B - ynew) / (B - yold), B, T);
}

}  // namespace acq
