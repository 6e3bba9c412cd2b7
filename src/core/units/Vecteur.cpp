// The growing sample vector: blocks allocated as entries are written, and the
// fill rule that gives the entries not yet written their value.
#include "units/Vecteur.h"

namespace acq {

void vecteur::preset(double first, double step) {
  first_ = first;
  step_ = step;
  for (std::size_t b = 0; b < blocs_.size(); ++b)
    for (std::size_t i = 0; i < kBloc; ++i)
      blocs_[b][i] = first + static_cast<double>(b * kBloc + i) * step;
}

void vecteur::grow(std::size_t entries) {
  while (held_ < entries) {
    std::vector<double>& bloc = blocs_.emplace_back(kBloc);
    for (std::size_t i = 0; i < kBloc; ++i) bloc[i] = first_ + static_cast<double>(held_ + i) * step_;
    held_ += kBloc;
  }
}

}  // namespace acq
