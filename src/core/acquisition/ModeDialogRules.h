// The rules of the acquisition-mode dialog that are not controls: the period
// the Δt spin edit gives for a duration (MajTemps), the time base brought back
// within 8..2048 points after a step of the duration buttons (DureeSBClick), the
// duration typed as a time, and what OK decides and writes.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"
#include "units/TimeOfDayText.h"

#include <cstdint>
#include <optional>

namespace acq {

// Smallest and largest point counts of a time scan, and the largest period
// the duration buttons move to (s).
inline constexpr int kPointsMinBalayage = 8;
inline constexpr int kPointsMaxBalayage = 2048;
inline constexpr int kDeltatMaxBalayage = 60;

// The time base of a time scan, in seconds.
struct ScanTimeBase {
  int deltat = 1;          // DeltatMesure
  std::int32_t duree = 0;  // DureeMesure
};

// Points N of a duration at a period: duree div deltat (a period below 1
// counts as 1).
int pointCount(const ScanTimeBase& base);

// MajTemps: the period for the spin value `valeur` and the duration `duree`.
// The value is raised to deltatMin (at least 1); when it gives more than 2048
// points it becomes duree div 2048 (which may still give a little more); when
// it gives fewer than 8 it becomes duree div 8, but never below deltatMin nor
// 1 s (a duration under 8 periods then keeps fewer than 8 points).
int periodChosen(int valeur, int deltatMin, std::int32_t duree);

// DureeSBClick: the duration rounded up to the step grid (ArrondiDuree), then
// the period raised one second at a time (up to 60 s) while there are more
// than 2048 points, the duration cut to 2048 periods past that; then the
// period lowered one second at a time (down to deltatMin, at least 1) while
// there are fewer than 8 points, the duration raised to 8 periods past that.
ScanTimeBase adjustAfterDurationStep(ScanTimeBase base, int deltatMin);

// What OK compares: the mode item and the time base chosen in the dialog.
struct ModeChoice {
  TModeAcq mode = maTemps;
  int deltat = 1;
  std::int32_t duree = 0;
};

// Whether OK changes something that needs the acquisition re-initialised:
// another mode than `modeActuel`, or in a time scan a period or duration other
// than those of the dialog's activation.
bool choiceNeedsReinit(TModeAcq modeActuel, const ModeChoice& choix, int oldDeltat, std::int32_t oldDuree);

// The abscissa range of keyboard entry from the texts of "Mini" and "Maxi"
// ("," or "." as decimal mark): 0 and 5 for texts that are not finite
// numbers; put in order, equal bounds b giving b..2b, and 0..0 giving 0..1 so
// that the axis always has a width.
struct AbscissaRange {
  double mini = 0;
  double maxi = 1;
};
AbscissaRange keyboardRange(const Text& texteMin, const Text& texteMax);

// The abscissa of master-device mode for the item of "Abscisse"
// (amTemps, amIndex, amVoie0 in order); amTemps in every other mode and for
// an item outside the three.
TabscisseMaitre masterAbscissa(TModeAcq mode, int item);

}  // namespace acq
