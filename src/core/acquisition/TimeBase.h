// The time base of a time scan, its one owner: the period (DeltatMesure, held
// in milliseconds), the duration (DureeMesure) and the shortest period the
// channels' devices allow (DeltatMin); the texts the window and the mode dialog
// show for them; the time of each point of a scan; the polling interval each
// state asks for; and the changes the period field, the duration field and the
// duration buttons make, keeping a scan within 8 points and what the store holds.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace acq {

class AcquisitionView;

// The time base as the mode dialog and the configuration files give it.
// Periods are whole seconds (1..60 s) or tenths of a second below that.
struct TimeBaseSettings {
  std::int32_t DeltatMs = 1000;     // period, ms
  std::int32_t DureeMesure = 120;   // duration, s
  std::int32_t DeltatMinMs = 1000;  // shortest period the devices allow, ms
};

// The shortest period (ms) for devices whose replies take `delayMs` at most:
// the tenths of a second strictly above it. Every computation of the shortest
// period goes through this call.
int shortestPeriodMs(int delayMs);

class TimeBase {
 public:
  static constexpr int kPointsMin = 8;                       // fewest points of a scan
  static constexpr int kPointsMax = SampleStore::maxPoints;  // most points of the program's store
  static constexpr int kPeriodeMinMs = 100;                  // shortest period, ms
  static constexpr int kPeriodeMaxMs = 60'000;               // longest period, ms
  static constexpr int kPasMs = 100;                         // periods are tenths of a second

  TimeBaseSettings settings() const { return {DeltatMs, DureeMesure, DeltatMinMs}; }
  // Taken as they are: the next change or show() brings them within range.
  void setSettings(const TimeBaseSettings& settings);
  int periodMs() const { return DeltatMs; }
  double periodSeconds() const { return DeltatMs / 1000.0; }
  // Whether the period is a whole number of seconds: such scans keep whole
  // seconds on their abscissa, as they always have.
  bool wholeSeconds() const { return DeltatMs % 1000 == 0; }
  std::int32_t duration() const { return DureeMesure; }
  int minimumMs() const { return DeltatMinMs; }
  // The shortest period on the scan's periods (tenths, or whole seconds
  // above 1 s).
  int shortestMs() const;
  // The shortest period in whole seconds, as the polling outside a time scan
  // of tenths uses it (0 without a minimum).
  int wholeSecondMinimum() const;
  // The lowest period the rules move a period of `ms` to by themselves: the
  // shortest, but never below the whole-second minimum for a whole-second
  // period (a scan of seconds stays in seconds).
  int floorFor(int ms) const;
  // The most points of a scan: what the store holds (kPointsMax unless a
  // smaller store is used).
  int pointsMax() const { return pointsMax_; }
  void setPointsMax(int points) { pointsMax_ = std::clamp(points, kPointsMin, kPointsMax); }

  // Seconds from the start of a scan to its point k: k periods.
  double timeOfPoint(std::size_t k) const {
    return static_cast<double>(k) * static_cast<double>(DeltatMs) / 1000.0;
  }
  // Seconds elapsed as a point's abscissa: rounded (halves to even) to whole
  // seconds, or to tenths when the period is below a whole second.
  double roundedTime(double seconds) const;
  // Whether `elapsed` seconds are past the duration: the scan ends.
  bool durationPassed(double elapsed) const { return elapsed > static_cast<double>(DureeMesure); }
  // The channels' devices answer within `delayMs`: the shortest period
  // becomes shortestPeriodMs of it, and a period below it is raised to it
  // (whole seconds staying whole seconds).
  void setMinimumForDelays(int delayMs);

  // The polling interval in state E (ms): outside a run the shortest period,
  // but at least a second; during a run 1000 for a master device, 500 for a
  // titration, else the period; never below the shortest period, never below 1.
  int pollingInterval(TEtatAcquisition E, TModeAcq mode) const;
  // The polling interval of a time scan as its settings are shown (ms): the
  // period during a run, the shortest period (at least 1 s) otherwise.
  int scanInterval(bool running) const;

  // Points of the scan: the duration divided by the period.
  int pointCount() const;
  // The duration as a time ("00:02:00") and "N=" with the number of points.
  Text durationText() const;
  Text pointCountText() const;
  // A period of 0 becomes 1 s; then the duration text, the number of points
  // and the period are shown.
  void show(AcquisitionView& view);

  // The duration rounded to the durations the buttons step through, then
  // 8..pointsMax() points kept: the period moved (up to 60 s, down to the
  // shortest), then the duration.
  void adjust();
  // The user chose a period of `ms` (put on the tenths of a second): kept
  // within the shortest period and 60 s; then, with more than pointsMax()
  // points, the shortest whole-second period that gives at most that many;
  // with fewer than 8, the duration divided by 8, but never below the
  // shortest period (a duration under 8 shortest periods then keeps fewer
  // than 8 points).
  void setPeriodMs(int ms);
  // The duration typed as a time; an unreadable text is refused (the
  // message says why) and the duration kept.
  Outcome enterDuration(const Text& texte);
  // The next longer duration, adjusted. During a run: twice as long, and
  // the period doubled when the points would pass pointsMax(); true then, and
  // the points recorded past half the store keep every other one.
  bool lengthen(bool running);
  // The next shorter duration, adjusted.
  void shorten();

  // The keys the duration field accepts: those of a clock time or of
  // amounts with their units (durationKeyAccepted).
  static bool durationKeyAccepts(char32_t key);

 private:
  void keepPeriodPositive();
  // One step of the period down (a second above 1 s, a tenth below), not
  // below the shortest.
  int stepDown(int ms) const;

  std::int32_t DeltatMs = 1000;
  std::int32_t DureeMesure = 120;
  std::int32_t DeltatMinMs = 1000;
  int pointsMax_ = kPointsMax;
};

// A period typed or read as seconds ("2", "0.5", "0,5"): in ms on the tenths
// of a second, or nothing when the text is not a number of 0.1 .. 60 s on them.
std::optional<int> periodFromText(const Text& texte);
// The period in seconds as the files and the fields write it: "2" for whole
// seconds, "0.5" (with `separateur`) for tenths.
Text periodText(int ms, char separateur = '.');

}  // namespace acq
