// General and fixed number formats and the number readers, with both decimal
// separators.
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace acq {
namespace {

// precision is the count of significant digits, and minExp is the least number of digits written
// in an exponent.
struct GeneralCase {
  double value;
  int precision;
  int minExp;
  const char* point;  // with "." as separator; "," is checked by substitution
  friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.point; }
};

class GeneralFormat : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, WritesShortestTextWithBothSeparators) {
  const auto& c = GetParam();
  EXPECT_EQ(formatGeneral(c.value, c.precision, c.minExp, '.'), c.point);
  // The comma form swaps every '.', so an expected text must hold no dot other than the decimal
  // point.
  std::string comma = c.point;
  for (auto& ch : comma)
    if (ch == '.') ch = ',';
  EXPECT_EQ(formatGeneral(c.value, c.precision, c.minExp, ','), comma);
}

// Exponent form starts when the decimal exponent reaches the precision, or falls below -5. So
// 12345678 at 7 digits is 1.234568E07 while 1234567 stays plain, and 0.00001 stays plain while
// 0.000009 is 9E-06. Rounding can raise the exponent: 999.5 at 3 digits is 1E03. Halves round away
// from zero (0.125 to 0.13, 2.5 to 3), trailing zeros go, and -0 prints "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFormat,
    ::testing::Values(
        GeneralCase{0, 7, 2, "0"}, GeneralCase{-0.0, 7, 2, "0"}, GeneralCase{1, 7, 2, "1"},
        GeneralCase{0.1, 7, 2, "0.1"}, GeneralCase{-2.5, 7, 2, "-2.5"},
        GeneralCase{7.37, 5, 2, "7.37"}, GeneralCase{12345678, 7, 2, "1.234568E07"},
        GeneralCase{1234567, 7, 2, "1234567"}, GeneralCase{999.5, 3, 2, "1E03"},
        GeneralCase{999.4, 3, 2, "999"}, GeneralCase{0.125, 2, 2, "0.13"},
        GeneralCase{-0.125, 2, 2, "-0.13"}, GeneralCase{2.5, 1, 2, "3"},
        GeneralCase{0.00001, 7, 2, "0.00001"}, GeneralCase{0.000009, 7, 2, "9E-06"},
        GeneralCase{1e-7, 7, 2, "1E-07"}, GeneralCase{1.5e12, 7, 2, "1.5E12"},
        GeneralCase{1.5e12, 7, 0, "1.5E12"}, GeneralCase{1e-7, 3, 1, "1E-7"},
        GeneralCase{1e-7, 3, 0, "1E-7"}, GeneralCase{1.23456789e-20, 4, 2, "1.235E-20"},
        GeneralCase{5.0 / 7.0, 15, 2, "0.714285714285714"},
        GeneralCase{123.456, 15, 2, "123.456"}, GeneralCase{1e15, 15, 2, "1E15"},
        GeneralCase{1e14, 15, 2, "100000000000000"}, GeneralCase{0.1 + 0.2, 15, 2, "0.3"},
        GeneralCase{9.99999999, 7, 2, "10"}));

TEST(GeneralFormatSpecial, NanAndInfinities) {
  EXPECT_EQ(formatGeneral(std::nan(""), 5, 2, '.'), "NAN");
  EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity(), 5, 2, '.'), "INF");
  EXPECT_EQ(formatGeneral(-std::numeric_limits<double>::infinity(), 5, 2, '.'), "-INF");
}

TEST(FixedFormat, PadsDecimalsAndRounds) {
  EXPECT_EQ(formatFixed(0.5, 4, 2, '.'), "0.50");
  EXPECT_EQ(formatFixed(12.345, 4, 2, '.'), "12.35");
  // Four significant digits give 123.5, which is then padded to two decimals.
  EXPECT_EQ(formatFixed(123.456, 4, 2, '.'), "123.50");
  EXPECT_EQ(formatFixed(0, 4, 2, '.'), "0.00");
  EXPECT_EQ(formatFixed(0.001, 4, 2, '.'), "0.00");
  EXPECT_EQ(formatFixed(-1.005, 4, 2, ','), "-1,00");  // 1.005 is 1.00499... in binary
  EXPECT_EQ(formatFixed(7, 4, 0, '.'), "7");
  // 123456 needs more than four digits before the point, so it falls back to exponent form.
  EXPECT_EQ(formatFixed(123456, 4, 2, '.'), "1.235E05");
  // A first digit at the rounding place rounds up to one unit of the last decimal.
  EXPECT_EQ(formatFixed(0.6, 4, 0, '.'), "1");
  EXPECT_EQ(formatFixed(-0.537, 4, 0, ','), "-1");
  EXPECT_EQ(formatFixed(0.05, 4, 1, '.'), "0.1");
  EXPECT_EQ(formatFixed(0.00006, 4, 4, '.'), "0.0001");
  EXPECT_EQ(formatFixed(0.4, 4, 0, '.'), "0");
  EXPECT_EQ(formatFixed(0.96, 4, 1, '.'), "1.0");
}

struct ParseCase {
  const char* text;
  char sep;
  bool ok;
  double value;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsOnlyWellFormedNumbers) {
  const auto& c = GetParam();
  const auto v = parseNumber(c.text, c.sep);
  // ASSERT stops the case here, so the value is only compared when a number was expected.
  ASSERT_EQ(v.has_value(), c.ok) << c.text;
  if (c.ok) {
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
}

// Only the given separator is a decimal point, so "3,5" fails under '.'. Surrounding blanks, a
// sign, and a bare leading or trailing point are accepted. An exponent without digits, thousands
// separators, a trailing unit and "nan" are refused. 1e400 overflows and fails, while 1e-400 reads
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumber,
    ::testing::Values(ParseCase{"3.5", '.', true, 3.5}, ParseCase{"3,5", ',', true, 3.5},
                      ParseCase{"3,5", '.', false, 0}, ParseCase{"3.5", ',', false, 0},
                      ParseCase{" -1.5E-3 ", '.', true, -0.0015}, ParseCase{"+7", '.', true, 7},
                      ParseCase{".5", '.', true, 0.5}, ParseCase{"5.", '.', true, 5},
                      ParseCase{"", '.', false, 0}, ParseCase{" ", '.', false, 0},
                      ParseCase{"abc", '.', false, 0}, ParseCase{"1e", '.', false, 0},
                      ParseCase{"1.2.3", '.', false, 0}, ParseCase{"1,234.5", ',', false, 0},
                      ParseCase{"1e400", '.', false, 0}, ParseCase{"1e-400", '.', true, 0},
                      ParseCase{"nan", '.', false, 0}, ParseCase{"7.37pH", '.', false, 0}));

TEST(ParseInteger, DecimalHexAndFailures) {
  EXPECT_EQ(parseInteger("42"), 42);
  EXPECT_EQ(parseInteger(" -7 "), -7);
  // Both "$" and "0x" mark hexadecimal.
  EXPECT_EQ(parseInteger("$1F"), 31);
  EXPECT_EQ(parseInteger("0x10"), 16);
  // The whole long long range is read: its minimum is accepted, and one past its maximum is
  // refused rather than wrapped.
  EXPECT_EQ(parseInteger("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_FALSE(parseInteger("9223372036854775808"));
  EXPECT_FALSE(parseInteger(""));
  EXPECT_FALSE(parseInteger("1.5"));
  EXPECT_FALSE(parseInteger("12a"));
}

}  // namespace
}  // namespace acq
