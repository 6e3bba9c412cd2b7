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

// Falls back to `defaut` for any text whose value is NaN or infinite, so "abc" as Mini gives 0.
double finiteOr(const Text& texte, double defaut) {
  const double v = ChaineVersReel(texte);
  return std::isfinite(v) ? v : defaut;
}

}  // namespace

// A mode change always re-initialises; within the same mode only a time scan compares its period
// and duration, e.g. maTemps with deltat 500 against 1000 gives true.
bool choiceNeedsReinit(TModeAcq modeActuel, const ModeChoice& choix, int oldDeltat, std::int32_t oldDuree) {
  if (choix.mode != modeActuel) return true;
  return choix.mode == maTemps && (choix.deltat != oldDeltat || choix.duree != oldDuree);
}

AbscissaRange keyboardRange(const Text& texteMin, const Text& texteMax) {
  // Texts "abc" and "2" give the range 0..2.
  AbscissaRange r{finiteOr(texteMin, 0), finiteOr(texteMax, 5)};
  OrdonneBornes(r.mini, r.maxi);
  if (r.mini == r.maxi) r.maxi = r.mini + 1;  // only 0..0 is left equal
  return r;
}

TabscisseMaitre masterAbscissa(TModeAcq mode, int item) {
  // The cast needs `item` between amTemps and amVoie0, which this check ensures.
  if (mode != maAppareilMaitre || item < amTemps || item > amVoie0) return amTemps;
  return static_cast<TabscisseMaitre>(item);
}

}  // namespace acq
