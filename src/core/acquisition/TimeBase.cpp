// The time base of a time scan: the shortest period, the polling intervals,
// the texts shown, the period and duration kept within 8 points and the
// store's capacity, and the period as the files and the fields write it.
#include "acquisition/TimeBase.h"

#include "acquisition/AcquisitionView.h"
#include "acquisition/TypedDuration.h"
#include "units/Durations.h"
#include "units/TimeOfDayText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace acq {

namespace {

// The periods a scan takes: tenths of a second below 1 s, whole seconds above.
int onGridUp(long long ms) {
  // Up to a second the value is raised to the next tenth, never below 100 (250 gives 300; 0 or
  // less gives 100). Above a second it goes up to the next whole second (1200 gives 2000), capped
  // at the largest multiple of 1000 an int holds.
  if (ms <= 1000) return static_cast<int>(std::max<long long>((ms + 99) / 100 * 100, 100));
  return static_cast<int>(std::min<long long>((ms + 999) / 1000 * 1000, INT_MAX / 1000 * 1000));
}

// Rounds down instead: to tenths below a second, never below 0 (450 gives 400), and to whole
// seconds from 1000 on (2500 gives 2000).
int onGridDown(long long ms) {
  if (ms < 1000) return static_cast<int>(std::max<long long>(ms / 100 * 100, 0));
  return static_cast<int>(std::min<long long>(ms / 1000 * 1000, INT_MAX / 1000 * 1000));
}

}  // namespace

int shortestPeriodMs(int delayMs) {
  // A negative delay counts as 0, and the delay is cut to its tenth before one tenth is added. So
  // 250 gives 300 and 300 gives 400, capped at 65535 s.
  return static_cast<int>(std::min<long long>(std::max(delayMs, 0) / 100 * 100 + 100, 65535LL * 1000));
}

void TimeBase::setSettings(const TimeBaseSettings& settings) {
  DeltatMs = settings.DeltatMs;
  DureeMesure = settings.DureeMesure;
  DeltatMinMs = settings.DeltatMinMs;
}

// A period below what the devices now allow is raised to it: the period
// shown, the schedule and the saved file are the period the scan runs at.
void TimeBase::setMinimumForDelays(int delayMs) {
  DeltatMinMs = shortestPeriodMs(delayMs);
  // A period of 0 or less is left for keepPeriodPositive to turn into 1 s.
  if (DeltatMs > 0) DeltatMs = std::max(DeltatMs, floorFor(DeltatMs));
}

int TimeBase::shortestMs() const { return onGridUp(std::max(DeltatMinMs, kPeriodeMinMs)); }

int TimeBase::wholeSecondMinimum() const {
  // Rounds the minimum up to whole seconds in 64-bit arithmetic: 1500 gives 2000, 1000 stays 1000
  // and 300 gives 1000.
  return DeltatMinMs <= 0 ? 0 : static_cast<int>(std::min<long long>((DeltatMinMs - 1LL) / 1000 * 1000 + 1000, INT_MAX));
}

int TimeBase::floorFor(int ms) const {
  // With a 300 ms minimum, a period of 2000 gets a floor of 1000 and one of 500 a floor of 300.
  return ms >= 1000 ? std::max({shortestMs(), wholeSecondMinimum(), 1000}) : shortestMs();
}

double TimeBase::roundedTime(double seconds) const {
  // std::nearbyint uses the current rounding mode, which is ties to even by default, so 2.5 s
  // gives 2 s.
  if (wholeSeconds()) return std::nearbyint(seconds);
  return std::nearbyint(seconds * 10.0) / 10.0;
}

int TimeBase::pollingInterval(TEtatAcquisition E, TModeAcq mode) const {
  int interval = wholeSecondMinimum();
  if (E == eaEnCours) {
    // A running scan in tenths polls at its period, raised only to the minimum itself and not to
    // whole seconds.
    if (mode == maTemps && !wholeSeconds()) return std::max({DeltatMs, DeltatMinMs, 1});
    interval = mode == maAppareilMaitre ? 1000 : mode == maBuretteRS232 ? 500 : DeltatMs;
    interval = std::max(interval, wholeSecondMinimum());
  }
  return std::max(interval, 1);
}

int TimeBase::scanInterval(bool running) const {
  if (running) return std::max(DeltatMs, 1);
  return std::max(wholeSecondMinimum(), 1000);
}

int TimeBase::pointCount() const {
  // Integer division truncates: 120 s at 1000 ms gives 120 points, and 10 s at 300 ms gives 33.
  return static_cast<int>(std::min<long long>(DureeMesure * 1000LL / std::max(DeltatMs, 1), INT_MAX));
}

Text TimeBase::durationText() const { return FormatDuree(DureeMesure); }

Text TimeBase::pointCountText() const { return "N=" + std::to_string(pointCount()); }

// A period of 0 counts as 1 s; one between the scan's periods as the next.
void TimeBase::keepPeriodPositive() { DeltatMs = DeltatMs <= 0 ? 1000 : onGridUp(DeltatMs); }

void TimeBase::show(AcquisitionView& view) {
  keepPeriodPositive();
  view.setDurationText(durationText());
  view.setPointCountText(pointCountText());
  view.setPeriodMs(DeltatMs);
}

// 3000 gives 2000, 1000 gives 900 and 500 gives 400.
int TimeBase::stepDown(int ms) const { return ms > 1000 ? ms - 1000 : ms - kPasMs; }

void TimeBase::adjust() {
  keepPeriodPositive();
  DureeMesure = ArrondiDuree(DureeMesure);
  int n = pointCount();
  // While there are too many points, the period grows by one step. For example, 600 s at 1 s with
  // pointsMax 500 becomes 2 s and 300 points. At 60 s the duration is cut to pointsMax periods
  // instead, which ends the loop.
  while (n > pointsMax_) {
    if (DeltatMs < kPeriodeMaxMs) {
      DeltatMs = DeltatMs < 1000 ? DeltatMs + kPasMs : DeltatMs + 1000;
      n = pointCount();
    } else {
      DureeMesure = static_cast<std::int32_t>(static_cast<long long>(DeltatMs) * pointsMax_ / 1000);
      n = pointsMax_;
    }
  }
  // The floor is taken once, from the period the first loop left.
  const int plancher = floorFor(DeltatMs);
  // While there are too few points, the period steps down as long as it stays on or above the
  // floor. Otherwise the duration becomes 8 periods rounded up to a second, so 5 s at 1 s becomes
  // 8 s.
  while (n < kPointsMin) {
    if (DeltatMs > plancher && stepDown(DeltatMs) >= plancher) {
      DeltatMs = stepDown(DeltatMs);
      n = pointCount();
    } else {
      DureeMesure = static_cast<std::int32_t>((static_cast<long long>(DeltatMs) * kPointsMin + 999) / 1000);
      n = kPointsMin;
    }
  }
}

void TimeBase::setPeriodMs(int valeur) {
  const int choisi = onGridUp(std::clamp(valeur, kPeriodeMinMs, kPeriodeMaxMs));
  const int plancher = floorFor(choisi);
  int periode = std::max(choisi, plancher);
  const long long dureeMs = DureeMesure * 1000LL;
  const long long n = dureeMs / periode;
  // n comes from the chosen period. For example, 2 s with 500 ms chosen and a 100 ms minimum gives
  // n = 4, so the period becomes onGridDown(250) = 200 and the scan has 10 points.
  if (n < kPointsMin) periode = std::max(onGridDown(dureeMs / kPointsMin), plancher);
  // For example, 3600 s with pointsMax 1000 needs at least 3600 ms, which goes on the grid as
  // 4000.
  if (n > pointsMax_) periode = onGridUp((dureeMs + pointsMax_ - 1) / pointsMax_);
  DeltatMs = periode;
}

bool TimeBase::durationKeyAccepts(char32_t key) { return durationKeyAccepted(key); }

Outcome TimeBase::enterDuration(const Text& texte) {
  // Clock times (hours past 23 for long scans read back) or amounts with units.
  const auto duree = readTypedDuration(texte);
  if (!duree) return Outcome::failure(unreadableDurationMessage(texte));
  // The duration is stored as read, and adjust() is not called here.
  DureeMesure = *duree;
  return Outcome::success();
}

bool TimeBase::lengthen(bool running) {
  if (!running) {
    DureeMesure = DureeSuivante(DureeMesure);
    adjust();
    return false;
  }
  keepPeriodPositive();
  // Doubling is skipped near the int limit rather than overflowing.
  if (DureeMesure <= INT_MAX / 2) DureeMesure *= 2;
  // For example, 120 s at 1 s with pointsMax 200 becomes 240 s and 240 points, so the period
  // doubles to 2 s and true is returned.
  if (pointCount() <= pointsMax_) return false;
  if (DeltatMs <= INT_MAX / 2) DeltatMs *= 2;
  return true;
}

void TimeBase::shorten() {
  DureeMesure = DureePrecedente(DureeMesure);
  adjust();
}

std::optional<int> periodFromText(const Text& texte) {
  std::string t;
  // Spaces are dropped and a comma is read as a point, so "0,5" and "0.5" read alike.
  for (char c : texte)
    if (c != ' ') t += c == ',' ? '.' : c;
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  const auto point = t.find('.');
  if (point != std::string::npos && t.find('.', point + 1) != std::string::npos) return std::nullopt;
  const std::string entier = t.substr(0, point);
  std::string dixiemes = point == std::string::npos ? "" : t.substr(point + 1);
  while (!dixiemes.empty() && dixiemes.back() == '0') dixiemes.pop_back();
  // Trailing zeros are already stripped, so "0.50" passes with one tenth. At most two integer
  // digits are allowed, and "." alone is refused.
  if (dixiemes.size() > 1 || entier.size() > 2 || (entier.empty() && dixiemes.empty())) return std::nullopt;
  // ".5" gives 500 and "5." gives 5000, while "1.5" gives 1500, which is refused below.
  const int ms = (entier.empty() ? 0 : std::stoi(entier)) * 1000 + (dixiemes.empty() ? 0 : (dixiemes[0] - '0') * 100);
  if (ms < TimeBase::kPeriodeMinMs || ms > TimeBase::kPeriodeMaxMs) return std::nullopt;
  if (ms > 1000 && ms % 1000 != 0) return std::nullopt;  // tenths only below a second
  return ms;
}

Text periodText(int ms, char separateur) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000);
  std::string t = std::to_string(ms / 1000) + separateur + std::to_string(ms % 1000 / 100);
  // Values off the tenths add their hundredths and a non-zero thousandth: 250 gives "0.25" and 125
  // gives "0.125".
  if (ms % 100 != 0) t += std::to_string(ms % 100 / 10) + (ms % 10 != 0 ? std::to_string(ms % 10) : "");
  return t;
}

}  // namespace acq
