// The time base of a time scan: duration, period and number of points, kept
// within 8..2048 points when adjusted, and the events of the period spin
// edit, the duration field and the duration spin buttons.
#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ModeDialogRules.h"

#include "acquisition/TypedDuration.h"
#include "units/Durations.h"
#include "units/TimeOfDayText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace acq {

namespace {

constexpr int kPointsMin = 8;
constexpr int kPointsMax = 2048;
constexpr int kPeriodeMax = 60;

}  // namespace

void AcquisitionEngine::showTimeBase() {
  if (DeltatMesure < 1) DeltatMesure = 1;
  view_.setDurationText(FormatDuree(DureeMesure));
  view_.setPointCountText("N=" + std::to_string(DureeMesure / DeltatMesure));
  view_.setPeriod(DeltatMesure);
  if (ModeAcq == maTemps) {
    store_.mondeX.maxi = DureeMesure;
    setPollingInterval((EtatAcq == eaEnCours ? DeltatMesure : std::max<int>(DeltatMin, 1)) * 1000);
  }
  view_.repaintPlot();
}

void AcquisitionEngine::adjustTimeBase() {
  if (DeltatMesure < 1) DeltatMesure = 1;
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
  showTimeBase();
}

void AcquisitionEngine::setPeriod(int valeur) {
  valeur = std::max<int>(std::min(valeur, kPeriodeMax), std::max<int>(DeltatMin, 1));
  DeltatMesure = static_cast<std::uint16_t>(valeur);
  const int n = DureeMesure / DeltatMesure;
  if (n < kPointsMin) DeltatMesure = static_cast<std::uint16_t>(std::max(DureeMesure / kPointsMin, 1));
  if (n > kPointsMax)
    DeltatMesure = static_cast<std::uint16_t>(DureeMesure / kPointsMax + (DureeMesure % kPointsMax ? 1 : 0));
  showTimeBase();
}

bool AcquisitionEngine::durationKeyAccepts(char32_t key) { return durationKeyAccepted(key); }

Outcome AcquisitionEngine::enterDuration(const Text& texte) {
  // Clock times (hours past 23 for long scans read back) or amounts with units.
  const auto duree = readTypedDuration(texte);
  if (!duree) {
    Outcome refus = Outcome::failure(unreadableDurationMessage(texte));
    view_.showMessage(refus.message);
    return refus;
  }
  DureeMesure = *duree;
  showTimeBase();
  return Outcome::success();
}

void AcquisitionEngine::lengthenDuration() {
  if (EtatAcq != eaEnCours) {
    DureeMesure = DureeSuivante(DureeMesure);
    adjustTimeBase();
    return;
  }
  if (DeltatMesure < 1) DeltatMesure = 1;
  if (DureeMesure <= INT_MAX / 2) DureeMesure *= 2;
  if (DureeMesure / DeltatMesure > kPointsMax) {
    if (DeltatMesure <= UINT16_MAX / 2) DeltatMesure = static_cast<std::uint16_t>(DeltatMesure * 2);
    if (store_.NbrePoints > kPointsMax / 2) halveDuringRun();
  }
  showTimeBase();
}

void AcquisitionEngine::shortenDuration() {
  DureeMesure = DureePrecedente(DureeMesure);
  adjustTimeBase();
}

// Keeps every other point and shows the kept points again in the grid: the
// abscissa column as well as the channels, and the rows past the new count
// are emptied so that the grid matches the store.
void AcquisitionEngine::halveDuringRun() {
  const int avant = store_.NbrePoints;
  store_.halve();
  const int N = store_.NbrePoints;
  for (int j = 1; j < N; ++j) {
    const auto k = static_cast<std::size_t>(j);
    view_.setGridCell(0, j + 2, texteAbscisse(store_.mondeX.valeur[k], 7));
    for (int i = 0; i < NbreVoies(); ++i)
      view_.setGridCell(i + 1, j + 2, appareil(i).FormatApp(store_.mondeY[static_cast<std::size_t>(i)].valeur[k]));
  }
  if (avant > N) view_.clearGridRows(N + 2);
}

}  // namespace acq
