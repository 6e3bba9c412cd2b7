// The curves of the plot: each channel's points reduced to its pixels and
// kept up to date as points are recorded, drawn as a few polylines and
// rectangles on a repaint, and the single new point drawn as it comes.
#include "plot/Tgraphe.h"

#include <cstddef>
#include <span>

namespace acq {

namespace {

constexpr std::size_t kAutoZoomMinPoints = 16;  // loupeAuto zooms curves of more points

}  // namespace

PixelRect Tgraphe::clipArea() const {
  return {LimiteCourbe.left, LimiteCourbe.top, LimiteCourbe.right + 1, LimiteCourbe.bottom + 1};
}

PixelPoint Tgraphe::pointOf(indiceVoie voie, std::size_t i) const {
  PixelPoint p;
  WindowXY(store_.mondeX.valeur[i], store_.mondeY[static_cast<std::size_t>(voie)].valeur[i], p.x, p.y,
           voie);
  return p;
}

bool Tgraphe::gapBefore(std::size_t i) const {
  const double ecart = store_.ecartMaxJoint;
  return ecart > 0 && i > 0 && store_.mondeX.valeur[i] - store_.mondeX.valeur[i - 1] > ecart;
}

// The reduced curve holds the points as the mapping placed them when they were
// added: any change of the mapping or of the area, or of a point already in
// (undo, reset, halving, a new abscissa), starts it again from the store.
const DecimatedCurve& Tgraphe::curveOf(indiceVoie voie) {
  CurveCache& c = curves_[static_cast<std::size_t>(voie)];
  const AxisScale& y = scaleY[static_cast<std::size_t>(voie)];
  const PixelRect area = clipArea();
  const std::size_t points = recordedPoints();
  const bool current = c.valid && c.ax == scaleX.a && c.bx == scaleX.b && c.ay == y.a && c.by == y.b &&
                       c.curve.area() == area && c.revision == store_.revision() && c.gap == store_.ecartMaxJoint &&
                       c.curve.count() <= points;
  if (!current) {
    c.curve.reset(area);
    c.ax = scaleX.a;
    c.bx = scaleX.b;
    c.ay = y.a;
    c.by = y.b;
    c.gap = store_.ecartMaxJoint;
    c.revision = store_.revision();
    c.valid = true;
  }
  for (std::size_t i = c.curve.count(); i < points; ++i) c.curve.add(pointOf(voie, i), !gapBefore(i));
  return c.curve;
}

void Tgraphe::drawSquare(std::int32_t x, std::int32_t y) {
  const std::int64_t d = dimPoint;
  Canvas->fillRect({pixel(x - d), pixel(y - d), pixel(x + d + 1), pixel(y + d + 1)});
}

// The lines are clipped to the plotting area, and left out where the squares
// hide them; a square is drawn whole when its point lies in the area (on its
// edges included), and not at all otherwise.
void Tgraphe::TraceCourbe(indiceVoie voie) {
  if (Canvas == nullptr || voie < 0 || voie >= SampleStore::maxVoies) return;
  if (isMasterAbscissa(voie)) return;  // its values are the abscissa
  const Tmonde& monde = store_.mondeY[static_cast<std::size_t>(voie)];
  const std::size_t points = recordedPoints();
  double min = monde.mini;
  double max = monde.maxi;
  if (loupeAuto && points > kAutoZoomMinPoints)
    monde.chercheMinmax(static_cast<int>(points), min, max);
  scaleY[static_cast<std::size_t>(voie)].map(min, max, LimiteCourbe.bottom, LimiteCourbe.top);

  const DecimatedCurve& curve = curveOf(voie);
  Canvas->setBrushColour(CouleurVoie[static_cast<std::size_t>(voie)]);
  Canvas->setPenColour(CouleurVoie[static_cast<std::size_t>(voie)]);
  if (avecLigne) {
    pieces_.clear();
    curve.linePieces(dimPoint, pieces_);
    Canvas->setClipRect(curve.area());
    for (const std::span<const PixelPoint> piece : pieces_) Canvas->polyline(piece);
    Canvas->clearClip();
  }
  squares_.clear();
  curve.squares(dimPoint, squares_);
  Canvas->fillRects(squares_);
}

void Tgraphe::TracePoint(indiceVoie voie, indiceVecteur i) {
  if (Canvas == nullptr || voie < 0 || voie >= SampleStore::maxVoies || i < 0 ||
      static_cast<std::size_t>(i) >= SampleStore::capacity)
    return;
  const DecimatedCurve& curve = curveOf(voie);  // takes in the points recorded since
  const RgbColour colour = CouleurVoie[static_cast<std::size_t>(voie)];
  Canvas->setBrushColour(colour);
  Canvas->setPenColour(colour);
  const PixelPoint p = pointOf(voie, i);
  if (curve.contains(p)) drawSquare(p.x, p.y);
  if (!avecLigne || i == 0 || gapBefore(static_cast<std::size_t>(i))) return;
  const PixelPoint previous = pointOf(voie, i - 1u);
  if (curve.coveredBySquares(previous, p, dimPoint)) return;
  const bool inside = curve.contains(p) && curve.contains(previous);
  if (!inside) Canvas->setClipRect(curve.area());
  LineG(p.x, p.y, previous.x, previous.y);
  if (!inside) Canvas->clearClip();
}

}  // namespace acq
