// Tiles of the "Multimètre" view: the grid that gives the largest digits, the
// value label taken apart, and the channels' states after a silent cycle.
#include "acquisition/MultimeterLayout.h"

#include <algorithm>

namespace acq {

namespace {
constexpr double kCharsWide = 5.0;  // a value with its unit, in character heights
}  // namespace

TileGrid multimeterGrid(int n, int width, int height) {
  n = std::clamp(n, 1, 9);
  TileGrid best;
  double bestSize = -1;
  for (int columns = 1; columns <= n; ++columns) {
    const int rows = (n + columns - 1) / columns;
    if ((columns - 1) * rows >= n) continue;  // a whole empty column
    const double w = static_cast<double>(std::max(width, 1)) / columns;
    const double h = static_cast<double>(std::max(height, 1)) / rows;
    // The digit height the tile allows: by its height, or by its width.
    const double size = std::min(h / 2, w / kCharsWide);
    if (size > bestSize) {
      bestSize = size;
      best = {columns, rows};
    }
  }
  return best;
}

TileValue splitValueLabel(const Text& label, const Text& symbole) {
  Text reste = label;
  const Text tete = symbole + "=";
  if (reste.compare(0, tete.size(), tete) == 0) reste.erase(0, tete.size());
  while (!reste.empty() && reste.back() == ' ') reste.pop_back();
  const auto blanc = reste.find(' ');
  if (blanc == Text::npos) return {reste, {}};
  return {reste.substr(0, blanc), reste.substr(blanc + 1)};
}

void marqueSilence(std::array<EtatVoie, 9>& etats, int nbreVoies, int voieMuette,
                   const std::array<bool, 9>& repondues) {
  nbreVoies = std::clamp(nbreVoies, 0, 9);
  if (voieMuette < 0 || voieMuette >= nbreVoies) return;
  etats[static_cast<std::size_t>(voieMuette)] = EtatVoie::muette;
  for (int i = 0; i < nbreVoies; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i != voieMuette && !repondues[k] && etats[k] != EtatVoie::muette) etats[k] = EtatVoie::ancienne;
  }
}

}  // namespace acq
