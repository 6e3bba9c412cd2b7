// The clipboard text of the data for the analysis program: its lines, the
// numbers with "." whatever the user's separator, the constants with their
// symbols made distinct from the variables', and the markers.
#include "link/ClipboardText.h"

#include "platform/FormatSettings.h"

#include "LinkTestData.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

// The program path given here comes back as the first line of every expected clipboard text.
const Text kProgram = "/opt/acquilab/Acquilab64";

using testdata::Recording;

// Both constant slots always get the same units and values; only the count, the two enable flags
// and the two names vary between cases. The second value keeps its comma in every expected text:
// constant values are copied as typed, while the data numbers are rewritten with a point.
PageInfo constantes(int nbre, bool c1, const Text& nom1, bool c2, const Text& nom2) {
  PageInfo p;
  p.NbreConst = nbre;
  p.Const1 = c1;
  p.Const2 = c2;
  p.EditNom1 = nom1;
  p.EditUnite1 = "°C";
  p.EditValeur1 = "25";
  p.EditNom2 = nom2;
  p.EditUnite2 = "nm";
  p.EditValeur2 = "6,2E2";
  return p;
}

TEST(ClipboardText, HoldsEveryPartInOrderWithDecimalPoints) {
  // With a comma as the user's separator, the data still come out as 4.012 and 12.5, which shows
  // the separator is forced to a point for the measured values.
  ScopedFormatSettings french(',');
  Recording rec;
  // Markers add the closing "&2 REPERE" block: two lines of position and label, the second with an
  // empty label after its tab.
  rec.avecReperes = true;
  PageInfo page = constantes(2, true, "T", true, "λ");
  // Each memo line becomes one clipboard line between the program path and the symbols line.
  page.Memo = {"Dosage de l'acide", "Température ambiante"};
  EXPECT_EQ(clipboardText(rec.data(), page, kProgram),
            "/opt/acquilab/Acquilab64\r\n"
            "Dosage de l'acide\r\nTempérature ambiante\r\n"
            "t\tpH\tG\r\n"
            "s\t\tµS/cm\r\n"
            "temps\tpH\tConductance\r\n"
            "0\t4.012\t1234.4\r\n"
            "12.5\t7\t1.2E-06\r\n"
            "25\t \t1500\r\n"
            "\r\n"
            "T\tλ\r\n"
            "°C\tnm\r\n"
            "25\t6,2E2\r\n"
            "&2 REPERE\r\n"
            "12.5\téquivalence\r\n"
            "20.25\t\r\n");
}

// The empty second line stands where the memo lines go. In the last point the pH cell is a single
// space, and with no constants and no markers nothing follows the points.
TEST(ClipboardText, WithoutConstantsNorMarkersHasFiveLinesAndThePoints) {
  Recording rec;
  PageInfo page;
  EXPECT_EQ(clipboardText(rec.data(), page, kProgram),
            "/opt/acquilab/Acquilab64\r\n"
            "\r\n"
            "t\tpH\tG\r\n"
            "s\t\tµS/cm\r\n"
            "temps\tpH\tConductance\r\n"
            "0\t4.012\t1234.4\r\n"
            "12.5\t7\t1.2E-06\r\n"
            "25\t \t1500\r\n");
}

// With no channels, each of the three header lines keeps only the abscissa column, and with no
// points no data line follows.
TEST(ClipboardText, NoPointsNoChannels) {
  Recording rec;
  rec.store->NbrePoints = 0;
  rec.store->NbreVoies = 0;
  PageInfo page;
  EXPECT_EQ(clipboardText(rec.data(), page, kProgram),
            "/opt/acquilab/Acquilab64\r\n\r\nt\r\ns\r\ntemps\r\n");
}

// Each case gives a page, the three constant lines expected at the end of the text, and the two
// names the page must hold after the call.
struct ConstCase {
  const char* label;
  PageInfo page;
  const char* noms;       // the names line
  const char* unites;     // the units line
  const char* valeurs;    // the values line
  const char* nom1Apres;  // EditNom1 afterwards
  const char* nom2Apres;
};

void PrintTo(const ConstCase& c, std::ostream* os) { *os << c.label; }

class ClipboardConstants : public ::testing::TestWithParam<ConstCase> {};

TEST_P(ClipboardConstants, WritesTheThreeLinesAndRenamesInThePage) {
  const ConstCase& c = GetParam();
  Recording rec;
  // The case's page is copied because clipboardText rewrites its constant names, and the parameter
  // must stay as declared for the other checks.
  PageInfo page = c.page;
  const Text texte = clipboardText(rec.data(), page, kProgram);
  // The expected tail starts at the last data point and its following empty line, so the three
  // constant lines must come right after the data, with no marker block.
  const Text fin =
      Text("25\t \t1500\r\n\r\n") + c.noms + "\r\n" + c.unites + "\r\n" + c.valeurs + "\r\n";
  EXPECT_TRUE(texte.ends_with(fin)) << texte;
  EXPECT_EQ(page.EditNom1, c.nom1Apres);
  EXPECT_EQ(page.EditNom2, c.nom2Apres);
}

// The abscissa is "t" and the channels are "pH" then "G": a constant that takes one of these
// symbols gets a digit appended ("t" gives "t0", "G" gives "G1", "pH" gives "pH0"). A disabled
// constant is neither written nor renamed, even when its name clashes.
const ConstCase kConstCases[] = {
    {"BothConstants", constantes(2, true, "T", true, "V0"), "T\tV0", "°C\tnm", "25\t6,2E2", "T",
     "V0"},
    {"OnlyTheFirst", constantes(1, true, "T", false, "V0"), "T", "°C", "25", "T", "V0"},
    {"OnlyTheSecondHasNoTab", constantes(1, false, "T", true, "V0"), "V0", "nm", "6,2E2", "T",
     "V0"},
    {"NamedLikeTheAbscissa", constantes(1, true, "t", false, ""), "t0", "°C", "25", "t0", ""},
    {"NamedLikeChannel1", constantes(1, true, "G", false, ""), "G1", "°C", "25", "G1", ""},
    {"NamedLikeChannel0", constantes(2, true, "pH", true, "t"), "pH0\tt0", "°C\tnm", "25\t6,2E2",
     "pH0", "t0"},
    {"InvalidConstantIsNotRenamed", constantes(1, true, "T", false, "t"), "T", "°C", "25", "T",
     "t"},
};

INSTANTIATE_TEST_SUITE_P(ClipboardText, ClipboardConstants, ::testing::ValuesIn(kConstCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The pH channel's symbol is set to "t0", so renaming the constant "t" to "t0" clashes again, and
// a second "0" is appended to give "t00".
TEST(ClipboardText, ARenamedSymbolIsComparedAgainAfterItsChange) {
  Recording rec;
  rec.ph.SymboleGrandeur = "t0";
  PageInfo page = constantes(1, true, "t", false, "");
  clipboardText(rec.data(), page, kProgram);
  EXPECT_EQ(page.EditNom1, "t00");
}

}  // namespace
}  // namespace acq
