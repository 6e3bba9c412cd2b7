// Reading a value out of an instrument's reply: the number, date and line
// scanners, every reading mode of a device definition (fixed, n-th number of
// a line, marker before or after the value for instruments that send on their
// own), verification, unit prefix and name, range, and stability.
#include "instruments/ChannelState.h"
#include "instruments/ReplyReader.h"
#include "instruments/ReplyScan.h"
#include "instruments/Tappareil.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace acq {
namespace {

// Checks how a channel turns the bytes an instrument sent into a reading. The low-level scanners
// come first: ChercheNombre, SauteDateHeure, FinOccurrence, NombreRetours and countByte. Then
// ChannelState::readReceived is driven by a Tappareil definition, whose mode, positions, markers,
// range and unit options are set before the call. Each reading test fills ChaineLue, reads through
// lis, and inspects ValeurCourante, the bytes left in ChaineLue, depassement and the stability
// window. ChannelState keeps the buffer, values and window between calls, so successive reads on
// one channel build on each other. The last part feeds 9072 damaged definitions random bytes and
// checks only invariants, such as no throw, no buffer growth and at most six stability values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPrevious = -99;  // ValeurCourante before each reading

// ---- Scanners --------------------------------------------------------------------

struct ChercheCase {
  const char* name;
  ByteString s;
  char separateur;
  // Start position handed in; ChercheNombre moves it to the first byte of the number, counting
  // from 1.
  std::int64_t debutIn;
  // Expected first byte of the number and the byte just past its last one, both 1-based: in pH
  // 7.02 25.1 the 7 is byte 4 and the space after 7.02 is byte 8.
  std::int64_t debut;
  std::int64_t fin;
};

// gtest prints a failing parameter through PrintTo, so cases show by name rather than as raw
// bytes.
void PrintTo(const ChercheCase& c, std::ostream* os) { *os << c.name; }

class ChercheNombreTest : public testing::TestWithParam<ChercheCase> {};

TEST_P(ChercheNombreTest, FindsTheBoundsOfTheNumber) {
  const ChercheCase& c = GetParam();
  std::int64_t debut = c.debutIn;
  // fin starts at -1 so a call that never writes it cannot match any expected case, all of which
  // are 2 or more.
  std::int64_t fin = -1;
  ChercheNombre(c.s, c.separateur, debut, fin);
  EXPECT_EQ(debut, c.debut);
  EXPECT_EQ(fin, c.fin);
}

// With no number the bounds end on the last byte (abc gives 3 and 4), a start below 1 acts as 1,
// and a start past the end comes back unchanged with fin one further. A second decimal mark ends
// the number (1,2,3 stops at byte 4), a digit-group separator does not (x1.234,5y spans bytes 2 to
// 8), and separator 0 never matches the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChercheNombreTest,
    testing::Values(ChercheCase{"after_text", "pH 7.02 25.1", 0, 1, 4, 8},
                    ChercheCase{"from_a_later_start", "pH 7.02 25.1", 0, 8, 9, 13},
                    ChercheCase{"empty_text", "", 0, 1, 1, 2},
                    ChercheCase{"no_number_stops_on_last_byte", "abc", 0, 1, 3, 4},
                    ChercheCase{"start_below_one", "abc", 0, -5, 3, 4},
                    ChercheCase{"start_past_the_end", "12", 0, 10, 10, 11},
                    ChercheCase{"digit_groups", "x1.234,5y", '.', 1, 2, 9},
                    ChercheCase{"one_decimal_mark", "1,2,3", 0, 1, 1, 4},
                    ChercheCase{"sign_and_exponent", "-1.5E-3V", 0, 1, 1, 8},
                    ChercheCase{"byte_127_is_a_digit", "12\x7F" "345 ", 0, 1, 1, 7},
                    ChercheCase{"sign_alone", "+", 0, 1, 1, 2},
                    ChercheCase{"separator_zero_is_none", ByteString("1\0" "2", 3), 0, 1, 1, 2}),
    [](const testing::TestParamInfo<ChercheCase>& info) { return std::string(info.param.name); });

struct DateCase {
  const char* name;
  ByteString s;
  // Expected count of bytes passed over from the start, text before the time included; 0 means
  // nothing was skipped.
  std::int64_t position;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class SauteDateHeureTest : public testing::TestWithParam<DateCase> {};

TEST_P(SauteDateHeureTest, MovesPastADateOrTime) {
  std::int64_t position = 0;
  SauteDateHeure(GetParam().s, position);
  EXPECT_EQ(position, GetParam().position);
}

// Only a full hh:mm:ss time or a slash date with a two- or four-digit year is skipped. A date
// followed by a time moves past the date alone (10, not 19). Dotted dates, hh:mm and a cut time
// leave the position at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SauteDateHeureTest,
    testing::Values(DateCase{"time", "12:05:33 pH 7.02", 8},
                    DateCase{"time_alone", "12:05:33", 8},
                    DateCase{"time_after_text", "ab 12:05:33", 11},
                    DateCase{"date_four_digit_year", "02/01/2011 22:57:15 7.02", 10},
                    DateCase{"date_two_digit_year", "02/01/11 7.5", 8},
                    DateCase{"dotted_date", "02.01.2011 7.02", 0},
                    DateCase{"hours_and_minutes", "12:05 7.02", 0},
                    DateCase{"cut_time", "12:0", 0},
                    DateCase{"plain_value", "pH 7.02", 0},
                    DateCase{"empty", "", 0}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST(FinOccurrence, FindsTheEndOfTheNthOccurrence) {
  // The result is the 1-based position of the last byte of the n-th match, so the first ab in
  // xabyab ends at 3; 0 stands for no such match, an empty pattern or n of 0.
  EXPECT_EQ(FinOccurrence("ab", "xabyab", 1), 3);
  EXPECT_EQ(FinOccurrence("ab", "xabyab", 2), 6);
  EXPECT_EQ(FinOccurrence("ab", "xabyab", 3), 0);
  EXPECT_EQ(FinOccurrence("aa", "aaaa", 2), 4);
  EXPECT_EQ(FinOccurrence("aa", "aaa", 2), 0);  // occurrences do not overlap
  EXPECT_EQ(FinOccurrence("", "abc", 1), 0);
  EXPECT_EQ(FinOccurrence("a", "abc", 0), 0);
}

TEST(NombreRetours, CountsCarriageReturnsModulo256) {
  EXPECT_EQ(NombreRetours("a\rb\r\n"), 2);
  EXPECT_EQ(NombreRetours(""), 0);
  // 300 carriage returns give 300 - 256 = 44, so the count wraps like an 8-bit value.
  EXPECT_EQ(NombreRetours(ByteString(300, '\r')), 44);
}

// Eight bytes at a time, with bytes one bit away from CR (0x8D, 0x0C, 0x0F)
// beside it, at every place of a word and in the tail.
TEST(CountByte, CountsEachCarriageReturnWhereverItStands) {
  const char bytes[] = {'\r', '\n', '\x8D', '\x0C', '\x0F', 'a', '\xFF', '\0'};
  // Fixed seed, so every run checks the same 2000 strings of 0 to 40 bytes against std::count.
  std::mt19937 random(5);
  for (int k = 0; k < 2000; ++k) {
    ByteString s;
    const int length = static_cast<int>(random() % 41);
    for (int i = 0; i < length; ++i) s += bytes[random() % sizeof bytes];
    // ASSERT ends the loop at the first mismatching string, which is printed escaped.
    ASSERT_EQ(countByte(s, '\r'), static_cast<std::size_t>(std::count(s.begin(), s.end(), '\r')))
        << testing::PrintToString(s);
    // The zero byte must be counted too, through the whole length rather than up to the first
    // zero.
    ASSERT_EQ(countByte(s, '\0'), static_cast<std::size_t>(std::count(s.begin(), s.end(), '\0')))
        << testing::PrintToString(s);
  }
  // A run longer than 256 is counted in full, unlike NombreRetours above.
  EXPECT_EQ(countByte(ByteString(300, '\r'), '\r'), 300u);
}

// ---- Reading modes -----------------------------------------------------------------

struct ReplyCase {
  const char* name;
  // Sets only the fields the case needs; it runs after prepare, so its settings win over the wide
  // range and previous value.
  void (*configure)(Tappareil&);
  ByteString reply;
  double value;     // NaN: NaN expected
  ByteString left;  // ChaineLue after the reading
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Reads the channel's received bytes with the user's separator.
void lis(Tappareil& a, ChannelState& e) { e.readReceived(a, formatSettings().decimalSeparator); }

// A device with a range wide enough for every case, whose previous value is kPrevious.
void prepare(Tappareil& a, ChannelState& e) {
  a.ValMini = -1e300;
  a.ValMaxi = 1e300;
  e.ValeurCourante = kPrevious;
}

// NaN never equals itself, so an expected NaN is checked with isnan; other values must agree
// within the 4 ULPs EXPECT_DOUBLE_EQ allows.
void expectValue(double actual, double expected) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << actual;
  else
    EXPECT_DOUBLE_EQ(actual, expected);
}

class ReplyModeTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyModeTest, ReadsTheValue) {
  const ReplyCase& c = GetParam();
  // The user's decimal separator is a comma for the whole test, yet replies with a point still
  // read, as 7.02 shows.
  ScopedFormatSettings scoped(',');
  Tappareil a;
  ChannelState e;
  prepare(a, e);
  c.configure(a);
  e.ChaineLue = c.reply;
  lis(a, e);
  expectValue(e.ValeurCourante, c.value);
  EXPECT_EQ(e.ChaineLue, c.left);
  // Whatever the reply, even an empty one, the value before the reading is kept in
  // oldValeurCourante.
  EXPECT_EQ(e.oldValeurCourante, kPrevious);
}

// No field set: the first number of a line, read in variable format.
void variable(Tappareil&) {}
// NumeroOrdre picks which number of the line is read, counting from 1 after any skipped date or
// time.
void second(Tappareil& a) { a.NumeroOrdre = 2; }
void fourth(Tappareil& a) { a.NumeroOrdre = 4; }
void fifth(Tappareil& a) { a.NumeroOrdre = 5; }
void groups(Tappareil& a) { a.SeparateurChiffre = '.'; }
void pH(Tappareil& a) { a.SymboleGrandeur = "pH"; }
// FormatFixe reads from byte DebutNombre; a negative value counts back from the end of the reply.
void fixed(Tappareil& a, std::int32_t debut) {
  a.FormatFixe = true;
  a.DebutNombre = debut;
}
// The verification text must stand at place NumeroVerif of the reply for the value to count;
// elsewhere the reading gives NaN.
void verified(Tappareil& a) {
  a.TexteVerif = "mV";
  a.NumeroVerif = 2;
}
// LireCoeffUnite scales the value by the unit prefix after the number; as the cases show, M is
// taken as milli, u, byte 0xB5 and byte 127 as micro, and a tab may stand before the prefix.
void prefix(Tappareil& a) { a.LireCoeffUnite = true; }
// EnvoiDirect marks an instrument that sends on its own. Demande is then the marker searched for
// in the received text, and DebutNombre is the value's place from the marker's first byte:
// negative before it, positive after.
void continuous(Tappareil& a, const ByteString& marker, std::int32_t debut) {
  a.EnvoiDirect = true;
  a.Demande = marker;
  a.DebutNombre = debut;
}

// After 02/01/2011 the time is not skipped, so the first number is the 22 of 22:57:15 and the
// fourth is 7.02. A dotted date reads as the number 02.01, stopping at the second mark. With
// SymboleGrandeur pH, three or four digits without a mark are scaled, 1250 giving 12.5 and 0735
// giving 0.735; two digits or a number with a mark are left alone. An empty reply keeps kPrevious,
// a reply with no number gives NaN.
INSTANTIATE_TEST_SUITE_P(
    Variable, ReplyModeTest,
    testing::Values(
        ReplyCase{"time_skipped_second_number", second, "12:05:33 pH 7.02 25.1\r", 25.1, ""},
        ReplyCase{"time_skipped_first_number", variable, "12:05:33 pH 7.02 25.1\r", 7.02, ""},
        ReplyCase{"date_skipped_time_not", variable, "02/01/2011 22:57:15 7.02\r", 22, ""},
        ReplyCase{"date_then_fourth_number", fourth, "02/01/2011 22:57:15 7.02\r", 7.02, ""},
        ReplyCase{"short_year_date_skipped", variable, "02/01/11 7.5\r", 7.5, ""},
        ReplyCase{"dotted_date_not_skipped", variable, "02.01.2011 7.02\r", 2.01, ""},
        ReplyCase{"digit_group_separator", groups, "1.234,5\r", 1234.5, ""},
        ReplyCase{"byte_127_inside_the_number", variable, "1\x7F" "234.5\r", 1234.5, ""},
        ReplyCase{"signed_exponent", variable, "E=-1.5E-3 V\r", -0.0015, ""},
        ReplyCase{"trailing_mark", variable, "U 12.\r", 12, ""},
        ReplyCase{"no_number_gives_no_value", variable, "ERR\r", kNaN, ""},
        ReplyCase{"empty_reply_keeps_previous", variable, "", kPrevious, ""},
        ReplyCase{"fewer_numbers_than_asked", fifth, "1 2\r", kNaN, ""},
        ReplyCase{"pH_0735", pH, "0735\r", 0.735, ""},
        ReplyCase{"pH_1250", pH, "1250\r", 12.5, ""},
        ReplyCase{"pH_735", pH, "735\r", 7.35, ""},
        ReplyCase{"pH_two_digits_untouched", pH, "73\r", 73, ""},
        ReplyCase{"pH_with_mark_untouched", pH, "7.350\r", 7.35, ""},
        ReplyCase{"pH_not_two_digits_fails", pH, "7E5\r", kNaN, ""},
        ReplyCase{"verification_at_its_place", verified, "E 123.4 mV\r", 123.4, ""},
        ReplyCase{"verification_elsewhere", verified, "E 123.4 pH mV\r", kNaN, ""},
        ReplyCase{"prefix_kilo", prefix, "1.5 k\r", 1500, ""},
        ReplyCase{"prefix_M_reads_milli", prefix, "1.5 MS\r", 0.0015, ""},
        ReplyCase{"prefix_micro_u", prefix, "1.5 uS\r", 1.5e-6, ""},
        ReplyCase{"prefix_micro_sign", prefix, "1.5 \xB5S\r", 1.5e-6, ""},
        ReplyCase{"prefix_micro_byte_127", prefix, "1.5 \x7FS\r", 1.5e-6, ""},
        ReplyCase{"prefix_nano_after_tab", prefix, "1.5\tnA\r", 1.5e-9, ""},
        ReplyCase{"prefix_pico", prefix, "2 pA\r", 2e-12, ""},
        ReplyCase{"prefix_giga", prefix, "3 GΩ", 3e9, ""},
        ReplyCase{"no_prefix", prefix, "1.5 S\r", 1.5, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// -1 is the last byte, so abc7 gives 7. From byte 3 of AB+1.5E2xyz the sign is included and 150 is
// read. A start past the end yields NaN.
INSTANTIATE_TEST_SUITE_P(
    Fixed, ReplyModeTest,
    testing::Values(
        ReplyCase{"counted_back_from_the_end", [](Tappareil& a) { fixed(a, -6); },
                  "1111111111111 22.25\r", 22.25, ""},
        ReplyCase{"from_position_3", [](Tappareil& a) { fixed(a, 3); }, "AB+1.5E2xyz", 150, ""},
        ReplyCase{"last_byte", [](Tappareil& a) { fixed(a, -1); }, "abc7", 7, ""},
        ReplyCase{"start_past_the_end", [](Tappareil& a) { fixed(a, 50); }, "12.5\r", kNaN, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    SendingOnItsOwn, ReplyModeTest,
    testing::Values(
        ReplyCase{"marker_before_value_last_record",
                  [](Tappareil& a) {
                    // The value starts 7 bytes before S/cm: 1.234 m is exactly 7 bytes, prefix
                    // included.
                    continuous(a, "S/cm", -7);
                    a.LireCoeffUnite = true;
                  },
                  "  1.234 mS/cm\r\n  1.240 mS/cm\r\n", 0.00124, ""},
        ReplyCase{"marker_before_value_zero_start", [](Tappareil& a) { continuous(a, "S/cm", 0); },
                  "1.2 S/cm\r\n", kNaN, "1.2 S/cm\r\n"},
        ReplyCase{"marker_after_value", [](Tappareil& a) { continuous(a, "pH", 4); }, "pH 6.5\r\n", 6.5, ""},
        ReplyCase{"second_marker",
                  [](Tappareil& a) {
                    continuous(a, "X=", 3);
                    // A reply carrying only this second marker still gives its value.
                    a.DemandeBis = "Y=";
                  },
                  "Y= 4.5\r\n", 4.5, ""},
        ReplyCase{"marker_not_found_keeps_the_text", [](Tappareil& a) { continuous(a, "pH", 4); },
                  "mV 12\r\n", kNaN, "mV 12\r\n"},
        ReplyCase{"partial_record_waits", [](Tappareil& a) { continuous(a, "pH", 4); }, "pH 7", kPrevious,
                  "pH 7"},
        ReplyCase{"only_the_last_lines_are_searched", [](Tappareil& a) { continuous(a, "pH", 4); },
                  "pH 1.0\r\npH 2.0\r\n", 2.0, ""},
        ReplyCase{"incomplete_line_kept",
                  [](Tappareil& a) {
                    continuous(a, "pH", 4);
                    // The unfinished pH 7. after the last line end is what stays for the next
                    // call.
                    a.NbreLignes = 8;
                  },
                  "pH 7.1\r\npH 7.", 7.1, "pH 7."},
        ReplyCase{"no_marker_fixed",
                  [](Tappareil& a) {
                    // With an empty marker, DebutNombre 2 counts from the start of the text: the 1
                    // of x12.5yz.
                    continuous(a, "", 2);
                    a.FormatFixe = true;
                  },
                  "x12.5yz", 12.5, ""},
        ReplyCase{"no_marker_nth_number",
                  [](Tappareil& a) {
                    continuous(a, "", 1);
                    // The time 12:00:01 is skipped, so the second number is 4.5; the text after
                    // the line end, next, stays buffered.
                    a.NumeroOrdre = 2;
                  },
                  "12:00:01 3.5 4.5\r\nnext", 4.5, "next"},
        ReplyCase{"fixed_record_rebuilt_from_its_end",
                  [](Tappareil& a) {
                    continuous(a, "S", 2);
                    a.FormatFixe = true;
                    // NbreCarac 6 is the record length, S12.3 plus its CR. The expected 12.3 shows
                    // the record is pieced together from the bytes on both sides of the CR in
                    // .3\rS12.
                    a.NbreCarac = 6;
                  },
                  ".3\rS12.", 12.3, ""},
        ReplyCase{"fixed_second_record_used",
                  [](Tappareil& a) {
                    continuous(a, "S", 2);
                    a.FormatFixe = true;
                    // Two complete 8-byte records, S12.345 and S45.678, each with its CR: the
                    // later one is read.
                    a.NbreCarac = 8;
                  },
                  "S12.345\rS45.678\r", 45.678, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The catalogue entry of the WTW 3310 and one printout: the marker "pH" first
// matches the model line, where the verification text is not in place.
const char* const kWtwSection =
    "[WTW 3310]\r\nContinu=1\r\nDemande=pH\r\nDebut=4\r\nNumero=1\r\nNombreLigne=8\r\n"
    "Séparateur=127\r\nTexteVerif=°C\r\nNumVerif=6\r\nSymbole=pH\r\nUnité=\r\nMini=0\r\nMaxi=14\r\n";

const ByteString kWtwPrintout =
    "02/01/2011 22:57:15\r\n"
    "pH 3310\r\n"
    "Ser. Nr. 09120345\r\n"
    "\r\n"
    "Ident :\r\n"
    "pH 7.37 17.6\xB0" "C AR +++\r\n"
    "-----------------\r\n"
    "\r\n";

TEST(ReplyWorkedExample, Wtw3310PrintoutGives737) {
  MemIniFile ini;
  ini.setText(kWtwSection);
  Tappareil a;
  ChannelState e;
  // LitIni fills the definition from the section of that name in the in-memory ini text.
  a.LitIni("WTW 3310", ini);
  e.ChaineLue = kWtwPrintout;
  lis(a, e);
  EXPECT_DOUBLE_EQ(e.ValeurCourante, 7.37);
  // The whole printout is consumed, and 7.37 lies within Mini 0 and Maxi 14, so no overflow is
  // flagged.
  EXPECT_EQ(e.ChaineLue, "");
  EXPECT_FALSE(e.depassement);
  // The next printout arrives in two pieces: nothing is read from the first.
  e.ChaineLue = kWtwPrintout.substr(0, 60);
  lis(a, e);
  EXPECT_DOUBLE_EQ(e.ValeurCourante, 7.37);
  // The rest is appended to what the previous call left rather than replacing it.
  e.ChaineLue += "pH 7.41 17.8\xB0" "C AR +++\r\n-----------------\r\n\r\n";
  lis(a, e);
  EXPECT_DOUBLE_EQ(e.ValeurCourante, 7.41);
}

TEST(ReplyWorkedExample, WithoutVerificationTheModelNumberIsRead) {
  MemIniFile ini;
  ini.setText(kWtwSection);
  Tappareil a;
  ChannelState e;
  a.LitIni("WTW 3310", ini);
  // With TexteVerif empty, nothing rejects the model line, the first one that starts with the
  // marker.
  a.TexteVerif.clear();
  a.ValMaxi = 1e6;
  e.ChaineLue = kWtwPrintout;
  lis(a, e);
  // The model number 3310, read as a pH sent without decimal mark.
  EXPECT_DOUBLE_EQ(e.ValeurCourante, 3.31);
}

// ---- Unit name, range and the rolling buffer ------------------------------------------

struct UnitCase {
  const char* name;
  ByteString reply;
  double value;
  // Unit expected in UniteGrandeur afterwards; it starts as S/cm.
  Text unit;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class UnitNameTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitNameTest, ReplacesTheUnitWhenItIsCorrect) {
  const UnitCase& c = GetParam();
  Tappareil a;
  ChannelState e;
  prepare(a, e);
  a.UniteGrandeur = "S/cm";
  // LireNomUnite alone is set, yet the m of mS/cm still scales 1.234 to 0.001234.
  a.LireNomUnite = true;
  e.ChaineLue = c.reply;
  lis(a, e);
  EXPECT_DOUBLE_EQ(e.ValeurCourante, c.value);
  EXPECT_EQ(a.UniteGrandeur, c.unit);
}

// U is taken as Ω and byte 0xB0 before C as °C; an unknown word, or no text after the number,
// leaves S/cm in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitNameTest,
    testing::Values(UnitCase{"prefix_then_unit", "1.234 mS/cm\r", 0.001234, "S/cm"},
                    UnitCase{"U_is_ohm", "3.3 kU\r", 3300, "Ω"},
                    UnitCase{"degree_byte", "25.0 \xB0" "C\r", 25, "°C"},
                    UnitCase{"volts", "1.5 V\r", 1.5, "V"},
                    UnitCase{"unknown_unit_kept", "1.5 xyz\r", 1.5, "S/cm"},
                    UnitCase{"nothing_after_the_number", "1.5\r", 1.5, "S/cm"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST(ReplyRange, FilteredValueIsNaNButEntersTheBuffer) {
  Tappareil a;
  ChannelState e;
  a.ValMaxi = 14;
  // FiltrageDepassement turns an out-of-range value into NaN without raising depassement.
  a.FiltrageDepassement = true;
  e.ChaineLue = "15.2\r";
  lis(a, e);
  EXPECT_TRUE(std::isnan(e.ValeurCourante));
  EXPECT_FALSE(e.depassement);
  // The raw 15.2, not the NaN, is what enters the stability window.
  EXPECT_EQ(e.stabilityWindow().count(), 1);
  EXPECT_EQ(e.stabilityWindow().at(0), 15.2);
}

TEST(ReplyRange, UnfilteredValueIsKeptAndReported) {
  Tappareil a;
  ChannelState e;
  a.ValMaxi = 14;
  // ValMini is left at its default, which -0.5 falls below, so the value is kept and depassement
  // raised.
  e.ChaineLue = "-0.5\r";
  lis(a, e);
  EXPECT_EQ(e.ValeurCourante, -0.5);
  EXPECT_TRUE(e.depassement);
  // The next in-range reading clears depassement again.
  e.ChaineLue = "7\r";
  lis(a, e);
  EXPECT_EQ(e.ValeurCourante, 7);
  EXPECT_FALSE(e.depassement);
}

// ---- Stability -------------------------------------------------------------------------

void read(Tappareil& a, ChannelState& e, const ByteString& reply) {
  // Replaces the received text rather than appending to it.
  e.ChaineLue = reply;
  lis(a, e);
}

Tappareil& stabilityDevice(Tappareil& a, double derive) {
  // Raises the maximum so every reading below stays in range, and sets the tolerance the slope is
  // tested against.
  a.ValMaxi = 1000;
  a.Derive = derive;
  return a;
}

TEST(ReplyStability, NeedsSixReadingsOfSmallSlope) {
  Tappareil a;
  ChannelState e;
  stabilityDevice(a, 0.1);
  for (const char* r : {"7.01\r", "7.02\r", "7.02\r", "7.03\r", "7.03\r"}) read(a, e, r);
  // Five readings are not enough, whatever their slope.
  EXPECT_FALSE(e.isStable(a));
  // A least-squares fit over indices 0 to 5 gives a slope of 0.095 / 17.5.
  read(a, e, "7.04\r");
  EXPECT_TRUE(e.isStable(a));  // slope about 0.0054, 6 x slope about 0.033
  // The same window fails once the tolerance drops under 0.033.
  a.Derive = 0.03;
  EXPECT_FALSE(e.isStable(a));
}

TEST(ReplyStability, KeepsOnlyTheLastSixValues) {
  Tappareil a;
  ChannelState e;
  stabilityDevice(a, 0.01);
  // 100 is the first of seven readings and drops out, leaving a flat window of six 7s.
  read(a, e, "100\r");
  for (int i = 0; i < 6; ++i) read(a, e, "7\r");
  EXPECT_EQ(e.stabilityWindow().count(), 6);
  EXPECT_TRUE(e.isStable(a));
  a.Derive = -1;
  EXPECT_FALSE(e.isStable(a));  // no tolerance: never stable
}

TEST(ReplyStability, ResetNeedsSixNewReadings) {
  Tappareil a;
  ChannelState e;
  stabilityDevice(a, 0.01);
  for (int i = 0; i < 6; ++i) read(a, e, "7\r");
  // ResetStabilite empties the window, so stability needs six fresh readings.
  e.ResetStabilite();
  EXPECT_FALSE(e.isStable(a));
  for (int i = 0; i < 5; ++i) read(a, e, "7\r");
  EXPECT_FALSE(e.isStable(a));
  read(a, e, "7\r");
  EXPECT_TRUE(e.isStable(a));
}

TEST(ReplyStability, AFilteredValueIsNotStable) {
  Tappareil a;
  ChannelState e;
  stabilityDevice(a, 0.01);
  a.ValMaxi = 14;
  a.FiltrageDepassement = true;
  // The window holds six equal raw 15s, yet a NaN current value rules out stability.
  for (int i = 0; i < 6; ++i) read(a, e, "15\r");
  EXPECT_TRUE(std::isnan(e.ValeurCourante));
  EXPECT_FALSE(e.isStable(a));
}

TEST(ReplyStability, InstrumentReportsItsOwnStability) {
  Tappareil a;
  ChannelState e;
  // lectureSTAB lets the instrument's word before the value decide stability: SRAB counts as
  // stable here and STAB does not.
  a.lectureSTAB = true;
  a.ValMaxi = 14;
  read(a, e, "SRAB 7.02\r");
  EXPECT_EQ(e.reponseStab(), "SRAB");
  EXPECT_TRUE(e.isStable(a));
  read(a, e, "STAB 7.02\r");
  EXPECT_FALSE(e.isStable(a));
  // A fragment with no line end still replaces reponseStab and is not stable.
  read(a, e, "SR");
  EXPECT_EQ(e.reponseStab(), "SR");
  EXPECT_FALSE(e.isStable(a));
}



// ---- The reading as a function ------------------------------------------------------

struct PureCase {
  const char* name;
  void (*configure)(Tappareil&);
  ByteString received;
  ReplyStatus status;
  double value;            // kPrevious: the value before is kept
  bool numberFound;
  // In these cases it is true whenever a reading concluded, Value or NoValue, and false while
  // Waiting.
  bool depassementSet;
  // Count of received bytes the reading used, the part a caller would drop.
  std::size_t consumed;
};

void PrintTo(const PureCase& c, std::ostream* os) { *os << c.name; }

class ReadReplyTest : public testing::TestWithParam<PureCase> {};

TEST_P(ReadReplyTest, GivesTheValueAndTheBytesUsedWithoutChangingAnything) {
  const PureCase& c = GetParam();
  Tappareil a;
  a.ValMini = -1e300;
  a.ValMaxi = 1e300;
  c.configure(a);
  const ByteString received = c.received;
  // readReply takes the received text, the device, the decimal separator and the value before the
  // reading, and returns everything in a ReplyReading.
  const ReplyReading r = readReply(received, a, ',', kPrevious);
  EXPECT_EQ(r.status, c.status);
  expectValue(r.value, c.value);
  EXPECT_EQ(r.numberFound, c.numberFound);
  EXPECT_EQ(r.depassementSet, c.depassementSet);
  EXPECT_EQ(r.consumed, c.consumed);
  // None of these cases sets realigned.
  EXPECT_FALSE(r.realigned);
  // The input is left unchanged, and a second call gives the same consumed count and value.
  EXPECT_EQ(received, c.received);
  const ReplyReading again = readReply(received, a, ',', kPrevious);
  EXPECT_EQ(again.consumed, r.consumed);
  expectValue(again.value, r.value);
}

// Request/reply cases consume the whole text, CR included (5 for 7.02\r). With EnvoiDirect, the
// unfinished pH 7 is not consumed (9 of 13), a text without the marker consumes nothing, and a
// text before any line end is Waiting.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadReplyTest,
    testing::Values(
        PureCase{"request_reply_uses_it_all", [](Tappareil&) {}, "7.02\r", ReplyStatus::Value, 7.02, true, true, 5},
        PureCase{"request_reply_without_number", [](Tappareil&) {}, "Err\r", ReplyStatus::NoValue, kNaN, false,
                 true, 4},
        PureCase{"nothing_received_waits", [](Tappareil&) {}, "", ReplyStatus::Waiting, kPrevious, false, false, 0},
        PureCase{"own_messages_keep_the_line_under_way",
                 [](Tappareil& a) {
                   a.EnvoiDirect = true;
                   a.Demande = "pH";
                   a.DebutNombre = 4;
                   a.NbreLignes = 2;
                 },
                 "pH 7.01\r\npH 7", ReplyStatus::Value, 7.01, true, true, 9},
        PureCase{"own_messages_without_the_marker",
                 [](Tappareil& a) {
                   a.EnvoiDirect = true;
                   a.Demande = "pH";
                   a.DebutNombre = 4;
                 },
                 "T 25\r\n", ReplyStatus::NoValue, kNaN, false, true, 0},
        PureCase{"own_messages_before_the_line_end_wait",
                 [](Tappareil& a) {
                   a.EnvoiDirect = true;
                   a.Demande = "pH";
                   a.DebutNombre = 4;
                 },
                 "T 25", ReplyStatus::Waiting, kPrevious, false, false, 0}),
    [](const testing::TestParamInfo<PureCase>& info) { return std::string(info.param.name); });

// ---- Hostile replies and damaged definitions --------------------------------------------

// A definition as a damaged device file can leave it.
struct HostileDefinition {
  bool envoiDirect;
  bool formatFixe;
  ByteString demande;
  std::int32_t debut;
  std::int32_t nbreCarac;
  std::uint8_t numeroOrdre;
  std::uint8_t nbreLignes;
  std::int32_t numeroVerif;
};

// Printed by SCOPED_TRACE so a failure names its definition; the 8-bit fields are cast to int to
// print as numbers rather than characters.
std::ostream& operator<<(std::ostream& os, const HostileDefinition& d) {
  return os << "continu=" << d.envoiDirect << " fixe=" << d.formatFixe << " demande=\"" << d.demande
            << "\" debut=" << d.debut << " nbreCarac=" << d.nbreCarac << " numero=" << int(d.numeroOrdre)
            << " lignes=" << int(d.nbreLignes) << " numVerif=" << d.numeroVerif;
}

void configure(Tappareil& a, ChannelState& e, const HostileDefinition& d) {
  prepare(a, e);
  a.EnvoiDirect = d.envoiDirect;
  a.FormatFixe = d.formatFixe;
  a.Demande = d.demande;
  // A second marker is set only with a first one.
  a.DemandeBis = d.demande.empty() ? ByteString() : "=";
  a.DebutNombre = d.debut;
  a.NbreCarac = d.nbreCarac;
  a.NumeroOrdre = d.numeroOrdre;
  a.NbreLignes = d.nbreLignes;
  a.NumeroVerif = d.numeroVerif;
  // TexteVerif is set only with a nonzero NumeroVerif, so verification is never asked for with an
  // empty text.
  a.TexteVerif = d.numeroVerif == 0 ? ByteString() : "C";
  // Byte 127 serves as digit-group separator, the same byte the scanner counts as a digit.
  a.SeparateurChiffre = '\x7F';
  a.SymboleGrandeur = "pH";
  // Every optional step is on, so each reading also runs prefix, unit name, pH scaling and
  // stability.
  a.LireCoeffUnite = true;
  a.LireNomUnite = true;
  a.Derive = 0.1;
}

// Cross product of every listed value, extremes of int32 and uint8 included: 4 × 4 × 7 × 3 × 3 × 3
// × 3 = 9072 definitions.
std::vector<HostileDefinition> hostileDefinitions() {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::vector<HostileDefinition> all;
  // Modes 0 and 1 are request/reply and 2 and 3 send on their own; odd modes use fixed format.
  for (int mode = 0; mode < 4; ++mode)
    for (const char* demande : {"", "pH", "\r", "a"})
      for (std::int32_t debut : {kMin, -1000, -1, 0, 1, 4, kMax})
        for (std::int32_t nbreCarac : {kMin, 6, kMax})
          for (std::uint8_t numero : {0, 1, 255})
            for (std::uint8_t lignes : {0, 1, 255})
              for (std::int32_t verif : {0, 1, kMax})
                all.push_back({mode >= 2, mode % 2 == 1, demande, debut, nbreCarac, numero, lignes, verif});
  return all;
}

// Random replies: any byte, or bytes the reader looks for (digits, marks,
// signs, line ends, date and unit characters, markers).
std::vector<ByteString> hostileReplies(std::uint32_t seed, std::vector<int> lengths) {
  static const ByteString kAlphabet = "0123456789+-.,Ee:/ \r\n\t\x7F\xB0" "CpHmMkuSV=a|\x81\xB5\xE6";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::vector<ByteString> replies;
  for (int length : lengths) {
    // Each length gives two replies, one of uniform bytes and one drawn from the alphabet, in that
    // order; the seed fixes them all.
    ByteString any(static_cast<std::size_t>(length), '\0');
    for (char& c : any) c = static_cast<char>(byte(random));
    ByteString chosen(static_cast<std::size_t>(length), '\0');
    for (char& c : chosen) c = kAlphabet[pick(random)];
    replies.push_back(any);
    replies.push_back(chosen);
  }
  return replies;
}

// Reads `reply` and checks what must hold whatever the bytes: nothing thrown,
// a request/reply text consumed, a received text never grown.
void readHostile(Tappareil& a, ChannelState& e, const ByteString& reply) {
  e.ChaineLue = reply;
  ASSERT_NO_THROW(lis(a, e));
  if (!a.EnvoiDirect)
    ASSERT_TRUE(e.ChaineLue.empty());
  else
    ASSERT_LE(e.ChaineLue.size(), reply.size());
  ASSERT_LE(e.stabilityWindow().count(), 6);
  ASSERT_NO_THROW(e.isStable(a));
  // NomValeurUniteCourante must give some text even for NaN or an extreme value.
  ASSERT_FALSE(a.NomValeurUniteCourante(e.ValeurCourante).empty());
}

TEST(ReplyHostile, RandomRepliesWithDamagedDefinitions) {
  const std::vector<ByteString> replies =
      hostileReplies(20240611, {1, 2, 3, 4, 5, 7, 8, 13, 40, 100, 255, 300});
  for (const HostileDefinition& d : hostileDefinitions()) {
    SCOPED_TRACE(testing::Message() << d);
    Tappareil a;
    ChannelState e;
    configure(a, e, d);
    for (const ByteString& reply : replies) {
      readHostile(a, e, reply);
      // An ASSERT in readHostile only leaves that helper, so the test checks HasFatalFailure and
      // stops at the first broken definition.
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(ReplyHostile, AnEmptyBufferKeepsThePreviousValue) {
  // Every one of the 9072 definitions must treat an empty buffer as nothing received.
  for (const HostileDefinition& d : hostileDefinitions()) {
    SCOPED_TRACE(testing::Message() << d);
    Tappareil a;
    ChannelState e;
    configure(a, e, d);
    e.ChaineLue.clear();
    lis(a, e);
    ASSERT_EQ(e.ValeurCourante, kPrevious);
    ASSERT_EQ(e.ChaineLue, "");
  }
}

TEST(ReplyHostile, LongRepliesAndGrowingBuffers) {
  const std::vector<ByteString> replies = hostileReplies(7, {1000, 5000, 20000});
  for (const HostileDefinition& d : hostileDefinitions()) {
    // Keeps the 1344 definitions with NbreCarac 6, NumeroVerif other than 1 and at least one line.
    if (d.nbreCarac != 6 || d.numeroVerif == 1 || d.nbreLignes == 0) continue;
    SCOPED_TRACE(testing::Message() << d);
    Tappareil a;
    ChannelState e;
    configure(a, e, d);
    for (const ByteString& reply : replies) {
      readHostile(a, e, reply);
      if (testing::Test::HasFatalFailure()) return;
    }
    // Bytes arriving between readings of an instrument that sends on its own.
    ByteString received;
    for (const ByteString& piece : hostileReplies(11, {3, 17, 64, 200})) {
      // Each piece is appended to what the last reading left, so the buffer grows as it would
      // between readings; readHostile then checks it never exceeds what was handed in.
      received = e.ChaineLue + piece;
      readHostile(a, e, received);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

struct HugeCase {
  const char* name;
  ByteString reply;
  double value;
  bool depassement;  // an overflow, or a value beyond the range (1e300)
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

class HugeNumberTest : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeNumberTest, DoesNotConvertBeyondTheDoubles) {
  Tappareil a;
  ChannelState e;
  prepare(a, e);
  e.ChaineLue = GetParam().reply;
  lis(a, e);
  expectValue(e.ValeurCourante, GetParam().value);
  EXPECT_EQ(e.depassement, GetParam().depassement);
  EXPECT_FALSE(a.NomValeurUniteCourante(e.ValeurCourante).empty());
}

// Eighteen significant digits are refused as an overflow, while seventeen are read exactly. 5000
// nines without a CR still overflow. Underflow to 0 is not an overflow. The largest double
// converts but lies beyond prepare's 1e300 maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, HugeNumberTest,
    testing::Values(HugeCase{"exponent_overflow", "1E400\r", kNaN, true},
                    HugeCase{"four_hundred_digits", "1" + ByteString(400, '0') + "\r", kNaN, true},
                    HugeCase{"five_thousand_digits", ByteString(5000, '9'), kNaN, true},
                    HugeCase{"eighteen_significant_digits", "1.23456789012345678\r", kNaN, true},
                    HugeCase{"seventeen_significant_digits", "0.0012345678901234567\r", 0.0012345678901234567,
                             false},
                    HugeCase{"exponent_underflow", "1E-400\r", 0, false},
                    HugeCase{"largest_double", "1.7976931348623157E308\r", 1.7976931348623157e308, true},
                    HugeCase{"exponent_without_digits", "5E\r", kNaN, false},
                    HugeCase{"signs_only", "+-+-\r", kNaN, false}),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

TEST(ReplyHostile, PrefixBeyondTheLargestDoubleIsAnOverflow) {
  Tappareil a;
  ChannelState e;
  prepare(a, e);
  a.ValMaxi = std::numeric_limits<double>::infinity();
  a.LireCoeffUnite = true;
  // 1E300 scaled by G would be 1e309, past the largest double, so it is refused even with an
  // infinite maximum.
  e.ChaineLue = "1E300 G\r";
  lis(a, e);
  EXPECT_TRUE(std::isnan(e.ValeurCourante));
  EXPECT_TRUE(e.depassement);
  EXPECT_FALSE(a.NomValeurUniteCourante(e.ValeurCourante).empty());
  // Six more identical readings still never make the channel stable.
  for (int i = 0; i < 6; ++i) {
    e.ChaineLue = "1E300 G\r";
    lis(a, e);
  }
  EXPECT_FALSE(e.isStable(a));
}

}  // namespace
}  // namespace acq
