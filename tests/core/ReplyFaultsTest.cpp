// Replies that must give no value rather than a wrong one, on the catalogue's
// own definitions: a reply without a number is not a copy of the value
// before it, an instrument's error text is not a measurement ("Err 3" is not
// pH 3), a number inside a word is no number, and a number that overflows
// is an overflow.
#include "BuiltinDevice.h"
#include "instruments/ChannelState.h"
#include "instruments/ReplyFraming.h"
#include "instruments/ReplyReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectValue(double actual, double expected, const ByteString& reply) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << "reply " << testing::PrintToString(reply) << " read " << actual;
  else
    EXPECT_DOUBLE_EQ(actual, expected) << "reply " << testing::PrintToString(reply);
}

// ---- A replay of replies, some without a number ------------------------------------

// Each reply as the engine hands it on: received (the framing of the
// definition), then read; the same bytes read again by a channel that
// shares the request (a shared reply, or one read out of turn, goes through
// the same reading).
struct ReplayCase {
  const char* name;
  Text device;
  std::vector<ByteString> replies;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTest, ARepliesWithoutNumberGiveNoValue) {
  const ReplayCase& c = GetParam();
  const std::vector<double> expected = {7.01, kNaN, 7.03, kNaN, 7.05, kNaN};
  ASSERT_EQ(c.replies.size(), expected.size());
  auto device = builtinDevice(c.device);
  ASSERT_NE(device, nullptr);
  ChannelState channel;
  ChannelState sharing;
  for (std::size_t i = 0; i < c.replies.size(); ++i) {
    appendReceived(channel.ChaineLue, c.replies[i], *device);
    sharing.ChaineLue = channel.ChaineLue;
    channel.readReceived(*device, '.');
    sharing.readReceived(*device, '.');
    expectValue(channel.ValeurCourante, expected[i], c.replies[i]);
    expectValue(sharing.ValeurCourante, expected[i], c.replies[i]);
    EXPECT_FALSE(channel.depassement);
    EXPECT_TRUE(channel.texteErreur().empty());
  }
  // Only the three values enter the stability window.
  EXPECT_EQ(channel.stabilityWindow().count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ReplayTest,
    testing::Values(ReplayCase{"request_reply", "Hanna pH 30x (pH)",
                               {"7.01\r", "ERR\r", "7.03\r", "----\r", "7.05\r", "\r\n"}},
                    ReplayCase{"sends_on_its_own_with_a_verification", "Hanna HI 9017 (pH)",
                               {"7.01 pH\r\n", "ERR\r\n", "7.03 pH\r\n", "----\r\n", "7.05 pH\r\n", "\r\n"}},
                    ReplayCase{"sends_on_its_own_with_a_marker", "Mettler SevenMulti (pH)",
                               {"   7.01 pH\r\n", "ERR\r\n", "   7.03 pH\r\n", "----\r\n", "   7.05 pH\r\n", "\r\n"}}),
    [](const testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

TEST(ReplyFaults, AnInstrumentSendingOnItsOwnKeepsItsValueUntilItsRecordEnds) {
  auto device = builtinDevice("Hanna HI 9017 (pH)");
  ASSERT_NE(device, nullptr);
  ChannelState channel;
  channel.ChaineLue = "7.01 pH\r\n";
  channel.readReceived(*device, '.');
  EXPECT_DOUBLE_EQ(channel.ValeurCourante, 7.01);
  // Read between two records (the engine reads such a channel at each tick).
  for (const ByteString& part : {ByteString(), ByteString("ER"), ByteString("ERR")}) {
    channel.ChaineLue = part;
    channel.readReceived(*device, '.');
    EXPECT_DOUBLE_EQ(channel.ValeurCourante, 7.01) << part;
    EXPECT_EQ(channel.ChaineLue, part);
  }
  channel.ChaineLue += "\r\n";
  channel.readReceived(*device, '.');
  EXPECT_TRUE(std::isnan(channel.ValeurCourante));
}

// ---- Replies a technician would call errors -------------------------------------------

struct FaultCase {
  const char* name;
  Text device;
  ByteString reply;
  ReplyStatus status;
  double value;
  bool depassement;
  ByteString errorText;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultReplyTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultReplyTest, GivesNoValueForAnErrorOrAnOverflow) {
  const FaultCase& c = GetParam();
  auto device = builtinDevice(c.device);
  ASSERT_NE(device, nullptr);
  const ReplyReading r = readReply(c.reply, *device, '.', -99);
  EXPECT_EQ(r.status, c.status);
  expectValue(r.value, c.value, c.reply);
  EXPECT_EQ(r.depassement, c.depassement);
  EXPECT_EQ(r.errorText, c.errorText);
  EXPECT_EQ(r.numberFound, c.status == ReplyStatus::Value);
  // The channel keeps the same, and shows the error text in its label.
  ChannelState channel;
  channel.ValeurCourante = -99;
  channel.ChaineLue = c.reply;
  channel.readReceived(*device, '.');
  expectValue(channel.ValeurCourante, c.value, c.reply);
  EXPECT_EQ(channel.depassement, c.depassement);
  EXPECT_EQ(channel.texteErreur(), c.errorText);
  if (!c.errorText.empty()) {
    EXPECT_EQ(channel.libelleValeur(*device), device->SymboleGrandeur + "=" + c.errorText);
  }
}

const ByteString k23Digits = "99999999999999999999999\r";

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FaultReplyTest,
    testing::Values(
        FaultCase{"pH_reads", "Hanna pH 30x (pH)", "7.02\r", ReplyStatus::Value, 7.02, false, ""},
        FaultCase{"error_and_its_code", "Hanna pH 30x (pH)", "Err 3\r", ReplyStatus::DeviceError, kNaN, false,
                  "Err 3"},
        FaultCase{"error_code_glued", "Hanna pH 30x (pH)", "Err3\r", ReplyStatus::DeviceError, kNaN, false,
                  "Err3"},
        FaultCase{"number_inside_a_word", "Hanna pH 30x (pH)", "xx5yy\r", ReplyStatus::NoValue, kNaN, false, ""},
        FaultCase{"twenty_three_digits", "Hanna pH 30x (pH)", k23Digits, ReplyStatus::Overflow, kNaN, true, ""},
        FaultCase{"inf", "Hanna pH 30x (pH)", "inf\r", ReplyStatus::Overflow, kNaN, true, ""},
        FaultCase{"minus_inf", "Hanna pH 30x (pH)", "-inf\r", ReplyStatus::Overflow, kNaN, true, ""},
        FaultCase{"nan", "Hanna pH 30x (pH)", "nan\r", ReplyStatus::Overflow, kNaN, true, ""},
        FaultCase{"NaN", "Hanna pH 30x (pH)", "pH NaN\r", ReplyStatus::Overflow, kNaN, true, ""},
        // The pH meter's number without a decimal mark: "1e" is no pH.
        FaultCase{"pH_1e308", "Hanna pH 30x (pH)", "1e308\r", ReplyStatus::NoValue, kNaN, false, ""},
        FaultCase{"exponent_beyond_the_doubles", "Meterman 38XR", "1E400\r\n", ReplyStatus::Overflow, kNaN, true,
                  ""},
        FaultCase{"overload_digits", "Meterman 38XR", "10B0DD2800080\r\n", ReplyStatus::DeviceError, kNaN, false,
                  "10B0DD2800080"},
        FaultCase{"balance_weight", "Sartorius", "+    123.45 g  \r\n", ReplyStatus::Value, 123.45, false, ""},
        FaultCase{"balance_overload", "Sartorius", "       H        \r\n", ReplyStatus::DeviceError, kNaN, false,
                  "H"},
        FaultCase{"balance_status_line", "Sartorius", "Stat     Low    \r\n", ReplyStatus::DeviceError, kNaN,
                  false, "Stat Low"},
        FaultCase{"balance_error_code", "Sartorius TE", "Err 101\r\n", ReplyStatus::DeviceError, kNaN, false,
                  "Err 101"},
        FaultCase{"balance_invalid_command", "Scout Pro OHAUS", "ES\r\n", ReplyStatus::DeviceError, kNaN, false,
                  "ES"},
        FaultCase{"meter_syntax_error", "Mettler SevenMulti (pH)", "ES\r\n", ReplyStatus::DeviceError, kNaN, false,
                  "ES"},
        FaultCase{"meter_wrong_command", "DeltaOhm HD3405 (pH)", "?\r", ReplyStatus::DeviceError, kNaN, false,
                  "?"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ReplyFaults, AnErrorRecordIsUsedUpAndTheNextValueClearsItsText) {
  auto device = builtinDevice("Hanna HI 9017 (pH)");
  ASSERT_NE(device, nullptr);
  ChannelState channel;
  channel.ChaineLue = "Err1\r\n7.0";
  channel.readReceived(*device, '.');
  EXPECT_TRUE(std::isnan(channel.ValeurCourante));
  EXPECT_EQ(channel.texteErreur(), "Err1");
  EXPECT_EQ(channel.libelleValeur(*device), "pH=Err1");
  EXPECT_EQ(channel.ChaineLue, "7.0");
  channel.ChaineLue += "2 pH\r\n";
  channel.readReceived(*device, '.');
  EXPECT_DOUBLE_EQ(channel.ValeurCourante, 7.02);
  EXPECT_EQ(channel.texteErreur(), "");
  EXPECT_EQ(channel.libelleValeur(*device), "pH=7.02 ");
}

TEST(ReplyFaults, WithoutErrorWordsTheNumberOfAnErrorTextIsRead) {
  auto device = builtinDevice("Hanna pH 30x (pH)");
  ASSERT_NE(device, nullptr);
  device->MotsErreur = ErrorWords();
  EXPECT_DOUBLE_EQ(readReply("Err 3\r", *device, '.', 0).value, 3);
}

// ---- A number written inside a word ----------------------------------------------------

struct GlueCase {
  const char* name;
  ByteString reply;
  int numeroOrdre;
  bool fixe;
  double value;
};

void PrintTo(const GlueCase& c, std::ostream* os) { *os << c.name; }

class GluedNumberTest : public testing::TestWithParam<GlueCase> {};

TEST_P(GluedNumberTest, ANumberInsideAWordIsNoNumber) {
  const GlueCase& c = GetParam();
  for (const bool envoiDirect : {false, true}) {
    SCOPED_TRACE(envoiDirect ? "sends on its own" : "request and reply");
    Tappareil a;
    a.ValMini = -1e9;
    a.ValMaxi = 1e9;
    a.NumeroOrdre = static_cast<std::uint8_t>(c.numeroOrdre);
    a.FormatFixe = c.fixe;
    a.DebutNombre = c.fixe ? 3 : 1;
    a.EnvoiDirect = envoiDirect;
    expectValue(readReply(c.reply, a, '.', -99).value, c.value, c.reply);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GluedNumberTest,
    testing::Values(GlueCase{"inside_a_word", "xx5yy\r\n", 1, false, kNaN},
                    GlueCase{"word_then_a_number", "xx5yy 7.5\r\n", 1, false, 7.5},
                    GlueCase{"word_not_counted", "xx5yy 7.5 8.5\r\n", 2, false, 8.5},
                    GlueCase{"identifier", "ID12AB\r\n", 1, false, kNaN},
                    GlueCase{"sign_inside_a_word", "A-5B 2\r\n", 1, false, 2},
                    GlueCase{"letters_before", "pH7.02\r\n", 1, false, 7.02},
                    GlueCase{"unit_after", "12.5mS\r\n", 1, false, 12.5},
                    GlueCase{"code_after_letters", "Err1\r\n", 1, false, 1},
                    GlueCase{"fixed_place_reads_between_letters", "AB+1.5E2xyz\r\n", 1, true, 150},
                    GlueCase{"second_after_a_word", "1 xx5yy 7.5\r\n", 2, false, 7.5},
                    GlueCase{"second_with_letters_before", "1 pH7.5\r\n", 2, false, 7.5},
                    GlueCase{"second_with_a_letter_after", "1 2x\r\n", 2, false, 2},
                    GlueCase{"second_after_a_time", "12:05:33 1 7.02\r\n", 2, false, 7.02}),
    [](const testing::TestParamInfo<GlueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq
