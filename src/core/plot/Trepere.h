// A marker of the plot: an abscissa the user picked during a run, with the
// text typed for it. It is drawn as a vertical line; its text goes with the
// data sent to the analysis program and saved in the data files.
#pragma once

#include "platform/Text.h"

namespace acq {

class Trepere {
 public:
  double Valeur = 0;  // abscissa of the marker, in the abscissa's unit
  acq::Text Text;     // what the user typed
};

}  // namespace acq
