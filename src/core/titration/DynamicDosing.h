// How a titration sizes its additions. "Courbe" asks the fitted curve for the
// volume that moves the reading by the sensitivity (TburetteRS232::deltaY);
// "Dynamique" scales the last addition by how far the change it produced was
// from the target change. The choice is stored under the burette's key "Dosage".
#pragma once

#include "platform/Text.h"

#include <span>

namespace acq {

enum class DosingRule { Courbe, Dynamique };

// The key of the burette's section that names the rule, and its two values.
inline constexpr const char* kCleDosage = "Dosage";
Text dosingRuleText(DosingRule rule);
// "Dynamique" (in any letter case, blanks around ignored) is the dynamic rule;
// anything else, and a missing key (empty text), is "Courbe", the rule of the
// files written before the choice existed.
DosingRule dosingRuleFromText(const Text& text);

struct DynamicDosing {
  double targetChange = 0.2;  // change of the reading one addition should produce (ecartSensible)
  double smallest = 0.01;     // smallest addition and volume grid, mL (VolumeMin)
  double largest = 1;         // largest addition, mL (VolumeMax)
  // The reading's resolution: a change not above it is taken for noise, as if
  // the reading had not moved. 0: every change counts.
  double resolution = 0;
  // A change above this many target changes makes the next addition the smallest.
  double overshootFactor = 3;
};

// The next addition (mL) after the points recorded so far: `volumes` (mL) and
// `readings` (channel 0) of the same length, oldest first.
// - Fewer than two points, a last addition that is not positive, or a last
//   reading or volume that is not a number: the smallest addition.
// - A change above overshootFactor × targetChange: the smallest addition.
// - Otherwise the last addition × targetChange / change, a change not above the
//   resolution counting as none (the addition then doubles), kept within the
//   smallest addition, the largest and twice the last addition.
// The result lies on the grid of the smallest addition (rounded to the nearest
// step, never above the largest addition), so the burette delivers it whole.
double dynamicAddition(const DynamicDosing& settings, std::span<const double> volumes,
                       std::span<const double> readings);

// The smallest change between two successive readings that is not zero: the
// step of the instrument's display once a few points have come (0 with none).
double smallestReadingStep(std::span<const double> readings);

}  // namespace acq
