// The escape notation of request bytes in device files: decoding of stored
// texts, encoding back, the round trip of every byte string, and the display
// lines of the device test window.
#include "instruments/EscapeNotation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace acq {
namespace {

struct DecodeCase {
  const char* name;
  Text text;
  ByteString bytes;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeControlesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeControlesTest, GivesTheBytes) {
  EXPECT_EQ(DecodeControles(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeControlesTest,
    testing::Values(DecodeCase{"catalogue_request", "?RPTA|CR|", "?RPTA\r"},
                    DecodeCase{"lower_case_name", "|cr|", "\r"},
                    DecodeCase{"mixed_case_name", "|Cr|", "\r"},
                    DecodeCase{"line_feed", "|CR||LF|", "\r\n"},
                    DecodeCase{"dc1_is_xon", "|DC1|", "\x11"},
                    DecodeCase{"dc3_is_xoff", "|dc3|", "\x13"},
                    DecodeCase{"nul_byte", "a|NUL|b", ByteString("a\0b", 3)},
                    DecodeCase{"two_bars_are_one_bar", "a||b", "a|b"},
                    DecodeCase{"unknown_name_is_space", "x|FOO|y", "x y"},
                    DecodeCase{"unclosed_bar_takes_the_rest", "E|CR", "E\r"},
                    DecodeCase{"unclosed_unknown", "E|C", "E "},
                    DecodeCase{"trailing_bar", "ab|", "ab|"},
                    DecodeCase{"accented_name_is_unknown", "|CRé|", " "},
                    DecodeCase{"windows_1252_euro", "€°µ", "\x80\xB0\xB5"},
                    DecodeCase{"latin1_letters", "é", "\xE9"},
                    DecodeCase{"no_windows_1252_byte_keeps_low_bits", "Ω", "\xA9"},
                    DecodeCase{"empty", "", ""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeControles, NeverGivesMoreThan250Bytes) {
  EXPECT_EQ(DecodeControles(Text(300, 'a')).size(), 250u);
  Text escaped;
  for (int i = 0; i < 300; ++i) escaped += "|CR|";
  EXPECT_EQ(DecodeControles(escaped), ByteString(250, '\r'));
}

TEST(CodeControles, WritesControlBytesByName) {
  EXPECT_EQ(CodeControles("?RPTA\r"), "?RPTA|CR|");
  EXPECT_EQ(CodeControles("\x11\x13"), "|XON||XOFF|");
  EXPECT_EQ(CodeControles(ByteString("\0\x1F", 2)), "|NUL||US|");
  EXPECT_EQ(CodeControles("\x80\xB0\xE9"), "€°é");
  EXPECT_EQ(CodeControles("\x7F"), "\x7F");
}

TEST(CodeControles, WritesABarAsTwoBars) {
  EXPECT_EQ(CodeControles("a|b"), "a||b");
  EXPECT_EQ(DecodeControles(CodeControles("|\r|")), "|\r|");
}

TEST(CodeControles, Dc1ComesBackAsXon) {
  EXPECT_EQ(CodeControles(DecodeControles("|DC1|")), "|XON|");
}

TEST(EscapeNotation, EveryByteStringComesBack) {
  ByteString all;
  for (int b = 0; b < 250; ++b) all += static_cast<char>(b);
  EXPECT_EQ(DecodeControles(CodeControles(all)), all);
  ByteString high;
  for (int b = 6; b < 256; ++b) high += static_cast<char>(b);
  EXPECT_EQ(DecodeControles(CodeControles(high)), high);

  std::mt19937 random(1234);
  std::uniform_int_distribution<int> length(0, 250);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 500; ++round) {
    ByteString bytes(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    ASSERT_EQ(DecodeControles(CodeControles(bytes)), bytes) << "round " << round;
  }
}

TEST(NomsControle, NamesTheControlBytes) {
  EXPECT_EQ(NomsControle[0], "NUL");
  EXPECT_EQ(NomsControle[9], "TAB");
  EXPECT_EQ(NomsControle[10], "LF");
  EXPECT_EQ(NomsControle[13], "CR");
  EXPECT_EQ(NomsControle[17], "XON");
  EXPECT_EQ(NomsControle[19], "XOFF");
  EXPECT_EQ(NomsControle[31], "US");
}

TEST(ChaineVersLignes, SplitsAfterEachCarriageReturn) {
  std::vector<Text> lines{"old"};
  ChaineVersLignes("pH 7.02\r\n25.1\xF8" "C\r", lines);
  EXPECT_EQ(lines, (std::vector<Text>{"pH 7.02|CR|", "|LF|25.1°C|CR|"}));
  ChaineVersLignes("1.2 \x7FS \x81S \xE6S \xB5S \xE9", lines);
  EXPECT_EQ(lines, (std::vector<Text>{"1.2 µS µS µS µS é"}));
  ChaineVersLignes("", lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace acq
