// The program's small helpers: text <-> number with both decimal separators,
// prefixes, Greek codes, the key filter, paths, the data folder, times of day.
#include "units/Kitutil.h"

#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/ShellServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSecond = 1.0 / 86400.0;  // one second as a time of day

// ---- ChaineVersReel --------------------------------------------------------

struct ReadCase {
  const char* text;
  char sep;
  double expected;  // NaN: not a number
  friend void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with '" << c.sep << '\'';
  }
};

class ChaineVersReelCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ChaineVersReelCases, AcceptsEitherDecimalMark) {
  const auto& c = GetParam();
  ScopedFormatSettings settings(c.sep);
  const double v = ChaineVersReel(c.text);
  if (std::isnan(c.expected))
    EXPECT_TRUE(std::isnan(v)) << v;
  else
    EXPECT_DOUBLE_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChaineVersReelCases,
    ::testing::Values(ReadCase{"3,5", ',', 3.5}, ReadCase{"3.5", ',', 3.5},
                      ReadCase{"3,5", '.', 3.5}, ReadCase{"3.5", '.', 3.5},
                      ReadCase{"-2,5E3", ',', -2500}, ReadCase{"-2,5E3", '.', -2500},
                      ReadCase{"1e-3", ',', 0.001}, ReadCase{"42", '.', 42},
                      ReadCase{"abc", ',', kNaN}, ReadCase{"abc", '.', kNaN},
                      ReadCase{"", ',', kNaN}, ReadCase{"", '.', kNaN},
                      // only the first foreign mark is exchanged
                      ReadCase{"1,234.5", ',', kNaN}, ReadCase{"1,234.5", '.', kNaN},
                      ReadCase{"1.2.3", ',', kNaN}, ReadCase{"3,5,", '.', kNaN},
                      ReadCase{"12k", '.', kNaN}, ReadCase{"NAN", '.', kNaN}));

TEST(ChaineVersReelDef, GivesTheDefaultInPlaceOfNaN) {
  for (const char sep : {',', '.'}) {
    ScopedFormatSettings settings(sep);
    EXPECT_EQ(ChaineVersReelDef("abc", 7), 7);
    EXPECT_EQ(ChaineVersReelDef("", -1), -1);
    EXPECT_EQ(ChaineVersReelDef("2,5", 7), 2.5);
    EXPECT_EQ(ChaineVersReelDef("0", 7), 0);
  }
}

// ---- Number to text --------------------------------------------------------

TEST(EntierVersAnsi, WritesDecimal) {
  EXPECT_EQ(EntierVersAnsi(0), "0");
  EXPECT_EQ(EntierVersAnsi(-42), "-42");
  EXPECT_EQ(EntierVersAnsi(2048), "2048");
}

struct WriteCase {
  double value;
  const char* point;  // ReelVersChainePoint, whatever the separator
  const char* court;  // ReelVersChaineCourt with "," as separator
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.point; }
};

class NumberText : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NumberText, PointFormatIgnoresTheLocaleAndShortFormatFollowsIt) {
  const auto& c = GetParam();
  for (const char sep : {',', '.'}) {
    ScopedFormatSettings settings(sep);
    EXPECT_EQ(ReelVersChainePoint(c.value), c.point) << "separator " << sep;
    Text court = c.court;
    for (auto& ch : court)
      if (ch == ',') ch = sep;
    EXPECT_EQ(ReelVersChaineCourt(c.value), court) << "separator " << sep;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    ::testing::Values(WriteCase{0.1, "0.1", "0,1"}, WriteCase{0, "0", "0"},
                      WriteCase{-2.5, "-2.5", "-2,5"}, WriteCase{3.14159265, "3.141593", "3,14"},
                      WriteCase{12.345678, "12.34568", "12,3"},
                      WriteCase{1234, "1234", "1,23E3"},
                      WriteCase{12345678, "1.234568E07", "1,23E7"},
                      WriteCase{1e-7, "1E-07", "1E-7"}, WriteCase{2.5e-7, "2.5E-07", "2,5E-7"},
                      WriteCase{1e-10, "1E-10", "1E-10"}, WriteCase{1e-12, "1E-12", "1E-12"},
                      WriteCase{9.99e9, "9.99E09", "9,99E9"}, WriteCase{1.5e12, "1.5E12", "1,5E12"},
                      WriteCase{kNaN, " ", " "}));

TEST(ReelVersAnsiFixe, WritesFixedDecimalsWithAPoint) {
  for (const char sep : {',', '.'}) {
    ScopedFormatSettings settings(sep);
    EXPECT_EQ(ReelVersAnsiFixe(0.5, 4, 2), "0.50");
    EXPECT_EQ(ReelVersAnsiFixe(12.345, 4, 2), "12.35");
    EXPECT_EQ(ReelVersAnsiFixe(3, 4, 0), "3");
    EXPECT_EQ(ReelVersAnsiFixe(kNaN, 4, 2), " ");
  }
}

// ---- Prefixes, digits, Greek letters ---------------------------------------

struct PrefixCase {
  const char* text;
  const char* expected;
  friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class PrefixeVersExposantCases : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixeVersExposantCases, ReplacesATrailingPrefixLetter) {
  Text t = GetParam().text;
  PrefixeVersExposant(t);
  EXPECT_EQ(t, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefixeVersExposantCases,
    ::testing::Values(PrefixCase{"12k", "12E+3"}, PrefixCase{"5µ", "5E-6"},
                      PrefixCase{"2m", "2E-3"}, PrefixCase{"4y", "4E-24"},
                      PrefixCase{"1z", "1E-21"}, PrefixCase{"1a", "1E-18"},
                      PrefixCase{"1f", "1E-15"}, PrefixCase{"1p", "1E-12"},
                      PrefixCase{"1n", "1E-9"}, PrefixCase{"1M", "1E+6"},
                      PrefixCase{"1G", "1E+9"}, PrefixCase{"1T", "1E+12"},
                      PrefixCase{"9P", "9E+15"}, PrefixCase{"1E", "1E+18"},
                      PrefixCase{"2,5k", "2,5E+3"}, PrefixCase{"k", "k"}, PrefixCase{"µ", "µ"},
                      PrefixCase{"", ""}, PrefixCase{"3Z", "3Z"}, PrefixCase{"7", "7"},
                      PrefixCase{"km3", "km3"}, PrefixCase{"5K", "5K"}));

TEST(ValeurChiffre, DigitsAndOthers) {
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(ValeurChiffre(static_cast<char32_t>(U'0' + d)), d);
  EXPECT_EQ(ValeurChiffre(U'a'), 0);
  EXPECT_EQ(ValeurChiffre(U'/'), 0);
  EXPECT_EQ(ValeurChiffre(U':'), 0);
  EXPECT_EQ(ValeurChiffre(U'²'), 0);
  EXPECT_EQ(ValeurChiffre(U'\u0663'), 0);  // Arabic-Indic three
}

TEST(CodeGrec, EveryLetterGetsItsCodeInOrder) {
  const ByteString expected = {
      '\x80', '\x81', '\x86', '\x98', '\x83', '\x96', '\x82', '\x84', '\x85', '\x97',
      '\x87', '\x94', '\x9F', '\x88', '\x99', '\xB5', '\x8A', '\x8B', '\x9A', '\x8C',
      '\x9B', '\x8D', '\x8E', '\x9C', '\x8F', '\x90', '\x9D', '\x93', '\x9E', '\x95'};
  EXPECT_EQ(cp1252::encode(CodeGrec(Text(LettresGrecques))), expected);
}

TEST(CodeGrec, LeavesOtherCharactersUnchanged) {
  EXPECT_EQ(CodeGrec("λ1"), "\u00881");
  EXPECT_EQ(cp1252::encode(CodeGrec("λ1")), "\x88" "1");
  EXPECT_EQ(CodeGrec("pH"), "pH");
  EXPECT_EQ(CodeGrec("µS/cm °C é"), "µS/cm °C é");  // the micro sign is not Greek
  EXPECT_EQ(CodeGrec("\xFF" "a"), "\xFF" "a");       // a malformed byte is kept as is
  EXPECT_EQ(CodeGrec(""), "");
  EXPECT_EQ(CodeGrec("ΔE (mV)"), "\u0096E (mV)");
}

// ---- OrdonneBornes, FiltreTouche -------------------------------------------

struct BoundsCase {
  double mini, maxi, wantMini, wantMaxi;
  friend void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.mini << ".." << c.maxi; }
};

class OrdonneBornesCases : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(OrdonneBornesCases, PutsTheRangeInOrder) {
  const auto& c = GetParam();
  double mini = c.mini, maxi = c.maxi;
  OrdonneBornes(mini, maxi);
  EXPECT_EQ(mini, c.wantMini);
  EXPECT_EQ(maxi, c.wantMaxi);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrdonneBornesCases,
                         ::testing::Values(BoundsCase{5, 2, 2, 5}, BoundsCase{3, 3, 3, 6},
                                           BoundsCase{0, 0, 0, 0}, BoundsCase{1, 4, 1, 4},
                                           BoundsCase{2, 2, 2, 4}, BoundsCase{-1, -3, -3, -1},
                                           BoundsCase{-2, -2, -4, -2}));

struct KeyCase {
  char key;
  char sep;
  char expected;  // 0: dropped
  friend void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << static_cast<int>(static_cast<unsigned char>(c.key)) << " with '" << c.sep
        << '\'';
  }
};

class FiltreToucheCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FiltreToucheCases, KeepsNumberKeysOnly) {
  const auto& c = GetParam();
  ScopedFormatSettings settings(c.sep);
  char key = c.key;
  FiltreTouche(key);
  EXPECT_EQ(key, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FiltreToucheCases,
    ::testing::Values(KeyCase{'.', ',', ','}, KeyCase{',', ',', ','}, KeyCase{',', '.', '.'},
                      KeyCase{'.', '.', '.'}, KeyCase{'0', ',', '0'}, KeyCase{'9', '.', '9'},
                      KeyCase{'+', ',', '+'}, KeyCase{'-', ',', '-'}, KeyCase{'E', ',', 'E'},
                      KeyCase{'e', '.', 'e'}, KeyCase{'\b', ',', '\b'}, KeyCase{'\f', ',', '\f'},
                      KeyCase{'\r', ',', '\r'}, KeyCase{'a', ',', '\0'}, KeyCase{':', ',', '\0'},
                      KeyCase{' ', '.', '\0'}, KeyCase{'\t', ',', '\0'}, KeyCase{'\n', ',', '\0'},
                      KeyCase{'\x1B', ',', '\0'}, KeyCase{'\xB5', ',', '\0'},
                      KeyCase{'/', '.', '\0'}));

// ---- Paths, shell, data folder ---------------------------------------------

TEST(AjouteSeparateur, AddsTheSeparatorOnce) {
#ifdef _WIN32
  EXPECT_EQ(kPathSeparator, '\\');
#else
  EXPECT_EQ(kPathSeparator, '/');
#endif
  const Text sep(1, kPathSeparator);
  EXPECT_EQ(AjouteSeparateur("data"), "data" + sep);
  EXPECT_EQ(AjouteSeparateur(sep + "home" + sep + "data"), sep + "home" + sep + "data" + sep);
  EXPECT_EQ(AjouteSeparateur("data" + sep), "data" + sep);
  EXPECT_EQ(AjouteSeparateur(sep), sep);
  EXPECT_EQ(AjouteSeparateur(""), "");
}

// Records what the program asks of the shell.
class FakeShell : public ShellServices {
 public:
  bool answer = true;
  bool opens = true;
  Text documents;
  std::vector<Text> messages;
  std::vector<Text> opened;

  bool Confirmation(const Text& message) override {
    messages.push_back(message);
    return answer;
  }
  void showMessage(const Text& message) override { messages.push_back(message); }
  bool shellOpen(const Text& pathOrAddress) override {
    opened.push_back(pathOrAddress);
    return opens;
  }
  Text specialFolderPath(SpecialFolder folder) override {
    return folder == SpecialFolder::Documents ? documents : Text();
  }
};

TEST(ShellServices, OuvreDocumentTellsTheUserWhenTheShellRefuses) {
  FakeShell shell;
  shell.OuvreDocument("https://example.org/aide");
  EXPECT_EQ(shell.opened, std::vector<Text>{"https://example.org/aide"});
  EXPECT_TRUE(shell.messages.empty());

  shell.opens = false;
  shell.OuvreDocument("/nowhere/é.pdf");
  EXPECT_EQ(shell.messages, std::vector<Text>{"Impossible d'accéder à /nowhere/é.pdf"});
}

TEST(ShellServices, DossierSpecialEndsWithTheSeparatorOrIsEmpty) {
  FakeShell shell;
  const Text sep(1, kPathSeparator);
  shell.documents = sep + "home" + sep + "eleve" + sep + "Documents";
  EXPECT_EQ(shell.DossierSpecial(SpecialFolder::Documents), shell.documents + sep);
  shell.documents += sep;
  EXPECT_EQ(shell.DossierSpecial(SpecialFolder::Documents), shell.documents);
  shell.documents.clear();
  EXPECT_EQ(shell.DossierSpecial(SpecialFolder::Documents), "");
}

// A fresh folder under the system's temporary folder, removed afterwards.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("acq-kitutil-" + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    saved_ = RepertoireDonnees;
  }
  void TearDown() override {
    RepertoireDonnees = saved_;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  Text root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
  Text saved_;
};

TEST_F(DataFolder, CreatesCurvalisUnderTheDocuments) {
  FakeShell shell;
  shell.documents = root();
  ASSERT_TRUE(initDataFolder(shell));
  const Text expected = root() + kPathSeparator + "Curvalis" + kPathSeparator;
  EXPECT_EQ(RepertoireDonnees, expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));

  // Already there: kept, with what it holds.
  std::ofstream(expected + "data.cw3") << "x";
  ASSERT_TRUE(initDataFolder(shell));
  EXPECT_EQ(RepertoireDonnees, expected);
  EXPECT_TRUE(std::filesystem::exists(expected + "data.cw3"));
}

TEST_F(DataFolder, CreatesMissingDocumentsFolderToo) {
  FakeShell shell;
  shell.documents = root() + kPathSeparator + "Documents" + kPathSeparator;
  ASSERT_TRUE(initDataFolder(shell));
  EXPECT_EQ(RepertoireDonnees, shell.documents + "Curvalis" + kPathSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(RepertoireDonnees));
}

TEST_F(DataFolder, ReportsAFolderThatCannotBeCreated) {
  FakeShell shell;
  shell.documents = root() + kPathSeparator + "file";
  std::ofstream(shell.documents) << "not a folder";
  EXPECT_FALSE(initDataFolder(shell));
  EXPECT_EQ(RepertoireDonnees, shell.documents + kPathSeparator + "Curvalis" + kPathSeparator);
}

// ---- Trace -----------------------------------------------------------------

TEST(Trace, GoesToTheSinkWhenOneIsSet) {
  Trace("nobody listens");  // no sink: nothing happens
  std::vector<Text> seen;
  setTraceSink([&seen](const Text& m) { seen.push_back(m); });
  Trace("OrigaMeterUSB64.DLL non trouvée");
  setTraceSink(nullptr);
  Trace("dropped");
  EXPECT_EQ(seen, std::vector<Text>{"OrigaMeterUSB64.DLL non trouvée"});
}

// ---- Times -----------------------------------------------------------------

struct TimeCase {
  long long seconds;
  int h, m, s;
  friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

class SecondesVersTempsCases : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SecondesVersTempsCases, GivesTheTimeOfDay) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(SecondesVersTemps(c.seconds), (c.h * 3600 + c.m * 60 + c.s) / 86400.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondesVersTempsCases,
                         ::testing::Values(TimeCase{0, 0, 0, 0}, TimeCase{1, 0, 0, 1},
                                           TimeCase{120, 0, 2, 0}, TimeCase{3600, 1, 0, 0},
                                           TimeCase{45296, 12, 34, 56},
                                           TimeCase{86399, 23, 59, 59}));

TEST(SecondesVersTemps, RefusesADayOrMore) {
  EXPECT_THROW(SecondesVersTemps(86400), EConvertError);
  EXPECT_THROW(SecondesVersTemps(122880), EConvertError);
  EXPECT_THROW(SecondesVersTemps(-1), EConvertError);
}

struct GapCase {
  const char* name;
  double a, b;
  double seconds;  // NaN: no value
  friend void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }
};

class EcartSecondesCases : public ::testing::TestWithParam<GapCase> {};

TEST_P(EcartSecondesCases, CountsTheTimeOfDayPartToTheMillisecond) {
  const auto& c = GetParam();
  const double v = EcartSecondes(c.a, c.b);
  if (std::isnan(c.seconds))
    EXPECT_TRUE(std::isnan(v)) << v;
  else
    EXPECT_DOUBLE_EQ(v, c.seconds);
}

constexpr double kDay = 45000;  // a date in 2023, as the clock gives it

INSTANTIATE_TEST_SUITE_P(
    Cases, EcartSecondesCases,
    ::testing::Values(
        GapCase{"same instant", kDay + 0.5, kDay + 0.5, 0},
        GapCase{"two minutes", kDay + 0.25, kDay + 0.25 + 120 * kSecond, 120},
        GapCase{"milliseconds", kDay + 0.25, kDay + 0.25 + 125.25 * kSecond, 125.25},
        GapCase{"rounded to ms down", kDay, kDay + 1.0004 * kSecond, 1},
        GapCase{"rounded to ms up", kDay, kDay + 1.0006 * kSecond, 1.001},
        GapCase{"across midnight", kDay + 1 - 10 * kSecond, kDay + 1 + 5 * kSecond, 15},
        GapCase{"whole days dropped", kDay + 0.5, kDay + 2.5 + 10 * kSecond, 10},
        GapCase{"twelve hours", kDay, kDay + 0.5, 43200},
        GapCase{"b before a", kDay + 30 * kSecond, kDay, 30},
        GapCase{"not finite", kDay, kNaN, kNaN},
        GapCase{"huge", -1e307, 1e307, kNaN}));

}  // namespace
}  // namespace acq
