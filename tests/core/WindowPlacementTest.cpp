// The main window's size and place: the first start on screens of several
// sizes (1600 x 900 at scale factors 1, 1.5 and 2 included), a remembered
// place kept on the screen, and the settings it is kept in.
#include "acquisition/WindowPlacement.h"
#include "MapSettingsStore.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

struct FirstCase {
  const char* name;
  ScreenRect libre;  // the screen's free area (device-independent pixels)
  ScreenRect cadre;
  friend void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }
};

class FirstStart : public ::testing::TestWithParam<FirstCase> {};

TEST_P(FirstStart, FitsTheFreeAreaCentred) {
  const FirstCase& c = GetParam();
  const WindowPlacement p = WindowPlacement::premiereFois(c.libre);
  EXPECT_EQ(p.cadre, c.cadre);
  EXPECT_FALSE(p.maximisee);
  EXPECT_GE(p.cadre.x, c.libre.x);
  EXPECT_GE(p.cadre.y, c.libre.y);
  EXPECT_LE(p.cadre.x + p.cadre.width, c.libre.x + c.libre.width);
  EXPECT_LE(p.cadre.y + p.cadre.height, c.libre.y + c.libre.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstStart,
    ::testing::Values(
        // room for the design size: 1200 x 760, centred under a 28-pixel panel
        FirstCase{"Full_HD", {0, 28, 1920, 1052}, {360, 174, 1200, 760}},
        FirstCase{"Scale1_1600x900", {0, 0, 1600, 868}, {200, 54, 1200, 760}},
        // 1600 x 900 at 1.5 is 1066 x 600 for the program: 1012 x 552
        FirstCase{"Scale1_5_1600x900", {0, 0, 1066, 600}, {27, 24, 1012, 552}},
        // at 2: 800 x 450
        FirstCase{"Scale2_1600x900", {0, 0, 800, 450}, {20, 18, 760, 414}},
        FirstCase{"SecondScreenOnTheRight", {1920, 0, 1280, 1024}, {1960, 132, 1200, 760}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeptCase {
  const char* name;
  ScreenRect retenue;
  ScreenRect libre;
  ScreenRect cadre;
  friend void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }
};

class Remembered : public ::testing::TestWithParam<KeptCase> {};

TEST_P(Remembered, StaysWhereItWasOnTheScreen) {
  const KeptCase& c = GetParam();
  const WindowPlacement p = WindowPlacement::surEcran({c.retenue, true}, c.libre);
  EXPECT_EQ(p.cadre, c.cadre);
  EXPECT_TRUE(p.maximisee) << "kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Remembered,
    ::testing::Values(KeptCase{"OnTheScreen", {100, 50, 900, 600}, {0, 0, 1600, 868}, {100, 50, 900, 600}},
                      KeptCase{"ScreenGone", {2000, 300, 900, 600}, {0, 0, 1600, 868}, {700, 268, 900, 600}},
                      KeptCase{"ScreenSmaller", {0, 0, 1500, 850}, {0, 0, 1066, 600}, {0, 0, 1066, 600}},
                      KeptCase{"AboveTheTop", {-40, -300, 800, 500}, {0, 30, 1600, 838}, {0, 30, 800, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, IsKeptInTheSettings) {
  testing::MapSettingsStore store;
  EXPECT_FALSE(WindowPlacement::read(store).has_value()) << "first start";
  const WindowPlacement p{{120, 40, 1024, 700}, true};
  p.write(store);
  EXPECT_EQ(store.readString("Fenetre", "Largeur", ""), "1024");
  EXPECT_EQ(store.readString("Fenetre", "Maximisee", ""), "1");
  const auto lu = WindowPlacement::read(store);
  ASSERT_TRUE(lu.has_value());
  EXPECT_EQ(lu->cadre, p.cadre);
  EXPECT_TRUE(lu->maximisee);
  store.writeString("Fenetre", "Hauteur", "12");
  EXPECT_FALSE(WindowPlacement::read(store).has_value()) << "no window is 12 pixels high";
}

}  // namespace
}  // namespace acq
