// The USB meters' replies and text buffers: the value and unit read from a
// reply, the stability answer, and the 16-bit buffers with their limits.
#include "vendor/OrigalysReply.h"
#include "vendor/OrigalysText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace acq {
namespace {

// The expected value is in the base unit; NaN means no value may be read.
struct ReplyCase {
  const char* name;
  const char* reply;
  double expected;  // NaN: no value
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class OrigalysReplyValue : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(OrigalysReplyValue, GivesTheValueInTheBaseUnit) {
  const ReplyCase& c = GetParam();
  const double v = ValeurReponseOrigalys(c.reply);
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(v)) << v;
  } else {
    EXPECT_NEAR(v, c.expected, 1e-12);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A unit prefix scales the value: "850 µS/cm" gives 0.00085, "2.5 kg" 2500 and "-12.5 mV" -0.0125.
// Text before the number is skipped. No unit, "nan" or a malformed number gives NaN.
INSTANTIATE_TEST_SUITE_P(
    Replies, OrigalysReplyValue,
    ::testing::Values(ReplyCase{"pH", "7.00 pH", 7.0}, ReplyCase{"trailing_point", "7. pH", 7.0},
                      ReplyCase{"negative_millivolts", "-12.5 mV", -0.0125},
                      ReplyCase{"degrees", "25.3 °C", 25.3}, ReplyCase{"millisiemens", "1.41 mS/cm", 0.00141},
                      ReplyCase{"microsiemens", "850 µS/cm", 0.00085}, ReplyCase{"kilo", "2.5 kg", 2500},
                      ReplyCase{"exponent", "1.5E-3 V", 0.0015}, ReplyCase{"text_before", "E= 125.3 mV", 0.1253},
                      ReplyCase{"no_unit", "7.00", kNaN}, ReplyCase{"nan", "nan pH", kNaN},
                      ReplyCase{"no_number", "pH", kNaN}, ReplyCase{"empty", "", kNaN},
                      ReplyCase{"malformed_number", "1-2 mV", kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrigalysReplyValue, TheTestWindowDoesNotStartAUnitWithPercentOrGram) {
  // The reading takes "%" as the unit; the test window looks on to the last character.
  EXPECT_NEAR(ValeurReponseOrigalys("5 %mV"), 5, 1e-12);
  // With kDebutsUniteTest the unit is found at "mV", so the milli prefix turns 5 into 0.005.
  EXPECT_NEAR(ValeurReponseOrigalys("5 %mV", kDebutsUniteTest), 0.005, 1e-12);
}

struct StabCase {
  const char* name;
  const char* reply;
  bool stable;
};
void PrintTo(const StabCase& c, std::ostream* os) { *os << c.name; }

class OrigalysStability : public ::testing::TestWithParam<StabCase> {};

TEST_P(OrigalysStability, AboveNinetyIsStable) {
  EXPECT_EQ(StabiliteOrigalys(GetParam().reply), GetParam().stable);
}

// Only a number above 90 is stable, and 90 itself is not. No digit, an empty reply, or a number
// too long to read all count as stable.
INSTANTIATE_TEST_SUITE_P(Replies, OrigalysStability,
                         ::testing::Values(StabCase{"high", "stab 95", true}, StabCase{"low", "stab 80", false},
                                           StabCase{"ninety_is_not_above", "stab 90", false},
                                           StabCase{"no_digit", "stable", true}, StabCase{"empty", "", true},
                                           StabCase{"many_digits", "stab 99999999999999999999999", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrigalysText, CharactersAreLowBytesOfSixteenBitUnits) {
  const auto buffer = encodeOrigalysText("?m °");
  ASSERT_TRUE(buffer);
  // Each character sits in the low byte of a 16-bit unit with a zero high byte, "°" takes a single
  // byte, and a zero unit ends the text.
  const unsigned char expected[] = {'?', 0, 'm', 0, ' ', 0, 0xB0, 0, 0, 0};
  for (std::size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ((*buffer)[i], expected[i]) << i;
  EXPECT_EQ(decodeOrigalysText(buffer->data()), "?m °");
}

TEST(OrigalysText, CommandsOfMoreThan127CharactersDoNotFit) {
  const auto fits = encodeOrigalysText(std::string(127, 'x'));
  ASSERT_TRUE(fits);
  // 127 characters fill units 0 to 126, the last at byte 252, and the unit at bytes 254 and 255
  // holds the zero end.
  EXPECT_EQ((*fits)[252], 'x');
  EXPECT_EQ((*fits)[254], 0);
  EXPECT_EQ((*fits)[255], 0);
  EXPECT_FALSE(encodeOrigalysText(std::string(128, 'x')));
  EXPECT_FALSE(encodeOrigalysText(std::string(127, 'x') + "°")) << "characters are counted, not bytes";
  EXPECT_TRUE(encodeOrigalysText(std::string(126, 'x') + "°"));
}

TEST(OrigalysText, RepliesStopAtAZeroLowByteAndAfter120Units) {
  OrigalysBuffer b{};
  for (std::size_t i = 0; i < 127; ++i) b[2 * i] = 'a';
  // Decoding stops after 120 units although 127 are filled.
  EXPECT_EQ(decodeOrigalysText(b.data()), std::string(120, 'a'));
  b[2 * 3] = 0;
  b[2 * 3 + 1] = 0x41;  // a unit whose low byte is 0 ends the text, whatever its high byte
  EXPECT_EQ(decodeOrigalysText(b.data()), "aaa");
  // A null buffer decodes to empty text.
  EXPECT_EQ(decodeOrigalysText(nullptr), "");
}

}  // namespace
}  // namespace acq
