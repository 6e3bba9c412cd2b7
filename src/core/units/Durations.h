// The duration grid of the time scan: the steps of the duration spin buttons
// and the rounding of a duration up to the grid. Durations are whole seconds;
// the grid is 10 s under 4 min, 1 min to 10 min, 5 min to 30 min, 10 min under
// one hour and 15 min beyond.
#pragma once

namespace acq {

// The next longer duration of the grid's step (the result may be off the grid;
// ArrondiDuree brings it back).
int DureeSuivante(int secondes);

// The next shorter duration; durations of 10 s and below give 10 s.
int DureePrecedente(int secondes);

// The duration rounded up to the grid of its range.
int ArrondiDuree(int secondes);

}  // namespace acq
