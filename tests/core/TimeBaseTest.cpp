// The time base on its own: the schedule of a scan, the shortest period the
// devices allow, the polling interval each state asks for, a period of 0
// shown as 1 s, and the duration doubled during a run.
#include "RecordingView.h"
#include "acquisition/TimeBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace acq::testing {
namespace {

TimeBase timeBaseOf(int deltat, int duree, int deltatMin = 1) {
  TimeBase t;
  t.setSettings({static_cast<std::uint16_t>(deltat), duree, static_cast<std::uint16_t>(deltatMin)});
  return t;
}

TEST(ScanSchedule, PointKIsKPeriodsAfterTheStartAndTheScanEndsPastItsDuration) {
  const TimeBase t = timeBaseOf(3, 60);
  EXPECT_EQ(t.timeOfPoint(0), 0.0);
  EXPECT_EQ(t.timeOfPoint(1), 3.0);
  EXPECT_EQ(t.timeOfPoint(20), 60.0);
  EXPECT_EQ(t.timeOfPoint(2048), 6144.0);
  EXPECT_FALSE(t.durationPassed(60.0)) << "the point at the duration is still taken";
  EXPECT_TRUE(t.durationPassed(60.5));
}

struct MinimumCase {
  const char* name;
  int totalDelayMs;
  int minimum;
};

void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class ShortestPeriod : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(ShortestPeriod, IsTheDevicesDelaysInWholeSecondsPlusOne) {
  TimeBase t = timeBaseOf(1, 120);
  t.setMinimumForDelays(GetParam().totalDelayMs);
  EXPECT_EQ(t.minimum(), GetParam().minimum);
  EXPECT_EQ(t.settings().DeltatMin, GetParam().minimum);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortestPeriod,
                         ::testing::Values(MinimumCase{"NoDelay", 0, 1}, MinimumCase{"JustUnderASecond", 999, 1},
                                           MinimumCase{"OneSecond", 1000, 2}, MinimumCase{"NineDevices", 9 * 300, 3},
                                           MinimumCase{"BeyondSixteenBits", 100'000'000, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntervalCase {
  const char* name;
  TEtatAcquisition etat;
  TModeAcq mode;
  int deltat, deltatMin;
  int interval;  // ms
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class PollingInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(PollingInterval, FollowsTheStateAndTheMode) {
  const IntervalCase& c = GetParam();
  EXPECT_EQ(timeBaseOf(c.deltat, 600, c.deltatMin).pollingInterval(c.etat, c.mode), c.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollingInterval,
    ::testing::Values(IntervalCase{"WaitingPollsAtTheShortestPeriod", eaAttente, maTemps, 5, 2, 2000},
                      IntervalCase{"EndedPollsAtTheShortestPeriod", eaTerminee, maIncrement, 5, 3, 3000},
                      IntervalCase{"TimeScanPollsAtItsPeriod", eaEnCours, maTemps, 5, 2, 5000},
                      IntervalCase{"PeriodBelowTheShortestIsRaised", eaEnCours, maTemps, 1, 4, 4000},
                      IntervalCase{"MasterDeviceEverySecond", eaEnCours, maAppareilMaitre, 5, 1, 1000},
                      IntervalCase{"TitrationEveryHalfSecond", eaEnCours, maBuretteRS232, 5, 0, 500},
                      IntervalCase{"TitrationRaisedToTheShortestPeriod", eaEnCours, maBuretteRS232, 5, 1, 1000},
                      IntervalCase{"TitrationNotFasterThanTheDevices", eaEnCours, maBuretteRS232, 5, 2, 2000},
                      IntervalCase{"NoShortestPeriodStillTicks", eaAttente, maTemps, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanInterval, IsThePeriodDuringARunAndTheShortestPeriodOtherwise) {
  EXPECT_EQ(timeBaseOf(5, 600, 2).scanInterval(true), 5000);
  EXPECT_EQ(timeBaseOf(5, 600, 2).scanInterval(false), 2000);
  EXPECT_EQ(timeBaseOf(5, 600, 0).scanInterval(false), 1000) << "never below a second";
}

TEST(TimeBaseShown, APeriodOfZeroIsShownAndKeptAsOneSecond) {
  RecordingView view;
  TimeBase t = timeBaseOf(0, 120);
  t.show(view);
  EXPECT_EQ(t.period(), 1);
  EXPECT_EQ(view.period, 1);
  EXPECT_EQ(view.pointCount, "N=120");
  EXPECT_EQ(view.duration, "00:02:00");
}

struct LengthenCase {
  const char* name;
  bool running;
  int deltat, duree;
  bool halves;  // the store keeps every other point
  int newDeltat, newDuree;
};

void PrintTo(const LengthenCase& c, std::ostream* os) { *os << c.name; }

class Lengthen : public ::testing::TestWithParam<LengthenCase> {};

TEST_P(Lengthen, StepsOrDoublesTheDuration) {
  const LengthenCase& c = GetParam();
  TimeBase t = timeBaseOf(c.deltat, c.duree);
  EXPECT_EQ(t.lengthen(c.running), c.halves);
  EXPECT_EQ(t.period(), c.newDeltat);
  EXPECT_EQ(t.duration(), c.newDuree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lengthen,
    ::testing::Values(LengthenCase{"OutsideARunTheNextDuration", false, 1, 120, false, 1, 140},
                      LengthenCase{"DuringARunTwiceAsLong", true, 1, 600, false, 1, 1200},
                      LengthenCase{"PastTheMostPointsThePeriodDoubles", true, 1, 2048, true, 2, 4096},
                      LengthenCase{"PeriodZeroCountsAsOneSecond", true, 0, 2048, true, 2, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq::testing
