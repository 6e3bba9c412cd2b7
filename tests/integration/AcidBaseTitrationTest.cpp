// The beakers of the simulated titrations: pH against the values a chemist
// knows (strong acid 7.0 at equivalence, half-equivalence at the pKa, weak
// acid about 8.7 at equivalence, the diacid's two equivalences), the effect of
// water, and the pH meter of instrument-sim's "chemistry" values: its
// resolution, its seeded noise, its descriptions.
#include "AcidBaseTitration.h"
#include "SimOptions.h"
#include "ValueSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace acq {
namespace {

struct PhCase {
  const char* name;
  AcidBaseTitration beaker;
  double baseMl;
  double ph;
  double tolerance;
};

void PrintTo(const PhCase& c, std::ostream* os) { *os << c.name; }

class AcidBasePhTest : public testing::TestWithParam<PhCase> {};

TEST_P(AcidBasePhTest, MatchesTheKnownValue) {
  EXPECT_NEAR(GetParam().beaker.ph(GetParam().baseMl), GetParam().ph, GetParam().tolerance);
}

const AcidBaseTitration kStrong = AcidBaseTitration::hydrochloric();
const AcidBaseTitration kWeak = AcidBaseTitration::acetic();
const AcidBaseTitration kDiacid = AcidBaseTitration::sulfurous();

INSTANTIATE_TEST_SUITE_P(
    KnownValues, AcidBasePhTest,
    testing::Values(
        // 0.1 mol/L hydrochloric acid: pH = −log c before, 7 at, pOH after.
        PhCase{"strong_start", kStrong, 0, 1.0, 1e-6},
        PhCase{"strong_half", kStrong, 5, -std::log10(0.1 * 5 / 15), 1e-6},
        PhCase{"strong_just_before", kStrong, 9.99, -std::log10(0.1 * 0.01 / 19.99), 1e-4},
        PhCase{"strong_equivalence", kStrong, 10, 7.0, 1e-9},
        PhCase{"strong_just_after", kStrong, 10.01, 14 + std::log10(0.1 * 0.01 / 20.01), 1e-4},
        PhCase{"strong_twice", kStrong, 20, 14 + std::log10(0.1 * 10 / 30), 1e-6},
        PhCase{"strong_in_water_equivalence", AcidBaseTitration::hydrochloric(90), 10, 7.0, 1e-9},
        // Acetic acid: weak acid at the start, the pKa at half-equivalence,
        // the base's pH at equivalence (0.05 mol/L acetate: 8.73).
        PhCase{"weak_start", kWeak, 0, 2.88, 0.005},
        PhCase{"weak_half_equivalence", kWeak, 5, 4.76, 0.005},
        PhCase{"weak_buffer", kWeak, 8, 4.76 + std::log10(8.0 / 2.0), 0.005},
        PhCase{"weak_equivalence", kWeak, 10, 8.73, 0.01},
        PhCase{"weak_twice", kWeak, 20, 14 + std::log10(0.1 * 10 / 30), 1e-4},
        // Water dilutes the acetate: 1/60 mol/L at equivalence, pH 8.49; the
        // half-equivalence stays at the pKa.
        PhCase{"weak_in_water_equivalence", AcidBaseTitration::acetic(40), 10, 8.49, 0.01},
        PhCase{"weak_in_water_half", AcidBaseTitration::acetic(40), 5, 4.76, 0.01},
        // Sulfurous acid: HSO3− at 5 mL between the two pKa, the second pKa at
        // 7.5 mL, sulfite at 10 mL (0.025 mol/L: 9.80).
        PhCase{"diacid_first_equivalence", kDiacid, 5, 4.59, 0.02},
        PhCase{"diacid_second_half", kDiacid, 7.5, 7.20, 0.01},
        PhCase{"diacid_second_equivalence", kDiacid, 10, 9.80, 0.01},
        // A negative volume is no base at all.
        PhCase{"negative_volume", kWeak, -1, 2.88, 0.005}),
    [](const testing::TestParamInfo<PhCase>& info) { return std::string(info.param.name); });

TEST(AcidBaseTitrationTest, EquivalenceVolumes) {
  EXPECT_EQ(kStrong.equivalenceCount(), 1);
  EXPECT_DOUBLE_EQ(kStrong.equivalenceMl(1), 10);
  EXPECT_DOUBLE_EQ(kWeak.equivalenceMl(1), 10);
  ASSERT_EQ(kDiacid.equivalenceCount(), 2);
  EXPECT_DOUBLE_EQ(kDiacid.equivalenceMl(1), 5);
  EXPECT_DOUBLE_EQ(kDiacid.equivalenceMl(2), 10);
}

// Every drop raises the pH, the steepest rise sits at the equivalence(s), and
// the pH stays within 0..14 for very strong and very dilute beakers too.
TEST(AcidBaseTitrationTest, RisesWithEveryDropSteepestAtTheEquivalence) {
  struct Beaker {
    const char* name;
    AcidBaseTitration titration;
    std::vector<double> steepest;
  };
  for (const Beaker& b : {Beaker{"strong", kStrong, {10}}, Beaker{"weak", kWeak, {10}},
                          Beaker{"diacid", kDiacid, {5, 10}},
                          Beaker{"concentrated", AcidBaseTitration(1, 10, 1, 0, {}), {10}},
                          Beaker{"dilute", AcidBaseTitration(1e-4, 10, 1e-4, 500, {4.76}), {}}}) {
    SCOPED_TRACE(b.name);
    double previous = b.titration.ph(0);
    std::vector<double> rise;
    for (int step = 1; step <= 2000; ++step) {
      const double ph = b.titration.ph(step * 0.01);
      ASSERT_GT(ph, previous) << "at " << step * 0.01 << " mL";
      ASSERT_GT(ph, 0);
      ASSERT_LT(ph, 14);
      rise.push_back(ph - previous);
      previous = ph;
    }
    // The largest rise within each equivalence's millilitre is at the equivalence.
    for (double v : b.steepest) {
      const auto first = rise.begin() + static_cast<std::ptrdiff_t>(std::lround((v - 0.5) * 100));
      const auto top = std::max_element(first, first + 100);
      EXPECT_NEAR(0.01 * static_cast<double>(top - rise.begin() + 1), v, 0.011) << v;
    }
  }
}

// ---- The pH meter of "chemistry" values ------------------------------------------------

TEST(ChemistryValueTest, ReadsTheBeakerToAHundredthWithSeededNoise) {
  double volume = 5;
  ValueSource meter;
  ASSERT_TRUE(ValueSource::parse("chemistry:weak", meter, [&volume] { return volume; }));
  ASSERT_EQ(meter.decimals(), 2);
  meter.seed(3);
  ValueSource same;
  ASSERT_TRUE(ValueSource::parse("chemistry:weak", same, [&volume] { return volume; }));
  same.seed(3);
  const double truth = kWeak.ph(volume);
  double sum = 0;
  int differ = 0;
  double previous = 0;
  constexpr int kReadings = 2000;
  for (int i = 0; i < kReadings; ++i) {
    const double reading = meter.next(i);
    ASSERT_EQ(reading, same.next(i)) << "the same seed gives the same readings";
    ASSERT_NEAR(reading * 100, std::round(reading * 100), 1e-6) << reading;
    ASSERT_LE(std::fabs(reading - truth), 0.015 + 1e-9) << reading;
    sum += reading;
    if (i > 0 && reading != previous) ++differ;
    previous = reading;
  }
  EXPECT_NEAR(sum / kReadings, truth, 0.002);
  EXPECT_GT(differ, kReadings / 4) << "the noise moves the reading";
  // Another seed, other readings.
  ValueSource other;
  ASSERT_TRUE(ValueSource::parse("chemistry:weak", other, [&volume] { return volume; }));
  other.seed(4);
  meter.seed(3);
  int same_count = 0;
  for (int i = 0; i < 50; ++i) same_count += meter.next(i) == other.next(i) ? 1 : 0;
  EXPECT_LT(same_count, 40);
}

TEST(ChemistryValueTest, FollowsTheBuretteInEachCase) {
  double volume = 0;
  struct Case {
    const char* description;
    double at10Ml;
  };
  for (const Case& c : {Case{"chemistry:strong", 7.0}, Case{"chemistry:weak", 8.73}, Case{"chemistry:diacid", 9.80},
                        Case{"chemistry:weak:40", 8.49}, Case{"chemistry:strong:0.5", 7.0}}) {
    SCOPED_TRACE(c.description);
    ValueSource meter;
    ASSERT_TRUE(ValueSource::parse(c.description, meter, [&volume] { return volume; }));
    volume = 10;
    EXPECT_NEAR(meter.next(0), c.at10Ml, 0.025);
  }
}

TEST(ChemistryValueTest, DescriptionsAreChecked) {
  const auto volume = [] { return 0.0; };
  for (const char* description : {"chemistry", "chemistry:", "chemistry:acetic", "chemistry:weak:-1",
                                  "chemistry:weak:x", "chemistry:weak:1:2", "chemistry:weak:2000",
                                  "chemistry:Weak", "chemistry:weak:nan"}) {
    ValueSource source = ValueSource::constant(-99);
    EXPECT_FALSE(ValueSource::parse(description, source, volume)) << description;
    EXPECT_EQ(source.next(0), -99) << description;
  }
  ValueSource source;
  const Outcome without = ValueSource::parse("chemistry:weak", source);
  EXPECT_FALSE(without);
  EXPECT_NE(without.message.find("--burette"), Text::npos) << without.message;
  EXPECT_FALSE(ValueSource::constant(1).decimals());
}

TEST(ChemistryValueTest, CommandLineNeedsTheBurette) {
  SimOptions options;
  EXPECT_FALSE(parseSimOptions({"--device", "Hanna pH 30x (pH)", "--value", "chemistry:weak"}, options));
  ASSERT_TRUE(
      parseSimOptions({"--burette", "--device", "Hanna pH 30x (pH)", "--value", "chemistry:diacid:40"}, options));
  EXPECT_EQ(options.devices.at(0).values, "chemistry:diacid:40");
  EXPECT_NE(simUsage().find("chemistry:CASE[:WATER]"), Text::npos);
}

}  // namespace
}  // namespace acq
