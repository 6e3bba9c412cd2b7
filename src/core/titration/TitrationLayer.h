// What the plot adds during a titration: the derivative of channel 0 as a
// curve of its own on a right-hand axis (shown on demand), and a vertical
// line at each equivalence found, labelled with its volume.
#pragma once

#include "plot/PlotCanvas.h"
#include "plot/PlotOverlay.h"
#include "plot/Tgraphe.h"
#include "titration/TitrationAnalysis.h"

namespace acq {

inline constexpr RgbColour kDerivativeColour = 0xD06000;   // the derivative: orange
inline constexpr RgbColour kEquivalenceColour = 0x008000;  // equivalence lines: green

class TitrationLayer final : public PlotOverlay {
 public:
  // The analysis to show from now on (a copy); an empty one shows nothing.
  void set(const TitrationAnalysis& analysis) { analysis_ = analysis; }
  void clear() { analysis_ = {}; }
  const TitrationAnalysis& analysis() const { return analysis_; }

  // The derivative is drawn only when asked for (the window's switch).
  bool showDerivative = false;
  // The derivative takes the right-hand axis: asked for and with a slope.
  bool hasRightAxis() const override { return showDerivative && !analysis_.derivative.empty(); }

  // The range of the derivative's axis: 0 (or the lowest slope when some are
  // negative) to the largest magnitude and a tenth more.
  AxisRange range() const;

  // Draws onto the plot's canvas, within its plotting area and with its
  // abscissa scale as DrawG left them: the derivative's axis and curve (when
  // shown), then the equivalence lines with their volumes. The decimal
  // separator is the user's.
  void draw(Tgraphe& plot) const override;

 private:
  void drawDerivative(Tgraphe& plot) const;
  void drawEquivalences(Tgraphe& plot) const;

  TitrationAnalysis analysis_;
};

}  // namespace acq
