// The acquisition-mode dialog's time base, duration text and OK rules.
#include "acquisition/ModeDialogRules.h"

#include "platform/FormatSettings.h"
#include "units/Durations.h"
#include "units/Kitutil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace acq {

namespace {

double finiteOr(const Text& texte, double defaut) {
  const double v = ChaineVersReel(texte);
  return std::isfinite(v) ? v : defaut;
}

}  // namespace

int pointCount(const ScanTimeBase& base) { return base.duree / std::max(base.deltat, 1); }

int periodChosen(int valeur, int deltatMin, std::int32_t duree) {
  const int plancher = std::max(deltatMin, 1);
  int Dt = std::max(valeur, plancher);
  const int N = duree / Dt;
  if (N > kPointsMaxBalayage) Dt = duree / kPointsMaxBalayage;
  if (N < kPointsMinBalayage) Dt = std::max(duree / kPointsMinBalayage, plancher);
  return Dt;
}

ScanTimeBase adjustAfterDurationStep(ScanTimeBase base, int deltatMin) {
  const int plancher = std::max(deltatMin, 1);
  base.deltat = std::max(base.deltat, 1);
  base.duree = ArrondiDuree(base.duree);
  int N = pointCount(base);
  while (N > kPointsMaxBalayage) {
    if (base.deltat < kDeltatMaxBalayage) {
      ++base.deltat;
      N = pointCount(base);
    } else {
      base.duree = kPointsMaxBalayage * base.deltat;
      N = kPointsMaxBalayage;
    }
  }
  while (N < kPointsMinBalayage) {
    if (base.deltat > plancher) {
      --base.deltat;
      N = pointCount(base);
    } else {
      base.duree = kPointsMinBalayage * base.deltat;
      N = kPointsMinBalayage;
    }
  }
  return base;
}

bool choiceNeedsReinit(TModeAcq modeActuel, const ModeChoice& choix, int oldDeltat, std::int32_t oldDuree) {
  if (choix.mode != modeActuel) return true;
  return choix.mode == maTemps && (choix.deltat != oldDeltat || choix.duree != oldDuree);
}

AbscissaRange keyboardRange(const Text& texteMin, const Text& texteMax) {
  AbscissaRange r{finiteOr(texteMin, 0), finiteOr(texteMax, 5)};
  OrdonneBornes(r.mini, r.maxi);
  if (r.mini == r.maxi) r.maxi = r.mini + 1;  // only 0..0 is left equal
  return r;
}

TabscisseMaitre masterAbscissa(TModeAcq mode, int item) {
  if (mode != maAppareilMaitre || item < amTemps || item > amVoie0) return amTemps;
  return static_cast<TabscisseMaitre>(item);
}

}  // namespace acq
