// "Ajuster": round limits around the values an axis must show.
#include "plot/AxisFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace acq {
namespace {

// NaN and infinities serve two cases: non-finite values mixed with finite ones are skipped, and
// input holding only non-finite values gives no limits at all.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each case holds its input values and the exact limits fitLimits must return; PrintTo makes gtest
// name a failing case by its name instead of dumping the struct's bytes.
struct FitCase {
  const char* name;
  std::vector<double> values;
  double mini, maxi;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, GivesRoundLimitsAroundTheValues) {
  const FitCase& c = GetParam();
  const auto limits = fitLimits(c.values);
  ASSERT_TRUE(limits.has_value());
  EXPECT_EQ(limits->mini, c.mini);  // exact: round numbers, no 0.30000000000000004
  EXPECT_EQ(limits->maxi, c.maxi);
}

// The cases trace the rounding: volumes 0 to 19.5 become 0..20, and values already on a round step
// stay as given. A single value 4.01 gets the width-one range 3.6..4.6 around it, and a lone 0
// gets -0.6..0.6. The pH values 2.87 to 12.1 widen to 2..14.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    ::testing::Values(
        FitCase{"BuretteVolumes", {0, 2.5, 7.5, 12, 19.5}, 0, 20},
        FitCase{"ValuesOnTheStepStayTheLimits", {0, 20}, 0, 20},
        FitCase{"PhCurve", {2.87, 3.4, 7.0, 11.2, 12.1}, 2, 14},
        FitCase{"SmallDecimals", {0.113, 0.287}, 0.1, 0.3},
        FitCase{"Negative", {-3.2, -0.4}, -3.5, 0},
        FitCase{"OneValueSitsInside", {4.01}, 3.6, 4.6},
        FitCase{"ZeroAlone", {0}, -0.6, 0.6},
        FitCase{"TimeScan", {0, 120}, 0, 120},
        FitCase{"NaNAndInfinitePassedOver", {kNaN, 1, kInf, 9, -kInf}, 0, 10},
        // the keyboard entry of 1E308 confirmed: the axis can still be written
        FitCase{"HugeValue", {0, 1e308}, 0, 1e308}),
    [](const auto& info) { return std::string(info.param.name); });

// A range of -1.7e308..1.7e308 has a width near 3.4e308, which passes the largest double and
// overflows to infinity, so roundLimits refuses it. It also refuses a lower bound above the upper
// one.
TEST(Fit, NothingToFitLeavesTheAxis) {
  EXPECT_FALSE(fitLimits(std::vector<double>{}).has_value());
  EXPECT_FALSE(fitLimits(std::vector<double>{kNaN, kInf}).has_value());
  EXPECT_FALSE(roundLimits(-1.7e308, 1.7e308).has_value()) << "the range overflows";
  EXPECT_FALSE(roundLimits(2, 1).has_value());
}

// Thirty-six lo/span pairs, zero span included. Each result must contain [lo, lo + span] and have
// a positive width, so even a single point gets a real range.
TEST(Fit, LimitsAlwaysHoldTheValues) {
  for (double lo : {-1234.5, -1.0, 0.0, 0.001, 3.3, 99.99})
    for (double span : {0.0, 1e-6, 0.7, 3.0, 150.0, 1e6}) {
      const auto r = roundLimits(lo, lo + span);
      ASSERT_TRUE(r.has_value()) << lo << " " << span;
      EXPECT_LE(r->mini, lo) << lo << " " << span;
      EXPECT_GE(r->maxi, lo + span) << lo << " " << span;
      EXPECT_LT(r->mini, r->maxi);
    }
}

}  // namespace
}  // namespace acq
