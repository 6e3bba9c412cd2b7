// When a titration takes its point after an addition: settled readings after
// the shortest wait, drifting ones at the longest wait, readings that are not
// numbers or come out of order left out.
#include "titration/DriftWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DueCase {
  const char* name;
  std::vector<double> values;  // one reading every 0.5 s from 0.5 s after the addition
  double earliest;             // the point is due first at a reading between these times (s)
  double latest;
  DriftWatch::Settings settings = {.threshold = 0.01, .shortestWait = 1, .longestWait = 10};
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

// Readings every 0.5 s: the time of the first reading after which the point is due.
double firstDue(DriftWatch& watch, const std::vector<double>& values) {
  watch.restart(100);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double t = 100 + 0.5 * static_cast<double>(i + 1);
    watch.add(t, values[i]);
    if (watch.pointDue(t)) return t - 100;
  }
  return INFINITY;
}

std::vector<double> series(std::size_t count, double (*value)(double t)) {
  std::vector<double> v;
  for (std::size_t i = 1; i <= count; ++i) v.push_back(value(0.5 * static_cast<double>(i)));
  return v;
}

class DriftWatchTest : public testing::TestWithParam<DueCase> {};

TEST_P(DriftWatchTest, TakesThePointWhenTheReadingSettles) {
  const DueCase& c = GetParam();
  DriftWatch watch(c.settings);
  const double due = firstDue(watch, c.values);
  EXPECT_GE(due, c.earliest);
  EXPECT_LE(due, c.latest);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DriftWatchTest,
    testing::Values(
        // Three readings are needed to measure the drift.
        DueCase{"steady", std::vector<double>(30, 7.0), 1.5, 1.5},
        // A reading that wobbles by one display step is settled.
        DueCase{"one_step_wobble", {7.00, 7.01, 7.00, 7.00, 7.01, 7.00, 7.01, 7.00}, 1.5, 1.5},
        // 0.05 per second never settles: the longest wait takes the point.
        DueCase{"steady_drift", series(30, [](double t) { return 7 + 0.05 * t; }), 10, 10},
        // A settling electrode: 0.5 pH falling away with a time constant of 1.5 s.
        DueCase{"settling", series(30, [](double t) { return 7 + 0.5 * std::exp(-t / 1.5); }), 5.5, 7.0},
        // Readings that are not numbers do not count.
        DueCase{"nan_readings", {7.0, kNaN, 7.0, kNaN, 7.0, 7.0}, 2.5, 2.5},
        DueCase{"never_a_number", std::vector<double>(30, kNaN), 10, 10},
        // The shortest wait holds even for a steady reading.
        DueCase{"shortest_wait", std::vector<double>(30, 7.0), 3, 3,
                {.threshold = 0.01, .shortestWait = 3, .longestWait = 10}},
        // A drift just above the threshold does not settle.
        DueCase{"just_above_the_threshold", series(30, [](double t) { return 7 + 0.0105 * t; }), 10, 10},
        DueCase{"longest_wait", series(30, [](double t) { return 7 + t; }), 5, 5,
                {.threshold = 0.01, .shortestWait = 1, .longestWait = 5}},
        // Only the last 2 s count: an early jump is forgotten.
        DueCase{"early_move_forgotten", {6.0, 6.5, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0}, 3.5, 3.5}),
    [](const testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

TEST(DriftWatchTest2, ReadingsBeforeTheAdditionOrOutOfOrderAreLeftOut) {
  DriftWatch watch({.threshold = 0.01, .shortestWait = 1, .longestWait = 10});
  watch.restart(10);
  for (double t : {7.0, 8.0, 9.0}) watch.add(t, 7.0);
  EXPECT_TRUE(std::isnan(watch.drift()));
  watch.add(11, 7.0);
  watch.add(12, 7.1);
  watch.add(11.5, 9.0);  // older than the latest: left out
  watch.add(13, 7.2);
  EXPECT_NEAR(watch.drift(), 0.1, 1e-12);
  // A new addition forgets everything.
  watch.restart(20);
  EXPECT_TRUE(std::isnan(watch.drift()));
  EXPECT_FALSE(watch.pointDue(20.5));
  EXPECT_TRUE(watch.pointDue(30));
}

}  // namespace
}  // namespace acq
