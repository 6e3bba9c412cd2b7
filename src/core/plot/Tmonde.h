// One axis of the plot: the physical range shown, its mapping to screen
// pixels, the tick layout with the texts of labels and title, and the sample
// vector of the quantity on this axis (abscissa or one channel).
#pragma once

#include "platform/Text.h"
#include "units/Vecteur.h"

#include <cstdint>

namespace acq {

class Tmonde {
 public:
  // A new axis: range 0 to 1, identity mapping, no cursor, empty texts, the
  // samples and the tick fields at zero.
  Tmonde() = default;

  double mini = 0;  // lower bound of the range shown, in the axis' physical unit
  double maxi = 1;  // upper bound of the range shown
  double a = 1;     // screen coordinate = a * value + b (pixels per unit; negative upwards)
  double b = 0;     // offset of the mapping, in pixels
  std::int32_t PosCurseur = -1;  // screen coordinate of the live cursor; -1: no cursor
  vecteur valeur{};  // samples of this axis; only the first NbrePoints of the plot are valid
  Text Nom;     // symbol of the quantity ("t", "num", a device's symbol)
  Text Unite;   // unit text ("s", "mL"); empty for a dimensionless quantity
  Text Signif;  // meaning of the quantity in words ("temps", "index")
  double deltaAxe = 0;    // tick step, in the physical unit
  double exposant = 0;    // 10^(3k): tick values are divided by it for their labels
  double pointDebut = 0;  // first tick: the first multiple of deltaAxe at or above mini
  std::uint8_t NbreChiffres = 0;  // significant digits of the tick labels (3 or 4)
  bool axeDateTime = false;       // ticks labelled as clock times (h:min:s)

  // Stores the pair in order as mini, maxi. Equal bounds b become the range
  // between b and 2b; both at 0 become the range 0 to 1, so that the range
  // always has a width.
  void SetMinMax(double min, double max);

  // Computes axeDateTime, deltaAxe, NbreChiffres, pointDebut and exposant from
  // mini, maxi and Unite; mini and maxi are left as they are.
  void setDelta();

  // Label of a tick value already divided by exposant, with NbreChiffres
  // significant digits and the user's decimal separator.
  Text FormatAxe(double x) const;

  // Title of the axis: Nom with the unit in parentheses, the unit carrying the
  // prefix of exposant (V with mL and 1000 gives "V(L)"); Nom alone for a
  // quantity without unit.
  Text NomAxe(double exposant) const;

  // Screen coordinate of the physical value xr, rounded half to even; NaN
  // gives -1. Valid once a and b are set.
  std::int32_t PosWindow(double xr) const;

  // Range of the first Nbre samples, widened by 2 % of the configured span and
  // kept within mini .. maxi (automatic zoom of a curve). NaN samples are
  // passed over; without any sample the result is mini .. maxi.
  void chercheMinmax(int Nbre, double& min, double& max) const;
};

}  // namespace acq
