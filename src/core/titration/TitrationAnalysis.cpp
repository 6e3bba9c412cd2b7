// The derivative and the equivalences of the curve so far.
#include "titration/TitrationAnalysis.h"

#include "titration/DynamicDosing.h"

namespace acq {

TitrationAnalysis analyseTitration(const LiveDerivative& derivative, std::span<const double> volumes,
                                   std::span<const double> readings, const EquivalenceLabels& labels) {
  TitrationAnalysis a;
  a.derivative = derivative.smoothed();
  a.equivalences = findEquivalences(volumes, readings, {.resolution = smallestReadingStep(readings)});
  a.labels = labels;
  return a;
}

}  // namespace acq
