// Physical units: reading unit texts (correct and incorrect ones, with the
// normalised rewrite), units the table and the reader must agree on, hostile
// texts from instrument replies, and the arithmetic of units.
#include "units/Tunite.h"

#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>

namespace acq {
namespace {

using Kind = TuniteSansDim;
using Exps = std::array<int, 8>;  // Puissance, then m kg s A K mol cd

// Packs the power of ten into slot 0 and the base-unit exponents after it, so one EXPECT_EQ
// compares a whole unit; "km" gives {3, 1, 0, 0, 0, 0, 0, 0}.
Exps exps(const Tunite& u) {
  Exps e{u.Puissance};
  for (std::size_t k = 0; k < kBaseUnitCount; ++k) e[k + 1] = u.Dimension[k];
  return e;
}

// Reads into a default-constructed Tunite, so nothing left by an earlier read can affect the
// result. The random test relies on this as its reference.
Tunite parsed(const std::string& text) {
  Tunite u;
  u.setUniteGrandeur(text);
  return u;
}

// Counts code points rather than bytes, so a multi-byte character such as µ or a superscript
// counts once when lengths are compared.
std::size_t codePoints(const std::string& text) { return cp1252::toU32(text).size(); }

// ---------------------------------------------------------------- reading

struct CorrectCase {
  const char* text;
  const char* normalised;
  // Power of ten first, then the base exponents, in the order of Exps.
  Exps exps;
  // Most texts leave the kind at tuVide; only "dB" and "tr" set it here.
  Kind kind = Kind::tuVide;
  // Makes gtest name a failing case by its text instead of dumping the struct's bytes.
  friend void PrintTo(const CorrectCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class CorrectUnit : public ::testing::TestWithParam<CorrectCase> {};

// A correct text has to match on all four results at once: the flag, the rewrite, the exponents
// and the kind.
TEST_P(CorrectUnit, GivesPowerDimensionKindAndNormalisedText) {
  const auto& c = GetParam();
  const Tunite u = parsed(c.text);
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(u.UniteGrandeur(), c.normalised);
  EXPECT_EQ(exps(u), c.exps);
  EXPECT_EQ(u.sansDim, c.kind);
}

// Trace of "mS/cm": m is milli (-3) on S (m⁻² kg⁻¹ s³ A²), then /cm divides by 10⁻² m, so the
// power is -3 + 2 = -1 and m is -2 - 1 = -3. The rewrite drops spaces and turns exponent digits
// and signs into superscripts, so "m.s-1" becomes "m.s⁻¹".
INSTANTIATE_TEST_SUITE_P(
    Texts, CorrectUnit,
    ::testing::Values(
        CorrectCase{"", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"mS/cm", "mS/cm", {-1, -3, -1, 3, 2, 0, 0, 0}},
        CorrectCase{"S/cm", "S/cm", {2, -3, -1, 3, 2, 0, 0, 0}},
        CorrectCase{"\u00B5S/cm", "\u00B5S/cm", {-4, -3, -1, 3, 2, 0, 0, 0}},
        CorrectCase{"mol/L", "mol/L", {3, -3, 0, 0, 0, 0, 1, 0}},  // whole name only
        CorrectCase{"mmol/L", "mmol/L", {0, -3, 0, 0, 0, 0, 1, 0}},
        CorrectCase{"kPa", "kPa", {3, -1, 1, -2, 0, 0, 0, 0}},
        CorrectCase{"kg", "kg", {0, 0, 1, 0, 0, 0, 0, 0}},
        CorrectCase{"g/L", "g/L", {0, -3, 1, 0, 0, 0, 0, 0}},
        CorrectCase{"\u00B0C", "\u00B0C", {0, 0, 0, 0, 0, 1, 0, 0}},
        CorrectCase{"m\u00B0C", "m\u00B0C", {0, 1, 0, 0, 0, 1, 0, 0}},
        CorrectCase{"dB", "dB", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
        CorrectCase{"tr", "tr", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuTour},
        CorrectCase{"m 2", "m\u00B2", {0, 2, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m2", "m\u00B2", {0, 2, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m.s-1", "m.s\u207B\u00B9", {0, 1, 0, -1, 0, 0, 0, 0}},
        CorrectCase{" m . s - 1 ", "m.s\u207B\u00B9", {0, 1, 0, -1, 0, 0, 0, 0}},
        CorrectCase{"m+2", "m\u207A\u00B2", {0, 2, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m\u207B2", "m\u207B\u00B2", {0, -2, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m^2", "m^\u00B2", {0, 2, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m*s0", "m*s\u2070", {0, 1, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"cm3", "cm\u00B3", {-6, 3, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"m/s2", "m/s\u00B2", {0, 1, 0, -2, 0, 0, 0, 0}},
        // once "/" is read, every later factor is in the denominator
        CorrectCase{"m/s.kg", "m/s.kg", {0, 1, -1, -1, 0, 0, 0, 0}},
        CorrectCase{"W/m.K", "W/m.K", {0, 1, 1, -3, 0, -1, 0, 0}},
        CorrectCase{"W/m.K)", "W/m.K)", {0, 1, 1, -3, 0, -1, 0, 0}},
        CorrectCase{"J/kg.K", "J/kg.K", {0, 2, 0, -2, 0, -1, 0, 0}},
        CorrectCase{"k\u03A9", "k\u03A9", {3, 2, 1, -3, -2, 0, 0, 0}},
        CorrectCase{"k\u03A9m", "k\u03A9m", {3, 3, 1, -3, -2, 0, 0, 0}},
        CorrectCase{"M\u03A9.cm", "M\u03A9.cm", {4, 3, 1, -3, -2, 0, 0, 0}},
        CorrectCase{"Sm", "Sm", {0, -1, -1, 3, 2, 0, 0, 0}},  // "Sm" unknown: S, then m
        CorrectCase{"1E3m", "1E3m", {3, 1, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"1E-2m", "1E-2m", {-2, 1, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"1E127m", "1E127m", {127, 1, 0, 0, 0, 0, 0, 0}},
        CorrectCase{"1E-128m", "1E-128m", {-128, 1, 0, 0, 0, 0, 0, 0}},
        // a sign with no digit after it leaves the exponent 1
        CorrectCase{"m-s", "m\u207Bs", {0, 1, 0, 1, 0, 0, 0, 0}}));

struct IncorrectCase {
  const char* text;
  // The rewrite the reader has made when it gives up. The cases show that every character is kept,
  // and that exponents read before the failure are already superscripts.
  const char* normalisedSoFar;
  friend void PrintTo(const IncorrectCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class IncorrectUnit : public ::testing::TestWithParam<IncorrectCase> {};

// Checks that a failed read still exposes its partial rewrite through UniteGrandeur.
TEST_P(IncorrectUnit, IsNotCorrectAndKeepsTheTextNormalisedSoFar) {
  const auto& c = GetParam();
  const Tunite u = parsed(c.text);
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(u.UniteGrandeur(), c.normalisedSoFar);
}

// Range cases traced: 1E128 is one past 127; "Em9" is exa (18) to the ninth, 18 × 9 = 162.
// "1E127km" adds kilo's 3 to 127. None of these may wrap to a small exponent and pass as correct.
INSTANTIATE_TEST_SUITE_P(
    Texts, IncorrectUnit,
    ::testing::Values(
        IncorrectCase{"km/h", "km/h"},        // h is no unit, and no prefix at the end
        IncorrectCase{"mol.L-1", "mol.L-1"},  // milli-"ol"
        IncorrectCase{"Pa.s", "Pa.s"},        // peta-"a"
        IncorrectCase{"tr/min", "tr/min"},    // milli-"in"
        IncorrectCase{"1E3", "1E3"},          // the last character is read as a symbol
        IncorrectCase{"1E+-2m", "1E+-2m"},    // no integer after 1E
        IncorrectCase{"dB.m", "dB.m"},        // deci-"B": dB is known only alone
        IncorrectCase{"mol/dm3", "mol/dm3"},  // milli-"ol" again
        IncorrectCase{"h", "h"}, IncorrectCase{"U", "U"}, IncorrectCase{"\u00B5", "\u00B5"},
        IncorrectCase{"m^", "m^"}, IncorrectCase{"m-", "m\u207B"},
        IncorrectCase{"m^+", "m^\u207A"}, IncorrectCase{"m.", "m."},
        IncorrectCase{"m2.s-1.x", "m\u00B2.s\u207B\u00B9.x"},
        IncorrectCase{"m/", "m/"}, IncorrectCase{"/", "/"}, IncorrectCase{"m//s", "m//s"},
        IncorrectCase{"m\t", "m\t"},
        // exponents beyond -128..127 never wrap round to another unit
        IncorrectCase{"1E128m", "1E128m"}, IncorrectCase{"1E-129m", "1E-129m"},
        IncorrectCase{"1E99999999999999999999m", "1E99999999999999999999m"},
        IncorrectCase{"1E127km", "1E127km"}, IncorrectCase{"Em9", "Em\u2079"}));

// Pairs of texts that must give the same unit; they check the table entries
// against each other through the reader.
struct SameUnitCase {
  const char* a;
  const char* b;
  // Prints both texts, so a failing pair names itself.
  friend void PrintTo(const SameUnitCase& c, std::ostream* os) { *os << c.a << " = " << c.b; }
};

class SameUnit : public ::testing::TestWithParam<SameUnitCase> {};

// The test asserts before comparing, so a text that fails to read fails the case outright instead
// of comparing half-read exponents.
TEST_P(SameUnit, GivesEqualPowerDimensionAndKind) {
  const auto& c = GetParam();
  const Tunite a = parsed(c.a);
  const Tunite b = parsed(c.b);
  ASSERT_TRUE(a.Correct);
  ASSERT_TRUE(b.Correct);
  EXPECT_EQ(exps(a), exps(b));
  EXPECT_EQ(a.sansDim, b.sansDim);
}

// Example "1E2kPa" = "bar": 2 + 3 gives power 5 on the pressure dimension. "dm3" = "L": deci cubed
// is 10⁻³ m³. The trailing ")" in "W/m.K)" is accepted and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, SameUnit,
    ::testing::Values(SameUnitCase{"V/A", "\u03A9"}, SameUnitCase{"A/V", "S"},
                      SameUnitCase{"Wb/m2", "T"}, SameUnitCase{"Wb/A", "H"},
                      SameUnitCase{"C/V", "F"}, SameUnitCase{"N/m2", "Pa"},
                      SameUnitCase{"J/s", "W"}, SameUnitCase{"A.s", "C"},
                      SameUnitCase{"V.s", "Wb"}, SameUnitCase{"1E2kPa", "bar"},
                      SameUnitCase{"kg.m/s2", "N"}, SameUnitCase{"N.m", "J"},
                      SameUnitCase{"s-1", "Hz"}, SameUnitCase{"dm3", "L"},
                      SameUnitCase{"kmol/m3", "mol/L"}, SameUnitCase{"W/m.K", "W/m.K)"},
                      SameUnitCase{"1E-1S/m", "mS/cm"}, SameUnitCase{"A.s.m", "C.m"},
                      SameUnitCase{"\u03A9.m", "\u03A9m"}, SameUnitCase{"kg.m/s3.A", "V/m"},
                      SameUnitCase{"m2/s2.K", "J/kg.K"}, SameUnitCase{"kg/s2", "N/m"},
                      SameUnitCase{"J.K-1", "J/K"}, SameUnitCase{"cd", "lm"},
                      SameUnitCase{"S/m", "A/V.m"}, SameUnitCase{"A/m", "C/s.m"}));

// Round-trips every table entry through the reader. The count of 38 pins the table's size, so
// adding or removing an entry means changing this number.
TEST(TableUnites, EveryNameReadsBackAsItsOwnEntry) {
  ASSERT_EQ(TableUnites().size(), 38u);
  for (const Tunite& entry : TableUnites()) {
    SCOPED_TRACE(entry.UniteGrandeur());
    EXPECT_TRUE(entry.Correct);
    const Tunite u = parsed(entry.UniteGrandeur());
    EXPECT_TRUE(u.Correct);
    EXPECT_EQ(u.UniteGrandeur(), entry.UniteGrandeur());
    EXPECT_EQ(exps(u), exps(entry));
    EXPECT_EQ(u.sansDim, entry.sansDim);
  }
}

// A failed read, then a decibel read, then "m" must leave a plain metre: no overflowed exponent
// and no decibel kind carried over.
TEST(UniteGrandeur, ReadingAgainStartsFromNothing) {
  Tunite u;
  u.symboleGrandeur = "\u03C3";
  u.setUniteGrandeur("Em9");
  ASSERT_FALSE(u.Correct);
  u.setUniteGrandeur("dB");
  ASSERT_TRUE(u.Correct);
  u.setUniteGrandeur("m");
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(u.sansDim, Kind::tuVide);
  EXPECT_EQ(exps(u), (Exps{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(u.symboleGrandeur, "\u03C3");  // only Init clears the symbol
}

// ---------------------------------------------------------------- hostile texts

TEST(HostileUnitText, EveryByteAloneAndInEveryPlaceIsReadSafely) {
  // Each byte is tried alone, after a unit, before a unit, in a denominator, as the exponent of
  // 1E, after ^, and between a prefix and its exponent.
  const std::array<std::string, 7> templates = {"?", "m?", "?m", "m/?", "1E?", "m^?", "k?2"};
  for (int b = 0; b < 256; ++b) {
    // The byte is decoded from code page 1252 into a Text, so bytes above 127 become whole
    // characters before they are substituted.
    const Text ch = cp1252::decode(ByteString(1, static_cast<char>(b)));
    for (const auto& t : templates) {
      std::string text = t;
      // Each template holds exactly one '?', and it is swapped for the decoded character.
      text.replace(text.find('?'), 1, ch);
      const Tunite u = parsed(text);
      SCOPED_TRACE(text);
      // the rewrite swaps one character for one: nothing lost, nothing read beyond
      std::u32string expected = cp1252::toU32(text);
      // The reader drops spaces, so they are removed before the lengths are compared. Every other
      // character must map to exactly one character of the rewrite.
      std::erase(expected, U' ');
      EXPECT_EQ(codePoints(u.UniteGrandeur()), expected.size());
    }
  }
}

TEST(HostileUnitText, RandomTextsKeepTheirLengthAndDoNotDependOnThePreviousUnit) {
  const std::u32string alphabet =
      U"mkgsAKLSVWJNPEacdfhnpTMGl1E0123456789+-^/.*() \u03A9\u00B5\u00B0\u207A\u207B\u00B2\u00E9";
  // A fixed seed makes a failing text reproducible from run to run.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // Lengths run from 0 to 14, so the empty text is drawn as well.
  std::uniform_int_distribution<int> length(0, 14);
  Tunite reused;
  // Leaves reused holding a decibel read beforehand, so any state that survives into the next read
  // shows up as a difference from fresh.
  reused.setUniteGrandeur("dB2");
  for (int k = 0; k < 20000; ++k) {
    std::u32string t;
    for (int n = length(rng); n > 0; --n) t += alphabet[pick(rng)];
    const Text text = cp1252::fromU32(t);
    const Tunite fresh = parsed(text);
    reused.setUniteGrandeur(text);
    SCOPED_TRACE(text);
    // Spaces are erased only after the text is built, so their count is not part of the expected
    // length.
    std::erase(t, U' ');
    ASSERT_EQ(codePoints(fresh.UniteGrandeur()), t.size());
    ASSERT_EQ(reused.UniteGrandeur(), fresh.UniteGrandeur());
    ASSERT_EQ(reused.Correct, fresh.Correct);
    // Exponents and kind are compared only when the read succeeded. After a failure, the test
    // checks only the text and the flag.
    if (fresh.Correct) {
      ASSERT_EQ(exps(reused), exps(fresh));
      ASSERT_EQ(reused.sansDim, fresh.sansDim);
    }
  }
}

TEST(HostileUnitText, MalformedUtf8IsIncorrect) {
  // Checks invalid leading bytes, a two-byte sequence cut short after its first byte, and an
  // embedded NUL. The NUL is kept because the string is built with an explicit length of 3.
  EXPECT_FALSE(parsed("\xFF\xFEm").Correct);
  EXPECT_FALSE(parsed("m\xC3").Correct);
  EXPECT_FALSE(parsed(std::string("m\0s", 3)).Correct);
}

// Concatenates piece times times; a count of zero or less gives "".
std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += piece;
  return out;
}

TEST(HostileUnitText, ExponentsStopAtTheEdgeOfEightBits) {
  // Exponents of the same base add across factors, so fourteen m⁹ plus one m reaches exactly the
  // top of the signed 8-bit range.
  const Tunite at127 = parsed(repeated("m9.", 14) + "m");  // 14 x 9 + 1
  ASSERT_TRUE(at127.Correct);
  EXPECT_EQ(at127.Dimension[0], 127);
  // One more metre makes 128, which is past the range, so the read fails.
  EXPECT_FALSE(parsed(repeated("m9.", 14) + "m2").Correct);
  // After "/", every factor subtracts, so s drops to the bottom of the range at -128. Dimension[2]
  // is the s slot.
  EXPECT_EQ(parsed("s/" + repeated("s9.", 14) + "s3").Dimension[2], -128);  // 1 - 126 - 3
  // s⁴ in place of s³ gives -129, which is past the range.
  const Tunite down = parsed("s/" + repeated("s9.", 14) + "s4");
  EXPECT_FALSE(down.Correct);
  // Prefix powers add the same way: seven exa-metres give 7 × 18 = 126, and eight would give 144.
  EXPECT_EQ(parsed(repeated("Em", 7)).Puissance, 126);
  EXPECT_FALSE(parsed(repeated("Em", 8)).Correct);
}

TEST(HostileUnitText, LongTextsAreReadInOnePass) {
  // Each 'm' adds 1 to the metre exponent, so the read fails once the total passes 127.
  EXPECT_FALSE(parsed(std::string(200000, 'm')).Correct);  // length passes 127
  EXPECT_FALSE(parsed(std::string(200000, 'x')).Correct);
  EXPECT_FALSE(parsed(repeated("\u03A9", 100000)).Correct);
  // A hundred thousand leading zeros must not push the 1E exponent out of range; the value read is
  // still 5.
  const Tunite zeros = parsed("1E" + std::string(100000, '0') + "5m");
  EXPECT_TRUE(zeros.Correct);
  EXPECT_EQ(zeros.Puissance, 5);
}

// ---------------------------------------------------------------- arithmetic

Tunite unit(const char* text) {
  // Uses a non-fatal check so the test goes on, and the message names the text that failed.
  Tunite u = parsed(text);
  EXPECT_TRUE(u.Correct) << text;
  return u;
}

Tunite incorrectUnit() {
  // "km/h" is shown above to be incorrect because h is unknown. It serves here as a ready
  // incorrect operand.
  Tunite u = parsed("km/h");
  EXPECT_FALSE(u.Correct);
  return u;
}

// A decibel unit holding 10^power K, as a target whose fields must change.
Tunite decibelTarget(int power) {
  // setUniteComplet sets the text to "x", the power and a kelvin exponent of 1, but leaves the
  // kind. The target therefore stays tuDecibel with exponents {power, 0, 0, 0, 0, 1, 0, 0}.
  Tunite u = unit("dB");
  u.setUniteComplet("x", static_cast<Tunite::Exposant>(power), 0, 0, 0, 0, 1, 0, 0);
  return u;
}

struct ProductCase {
  const char* left;
  char op;  // '*' PlusUnite, '/' MoinsUnite
  const char* right;
  Exps exps;
  Kind kind;
  friend void PrintTo(const ProductCase& c, std::ostream* os) {
    *os << c.left << ' ' << c.op << ' ' << c.right;
  }
};

class ProductQuotient : public ::testing::TestWithParam<ProductCase> {};

// The right operand is built by unit() and passed straight in; only the left unit is inspected.
TEST_P(ProductQuotient, AddsOrSubtractsExponentsAndCombinesKinds) {
  const auto& c = GetParam();
  Tunite u = unit(c.left);
  if (c.op == '*')
    u.PlusUnite(unit(c.right));
  else
    u.MoinsUnite(unit(c.right));
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(exps(u), c.exps);
  EXPECT_EQ(u.sansDim, c.kind);
  EXPECT_EQ(u.UniteGrandeur(), c.left);  // the text is not rewritten
}

// Traces: km × mS gives power 3 - 3 = 0 and m 1 - 2 = -1; kPa / bar gives 3 - 5 = -2. Kinds: dB
// with a dimensioned unit keeps decibel from either side, but two special kinds cancel to tuVide.
// Dividing a plain unit by tr also gives tuVide.
INSTANTIATE_TEST_SUITE_P(
    Units, ProductQuotient,
    ::testing::Values(
        ProductCase{"m", '*', "s", {0, 1, 0, 1, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"km", '*', "mS", {0, -1, -1, 3, 2, 0, 0, 0}, Kind::tuVide},
        ProductCase{"m", '/', "s", {0, 1, 0, -1, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"kPa", '/', "bar", {-2, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"dB", '*', "dB", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"dB", '*', "m", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
        ProductCase{"m", '*', "dB", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
        ProductCase{"tr", '*', "dB", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"dB", '/', "dB", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
        ProductCase{"dB", '/', "m", {0, -1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
        ProductCase{"m", '/', "tr", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuVide}));

// Passes u as its own operand: km·km gives 10⁶ m², and squaring dB loses the decibel kind.
TEST(PlusUnite, ProductWithItselfSquares) {
  Tunite u = unit("km");
  u.PlusUnite(u);
  EXPECT_EQ(exps(u), (Exps{6, 2, 0, 0, 0, 0, 0, 0}));
  Tunite d = unit("dB");
  d.PlusUnite(d);
  EXPECT_EQ(d.sansDim, Kind::tuVide);
}

// Once an operand is incorrect, the exponents stay as they were. Later products and quotients
// neither repair the flag nor change them.
TEST(PlusUnite, IncorrectOperandMakesAndKeepsTheResultIncorrect) {
  Tunite u = unit("m");
  u.PlusUnite(incorrectUnit());
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(exps(u), (Exps{0, 1, 0, 0, 0, 0, 0, 0}));
  u.PlusUnite(unit("s"));
  u.MoinsUnite(unit("s"));
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(exps(u), (Exps{0, 1, 0, 0, 0, 0, 0, 0}));
}

// 120 + 18 = 138 and -128 - 3 = -131 both leave the range. The call does not throw; it only clears
// Correct and keeps the exponents from before the call.
TEST(PlusUnite, OverflowMakesTheUnitIncorrectWithoutChangingIt) {
  Tunite u = unit("1E120m");
  EXPECT_NO_THROW(u.PlusUnite(unit("Em")));
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(exps(u), (Exps{120, 1, 0, 0, 0, 0, 0, 0}));
  Tunite v = unit("1E-128m");
  EXPECT_NO_THROW(v.MoinsUnite(unit("km")));
  EXPECT_FALSE(v.Correct);
  EXPECT_EQ(exps(v), (Exps{-128, 1, 0, 0, 0, 0, 0, 0}));
}

struct AdCase {
  char op;
  const char* left;
  const char* right;
  Exps exps;
  Kind kind;
  friend void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.left << ' ' << c.op << ' ' << c.right;
  }
};

class AdUniteCase : public ::testing::TestWithParam<AdCase> {};

// The target starts as decibel with power 5 and a kelvin, so anything it keeps after '+' or '-'
// shows up. Its text "x" is never rewritten.
TEST_P(AdUniteCase, ReplacesThisUnitWithTheResult) {
  const auto& c = GetParam();
  Tunite u = decibelTarget(5);  // overwritten by '+' and '-'
  u.AdUnite(c.op, unit(c.left), unit(c.right));
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(exps(u), c.exps);
  EXPECT_EQ(u.sansDim, c.kind);
  EXPECT_EQ(u.UniteGrandeur(), "x");
}

// Trace of '-' km ms: powers 3 - (-3) = 6, and s 0 - 1 = -1. Kinds depend on order: dB - m keeps
// decibel, while m - dB gives tuVide.
INSTANTIATE_TEST_SUITE_P(
    Units, AdUniteCase,
    ::testing::Values(AdCase{'+', "km", "s", {3, 1, 0, 1, 0, 0, 0, 0}, Kind::tuVide},
                      AdCase{'-', "km", "ms", {6, 1, 0, -1, 0, 0, 0, 0}, Kind::tuVide},
                      AdCase{'+', "dB", "m", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
                      AdCase{'+', "m", "tr", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuTour},
                      AdCase{'+', "dB", "tr", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      AdCase{'-', "dB", "m", {0, -1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
                      AdCase{'-', "m", "dB", {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      AdCase{'-', "tr", "dB", {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      // another operator keeps the exponents and clears the kind
                      AdCase{'x', "m", "s", {5, 0, 0, 0, 0, 1, 0, 0}, Kind::tuVide}));

// The K target keeps its own exponents both when an operand is incorrect and when -100 - 100 =
// -200 overflows.
TEST(AdUnite, IncorrectOperandOrOverflowLeavesTheExponents) {
  Tunite u = unit("K");
  u.AdUnite('+', unit("m"), incorrectUnit());
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(exps(u), (Exps{0, 0, 0, 0, 0, 1, 0, 0}));
  Tunite v = unit("K");
  v.AdUnite('-', unit("1E-100m"), unit("1E100m"));
  EXPECT_FALSE(v.Correct);
  EXPECT_EQ(exps(v), (Exps{0, 0, 0, 0, 0, 1, 0, 0}));
}

struct MulCase {
  const char* source;
  char op;
  int power;
  Exps exps;
  Kind kind;
  friend void PrintTo(const MulCase& c, std::ostream* os) {
    *os << c.source << ' ' << c.op << ' ' << c.power;
  }
};

class MulUniteCase : public ::testing::TestWithParam<MulCase> {};

// Each case writes the source's exponents times or divided by the power into a fresh decibel
// target.
TEST_P(MulUniteCase, RaisesOrRootsTheSource) {
  const auto& c = GetParam();
  Tunite u = decibelTarget(0);  // the kind survives only a power of 1
  u.MulUnite(c.op, unit(c.source), static_cast<Tunite::Exposant>(c.power));
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(exps(u), c.exps);
  EXPECT_EQ(u.sansDim, c.kind);
}

// Traces: km squared gives power 6; (km/s)⁻¹ negates every field; cm² rooted by 2 gives -4 / 2 =
// -2 and m¹; m².s⁻⁴ rooted by -2 gives m⁻¹ s². With the '?' operator, the target keeps its own {0,
// ..., K 1}.
INSTANTIATE_TEST_SUITE_P(
    Units, MulUniteCase,
    ::testing::Values(MulCase{"m", '*', 3, {0, 3, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"km", '*', 2, {6, 2, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"km/s", '*', -1, {-3, -1, 0, 1, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"m", '*', 0, {0, 0, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"m", '*', 1, {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
                      MulCase{"m2", '/', 2, {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"cm2", '/', 2, {-2, 1, 0, 0, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"m2.s-4", '/', -2, {0, -1, 0, 2, 0, 0, 0, 0}, Kind::tuVide},
                      MulCase{"m", '/', 1, {0, 1, 0, 0, 0, 0, 0, 0}, Kind::tuDecibel},
                      // another operator keeps the exponents
                      MulCase{"m", '?', 2, {0, 0, 0, 0, 0, 1, 0, 0}, Kind::tuVide}));

struct MulErrorCase {
  const char* source;
  char op;
  int power;
  friend void PrintTo(const MulErrorCase& c, std::ostream* os) {
    *os << c.source << ' ' << c.op << ' ' << c.power;
  }
};

class MulUniteError : public ::testing::TestWithParam<MulErrorCase> {};

// Unlike overflow in PlusUnite and AdUnite, a root or power that cannot be taken throws
// EUniteError. The unit is marked incorrect before the exception escapes.
TEST_P(MulUniteError, RaisesErreurUniteAndMarksTheUnitIncorrect) {
  const auto& c = GetParam();
  Tunite u = unit("K");
  EXPECT_THROW(u.MulUnite(c.op, unit(c.source), static_cast<Tunite::Exposant>(c.power)),
               EUniteError);
  EXPECT_FALSE(u.Correct);
}

// Other traces: m to the ninth times 15 is 135; -128 negated by -1 becomes 128, whether raised or
// rooted. Both are past 127.
INSTANTIATE_TEST_SUITE_P(Units, MulUniteError,
                         ::testing::Values(MulErrorCase{"m2", '/', 3},  // 2 not divisible by 3
                                           MulErrorCase{"km", '/', 2},  // power 3 not even
                                           MulErrorCase{"m", '/', 0},
                                           MulErrorCase{"Em", '*', 9},  // 10^162
                                           MulErrorCase{"m9", '*', 15},
                                           MulErrorCase{"1E-128m", '/', -1},
                                           MulErrorCase{"1E-128m", '*', -1}));

// An incorrect source only clears the flag; the root by 3 is never tried, so nothing is thrown.
TEST(MulUnite, IncorrectSourceMakesTheUnitIncorrectWithoutRaising) {
  Tunite u = unit("K");
  EXPECT_NO_THROW(u.MulUnite('/', incorrectUnit(), 3));
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(exps(u), (Exps{0, 0, 0, 0, 0, 1, 0, 0}));
}

// Works on the unit in place: km.s⁻¹ squared and then rooted by 2 comes back to itself. A cube
// root of power 3 fails because m¹ is not divisible by 3.
TEST(PuissUnite, RaisesOrRootsThisUnit) {
  Tunite u = unit("km.s-1");
  u.PuissUnite('*', 2);
  EXPECT_EQ(exps(u), (Exps{6, 2, 0, -2, 0, 0, 0, 0}));
  u.PuissUnite('/', 2);
  EXPECT_EQ(exps(u), (Exps{3, 1, 0, -1, 0, 0, 0, 0}));
  EXPECT_TRUE(u.Correct);
  try {
    u.PuissUnite('/', 3);
    FAIL() << "no EUniteError";
  } catch (const EUniteError& e) {
    EXPECT_STREQ(e.what(), "Erreur unité");
  }
  EXPECT_FALSE(u.Correct);
  // Once the unit is incorrect, the same failing root neither throws nor changes the exponents.
  EXPECT_NO_THROW(u.PuissUnite('/', 3));  // an incorrect unit is left alone
  EXPECT_EQ(exps(u), (Exps{3, 1, 0, -1, 0, 0, 0, 0}));
}

// Every field is negated. An incorrect unit is left as it is. -128 cannot be negated within 8
// bits, so the edge unit is only marked incorrect.
TEST(InverseUnite, NegatesEverythingAndClearsTheKind) {
  Tunite u = unit("km/s");
  u.InverseUnite();
  EXPECT_EQ(exps(u), (Exps{-3, -1, 0, 1, 0, 0, 0, 0}));
  Tunite d = unit("dB");
  d.InverseUnite();
  EXPECT_EQ(d.sansDim, Kind::tuVide);
  Tunite bad = incorrectUnit();
  const Exps before = exps(bad);
  bad.InverseUnite();
  EXPECT_EQ(exps(bad), before);
  Tunite edge = unit("1E-128m");
  EXPECT_NO_THROW(edge.InverseUnite());
  EXPECT_FALSE(edge.Correct);
  EXPECT_EQ(exps(edge), (Exps{-128, 1, 0, 0, 0, 0, 0, 0}));
}

// ---------------------------------------------------------------- plain setters

TEST(SetErreurUnite, MarksIncorrectAndRaisesTheProgramsMessage) {
  // The exception is caught as std::runtime_error; the dynamic_cast then shows its concrete type
  // is EUniteError.
  Tunite u = unit("m");
  try {
    u.setErreurUnite();
    FAIL() << "no EUniteError";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Erreur unité");
    EXPECT_NE(dynamic_cast<const EUniteError*>(&e), nullptr);
  }
  EXPECT_FALSE(u.Correct);
}

// The text "m2" is stored without being rewritten to "m²". Correct and the decibel kind are both
// left as they were.
TEST(SetUniteComplet, SetsTextAndExponentsWithoutReading) {
  Tunite u = unit("dB");
  u.Correct = false;
  u.setUniteComplet("m2", -3, 1, 2, 3, 4, 5, 6, -7);
  EXPECT_EQ(u.UniteGrandeur(), "m2");
  EXPECT_EQ(exps(u), (Exps{-3, 1, 2, 3, 4, 5, 6, -7}));
  EXPECT_EQ(u.sansDim, Kind::tuDecibel);
  EXPECT_FALSE(u.Correct);
}

// Text, exponents, kind and even a false Correct are copied; the target's own symbol stays.
TEST(RecopieUnite, CopiesAllButTheSymbol) {
  Tunite source = unit("dB");
  source.setUniteComplet("dB.km", 3, 1, 0, 0, 0, 0, 0, 0);
  source.Correct = false;
  source.symboleGrandeur = "L";
  Tunite u;
  u.symboleGrandeur = "\u03C3";
  u.RecopieUnite(source);
  EXPECT_EQ(u.UniteGrandeur(), "dB.km");
  EXPECT_EQ(exps(u), exps(source));
  EXPECT_EQ(u.sansDim, Kind::tuDecibel);
  EXPECT_FALSE(u.Correct);
  EXPECT_EQ(u.symboleGrandeur, "\u03C3");
}

// Init is the one reset that also clears the symbol and sets Correct back to true.
TEST(Init, ResetsEveryField) {
  Tunite u = decibelTarget(5);
  u.Correct = false;
  u.symboleGrandeur = "\u03C3";
  u.Init();
  EXPECT_EQ(u.UniteGrandeur(), "");
  EXPECT_EQ(exps(u), (Exps{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(u.sansDim, Kind::tuVide);
  EXPECT_TRUE(u.Correct);
  EXPECT_EQ(u.symboleGrandeur, "");
}

}  // namespace
}  // namespace acq
