// The axes of the plot: the abscissa along the bottom in grey with its
// vertical grid, channel 0's axis on the left with the horizontal grid, and
// channel 1's on the right with tick marks only; labels, titles, zero lines.
#include "plot/Tgraphe.h"

#include "plot/PlotOverlay.h"

#include "units/TimeOfDayText.h"

#include <cmath>

namespace acq {

namespace {

// A range of about ten steps has at most eleven ticks. The bound keeps a
// range the ticks cannot step through (an infinite bound, or a step below
// the resolution of values as large as the bounds) from holding the repaint.
constexpr int kMaxTicks = 100;

// Calls f(x) for x = pointDebut, pointDebut + deltaAxe, ... while x < maxi.
// f may change x (a tick snapped to 0); the next tick continues from there.
template <typename F>
void forEachTick(const Tmonde& monde, const AxisScale& scale, F&& f) {
  double x = scale.pointDebut;
  for (int n = 0; n < kMaxTicks && x < monde.maxi; ++n) {
    f(x);
    const double next = x + scale.deltaAxe;
    if (!(next > x)) break;
    x = next;
  }
}

// A tick that accumulated rounding left next to zero (1E-17 for 0) is 0.
void snapToZero(double& x, double limit) {
  if (std::fabs(x) < limit) x = 0;
}

// A clock-time tick: the whole number of seconds x, rounded half to even, in
// the user's long time format. Hours go on past 23 for a day or more.
Text clockLabel(double x) {
  constexpr double kLimit = 9e15;  // whole seconds, exact in a double
  const double seconds = std::nearbyint(std::fmax(-kLimit, std::fmin(kLimit, x)));
  return FormatDuree(static_cast<long long>(seconds));
}

}  // namespace

void Tgraphe::DrawAxis() {
  if (Canvas == nullptr || channelsInUse() == 0) return;
  drawAbscissaAxis();
  drawLeftAxis();
  const bool derivee = titrage != nullptr && titrage->hasRightAxis();
  if (channelsInUse() > 1 && !derivee) drawRightAxis(store_.mondeY[1], scaleY[1], CouleurVoie[1]);
  Canvas->setTextAlign(TextAlign::Left);
}

void Tgraphe::drawAbscissaAxis() {
  const std::int32_t L = LimiteCourbe.left, T = LimiteCourbe.top, R = LimiteCourbe.right, B = LimiteCourbe.bottom;
  const std::int32_t y0 = B;
  const std::int32_t m = marge;
  const Tmonde& mondeX = store_.mondeX;
  Canvas->setPenColour(kAbscissaColour);
  Canvas->setFontColour(kAbscissaColour);
  scaleX.setDelta(mondeX);
  const std::int32_t x0 = scaleX.PosWindow(0);
  const bool zeroInside = L < x0 && x0 < R;
  if (zeroInside) {
    Canvas->setPenStyle(PenStyle::Dash);
    LineG(x0, B, x0, T);
  }

  Canvas->setPenStyle(PenStyle::Solid);
  const std::int32_t rightEdge = LimiteFenetre.right;
  const std::int32_t xLim = rightEdge - 2 * largCarac;
  LineG(LimiteFenetre.left, y0, rightEdge, y0);
  LineG(rightEdge - 3 * m, y0 + m, rightEdge, y0);
  LineG(rightEdge - 3 * m, y0 - m, rightEdge, y0);

  Canvas->setTextAlign(TextAlign::Center);
  Canvas->setPenStyle(PenStyle::Dot);
  const double zeroSnap = (mondeX.maxi - mondeX.mini) / 100;
  forEachTick(mondeX, scaleX, [&](double& x) {
    const std::int32_t xi = scaleX.PosWindow(x);
    if (!(L < xi && xi < R)) return;
    LineG(xi, T, xi, B);
    if (!(L + m < xi && xi < xLim)) return;  // no room for the label, or on the vertical axis
    snapToZero(x, zeroSnap);
    const Text label = scaleX.axeDateTime ? clockLabel(x) : scaleX.FormatAxe(x / scaleX.exposant);
    Canvas->textOut(xi, y0 + m, label);
  });

  Canvas->setTextAlign(TextAlign::Left);
  const Text title = scaleX.axeDateTime ? mondeX.Nom : mondeX.NomAxe(scaleX.exposant);
  Canvas->textOut(LimiteFenetre.left + m, y0 + m, title);
  if (zeroInside) {
    Canvas->setPenStyle(PenStyle::Dot);
    LineG(x0, B, x0, T);
  }
}

void Tgraphe::drawLeftAxis() {
  const std::int32_t L = LimiteCourbe.left, T = LimiteCourbe.top, R = LimiteCourbe.right, B = LimiteCourbe.bottom;
  const std::int32_t m = marge;
  const Tmonde& monde = store_.mondeY[0];
  AxisScale& scale = scaleY[0];
  Canvas->setPenColour(CouleurVoie[0]);
  Canvas->setFontColour(CouleurVoie[0]);
  scale.setDelta(monde);
  Canvas->setTextAlign(TextAlign::Right);

  Canvas->setPenStyle(PenStyle::Solid);
  LineG(L, B, L, T);
  LineG(L + m, T + 3 * m, L, T);
  LineG(L - m, T + 3 * m, L, T);

  Canvas->setPenStyle(PenStyle::Dot);
  const double zeroSnap = (monde.maxi - monde.mini) / 1000;
  forEachTick(monde, scale, [&](double& y) {
    const std::int32_t yi = scale.PosWindow(y);
    if (!(T < yi && yi < B)) return;
    LineG(L, yi, R, yi);
    if (!(T + m < yi && yi < B - m)) return;
    snapToZero(y, zeroSnap);
    Canvas->textOut(L - m, yi - m, scale.FormatAxe(y / scale.exposant));
  });

  Canvas->setTextAlign(TextAlign::Left);
  Canvas->textOut(LimiteFenetre.left + m, LimiteFenetre.top + m, monde.NomAxe(scale.exposant));
  const std::int32_t yOfZero = scale.PosWindow(0);
  if (T < yOfZero && yOfZero < B) {
    Canvas->setPenStyle(PenStyle::Solid);
    LineG(L, yOfZero, R, yOfZero);
  }
}

void Tgraphe::drawRightAxis(const Tmonde& monde, AxisScale& scale, RgbColour colour, const Text& titre) {
  const std::int32_t L = LimiteCourbe.left, T = LimiteCourbe.top, R = LimiteCourbe.right, B = LimiteCourbe.bottom;
  const std::int32_t m = marge;
  Canvas->setPenColour(colour);
  Canvas->setFontColour(colour);
  scale.setDelta(monde);
  Canvas->setTextAlign(TextAlign::Left);

  Canvas->setPenStyle(PenStyle::Solid);
  LineG(R, B, R, T);
  LineG(R + m, T + 3 * m, R, T);
  LineG(R - m, T + 3 * m, R, T);

  const double zeroSnap = (monde.maxi - monde.mini) / 1000;
  forEachTick(monde, scale, [&](double& y) {
    const std::int32_t yi = scale.PosWindow(y);
    if (!(T < yi && yi < B)) return;
    LineG(R, yi, R - m, yi);
    if (!(T + m < yi && yi < B - m)) return;
    snapToZero(y, zeroSnap);
    Canvas->textOut(R + m, yi - m, scale.FormatAxe(y / scale.exposant));
  });

  const Text title = titre.empty() ? monde.NomAxe(scale.exposant) : titre;
  Canvas->textOut(R + m - Canvas->textExtent(title).width, LimiteFenetre.top + m, title);
  const std::int32_t yOfZero = scale.PosWindow(0);
  if (T < yOfZero && yOfZero < B) LineG(L, yOfZero, R, yOfZero);
}

}  // namespace acq
