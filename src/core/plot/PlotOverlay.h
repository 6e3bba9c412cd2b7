// Something drawn over the plot after its curves (a titration's derivative
// and equivalence lines), which may take the right-hand axis for itself.
#pragma once

namespace acq {

class Tgraphe;

class PlotOverlay {
 public:
  virtual ~PlotOverlay() = default;
  // The overlay takes the right-hand axis (its own curve and scale).
  virtual bool hasRightAxis() const = 0;
  // Draws onto the plot's canvas, within its plotting area, with the
  // abscissa scale as the curves left it.
  virtual void draw(Tgraphe& plot) const = 0;
};

}  // namespace acq
