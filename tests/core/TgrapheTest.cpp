// The live plot: plotting area, axes with grid, labels and titles (both
// decimal separators, clock times), curves and single points in the channel
// colours, markers, live cursors toggled in not-xor mode, screen <-> physical
// mapping, the axis zones of the mouse and the rescaling by dragging.
#include "plot/Tgraphe.h"

#include "RecordingCanvas.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace acq {
namespace {

using Line = RecordingCanvas::Line;
using TextItem = RecordingCanvas::TextItem;

constexpr RgbColour kBlue = 0x0000FF;
constexpr RgbColour kRed = 0xFF0000;
constexpr RgbColour kGreen = 0x008000;
constexpr RgbColour kGrey = 0x808080;
constexpr RgbColour kWhite = 0xFFFFFF;
const double kNan = std::nan("");

// The canvas font is 8 x 14: largCarac 8, hautCarac 14, marge 4. The
// plotting area is then inset by 36 pixels on the left (and on the right
// with two channels or more) and by 18 at the top and at the bottom.
constexpr std::int32_t kInsetX = 36;
constexpr std::int32_t kInsetY = 18;

Line line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, RgbColour colour,
          PenStyle style = PenStyle::Solid, std::int32_t width = 1, PenMode mode = PenMode::Copy) {
  return {x1, y1, x2, y2, colour, style, width, mode};
}

// A plot of `voies` channels on a width x height window, drawing on `canvas`.
std::unique_ptr<Tgraphe> makePlot(RecordingCanvas& canvas, std::int32_t width, std::int32_t height,
                                  int voies) {
  auto g = std::make_unique<Tgraphe>();
  g->Canvas = &canvas;
  g->LimiteFenetre = {0, 0, width, height};
  g->NbreVoies = voies;
  return g;
}

void addPoint(Tgraphe& g, double x, const std::vector<double>& values) {
  ASSERT_TRUE(g.setAbscissa(g.NbrePoints, x));
  ASSERT_TRUE(g.writePoint(values));
  g.commitPoint();
}

// One channel on 236 x 136: L 36, T 18, R 236, B 118. Abscissa 0..10 gives
// x = 20 t + 36, channel 0 on 0..10 gives y = 118 - 10 v.
std::unique_ptr<Tgraphe> makeSmallPlot(RecordingCanvas& canvas, int voies = 1) {
  auto g = makePlot(canvas, 236 + (voies > 1 ? kInsetX : 0), 136, voies);
  g->mondeX.SetMinMax(0, 10);
  for (auto& monde : g->mondeY) monde.SetMinMax(0, 10);
  return g;
}

TEST(TgrapheCreate, StartsWithGridNoChannelNoMarkerAndTheFixedChannelColours) {
  const auto g = std::make_unique<Tgraphe>();
  EXPECT_TRUE(g->quadrillage);
  EXPECT_FALSE(g->avecLigne);
  EXPECT_FALSE(g->loupeAuto);
  EXPECT_EQ(g->curseur, curSelect);
  EXPECT_EQ(g->NbreVoies, 0);
  EXPECT_EQ(g->NbrePoints, 0);
  EXPECT_EQ(g->AbscisseMaitre, amTemps);
  EXPECT_TRUE(g->ListeRepere.empty());
  EXPECT_EQ(g->Canvas, nullptr);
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
  auto g = makePlot(canvas, 400, c.height, c.voies);
  for (int v = 0; v < c.voies; ++v) g->mondeY[v].SetMinMax(0, 10);
  g->quadrillage = false;
  std::vector<double> values(static_cast<std::size_t>(c.voies), 5.0);
  addPoint(*g, 0.5, values);
  g->DrawG();

  EXPECT_EQ(g->largCarac, 8);
  EXPECT_EQ(g->hautCarac, 14);
  EXPECT_EQ(g->marge, 4);
  EXPECT_EQ(g->LimiteCourbe, c.area);
  ASSERT_EQ(canvas.fills.size(), 1u + static_cast<std::size_t>(c.voies));
  EXPECT_EQ(canvas.fills[0].rect, g->LimiteFenetre);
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
  auto g = makeSmallPlot(canvas, 0);
  g->ListeRepere = {Trepere{2, "a"}, Trepere{50, "hors plage"}};
  g->DrawG();

  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].rect, (PixelRect{0, 0, 236, 136}));
  EXPECT_EQ(canvas.fills[0].colour, kWhite);
  EXPECT_TRUE(canvas.texts.empty());
  // The marker beyond the range is drawn all the same; the surface clips it.
  EXPECT_EQ(canvas.lines, (std::vector<Line>{line(76, 18, 76, 118, kBlue, PenStyle::Dash),
                                             line(1036, 18, 1036, 118, kBlue, PenStyle::Dash)}));
  EXPECT_EQ(canvas.penStyle, PenStyle::Solid);
}

// ---- Curves and single points ----

TEST(TgrapheCurve, DrawsASquarePerPointJoinedInOrderInTheChannelColour) {
  RecordingCanvas canvas;
  auto g = makeSmallPlot(canvas, 2);
  g->quadrillage = false;
  g->avecLigne = true;
  g->mondeY[1].SetMinMax(0, 100);
  addPoint(*g, 0, {0, 50});
  addPoint(*g, 5, {2, 100});
  addPoint(*g, 10, {10, 0});
  g->DrawG();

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
  auto g = makeSmallPlot(canvas);
  g->quadrillage = false;
  addPoint(*g, 0, {0});
  addPoint(*g, 5, {2});
  addPoint(*g, 10, {10});
  g->DrawG();
  EXPECT_EQ(canvas.fills.size(), 4u);
  EXPECT_TRUE(canvas.lines.empty());
}

TEST(TgrapheCurve, MasterChannelGivingTheAbscissaHasNoCurveButItsPointIsDrawn) {
  RecordingCanvas canvas;
  auto g = makeSmallPlot(canvas, 3);
  g->quadrillage = false;
  g->AbscisseMaitre = amVoie0;
  g->voieMaitre = 1;
  addPoint(*g, 4, {1, 4, 5});
  g->DrawG();
  ASSERT_EQ(canvas.fills.size(), 3u);
  EXPECT_EQ(canvas.fills[1].colour, kBlue);
  EXPECT_EQ(canvas.fills[2].colour, kGreen);

  canvas.clearRecords();
  g->TracePoint(1, 0);
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].colour, kRed);
}

TEST(TgrapheCurve, AutomaticZoomFitsACurveOfMoreThan16PointsToItsData) {
  for (const int points : {16, 17}) {
    SCOPED_TRACE(points);
    RecordingCanvas canvas;
    auto g = makeSmallPlot(canvas);
    g->quadrillage = false;
    g->loupeAuto = true;
    g->mondeY[0].SetMinMax(0, 100);
    for (int k = 0; k < points; ++k) addPoint(*g, k * 0.5, {k % 2 == 0 ? 4.0 : 6.0});
    g->DrawG();
    // Data 4..6 widened by 2 % of the span 100: 2..8 over the 100 pixels.
    const double expectedA = points > 16 ? -100.0 / 6 : -1.0;
    EXPECT_DOUBLE_EQ(g->mondeY[0].a, expectedA);
    EXPECT_DOUBLE_EQ(g->mondeY[0].b, 118 - (points > 16 ? 2 : 0) * expectedA);
    EXPECT_EQ(canvas.fills[1].rect.top + 1, g->mondeY[0].PosWindow(4));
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
  auto g = makeSmallPlot(canvas);
  g->quadrillage = false;
  g->avecLigne = c.avecLigne;
  addPoint(*g, 0, {0});
  addPoint(*g, 5, {2});
  g->DrawG();
  canvas.clearRecords();
  // The engine draws the point at index NbrePoints before counting it.
  ASSERT_TRUE(g->setAbscissa(2, 10));
  ASSERT_TRUE(g->writePoint(std::vector<double>{10}));
  g->TracePoint(0, c.i);

  const std::int32_t x = g->mondeX.PosWindow(g->mondeX.valeur[c.i]);
  const std::int32_t y = g->mondeY[0].PosWindow(g->mondeY[0].valeur[c.i]);
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.fills[0].rect, (PixelRect{x - 1, y - 1, x + 2, y + 2}));
  EXPECT_EQ(canvas.fills[0].colour, kBlue);
  EXPECT_EQ(canvas.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TgraphePoint,
    ::testing::Values(PointCase{2, true, {line(236, 18, 136, 98, kBlue)}}, PointCase{2, false, {}},
                      PointCase{0, true, {}}));

// ---- Axes ----

// One channel on 436 x 236: L 36, T 18, R 436, B 218; the abscissa t in s
// and channel 0's pH, both ranges from 0 to `maxi`.
std::unique_ptr<Tgraphe> makeAxesPlot(RecordingCanvas& canvas, double maxiX, double maxiY,
                                      int voies = 1) {
  auto g = makePlot(canvas, 436 + (voies > 1 ? kInsetX : 0), 236, voies);
  g->mondeX.SetMinMax(0, maxiX);
  g->mondeX.Nom = "t";
  g->mondeX.Unite = "s";
  g->mondeY[0].SetMinMax(0, maxiY);
  g->mondeY[0].Nom = "pH";
  return g;
}

class TgrapheAxes : public ::testing::TestWithParam<char> {};

TEST_P(TgrapheAxes, AbscissaInGreyWithDottedGridLabelsAndTitle) {
  ScopedFormatSettings locale(GetParam());
  const Text sep(1, GetParam());
  RecordingCanvas canvas;
  auto g = makeAxesPlot(canvas, 1, 10);
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 1);
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 10, 2);
  g->mondeY[1].SetMinMax(0, 1);
  g->mondeY[1].Nom = "T";
  g->mondeY[1].Unite = "\u00B0C";
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 1);
  // Ticks every 0.2 from -0.8: adding the step four times leaves -5.6E-17.
  g->mondeX.SetMinMax(-0.9, 0.9);
  g->mondeY[0].SetMinMax(-0.9, 0.9);
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 1);
  g->mondeX.SetMinMax(-5, 5);       // x = 40 t + 236
  g->mondeY[0].SetMinMax(-10, 10);  // y = 118 - 10 v
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 1, 3);
  g->mondeY[2].SetMinMax(-1, 1);
  g->mondeY[2].Nom = "U";
  g->DrawG();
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
  auto g = makeAxesPlot(canvas, c.maxi, 10);
  g->DrawG();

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
  auto g = makeAxesPlot(canvas, 1, 1);
  g->mondeX.mini = c.mini;
  g->mondeX.maxi = c.maxi;
  g->mondeY[0].mini = c.mini;
  g->mondeY[0].maxi = c.maxi;
  g->DrawG();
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
  auto g = makeSmallPlot(canvas);
  g->DrawG();
  canvas.clearRecords();
  g->AjouteRepere(5, "ajout de soude");
  g->AjouteRepere(7.5, "");

  ASSERT_EQ(g->ListeRepere.size(), 2u);
  EXPECT_EQ(g->ListeRepere[0].Valeur, 5);
  EXPECT_EQ(g->ListeRepere[0].Text, "ajout de soude");
  EXPECT_EQ(g->ListeRepere[1].Valeur, 7.5);
  EXPECT_EQ(canvas.lines, (std::vector<Line>{line(136, 18, 136, 118, kBlue, PenStyle::Dash),
                                             line(186, 18, 186, 118, kBlue, PenStyle::Dash)}));
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(canvas.penStyle, PenStyle::Solid);

  canvas.clearRecords();
  g->DrawG();
  const std::vector<Line> last(canvas.lines.end() - 2, canvas.lines.end());
  EXPECT_EQ(last, (std::vector<Line>{line(136, 18, 136, 118, kBlue, PenStyle::Dash),
                                     line(186, 18, 186, 118, kBlue, PenStyle::Dash)}));
}

// ---- Live cursors ----

struct CursorCase {
  const char* name;
  std::int32_t x;                 // mondeX.PosCurseur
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
  auto g = makeSmallPlot(canvas, 3);
  g->quadrillage = false;
  if (c.masterIsChannel1) {
    g->AbscisseMaitre = amVoie0;
    g->voieMaitre = 1;
  }
  g->DrawG();
  canvas.clearRecords();
  g->mondeX.PosCurseur = c.x;
  for (std::size_t v = 0; v < c.ys.size(); ++v) g->mondeY[v].PosCurseur = c.ys[v];
  g->TraceCurseurs();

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
  auto g = makeSmallPlot(canvas, 2);
  g->avecLigne = true;
  g->mondeY[1].SetMinMax(0, 100);
  addPoint(*g, 0, {0, 50});
  addPoint(*g, 5, {2, 100});
  g->DrawG();
  const std::vector<RgbColour> before = canvas.pixels();

  g->mondeX.PosCurseur = g->mondeX.PosWindow(5);     // on the point of both curves
  g->mondeY[0].PosCurseur = g->mondeY[0].PosWindow(2);
  g->mondeY[1].PosCurseur = g->mondeY[1].PosWindow(100);
  g->TraceCurseurs();
  EXPECT_NE(canvas.pixels(), before);
  // The end of the upper arm of channel 0's cross, on white before.
  EXPECT_EQ(before[90 * 272 + 136], kWhite);
  EXPECT_EQ(canvas.pixelAt(136, 98 - 8), kBlue);
  g->TraceCurseurs();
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
  auto g = makePlot(canvas, 517, 331, 3);
  g->mondeX.SetMinMax(-3, 7);
  g->mondeY[0].SetMinMax(0, 14);
  g->mondeY[1].SetMinMax(-0.25, 0.5);
  g->mondeY[2].SetMinMax(100, 1100);
  g->DrawG();

  std::int32_t xi = 0, yi = 0;
  g->WindowXY(c.x, c.y, xi, yi, c.voie);
  double xr = 0, yr = 0;
  g->MondeXY(xi, yi, xr, yr, c.voie);
  // Half a pixel, and the rounding of a value falling on a half pixel.
  const double halfPixel = 0.5 + 1e-9;
  EXPECT_NEAR(xr, c.x, halfPixel / std::fabs(g->mondeX.a));
  EXPECT_NEAR(yr, c.y, halfPixel / std::fabs(g->mondeY[c.voie].a));
  std::int32_t xback = 0, yback = 0;
  g->WindowXY(xr, yr, xback, yback, c.voie);
  EXPECT_EQ(xback, xi);
  EXPECT_EQ(yback, yi);
}

INSTANTIATE_TEST_SUITE_P(Cases, TgrapheMapping,
                         ::testing::Values(MappingCase{0, -3, 0}, MappingCase{0, 7, 14},
                                           MappingCase{0, 1.234, 6.78}, MappingCase{1, 2.5, -0.1},
                                           MappingCase{2, 6.99, 1033}, MappingCase{2, 20, 5000}));

TEST(TgrapheMappingEdges, RangeEndsLieOnTheAreaEdgesAndNaNHasNoPosition) {
  RecordingCanvas canvas;
  auto g = makeSmallPlot(canvas);
  g->DrawG();
  std::int32_t xi = 0, yi = 0;
  g->WindowXY(0, 0, xi, yi, 0);
  EXPECT_EQ(xi, 36);
  EXPECT_EQ(yi, 118);
  g->WindowXY(10, 10, xi, yi, 0);
  EXPECT_EQ(xi, 236);
  EXPECT_EQ(yi, 18);
  g->WindowXY(kNan, kNan, xi, yi, 0);
  EXPECT_EQ(xi, -1);
  EXPECT_EQ(yi, -1);
  double xr = 0, yr = 0;
  g->MondeXY(136, 68, xr, yr, 0);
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
  auto g = makeSmallPlot(canvas);
  g->DrawG();
  EXPECT_EQ(g->isAxeX(c.x, c.y), c.axeX);
  EXPECT_EQ(g->isAxeY(c.x, c.y), c.axeY);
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
  auto g = makeSmallPlot(canvas);
  Tmonde& monde = c.vertical ? g->mondeY[0] : g->mondeX;
  monde.SetMinMax(c.mini, c.maxi);
  g->DrawG();
  if (c.vertical)
    g->changeEchelleY(c.newPos, c.oldPos);
  else
    g->changeEchelleX(c.newPos, c.oldPos);
  EXPECT_DOUBLE_EQ(monde.mini, c.newMini);
  EXPECT_DOUBLE_EQ(monde.maxi, c.newMaxi);

  // The repaint maps the new range onto the same area.
  g->DrawG();
  const double span = c.vertical ? 100 : 200;
  EXPECT_DOUBLE_EQ(std::fabs(monde.a), span / (c.newMaxi - c.newMini));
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
