// One quantity of the sample store: the abscissa or one channel. Its range
// shown on the plot, its name and unit (the title of its axis), and its
// sample vector. How the range lands on the screen is the plot's AxisScale.
#pragma once

#include "platform/Text.h"
#include "units/Vecteur.h"

namespace acq {

// Puts the pair (min, max) in order as SetMinMax stores it: swapped when
// min > max, equal bounds b widened to the range between b and 2b, both at 0
// to the range 0 to 1.
void orderRange(double& min, double& max);

class Tmonde {
 public:
  // A new quantity: range 0 to 1, empty texts, the samples at zero.
  Tmonde() = default;

  double mini = 0;  // lower bound of the range shown, in the quantity's physical unit
  double maxi = 1;  // upper bound of the range shown
  vecteur valeur{};  // samples; only the first NbrePoints of the store are valid
  Text Nom;     // symbol of the quantity ("t", "num", a device's symbol)
  Text Unite;   // unit text ("s", "mL"); empty for a dimensionless quantity
  Text Signif;  // meaning of the quantity in words ("temps", "index")

  // Stores the pair in order as mini, maxi (orderRange), so that the range
  // always has a width.
  void SetMinMax(double min, double max);

  // Title of the axis: Nom with the unit in parentheses, the unit carrying the
  // prefix of exposant (V with mL and 1000 gives "V(L)"); Nom alone for a
  // quantity without unit.
  Text NomAxe(double exposant) const;

  // Range of the first Nbre samples, widened by 2 % of the configured span and
  // kept within mini .. maxi (automatic zoom of a curve). NaN samples are
  // passed over; without any sample the result is mini .. maxi.
  void chercheMinmax(int Nbre, double& min, double& max) const;
};

}  // namespace acq
