// Saving the data: the .cw3 file of the analysis program (new file, appended
// page), the .txt and .csv spreadsheet files, compared byte for byte with
// golden files; the form chosen by the extension; failed writes reported.
#include "link/DataFiles.h"

#include "link/Cw3File.h"
#include "platform/DateTimeText.h"
#include "link/SpreadsheetFile.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include "LinkTestData.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace acq {
namespace {

// The value counts days from 30/12/1899, which is day 0 in FirstDayOfTheCount; the fraction is the
// time of day, 37230 s being 10 h 20 min 30 s.
const double kSaved = 45641 + 37230.0 / 86400;  // 15/12/2024 10:20:30
// 0.75 of a day is 18 h.
const double kLater = 45659 + 0.75;             // 02/01/2025 18:00:00
const Text kProgram = "/opt/acquilab/Acquilab64";

using testdata::Recording;

// Two constants (the second one's symbol is Greek) and two comment lines.
PageInfo pageComplete() {
  PageInfo p;
  p.NbreConst = 2;
  p.Const1 = p.Const2 = true;
  p.EditNom1 = "T";
  p.EditUnite1 = "°C";
  p.EditValeur1 = "25";
  p.EditNom2 = "λ";
  p.EditUnite2 = "nm";
  p.EditValeur2 = "6,2E2";
  p.Memo = {"Dosage de l'acide", "Température ambiante"};
  return p;
}

ByteString golden(const char* name) {
  // The golden files are read from the test data folder. A missing file fails the test and
  // compares as an empty string instead of throwing.
  const auto bytes = readFileBytes(Text(ACQUILAB_TEST_DATA) + "/datafiles/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

struct GoldenCase {
  const char* label;
  char separateur;         // the user's decimal separator
  const char* nomFichier;  // its extension chooses the form
  bool pageComplete;       // constants, comment and markers
  bool pageAjoutee;        // a second page appended (complete)
  const char* fichierAttendu;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.label; }

class DataFileGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DataFileGolden, WritesTheExpectedBytes) {
  const GoldenCase& c = GetParam();
  // The separator and the date and time formats come from the case; the page line is written with
  // these date and time settings.
  ScopedFormatSettings locale(FormatSettings{c.separateur, "hh:nn:ss", "dd/MM/yyyy"});
  ScratchDir dir;
  const Text nom = dir.file(c.nomFichier);
  Recording rec;
  rec.avecReperes = c.pageComplete;
  const PageInfo page = c.pageComplete ? pageComplete() : PageInfo{};
  ASSERT_TRUE(writeNewDataFile(nom, rec.data(), page, kProgram, kSaved));
  if (c.pageAjoutee) {
    rec.avecReperes = true;
    // The appended page always has markers and the complete page info, is dated kLater, and uses
    // the form given by the file name.
    ASSERT_TRUE(appendDataPage(nom, dataFileFormat(nom), rec.data(), pageComplete(), kLater));
  }
  EXPECT_EQ(readFileBytes(nom).value_or("<missing>"), golden(c.fichierAttendu));
}

// A .dat name gives the same bytes as full.txt. The uppercase .CW3 and .CSV names still select
// their forms, and under a comma separator the .txt file still has points.
const GoldenCase kGoldenCases[] = {
    {"Cw3CompletDecimalComma", ',', "essai.cw3", true, false, "full_comma.cw3"},
    {"Cw3MinimalDecimalPoint", '.', "essai.CW3", false, false, "minimal_point.cw3"},
    {"Cw3SecondPage", '.', "essai.cw3", false, true, "two_pages_point.cw3"},
    {"TxtDecimalCommaWritesPoints", ',', "essai.txt", true, false, "full.txt"},
    {"OtherExtensionIsTxt", ',', "essai.dat", true, false, "full.txt"},
    {"CsvHasNoCR", ',', "essai.CSV", true, false, "full.csv"},
    {"CsvSecondPageWithoutHeader", '.', "essai.csv", false, true, "two_pages.csv"},
};

INSTANTIATE_TEST_SUITE_P(DataFiles, DataFileGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Only the last extension of the file name counts, whatever its case; a folder named .cw3, no
// extension or any other extension gives Txt.
TEST(DataFileFormat, FollowsTheExtensionWhateverItsCase) {
  EXPECT_EQ(dataFileFormat("/data/essai.cw3"), DataFileFormat::Cw3);
  EXPECT_EQ(dataFileFormat("essai.Cw3"), DataFileFormat::Cw3);
  EXPECT_EQ(dataFileFormat("essai.CSV"), DataFileFormat::Csv);
  EXPECT_EQ(dataFileFormat("essai.txt"), DataFileFormat::Txt);
  EXPECT_EQ(dataFileFormat("essai.dat"), DataFileFormat::Txt);
  EXPECT_EQ(dataFileFormat("essai"), DataFileFormat::Txt);
  EXPECT_EQ(dataFileFormat("/data/mesures.cw3/essai"), DataFileFormat::Txt);
}

TEST(Cw3File, CountsOnlyTheConstantsFilledIn) {
  Recording rec;
  PageInfo page;
  // Count 1 with only the second slot enabled: only constant 2 is written, as "£1", and the first
  // name is ignored.
  page.NbreConst = 1;
  page.Const2 = true;
  page.EditNom1 = "ignoré";
  page.EditNom2 = "V0";
  page.EditUnite2 = "mL";
  page.EditValeur2 = "10";
  const Text entete = EcritEnteteCW3(rec.data(), page, kProgram);
  EXPECT_NE(entete.find("£1 NOM CONST\r\nV0\r\n£1 UNITE CONST\r\nmL\r\n£1 ACQUISITION"), Text::npos)
      << entete;
  const Text donnees = EcritDonneesCW3(rec.data(), page, kSaved);
  EXPECT_TRUE(donnees.ends_with("&1 VALEUR CONST\r\n10\r\n")) << donnees;
}

TEST(SpreadsheetFile, CsvEndsEveryLineWithLfAlone) {
  Recording rec;
  rec.avecReperes = true;
  // The true flag selects CSV, so the header and the data together contain no CR; FinLigne gives
  // the line ending for each form.
  const Text csv =
      EcritEnteteTableur(rec.data(), true) + EcritDonneesTableur(rec.data(), pageComplete(), true);
  EXPECT_EQ(csv.find('\r'), Text::npos);
  EXPECT_EQ(FinLigne(true), "\n");
  EXPECT_EQ(FinLigne(false), "\r\n");
}

TEST(DataFiles, AFullDeviceIsReportedAsAWriteError) {
  Recording rec;
  rec.avecReperes = true;
  const PageInfo page = pageComplete();
  // On Linux /dev/full opens but every write fails with "no space", so the message ends with
  // "(disque plein)" both for a new file and for an appended page.
  const Outcome nouveau = writeNewDataFile("/dev/full", rec.data(), page, kProgram, kSaved);
  EXPECT_FALSE(nouveau);
  EXPECT_EQ(nouveau.message, "Erreur d'écriture de /dev/full (disque plein)");
  const Outcome page2 = appendDataPage("/dev/full", DataFileFormat::Cw3, rec.data(), page, kSaved);
  EXPECT_FALSE(page2);
  EXPECT_EQ(page2.message, "Erreur d'écriture de /dev/full (disque plein)");
}

TEST(DataFiles, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft) {
  ScratchDir dir;
  Recording rec;
  const Text nom = dir.file("absent/essai.cw3");
  // The folder does not exist, so the message gives the cause and no file is left at the target.
  const Outcome o = writeNewDataFile(nom, rec.data(), PageInfo{}, kProgram, kSaved);
  EXPECT_FALSE(o);
  EXPECT_EQ(o.message, "Erreur d'écriture de " + nom + " (fichier ou dossier inexistant)");
  EXPECT_FALSE(fileExists(nom));
}

TEST(DataFiles, AFailedNewFileKeepsTheFileItReplaces) {
  ScratchDir dir;
  Recording rec;
  const Text nom = dir.file("essai.txt");
  ASSERT_TRUE(writeFileBytes(nom, "ancien\r\n"));
  // The checked write goes through a temporary file beside the target; a
  // directory in its place makes the write fail.
  fs::create_directory(nom + ".tmp~");
  EXPECT_FALSE(writeNewDataFile(nom, rec.data(), PageInfo{}, kProgram, kSaved));
  // The earlier content is still there, byte for byte, after the failed write.
  EXPECT_EQ(readFileBytes(nom).value_or(""), "ancien\r\n");
}

// ---- Date and time of the page line ----

struct DateCase {
  const char* label;
  double days;
  const char* format;
  const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.label; }

class DateTimeFormat : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeFormat, WritesTheFields) {
  const DateCase& c = GetParam();
  EXPECT_EQ(formatDateTime(c.days, c.format), c.expected);
}

// The "mm" after hours is read as minutes, and "nn" is minutes too. Rounding to the millisecond
// carries into the next day: 0.4 ms before day 45641 gives midnight of that day.
const DateCase kDateCases[] = {
    {"FrenchShortDate", kSaved, "dd/MM/yyyy", "15/12/2024"},
    {"UnpaddedFieldsTwoDigitYear", kLater, "d/M/yy", "2/1/25"},
    {"IsoDate", kLater, "yyyy-mm-dd", "2025-01-02"},
    {"LongTime", kSaved, "hh:nn:ss", "10:20:30"},
    {"MinutesAfterHoursAsM", kSaved, "HH:mm:ss", "10:20:30"},
    {"QuotedTextIsCopied", kSaved, "hh'h'nn", "10h20"},
    {"Milliseconds", 45641 + 1.25 / 86400, "ss.zzz", "01.250"},
    {"RoundsToTheMillisecond", 45641 - 0.0004 / 86400, "dd/MM/yyyy hh:nn:ss",
     "15/12/2024 00:00:00"},
    {"FirstDayOfTheCount", 0, "dd/MM/yyyy", "30/12/1899"},
};

INSTANTIATE_TEST_SUITE_P(DataFiles, DateTimeFormat, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DateTimeFormat, PageLineUsesShortDateAndLongTimeSettings) {
  ScopedFormatSettings locale(FormatSettings{',', "hh.nn", "yyyy/MM/dd"});
  // The short date and the long time are joined by a space, each in its own format.
  EXPECT_EQ(shortDateLongTime(kSaved), "2024/12/15 10.20");
}

// ---- Runs longer than a .cw3 page has carried ----

struct LimitCase {
  const char* label;
  DataFileFormat format;
  std::size_t points;
  bool warned;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class FormatLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FormatLimit, WarnsOnlyWhereTheFormMayNotCarryThePoints) {
  const LimitCase& c = GetParam();
  const auto warning = formatLimitWarning(c.format, c.points);
  ASSERT_EQ(warning.has_value(), c.warned);
  if (!warning) return;
  // The warning states the point count and names both the .txt and .csv forms.
  EXPECT_NE(warning->find(std::to_string(c.points) + " points"), Text::npos) << *warning;
  EXPECT_NE(warning->find("(.txt)"), Text::npos);
  EXPECT_NE(warning->find("(.csv)"), Text::npos);
}

const LimitCase kLimitCases[] = {
    {"Cw3AtTheLimit", DataFileFormat::Cw3, 2048, false},
    {"Cw3PastTheLimit", DataFileFormat::Cw3, 2049, true},
    {"Cw3AMillion", DataFileFormat::Cw3, 1000000, true},
    {"TxtAMillion", DataFileFormat::Txt, 1000000, false},
    {"CsvAMillion", DataFileFormat::Csv, 1000000, false},
};

INSTANTIATE_TEST_SUITE_P(DataFiles, FormatLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Kept in .cw3 after the warning, a long run is written whole.
TEST(DataFiles, ALongRunIsWrittenWholeInEveryForm) {
  ScopedFormatSettings locale(FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"});
  ScratchDir dir;
  Recording rec;
  constexpr int kPoints = 5000;
  SampleStore& store = *rec.store;
  // Point k holds x = 0.1 k, 7 and 1000 + k, so the last point (k = 4999) is 499.9, 7 and 5999,
  // and the second one is 0.1, 7 and 1001.
  for (int k = 0; k < kPoints; ++k) {
    store.mondeX.valeur[static_cast<std::size_t>(k)] = 0.1 * k;
    store.mondeY[0].valeur[static_cast<std::size_t>(k)] = 7;
    store.mondeY[1].valeur[static_cast<std::size_t>(k)] = 1000 + k;
  }
  store.NbrePoints = kPoints;
  for (const char* name : {"long.cw3", "long.txt", "long.csv"}) {
    const Text nom = dir.file(name);
    ASSERT_TRUE(writeNewDataFile(nom, rec.data(), PageInfo{}, kProgram, kSaved)) << name;
    const ByteString bytes = readFileBytes(nom).value_or("");
    const bool cw3 = dataFileFormat(nom) == DataFileFormat::Cw3;
    if (cw3) EXPECT_NE(bytes.find("&5000 VALEUR VAR\r\n"), ByteString::npos);
    // .cw3 separates values with spaces and ends lines with CRLF; .txt and .csv use tabs, so their
    // search strings leave out the line ending.
    const ByteString last = cw3 ? "499.9 7 5999\r\n" : "499.9\t7\t5999";
    EXPECT_NE(bytes.find(last), ByteString::npos) << name << ": the last point";
    // The leading line end makes sure 0.1 starts a line and is not the end of a longer number;
    // "\n" matches both the CRLF of .txt and the LF of .csv.
    EXPECT_NE(bytes.find(cw3 ? "\r\n0.1 7 1001\r\n" : "\n0.1\t7\t1001"), ByteString::npos) << name;
  }
}

}  // namespace
}  // namespace acq
