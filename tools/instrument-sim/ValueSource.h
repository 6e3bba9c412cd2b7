// The values a simulated instrument reports, one per reply or message:
// constant, ramp, noise, or a titration curve that moves with running time.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <cstdint>
#include <random>

namespace acq {

// Descriptions (numbers written with "."):
//   constant:V                      always V;
//   ramp:START:STEP                 START, then STEP more at each reply;
//   noise:CENTER:AMPLITUDE          uniformly within CENTER ± AMPLITUDE;
//   titration:PH0:PHEND:VEQ:RATE    titrant flows at RATE mL per second of
//                                   running time; the value goes from PH0 to
//                                   PHEND in a step centred on the equivalence
//                                   volume VEQ (mL), VEQ/25 mL wide.
class ValueSource {
 public:
  static ValueSource constant(double value);
  // Reads a description as above; on failure `source` is left unchanged.
  static Outcome parse(const Text& description, ValueSource& source);

  // Seeds the noise, so that two runs with the same seed report the same values.
  void seed(std::uint32_t seed) { random_.seed(seed); }

  // The value of the next reply; `elapsedSeconds` is the simulator's running time.
  double next(double elapsedSeconds);

 private:
  enum class Kind { Constant, Ramp, Noise, Titration };

  Kind kind_ = Kind::Constant;
  double a_ = 0;  // V, START, CENTER or PH0
  double b_ = 0;  // STEP, AMPLITUDE or PHEND
  double c_ = 0;  // VEQ
  double d_ = 0;  // RATE
  std::uint64_t count_ = 0;
  std::mt19937 random_{1};
};

}  // namespace acq
