// The rules of the acquisition-mode dialog that are not controls: what OK
// decides and writes. The period and the duration follow the time base's own
// rules (TimeBase), as in the main window.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"
#include "units/TimeOfDayText.h"

#include <cstdint>
#include <optional>

namespace acq {

// What OK compares: the mode item and the time base chosen in the dialog.
struct ModeChoice {
  TModeAcq mode = maTemps;
  int deltat = 1000;  // ms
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
