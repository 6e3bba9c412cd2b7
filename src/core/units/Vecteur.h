// The sample vectors of the plot and their index types: one vector per axis,
// one entry per recorded point (indices 0 to 2048), channels numbered 0 to 8.
#pragma once

#include <array>
#include <cstdint>

namespace acq {

using vecteur = std::array<double, 2049>;  // one value per point, indices 0..2048
using indiceVecteur = std::uint16_t;       // a point index or a point count
using indiceVoie = int;                    // a channel, 0..8

}  // namespace acq
