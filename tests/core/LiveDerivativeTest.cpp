// The live derivative of a titration: slopes between successive points at
// their middle volume, the three-point average (the last one provisional),
// points left out, and the same curve built at once or point by point.
#include "titration/LiveDerivative.h"

#include "AcidBaseTitration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectPoints(const std::vector<LiveDerivative::Point>& got, const std::vector<LiveDerivative::Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].volume, want[i].volume, 1e-12) << "point " << i;
    EXPECT_NEAR(got[i].slope, want[i].slope, 1e-9) << "point " << i;
  }
}

TEST(LiveDerivativeTest, SlopesAndTheirThreePointAverage) {
  LiveDerivative d;
  d.add(0, 1);
  EXPECT_TRUE(d.slopes().empty());
  d.add(1, 2);
  d.add(2, 4);
  // The last average has only the slope before it.
  expectPoints(d.smoothed(), {{0.5, 1.5}, {1.5, 1.5}});
  d.add(4, 10);  // 3 per mL over 2 mL, its middle at 3 mL
  expectPoints(d.slopes(), {{0.5, 1}, {1.5, 2}, {3, 3}});
  expectPoints(d.smoothed(), {{0.5, 1.5}, {1.5, 2}, {3, 2.5}});
  // A titration of a base: the slopes are negative.
  d.add(5, 4);
  EXPECT_NEAR(d.slopes().back().slope, -6, 1e-12);
  EXPECT_NEAR(d.smoothed()[3].slope, -1.5, 1e-12);
}

TEST(LiveDerivativeTest, PointsWithoutASlopeAreLeftOut) {
  LiveDerivative d;
  d.add(0, 1);
  d.add(kNaN, 2);
  d.add(1, kNaN);
  d.add(0, 3);    // same volume
  d.add(-1, 3);   // going back
  d.add(1, 2);
  expectPoints(d.slopes(), {{0.5, 1}});
}

TEST(LiveDerivativeTest, PointByPointEqualsAllAtOnce) {
  const AcidBaseTitration beaker = AcidBaseTitration::acetic();
  std::vector<double> volumes;
  std::vector<double> readings;
  LiveDerivative live;
  // Every 0.5 mL, and every 0.02 mL from 9 to 11 mL.
  for (int step = 0; step <= 150; ++step) {
    const double v = step <= 18 ? 0.5 * step : step <= 118 ? 9 + 0.02 * (step - 18) : 11 + 0.25 * (step - 118);
    volumes.push_back(v);
    readings.push_back(beaker.ph(v));
    live.add(v, beaker.ph(v));
  }
  LiveDerivative atOnce;
  atOnce.add(42, 42);  // forgotten by assign
  atOnce.assign(volumes, readings);
  expectPoints(live.smoothed(), atOnce.smoothed());
  expectPoints(live.slopes(), atOnce.slopes());
  // The steepest smoothed slope lies at the equivalence.
  const auto steepest = std::max_element(live.smoothed().begin(), live.smoothed().end(),
                                         [](const auto& a, const auto& b) { return a.slope < b.slope; });
  EXPECT_NEAR(steepest->volume, 10, 0.02);
  atOnce.clear();
  EXPECT_TRUE(atOnce.smoothed().empty());
}

}  // namespace
}  // namespace acq
