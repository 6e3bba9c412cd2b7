// A titration played on simulated time, without ports or clocks: the loop of
// the titration mode (first point after the fill, an addition, wait for the
// point, record, next addition, until 95 % of the capacity) with the
// simulator's beaker and pH meter. Shared by the dosing tests and the figures
// program of bench/.
#pragma once

#include "titration/DynamicDosing.h"
#include "titration/EquivalenceFinder.h"

#include "platform/Text.h"

#include <cstdint>
#include <vector>

namespace acq {

struct SimulatedTitrationSettings {
  Text beaker = "chemistry:strong";  // instrument-sim's value description of the pH meter
  DosingRule rule = DosingRule::Dynamique;
  double ecartSensible = 0.2;  // target change ("Dynamique") or sensitivity ("Courbe")
  double ecartStable = 0.01;   // stability threshold, per second ("Dynamique") or per reading × 6 ("Courbe")
  double VolumeMin = 0.01;
  double VolumeMax = 1;
  int DeltatMin = 1;
  int DeltatMax = 10;
  double capacity = 20;        // mL; the run ends past 95 % of it
  double pollSeconds = 0.5;    // between two readings of the pH meter
  std::uint32_t seed = 1;      // of the meter's noise
};

struct SimulatedTitration {
  std::vector<double> volumes;   // mL, one per point
  std::vector<double> readings;  // pH, one per point
  double seconds = 0;            // from the first point to the last
};

// The titration under `settings`. "Dynamique" takes a point once the drift
// over the last 2 s is below ecartStable per second after DeltatMin s, or
// after DeltatMax s; "Courbe" takes it as the program always has: six
// readings whose slope per reading is below ecartStable / 6 once more than
// DeltatMin whole seconds have passed, or after more than DeltatMax whole seconds.
SimulatedTitration simulateTitration(const SimulatedTitrationSettings& settings);

struct TitrationFigures {
  std::size_t points = 0;
  std::size_t nearEquivalence = 0;  // points within 0.5 mL of the last true equivalence
  double largestStep = 0;           // largest change of the reading between successive points
  std::vector<Equivalence> found;
  double seconds = 0;
};

// The figures of a run whose last true equivalence is at `equivalenceMl`.
TitrationFigures figuresOf(const SimulatedTitration& run, double equivalenceMl);

}  // namespace acq
