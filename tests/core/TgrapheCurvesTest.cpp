// The curves of the live plot: a square per point and the lines joining the
// points in the channel colours, the single new point, nothing drawn beyond
// the plotting area, and the curves reduced to their pixels drawing the same
// pixels as every point drawn on its own, whatever the store went through.
#include "plot/Tgraphe.h"

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

namespace acq {
namespace {

// ---- Curves and single points ----

TEST(TgrapheCurve, DrawsASquarePerPointJoinedInOrderInTheChannelColour) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas, 2);
  p->plot.quadrillage = false;
  p->plot.avecLigne = true;
  p->store.mondeY[1].SetMinMax(0, 100);
  addPoint(*p, 0, {0, 50});
  addPoint(*p, 5, {2, 100});
  addPoint(*p, 10, {10, 0});
  p->plot.DrawG();

  auto square = [](std::int32_t x, std::int32_t y, RgbColour c) {
    return RecordingCanvas::Fill{{x - 1, y - 1, x + 2, y + 2}, c};
  };
  EXPECT_EQ(canvas.fills,
            (std::vector<RecordingCanvas::Fill>{
                {{0, 0, 272, 136}, kWhite},
                square(36, 118, kBlue), square(136, 98, kBlue), square(236, 18, kBlue),
                square(36, 68, kRed), square(136, 18, kRed), square(236, 118, kRed)}));
  EXPECT_EQ(canvas.lines,
            (std::vector<Line>{line(36, 118, 136, 98, kBlue), line(136, 98, 236, 18, kBlue),
                               line(36, 68, 136, 18, kRed), line(136, 18, 236, 118, kRed)}));
}

TEST(TgrapheCurve, PointsAloneWhenNotJoined) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  p->plot.quadrillage = false;
  addPoint(*p, 0, {0});
  addPoint(*p, 5, {2});
  addPoint(*p, 10, {10});
  p->plot.DrawG();
  EXPECT_EQ(canvas.fills.size(), 4u);
  EXPECT_TRUE(canvas.lines.empty());
}

TEST(TgrapheCurve, MasterChannelGivingTheAbscissaHasNoCurveButItsPointIsDrawn) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas, 3);
  p->plot.quadrillage = false;
  p->store.AbscisseMaitre = amVoie0;
  p->store.voieMaitre = 1;
  addPoint(*p, 4, {1, 4, 5});
  p->plot.DrawG();
  ASSERT_EQ(canvas.fills.size(), 3u);
  EXPECT_EQ(canvas.fills[1].colour, kBlue);
  EXPECT_EQ(canvas.fills[2].colour, kGreen);

  canvas.clearRecords();
  p->plot.TracePoint(1, 0);
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].colour, kRed);
}

TEST(TgrapheCurve, AutomaticZoomFitsACurveOfMoreThan16PointsToItsData) {
  for (const int points : {16, 17}) {
    SCOPED_TRACE(points);
    RecordingCanvas canvas;
    auto p = makeSmallPlot(canvas);
    p->plot.quadrillage = false;
    p->plot.loupeAuto = true;
    p->store.mondeY[0].SetMinMax(0, 100);
    for (int k = 0; k < points; ++k) addPoint(*p, k * 0.5, {k % 2 == 0 ? 4.0 : 6.0});
    p->plot.DrawG();
    // Data 4..6 widened by 2 % of the span 100: 2..8 over the 100 pixels.
    const double expectedA = points > 16 ? -100.0 / 6 : -1.0;
    EXPECT_DOUBLE_EQ(p->plot.scaleY[0].a, expectedA);
    EXPECT_DOUBLE_EQ(p->plot.scaleY[0].b, 118 - (points > 16 ? 2 : 0) * expectedA);
    EXPECT_EQ(canvas.fills[1].rect.top + 1, p->plot.scaleY[0].PosWindow(4));
  }
}

struct PointCase {
  indiceVecteur i;
  bool avecLigne;
  std::vector<Line> lines;
  friend void PrintTo(const PointCase& c, std::ostream* os) {
    *os << "point " << c.i << (c.avecLigne ? " joined" : " alone");
  }
};

class TgraphePoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(TgraphePoint, DrawsTheNewSquareAndTheLineBackToThePreviousPoint) {
  const PointCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  p->plot.quadrillage = false;
  p->plot.avecLigne = c.avecLigne;
  addPoint(*p, 0, {0});
  addPoint(*p, 5, {2});
  p->plot.DrawG();
  canvas.clearRecords();
  // The engine draws the point at index NbrePoints before counting it.
  ASSERT_TRUE(p->store.setAbscissa(2, 10));
  ASSERT_TRUE(p->store.writePoint(std::vector<double>{10}));
  p->plot.TracePoint(0, c.i);

  const std::int32_t x = p->plot.scaleX.PosWindow(p->store.mondeX.valeur[c.i]);
  const std::int32_t y = p->plot.scaleY[0].PosWindow(p->store.mondeY[0].valeur[c.i]);
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].rect, (PixelRect{x - 1, y - 1, x + 2, y + 2}));
  EXPECT_EQ(canvas.fills[0].colour, kBlue);
  EXPECT_EQ(canvas.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgraphePoint,
    ::testing::Values(PointCase{2, true, {line(236, 18, 136, 98, kBlue)}}, PointCase{2, false, {}},
                      PointCase{0, true, {}}));

TEST(TgraphePointNext, NewPointUnderThePreviousSquareNeedsNoLine) {
  RecordingCanvas canvas(236, 136);
  auto p = makeSmallPlot(canvas);
  p->plot.quadrillage = false;
  p->plot.avecLigne = true;
  addPoint(*p, 5, {5});
  p->plot.DrawG();
  const std::vector<RgbColour> before = canvas.pixels();
  canvas.clearRecords();
  // One pixel right and one up: within the 3 x 3 square of the point before.
  addPoint(*p, 5.05, {5.1});
  p->plot.TracePoint(0, 1);

  EXPECT_TRUE(canvas.lines.empty());
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].rect, (PixelRect{136, 66, 139, 69}));
  std::size_t changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != canvas.pixels()[i];
  EXPECT_EQ(changed, 5u) << "the new square's pixels outside the old one";
}

// ---- Clipping to the plotting area (two channels: 36..236 x 18..118) ----

// Every pixel outside the plotting area, edges included, is white.
void expectNothingOutsideTheArea(const RecordingCanvas& canvas) {
  for (std::int32_t y = 0; y < 136; ++y) {
    for (std::int32_t x = 0; x < 272; ++x) {
      if (x < 36 || x > 236 || y < 18 || y > 118) {
        ASSERT_EQ(canvas.pixelAt(x, y), kWhite) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(TgrapheClip, BeyondTheRangeCurvesAndMarkersAreNotDrawnOverTheAxesAndMargins) {
  RecordingCanvas canvas(272, 136);
  auto p = makeSmallPlot(canvas, 2);
  p->plot.quadrillage = false;
  p->plot.avecLigne = true;
  // Channel 1 (red) leaves the range at the top right and comes back through
  // the bottom: (136, 68), (336, -2), (196, 148).
  addPoint(*p, 5, {5, 5});
  addPoint(*p, 15, {5, 12});
  addPoint(*p, 8, {5, -3});
  p->plot.ListeRepere = {Trepere{11, "hors plage"}, Trepere{2, "dans la plage"}};
  p->plot.DrawG();

  expectNothingOutsideTheArea(canvas);
  EXPECT_EQ(canvas.pixelAt(236, 33), kRed) << "the line goes up to the right edge";
  EXPECT_EQ(canvas.pixelAt(136, 68), kRed) << "the square of the point in the range";
  EXPECT_EQ(canvas.pixelAt(76, 18), kBlue) << "the marker in the range";
  EXPECT_FALSE(canvas.clip.has_value());
}

TEST(TgrapheClip, NewPointBeyondTheRangeHasNoSquareAndItsLineStopsAtTheEdge) {
  RecordingCanvas canvas(272, 136);
  auto p = makeSmallPlot(canvas, 2);
  p->plot.quadrillage = false;
  p->plot.avecLigne = true;
  addPoint(*p, 5, {5, 5});
  p->plot.DrawG();
  canvas.clearRecords();
  addPoint(*p, 15, {12, 5});
  p->plot.TracePoint(0, 1);

  EXPECT_TRUE(canvas.fills.empty());
  ASSERT_EQ(canvas.lines.size(), 1u);
  expectNothingOutsideTheArea(canvas);
  EXPECT_EQ(canvas.pixelAt(236, 33), kBlue);
  EXPECT_FALSE(canvas.clip.has_value());
}
// ---- Curves reduced to their pixels ----

// Every recorded point drawn on its own, as the curves were drawn before
// they were reduced: the lines between consecutive points cut at the edges of
// the plotting area, and a square for each point in the area. On a white
// image, after the plot's DrawG has set its mapping.
void drawEveryPoint(const Plot& p, RecordingCanvas& canvas) {
  const Tgraphe& g = p.plot;
  const PixelRect& a = g.LimiteCourbe;
  const PixelRect area{a.left, a.top, a.right + 1, a.bottom + 1};
  canvas.setBrushColour(kWhite);
  canvas.fillRect(g.LimiteFenetre);
  for (int v = 0; v < p.store.NbreVoies; ++v) {
    if (p.store.AbscisseMaitre == amVoie0 && v == p.store.voieMaitre) continue;
    canvas.setPenColour(CouleurVoie[static_cast<std::size_t>(v)]);
    canvas.setBrushColour(CouleurVoie[static_cast<std::size_t>(v)]);
    std::int32_t px = 0, py = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(p.store.NbrePoints); ++k) {
      std::int32_t x = 0, y = 0;
      g.WindowXY(p.store.mondeX.valeur[k], p.store.mondeY[static_cast<std::size_t>(v)].valeur[k], x, y, v);
      if (g.avecLigne && k > 0) {
        canvas.setClipRect(area);
        canvas.moveTo(px, py);
        canvas.lineTo(x, y);
        canvas.clearClip();
      }
      if (area.left <= x && x < area.right && area.top <= y && y < area.bottom)
        canvas.fillRect({x - g.dimPoint, y - g.dimPoint, x + g.dimPoint + 1, y + g.dimPoint + 1});
      px = x;
      py = y;
    }
  }
}

// The repaint's pixels beside those of every point drawn on its own, the
// plot as it stands (no grid, so that only the curves are compared).
void expectSamePixelsAsEveryPoint(Plot& p, std::int32_t width, std::int32_t height) {
  RecordingCanvas reduced(width, height);
  p.plot.Canvas = &reduced;
  p.plot.DrawG();
  RecordingCanvas every(width, height);
  drawEveryPoint(p, every);
  p.plot.Canvas = nullptr;
  std::size_t differ = 0;
  for (std::size_t i = 0; i < reduced.pixels().size(); ++i)
    if (reduced.pixels()[i] != every.pixels()[i]) ++differ;
  EXPECT_EQ(differ, 0u) << "pixels that differ out of " << reduced.pixels().size();
  EXPECT_NE(reduced.pixels(), std::vector<RgbColour>(reduced.pixels().size(), kWhite));
}

// A pseudo-random value in [0, 1) for point k, the same on every run.
double noise(std::size_t k) { return static_cast<double>((k * 7919 + 13) % 1009) / 1009; }

struct ShapeCase {
  const char* name;
  bool joined;
  double xMaxi;                      // the abscissa's range is 0 .. xMaxi
  double yMini, yMaxi;               // channel 0's range (channel 1 keeps 0 .. 10)
  double (*x)(std::size_t k);        // abscissa of point k (of 700)
  double (*y)(std::size_t k);        // channel 0's value
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

constexpr std::size_t kShapePoints = 700;
double rising(std::size_t k) { return 10.0 * static_cast<double>(k) / kShapePoints; }

class TgrapheReducedCurves : public ::testing::TestWithParam<ShapeCase> {};

// 300 x 160 with two channels: the area has 229 columns and 125 rows, so
// that the 700 points fall three to a column.
TEST_P(TgrapheReducedCurves, RepaintGivesThePixelsOfEveryPointDrawnOnItsOwn) {
  const ShapeCase& c = GetParam();
  RecordingCanvas unused;
  auto p = makePlot(unused, 300, 160, 2);
  p->plot.quadrillage = false;
  p->plot.avecLigne = c.joined;
  p->store.mondeX.SetMinMax(0, c.xMaxi);
  p->store.mondeY[0].SetMinMax(c.yMini, c.yMaxi);
  p->store.mondeY[1].SetMinMax(0, 10);
  for (std::size_t k = 0; k < kShapePoints; ++k)
    addPoint(*p, c.x(k), {c.y(k), 10 * noise(k + 500)});
  expectSamePixelsAsEveryPoint(*p, 300, 160);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheReducedCurves,
    ::testing::Values(
        ShapeCase{"wave", true, 10, 0, 10, rising,
                  [](std::size_t k) { return 5 + 4 * std::sin(static_cast<double>(k) / 40); }},
        ShapeCase{"steep step", true, 10, 0, 10, rising,
                  [](std::size_t k) {
                    return 1 + 8 / (1 + std::exp(-(static_cast<double>(k) - 350) / 3));
                  }},
        ShapeCase{"noise", true, 10, 0, 10, rising, [](std::size_t k) { return 10 * noise(k); }},
        ShapeCase{"noise, points alone", false, 10, 0, 10, rising,
                  [](std::size_t k) { return 10 * noise(k); }},
        ShapeCase{"zoomed: half beyond the right edge and beyond the top", true, 5, 2, 6, rising,
                  [](std::size_t k) { return 5 + 4 * std::sin(static_cast<double>(k) / 25); }},
        ShapeCase{"abscissa going back and forth", true, 10, 0, 10,
                  [](std::size_t k) { return 5 + 4.5 * std::sin(static_cast<double>(k) / 13); },
                  [](std::size_t k) { return static_cast<double>(k) / 70; }},
        ShapeCase{"values far beyond the range on both sides", true, 10, 0, 10, rising,
                  [](std::size_t k) { return k % 50 == 7 ? (k % 100 == 7 ? 1e12 : -1e12) : 5 + noise(k); }},
        ShapeCase{"abscissa starting left of the range", true, 10, 0, 10,
                  [](std::size_t k) { return rising(k) * 1.5 - 3; },
                  [](std::size_t k) { return 5 + 4 * std::sin(static_cast<double>(k) / 9); }}));

struct StoreChangeCase {
  const char* name;
  void (*change)(Plot& p);
  friend void PrintTo(const StoreChangeCase& c, std::ostream* os) { *os << c.name; }
};

class TgrapheReducedCurvesFollow : public ::testing::TestWithParam<StoreChangeCase> {};

// The store as the engine changes it between two repaints, the second repaint
// on a new image: it shows the store as it now is.
TEST_P(TgrapheReducedCurvesFollow, RepaintAfterAChangeShowsTheStoreAsItNowIs) {
  RecordingCanvas first(300, 160);
  auto p = makePlot(first, 300, 160, 2);
  p->plot.quadrillage = false;
  p->plot.avecLigne = true;
  p->store.mondeX.SetMinMax(0, 10);
  p->store.mondeY[0].SetMinMax(0, 10);
  p->store.mondeY[1].SetMinMax(0, 10);
  for (std::size_t k = 0; k < 400; ++k) addPoint(*p, rising(k), {10 * noise(k), 5 + 4 * std::sin(k / 30.0)});
  p->plot.DrawG();
  GetParam().change(*p);
  expectSamePixelsAsEveryPoint(*p, 300, 160);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheReducedCurvesFollow,
    ::testing::Values(
        StoreChangeCase{"points added", [](Plot& p) {
                          for (std::size_t k = 400; k < 450; ++k) addPoint(p, rising(k), {9, 1});
                        }},
        StoreChangeCase{"the last points undone", [](Plot& p) {
                          for (int n = 0; n < 30; ++n) p.store.removeLastPoint();
                        }},
        StoreChangeCase{"undone then recorded again elsewhere", [](Plot& p) {
                          p.store.removeLastPoint();
                          addPoint(p, rising(399), {0.5, 9.5});
                        }},
        StoreChangeCase{"cleared and recorded again", [](Plot& p) {
                          p.store.clear();
                          for (std::size_t k = 0; k < 500; ++k) addPoint(p, rising(k), {9 - noise(k), 1});
                        }},
        StoreChangeCase{"count set back to zero directly, each point drawn as it came",
                        [](Plot& p) {
                          p.store.NbrePoints = 0;
                          for (std::size_t k = 0; k < 420; ++k) {
                            addPoint(p, rising(k), {2, 8 - noise(k)});
                            p.plot.TracePoint(0, static_cast<indiceVecteur>(k));
                            p.plot.TracePoint(1, static_cast<indiceVecteur>(k));
                          }
                        }},
        StoreChangeCase{"halved", [](Plot& p) { p.store.halve(); }},
        StoreChangeCase{"abscissa preset again", [](Plot& p) { p.store.presetAbscissa(0, 0.01); }},
        StoreChangeCase{"a recorded abscissa rewritten",
                        [](Plot& p) { p.store.setAbscissa(200, 9.5); }},
        StoreChangeCase{"the abscissa's range widened",
                        [](Plot& p) { p.store.mondeX.SetMinMax(0, 20); }},
        StoreChangeCase{"a channel's range narrowed",
                        [](Plot& p) { p.store.mondeY[1].SetMinMax(3, 7); }},
        StoreChangeCase{"the window resized", [](Plot& p) { p.plot.LimiteFenetre = {0, 0, 250, 120}; }}));

}  // namespace
}  // namespace acq
