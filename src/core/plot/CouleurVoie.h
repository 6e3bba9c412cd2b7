// The colours of the plot: one colour per channel, shared by the curves, the
// cursors, the channel axes and the main window's channel panels, and the
// fixed colours of the background, the abscissa axis and the markers.
#pragma once

#include "plot/PlotCanvas.h"
#include "units/Vecteur.h"

#include <array>

namespace acq {

// Channel v (0..8) is drawn in CouleurVoie[v]: blue, red, green, navy,
// fuchsia, lime, teal, purple, black.
inline constexpr std::array<RgbColour, 9> CouleurVoie = {
    0x0000FF, 0xFF0000, 0x008000, 0x000080, 0xFF00FF, 0x00FF00, 0x008080, 0x800080, 0x000000};

inline constexpr RgbColour kBackgroundColour = 0xFFFFFF;  // background: white
inline constexpr RgbColour kAbscissaColour = 0x808080;    // abscissa axis, grid, labels: grey
inline constexpr RgbColour kMarkerColour = 0x0000FF;      // marker lines: blue

}  // namespace acq
