// The least-squares line of the stability test: slope and intercept from the
// first n points only, and a flat series that leaves the intercept alone.
#include "units/TStatistiqueDeuxVar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace acq {
namespace {

// A vector with `values` first and a far-off value everywhere else, so that
// reading beyond n shows in the result.
vecteur make(std::initializer_list<double> values) {
  vecteur v;
  v.fill(1e6);
  std::size_t i = 0;
  for (const double x : values) v[i++] = x;
  return v;
}

struct FitCase {
  const char* name;
  vecteur x, y;
  int n;
  double pente, y0;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class LineFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LineFit, GivesTheLeastSquaresLine) {
  const auto& c = GetParam();
  TStatistiqueDeuxVar stat;
  stat.Init(c.x, c.y, c.n);
  EXPECT_NEAR(stat.penteY, c.pente, 1e-12);
  EXPECT_NEAR(stat.Y0, c.y0, 1e-12);
}

const vecteur kIndex = make({0, 1, 2, 3, 4, 5});

INSTANTIATE_TEST_SUITE_P(
    Cases, LineFit,
    ::testing::Values(
        FitCase{"identity", kIndex, make({0, 1, 2, 3, 4, 5}), 6, 1, 0},
        FitCase{"falling", kIndex, make({10, 7, 4, 1, -2, -5}), 6, -3, 10},
        FitCase{"scattered", kIndex, make({1, 3, 2, 5, 4, 6}), 6, 15.5 / 17.5,
                3.5 - 2.5 * 15.5 / 17.5},
        FitCase{"drifting pH", kIndex, make({7.01, 7.02, 7.02, 7.03, 7.05, 7.05}), 6,
                0.15 / 17.5, 7.03 - 2.5 * 0.15 / 17.5},
        FitCase{"uneven x", make({0.5, 1, 2, 4}), make({1, 2, 4, 8}), 4, 2, 0},
        FitCase{"two points", make({1, 3}), make({3, 7}), 2, 2, 1},
        FitCase{"first points only", kIndex, make({0, 2, 4, 6, 8, 10}), 3, 2, 0}));

TEST(LineFitFlat, EqualValuesGiveNoSlopeAndKeepTheIntercept) {
  TStatistiqueDeuxVar stat;
  stat.Init(kIndex, make({1, 3, 5, 7, 9, 11}), 6);
  ASSERT_NEAR(stat.penteY, 2, 1e-12);
  ASSERT_NEAR(stat.Y0, 1, 1e-12);
  stat.Init(kIndex, make({7, 7, 7, 7, 7, 7}), 6);
  EXPECT_EQ(stat.penteY, 0);
  EXPECT_NEAR(stat.Y0, 1, 1e-12);
}

TEST(LineFitFlat, FreshObjectOnFlatValues) {
  TStatistiqueDeuxVar stat;
  stat.Init(kIndex, make({7, 7, 7, 7, 7, 7}), 6);
  EXPECT_EQ(stat.penteY, 0);
  EXPECT_EQ(stat.Y0, 0);
}

TEST(LineFitCount, ACountBeyondTheVectorsIsCappedAtTheirSize) {
  vecteur x, y;
  x.fill(1e6);  // entries never written, beyond the block held, read far off
  y.fill(-1e6);
  for (std::size_t i = 0; i < vecteur::kBloc; ++i) {
    x[i] = static_cast<double>(i);
    y[i] = 0.5 * static_cast<double>(i) + 2;
  }
  TStatistiqueDeuxVar stat;
  stat.Init(x, y, 100000);
  EXPECT_NEAR(stat.penteY, 0.5, 1e-9);
  EXPECT_NEAR(stat.Y0, 2, 1e-6);
}

}  // namespace
}  // namespace acq
