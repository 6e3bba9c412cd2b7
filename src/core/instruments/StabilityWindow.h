// The last six values of a channel, in a small ring: what the stability test
// fits a straight line through to measure the drift of the readings.
#pragma once

#include <array>
#include <cstddef>

namespace acq {

class StabilityWindow {
 public:
  static constexpr int kSize = 6;

  // Adds a value; the oldest goes when six are held.
  void push(double value) {
    values_[next_] = value;
    next_ = (next_ + 1) % static_cast<std::size_t>(kSize);
    if (count_ < kSize) ++count_;
  }
  // Empties the window: six new values are needed before stability.
  void clear() { count_ = 0; next_ = 0; }
  int count() const { return count_; }
  // Value k of those held, oldest first (k = 0 .. count() - 1).
  double at(int k) const {
    const std::size_t oldest = count_ < kSize ? 0 : next_;
    return values_[(oldest + static_cast<std::size_t>(k)) % static_cast<std::size_t>(kSize)];
  }
  // The held values oldest first, for the fit.
  std::array<double, kSize> inOrder() const {
    std::array<double, kSize> out{};
    for (int k = 0; k < count_; ++k) out[static_cast<std::size_t>(k)] = at(k);
    return out;
  }

 private:
  std::array<double, kSize> values_{};
  std::size_t next_ = 0;
  int count_ = 0;
};

}  // namespace acq
