// The time base of a time scan: the period (DeltatMesure), the duration
// (DureeMesure) and the shortest period the channels' devices allow
// (DeltatMin); the texts the window shows for them; the time of each point of
// a scan; the polling interval each state asks for; and the changes the
// period field, the duration field and the duration buttons make, keeping a
// scan within 8..2048 points.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "platform/Outcome.h"
#include "platform/Text.h"

#include <cstddef>
#include <cstdint>

namespace acq {

class AcquisitionView;

// The time base as the mode dialog and the configuration files give it.
struct TimeBaseSettings {
  std::uint16_t DeltatMesure = 1;   // period, s (1..60)
  std::int32_t DureeMesure = 120;   // duration, s
  std::uint16_t DeltatMin = 1;      // shortest period the devices allow, s
};

class TimeBase {
 public:
  static constexpr int kPointsMin = 8;      // fewest points of a scan
  static constexpr int kPointsMax = 2048;   // most points of a scan
  static constexpr int kPeriodeMax = 60;    // longest period, s

  TimeBaseSettings settings() const { return {DeltatMesure, DureeMesure, DeltatMin}; }
  // Taken as they are: the next change or show() brings them within range.
  void setSettings(const TimeBaseSettings& settings);
  int period() const { return DeltatMesure; }
  std::int32_t duration() const { return DureeMesure; }
  int minimum() const { return DeltatMin; }

  // Seconds from the start of a scan to its point k: k periods.
  double timeOfPoint(std::size_t k) const { return static_cast<double>(k) * DeltatMesure; }
  // Whether `elapsed` seconds are past the duration: the scan ends.
  bool durationPassed(double elapsed) const { return elapsed > static_cast<double>(DureeMesure); }
  // The channels' devices answer within `totalDelayMs` added together: the
  // shortest period is that many whole seconds plus one.
  void setMinimumForDelays(int totalDelayMs);

  // The polling interval in state E (ms): the shortest period outside a run;
  // during a run 1000 for a master device, 500 for a titration, else the
  // period; never below the shortest period, never below 1.
  int pollingInterval(TEtatAcquisition E, TModeAcq mode) const;
  // The polling interval of a time scan as its settings are shown (ms): the
  // period during a run, the shortest period (at least 1 s) otherwise.
  int scanInterval(bool running) const;

  // The duration as a time ("00:02:00") and "N=" with the number of points.
  Text durationText() const;
  Text pointCountText() const;
  // A period below 1 s becomes 1 s; then the duration text, the number of
  // points and the period are shown.
  void show(AcquisitionView& view);

  // The duration rounded to the durations the buttons step through, then
  // 8..2048 points kept: the period moved (up to 60 s, down to the shortest),
  // then the duration.
  void adjust();
  // The user chose a period of `seconds`: kept within the shortest period
  // and 60 s, then moved so that the duration holds 8..2048 points.
  void setPeriod(int seconds);
  // The duration typed as a time; an unreadable text is refused (the
  // message says why) and the duration kept.
  Outcome enterDuration(const Text& texte);
  // The next longer duration, adjusted. During a run: twice as long, and
  // the period doubled when the points would pass 2048; true then, and the
  // points recorded past half the store keep every other one.
  bool lengthen(bool running);
  // The next shorter duration, adjusted.
  void shorten();

  // The keys the duration field accepts: those of a clock time or of
  // amounts with their units (durationKeyAccepted).
  static bool durationKeyAccepts(char32_t key);

 private:
  void keepPeriodPositive();

  std::uint16_t DeltatMesure = 1;
  std::int32_t DureeMesure = 120;
  std::uint16_t DeltatMin = 1;
};

}  // namespace acq
