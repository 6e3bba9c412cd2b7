// One plot axis: range ordering, tick layout and labels with both decimal
// separators, axis titles with unit prefixes, screen mapping, automatic zoom.
#include "plot/Tmonde.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace acq {
namespace {

const double kNan = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

bool sameValue(double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); }

TEST(TmondeCreate, StartsWithRangeZeroToOneAndNoCursor) {
  const Tmonde monde;
  EXPECT_EQ(monde.mini, 0);
  EXPECT_EQ(monde.maxi, 1);
  EXPECT_EQ(monde.a, 1);
  EXPECT_EQ(monde.b, 0);
  EXPECT_EQ(monde.PosCurseur, -1);
  EXPECT_TRUE(monde.Nom.empty() && monde.Unite.empty() && monde.Signif.empty());
  for (double v : monde.valeur) ASSERT_EQ(v, 0);
  EXPECT_EQ(monde.deltaAxe, 0);
  EXPECT_EQ(monde.exposant, 0);
  EXPECT_EQ(monde.pointDebut, 0);
  EXPECT_EQ(monde.NbreChiffres, 0);
  EXPECT_FALSE(monde.axeDateTime);
}

struct MinMaxCase {
  double min, max;
  double mini, maxi;
  friend void PrintTo(const MinMaxCase& c, std::ostream* os) {
    *os << c.min << "," << c.max;
  }
};

class SetMinMax : public ::testing::TestWithParam<MinMaxCase> {};

TEST_P(SetMinMax, StoresAnOrderedRangeWithAWidth) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.SetMinMax(c.min, c.max);
  EXPECT_EQ(monde.mini, c.mini);
  EXPECT_EQ(monde.maxi, c.maxi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetMinMax,
    ::testing::Values(MinMaxCase{5, 2, 2, 5}, MinMaxCase{2, 5, 2, 5}, MinMaxCase{3, 3, 3, 6},
                      MinMaxCase{-2, 4, -2, 4}, MinMaxCase{4, -2, -2, 4},
                      // equal negative bounds: doubling gives the lower bound
                      MinMaxCase{-3, -3, -6, -3},
                      // both at zero: the range 0 to 1
                      MinMaxCase{0, 0, 0, 1}));

struct LayoutCase {
  double mini, maxi;
  const char* unite;
  double deltaAxe, pointDebut, exposant;
  int chiffres;
  bool dateTime;
  int tick;           // label of tick number `tick` from pointDebut, divided by exposant
  const char* label;  // with "."; "," is checked by substitution
  friend void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.mini << " .. " << c.maxi << " " << c.unite;
  }
};

class TickLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TickLayout, ComputesStepFirstTickDigitsAndLabels) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.mini = c.mini;
  monde.maxi = c.maxi;
  monde.Unite = c.unite;
  monde.setDelta();
  EXPECT_DOUBLE_EQ(monde.deltaAxe, c.deltaAxe);
  EXPECT_DOUBLE_EQ(monde.pointDebut, c.pointDebut);
  EXPECT_DOUBLE_EQ(monde.exposant, c.exposant);
  EXPECT_EQ(monde.NbreChiffres, c.chiffres);
  EXPECT_EQ(monde.axeDateTime, c.dateTime);
  EXPECT_TRUE(sameValue(monde.mini, c.mini)) << "setDelta leaves the range alone";
  EXPECT_TRUE(sameValue(monde.maxi, c.maxi));

  const double tick = (monde.pointDebut + c.tick * monde.deltaAxe) / monde.exposant;
  {
    ScopedFormatSettings point('.');
    EXPECT_EQ(monde.FormatAxe(tick), c.label);
  }
  std::string comma = c.label;
  for (auto& ch : comma)
    if (ch == '.') ch = ',';
  ScopedFormatSettings decimalComma(',');
  EXPECT_EQ(monde.FormatAxe(tick), comma);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickLayout,
    ::testing::Values(
        LayoutCase{0, 120, "s", 20, 0, 1, 3, false, 3, "60"},
        LayoutCase{0, 1200, "s", 200, 0, 1000, 3, true, 1, "0.2"},
        LayoutCase{0, 900, "s", 100, 0, 1, 3, false, 2, "200"},
        LayoutCase{-1000, 0, "s", 200, -1000, 1000, 3, true, 1, "-0.8"},
        LayoutCase{0, 1200, "mL", 200, 0, 1000, 3, false, 3, "0.6"},
        LayoutCase{0, 14, "", 2, 0, 1, 3, false, 3, "6"},
        LayoutCase{-0.5, 0.5, "", 0.2, -0.4, 1, 3, false, 0, "-0.4"},
        LayoutCase{1000, 1001, "", 0.2, 1000, 1, 4, false, 1, "1000"},
        LayoutCase{100, 102, "", 0.5, 100, 1, 4, false, 1, "100.5"},
        LayoutCase{2.5, 7.3, "", 0.5, 2.5, 1, 3, false, 0, "2.5"},
        LayoutCase{0, 2, "", 0.5, 0, 1, 3, false, 3, "1.5"},
        LayoutCase{1, 1.5, "", 0.1, 1, 0.001, 4, false, 1, "1100"},
        // 4.6 - 3.6 is a hair under 1: still one unit, not thousandths
        LayoutCase{3.6, 4.6, "", 0.1, 3.6, 1, 3, false, 1, "3.7"},
        LayoutCase{0, 0.01, "mol/L", 0.002, 0, 0.001, 3, false, 1, "2"},
        LayoutCase{0, 1e-6, "A", 0.2e-6, 0, 1e-6, 3, false, 1, "0.2"},
        LayoutCase{0, 5e6, "", 1e6, 0, 1e6, 3, false, 1, "1"},
        // ranges without a width, as direct writes can leave them
        LayoutCase{0, 0, "", 0.2, 0, 1, 3, false, 1, "0.2"},
        LayoutCase{5, 2, "", 0.5, 2, 1, 3, false, 1, "2.5"},
        LayoutCase{5, 5, "", 1, 5, 1, 3, false, 1, "6"},
        LayoutCase{kNan, 1, "", 0.2, 0, 1, 3, false, 1, "0.2"},
        LayoutCase{0, kInf, "", 0.2, 0, 1, 3, false, 1, "0.2"}));

TEST(FormatAxe, WritesNbreChiffresDigitsWithoutExponentPadding) {
  Tmonde monde;
  monde.NbreChiffres = 3;
  ScopedFormatSettings decimalComma(',');
  EXPECT_EQ(monde.FormatAxe(0.125), "0,125");
  EXPECT_EQ(monde.FormatAxe(1234.5), "1,23E3");
  EXPECT_EQ(monde.FormatAxe(0.2 + 0.4), "0,6");
  monde.NbreChiffres = 4;
  EXPECT_EQ(monde.FormatAxe(1234.5), "1235");
}

struct TitleCase {
  const char* nom;
  const char* unite;
  double exposant;
  const char* title;
  friend void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.nom << "(" << c.unite << ") " << c.exposant;
  }
};

class NomAxe : public ::testing::TestWithParam<TitleCase> {};

TEST_P(NomAxe, PutsThePrefixOfTheExponentOnTheUnit) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.Nom = c.nom;
  monde.Unite = c.unite;
  EXPECT_EQ(monde.NomAxe(c.exposant), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NomAxe,
    ::testing::Values(
        TitleCase{"V", "mL", 1, "V(mL)"}, TitleCase{"V", "mL", 1000, "V(L)"},
        TitleCase{"U", "V", 0.001, "U(mV)"}, TitleCase{"pH", "", 1000, "pH"},
        TitleCase{"pH", "", 1e-30, "pH"}, TitleCase{"t", "s", 1, "t(s)"},
        TitleCase{"t", "s", 1000, "t(ks)"}, TitleCase{"m", "g", 1e6, "m(Mg)"},
        TitleCase{"m", "kg", 0.001, "m(g)"}, TitleCase{"P", "MPa", 0.001, "P(kPa)"},
        TitleCase{"s", "\u00B5S/cm", 1000, "s(mS/cm)"},
        TitleCase{"s", "\u00B5S/cm", 1, "s(\u00B5S/cm)"},
        TitleCase{"s", "mS/cm", 1e-6, "s(nS/cm)"},
        // beyond nano and mega: the SI prefixes, then the power of ten
        TitleCase{"U", "V", 1e-12, "U(pV)"}, TitleCase{"V", "mL", 1e-9, "V(pL)"},
        TitleCase{"E", "kJ", 1e9, "E(TJ)"}, TitleCase{"x", "V", 1e27, "x(1E27 V)"},
        TitleCase{"x", "mV", 1e-24, "x(1E-27 V)"},
        // mole, minute and one-letter units are not prefixed units
        TitleCase{"c", "mol/L", 0.001, "c(mmol/L)"}, TitleCase{"n", "mol", 1000, "n(kmol)"},
        TitleCase{"c", "mmol/L", 0.001, "c(\u00B5mol/L)"}, TitleCase{"t", "min", 1, "t(min)"},
        TitleCase{"c", "M", 0.001, "c(mM)"}, TitleCase{"d", "m", 1000, "d(km)"},
        TitleCase{"d", "m", 1, "d(m)"},
        // an exponent that is not a positive number counts as 1
        TitleCase{"V", "mL", 0, "V(mL)"}, TitleCase{"V", "L", -1000, "V(L)"},
        TitleCase{"V", "L", kNan, "V(L)"}));

struct PosCase {
  double a, b, xr;
  std::int32_t pos;
  friend void PrintTo(const PosCase& c, std::ostream* os) {
    *os << c.a << "*" << c.xr << "+" << c.b;
  }
};

class PosWindow : public ::testing::TestWithParam<PosCase> {};

TEST_P(PosWindow, MapsValuesToRoundedPixels) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.a = c.a;
  monde.b = c.b;
  EXPECT_EQ(monde.PosWindow(c.xr), c.pos);
}

constexpr std::int32_t kMaxPos = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinPos = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, PosWindow,
    ::testing::Values(PosCase{2, 10, 3, 16}, PosCase{-100, 400, 1.5, 250},
                      PosCase{-100, 400, 5, -100}, PosCase{1, 0, 0.49, 0},
                      // halves go to the even neighbour
                      PosCase{1, 0, 2.5, 2}, PosCase{1, 0, 3.5, 4}, PosCase{1, 0, -2.5, -2},
                      PosCase{1, 0.5, 1, 2}, PosCase{1, 0, 0.5, 0},
                      // no position for NaN; far values stop at the ends of the type
                      PosCase{1, 0, kNan, -1}, PosCase{kInf, 0, 0, -1},
                      PosCase{1, 0, 1e12, kMaxPos}, PosCase{1, 0, -kInf, kMinPos},
                      PosCase{-1, 0, kInf, kMinPos}));

struct ZoomCase {
  const char* name;
  std::vector<double> samples;
  int nbre;
  double mini, maxi;
  double min, max;
  friend void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
};

class ChercheMinmax : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ChercheMinmax, NarrowsTheRangeToTheDataWithAMargin) {
  const auto& c = GetParam();
  Tmonde monde;
  monde.valeur.fill(1e6);  // stale entries beyond the samples
  for (std::size_t i = 0; i < c.samples.size(); ++i) monde.valeur[i] = c.samples[i];
  monde.mini = c.mini;
  monde.maxi = c.maxi;
  double min = -12345, max = 12345;
  monde.chercheMinmax(c.nbre, min, max);
  EXPECT_DOUBLE_EQ(min, c.min);
  EXPECT_DOUBLE_EQ(max, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChercheMinmax,
    ::testing::Values(
        ZoomCase{"ThreeSamples", {3, 4, 5}, 3, 0, 100, 1, 7},
        ZoomCase{"Unordered", {4, 5, 3}, 3, 0, 100, 1, 7},
        ZoomCase{"AllEqual", {5, 5, 5}, 3, 0, 100, 3, 7},
        ZoomCase{"OneSample", {5}, 1, 0, 100, 3, 7},
        ZoomCase{"OnlyTheFirstNbre", {3, 4, 90}, 2, 0, 100, 1, 6},
        ZoomCase{"Negative", {-5, 2}, 2, -10, 10, -5.4, 2.4},
        ZoomCase{"ClampedToTheRange", {0.5, 99.5}, 2, 0, 100, 0, 100},
        ZoomCase{"NanFirst", {kNan, 4, 6}, 3, 0, 100, 2, 8},
        ZoomCase{"NanInside", {4, kNan, 6}, 3, 0, 100, 2, 8},
        ZoomCase{"OnlyNan", {kNan, kNan}, 2, 0, 100, 0, 100},
        ZoomCase{"Empty", {3, 4}, 0, 0, 100, 0, 100},
        ZoomCase{"NegativeCount", {3, 4}, -1, 0, 100, 0, 100}));

TEST(ChercheMinmaxWhole, CountBeyondTheVectorReadsEveryEntryAndNoMore) {
  Tmonde monde;
  monde.valeur.fill(5);
  monde.valeur.back() = 50;
  monde.mini = 0;
  monde.maxi = 100;
  double min = 0, max = 0;
  monde.chercheMinmax(5000, min, max);
  EXPECT_DOUBLE_EQ(min, 3);
  EXPECT_DOUBLE_EQ(max, 52);
}

}  // namespace
}  // namespace acq
