// How one axis of the plot lands on the screen: the mapping of its values to
// pixels, the position of its live cursor, and the tick layout with the texts
// of the tick labels. The plot keeps one per axis and works it out from the
// range and unit that the sample store's Tmonde holds.
#pragma once

#include "platform/Text.h"
#include "plot/Tmonde.h"

#include <cstdint>

namespace acq {

class AxisScale {
 public:
  // A new scale: identity mapping, no cursor, the tick fields at zero.
  AxisScale() = default;

  double a = 1;  // screen coordinate = a * value + b (pixels per unit; negative upwards)
  double b = 0;  // offset of the mapping, in pixels
  std::int32_t PosCurseur = -1;   // screen coordinate of the live cursor; -1: no cursor
  double deltaAxe = 0;            // tick step, in the axis' physical unit
  double exposant = 0;            // 10^(3k): tick values are divided by it for their labels
  double pointDebut = 0;          // first tick: the first multiple of deltaAxe at or above mini
  std::uint8_t NbreChiffres = 0;  // significant digits of the tick labels (3 or 4)
  bool axeDateTime = false;       // ticks labelled as clock times (h:min:s)

  // a and b such that the value `mini` lands on the pixel coordinate
  // edgeOfMini and `maxi` on edgeOfMaxi.
  void map(double mini, double maxi, double edgeOfMini, double edgeOfMaxi);

  // Computes axeDateTime, deltaAxe, NbreChiffres, pointDebut and exposant from
  // the range (mini, maxi) and the Unite of `monde`.
  void setDelta(const Tmonde& monde);

  // Label of a tick value already divided by exposant, with NbreChiffres
  // significant digits and the user's decimal separator.
  Text FormatAxe(double x) const;

  // Screen coordinate of the physical value xr, rounded half to even; NaN
  // gives -1. Valid once a and b are set.
  std::int32_t PosWindow(double xr) const;
};

}  // namespace acq
