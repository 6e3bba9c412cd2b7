// One quantity of the store: range ordering, axis titles with unit prefixes,
// automatic zoom.
#include "plot/Tmonde.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace acq {
namespace {

const double kNan = std::nan("");

TEST(TmondeCreate, StartsWithRangeZeroToOne) {
  const Tmonde monde;
  EXPECT_EQ(monde.mini, 0);
  EXPECT_EQ(monde.maxi, 1);
  EXPECT_TRUE(monde.Nom.empty() && monde.Unite.empty() && monde.Signif.empty());
  EXPECT_EQ(monde.valeur.size(), 0u) << "no sample held yet";
  for (std::size_t k : {0ul, 1ul, 2048ul, 1ul << 20}) ASSERT_EQ(monde.valeur[k], 0) << k;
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
  monde.valeur.fill(500);  // what an entry never written reads
  const std::size_t last = vecteur::kBloc - 1;  // the first block holds entries 0 .. last
  for (std::size_t k = 0; k < last; ++k) monde.valeur[k] = 5;
  monde.valeur[last] = 50;
  monde.mini = 0;
  monde.maxi = 100;
  double min = 0, max = 0;
  monde.chercheMinmax(1 << 20, min, max);
  EXPECT_DOUBLE_EQ(min, 3);
  EXPECT_DOUBLE_EQ(max, 52);
}

}  // namespace
}  // namespace acq
