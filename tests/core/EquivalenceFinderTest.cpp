// The equivalence found on titration curves computed from the simulator's
// beakers: a jump between two points or on a point, a smooth weak-acid peak,
// two jumps of a diacid, a titration of a base, a curve still climbing its
// jump, flat and noisy curves without any; then found as points arrive, on
// whole simulated runs, and told in the end-of-titration message.
#include "titration/EquivalenceFinder.h"
#include "titration/EquivalenceMessage.h"

#include "AcidBaseTitration.h"
#include "SimulatedTitration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Curve {
  std::vector<double> volumes;
  std::vector<double> readings;
};

// The beaker's pH at each volume, read to 0.01 pH.
Curve sampled(const AcidBaseTitration& beaker, const std::vector<double>& volumes) {
  Curve c{volumes, {}};
  for (double v : volumes) c.readings.push_back(std::round(beaker.ph(v) * 100) / 100);
  return c;
}

// Every `step` mL from `from` to `to` (included).
std::vector<double> every(double from, double to, double step, std::vector<double> more = {}) {
  std::vector<double> v;
  for (int i = 0; from + i * step <= to + 1e-9; ++i) v.push_back(std::round((from + i * step) * 1000) / 1000);
  v.insert(v.end(), more.begin(), more.end());
  std::sort(v.begin(), v.end());
  return v;
}

const std::vector<double> kApproach{0, 2, 4, 6, 8, 9, 9.5, 9.8, 9.9, 9.95, 9.98, 9.99};
const std::vector<double> kAfter{10.02, 10.05, 10.1, 10.2, 10.5, 11, 12, 14, 16, 19};

std::vector<double> around(std::vector<double> middle) {
  std::vector<double> v = kApproach;
  v.insert(v.end(), middle.begin(), middle.end());
  v.insert(v.end(), kAfter.begin(), kAfter.end());
  return v;
}

struct Expected {
  double volume;
  double reading;
};

struct FindCase {
  const char* name;
  Curve curve;
  std::vector<Expected> expected;
  double volumeTolerance;
  double readingTolerance;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

Curve mirrored(Curve c) {
  for (double& r : c.readings) r = 14 - r;
  return c;
}

Curve withNoise(Curve c, double amplitude) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-amplitude, amplitude);
  for (double& r : c.readings) r = std::round((r + noise(random)) * 100) / 100;
  return c;
}

Curve withBadPoints(Curve c) {
  // A repeated volume, a NaN reading and a volume going back, all in the jump.
  c.volumes.insert(c.volumes.begin() + 12, {9.99, 9.995, 9.97});
  c.readings.insert(c.readings.begin() + 12, {6.0, kNaN, 4.0});
  return c;
}

class FindEquivalencesTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindEquivalencesTest, FindsEachJump) {
  const FindCase& c = GetParam();
  const std::vector<Equivalence> found = findEquivalences(c.curve.volumes, c.curve.readings, {.resolution = 0.01});
  ASSERT_EQ(found.size(), c.expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "jump " << i);
    EXPECT_NEAR(found[i].volume, c.expected[i].volume, c.volumeTolerance);
    EXPECT_NEAR(found[i].reading, c.expected[i].reading, c.readingTolerance);
    EXPECT_GT(found[i].slope, 0);
  }
}

const AcidBaseTitration kStrong = AcidBaseTitration::hydrochloric();
const AcidBaseTitration kWeak = AcidBaseTitration::acetic();
const AcidBaseTitration kDiacid = AcidBaseTitration::sulfurous();

INSTANTIATE_TEST_SUITE_P(
    Curves, FindEquivalencesTest,
    testing::Values(
        // 9.99 → 10.01: pH 4.30 → 9.70, the half-way point at pH 7.0.
        FindCase{"strong_jump_between_two_points", sampled(kStrong, around({10.01})), {{10.0, 7.0}}, 1e-9, 0.01},
        // One addition of 0.12 mL across the jump: half-way, 10.01.
        FindCase{"strong_jump_in_one_wide_step", sampled(kStrong, every(0, 9, 1, {9.5, 9.8, 9.9, 9.95, 10.07, 10.2,
                                                                                   10.5, 11, 12})),
                 {{10.01, 7.07}}, 1e-9, 0.01},
        // A point on the equivalence: the two steepest slopes meet there.
        FindCase{"strong_jump_on_a_point", sampled(kStrong, around({10.0, 10.01})), {{10.0, 7.0}}, 0.002, 0.05},
        FindCase{"base_titrated_by_acid", mirrored(sampled(kStrong, around({10.0, 10.01}))), {{10.0, 7.0}}, 0.002,
                 0.05},
        FindCase{"points_that_cannot_be_read_are_left_out", withBadPoints(sampled(kStrong, around({10.01}))),
                 {{10.0, 7.0}}, 1e-9, 0.01},
        // A smooth peak: the parabola through the three steepest slopes.
        FindCase{"weak_acid_every_50_microlitres", sampled(kWeak, every(9, 11, 0.05, {0, 2, 4, 6, 8, 12, 16, 19})),
                 {{10.0, 8.7}}, 0.01, 0.2},
        FindCase{"weak_acid_with_noise", withNoise(sampled(kWeak, every(9.5, 10.5, 0.02, {0, 3, 6, 8, 9, 11, 15, 19})),
                                                   0.01),
                 {{10.0, 8.7}}, 0.02, 0.4},
        // Two jumps, at 5 and 10 mL.
        FindCase{"diacid", sampled(kDiacid, every(0, 19, 0.5, every(4.5, 5.5, 0.05, every(9.5, 10.5, 0.02)))),
                 {{5.0, 4.6}, {10.0, 9.8}}, 0.05, 0.3},
        // Still climbing the jump: nothing yet.
        FindCase{"climbing", sampled(kStrong, kApproach), {}, 0, 0},
        FindCase{"climbing_the_second_jump_after_the_first",
                 sampled(kDiacid, every(0, 9.96, 0.5, every(4.5, 5.5, 0.05, every(9.5, 9.96, 0.02)))), {{5.0, 4.6}},
                 0.05, 0.3},
        // Flat and noisy curves: no jump.
        FindCase{"flat", {every(0, 19, 0.5), std::vector<double>(39, 7.0)}, {}, 0, 0},
        FindCase{"flat_with_noise",
                 withNoise({every(0, 19, 1, {0.01, 0.03, 0.07, 0.15, 0.31, 0.63}), std::vector<double>(26, 7.0)}, 0.01),
                 {}, 0, 0},
        FindCase{"three_points", sampled(kStrong, {9.9, 10.0, 10.1}), {}, 0, 0}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// As the points of a titration arrive, the equivalence appears once the jump
// is passed and then stays where it was found.
TEST(FindEquivalencesTest, AppearsOnceTheJumpIsPassed) {
  const Curve c = sampled(kStrong, around({10.01}));
  const std::size_t afterJump = 13;  // 10.02 mL, the first point past 10.01
  ASSERT_DOUBLE_EQ(c.volumes[afterJump], 10.02);
  for (std::size_t n = 2; n <= c.volumes.size(); ++n) {
    const std::span<const double> v(c.volumes.data(), n);
    const std::span<const double> r(c.readings.data(), n);
    const std::vector<Equivalence> found = findEquivalences(v, r, {.resolution = 0.01});
    if (n <= afterJump) {
      EXPECT_TRUE(found.empty()) << n << " points";
    } else {
      ASSERT_EQ(found.size(), 1U) << n << " points";
      EXPECT_NEAR(found[0].volume, 10.0, 1e-9) << n << " points";
    }
  }
}

// Whole runs dosed by the dynamic rule, noise included: within 0.05 mL.
TEST(FindEquivalencesTest, WholeSimulatedRuns) {
  struct Run {
    const char* beaker;
    std::vector<double> equivalences;
  };
  for (const Run& r : {Run{"chemistry:strong", {10}}, Run{"chemistry:weak", {10}},
                       Run{"chemistry:strong:40", {10}}, Run{"chemistry:diacid", {5, 10}}}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << r.beaker << " seed " << seed);
      const TitrationFigures f = figuresOf(simulateTitration({.beaker = r.beaker, .seed = seed}), 10);
      ASSERT_EQ(f.found.size(), r.equivalences.size());
      for (std::size_t i = 0; i < f.found.size(); ++i) EXPECT_NEAR(f.found[i].volume, r.equivalences[i], 0.05);
    }
  }
}

// ---- The message -------------------------------------------------------------------

struct MessageCase {
  const char* name;
  std::vector<Equivalence> found;
  EquivalenceLabels labels;
  char separator;
  const char* message;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class FinDosageMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(FinDosageMessageTest, SaysWhereTheEquivalenceIs) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(finDosageMessage(c.found, c.labels, c.separator), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FinDosageMessageTest,
    testing::Values(
        MessageCase{"one_jump", {{10.0213, 6.98, 270}}, {}, ',',
                    "Fin du dosage : équivalence vers V = 10,02 mL (pH 7,0)"},
        MessageCase{"decimal_point", {{10.0213, 6.98, 270}}, {}, '.',
                    "Fin du dosage : équivalence vers V = 10.02 mL (pH 7.0)"},
        MessageCase{"rounded_up", {{9.996, 8.66, 97}}, {}, ',', "Fin du dosage : équivalence vers V = 10,00 mL (pH 8,7)"},
        MessageCase{"two_jumps", {{5.012, 4.54, 17}, {10.004, 9.81, 17}}, {}, ',',
                    "Fin du dosage : équivalences vers V = 5,01 mL (pH 4,5) et V = 10,00 mL (pH 9,8)"},
        MessageCase{"none", {}, {}, ',', "Fin du dosage : pas d'équivalence trouvée"},
        MessageCase{"other_symbols_and_a_unit",
                    {{12.5, 412.04, 80}},
                    {.volumeSymbol = "v", .readingSymbol = "E", .readingUnit = "mV"},
                    ',',
                    "Fin du dosage : équivalence vers v = 12,50 mL (E 412,0 mV)"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(FinDosageMessageTest, MarkOnThePlot) {
  EXPECT_EQ(equivalenceVolumeText({10.0213, 6.98, 270}, {}, ','), "V = 10,02 mL");
}

}  // namespace
}  // namespace acq
