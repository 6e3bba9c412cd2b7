// The "Multimètre" tiles: the grid for one to nine channels, a value label
// taken apart, and the channels left without a fresh value by a silent one.
#include "acquisition/MultimeterLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

struct GridCase {
  int n, width, height;
  int columns, rows;
  friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.n << " in " << c.width << "x" << c.height; }
};

class Grid : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grid, GivesTheLargestDigits) {
  const GridCase& c = GetParam();
  const TileGrid g = multimeterGrid(c.n, c.width, c.height);
  EXPECT_EQ(g.columns, c.columns);
  EXPECT_EQ(g.rows, c.rows);
  EXPECT_GE(g.columns * g.rows, std::clamp(c.n, 1, 9)) << "every channel has a tile";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Grid,
    ::testing::Values(GridCase{1, 1000, 600, 1, 1}, GridCase{2, 1000, 600, 1, 2}, GridCase{2, 1800, 300, 2, 1},
                      GridCase{3, 1000, 600, 1, 3}, GridCase{4, 1000, 600, 2, 2}, GridCase{9, 1000, 600, 3, 3},
                      GridCase{9, 1600, 400, 3, 3}, GridCase{0, 800, 600, 1, 1}, GridCase{12, 800, 600, 2, 5},
                      // an area not yet laid out
                      GridCase{2, 0, 0, 1, 2}));

struct SplitCase {
  const char* label;
  const char* symbole;
  const char* valeur;
  const char* unite;
};

TEST(SplitValueLabel, GivesTheNumberAndItsUnit) {
  for (const SplitCase& c : {SplitCase{"pH=4.01 ", "pH", "4.01", ""}, SplitCase{"σ=1.41 mS/cm", "σ", "1.41", "mS/cm"},
                             SplitCase{"A=0.512 ", "A", "0.512", ""}, SplitCase{"pH=?", "pH", "?", ""},
                             SplitCase{"θ=-12.5 °C", "θ", "-12.5", "°C"}, SplitCase{"", "pH", "", ""},
                             SplitCase{"m=12.5 g", "V", "m=12.5", "g"}}) {
    const TileValue v = splitValueLabel(c.label, c.symbole);
    EXPECT_EQ(v.valeur, c.valeur) << c.label;
    EXPECT_EQ(v.unite, c.unite) << c.label;
  }
}

TEST(Silence, MarksTheSilentChannelAndTheOnesThatDidNotAnswer) {
  using E = EtatVoie;
  std::array<E, 9> etats{};
  etats.fill(E::aJour);
  // Channel 1 silent; channel 2 waits behind it on its port; channels 0 and 3
  // (other ports, asked side by side) answered.
  marqueSilence(etats, 4, 1, {true, false, false, true});
  EXPECT_EQ(etats[0], E::aJour) << "answered on another port";
  EXPECT_EQ(etats[1], E::muette);
  EXPECT_EQ(etats[2], E::ancienne) << "not asked: behind the silent one on its port";
  EXPECT_EQ(etats[3], E::aJour) << "answered on another port, after the silent one";
  EXPECT_EQ(etats[4], E::aJour) << "not a channel in use";

  marqueSilence(etats, 4, 0, {false, false, true, true});  // the next cycle stops at the first channel
  EXPECT_EQ(etats[0], E::muette);
  EXPECT_EQ(etats[1], E::muette) << "not asked again: still known as silent";
  EXPECT_EQ(etats[3], E::aJour);
  marqueSilence(etats, 4, 7, {});  // out of range: nothing
  marqueSilence(etats, 4, -1, {});
  EXPECT_EQ(etats[2], E::ancienne);
  EXPECT_EQ(etats[3], E::aJour);
}

}  // namespace
}  // namespace acq
