// What the tests of the plot share: a plot with the store it shows, as the
// main window holds them, on a recording canvas; points added as the engine
// records them; the colours and the insets of the plotting area.
#pragma once

#include "RecordingCanvas.h"
#include "plot/SampleStore.h"
#include "plot/Tgraphe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace acq {

using Line = RecordingCanvas::Line;
using TextItem = RecordingCanvas::TextItem;

inline constexpr RgbColour kBlue = 0x0000FF;
inline constexpr RgbColour kRed = 0xFF0000;
inline constexpr RgbColour kGreen = 0x008000;
inline constexpr RgbColour kGrey = 0x808080;
inline constexpr RgbColour kWhite = 0xFFFFFF;

// The canvas font is 8 x 14: largCarac 8, hautCarac 14, marge 4. The
// plotting area is then inset by 36 pixels on the left (and on the right
// with two channels or more) and by 18 at the top and at the bottom.
inline constexpr std::int32_t kInsetX = 36;
inline constexpr std::int32_t kInsetY = 18;

inline Line line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, RgbColour colour,
                 PenStyle style = PenStyle::Solid, std::int32_t width = 1, PenMode mode = PenMode::Copy) {
  return {x1, y1, x2, y2, colour, style, width, mode};
}

// The plot and the store it shows, as the main window holds them.
struct Plot {
  SampleStore store;
  Tgraphe plot{store};
};

// A plot of `voies` channels on a width x height window, drawing on `canvas`.
inline std::unique_ptr<Plot> makePlot(RecordingCanvas& canvas, std::int32_t width, std::int32_t height,
                                      int voies) {
  auto p = std::make_unique<Plot>();
  p->plot.Canvas = &canvas;
  p->plot.LimiteFenetre = {0, 0, width, height};
  p->store.NbreVoies = voies;
  return p;
}

// Point NbrePoints at abscissa x with one value per channel, counted.
inline void addPoint(Plot& p, double x, const std::vector<double>& values) {
  ASSERT_TRUE(p.store.setAbscissa(p.store.NbrePoints, x));
  ASSERT_TRUE(p.store.writePoint(values));
  p.store.commitPoint();
}

// One channel on 236 x 136: L 36, T 18, R 236, B 118 (with two channels or
// more, 272 x 136 and the same area). Abscissa 0..10 gives x = 20 t + 36,
// every channel on 0..10 gives y = 118 - 10 v.
inline std::unique_ptr<Plot> makeSmallPlot(RecordingCanvas& canvas, int voies = 1) {
  auto p = makePlot(canvas, 236 + (voies > 1 ? kInsetX : 0), 136, voies);
  p->store.mondeX.SetMinMax(0, 10);
  for (auto& monde : p->store.mondeY) monde.SetMinMax(0, 10);
  return p;
}

}  // namespace acq
