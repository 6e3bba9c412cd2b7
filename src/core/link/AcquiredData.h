// The recorded data handed to the data files and the clipboard text: the
// sample store, the devices of the channels in use and the markers. Nothing is
// owned; everything referred to must outlive the call that reads it.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"
#include "plot/Trepere.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace acq {

struct AcquiredData {
  const SampleStore& store;  // points 0 .. NbrePoints-1, axes' names and units
  // Device of each channel, channel 0 first; entries 0 .. NbreVoies-1 must be
  // non-null. The span may be longer (the nine channel slots).
  std::span<const Tappareil* const> appareils;
  std::span<const Trepere> reperes = {};  // the plot's markers, in the order they were added

  // Channels written: NbreVoies, kept within 0 .. 9 and the devices given.
  std::size_t voies() const {
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(store.NbreVoies, 0, 9));
    return std::min(n, appareils.size());
  }
  // Points written: NbrePoints, kept within the vectors.
  std::size_t points() const {
    return static_cast<std::size_t>(std::clamp<indiceVecteur>(store.NbrePoints, 0, store.limite()));
  }
  const Tappareil& appareil(std::size_t voie) const { return *appareils[voie]; }
};

}  // namespace acq
