// The sample store: its capacity and its memory growing with the points,
// complete points only, undo and reset, the abscissa preset by mode, and the
// in-place halving.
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

constexpr indiceVecteur kMax = SampleStore::maxPoints;

TEST(SampleStoreCapacity, HoldsAMillionPointsAndSaysWhenFull) {
  ASSERT_GE(kMax, 1000000);
  auto store = makeStore(2);
  for (indiceVecteur k = 0; k < kMax; ++k) {
    const double values[] = {1.0 * k, -1.0 * k};
    ASSERT_TRUE(store->writePoint(values)) << k;
    ASSERT_EQ(store->commitPoint(), k == kMax - 1) << k;
  }
  EXPECT_EQ(store->NbrePoints, kMax);
  EXPECT_TRUE(store->isFull());
  EXPECT_EQ(store->mondeY[1].valeur[2047], -2047);
  EXPECT_EQ(store->mondeY[1].valeur[kMax - 1], -(kMax - 1.0));

  const double more[] = {1, 2};
  EXPECT_FALSE(store->writePoint(more));
  EXPECT_EQ(store->mondeY[0].valeur[kMax], kUnwritten);
  EXPECT_TRUE(store->commitPoint());
  EXPECT_EQ(store->NbrePoints, kMax);
}

// Memory follows the points: the channels in use and the abscissa hold one
// block more than their points need at most; the others hold nothing.
struct MemoryCase {
  const char* name;
  int voies;
  indiceVecteur points;
  friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

class SampleStoreMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(SampleStoreMemory, GrowsWithThePointsOfTheChannelsInUse) {
  const auto& c = GetParam();
  auto store = std::make_unique<SampleStore>();
  store->NbreVoies = c.voies;
  const std::vector<double> values(static_cast<std::size_t>(c.voies), 1.5);
  for (indiceVecteur k = 0; k < c.points; ++k) {
    ASSERT_TRUE(store->setAbscissa(static_cast<std::size_t>(k), k));
    ASSERT_TRUE(store->writePoint(values));
    store->commitPoint();
  }
  const std::size_t vectors = static_cast<std::size_t>(c.voies) + 1;
  const std::size_t needed = vectors * static_cast<std::size_t>(c.points) * sizeof(double);
  EXPECT_GE(store->bytes(), needed);
  EXPECT_LE(store->bytes(), needed + vectors * vecteur::kBloc * sizeof(double));
  EXPECT_EQ(store->mondeY[8].valeur.size(), c.voies == 9 ? store->mondeY[0].valeur.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleStoreMemory,
                         ::testing::Values(MemoryCase{"Empty", 2, 0}, MemoryCase{"OnePoint", 1, 1},
                                           MemoryCase{"ABlockExactly", 3, vecteur::kBloc},
                                           MemoryCase{"PastABlock", 3, vecteur::kBloc + 1},
                                           MemoryCase{"NineChannels", 9, 300000}));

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
  EXPECT_TRUE(store->setAbscissa(kMax, 4.5));
  EXPECT_EQ(store->mondeX.valeur[kMax], 4.5);
  EXPECT_FALSE(store->setAbscissa(kMax + 1u, 1));
  EXPECT_EQ(store->mondeX.valeur[kMax + 1u], kUnwritten);
}

struct PresetCase {
  const char* mode;
  double first, step;
  double at0, at1, at2048, atMax;
  friend void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.mode; }
};

class PresetAbscissa : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetAbscissa, FillsTheWholeVector) {
  const auto& c = GetParam();
  auto store = makeStore(1);
  store->presetAbscissa(c.first, c.step);
  const vecteur& x = store->mondeX.valeur;  // read without writing
  EXPECT_DOUBLE_EQ(x[0], c.at0);
  EXPECT_DOUBLE_EQ(x[1], c.at1);
  EXPECT_DOUBLE_EQ(x[2048], c.at2048);
  EXPECT_DOUBLE_EQ(x[kMax], c.atMax);
  EXPECT_EQ(store->bytes(), 0u) << "a preset allocates nothing";
  // A point written later keeps the preset of the entries around it.
  ASSERT_TRUE(store->writePoint(std::vector<double>{1.0}));
  store->commitPoint();
  EXPECT_DOUBLE_EQ(x[1], c.at1);
}

TEST(SampleStoreLimit, ASmallerStoreIsFullAtItsLimit) {
  SampleStore store(3);
  store.NbreVoies = 1;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(store.writePoint(std::vector<double>{1.0 * k}));
    EXPECT_EQ(store.commitPoint(), k == 2);
  }
  EXPECT_FALSE(store.writePoint(std::vector<double>{9.0}));
  EXPECT_TRUE(store.setAbscissa(3, 1)) << "the keyboard's next abscissa";
  EXPECT_FALSE(store.setAbscissa(4, 1));
  store.NbrePoints = 40;
  store.halve();
  EXPECT_EQ(store.NbrePoints, 1);
}

TEST(PresetAbscissa, AppliesToEntriesAlreadyWritten) {
  auto store = makeStore(1);
  recordPoints(*store, 3);
  store->presetAbscissa(0, 2);
  EXPECT_EQ(store->mondeX.valeur[2], 4);
  EXPECT_EQ(store->mondeX.valeur[vecteur::kBloc], 2.0 * vecteur::kBloc);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PresetAbscissa,
    ::testing::Values(PresetCase{"TimeEveryHalfSecond", 0, 0.5, 0, 0.5, 1024, kMax * 0.5},
                      PresetCase{"TimeEveryTenthOfASecond", 0, 0.1, 0, 0.1, 204.8, kMax * 0.1},
                      PresetCase{"Increment", 0, 1, 0, 1, 2048, kMax},
                      PresetCase{"MasterPointNumber", 1, 1, 1, 2, 2049, kMax + 1.0}));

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
                                           HalveCase{2048, 1024}, HalveCase{9001, 4500}));

TEST(SampleStoreHalve, FullStoreTakesPointsAgainUpToCapacity) {
  auto store = makeStore(1);
  recordPoints(*store, kMax);
  store->halve();
  EXPECT_FALSE(store->isFull());
  recordPoints(*store, kMax / 2);
  EXPECT_TRUE(store->isFull());
  EXPECT_EQ(store->mondeY[0].valeur[kMax / 2 - 1], kMax - 2);
  EXPECT_EQ(store->mondeY[0].valeur[kMax / 2], kMax / 2);
}

struct OddCountCase {
  const char* name;
  indiceVecteur count;
  indiceVecteur remaining;
  double at1023;  // channel 0's entry 1023 afterwards
  friend void PrintTo(const OddCountCase& c, std::ostream* os) { *os << c.name; }
};

class SampleStoreHalveCount : public ::testing::TestWithParam<OddCountCase> {};

TEST_P(SampleStoreHalveCount, ACountOutsideTheStoreReadsNoEntryBeyondIt) {
  auto store = makeStore(1);
  recordPoints(*store, 2048);
  store->NbrePoints = GetParam().count;
  store->halve();
  EXPECT_EQ(store->NbrePoints, GetParam().remaining);
  EXPECT_EQ(store->mondeY[0].valeur[1023], GetParam().at1023);
  EXPECT_LE(store->mondeY[0].valeur.size(), static_cast<std::size_t>(SampleStore::capacity) + vecteur::kBloc);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleStoreHalveCount,
                         ::testing::Values(OddCountCase{"BeyondCapacityIsFull", kMax + 60000, kMax / 2, 2046},
                                           OddCountCase{"Negative", -5, 0, 1023}));

}  // namespace
}  // namespace acq
