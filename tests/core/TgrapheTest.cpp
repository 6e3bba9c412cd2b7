// The live plot: plotting area, axes with grid, labels and titles (both
// decimal separators, clock times), markers, live cursors toggled in not-xor
// mode, screen <-> physical mapping, the axis zones of the mouse and the
// rescaling by dragging. The curves: TgrapheCurvesTest.
#include "plot/Tgraphe.h"

#include "PlotFixture.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace acq {
namespace {

const double kNan = std::nan("");

TEST(TgrapheCreate, StartsWithGridNoChannelNoMarkerAndTheFixedChannelColours) {
  const auto p = std::make_unique<Plot>();
  EXPECT_EQ(&p->plot.store(), &p->store);
  EXPECT_TRUE(p->plot.quadrillage);
  EXPECT_FALSE(p->plot.avecLigne);
  EXPECT_FALSE(p->plot.loupeAuto);
  EXPECT_EQ(p->plot.curseur, curSelect);
  EXPECT_EQ(p->store.NbreVoies, 0);
  EXPECT_EQ(p->store.NbrePoints, 0);
  EXPECT_EQ(p->store.AbscisseMaitre, amTemps);
  EXPECT_TRUE(p->plot.ListeRepere.empty());
  EXPECT_EQ(p->plot.Canvas, nullptr);
  EXPECT_EQ(CouleurVoie, (std::array<RgbColour, 9>{0x0000FF, 0xFF0000, 0x008000, 0x000080, 0xFF00FF,
                                                   0x00FF00, 0x008080, 0x800080, 0x000000}));
}

// ---- Plotting area and point size ----

struct AreaCase {
  int voies;
  std::int32_t height;
  PixelRect area;
  std::int32_t squareSide;  // of a drawn point, pixels
  friend void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.voies << " channels, height " << c.height;
  }
};

class TgrapheArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TgrapheArea, LeavesRoomForTheAxesAndSizesPointsByTheHeight) {
  const AreaCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makePlot(canvas, 400, c.height, c.voies);
  for (int v = 0; v < c.voies; ++v) p->store.mondeY[v].SetMinMax(0, 10);
  p->plot.quadrillage = false;
  std::vector<double> values(static_cast<std::size_t>(c.voies), 5.0);
  addPoint(*p, 0.5, values);
  p->plot.DrawG();

  EXPECT_EQ(p->plot.largCarac, 8);
  EXPECT_EQ(p->plot.hautCarac, 14);
  EXPECT_EQ(p->plot.marge, 4);
  EXPECT_EQ(p->plot.LimiteCourbe, c.area);
  ASSERT_EQ(canvas.fills.size(), 1u + static_cast<std::size_t>(c.voies));
  EXPECT_EQ(canvas.fills[0].rect, p->plot.LimiteFenetre);
  EXPECT_EQ(canvas.fills[0].colour, kWhite);
  for (std::size_t k = 1; k < canvas.fills.size(); ++k) {
    const PixelRect& r = canvas.fills[k].rect;
    EXPECT_EQ(r.right - r.left, c.squareSide);
    EXPECT_EQ(r.bottom - r.top, c.squareSide);
    EXPECT_EQ(canvas.fills[k].colour, CouleurVoie[k - 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheArea,
    ::testing::Values(AreaCase{1, 300, {36, 18, 400, 282}, 3},
                      AreaCase{2, 300, {36, 18, 364, 282}, 3},
                      AreaCase{9, 300, {36, 18, 364, 282}, 3},
                      AreaCase{1, 449 + 2 * kInsetY, {36, 18, 400, 467}, 3},
                      AreaCase{1, 450 + 2 * kInsetY, {36, 18, 400, 468}, 5},
                      AreaCase{1, 899 + 2 * kInsetY, {36, 18, 400, 917}, 5},
                      AreaCase{1, 900 + 2 * kInsetY, {36, 18, 400, 918}, 7}));

TEST(TgrapheRepaint, WithoutChannelFillsTheBackgroundAndDrawsOnlyTheMarkers) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas, 0);
  p->plot.ListeRepere = {Trepere{2, "a"}, Trepere{50, "hors plage"}};
  p->plot.DrawG();

  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].rect, (PixelRect{0, 0, 236, 136}));
  EXPECT_EQ(canvas.fills[0].colour, kWhite);
  EXPECT_TRUE(canvas.texts.empty());
  // The marker beyond the range is drawn all the same, clipped to the plotting
  // area.
  EXPECT_EQ(canvas.lines, (std::vector<Line>{line(76, 18, 76, 118, kBlue, PenStyle::Dash),
                                             line(1036, 18, 1036, 118, kBlue, PenStyle::Dash)}));
  EXPECT_EQ(canvas.penStyle, PenStyle::Solid);
}

// ---- Axes ----

// One channel on 436 x 236: L 36, T 18, R 436, B 218; the abscissa t in s
// and channel 0's pH, both ranges from 0 to `maxi`.
std::unique_ptr<Plot> makeAxesPlot(RecordingCanvas& canvas, double maxiX, double maxiY,
                                   int voies = 1) {
  auto p = makePlot(canvas, 436 + (voies > 1 ? kInsetX : 0), 236, voies);
  p->store.mondeX.SetMinMax(0, maxiX);
  p->store.mondeX.Nom = "t";
  p->store.mondeX.Unite = "s";
  p->store.mondeY[0].SetMinMax(0, maxiY);
  p->store.mondeY[0].Nom = "pH";
  return p;
}

class TgrapheAxes : public ::testing::TestWithParam<char> {};

TEST_P(TgrapheAxes, AbscissaInGreyWithDottedGridLabelsAndTitle) {
  ScopedFormatSettings locale(GetParam());
  const Text sep(1, GetParam());
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 10);
  p->plot.DrawG();

  // Ticks every 0.2 at x = 400 t + 36; the one at 0 lies on the left edge.
  EXPECT_EQ(canvas.linesInColour(kGrey),
            (std::vector<Line>{line(0, 218, 436, 218, kGrey), line(424, 222, 436, 218, kGrey),
                               line(424, 214, 436, 218, kGrey),
                               line(116, 18, 116, 218, kGrey, PenStyle::Dot),
                               line(196, 18, 196, 218, kGrey, PenStyle::Dot),
                               line(276, 18, 276, 218, kGrey, PenStyle::Dot),
                               line(356, 18, 356, 218, kGrey, PenStyle::Dot)}));
  EXPECT_EQ(canvas.textsInColour(kGrey),
            (std::vector<TextItem>{{116, 222, "0" + sep + "2", kGrey, TextAlign::Center},
                                   {196, 222, "0" + sep + "4", kGrey, TextAlign::Center},
                                   {276, 222, "0" + sep + "6", kGrey, TextAlign::Center},
                                   {356, 222, "0" + sep + "8", kGrey, TextAlign::Center},
                                   {4, 222, "t(s)", kGrey, TextAlign::Left}}));
  EXPECT_EQ(canvas.textAlign, TextAlign::Left);
}

TEST_P(TgrapheAxes, ChannelZeroOnTheLeftWithGridLabelsEndingAtTheMarginAndTitle) {
  ScopedFormatSettings locale(GetParam());
  const Text sep(1, GetParam());
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 1);
  p->plot.DrawG();

  // Ticks every 0.2 at y = 218 - 200 v; the one at 0 lies on the bottom edge.
  EXPECT_EQ(canvas.linesInColour(kBlue),
            (std::vector<Line>{line(36, 218, 36, 18, kBlue), line(40, 30, 36, 18, kBlue),
                               line(32, 30, 36, 18, kBlue),
                               line(36, 178, 436, 178, kBlue, PenStyle::Dot),
                               line(36, 138, 436, 138, kBlue, PenStyle::Dot),
                               line(36, 98, 436, 98, kBlue, PenStyle::Dot),
                               line(36, 58, 436, 58, kBlue, PenStyle::Dot)}));
  EXPECT_EQ(canvas.textsInColour(kBlue),
            (std::vector<TextItem>{{32, 174, "0" + sep + "2", kBlue, TextAlign::Right},
                                   {32, 134, "0" + sep + "4", kBlue, TextAlign::Right},
                                   {32, 94, "0" + sep + "6", kBlue, TextAlign::Right},
                                   {32, 54, "0" + sep + "8", kBlue, TextAlign::Right},
                                   {4, 4, "pH", kBlue, TextAlign::Left}}));
}

TEST_P(TgrapheAxes, ChannelOneOnTheRightWithTickMarksOnlyAndTitleEndingAtTheMargin) {
  ScopedFormatSettings locale(GetParam());
  const Text sep(1, GetParam());
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 10, 2);
  p->store.mondeY[1].SetMinMax(0, 1);
  p->store.mondeY[1].Nom = "T";
  p->store.mondeY[1].Unite = "\u00B0C";
  p->plot.DrawG();

  // Ticks every 0.2 at y = 218 - 200 v, as on the left.
  EXPECT_EQ(canvas.linesInColour(kRed),
            (std::vector<Line>{line(436, 218, 436, 18, kRed), line(440, 30, 436, 18, kRed),
                               line(432, 30, 436, 18, kRed), line(436, 178, 432, 178, kRed),
                               line(436, 138, 432, 138, kRed), line(436, 98, 432, 98, kRed),
                               line(436, 58, 432, 58, kRed)}));
  // "T(°C)" is 5 characters, 40 pixels: it starts at 436 + 4 - 40.
  EXPECT_EQ(canvas.textsInColour(kRed),
            (std::vector<TextItem>{{440, 174, "0" + sep + "2", kRed, TextAlign::Left},
                                   {440, 134, "0" + sep + "4", kRed, TextAlign::Left},
                                   {440, 94, "0" + sep + "6", kRed, TextAlign::Left},
                                   {440, 54, "0" + sep + "8", kRed, TextAlign::Left},
                                   {400, 4, "T(\u00B0C)", kRed, TextAlign::Left}}));
  EXPECT_EQ(canvas.textAlign, TextAlign::Left);
}

TEST_P(TgrapheAxes, TickLeftNextToZeroByRoundingIsLabelledZero) {
  ScopedFormatSettings locale(GetParam());
  const Text sep(1, GetParam());
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 1);
  // Ticks every 0.2 from -0.8: adding the step four times leaves -5.6E-17.
  p->store.mondeX.SetMinMax(-0.9, 0.9);
  p->store.mondeY[0].SetMinMax(-0.9, 0.9);
  p->plot.DrawG();

  const std::vector<Text> expected = {"-0" + sep + "8", "-0" + sep + "6", "-0" + sep + "4",
                                      "-0" + sep + "2", "0", "0" + sep + "2", "0" + sep + "4",
                                      "0" + sep + "6", "0" + sep + "8"};
  std::vector<Text> grey = canvas.labelsInColour(kGrey);
  std::vector<Text> blue = canvas.labelsInColour(kBlue);
  ASSERT_FALSE(grey.empty());
  ASSERT_FALSE(blue.empty());
  grey.pop_back();  // the titles
  blue.pop_back();
  EXPECT_EQ(grey, expected);
  EXPECT_EQ(blue, expected);
}

INSTANTIATE_TEST_SUITE_P(Separators, TgrapheAxes, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                           return std::string(info.param == '.' ? "point" : "comma");
                         });

TEST(TgrapheAxesZero, ZeroInsideTheRangesGetsItsVerticalAndHorizontalLines) {
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 1);
  p->store.mondeX.SetMinMax(-5, 5);       // x = 40 t + 236
  p->store.mondeY[0].SetMinMax(-10, 10);  // y = 118 - 10 v
  p->plot.DrawG();

  const std::vector<Line> grey = canvas.linesInColour(kGrey);
  ASSERT_GE(grey.size(), 2u);
  EXPECT_EQ(grey.front(), line(236, 218, 236, 18, kGrey, PenStyle::Dash));
  EXPECT_EQ(grey.back(), line(236, 218, 236, 18, kGrey, PenStyle::Dot));
  const std::vector<Line> blue = canvas.linesInColour(kBlue);
  ASSERT_FALSE(blue.empty());
  EXPECT_EQ(blue.back(), line(36, 118, 436, 118, kBlue));
}

TEST(TgrapheAxesZero, ChannelsBeyondTheSecondHaveNoAxis) {
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 1, 3);
  p->store.mondeY[2].SetMinMax(-1, 1);
  p->store.mondeY[2].Nom = "U";
  p->plot.DrawG();
  EXPECT_TRUE(canvas.linesInColour(kGreen).empty());
  EXPECT_TRUE(canvas.textsInColour(kGreen).empty());
}

struct ClockCase {
  const char* timeFormat;
  double maxi;
  std::vector<Text> labels;
  friend void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.timeFormat << " up to " << c.maxi << " s";
  }
};

class TgrapheClockAxis : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TgrapheClockAxis, SecondsBeyond900AreLabelledAsTimesTitledByTheNameAlone) {
  const ClockCase& c = GetParam();
  FormatSettings settings;
  settings.decimalSeparator = ',';
  settings.longTimeFormat = c.timeFormat;
  ScopedFormatSettings locale(settings);
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, c.maxi, 10);
  p->plot.DrawG();

  std::vector<Text> expected = c.labels;
  expected.push_back("t");
  EXPECT_EQ(canvas.labelsInColour(kGrey), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheClockAxis,
    ::testing::Values(
        ClockCase{"hh:nn:ss", 1200, {"00:03:20", "00:06:40", "00:10:00", "00:13:20", "00:16:40"}},
        ClockCase{"h:nn:ss", 1200, {"0:03:20", "0:06:40", "0:10:00", "0:13:20", "0:16:40"}},
        // A day or more: the hours go on.
        ClockCase{"hh:nn:ss", 120000,
                  {"05:33:20", "11:06:40", "16:40:00", "22:13:20", "27:46:40"}}));

struct EndlessRangeCase {
  const char* name;
  double mini, maxi;
  friend void PrintTo(const EndlessRangeCase& c, std::ostream* os) { *os << c.name; }
};

class TgrapheAxesRange : public ::testing::TestWithParam<EndlessRangeCase> {};

TEST_P(TgrapheAxesRange, RangeTheTicksCannotStepThroughStillEndsTheRepaint) {
  const EndlessRangeCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makeAxesPlot(canvas, 1, 1);
  p->store.mondeX.mini = c.mini;
  p->store.mondeX.maxi = c.maxi;
  p->store.mondeY[0].mini = c.mini;
  p->store.mondeY[0].maxi = c.maxi;
  p->plot.DrawG();
  EXPECT_LE(canvas.lines.size(), 250u);
  EXPECT_LE(canvas.texts.size(), 250u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheAxesRange,
    ::testing::Values(EndlessRangeCase{"infinite top", 0, std::numeric_limits<double>::infinity()},
                      EndlessRangeCase{"step below the resolution", 1e16, 1e16 + 2}));

// ---- Markers ----

TEST(TgrapheMarker, AddedMarkerIsKeptAndDrawnAsADashedBlueLineAcrossTheArea) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  p->plot.DrawG();
  canvas.clearRecords();
  p->plot.AjouteRepere(5, "ajout de soude");
  p->plot.AjouteRepere(7.5, "");

  ASSERT_EQ(p->plot.ListeRepere.size(), 2u);
  EXPECT_EQ(p->plot.ListeRepere[0].Valeur, 5);
  EXPECT_EQ(p->plot.ListeRepere[0].Text, "ajout de soude");
  EXPECT_EQ(p->plot.ListeRepere[1].Valeur, 7.5);
  EXPECT_EQ(canvas.lines, (std::vector<Line>{line(136, 18, 136, 118, kBlue, PenStyle::Dash),
                                             line(186, 18, 186, 118, kBlue, PenStyle::Dash)}));
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(canvas.penStyle, PenStyle::Solid);

  canvas.clearRecords();
  p->plot.DrawG();
  const std::vector<Line> last(canvas.lines.end() - 2, canvas.lines.end());
  EXPECT_EQ(last, (std::vector<Line>{line(136, 18, 136, 118, kBlue, PenStyle::Dash),
                                     line(186, 18, 186, 118, kBlue, PenStyle::Dash)}));
}

// ---- Live cursors ----

struct CursorCase {
  const char* name;
  std::int32_t x;                 // scaleX.PosCurseur
  std::vector<std::int32_t> ys;   // PosCurseur of channels 0, 1, 2
  bool masterIsChannel1;          // amVoie0 with voieMaitre 1
  std::vector<Line> lines;
  friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }
};

Line cross(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, RgbColour colour) {
  return line(x1, y1, x2, y2, colour, PenStyle::Solid, 3, PenMode::NotXor);
}

class TgrapheCursors : public ::testing::TestWithParam<CursorCase> {};

TEST_P(TgrapheCursors, CrossesInTheChannelColoursWithAWidePenInNotXorMode) {
  const CursorCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas, 3);
  p->plot.quadrillage = false;
  if (c.masterIsChannel1) {
    p->store.AbscisseMaitre = amVoie0;
    p->store.voieMaitre = 1;
  }
  p->plot.DrawG();
  canvas.clearRecords();
  p->plot.scaleX.PosCurseur = c.x;
  for (std::size_t v = 0; v < c.ys.size(); ++v) p->plot.scaleY[v].PosCurseur = c.ys[v];
  p->plot.TraceCurseurs();

  EXPECT_EQ(canvas.lines, c.lines);
  EXPECT_EQ(canvas.penWidth, 1);
  EXPECT_EQ(canvas.penMode, PenMode::Copy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheCursors,
    ::testing::Values(
        CursorCase{"every channel", 100, {50, 80, 30}, false,
                   {cross(100, 42, 100, 58, kBlue), cross(92, 50, 108, 50, kBlue),
                    cross(100, 72, 100, 88, kRed), cross(92, 80, 108, 80, kRed),
                    cross(100, 22, 100, 38, kGreen), cross(92, 30, 108, 30, kGreen)}},
        CursorCase{"channel without a cursor", 100, {50, -1, 30}, false,
                   {cross(100, 42, 100, 58, kBlue), cross(92, 50, 108, 50, kBlue),
                    cross(100, 22, 100, 38, kGreen), cross(92, 30, 108, 30, kGreen)}},
        CursorCase{"master giving the abscissa", 100, {50, 80, 30}, true,
                   {cross(100, 42, 100, 58, kBlue), cross(92, 50, 108, 50, kBlue),
                    cross(100, 22, 100, 38, kGreen), cross(92, 30, 108, 30, kGreen)}},
        CursorCase{"no abscissa cursor", -1, {50, 80, 30}, false, {}}));

TEST(TgrapheCursorsToggle, SecondCallErasesTheCrossesFromTheScreen) {
  RecordingCanvas canvas(272, 136);
  auto p = makeSmallPlot(canvas, 2);
  p->plot.avecLigne = true;
  p->store.mondeY[1].SetMinMax(0, 100);
  addPoint(*p, 0, {0, 50});
  addPoint(*p, 5, {2, 100});
  p->plot.DrawG();
  const std::vector<RgbColour> before = canvas.pixels();

  p->plot.scaleX.PosCurseur = p->plot.scaleX.PosWindow(5);     // on the point of both curves
  p->plot.scaleY[0].PosCurseur = p->plot.scaleY[0].PosWindow(2);
  p->plot.scaleY[1].PosCurseur = p->plot.scaleY[1].PosWindow(100);
  p->plot.TraceCurseurs();
  EXPECT_NE(canvas.pixels(), before);
  // The end of the upper arm of channel 0's cross, on white before.
  EXPECT_EQ(before[90 * 272 + 136], kWhite);
  EXPECT_EQ(canvas.pixelAt(136, 98 - 8), kBlue);
  p->plot.TraceCurseurs();
  EXPECT_EQ(canvas.pixels(), before);
}

// ---- Screen <-> physical ----

struct MappingCase {
  indiceVoie voie;
  double x, y;
  friend void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << "channel " << c.voie << " (" << c.x << ", " << c.y << ")";
  }
};

class TgrapheMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(TgrapheMapping, ScreenPositionsRoundTripAndValuesComeBackWithinHalfAPixel) {
  const MappingCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makePlot(canvas, 517, 331, 3);
  p->store.mondeX.SetMinMax(-3, 7);
  p->store.mondeY[0].SetMinMax(0, 14);
  p->store.mondeY[1].SetMinMax(-0.25, 0.5);
  p->store.mondeY[2].SetMinMax(100, 1100);
  p->plot.DrawG();

  std::int32_t xi = 0, yi = 0;
  p->plot.WindowXY(c.x, c.y, xi, yi, c.voie);
  double xr = 0, yr = 0;
  p->plot.MondeXY(xi, yi, xr, yr, c.voie);
  // Half a pixel, and the rounding of a value falling on a half pixel.
  const double halfPixel = 0.5 + 1e-9;
  EXPECT_NEAR(xr, c.x, halfPixel / std::fabs(p->plot.scaleX.a));
  EXPECT_NEAR(yr, c.y, halfPixel / std::fabs(p->plot.scaleY[c.voie].a));
  std::int32_t xback = 0, yback = 0;
  p->plot.WindowXY(xr, yr, xback, yback, c.voie);
  EXPECT_EQ(xback, xi);
  EXPECT_EQ(yback, yi);
}

INSTANTIATE_TEST_SUITE_P(Cases, TgrapheMapping,
                         ::testing::Values(MappingCase{0, -3, 0}, MappingCase{0, 7, 14},
                                           MappingCase{0, 1.234, 6.78}, MappingCase{1, 2.5, -0.1},
                                           MappingCase{2, 6.99, 1033}, MappingCase{2, 20, 5000}));

TEST(TgrapheMappingEdges, RangeEndsLieOnTheAreaEdgesAndNaNHasNoPosition) {
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  p->plot.DrawG();
  std::int32_t xi = 0, yi = 0;
  p->plot.WindowXY(0, 0, xi, yi, 0);
  EXPECT_EQ(xi, 36);
  EXPECT_EQ(yi, 118);
  p->plot.WindowXY(10, 10, xi, yi, 0);
  EXPECT_EQ(xi, 236);
  EXPECT_EQ(yi, 18);
  p->plot.WindowXY(kNan, kNan, xi, yi, 0);
  EXPECT_EQ(xi, -1);
  EXPECT_EQ(yi, -1);
  double xr = 0, yr = 0;
  p->plot.MondeXY(136, 68, xr, yr, 0);
  EXPECT_DOUBLE_EQ(xr, 5);
  EXPECT_DOUBLE_EQ(yr, 5);
}

// ---- Axis zones of the mouse (area 36, 18, 236, 118) ----

struct ZoneCase {
  std::int32_t x, y;
  bool axeX, axeY;
  friend void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
  }
};

class TgrapheZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TgrapheZones, BandsUnderAndLeftOfTheAreaEdgesExcluded) {
  const ZoneCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  p->plot.DrawG();
  EXPECT_EQ(p->plot.isAxeX(c.x, c.y), c.axeX);
  EXPECT_EQ(p->plot.isAxeY(c.x, c.y), c.axeY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheZones,
    ::testing::Values(ZoneCase{100, 119, true, false}, ZoneCase{100, 118, false, false},
                      ZoneCase{37, 130, true, false}, ZoneCase{36, 130, false, false},
                      ZoneCase{235, 130, true, false}, ZoneCase{236, 130, false, false},
                      ZoneCase{35, 50, false, true}, ZoneCase{36, 50, false, false},
                      ZoneCase{10, 19, false, true}, ZoneCase{10, 18, false, false},
                      ZoneCase{10, 117, false, true}, ZoneCase{10, 118, false, false},
                      ZoneCase{100, 50, false, false}));

// ---- Dragging an axis end (area 36, 18, 236, 118) ----

struct DragCase {
  const char* name;
  bool vertical;  // channel 0's axis, else the abscissa
  double mini, maxi;
  std::int32_t newPos, oldPos;
  double newMini, newMaxi;
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class TgrapheDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(TgrapheDrag, RescalesKeepingTheOriginOrTheZeroInPlace) {
  const DragCase& c = GetParam();
  RecordingCanvas canvas;
  auto p = makeSmallPlot(canvas);
  Tmonde& monde = c.vertical ? p->store.mondeY[0] : p->store.mondeX;
  const AxisScale& scale = c.vertical ? p->plot.scaleY[0] : p->plot.scaleX;
  monde.SetMinMax(c.mini, c.maxi);
  p->plot.DrawG();
  const std::optional<AxisRange> range = c.vertical ? p->plot.changeEchelleY(c.newPos, c.oldPos)
                                                    : p->plot.changeEchelleX(c.newPos, c.oldPos);
  // The plot reads the store and leaves the new range to its owner.
  EXPECT_EQ(monde.mini, c.mini);
  EXPECT_EQ(monde.maxi, c.maxi);
  const double span = c.vertical ? 100 : 200;
  const bool changed = c.newMini != c.mini || c.newMaxi != c.maxi;
  ASSERT_EQ(range.has_value(), changed);
  if (range) {
    EXPECT_DOUBLE_EQ(range->mini, c.newMini);
    EXPECT_DOUBLE_EQ(range->maxi, c.newMaxi);
    // The scale maps the new range at once, for the next move of the drag.
    EXPECT_DOUBLE_EQ(std::fabs(scale.a), span / (c.newMaxi - c.newMini));
    monde.mini = range->mini;
    monde.maxi = range->maxi;
  }

  // The repaint maps the range kept onto the same area.
  p->plot.DrawG();
  EXPECT_DOUBLE_EQ(std::fabs(scale.a), span / (c.newMaxi - c.newMini));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgrapheDrag,
    ::testing::Values(
        DragCase{"x towards the origin enlarges", false, 0, 10, 136, 236, 0, 20},
        DragCase{"x away from the origin shrinks", false, 0, 10, 236, 136, 0, 5},
        DragCase{"x negative range keeps its right end", false, -10, 0, 136, 236, -20, 0},
        DragCase{"x across zero keeps zero in place", false, -5, 5, 136, 236, -10, 10},
        DragCase{"x 16 pixels from the edge", false, 0, 10, 52, 236, 0, 125},
        DragCase{"x 15 pixels from the edge", false, 0, 10, 51, 236, 0, 10},
        DragCase{"x drag begun on the left edge", false, 0, 10, 136, 36, 0, 10},
        DragCase{"x drag begun left of the edge", false, 0, 10, 136, 20, 0, 10},
        DragCase{"y towards the origin enlarges", true, 0, 10, 68, 18, 0, 20},
        DragCase{"y away from the origin shrinks", true, 0, 10, 18, 68, 0, 5},
        DragCase{"y negative range keeps its top", true, -10, 0, 68, 18, -20, 0},
        DragCase{"y across zero keeps zero in place", true, -5, 5, 68, 18, -10, 10},
        DragCase{"y 15 pixels from the edge", true, 0, 10, 103, 18, 0, 10},
        DragCase{"y drag begun on the bottom edge", true, 0, 10, 68, 118, 0, 10},
        DragCase{"y drag begun below the edge", true, 0, 10, 68, 130, 0, 10}));

}  // namespace
}  // namespace acq
