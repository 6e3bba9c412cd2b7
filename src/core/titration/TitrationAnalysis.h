// What a titration shows of its curve while it runs: the derivative of
// channel 0 (dpH/dV for a pH meter) and the equivalences found so far, with
// the names that label them. The engine works it out after each point and
// hands it to the window's plot.
#pragma once

#include "titration/EquivalenceFinder.h"
#include "titration/EquivalenceMessage.h"
#include "titration/LiveDerivative.h"

#include <span>
#include <vector>

namespace acq {

struct TitrationAnalysis {
  std::vector<LiveDerivative::Point> derivative;  // smoothed over three, oldest first
  std::vector<Equivalence> equivalences;          // by increasing volume: none, one or two
  EquivalenceLabels labels;                       // symbols and units of the volume and of channel 0

  bool empty() const { return derivative.empty() && equivalences.empty(); }
};

// The analysis of the points so far (`volumes` in mL and `readings` of
// channel 0, same length): the derivative kept by `derivative`, and the
// equivalences of the curve, the jumps told from the noise by the smallest
// step between two readings.
TitrationAnalysis analyseTitration(const LiveDerivative& derivative, std::span<const double> volumes,
                                   std::span<const double> readings, const EquivalenceLabels& labels);

}  // namespace acq
