// The rules of the sample store: capacity, complete points only, undo,
// reset and the in-place halving.
#include "plot/SampleStore.h"

#include <algorithm>
#include <cmath>

namespace acq {

void SampleStore::presetAbscissa(double first, double step) {
  ++revision_;
  for (std::size_t k = 0; k < capacity; ++k)
    mondeX.valeur[k] = first + static_cast<double>(k) * step;
}

bool SampleStore::setAbscissa(std::size_t k, double x) {
  if (k >= capacity) return false;
  if (k < NbrePoints) ++revision_;
  mondeX.valeur[k] = x;
  return true;
}

bool SampleStore::writePoint(std::span<const double> values) {
  if (isFull() || NbreVoies < 0 || NbreVoies > maxVoies) return false;
  if (values.size() != static_cast<std::size_t>(NbreVoies)) return false;
  if (std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); }))
    return false;
  for (std::size_t v = 0; v < values.size(); ++v) mondeY[v].valeur[NbrePoints] = values[v];
  return true;
}

bool SampleStore::commitPoint() {
  if (!isFull()) ++NbrePoints;
  return isFull();
}

bool SampleStore::removeLastPoint() {
  if (NbrePoints == 0) return false;
  --NbrePoints;
  ++revision_;
  return true;
}

void SampleStore::clear() {
  NbrePoints = 0;
  ++revision_;
}

// A count beyond 2048 (a direct write of NbrePoints) is taken as 2048, so that
// no entry beyond the vectors is read.
void SampleStore::halve() {
  ++revision_;
  NbrePoints = static_cast<indiceVecteur>(std::min(NbrePoints, maxPoints) / 2);
  auto halveVector = [this](vecteur& valeur) {
    for (std::size_t j = 1; j < NbrePoints; ++j) valeur[j] = valeur[2 * j];
  };
  halveVector(mondeX.valeur);
  for (auto& monde : mondeY) halveVector(monde.valeur);
}

}  // namespace acq
