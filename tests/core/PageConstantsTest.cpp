// The page dialog's OK: which constants are filled in, the unit prefixes of
// their values, and the comment typed in the dialog as lines.
#include "link/PageConstants.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

struct ConstantsCase {
  const char* name;
  char sep;  // the user's decimal separator
  const char* nom1;
  const char* valeur1;
  const char* nom2;
  const char* valeur2;
  const char* valeur1Apres;  // the value texts after OK
  const char* valeur2Apres;
  bool const1;
  bool const2;
  int nbreConst;
};

void PrintTo(const ConstantsCase& c, std::ostream* os) { *os << c.name; }

class ValidatePageConstants : public ::testing::TestWithParam<ConstantsCase> {};

TEST_P(ValidatePageConstants, CountsTheFilledInConstants) {
  const ConstantsCase& c = GetParam();
  ScopedFormatSettings settings(c.sep);
  PageInfo page;
  page.NbreConst = 2;  // left from an earlier OK
  page.Const1 = page.Const2 = true;
  page.EditNom1 = c.nom1;
  page.EditUnite1 = "°C";
  page.EditValeur1 = c.valeur1;
  page.EditNom2 = c.nom2;
  page.EditUnite2 = "mol/L";
  page.EditValeur2 = c.valeur2;
  page.Memo = {"essai"};

  validatePageConstants(page);

  EXPECT_EQ(page.EditValeur1, c.valeur1Apres);
  EXPECT_EQ(page.EditValeur2, c.valeur2Apres);
  EXPECT_EQ(page.Const1, c.const1);
  EXPECT_EQ(page.Const2, c.const2);
  EXPECT_EQ(page.NbreConst, c.nbreConst);
  // Symbols, units and comment are left as typed.
  EXPECT_EQ(page.EditNom1, c.nom1);
  EXPECT_EQ(page.EditNom2, c.nom2);
  EXPECT_EQ(page.EditUnite1, "°C");
  EXPECT_EQ(page.EditUnite2, "mol/L");
  EXPECT_EQ(page.Memo, std::vector<Text>{"essai"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatePageConstants,
    ::testing::Values(
        ConstantsCase{"first only", '.', "T", "25", "", "", "25", "", true, false, 1},
        ConstantsCase{"both", '.', "T", "25", "c", "0.1", "25", "0.1", true, true, 2},
        ConstantsCase{"second only", '.', "", "", "c", "0.1", "", "0.1", false, true, 1},
        ConstantsCase{"none", '.', "", "", "", "", "", "", false, false, 0},
        ConstantsCase{"prefix milli", '.', "c", "2m", "", "", "2E-3", "", true, false, 1},
        ConstantsCase{"prefix kilo, second", '.', "", "", "R", "5k", "", "5E+3", false, true, 1},
        ConstantsCase{"prefix micro", '.', "c", "5µ", "", "", "5E-6", "", true, false, 1},
        ConstantsCase{"prefix alone is no value", '.', "c", "k", "", "", "k", "", false, false, 0},
        ConstantsCase{"empty symbol", '.', "", "3", "", "", "3", "", false, false, 0},
        ConstantsCase{"not a number", '.', "x", "abc", "y", "12", "abc", "12", false, true, 1},
        ConstantsCase{"no value", '.', "x", "", "", "", "", "", false, false, 0},
        ConstantsCase{"comma on a point system", '.', "V", "2,5", "", "", "2,5", "", true, false, 1},
        ConstantsCase{"point on a comma system", ',', "V", "2.5", "W", "1,5m", "2.5", "1,5E-3", true, true,
                      2},
        ConstantsCase{"overflow is no number", '.', "x", "1E999", "", "", "1E999", "", false, false, 0}));

// ---- The comment ------------------------------------------------------------

struct CommentCase {
  const char* name;
  const char* texte;
  std::vector<Text> lignes;
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class CommentLines : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentLines, SplitsAtLineEnds) { EXPECT_EQ(commentLines(GetParam().texte), GetParam().lignes); }

TEST_P(CommentLines, ShownAgainGivesTheSameLines) {
  const std::vector<Text>& lignes = GetParam().lignes;
  EXPECT_EQ(commentLines(commentText(lignes)), lignes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommentLines,
    ::testing::Values(CommentCase{"empty", "", {}}, CommentCase{"one line", "pH 7", {"pH 7"}},
                      CommentCase{"final line end", "pH 7\n", {"pH 7"}},
                      CommentCase{"three lines", "a\nb\nc", {"a", "b", "c"}},
                      CommentCase{"blank line inside", "a\n\nb", {"a", "", "b"}},
                      CommentCase{"only a line end", "\n", {""}},
                      CommentCase{"blank last line", "a\n\n", {"a", ""}},
                      CommentCase{"windows line ends", "a\r\nb\r\n", {"a", "b"}},
                      CommentCase{"old mac line ends", "a\rb", {"a", "b"}},
                      CommentCase{"accents kept", "température 25 °C\nsolution à 0,1 mol/L",
                                  {"température 25 °C", "solution à 0,1 mol/L"}}));

}  // namespace
}  // namespace acq
