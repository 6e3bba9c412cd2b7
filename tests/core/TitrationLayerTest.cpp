// What the plot adds during a titration: the derivative on its own right-hand
// axis when asked for, and the equivalence lines with their volumes.
#include "PlotFixture.h"
#include "platform/FormatSettings.h"
#include "titration/TitrationLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace acq {
namespace {

constexpr RgbColour kOrange = 0xD06000;

// A pH curve of one channel from 0 to 20 mL on an 836 x 436 window: the
// abscissa lands on 36 .. 800 (38.2 pixels per mL), the slopes on 418 .. 18.
struct LayerCase {
  const char* name;
  bool showDerivative;
  int channels;
  std::vector<Equivalence> found;
  std::vector<Text> labels;      // texts of the equivalence lines
  std::vector<std::int32_t> xs;  // their abscissas, pixels, with a right-hand axis
};

class TitrationLayerDraw : public ::testing::TestWithParam<LayerCase> {};

TEST_P(TitrationLayerDraw, DrawsTheDerivativeOnlyWhenAskedAndEveryEquivalence) {
  const LayerCase& c = GetParam();
  const ScopedFormatSettings format(',');
  RecordingCanvas canvas;
  auto p = makePlot(canvas, 836, 436, c.channels);
  p->store.mondeX.mini = 0;
  p->store.mondeX.maxi = 20;
  p->store.mondeY[0].mini = 0;
  p->store.mondeY[0].maxi = 14;
  p->store.mondeY[1].Nom = "T";
  TitrationLayer layer;
  TitrationAnalysis a;
  a.derivative = {{2, 0.5}, {9.5, 10}, {10, 40}, {10.5, 10}, {15, 1}};
  a.equivalences = c.found;
  layer.set(a);
  layer.showDerivative = c.showDerivative;
  p->plot.titrage = &layer;
  p->plot.DrawG();

  // Room on the right for a right-hand axis: the derivative's, or channel 1's.
  const bool droite = c.showDerivative || c.channels > 1;
  EXPECT_EQ(p->plot.LimiteCourbe.right, droite ? 836 - kInsetX : 836);
  std::vector<std::int32_t> expectedXs;
  for (std::size_t i = 0; i < c.labels.size(); ++i) expectedXs.push_back(p->plot.scaleX.PosWindow(c.found[i].volume));
  if (droite) EXPECT_EQ(expectedXs, c.xs) << "0 .. 20 mL on 36 .. 800";
  const auto orange = std::count_if(canvas.polylines.begin(), canvas.polylines.end(),
                                    [](const auto& l) { return l.colour == kOrange; });
  const auto title = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                  [](const TextItem& t) { return t.text == "dpH/dV"; });
  if (c.showDerivative) {
    ASSERT_EQ(orange, 1);
    const auto& curve = *std::find_if(canvas.polylines.begin(), canvas.polylines.end(),
                                      [](const auto& l) { return l.colour == kOrange; });
    ASSERT_EQ(curve.points.size(), 5u);
    // The largest slope is at the top of its axis less a tenth of the range:
    // 40 of 0 .. 44 lands 400 × 40 / 44 pixels above the bottom edge.
    EXPECT_EQ(curve.points[2].x, p->plot.scaleX.PosWindow(10));
    EXPECT_NEAR(curve.points[2].y, 418 - 400.0 * 40 / 44, 1);
    EXPECT_NE(title, canvas.texts.end());
    // The derivative has the right-hand axis: channel 1's title is not drawn.
    EXPECT_TRUE(std::none_of(canvas.texts.begin(), canvas.texts.end(),
                             [](const TextItem& t) { return t.text == "T"; }));
  } else {
    EXPECT_EQ(orange, 0);
    EXPECT_EQ(title, canvas.texts.end());
  }
  std::vector<Text> labels;
  std::vector<std::int32_t> xs;
  for (const TextItem& t : canvas.texts)
    if (t.colour == kEquivalenceColour && t.text.rfind("V = ", 0) == 0) labels.push_back(t.text);
  for (const Line& l : canvas.lines)
    if (l.colour == kEquivalenceColour && l.style == PenStyle::Dash) {
      EXPECT_EQ(l.x1, l.x2);
      EXPECT_EQ(l.y1, 18);
      EXPECT_EQ(l.y2, 418);
      xs.push_back(l.x1);
    }
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(xs, expectedXs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitrationLayerDraw,
    ::testing::Values(
        LayerCase{"derivative_and_one_equivalence", true, 1, {{10.02, 7.0, 40}}, {"V = 10,02 mL"}, {419}},
        LayerCase{"equivalence_without_derivative", false, 1, {{10.02, 7.0, 40}}, {"V = 10,02 mL"}, {419}},
        LayerCase{"two_jumps_two_channels", true, 2, {{5.01, 4.5, 20}, {10.0, 9.3, 40}},
                  {"V = 5,01 mL", "V = 10,00 mL"}, {227, 418}},
        LayerCase{"nothing_found_yet", true, 1, {}, {}, {}},
        LayerCase{"beyond_the_axis", false, 1, {{25, 7, 3}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitrationLayer, WithoutTheDerivativeOneChannelKeepsTheWholeWidth) {
  RecordingCanvas canvas;
  auto p = makePlot(canvas, 836, 436, 1);
  TitrationLayer layer;
  layer.set({.derivative = {{1, 2}}, .equivalences = {}, .labels = {}});
  p->plot.titrage = &layer;
  p->plot.DrawG();
  EXPECT_EQ(p->plot.LimiteCourbe.right, 836);
  layer.showDerivative = true;
  p->plot.DrawG();
  EXPECT_EQ(p->plot.LimiteCourbe.right, 836 - kInsetX);
}

}  // namespace
}  // namespace acq
