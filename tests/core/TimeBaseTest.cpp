// The time base on its own: the schedule of a scan, the shortest period the
// devices allow, the polling interval each state asks for, a period of 0
// shown as 1 s, and the duration doubled during a run.
#include "RecordingView.h"
#include "acquisition/TimeBase.h"
#include "units/Durations.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace acq::testing {
namespace {

// A time base of whole seconds (a minimum of 0: no device).
TimeBase timeBaseOf(int deltat, int duree, int deltatMin = 1) {
  TimeBase t;
  t.setSettings({deltat * 1000, duree, deltatMin * 1000});
  return t;
}

TimeBase timeBaseMs(int deltatMs, int duree, int deltatMinMs) {
  TimeBase t;
  t.setSettings({deltatMs, duree, deltatMinMs});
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
  EXPECT_EQ(t.roundedTime(2.5), 2.0) << "whole seconds, halves to even";
  EXPECT_EQ(t.roundedTime(3.5), 4.0);
}

TEST(ScanSchedule, TenthsOfASecondBelowOneSecond) {
  const TimeBase t = timeBaseMs(100, 60, 100);
  for (std::size_t k : {0u, 1u, 3u, 7u, 10u, 599u, 600u}) {
    // The point's rounded time equals its scheduled time exactly, so that a
    // point due is never taken one cycle late.
    EXPECT_EQ(t.roundedTime(static_cast<double>(k) / 10.0 + 0.02), t.timeOfPoint(k)) << k;
    EXPECT_EQ(t.timeOfPoint(k), static_cast<double>(k) / 10.0) << k;
  }
  EXPECT_EQ(t.roundedTime(0.25), 0.2) << "tenths, halves to even";
  EXPECT_EQ(t.pointCount(), 600);
  EXPECT_EQ(t.pointCountText(), "N=600");
  EXPECT_EQ(t.scanInterval(true), 100);
}

struct MinimumCase {
  const char* name;
  int totalDelayMs;
  int minimumMs;       // the shortest period, tenths above the delays
  int wholeSecondsMs;  // the shortest period in whole seconds
};

void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class ShortestPeriod : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(ShortestPeriod, IsTheTenthsAboveTheDevicesDelays) {
  TimeBase t = timeBaseOf(1, 120);
  t.setMinimumForDelays(GetParam().totalDelayMs);
  EXPECT_EQ(t.minimumMs(), GetParam().minimumMs);
  EXPECT_EQ(t.settings().DeltatMinMs, GetParam().minimumMs);
  EXPECT_EQ(t.wholeSecondMinimum(), GetParam().wholeSecondsMs) << "delays div 1000 + 1, in seconds";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortestPeriod,
                         ::testing::Values(MinimumCase{"NoDelay", 0, 100, 1000},
                                           MinimumCase{"Simulated", 50, 100, 1000},
                                           MinimumCase{"QuarterSecond", 250, 300, 1000},
                                           MinimumCase{"JustUnderASecond", 999, 1000, 1000},
                                           MinimumCase{"OneSecond", 1000, 1100, 2000},
                                           MinimumCase{"NineDevices", 9 * 300, 2800, 3000},
                                           MinimumCase{"BeyondSixteenBits", 100'000'000, 65535 * 1000, 65535 * 1000}),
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
  EXPECT_EQ(t.periodMs(), 1000);
  EXPECT_EQ(view.periodMs, 1000);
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
  EXPECT_EQ(t.periodMs(), c.newDeltat * 1000);
  EXPECT_EQ(t.duration(), c.newDuree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lengthen,
    ::testing::Values(LengthenCase{"OutsideARunTheNextDuration", false, 1, 120, false, 1, 140},
                      LengthenCase{"DuringARunTwiceAsLong", true, 1, 600, false, 1, 1200},
                      LengthenCase{"PastTwoThousandPointsTheScanGoesOn", true, 1, 2048, false, 1, 4096},
                      LengthenCase{"PastTheStoreThePeriodDoubles", true, 1, 1 << 20, true, 2, 1 << 21},
                      LengthenCase{"PeriodZeroCountsAsOneSecond", true, 0, 1 << 20, true, 2, 1 << 21}),
    [](const auto& info) { return std::string(info.param.name); });


// The period chosen in the main window's field or the mode dialog's: one rule.
struct PeriodCase {
  int valeur;
  int deltatMin;
  int duree;
  int periode;
  friend void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << "spin " << c.valeur << " min " << c.deltatMin << " duration " << c.duree;
  }
};

class PeriodChosen : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodChosen, KeepsTheScanWithinItsBoundsAndTheDevicesMinimum) {
  const auto& c = GetParam();
  TimeBase t = timeBaseOf(1, c.duree, c.deltatMin);
  t.setPeriodMs(c.valeur * 1000);
  EXPECT_EQ(t.periodMs(), c.periode * 1000);
  EXPECT_EQ(t.duration(), c.duree) << "the period moves, never the duration";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodChosen,
    ::testing::Values(PeriodCase{1, 1, 120, 1}, PeriodCase{5, 1, 5000, 5},
                      // thousands of points: kept as chosen
                      PeriodCase{1, 1, 5000, 1}, PeriodCase{1, 1, 1 << 20, 1},
                      // past the store: the shortest period that fits it
                      PeriodCase{1, 1, (1 << 20) + 1, 2}, PeriodCase{1, 1, 5'000'000, 5},
                      // below the devices' minimum
                      PeriodCase{1, 3, 120, 3}, PeriodCase{90, 1, 6000, 60},
                      // too few points: duree div 8
                      PeriodCase{10, 1, 40, 5}, PeriodCase{60, 1, 400, 50},
                      // a duration under 8 s never gives a period of 0
                      PeriodCase{5, 1, 4, 1}, PeriodCase{60, 1, 0, 1},
                      // nor below the devices' minimum: fewer than 8 points then
                      PeriodCase{1, 3, 7, 3}, PeriodCase{3, 3, 20, 3}, PeriodCase{10, 2, 12, 2},
                      PeriodCase{3, 3, 16, 3},
                      // a period of 0 is the shortest
                      PeriodCase{0, 1, 120, 1}, PeriodCase{0, 2, 120, 2}));

enum class Step { None, Up, Down };

struct StepCase {
  int deltat;
  int duree;
  int deltatMin;
  Step step;
  int deltatApres;
  int dureeApres;
  friend void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.duree << " s at " << c.deltat << " s (min " << c.deltatMin << ") "
        << (c.step == Step::Up ? "up" : c.step == Step::Down ? "down" : "no step");
  }
};

class DurationStep : public ::testing::TestWithParam<StepCase> {};

// The duration buttons outside a run (both windows), or the time base adjusted.
TEST_P(DurationStep, StaysWithinTheBounds) {
  const auto& c = GetParam();
  TimeBase t = timeBaseOf(c.deltat, c.duree, c.deltatMin);
  if (c.step == Step::Up) t.lengthen(false);
  if (c.step == Step::Down) t.shorten();
  if (c.step == Step::None) t.adjust();
  EXPECT_EQ(t.periodMs(), c.deltatApres * 1000);
  EXPECT_EQ(t.duration(), c.dureeApres);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationStep,
    ::testing::Values(StepCase{1, 120, 1, Step::Up, 1, 140}, StepCase{1, 0, 1, Step::Up, 1, 10},
                      StepCase{1, 230, 1, Step::Up, 1, 240},
                      // an hour down: 50 min, 3000 points at 1 s
                      StepCase{1, 3600, 1, Step::Down, 1, 3000},
                      StepCase{1, 2100, 1, Step::Up, 1, 3000}, StepCase{1, 60, 1, Step::Down, 1, 50},
                      StepCase{1, 15, 1, Step::Down, 1, 10}, StepCase{1, 10, 1, Step::Down, 1, 10},
                      // the period cannot fall below the devices' minimum: 8 periods
                      StepCase{3, 20, 3, Step::Down, 3, 24},
                      // too few points: the period comes down first
                      StepCase{10, 60, 1, Step::Down, 6, 50},
                      // past the store's points the period goes up a second at a time
                      StepCase{1, 306 * 3600, 1, Step::None, 2, 306 * 3600},
                      // at 60 s the duration is cut to what the store holds
                      StepCase{60, 70'000'000, 1, Step::None, 60, 60 << 20},
                      // a period of 0 or a minimum of 0 are taken as 1 s
                      StepCase{0, 5, 0, Step::None, 1, 10}, StepCase{2, 10, 0, Step::Down, 1, 10}));


// Periods below a second, where the devices allow them: the same rules on
// tenths; a scan of whole seconds never moves below a second by itself.
struct TenthsCase {
  const char* name;
  int minimumMs;
  int duree;
  int choisiMs;  // the period chosen; 0: the time base adjusted instead
  int periodeMs;
  int dureeApres;
};

void PrintTo(const TenthsCase& c, std::ostream* os) { *os << c.name; }

class TenthsOfASecond : public ::testing::TestWithParam<TenthsCase> {};

TEST_P(TenthsOfASecond, FollowTheSameRules) {
  const TenthsCase& c = GetParam();
  TimeBase t = timeBaseMs(c.choisiMs == 0 ? 1000 : 2000, c.duree, c.minimumMs);
  if (c.choisiMs == 0)
    t.adjust();
  else
    t.setPeriodMs(c.choisiMs);
  EXPECT_EQ(t.periodMs(), c.periodeMs);
  EXPECT_EQ(t.duration(), c.dureeApres);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TenthsOfASecond,
    ::testing::Values(TenthsCase{"ATenthForASimulatedInstrument", 100, 60, 100, 100, 60},
                      TenthsCase{"HalfASecond", 100, 120, 500, 500, 120},
                      TenthsCase{"RaisedToWhatTheDevicesAllow", 300, 120, 100, 300, 120},
                      TenthsCase{"NeverBelowATenth", 100, 120, 20, 100, 120},
                      TenthsCase{"OnTheTenths", 100, 120, 250, 300, 120},
                      TenthsCase{"BetweenSecondsToTheNextSecond", 100, 120, 1500, 2000, 120},
                      TenthsCase{"SlowDevicesKeepWholeSeconds", 1100, 120, 500, 2000, 120},
                      TenthsCase{"FewPointsComeDownInTenths", 100, 2, 500, 200, 2},
                      TenthsCase{"AWholeSecondScanStaysInSeconds", 100, 4, 2000, 1000, 4},
                      TenthsCase{"AdjustingKeepsWholeSeconds", 100, 5, 0, 1000, 10},
                      TenthsCase{"PastTheStoreAtATenth", 100, 200'000, 100, 200, 200'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TenthsOfASecond, PollDuringTheScanAtTheirPeriodAndEverySecondOutsideIt) {
  const TimeBase t = timeBaseMs(200, 60, 200);
  EXPECT_EQ(t.pollingInterval(eaEnCours, maTemps), 200);
  EXPECT_EQ(t.pollingInterval(eaAttente, maTemps), 1000);
  EXPECT_EQ(t.pollingInterval(eaEnCours, maBuretteRS232), 1000) << "a titration keeps its pace";
  EXPECT_EQ(t.scanInterval(false), 1000);
}

struct PeriodTextCase {
  const char* texte;
  std::optional<int> ms;
};

TEST(PeriodText, ReadsWholeSecondsAndTenthsOnly) {
  for (const PeriodTextCase& c : {PeriodTextCase{"2", 2000}, PeriodTextCase{"60", 60000}, PeriodTextCase{"0.5", 500},
                                  PeriodTextCase{"0,1", 100}, PeriodTextCase{".3", 300}, PeriodTextCase{" 1 ", 1000},
                                  PeriodTextCase{"2.0", 2000}, PeriodTextCase{"0.50", 500}, PeriodTextCase{"1.5", {}},
                                  PeriodTextCase{"0.05", {}}, PeriodTextCase{"0", {}}, PeriodTextCase{"61", {}},
                                  PeriodTextCase{"-1", {}}, PeriodTextCase{"abc", {}}, PeriodTextCase{"", {}},
                                  PeriodTextCase{"1.2.3", {}}, PeriodTextCase{"100", {}}})
    EXPECT_EQ(periodFromText(c.texte), c.ms) << "'" << c.texte << "'";
  EXPECT_EQ(periodText(2000), "2");
  EXPECT_EQ(periodText(500), "0.5");
  EXPECT_EQ(periodText(500, ','), "0,5");
}

}  // namespace
}  // namespace acq::testing
