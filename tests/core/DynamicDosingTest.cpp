// The "Dynamique" dosing rule: one addition from the last two points (the
// ratio to the target change, its limits, the overshoot, the flat and noisy
// cases, the volume grid), the "Dosage" key's values, and whole titrations of
// the simulator's beakers, and of flat and noisy readings, dosed by the rule
// on simulated time.
#include "titration/DynamicDosing.h"

#include "SimulatedTitration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- One addition -------------------------------------------------------------------

struct AdditionCase {
  const char* name;
  std::vector<double> volumes;
  std::vector<double> readings;
  double expected;
  DynamicDosing settings = {.targetChange = 0.2, .smallest = 0.01, .largest = 1, .resolution = 0.01};
};

void PrintTo(const AdditionCase& c, std::ostream* os) { *os << c.name; }

class DynamicAdditionTest : public testing::TestWithParam<AdditionCase> {};

TEST_P(DynamicAdditionTest, SizesTheNextAddition) {
  const AdditionCase& c = GetParam();
  EXPECT_NEAR(dynamicAddition(c.settings, c.volumes, c.readings), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicAdditionTest,
    testing::Values(
        // Nothing known of the curve yet.
        AdditionCase{"no_point", {}, {}, 0.01}, AdditionCase{"first_point", {0}, {3.0}, 0.01},
        // The change was twice the target: half the addition; half of it: twice.
        AdditionCase{"change_twice_the_target", {5, 5.4}, {4.0, 4.4}, 0.2},
        AdditionCase{"change_half_the_target", {5, 5.4}, {4.0, 4.1}, 0.8},
        AdditionCase{"change_on_target", {5, 5.4}, {4.0, 4.2}, 0.4},
        // Never more than twice the last addition, nor more than the largest.
        AdditionCase{"small_change_doubles_only", {5, 5.1}, {4.0, 4.05}, 0.2},
        AdditionCase{"largest_addition", {5, 5.8}, {4.0, 4.05}, 1.0},
        // A titration of a base: the reading falls; the size of the change counts.
        AdditionCase{"falling_reading", {5, 5.4}, {11.0, 10.6}, 0.2},
        // Three times the target is still scaled; above it, the smallest addition.
        AdditionCase{"three_times_the_target", {9, 9.3}, {3.0, 3.6}, 0.1},
        AdditionCase{"above_three_times", {9, 9.3}, {3.0, 3.61}, 0.01},
        AdditionCase{"jump", {9.9, 10.0}, {3.3, 7.0}, 0.01},
        // A flat curve, and a change within the resolution, double the addition.
        AdditionCase{"flat", {2, 2.3}, {1.2, 1.2}, 0.6}, AdditionCase{"one_display_step", {2, 2.3}, {1.2, 1.21}, 0.6},
        AdditionCase{"noise_below_resolution", {2, 2.3}, {1.2, 1.2 + 0.009}, 0.6},
        // With no resolution given, a tiny change still only doubles.
        AdditionCase{"tiny_change_without_resolution", {2, 2.3}, {1.2, 1.2001}, 0.6,
                     {.targetChange = 0.2, .smallest = 0.01, .largest = 1, .resolution = 0}},
        // On the grid of the smallest addition: 0.1 × 0.2 / 0.15 = 0.1333 gives 0.13.
        AdditionCase{"rounded_to_the_grid", {9, 9.1}, {3.0, 3.15}, 0.13},
        AdditionCase{"grid_of_25_microlitres", {9, 9.1}, {3.0, 3.15}, 0.125,
                     {.targetChange = 0.2, .smallest = 0.025, .largest = 1, .resolution = 0.01}},
        // A largest addition off the grid: the largest multiple below it.
        AdditionCase{"largest_off_the_grid", {2, 2.3}, {1.2, 1.2}, 0.48,
                     {.targetChange = 0.2, .smallest = 0.03, .largest = 0.5, .resolution = 0.01}},
        // Never below the smallest addition, even when the ratio asks for less.
        AdditionCase{"at_least_the_smallest", {9.99, 10.0}, {4.3, 4.8}, 0.01},
        // Points the rule cannot read: the smallest addition.
        AdditionCase{"same_volume_twice", {3, 3}, {4.0, 4.1}, 0.01},
        AdditionCase{"volume_going_back", {3, 2.5}, {4.0, 4.1}, 0.01},
        AdditionCase{"last_reading_nan", {3, 3.5}, {4.0, kNaN}, 0.01},
        AdditionCase{"previous_reading_nan", {3, 3.5}, {kNaN, 4.0}, 0.01},
        AdditionCase{"volume_nan", {3, kNaN}, {4.0, 4.1}, 0.01},
        // Only the last two points count.
        AdditionCase{"earlier_points_ignored", {0, 0.01, 9.9, 10.0}, {1.0, 9.0, 3.0, 3.1}, 0.2}),
    [](const testing::TestParamInfo<AdditionCase>& info) { return std::string(info.param.name); });

TEST(SmallestReadingStepTest, IsTheDisplayStepOnceItShows) {
  EXPECT_EQ(smallestReadingStep(std::vector<double>{}), 0);
  EXPECT_EQ(smallestReadingStep(std::vector<double>{7.0, 7.0, 7.0}), 0);
  EXPECT_NEAR(smallestReadingStep(std::vector<double>{2.88, 2.91, 2.94, 2.93, 3.5}), 0.01, 1e-12);
  EXPECT_NEAR(smallestReadingStep(std::vector<double>{12.5, 12.3, kNaN, 12.4}), 0.2, 1e-12);
}

TEST(DosingRuleTextTest, DynamiqueOrElseCourbe) {
  EXPECT_EQ(dosingRuleText(DosingRule::Courbe), "Courbe");
  EXPECT_EQ(dosingRuleText(DosingRule::Dynamique), "Dynamique");
  for (const char* text : {"Dynamique", "dynamique", " DYNAMIQUE "})
    EXPECT_EQ(dosingRuleFromText(text), DosingRule::Dynamique) << text;
  // A missing key (older files) and anything unknown keep the curve rule.
  for (const char* text : {"", "Courbe", "courbe", "Dynamic", "Dynamique2"})
    EXPECT_EQ(dosingRuleFromText(text), DosingRule::Courbe) << text;
}

// ---- Whole titrations ----------------------------------------------------------------

struct RunCase {
  const char* name;
  const char* beaker;
  std::vector<double> equivalences;  // mL
  std::size_t mostPoints;
  std::size_t fewestNear;       // points within 0.5 mL of each equivalence
  double largestStep;           // pH between successive points, at most
  double finalAddition;         // mL: the additions far past the equivalence
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class DynamicRunTest : public testing::TestWithParam<RunCase> {};

// 0.1 mol/L acid and base, target 0.2 pH, additions of 0.01 to 1 mL, over
// several noise draws of the meter.
TEST_P(DynamicRunTest, ShrinksAtTheJumpAndGrowsAwayFromIt) {
  const RunCase& c = GetParam();
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const SimulatedTitration run = simulateTitration({.beaker = c.beaker, .seed = seed});
    for (double equivalence : c.equivalences) {
      const TitrationFigures f = figuresOf(run, equivalence);
      EXPECT_LE(f.points, c.mostPoints);
      EXPECT_GE(f.nearEquivalence, c.fewestNear) << "at " << equivalence << " mL";
      EXPECT_LE(f.largestStep, c.largestStep);
    }
    // A lesson: under 8 minutes for the 19 mL.
    EXPECT_LT(run.seconds, 8 * 60);
    EXPECT_GT(run.volumes.back(), 19);
    // The smallest addition where the curve is steepest...
    std::size_t steepest = 1;
    for (std::size_t i = 1; i < run.volumes.size(); ++i) {
      const double slope = (run.readings[i] - run.readings[i - 1]) / (run.volumes[i] - run.volumes[i - 1]);
      const double best = (run.readings[steepest] - run.readings[steepest - 1]) /
                          (run.volumes[steepest] - run.volumes[steepest - 1]);
      if (slope > best) steepest = i;
    }
    EXPECT_NEAR(run.volumes[steepest] - run.volumes[steepest - 1], 0.01, 0.0105);
    EXPECT_TRUE(std::any_of(c.equivalences.begin(), c.equivalences.end(),
                            [&](double v) { return std::fabs(run.volumes[steepest] - v) <= 0.05; }))
        << "steepest at " << run.volumes[steepest] << " mL";
    // ... and the largest once the curve is flat again.
    const std::size_t n = run.volumes.size();
    EXPECT_NEAR(run.volumes[n - 2] - run.volumes[n - 3], c.finalAddition, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Beakers, DynamicRunTest,
    testing::Values(
        // With 0.01 mL the strong acid cannot do better than 4.30, 7.00, 9.70
        // around its equivalence.
        RunCase{"strong_acid", "chemistry:strong", {10}, 60, 10, 3.7, 1.0},
        RunCase{"strong_acid_in_90_mL_of_water", "chemistry:strong:90", {10}, 60, 10, 2.3, 1.0},
        RunCase{"weak_acid", "chemistry:weak", {10}, 60, 10, 2.0, 1.0},
        RunCase{"diacid", "chemistry:diacid", {5, 10}, 80, 8, 1.0, 1.0}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A reading that does not move (a meter left out of the beaker): the
// additions double up to the largest and stay there.
TEST(DynamicFlatRunTest, GoesAtTheLargestAddition) {
  for (const char* beaker : {"constant:7", "noise:7:0.01"}) {
    SCOPED_TRACE(beaker);
    const SimulatedTitration run = simulateTitration({.beaker = beaker});
    std::vector<double> additions;
    for (std::size_t i = 1; i < run.volumes.size(); ++i) additions.push_back(run.volumes[i] - run.volumes[i - 1]);
    const std::vector<double> start{0.01, 0.02, 0.04, 0.08, 0.16, 0.32, 0.64, 1.0, 1.0};
    ASSERT_GE(additions.size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(additions[i], start[i], 1e-9) << "addition " << i;
    EXPECT_LE(run.volumes.size(), 30U);
  }
}

// Noise as large as the target: the rule must not shrink the additions on
// every wobble of a flat curve. ±0.1 pH read to 0.01 with a target of 0.2.
TEST(DynamicFlatRunTest, NoiseBelowTheOvershootKeepsLargeAdditions) {
  const SimulatedTitration run = simulateTitration({.beaker = "noise:7:0.1"});
  std::size_t large = 0;
  for (std::size_t i = 1; i < run.volumes.size(); ++i)
    if (run.volumes[i] - run.volumes[i - 1] >= 0.5) ++large;
  EXPECT_GE(large, 10U);
  EXPECT_LT(run.volumes.size(), 60U);
}

}  // namespace
}  // namespace acq
