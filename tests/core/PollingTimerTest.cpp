// The polling timer: a new interval applies at once to a running timer, a
// stopped one stays stopped, and a run's ticks count from its start.
#include "VirtualTime.h"
#include "acquisition/PollingTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace acq::testing {
namespace {

class Polling : public ::testing::Test {
 protected:
  Polling() {
    timer.setOnTick([this] { ticks.push_back(loop.nowMs()); });
  }
  VirtualLoop loop;
  PollingTimer timer{loop};
  std::vector<std::uint64_t> ticks;
};

TEST_F(Polling, StartsStoppedAtFiveSeconds) {
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.interval(), 5000);
  loop.runFor(20000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(Polling, ANewIntervalCountsFromNowWhileRunning) {
  timer.setInterval(1000);
  timer.setRunning(true);
  loop.runFor(700);
  timer.setInterval(500);
  loop.runFor(1100);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1200, 1700}));
}

TEST_F(Polling, TheSameIntervalLeavesTheTicksWhereTheyWere) {
  timer.setInterval(1000);
  timer.setRunning(true);
  loop.runFor(700);
  timer.setInterval(1000);
  loop.runFor(400);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1000}));
}

TEST_F(Polling, ANewIntervalDoesNotStartAStoppedTimer) {
  timer.setInterval(1000);
  EXPECT_FALSE(timer.running());
  loop.runFor(3000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(Polling, RestartCountsTheTicksFromNowOnlyWhenRunning) {
  timer.setInterval(1000);
  timer.restart();
  EXPECT_FALSE(timer.running()) << "a stopped timer stays stopped";
  timer.setRunning(true);
  loop.runFor(600);
  timer.restart();
  loop.runFor(1500);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1600}));
}

}  // namespace
}  // namespace acq::testing
