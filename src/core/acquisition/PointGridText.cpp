// The cell texts of the grid of points: the names and units of the header
// rows, then each recorded point formatted as the grid shows it.
#include "acquisition/PointGridText.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cstddef>

namespace acq {

Text pointGridText(const SampleStore& store, std::span<const Tappareil* const> appareils,
                   int chiffresAbscisse, int column, int row) {
  const int voies = std::min<int>(std::clamp(store.NbreVoies, 0, SampleStore::maxVoies),
                                  static_cast<int>(appareils.size()));
  if (column < 0 || column > voies || row < 0) return {};
  const Tappareil* a = column > 0 ? appareils[static_cast<std::size_t>(column - 1)] : nullptr;
  if (column > 0 && a == nullptr) return {};
  if (row == 0) return a != nullptr ? a->SymboleGrandeur : store.mondeX.Nom;
  if (row == 1) return a != nullptr ? a->UniteGrandeur : store.mondeX.Unite;
  const indiceVecteur k = row - 2;
  if (k >= std::min(store.NbrePoints, store.limite())) return {};
  const auto i = static_cast<std::size_t>(k);
  if (a == nullptr) return formatGeneral(store.mondeX.valeur[i], chiffresAbscisse, 2, formatSettings().decimalSeparator);
  return a->FormatApp(store.mondeY[static_cast<std::size_t>(column - 1)].valeur[i]);
}

}  // namespace acq
