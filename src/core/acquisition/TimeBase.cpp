// The time base of a time scan: the shortest period, the polling intervals,
// the texts shown, and the period and duration kept within 8..2048 points.
#include "acquisition/TimeBase.h"

#include "acquisition/AcquisitionView.h"
#include "acquisition/TypedDuration.h"
#include "units/Durations.h"
#include "units/TimeOfDayText.h"

#include <algorithm>
#include <climits>
#include <string>

namespace acq {

void TimeBase::setSettings(const TimeBaseSettings& settings) {
  DeltatMesure = settings.DeltatMesure;
  DureeMesure = settings.DureeMesure;
  DeltatMin = settings.DeltatMin;
}

void TimeBase::setMinimumForDelays(int totalDelayMs) {
  DeltatMin = static_cast<std::uint16_t>(std::min(totalDelayMs / 1000 + 1, 65535));
}

int TimeBase::pollingInterval(TEtatAcquisition E, TModeAcq mode) const {
  int interval = DeltatMin * 1000;
  if (E == eaEnCours) {
    interval = mode == maAppareilMaitre ? 1000 : mode == maBuretteRS232 ? 500 : DeltatMesure * 1000;
    interval = std::max(interval, DeltatMin * 1000);
  }
  return std::max(interval, 1);
}

int TimeBase::scanInterval(bool running) const {
  return (running ? DeltatMesure : std::max<int>(DeltatMin, 1)) * 1000;
}

Text TimeBase::durationText() const { return FormatDuree(DureeMesure); }

Text TimeBase::pointCountText() const {
  return "N=" + std::to_string(DureeMesure / std::max<int>(DeltatMesure, 1));
}

void TimeBase::keepPeriodPositive() {
  if (DeltatMesure < 1) DeltatMesure = 1;
}

void TimeBase::show(AcquisitionView& view) {
  keepPeriodPositive();
  view.setDurationText(durationText());
  view.setPointCountText(pointCountText());
  view.setPeriod(DeltatMesure);
}

void TimeBase::adjust() {
  keepPeriodPositive();
  DureeMesure = ArrondiDuree(DureeMesure);
  int n = DureeMesure / DeltatMesure;
  while (n > kPointsMax) {
    if (DeltatMesure < kPeriodeMax) {
      ++DeltatMesure;
      n = DureeMesure / DeltatMesure;
    } else {
      DureeMesure = DeltatMesure * kPointsMax;
      n = kPointsMax;
    }
  }
  while (n < kPointsMin) {
    if (DeltatMesure > std::max<int>(DeltatMin, 1)) {
      --DeltatMesure;
      n = DureeMesure / DeltatMesure;
    } else {
      DureeMesure = DeltatMesure * kPointsMin;
      n = kPointsMin;
    }
  }
}

void TimeBase::setPeriod(int valeur) {
  valeur = std::max<int>(std::min(valeur, kPeriodeMax), std::max<int>(DeltatMin, 1));
  DeltatMesure = static_cast<std::uint16_t>(valeur);
  const int n = DureeMesure / DeltatMesure;
  if (n < kPointsMin) DeltatMesure = static_cast<std::uint16_t>(std::max(DureeMesure / kPointsMin, 1));
  if (n > kPointsMax)
    DeltatMesure = static_cast<std::uint16_t>(DureeMesure / kPointsMax + (DureeMesure % kPointsMax ? 1 : 0));
}

bool TimeBase::durationKeyAccepts(char32_t key) { return durationKeyAccepted(key); }

Outcome TimeBase::enterDuration(const Text& texte) {
  // Clock times (hours past 23 for long scans read back) or amounts with units.
  const auto duree = readTypedDuration(texte);
  if (!duree) return Outcome::failure(unreadableDurationMessage(texte));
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
  if (DureeMesure <= INT_MAX / 2) DureeMesure *= 2;
  if (DureeMesure / DeltatMesure <= kPointsMax) return false;
  if (DeltatMesure <= UINT16_MAX / 2) DeltatMesure = static_cast<std::uint16_t>(DeltatMesure * 2);
  return true;
}

void TimeBase::shorten() {
  DureeMesure = DureePrecedente(DureeMesure);
  adjust();
}

}  // namespace acq
