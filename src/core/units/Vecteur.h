// The sample vectors of the plot and their index types: one vector per axis,
// one entry per recorded point, channels numbered 0 to 8. A vector grows in
// blocks as points are written, so that its memory follows the points held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace acq {

using indiceVecteur = std::int32_t;  // a point index or a point count
using indiceVoie = int;              // a channel, 0..8

// One value per point. Every index can be read: an entry never written reads
// as the vector's fill rule, first + k * step (0 for a new vector), which is
// how the abscissa is preset by mode. Writing entry k allocates the blocks up
// to it, filled by the rule; no block is ever moved, so writing a point costs
// the same at the millionth point as at the first.
class vecteur {
 public:
  static constexpr std::size_t kBloc = 4096;  // entries per block (32 KiB)

  double operator[](std::size_t k) const {
    return k < held_ ? blocs_[k / kBloc][k % kBloc] : first_ + static_cast<double>(k) * step_;
  }
  // Entry k for writing; the blocks up to k are allocated first.
  double& operator[](std::size_t k) {
    if (k >= held_) grow(k + 1);
    return blocs_[k / kBloc][k % kBloc];
  }

  // Entries allocated so far (a multiple of the block size).
  std::size_t size() const { return held_; }
  // Every entry, written or not, reads `v` from now on; the blocks are kept.
  void fill(double v) { preset(v, 0); }
  // Every entry k, written or not, reads first + k * step from now on.
  void preset(double first, double step);
  // Bytes held by the blocks.
  std::size_t bytes() const { return held_ * sizeof(double); }

 private:
  void grow(std::size_t entries);

  std::vector<std::vector<double>> blocs_;
  std::size_t held_ = 0;
  double first_ = 0;
  double step_ = 0;
};

}  // namespace acq
