// The titration's progress for the status bar: the pace of the recent points,
// the time left to the end volume, and the line that says both.
#include "titration/TitrationPace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TitrationPaceTest, TimeLeftAtTheRecentPace) {
  TitrationPace pace(60);
  EXPECT_TRUE(std::isnan(pace.secondsLeft(0, 19)));
  pace.add(0, 0);
  EXPECT_TRUE(std::isnan(pace.secondsLeft(0, 19)));
  pace.add(10, 1);
  pace.add(20, 2);
  EXPECT_NEAR(pace.mlPerSecond(), 0.1, 1e-12);
  EXPECT_NEAR(pace.secondsLeft(20, 19), 170, 1e-9);
  // The time since the last point counts.
  EXPECT_NEAR(pace.secondsLeft(50, 19), 140, 1e-9);
  EXPECT_EQ(pace.secondsLeft(500, 19), 0);
  // Slow points near the equivalence: after a minute only they set the pace.
  for (int t = 30; t <= 120; t += 10) pace.add(t, 2 + 0.01 * (t - 20) / 10);
  EXPECT_NEAR(pace.mlPerSecond(), 0.001, 1e-9);
  EXPECT_NEAR(pace.secondsLeft(120, 19), (19 - 2.1) / 0.001, 1e-6);
}

TEST(TitrationPaceTest, PointsThatCannotCountAreLeftOut) {
  TitrationPace pace;
  pace.add(0, 0);
  pace.add(10, kNaN);
  pace.add(kNaN, 5);
  pace.add(20, 2);
  pace.add(15, 9);  // back in time
  EXPECT_NEAR(pace.mlPerSecond(), 0.1, 1e-12);
  // No progress: no estimate.
  TitrationPace stalled;
  stalled.add(0, 3);
  stalled.add(30, 3);
  EXPECT_TRUE(std::isnan(stalled.secondsLeft(30, 19)));
  pace.clear();
  EXPECT_TRUE(std::isnan(pace.mlPerSecond()));
}

struct TextCase {
  double delivered;
  double capacity;
  double secondsLeft;
  char separator;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text; }

class ProgressTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ProgressTextTest, VolumeAndTimeLeft) {
  const TextCase& c = GetParam();
  EXPECT_EQ(titrationProgressText("V", c.delivered, c.capacity, "mL", c.secondsLeft, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProgressTextTest,
    testing::Values(TextCase{12.4, 20, 131, ',', "V = 12,40 mL sur 20 mL, fin dans 2 min 10 s environ"},
                    TextCase{12.4, 20, 131, '.', "V = 12.40 mL sur 20 mL, fin dans 2 min 10 s environ"},
                    TextCase{0, 20, kNaN, ',', "V = 0,00 mL sur 20 mL"},
                    TextCase{3.256, 12.5, 300, ',', "V = 3,26 mL sur 12,5 mL, fin dans 5 min environ"},
                    TextCase{18.7, 20, 42, ',', "V = 18,70 mL sur 20 mL, fin dans 40 s environ"},
                    TextCase{18.7, 20, 57, ',', "V = 18,70 mL sur 20 mL, fin dans 55 s environ"},
                    TextCase{18.7, 20, 58, ',', "V = 18,70 mL sur 20 mL, fin dans 1 min environ"},
                    TextCase{18.9, 20, 2, ',', "V = 18,90 mL sur 20 mL, fin imminente"}));

}  // namespace
}  // namespace acq
