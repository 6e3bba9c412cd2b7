// The error words of a definition: the key's value read and written back, the
// search of a reply (anywhere for long words, the whole reply for short
// ones, letter case counting), the text shown, and the words the catalogue
// gives its instruments.
#include "BuiltinDevice.h"
#include "instruments/ErrorWords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace acq {
namespace {

using Words = std::vector<ByteString>;

// ---- The key's value ------------------------------------------------------------

struct TextCase {
  const char* name;
  Text text;
  Words words;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ErrorWordsTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorWordsTextTest, ReadsTheWordsAndWritesThemBack) {
  const TextCase& c = GetParam();
  const ErrorWords read = ErrorWords::fromText(c.text);
  EXPECT_EQ(read.words(), c.words);
  EXPECT_EQ(ErrorWords::fromText(read.toText()).words(), c.words) << "written: " << read.toText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorWordsTextTest,
    testing::Values(
        TextCase{"list", "ERR|Err|OVER|----", {"ERR", "Err", "OVER", "----"}},
        TextCase{"empty", "", {}},
        TextCase{"one_word", "?", {"?"}},
        TextCase{"spaces_around_words", " ERR | Err 3 ", {"ERR", "Err 3"}},
        TextCase{"leading_bar_and_a_bar_byte", "|ES||", {"ES|"}},
        TextCase{"bars_around_nothing", "| |", {}},
        TextCase{"control_bytes_of_one_word", "ES|CR||NAK|", {"ES\r\x15"}},
        TextCase{"control_bytes_of_two_words", "ES|CR|| |NAK|", {"ES\r", "\x15"}},
        TextCase{"control_name_any_case", "E|cr|S", {"E\rS"}},
        TextCase{"dc1_is_xon", "|DC1|", {"\x11"}},
        TextCase{"two_bars_are_a_bar", "A||B", {"A|B"}},
        TextCase{"unknown_name_is_a_word", "A|FOO|B", {"A", "FOO", "B"}},
        TextCase{"name_left_open_is_a_word", "A|CR", {"A", "CR"}},
        TextCase{"word_that_is_a_name_in_the_middle", "A| CR |B", {"A", "CR", "B"}},
        TextCase{"word_after_a_separator_starting_with_a_control_byte", "A| |TAB|B", {"A", "\tB"}},
        TextCase{"raw_control_characters_dropped", "E\tR\rR", {"ERR"}},
        TextCase{"code_page_characters", "Dépassement|µ", {"D\xE9passement", "\xB5"}},
        TextCase{"character_outside_the_code_page", "Ω", {"?"}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ErrorWordsText, WritesTheCatalogueFormAsItIs) {
  EXPECT_EQ(ErrorWords({"ERR", "Err", "OVER", "----"}).toText(), "ERR|Err|OVER|----");
  EXPECT_EQ(ErrorWords({"ES\r", "|"}).toText(), "ES|CR|| ||");
  EXPECT_EQ(ErrorWords({"A", "CR", "B"}).toText(), "A| CR|B");
}

// ---- The search of a reply ---------------------------------------------------------

struct FindCase {
  const char* name;
  Words words;
  ByteString reply;
  ByteString matched;  // empty: no word found
  ByteString shown;    // the error line
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class ErrorWordsFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(ErrorWordsFindTest, FindsTheWordAndTheLineToShow) {
  const FindCase& c = GetParam();
  const std::string_view found = ErrorWords(c.words).find(c.reply);
  EXPECT_EQ(ByteString(found), c.matched);
  if (found.empty()) return;
  EXPECT_TRUE(found.data() >= c.reply.data() && found.data() + found.size() <= c.reply.data() + c.reply.size());
  EXPECT_EQ(errorLine(c.reply, found), c.shown);
}

const Words kSartorius = {"Err", "ERR", "Stat", "High", "Low", "H", "L", "C"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorWordsFindTest,
    testing::Values(
        FindCase{"word_with_its_code", {"Err"}, "Err 3\r\n", "Err", "Err 3"},
        FindCase{"code_glued_to_the_word", {"Err"}, "Err1\r", "Err", "Err1"},
        FindCase{"letter_case_counts", {"Err"}, "ERR 3\r", "", ""},
        FindCase{"long_word_inside_a_line", kSartorius, "Stat     High   \r\n", "Stat", "Stat High"},
        FindCase{"second_word_of_the_list", kSartorius, "+ ERR 123\r\n", "ERR", "+ ERR 123"},
        FindCase{"valid_weight", kSartorius, "+    123.45 g  \r\n", "", ""},
        FindCase{"short_word_is_the_whole_reply", kSartorius, "       H        \r\n", "H", "H"},
        FindCase{"short_word_inside_a_reply_is_not", {"ES", "?"}, "pH 7.02 ES?\r\n", "", ""},
        FindCase{"unit_letters_are_not_short_words", kSartorius, "    12.5 lb  \r\n", "", ""},
        FindCase{"question_mark_alone", {"?"}, "?\r", "?", "?"},
        FindCase{"the_line_of_a_longer_reply", {"B0DD"}, "12.5\r\n10B0DD2800080\r\n7", "B0DD", "10B0DD2800080"},
        FindCase{"shown_text_is_cut", {"Err"}, "Err " + ByteString(60, 'x') + "\r",
                 "Err", "Err " + ByteString(28, 'x')},
        FindCase{"no_words", {}, "Err 3\r", "", ""},
        FindCase{"longest_word_ends_the_reply", kSartorius, "+ 0.0 High", "High", "+ 0.0 High"},
        FindCase{"shortest_word_ends_the_reply", kSartorius, "+ 0.0 Low", "Low", "+ 0.0 Low"},
        FindCase{"reply_is_one_word", kSartorius, "Stat", "Stat", "Stat"},
        FindCase{"reply_shorter_than_the_words", {"Err", "OVER"}, "Er", "", ""},
        FindCase{"two_byte_word_beside_long_ones", {"Err", "ES"}, " ES \r\n", "ES", "ES"},
        FindCase{"word_of_control_bytes_shown_by_name", {"\x15\x15\x15"}, "\x15\x15\x15\r", "\x15\x15\x15",
                 "|NAK||NAK||NAK|"}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// ---- The catalogue's words -----------------------------------------------------------

struct CatalogueWordsCase {
  const char* device;
  Words words;
};

void PrintTo(const CatalogueWordsCase& c, std::ostream* os) { *os << c.device; }

class CatalogueErrorWordsTest : public testing::TestWithParam<CatalogueWordsCase> {};

TEST_P(CatalogueErrorWordsTest, GivesTheWordsOfTheMakersManual) {
  const CatalogueWordsCase& c = GetParam();
  const auto device = builtinDevice(c.device);
  ASSERT_NE(device, nullptr) << c.device;
  EXPECT_EQ(device->MotsErreur.words(), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueErrorWordsTest,
    testing::Values(CatalogueWordsCase{"Hanna HI 9017 (pH)", {"Err"}},
                    CatalogueWordsCase{"Hanna pH 30x (T)", {"Err"}},
                    CatalogueWordsCase{"Ohaus Pioneer", {"ES"}},
                    CatalogueWordsCase{"Sartorius TE", kSartorius},
                    CatalogueWordsCase{"Mettler SevenMulti (mS)", {"ES", "ET", "EL"}},
                    CatalogueWordsCase{"DeltaOhm HD3405 (mV)", {"?"}},
                    CatalogueWordsCase{"Meterman 38XR", {"B0DD"}},
                    CatalogueWordsCase{"WTW 3310", {}},
                    CatalogueWordsCase{"Hanna HI 9032 (mS)", {}}),
    [](const testing::TestParamInfo<CatalogueWordsCase>& info) {
      std::string name;
      for (const char c : std::string(info.param.device)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace acq
