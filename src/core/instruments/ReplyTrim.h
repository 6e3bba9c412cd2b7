// The trimming the device test window applies to a measurement's bytes before
// reading them: an instrument that sends on its own may have been caught in
// the middle of a reply, so the oldest part is dropped.
#pragma once

#include "instruments/Tappareil.h"

namespace acq {

// Sends on its own, fixed format, more than NbreCarac bytes: keep the last
// NbreCarac. Sends on its own, variable format, more CR than NbreLignes: drop
// everything up to and including the first CR (once).
void trimReplyForTest(Tappareil& appareil);

}  // namespace acq
