// The duration grid of the time scan: the spin-button steps, the rounding up to
// the grid, and a walk over every duration of a day.
#include "units/Durations.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

enum class Step { Up, Down };

struct StepCase {
  int duration;  // seconds
  Step step;
  int stepped;  // after DureeSuivante or DureePrecedente
  int rounded;  // then after ArrondiDuree
  friend void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.duration << " s " << (c.step == Step::Up ? "up" : "down");
  }
};

class DurationSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(DurationSteps, StepThenRoundToTheGrid) {
  const auto& c = GetParam();
  const int stepped = c.step == Step::Up ? DureeSuivante(c.duration) : DureePrecedente(c.duration);
  EXPECT_EQ(stepped, c.stepped);
  EXPECT_EQ(ArrondiDuree(stepped), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationSteps,
    ::testing::Values(
        // seconds under 4 min: +10 s at m = 0, +15 s for 1..3 min
        StepCase{0, Step::Up, 10, 10}, StepCase{50, Step::Up, 60, 60},
        StepCase{120, Step::Up, 135, 140}, StepCase{230, Step::Up, 245, 240},
        StepCase{180, Step::Up, 195, 200}, StepCase{60, Step::Down, 45, 50},
        StepCase{195, Step::Down, 180, 180}, StepCase{15, Step::Down, 5, 10},
        StepCase{20, Step::Down, 10, 10}, StepCase{10, Step::Down, 10, 10},
        StepCase{5, Step::Down, 10, 10}, StepCase{0, Step::Down, 10, 10},
        // whole minutes from 4 to 10 min
        StepCase{240, Step::Up, 300, 300}, StepCase{240, Step::Down, 180, 180},
        StepCase{600, Step::Up, 660, 900}, StepCase{610, Step::Down, 540, 540},
        // 5 min steps from 11 to 30 min, 10 min steps to the hour
        StepCase{900, Step::Down, 600, 600}, StepCase{1800, Step::Up, 2100, 2400},
        StepCase{1800, Step::Down, 1500, 1500}, StepCase{2100, Step::Up, 2700, 3000},
        StepCase{3000, Step::Up, 3600, 3600}, StepCase{1860, Step::Down, 1260, 1500},
        // 15 min steps from one hour
        StepCase{3600, Step::Down, 2700, 3000}, StepCase{3600, Step::Up, 4500, 4500},
        StepCase{4500, Step::Down, 3600, 3600}, StepCase{3900, Step::Up, 4800, 5400},
        StepCase{3660, Step::Down, 2760, 3000}, StepCase{85500, Step::Up, 86400, 86400}));

struct RoundCase {
  int duration;
  int rounded;
  friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.duration << " s"; }
};

class DurationRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DurationRounding, RoundsToTheGridOfItsRange) {
  EXPECT_EQ(ArrondiDuree(GetParam().duration), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationRounding,
    ::testing::Values(RoundCase{0, 0}, RoundCase{1, 10}, RoundCase{10, 10}, RoundCase{11, 20},
                      RoundCase{59, 60}, RoundCase{61, 70}, RoundCase{239, 240},
                      // 4 to 10 min: the seconds are dropped
                      RoundCase{245, 240}, RoundCase{659, 600},
                      RoundCase{661, 900}, RoundCase{1801, 1800}, RoundCase{1860, 2400},
                      RoundCase{3599, 3600}, RoundCase{3601, 3600}, RoundCase{3660, 4500},
                      RoundCase{7199, 7200}, RoundCase{86399, 86400}));

// Over a whole day, a step from a duration of the grid lands, once rounded, on
// another duration of the grid, up above and down below it (10 s is the floor).
TEST(DurationGrid, StepsMoveAlongTheGrid) {
  int gridPoints = 0;
  for (int d = 0; d < 86400; ++d) {
    const int rounded = ArrondiDuree(d);
    ASSERT_EQ(ArrondiDuree(rounded), rounded) << d;
    if (rounded != d) continue;
    ++gridPoints;
    const int up = ArrondiDuree(DureeSuivante(d));
    EXPECT_GT(up, d) << d;
    EXPECT_EQ(ArrondiDuree(up), up) << d;
    const int down = ArrondiDuree(DureePrecedente(d));
    if (d > 10)
      EXPECT_LT(down, d) << d;
    else
      EXPECT_EQ(down, 10) << d;
    EXPECT_GE(down, 10) << d;
  }
  // 0 to 230 s by 10 s, 4 to 10 min, 15 to 30 min by 5, 40 and 50 min, then
  // 4 per hour from 1 h.
  EXPECT_EQ(gridPoints, 24 + 7 + 4 + 2 + 23 * 4);
}

}  // namespace
}  // namespace acq
