// The rules of the sample store: capacity, complete points only, undo,
// reset and the in-place halving.
#include "plot/SampleStore.h"

#include <algorithm>
#include <cmath>

namespace acq {

SampleStore::SampleStore(indiceVecteur limite) : limite_(std::clamp<indiceVecteur>(limite, 1, maxPoints)) {}

void SampleStore::presetAbscissa(double first, double step) {
  ++revision_;
  mondeX.valeur.preset(first, step);
}

bool SampleStore::setAbscissa(std::size_t k, double x) {
  if (k > static_cast<std::size_t>(limite_)) return false;
  if (k < static_cast<std::size_t>(std::max<indiceVecteur>(NbrePoints, 0))) ++revision_;
  mondeX.valeur[k] = x;
  return true;
}

bool SampleStore::writePoint(std::span<const double> values) {
  if (isFull() || NbrePoints < 0 || NbreVoies < 0 || NbreVoies > maxVoies) return false;
  if (values.size() != static_cast<std::size_t>(NbreVoies)) return false;
  if (std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); }))
    return false;
  const auto k = static_cast<std::size_t>(NbrePoints);
  for (std::size_t v = 0; v < values.size(); ++v) mondeY[v].valeur[k] = values[v];
  return true;
}

std::size_t SampleStore::bytes() const {
  std::size_t n = mondeX.valeur.bytes();
  for (const Tmonde& m : mondeY) n += m.valeur.bytes();
  return n;
}

bool SampleStore::commitPoint() {
  if (!isFull()) ++NbrePoints;
  return isFull();
}

bool SampleStore::removeLastPoint() {
  if (NbrePoints <= 0) return false;
  --NbrePoints;
  ++revision_;
  return true;
}

void SampleStore::clear() {
  NbrePoints = 0;
  ++revision_;
}

// A count beyond the limit (a direct write of NbrePoints) is taken as the
// limit, and a negative one as 0.
void SampleStore::halve() {
  ++revision_;
  NbrePoints = std::clamp<indiceVecteur>(NbrePoints, 0, limite_) / 2;
  auto halveVector = [this](vecteur& valeur) {
    const vecteur& lu = valeur;  // reading allocates nothing
    for (std::size_t j = 1; j < static_cast<std::size_t>(NbrePoints); ++j) valeur[j] = lu[2 * j];
  };
  halveVector(mondeX.valeur);
  // A channel vector never written reads one value everywhere: nothing moves.
  for (auto& monde : mondeY)
    if (monde.valeur.size() > 0) halveVector(monde.valeur);
}

}  // namespace acq
