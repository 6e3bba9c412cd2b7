// The texts of the grid of points, read from the sample store when the grid
// draws them: column 0 the abscissa, column i + 1 channel i; row 0 the
// symbols, row 1 the units, point k on row k + 2. Nothing is kept per point.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <span>

namespace acq {

// The abscissa of a point in the general format with `chiffresAbscisse`
// significant digits (7; 5 for the keyboard's abscissas) and the user's
// separator; a channel's value in its device's format (FormatApp). Empty for
// a row past the points recorded and for a column past the channels in use.
// `appareils`: the device of each channel, channel 0 first.
Text pointGridText(const SampleStore& store, std::span<const Tappareil* const> appareils,
                   int chiffresAbscisse, int column, int row);

}  // namespace acq
