// The in-memory INI file: order kept, unknown keys kept, case-insensitive
// lookup, Windows-1252 round trip, typed reads with defaults, failed writes.
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>

namespace acq {
namespace {

namespace fs = std::filesystem;

// The sample mixes CRLF and bare LF line ends and puts a comment before the first section. It also
// has blanks around "=" in "Baud = 9600", a key the device has no use for ("Inconnue") and a comma
// decimal. The expected output below shows which of these are kept and which are normalised.
const char* kDevice =
    "; comment kept\r\n"
    "[Index]\r\n0=pH-mètre\r\n1=Balance\r\n\r\n"
    "[pH-mètre]\r\nNom=pH\r\nBaud = 9600\r\nMaxi=14\r\nInconnue=gardée\r\n"
    "\r\n[Balance]\nUnité=g\nMini=0,5\n[Autre]\r\nX=1\r\n";

TEST(MemIniFile, KeepsOrderUnknownKeysAndCommentsAcrossWrite) {
  MemIniFile ini;
  ini.setBytes(cp1252::encode(kDevice));
  // Section names come back in file order, spelt as in the file.
  EXPECT_EQ(ini.sections(), (std::vector<Text>{"Index", "pH-mètre", "Balance", "Autre"}));
  EXPECT_EQ(ini.sectionKeys("pH-mètre"), (std::vector<Text>{"Nom", "Baud", "Maxi", "Inconnue"}));
  // "index" in lower case still finds "[Index]", and each entry comes back as the raw "key=value"
  // text.
  EXPECT_EQ(ini.sectionValues("index"), (std::vector<Text>{"0=pH-mètre", "1=Balance"}));

  ini.writeString("pH-mètre", "MAXI", "12");        // replaced in place
  ini.writeString("pH-mètre", "Symbole", "pH");     // appended to its section
  ini.writeString("Nouvelle", "Nom", "masse");      // new section at the end
  const Text out = cp1252::decode(ini.toBytes());
  // Every written line ends in CRLF and the blanks around "=" are gone (Baud=9600). Exactly one
  // blank line comes before each header after the leading comment, whether the input had none
  // before "[Autre]" or one before "[pH-mètre]".
  EXPECT_EQ(out,
            "; comment kept\r\n\r\n"
            "[Index]\r\n0=pH-mètre\r\n1=Balance\r\n\r\n"
            "[pH-mètre]\r\nNom=pH\r\nBaud=9600\r\nMaxi=12\r\nInconnue=gardée\r\nSymbole=pH\r\n\r\n"
            "[Balance]\r\nUnité=g\r\nMini=0,5\r\n\r\n[Autre]\r\nX=1\r\n\r\n[Nouvelle]\r\nNom=masse\r\n");

  // Loading the written bytes and writing them again must give the same bytes, so a second save
  // changes nothing.
  MemIniFile again;
  again.setBytes(ini.toBytes());
  EXPECT_EQ(again.toBytes(), ini.toBytes());
}

TEST(MemIniFile, LooksUpNamesWithoutRegardToCase) {
  MemIniFile ini;
  // The same section appears under two spellings, and inside the second one "key" differs only in
  // case from "Key" in the first.
  ini.setText("[Unité]\r\nÉchelle=3\r\n[Section]\r\nKey=a\r\n[SECTION]\r\nOther=b\r\nkey=c\r\n");
  // Case folding covers accented capitals too: "UNITÉ" and "échelle" find "Unité" and "Échelle".
  EXPECT_EQ(ini.readInteger("UNITÉ", "échelle", 0), 3);
  // A repeated section adds to the first one; the first of two equal keys wins.
  EXPECT_EQ(ini.sections().size(), 2u);
  // "Other" was written under "[SECTION]" but is found through "section", so it was merged into
  // "[Section]".
  EXPECT_EQ(ini.readString("section", "OTHER", ""), "b");
  // "key=c" comes later in the merged section, so the earlier "Key=a" is returned.
  EXPECT_EQ(ini.readString("section", "KEY", ""), "a");
  ini.eraseSection("sEcTiOn");
  EXPECT_FALSE(ini.sectionExists("Section"));
  ini.deleteKey("unité", "ÉCHELLE");
  EXPECT_FALSE(ini.valueExists("Unité", "Échelle"));
}

// Each row gives the stored value, the decimal separator in force, and what the three typed reads
// must return with the test's defaults.
struct ReadCase {
  const char* value;  // nullptr: key absent
  char separator;
  long long integer;  // default 5
  bool boolean;       // default true
  double number;      // default 1.5 (NaN: expect NaN)
  friend void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << (c.value ? c.value : "<absent>") << " sep " << c.separator;
  }
};

class TypedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedRead, FallsBackToTheDefault) {
  const auto& c = GetParam();
  ScopedFormatSettings fs(c.separator);
  MemIniFile ini;
  // With no value the section is written without any K line, so the absent and empty rows test
  // different inputs.
  ini.setText(c.value ? Text("[S]\r\nK=") + c.value + "\r\n" : Text("[S]\r\n"));
  EXPECT_EQ(ini.readInteger("S", "K", 5), c.integer);
  EXPECT_EQ(ini.readBool("S", "K", true), c.boolean);
  EXPECT_DOUBLE_EQ(ini.readFloat("S", "K", 1.5), c.number);
}

// A float written with the other separator keeps the default: "2.5" under ',' gives 1.5.
// "0,714285714285714" is no integer, so readInteger keeps 5. Any nonzero integer such as "-3"
// reads as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRead,
    ::testing::Values(ReadCase{nullptr, '.', 5, true, 1.5}, ReadCase{"", '.', 5, true, 1.5},
                      ReadCase{"0", '.', 0, false, 0}, ReadCase{"1", ',', 1, true, 1},
                      ReadCase{"-3", '.', -3, true, -3}, ReadCase{"abc", '.', 5, true, 1.5},
                      ReadCase{"0,714285714285714", ',', 5, true, 0.714285714285714},
                      ReadCase{"0,714285714285714", '.', 5, true, 1.5},
                      ReadCase{"2.5", '.', 5, true, 2.5}, ReadCase{"2.5", ',', 5, true, 1.5}));

TEST(MemIniFile, WritesDoublesWithFifteenDigitsAndTheLocaleSeparator) {
  for (const char sep : {'.', ','}) {
    ScopedFormatSettings fs(sep);
    MemIniFile ini;
    // 5/7 is stored with fifteen significant digits, and the separator at index 1 of the expected
    // text is swapped for the one in force.
    ini.writeFloat("S", "Derive", 5.0 / 7.0);
    ini.writeFloat("S", "Petit", 1e-7);
    Text expected = "0.714285714285714";
    expected[1] = sep;
    EXPECT_EQ(ini.readString("S", "Derive", ""), expected);
    // The exponent is written without padding, unlike formatGeneral's "1E-07" with two exponent
    // digits.
    EXPECT_EQ(ini.readString("S", "Petit", ""), "1E-7");
    // Reading back gives the fifteen-digit value, not 5/7 itself.
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "Derive", 0), 0.714285714285714);
  }
}

TEST(MemIniFile, HighBytesRoundTripThroughTheFile) {
  ByteString all;
  for (int b = 0x21; b <= 0xFF; ++b)  // values are trimmed of blanks
    if (b != '=' && b != '[' && b != ';') all += static_cast<char>(b);
  MemIniFile ini;
  // The bytes go in raw, not through cp1252::encode, so each byte from 0x80 up is taken as a
  // Windows-1252 character.
  ini.setBytes("[S]\r\nK=" + all + "\r\n");
  // Encoding the returned text again must give the original bytes, so no byte is lost or replaced
  // on the way in.
  EXPECT_EQ(cp1252::encode(ini.readString("S", "K", "")), all);
  EXPECT_NE(ini.toBytes().find(all), ByteString::npos);
}

TEST(MemIniFile, LoadsSavesAndReportsFailedWrites) {
  // The folder name carries the run's random seed, so runs with different seeds use different
  // folders.
  const fs::path dir = fs::temp_directory_path() / ("acq-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  const Text path = (dir / "RS232.INI").string();

  // A path that does not exist gives an empty file with loaded() false.
  MemIniFile missing(path);
  EXPECT_FALSE(missing.loaded());
  EXPECT_TRUE(missing.sections().empty());

  missing.writeString("Index", "0", "CECIL 1000 (\xCB\x86)");  // U+02C6, byte 0x88 on disk
  // save() with no argument writes to the path given at construction, creating the file.
  ASSERT_TRUE(missing.save());
  EXPECT_NE(readFileBytes(path)->find("(\x88)"), ByteString::npos);
  MemIniFile back(path);
  EXPECT_TRUE(back.loaded());
  EXPECT_EQ(back.readString("Index", "0", ""), "CECIL 1000 (\xCB\x86)");

  // A full device and a folder that does not exist both report the failure
  // and leave nothing behind.
  const Outcome full = back.save("/dev/full");
  EXPECT_FALSE(full.ok);
  // The message names the path and gives the cause in French.
  EXPECT_EQ(full.message, "Erreur d'écriture de /dev/full (disque plein)");
  EXPECT_FALSE(back.save((dir / "absent" / "x.ini").string()).ok);
  EXPECT_FALSE(appendFileBytes("/dev/full", "line\r\n").ok);
  // The file still holds what the earlier save wrote, so none of the failed saves touched it.
  EXPECT_EQ(*readFileBytes(path), back.toBytes());
  fs::remove_all(dir);
}

TEST(MemIniFile, DamagedContentNeverFails) {
  MemIniFile ini;
  // The explicit length 22 keeps the leading zero byte and everything after it in the ByteString.
  ini.setBytes(ByteString("\0\xFF[\r\n]=\n[\n=x\n[ok]\nk\n\xC3=\x01\r", 22));
  EXPECT_TRUE(ini.sectionExists("ok"));
  EXPECT_EQ(ini.sectionKeys("ok").size(), 1u);  // "k" alone is kept but is no key
  // Even from damaged input the output is stable: parsing it again changes nothing.
  MemIniFile again;
  again.setBytes(ini.toBytes());
  EXPECT_EQ(again.toBytes(), ini.toBytes());
}

}  // namespace
}  // namespace acq
