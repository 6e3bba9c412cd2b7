// The sample store: capacity of 2048 points, complete points only, undo and
// reset, the abscissa preset by mode, and the in-place halving.
#include "plot/SampleStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace acq {
namespace {

const double kNan = std::nan("");
constexpr double kUnwritten = -999;

// A store with `voies` channels in use and every entry marked as unwritten.
std::unique_ptr<SampleStore> makeStore(int voies) {
  auto store = std::make_unique<SampleStore>();
  store->NbreVoies = voies;
  store->mondeX.valeur.fill(kUnwritten);
  for (auto& monde : store->mondeY) monde.valeur.fill(kUnwritten);
  return store;
}

// Records point k with abscissa k and channel v at 100 v + k.
void recordPoints(SampleStore& store, int count) {
  for (int n = 0; n < count; ++n) {
    const auto k = store.NbrePoints;
    std::vector<double> values;
    for (int v = 0; v < store.NbreVoies; ++v) values.push_back(100.0 * v + k);
    ASSERT_TRUE(store.setAbscissa(k, k));
    ASSERT_TRUE(store.writePoint(values));
    store.commitPoint();
  }
}

TEST(SampleStoreCapacity, HoldsAtMost2048PointsAndSaysWhenFull) {
  auto store = makeStore(2);
  for (int k = 0; k < 2048; ++k) {
    const double values[] = {1.0 * k, -1.0 * k};
    ASSERT_TRUE(store->writePoint(values)) << k;
    ASSERT_EQ(store->commitPoint(), k == 2047) << k;
  }
  EXPECT_EQ(store->NbrePoints, 2048);
  EXPECT_TRUE(store->isFull());
  EXPECT_EQ(store->mondeY[1].valeur[2047], -2047);

  const double more[] = {1, 2};
  EXPECT_FALSE(store->writePoint(more));
  EXPECT_EQ(store->mondeY[0].valeur[2048], kUnwritten);
  EXPECT_TRUE(store->commitPoint());
  EXPECT_EQ(store->NbrePoints, 2048);
}

TEST(SampleStoreWrite, PointIsCountedOnlyWhenCommitted) {
  auto store = makeStore(3);
  recordPoints(*store, 2);
  const double values[] = {7, 8, 9};
  ASSERT_TRUE(store->writePoint(values));
  EXPECT_EQ(store->NbrePoints, 2);
  EXPECT_EQ(store->mondeY[2].valeur[2], 9);
  EXPECT_EQ(store->mondeY[3].valeur[2], kUnwritten) << "channels not in use stay untouched";
  EXPECT_FALSE(store->commitPoint());
  EXPECT_EQ(store->NbrePoints, 3);
}

TEST(SampleStoreWrite, PointWithoutChannelsHasOnlyItsAbscissa) {
  auto store = makeStore(0);
  ASSERT_TRUE(store->setAbscissa(0, 1.5));
  ASSERT_TRUE(store->writePoint({}));
  store->commitPoint();
  EXPECT_EQ(store->NbrePoints, 1);
  EXPECT_EQ(store->mondeX.valeur[0], 1.5);
}

struct RefusedCase {
  const char* name;
  int voies;
  std::vector<double> values;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedPoint : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPoint, WritesNothingAndCountsNothing) {
  const auto& c = GetParam();
  auto store = makeStore(c.voies);
  EXPECT_FALSE(store->writePoint(c.values));
  EXPECT_EQ(store->NbrePoints, 0);
  for (const auto& monde : store->mondeY) EXPECT_EQ(monde.valeur[0], kUnwritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPoint,
    ::testing::Values(RefusedCase{"NanFirstChannel", 2, {kNan, 1}},
                      RefusedCase{"NanLastChannel", 3, {1, 2, kNan}},
                      RefusedCase{"FewerValuesThanChannels", 3, {1, 2}},
                      RefusedCase{"MoreValuesThanChannels", 1, {1, 2}},
                      RefusedCase{"TooManyChannels", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      RefusedCase{"NegativeChannelCount", -1, {}}));

TEST(SampleStoreAbscissa, WritesOnlyInsideTheVector) {
  auto store = makeStore(1);
  EXPECT_TRUE(store->setAbscissa(2048, 4.5));
  EXPECT_EQ(store->mondeX.valeur[2048], 4.5);
  EXPECT_FALSE(store->setAbscissa(2049, 1));
}

struct PresetCase {
  const char* mode;
  double first, step;
  double at0, at1, at2048;
  friend void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.mode; }
};

class PresetAbscissa : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetAbscissa, FillsTheWholeVector) {
  const auto& c = GetParam();
  auto store = makeStore(1);
  store->presetAbscissa(c.first, c.step);
  EXPECT_DOUBLE_EQ(store->mondeX.valeur[0], c.at0);
  EXPECT_DOUBLE_EQ(store->mondeX.valeur[1], c.at1);
  EXPECT_DOUBLE_EQ(store->mondeX.valeur[2048], c.at2048);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PresetAbscissa,
    ::testing::Values(PresetCase{"TimeEveryHalfSecond", 0, 0.5, 0, 0.5, 1024},
                      PresetCase{"TimeEveryTenthOfASecond", 0, 0.1, 0, 0.1, 204.8},
                      PresetCase{"Increment", 0, 1, 0, 1, 2048},
                      PresetCase{"MasterPointNumber", 1, 1, 1, 2, 2049}));

TEST(SampleStoreUndo, RemovesTheLastPointUntilNoneIsLeft) {
  auto store = makeStore(1);
  EXPECT_FALSE(store->removeLastPoint());
  EXPECT_EQ(store->NbrePoints, 0);
  recordPoints(*store, 3);
  EXPECT_TRUE(store->removeLastPoint());
  EXPECT_EQ(store->NbrePoints, 2);
  recordPoints(*store, 1);
  EXPECT_EQ(store->NbrePoints, 3);
}

TEST(SampleStoreReset, ForgetsThePointsAndKeepsTheEntries) {
  auto store = makeStore(2);
  recordPoints(*store, 5);
  store->clear();
  EXPECT_EQ(store->NbrePoints, 0);
  EXPECT_EQ(store->mondeY[1].valeur[4], 104) << "vectors are not cleared";
  recordPoints(*store, 1);
  EXPECT_EQ(store->NbrePoints, 1);
}

struct HalveCase {
  int points;
  int remaining;
  friend void PrintTo(const HalveCase& c, std::ostream* os) { *os << c.points << " points"; }
};

class Halve : public ::testing::TestWithParam<HalveCase> {};

TEST_P(Halve, KeepsEveryOtherPointInEveryVector) {
  const auto& c = GetParam();
  auto store = makeStore(9);
  recordPoints(*store, c.points);
  store->halve();
  ASSERT_EQ(store->NbrePoints, c.remaining);
  for (int j = 0; j < c.remaining; ++j) {
    EXPECT_EQ(store->mondeX.valeur[j], 2 * j) << j;
    for (int v = 0; v < 9; ++v) ASSERT_EQ(store->mondeY[v].valeur[j], 100 * v + 2 * j) << v << ":" << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Halve,
                         ::testing::Values(HalveCase{0, 0}, HalveCase{1, 0}, HalveCase{2, 1},
                                           HalveCase{5, 2}, HalveCase{7, 3}, HalveCase{10, 5},
                                           HalveCase{2048, 1024}));

TEST(SampleStoreHalve, FullStoreTakesPointsAgainUpToCapacity) {
  auto store = makeStore(1);
  recordPoints(*store, 2048);
  store->halve();
  EXPECT_FALSE(store->isFull());
  recordPoints(*store, 1024);
  EXPECT_TRUE(store->isFull());
  EXPECT_EQ(store->mondeY[0].valeur[1023], 2046);
  EXPECT_EQ(store->mondeY[0].valeur[1024], 1024);
}

TEST(SampleStoreHalve, CountBeyondCapacityIsTakenAsFull) {
  auto store = makeStore(1);
  recordPoints(*store, 2048);
  store->NbrePoints = 60000;
  store->halve();
  EXPECT_EQ(store->NbrePoints, 1024);
  EXPECT_EQ(store->mondeY[0].valeur[1023], 2046);
}

}  // namespace
}  // namespace acq
