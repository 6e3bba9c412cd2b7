// The titration loop on simulated time with the simulator's beaker.
#include "SimulatedTitration.h"

#include "ValueSource.h"

#include "instruments/TburetteRS232.h"
#include "titration/DriftWatch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace acq {

namespace {

// The readings since the last addition as the stability test of the
// instruments sees them: the slope of the last six against their index.
bool sixReadingsStable(const std::deque<double>& last, double derive) {
  if (last.size() < 6) return false;
  double sxy = 0;
  double mean = 0;
  for (double v : last) mean += v / 6;
  for (std::size_t i = 0; i < 6; ++i) sxy += (static_cast<double>(i) - 2.5) * (last[i] - mean);
  return derive > 6 * std::fabs(sxy / 17.5);
}

// The next addition asked for by the rule in force.
double nextAddition(const SimulatedTitrationSettings& s, const SimulatedTitration& run) {
  if (s.rule == DosingRule::Dynamique) {
    const DynamicDosing dosing{s.ecartSensible, s.VolumeMin, s.VolumeMax, smallestReadingStep(run.readings)};
    return dynamicAddition(dosing, run.volumes, run.readings);
  }
  TburetteRS232 burette;
  burette.ecartSensible = s.ecartSensible;
  vecteur x{};
  vecteur y{};
  for (std::size_t k = 0; k < run.readings.size(); ++k) x[k] = run.readings[k];
  for (std::size_t k = 0; k < run.volumes.size(); ++k) y[k] = run.volumes[k];
  return burette.deltaY(x, y, static_cast<int>(run.readings.size()));
}

// What the burette delivers for an addition `dv`: clamped, on the grid of the
// smallest addition, within the capacity.
double delivered(const SimulatedTitrationSettings& s, double dv, double volume) {
  if (std::isnan(dv)) dv = s.VolumeMin;
  dv = std::clamp(dv, s.VolumeMin, std::max(s.VolumeMin, s.VolumeMax));
  const double v = s.VolumeMin * std::floor(dv / s.VolumeMin + 1e-9);
  return std::min(v, s.capacity - volume);
}

}  // namespace

SimulatedTitration simulateTitration(const SimulatedTitrationSettings& s) {
  SimulatedTitration run;
  double volume = 0;
  double now = 0;
  ValueSource meter;
  if (!ValueSource::parse(s.beaker, meter, [&volume] { return volume; }))
    throw std::invalid_argument("beaker description: " + s.beaker);
  meter.seed(s.seed);
  DriftWatch watch({.threshold = s.ecartStable,
                    .shortestWait = static_cast<double>(s.DeltatMin),
                    .longestWait = static_cast<double>(s.DeltatMax)});
  double reading = meter.next(now);
  double dv = s.VolumeMin;
  while (true) {
    run.volumes.push_back(volume);
    run.readings.push_back(reading);
    if (volume > 0.95 * s.capacity || run.volumes.size() >= 2048) break;
    if (run.volumes.size() > 1) dv = nextAddition(s, run);
    const double v = delivered(s, dv, volume);
    // The burette reports its volume to the thousandth of a mL.
    volume = std::round((volume + v) * 1000) / 1000;
    now += std::ceil(v * 60 / 10 * 1000 - 1e-6) / 1000;
    const double endOfAddition = now;
    watch.restart(endOfAddition);
    std::deque<double> last;
    while (true) {
      now += s.pollSeconds;
      reading = meter.next(now);
      watch.add(now, reading);
      last.push_back(reading);
      if (last.size() > 6) last.pop_front();
      const auto waited = static_cast<long long>(std::floor(now - endOfAddition + 1e-6));
      const bool due = s.rule == DosingRule::Dynamique
                           ? watch.pointDue(now)
                           : (sixReadingsStable(last, s.ecartStable) && waited > s.DeltatMin) || waited > s.DeltatMax;
      if (due) break;
    }
  }
  run.seconds = now;
  return run;
}

TitrationFigures figuresOf(const SimulatedTitration& run, double equivalenceMl) {
  TitrationFigures f;
  f.points = run.volumes.size();
  for (double v : run.volumes)
    if (std::fabs(v - equivalenceMl) <= 0.5) ++f.nearEquivalence;
  for (std::size_t i = 1; i < run.readings.size(); ++i)
    f.largestStep = std::max(f.largestStep, std::fabs(run.readings[i] - run.readings[i - 1]));
  f.found = findEquivalences(run.volumes, run.readings, {.resolution = smallestReadingStep(run.readings)});
  f.seconds = run.seconds;
  return f;
}

}  // namespace acq
