// The values a simulated instrument reports, one per reply or message:
// constant, ramp, noise, a titration curve that moves with running time, or the
// pH of a titration fed by the simulated burette.
#pragma once

#include "AcidBaseTitration.h"

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace acq {

// Descriptions (numbers written with "."):
//   constant:V                      always V;
//   ramp:START:STEP                 START, then STEP more at each reply;
//   noise:CENTER:AMPLITUDE          uniformly within CENTER ± AMPLITUDE;
//   titration:PH0:PHEND:VEQ:RATE    titrant flows at RATE mL per second of
//                                   running time; the value goes from PH0 to
//                                   PHEND in a step centred on the equivalence
//                                   volume VEQ (mL), VEQ/25 mL wide;
//   burette:CA:VA:CB                the pH of VA mL of a strong acid at CA
//                                   mol/L titrated by a strong base at CB mol/L
//                                   delivered by the simulated burette;
//   chemistry:CASE[:WATER]          the pH, read by a meter to 0.01 with a
//                                   noise of ± 0.01, of a beaker titrated by
//                                   sodium hydroxide at 0.1 mol/L from the
//                                   simulated burette: CASE "strong" (10 mL of
//                                   hydrochloric acid at 0.1 mol/L), "weak"
//                                   (10 mL of acetic acid at 0.1 mol/L, pKa
//                                   4.76) or "diacid" (10 mL of sulfurous acid
//                                   at 0.05 mol/L, pKa 1.81 and 7.20), with
//                                   WATER mL of water added (0).
class ValueSource {
 public:
  // The volume of titrant (mL) the simulated burette has delivered at this moment.
  using DeliveredVolume = std::function<double()>;

  static ValueSource constant(double value);
  // Reads a description as above; on failure `source` is left unchanged. A
  // "burette" source reads the volume from `burette`, which must then be set
  // and outlive the source.
  static Outcome parse(const Text& description, ValueSource& source, DeliveredVolume burette = {});
  // Whether a description asks for the simulated burette.
  static bool followsBurette(const Text& description);

  // Seeds the noise, so that two runs with the same seed report the same values.
  void seed(std::uint32_t seed) { random_.seed(seed); }

  // The value of the next reply; `elapsedSeconds` is the simulator's running time.
  double next(double elapsedSeconds);

  // The decimals the instrument shows whatever its definition's significant
  // digits: 2 for a "chemistry" pH meter, none asked for otherwise.
  std::optional<int> decimals() const;

 private:
  enum class Kind { Constant, Ramp, Noise, Titration, Burette, Chemistry };

  static Outcome parseChemistry(const Text& description, ValueSource& source, DeliveredVolume burette);

  Kind kind_ = Kind::Constant;
  double a_ = 0;  // V, START, CENTER, PH0 or CA
  double b_ = 0;  // STEP, AMPLITUDE, PHEND or VA
  double c_ = 0;  // VEQ or CB
  double d_ = 0;  // RATE
  DeliveredVolume burette_;
  std::optional<AcidBaseTitration> beaker_;  // of "burette" and "chemistry"
  std::uint64_t count_ = 0;
  std::mt19937 random_{1};
};

}  // namespace acq
