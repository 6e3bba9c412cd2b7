// The titration's derivative curve on its right-hand axis and the lines of
// its equivalences, drawn over the plot's curves.
#include "titration/TitrationLayer.h"

#include "platform/FormatSettings.h"
#include "titration/EquivalenceMessage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace acq {

AxisRange TitrationLayer::range() const {
  double lowest = 0;
  double highest = 0;
  for (const LiveDerivative::Point& p : analysis_.derivative) {
    if (!std::isfinite(p.slope)) continue;
    lowest = std::min(lowest, p.slope);
    highest = std::max(highest, p.slope);
  }
  const double span = std::max(highest - lowest, 1e-12);
  return {lowest < 0 ? lowest - span / 10 : 0, highest + span / 10};
}

void TitrationLayer::draw(Tgraphe& plot) const {
  if (plot.Canvas == nullptr) return;
  if (hasRightAxis()) drawDerivative(plot);
  drawEquivalences(plot);
  plot.Canvas->setPenStyle(PenStyle::Solid);
  plot.Canvas->setPenWidth(1);
  plot.Canvas->setTextAlign(TextAlign::Left);
}

void TitrationLayer::drawDerivative(Tgraphe& plot) const {
  const EquivalenceLabels& l = analysis_.labels;
  Tmonde monde;
  const AxisRange r = range();
  monde.mini = r.mini;
  monde.maxi = r.maxi;
  AxisScale scale;
  scale.map(monde.mini, monde.maxi, plot.LimiteCourbe.bottom, plot.LimiteCourbe.top);
  plot.drawRightAxis(monde, scale, kDerivativeColour, "d" + l.readingSymbol + "/d" + l.volumeSymbol);

  std::vector<PixelPoint> points;
  points.reserve(analysis_.derivative.size());
  for (const LiveDerivative::Point& p : analysis_.derivative) {
    if (!std::isfinite(p.volume) || !std::isfinite(p.slope)) continue;
    points.push_back({plot.scaleX.PosWindow(p.volume), scale.PosWindow(p.slope)});
  }
  PlotCanvas& c = *plot.Canvas;
  c.setClipRect(plot.clipArea());
  c.setPenColour(kDerivativeColour);
  c.setPenStyle(PenStyle::Solid);
  c.setPenWidth(2);
  c.polyline(points);
  c.clearClip();
}

void TitrationLayer::drawEquivalences(Tgraphe& plot) const {
  PlotCanvas& c = *plot.Canvas;
  const PixelRect& area = plot.LimiteCourbe;
  const char separateur = formatSettings().decimalSeparator;
  for (const Equivalence& e : analysis_.equivalences) {
    const std::int32_t x = plot.scaleX.PosWindow(e.volume);
    if (!(area.left <= x && x <= area.right)) continue;
    c.setClipRect(plot.clipArea());
    c.setPenColour(kEquivalenceColour);
    c.setPenWidth(2);
    c.setPenStyle(PenStyle::Dash);
    plot.LineG(x, area.top, x, area.bottom);
    c.clearClip();
    // The volume beside the line, on its left when the line is near the right edge.
    const Text label = equivalenceVolumeText(e, analysis_.labels, separateur);
    const std::int32_t width = c.textExtent(label).width;
    const bool left = x + plot.marge + width > area.right;
    c.setFontColour(kEquivalenceColour);
    c.setTextAlign(left ? TextAlign::Right : TextAlign::Left);
    c.textOut(left ? x - plot.marge : x + plot.marge, area.top + plot.marge, label);
  }
}

}  // namespace acq
