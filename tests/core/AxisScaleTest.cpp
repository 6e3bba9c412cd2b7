// How an axis lands on the screen: the tick layout of a range and its labels
// with both decimal separators, the mapping of values to rounded pixels.
#include "plot/AxisScale.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace acq {
namespace {

const double kNan = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

// NaN never equals itself under ==, so the NaN case must be matched separately.
bool sameValue(double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); }

TEST(AxisScaleCreate, StartsWithTheIdentityMappingAndNoCursor) {
  const AxisScale scale;
  EXPECT_EQ(scale.a, 1);
  EXPECT_EQ(scale.b, 0);
  EXPECT_EQ(scale.PosCurseur, -1);
  EXPECT_EQ(scale.deltaAxe, 0);
  EXPECT_EQ(scale.exposant, 0);
  EXPECT_EQ(scale.pointDebut, 0);
  EXPECT_EQ(scale.NbreChiffres, 0);
  EXPECT_FALSE(scale.axeDateTime);
}

// map(mini, maxi, p0, p1) gives a = (p1 - p0) / (maxi - mini) and b = p0 - a·mini. For example,
// 0..10 onto 36..236 gives a = 20, b = 36, and PosWindow(5) = 136. The vertical case gives a = (18
// - 118) / 10 = -10.
TEST(AxisScaleMap, PutsTheRangeEndsOnTheGivenEdges) {
  AxisScale scale;
  scale.map(0, 10, 36, 236);  // a horizontal axis
  EXPECT_EQ(scale.PosWindow(0), 36);
  EXPECT_EQ(scale.PosWindow(10), 236);
  EXPECT_EQ(scale.PosWindow(5), 136);
  scale.map(-5, 5, 118, 18);  // a vertical one: screen y grows downwards
  EXPECT_DOUBLE_EQ(scale.a, -10);
  EXPECT_EQ(scale.PosWindow(-5), 118);
  EXPECT_EQ(scale.PosWindow(5), 18);
}

// Each case gives the range and unit handed to setDelta, the expected tick step, first tick,
// divisor exposant, digit count and time flag, and one tick label to check.
struct LayoutCase {
  double mini, maxi;
  const char* unite;
  double deltaAxe, pointDebut, exposant;
  int chiffres;
  bool dateTime;
  int tick;           // label of tick number `tick` from pointDebut, divided by exposant
  const char* label;  // with "."; "," is checked by substitution
  friend void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.mini << " .. " << c.maxi << " " << c.unite;
  }
};

class TickLayout : public ::testing::TestWithParam<LayoutCase> {};

// The label checked is (pointDebut + tick·deltaAxe) / exposant. For 0..1200 s that is (0 + 1·200)
// / 1000 = 0.2, with axeDateTime set. The same range in mL gets the same step and divisor but no
// time flag.
TEST_P(TickLayout, ComputesStepFirstTickDigitsAndLabels) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.mini = c.mini;
  monde.maxi = c.maxi;
  monde.Unite = c.unite;
  AxisScale scale;
  scale.setDelta(monde);
  EXPECT_DOUBLE_EQ(scale.deltaAxe, c.deltaAxe);
  EXPECT_DOUBLE_EQ(scale.pointDebut, c.pointDebut);
  EXPECT_DOUBLE_EQ(scale.exposant, c.exposant);
  EXPECT_EQ(scale.NbreChiffres, c.chiffres);
  EXPECT_EQ(scale.axeDateTime, c.dateTime);
  EXPECT_TRUE(sameValue(monde.mini, c.mini)) << "setDelta leaves the range alone";
  EXPECT_TRUE(sameValue(monde.maxi, c.maxi));

  const double tick = (scale.pointDebut + c.tick * scale.deltaAxe) / scale.exposant;
  {
    ScopedFormatSettings point('.');
    EXPECT_EQ(scale.FormatAxe(tick), c.label);
  }
  // The expected comma label is the point label with each '.' swapped. The same tick must format
  // both ways, so FormatAxe follows the separator currently in force and not the one in force when
  // setDelta ran.
  std::string comma = c.label;
  for (auto& ch : comma)
    if (ch == '.') ch = ',';
  ScopedFormatSettings decimalComma(',');
  EXPECT_EQ(scale.FormatAxe(tick), comma);
}

// In 1..1.5, exposant 0.001 turns tick 1 (1.1) into "1100". The reversed range 5..2 starts its
// ticks at 2. The zero-width range 0..0 and the ranges with NaN or infinity all fall back to step
// 0.2 from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickLayout,
    ::testing::Values(
        LayoutCase{0, 120, "s", 20, 0, 1, 3, false, 3, "60"},
        LayoutCase{0, 1200, "s", 200, 0, 1000, 3, true, 1, "0.2"},
        LayoutCase{0, 900, "s", 100, 0, 1, 3, false, 2, "200"},
        LayoutCase{-1000, 0, "s", 200, -1000, 1000, 3, true, 1, "-0.8"},
        LayoutCase{0, 1200, "mL", 200, 0, 1000, 3, false, 3, "0.6"},
        LayoutCase{0, 14, "", 2, 0, 1, 3, false, 3, "6"},
        LayoutCase{-0.5, 0.5, "", 0.2, -0.4, 1, 3, false, 0, "-0.4"},
        LayoutCase{1000, 1001, "", 0.2, 1000, 1, 4, false, 1, "1000"},
        LayoutCase{100, 102, "", 0.5, 100, 1, 4, false, 1, "100.5"},
        LayoutCase{2.5, 7.3, "", 0.5, 2.5, 1, 3, false, 0, "2.5"},
        LayoutCase{0, 2, "", 0.5, 0, 1, 3, false, 3, "1.5"},
        LayoutCase{1, 1.5, "", 0.1, 1, 0.001, 4, false, 1, "1100"},
        // 4.6 - 3.6 is a hair under 1: still one unit, not thousandths
        LayoutCase{3.6, 4.6, "", 0.1, 3.6, 1, 3, false, 1, "3.7"},
        LayoutCase{0, 0.01, "mol/L", 0.002, 0, 0.001, 3, false, 1, "2"},
        LayoutCase{0, 1e-6, "A", 0.2e-6, 0, 1e-6, 3, false, 1, "0.2"},
        LayoutCase{0, 5e6, "", 1e6, 0, 1e6, 3, false, 1, "1"},
        // ranges without a width, as direct writes can leave them
        LayoutCase{0, 0, "", 0.2, 0, 1, 3, false, 1, "0.2"},
        LayoutCase{5, 2, "", 0.5, 2, 1, 3, false, 1, "2.5"},
        LayoutCase{5, 5, "", 1, 5, 1, 3, false, 1, "6"},
        LayoutCase{kNan, 1, "", 0.2, 0, 1, 3, false, 1, "0.2"},
        LayoutCase{0, kInf, "", 0.2, 0, 1, 3, false, 1, "0.2"}));

// With 3 digits, 1234.5 does not fit as a plain number and comes out as "1,23E3", with no padded
// exponent. The sum 0.2 + 0.4, which is 0.6000000000000001 in double, still prints as "0,6". With
// 4 digits, 1234.5 prints as "1235".
TEST(FormatAxe, WritesNbreChiffresDigitsWithoutExponentPadding) {
  AxisScale scale;
  scale.NbreChiffres = 3;
  ScopedFormatSettings decimalComma(',');
  EXPECT_EQ(scale.FormatAxe(0.125), "0,125");
  EXPECT_EQ(scale.FormatAxe(1234.5), "1,23E3");
  EXPECT_EQ(scale.FormatAxe(0.2 + 0.4), "0,6");
  scale.NbreChiffres = 4;
  EXPECT_EQ(scale.FormatAxe(1234.5), "1235");
}

struct PosCase {
  double a, b, xr;
  std::int32_t pos;
  friend void PrintTo(const PosCase& c, std::ostream* os) {
    *os << c.a << "*" << c.xr << "+" << c.b;
  }
};

class PosWindow : public ::testing::TestWithParam<PosCase> {};

// The position is a·xr + b, rounded. For example, 2·3 + 10 = 16 and -100·1.5 + 400 = 250.
TEST_P(PosWindow, MapsValuesToRoundedPixels) {
  const auto& c = GetParam();
  AxisScale scale;
  scale.a = c.a;
  scale.b = c.b;
  EXPECT_EQ(scale.PosWindow(c.xr), c.pos);
}

constexpr std::int32_t kMaxPos = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinPos = std::numeric_limits<std::int32_t>::min();

// Halves round to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and 1 + 0.5 gives 2. Infinity
// times 0 is NaN, so that case gets -1 like a NaN input. The value 1e12 and both infinite products
// clamp to the int32 limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosWindow,
    ::testing::Values(PosCase{2, 10, 3, 16}, PosCase{-100, 400, 1.5, 250},
                      PosCase{-100, 400, 5, -100}, PosCase{1, 0, 0.49, 0},
                      // halves go to the even neighbour
                      PosCase{1, 0, 2.5, 2}, PosCase{1, 0, 3.5, 4}, PosCase{1, 0, -2.5, -2},
                      PosCase{1, 0.5, 1, 2}, PosCase{1, 0, 0.5, 0},
                      // no position for NaN; far values stop at the ends of the type
                      PosCase{1, 0, kNan, -1}, PosCase{kInf, 0, 0, -1},
                      PosCase{1, 0, 1e12, kMaxPos}, PosCase{1, 0, -kInf, kMinPos},
                      PosCase{-1, 0, kInf, kMinPos}));

}  // namespace
}  // namespace acq
