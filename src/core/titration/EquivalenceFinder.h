// The equivalence of a titration found on its curve: the volume where the
// change of channel 0 per mL is largest, refined between the points around it,
// and a second jump (a diacid) when the curve shows one.
#pragma once

#include <span>
#include <vector>

namespace acq {

struct Equivalence {
  double volume = 0;   // mL
  double reading = 0;  // channel 0 at that volume, from the two points around it
  double slope = 0;    // the largest change per mL of its jump (magnitude)
};

struct EquivalenceSearch {
  // The reading's resolution: a jump must move the reading by more than
  // jumpResolutions of it, so that the noise of a flat curve makes none
  // (0: any move will do).
  double resolution = 0;
  double jumpResolutions = 5;
  // A second jump: a peak of the slopes at least this fraction of the
  // largest, at least `separation` mL away from it, with the slopes falling
  // below half of the smaller peak between the two.
  double secondJumpFraction = 0.2;
  double separation = 0.5;
};

// The equivalences of the curve so far, by increasing volume: none, one or
// two. `volumes` (mL) and `readings` have the same length, points in the order
// recorded; points that are not numbers, or whose volume does not exceed the
// previous one's, are left out. A jump counts once the slope has fallen to
// less than half of its peak after it (so a titration still climbing its
// jump reports none yet) and had been below half of it before, and once the
// reading moved by more than the noise over the slopes above half the peak.
// Its volume is the top of the parabola through the largest slope and its
// two neighbours (slopes taken at the middle of their pairs of points), kept
// within the pair of points of the largest slope; when both neighbours are
// below a quarter of the largest, the jump fell between those two points and
// its volume is the half-way point.
std::vector<Equivalence> findEquivalences(std::span<const double> volumes, std::span<const double> readings,
                                          const EquivalenceSearch& search = {});

}  // namespace acq
