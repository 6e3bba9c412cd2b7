// The one-pass reading of a reply that opens with its number (or of a
// number at a fixed place): the replies it takes, the ones it leaves to the
// number search, and, for every reply it takes, the same number and the same
// length as the search and conversion.
#include "instruments/ReplyNumber.h"
#include "instruments/ReplyScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>

namespace acq {
namespace {

// The number the long way: the first number of the reply as free text, then
// its text converted; `length` its bytes.
NumberRead longWay(const ByteString& reply, char separateur, bool isPH, char sep, std::size_t& length) {
  std::int64_t debut = 1;
  std::int64_t fin = 0;
  findNthNumberInText(reply, separateur, 1, debut, fin);
  length = static_cast<std::size_t>(fin - 1);
  return convertNumberText(std::string_view(reply).substr(static_cast<std::size_t>(debut - 1), length), separateur,
                           isPH, sep);
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether the one-pass reading takes `reply`, and when it does, whether it
// agrees with the long way to the bit.
void expectAgrees(const ByteString& reply, char separateur, bool isPH, char sep, bool* taken = nullptr) {
  NumberRead fast;
  std::size_t fastLength = 0;
  const bool took = readLeadingNumber(reply, separateur, isPH, sep, fast, fastLength);
  if (taken != nullptr) *taken = took;
  if (!took) return;
  std::size_t length = 0;
  const NumberRead slow = longWay(reply, separateur, isPH, sep, length);
  EXPECT_EQ(slow.kind, NumberRead::Read) << testing::PrintToString(reply);
  EXPECT_TRUE(sameDouble(fast.value, slow.value)) << testing::PrintToString(reply) << " " << fast.value << " "
                                                  << slow.value;
  EXPECT_EQ(fastLength, length) << testing::PrintToString(reply);
}

struct LeadingCase {
  const char* name;
  ByteString reply;
  char separateur;  // digit groups; byte 0: none
  bool isPH;
  char sep;
  bool taken;  // read in one pass
  double value;
};

void PrintTo(const LeadingCase& c, std::ostream* os) { *os << c.name; }

class ReadLeadingNumberTest : public testing::TestWithParam<LeadingCase> {};

TEST_P(ReadLeadingNumberTest, TakesTheCommonShapeAndAgreesWithTheLongWay) {
  const LeadingCase& c = GetParam();
  bool taken = false;
  expectAgrees(c.reply, c.separateur, c.isPH, c.sep, &taken);
  EXPECT_EQ(taken, c.taken);
  if (!c.taken) return;
  NumberRead n;
  std::size_t length = 0;
  ASSERT_TRUE(readLeadingNumber(c.reply, c.separateur, c.isPH, c.sep, n, length));
  EXPECT_DOUBLE_EQ(n.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLeadingNumberTest,
    testing::Values(LeadingCase{"ph_line", "7.02\r\n", '\0', true, '.', true, 7.02},
                    LeadingCase{"negative_with_unit", "-0.5 V\r", '\0', false, '.', true, -0.5},
                    LeadingCase{"other_mark", "7,02\r", '\0', false, '.', true, 7.02},
                    LeadingCase{"comma_user", "7.02\r", '\0', false, ',', true, 7.02},
                    LeadingCase{"unit_glued_after", "50.00mS/cm\r", '\0', false, '.', true, 50},
                    LeadingCase{"mark_without_decimals", "7.\r", '\0', false, '.', true, 7},
                    LeadingCase{"negative_zero", "-0\r", '\0', false, '.', true, 0},
                    LeadingCase{"balance", "105.000 g\r\n", '\0', false, '.', true, 105},
                    LeadingCase{"time_first", "12:05:33 7.02\r", '\0', false, '.', false, 0},
                    LeadingCase{"date_first", "02/01/11 7.5\r", '\0', false, '.', false, 0},
                    LeadingCase{"exponent", "1.5E3\r", '\0', false, '.', false, 0},
                    LeadingCase{"ph_without_mark", "735\r", '\0', true, '.', false, 0},
                    LeadingCase{"short_ph_without_mark", "73\r", '\0', true, '.', true, 73},
                    LeadingCase{"too_many_digits", "12345678901234567890\r", '\0', false, '.', false, 0},
                    LeadingCase{"too_many_decimals", "0.00000000000000000000001\r", '\0', false, '.', false, 0},
                    LeadingCase{"nothing_after", "7.02", '\0', false, '.', false, 0},
                    LeadingCase{"plus_sign", "+7\r", '\0', false, '.', false, 0},
                    LeadingCase{"words_first", "Err 3\r", '\0', false, '.', false, 0},
                    LeadingCase{"byte_127_inside", "7\x7F" "5\r", '\0', false, '.', false, 0},
                    LeadingCase{"sign_after", "1.5-\r", '\0', false, '.', false, 0},
                    LeadingCase{"mark_only", ".5\r", '\0', false, '.', false, 0},
                    LeadingCase{"blank_groups_unused", "100.000\r\n", ' ', false, '.', true, 100},
                    LeadingCase{"blank_groups_after_number", "1 000.5\r", ' ', false, '.', false, 0},
                    LeadingCase{"groups_by_byte_127", "105.000 g\r\n", '\x7F', false, '.', true, 105},
                    LeadingCase{"byte_127_groups_inside", "1\x7F" "005.0\r", '\x7F', false, '.', false, 0},
                    LeadingCase{"dot_groups", "1.234,5\r", '.', false, '.', false, 0},
                    LeadingCase{"odd_user_separator", "7.02\r", '\0', false, ';', false, 0}),
    [](const testing::TestParamInfo<LeadingCase>& info) { return std::string(info.param.name); });

// Short replies drawn from the bytes that shape numbers, dates and units:
// whatever the one-pass reading takes, it reads as the long way does.
TEST(ReadLeadingNumber, AgreesWithTheLongWayOnRandomReplies) {
  static const char alphabet[] = "0123456789000111.,-+:/eE \r\n\x7FmSpHV";
  std::mt19937 random(17);
  int taken = 0;
  for (int k = 0; k < 20000; ++k) {
    ByteString reply;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) reply += alphabet[random() % (sizeof alphabet - 1)];
    bool took = false;
    for (const char sep : {'.', ','}) {
      // No digit groups, groups by blanks, groups by a byte a number may hold.
      for (const char separateur : {'\0', ' ', '.', '\x7F'}) {
        expectAgrees(reply, separateur, k % 2 == 0, sep, &took);
        taken += took ? 1 : 0;
      }
    }
    if (HasFailure()) break;
  }
  // The draw holds replies of the common shape: the agreement was tested.
  EXPECT_GT(taken, 100);
}

// A number at a fixed place: from where ChercheNombre starts its number,
// whatever the one-pass reading takes reads as ChercheNombre's bounds and
// convertNumberText do.
TEST(ReadLeadingNumber, AgreesWithTheFixedPlaceSearchOnRandomReplies) {
  static const char alphabet[] = "0123456789000111.,-+:/eE \r\n\x7FmSpHV";
  std::mt19937 random(29);
  int taken = 0;
  for (int k = 0; k < 20000 && !HasFailure(); ++k) {
    ByteString reply;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) reply += alphabet[random() % (sizeof alphabet - 1)];
    const std::int64_t from = static_cast<std::int64_t>(random() % 4);
    const char separateur = k % 3 == 0 ? ' ' : '\0';
    const std::int64_t start = numberStart(reply, from);
    if (start < 1 || start > static_cast<std::int64_t>(reply.size())) continue;
    NumberRead fast;
    std::size_t fastLength = 0;
    const std::string_view at = std::string_view(reply).substr(static_cast<std::size_t>(start - 1));
    if (!readLeadingNumber(at, separateur, false, '.', fast, fastLength)) continue;
    ++taken;
    std::int64_t debut = from;
    std::int64_t fin = 0;
    ChercheNombre(reply, separateur, debut, fin);
    EXPECT_EQ(debut, start) << testing::PrintToString(reply);
    EXPECT_EQ(static_cast<std::size_t>(fin - debut), fastLength) << testing::PrintToString(reply);
    const NumberRead slow = convertNumberText(
        std::string_view(reply).substr(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(fin - debut)),
        separateur, false, '.');
    EXPECT_EQ(slow.kind, NumberRead::Read) << testing::PrintToString(reply);
    EXPECT_TRUE(sameDouble(fast.value, slow.value)) << testing::PrintToString(reply);
  }
  EXPECT_GT(taken, 100);
}

}  // namespace
}  // namespace acq
