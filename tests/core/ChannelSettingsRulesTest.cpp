// The short channel dialog's OK: a range that is not two numbers with the
// maximum above the minimum is refused, naming "Mini" or "Maxi"; an accepted
// one is taken into the instrument with the symbol, unit and filtering.
#include "instruments/ChannelSettingsRules.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

struct ChannelCase {
  const char* mini;
  const char* maxi;
  const char* message;  // "" when accepted
  friend void PrintTo(const ChannelCase& c, std::ostream* os) { *os << "'" << c.mini << "'..'" << c.maxi << "'"; }
};

class ChannelOk : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelOk, RefusesARangeThatIsNotOne) {
  const ScopedFormatSettings virgule(',');
  const ChannelCase& c = GetParam();
  const SaisieVoie s{"pH", "", c.mini, c.maxi, true};
  const FieldCheck r = VerifieSaisieVoie(s);
  if (*c.message == '\0') {
    EXPECT_FALSE(r.has_value()) << r->message();
  } else {
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message(), c.message);
    EXPECT_TRUE(r->tab.empty());  // a dialog without tabs
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelOk,
    ::testing::Values(ChannelCase{"0", "14", ""}, ChannelCase{"-1,5", "1.5", ""},
                      ChannelCase{"0", "-50", "Champ « Maxi » : la valeur doit être supérieure à celle du champ « Mini »."},
                      ChannelCase{"3", "3", "Champ « Maxi » : la valeur doit être supérieure à celle du champ « Mini »."},
                      ChannelCase{"zéro", "14", "Champ « Mini » : « zéro » n'est pas un nombre."},
                      ChannelCase{"0", "", "Champ « Maxi » : «  » n'est pas un nombre."}));

TEST(ChannelOk, TakesTheSymbolUnitRangeAndFiltering) {
  const ScopedFormatSettings virgule(',');
  Tappareil a;
  a.ComNumber = 3;
  PrendSaisieVoie({"E", "mV", "-500", "500,5", true}, a);
  EXPECT_EQ(a.SymboleGrandeur, "E");
  EXPECT_EQ(a.UniteGrandeur, "mV");
  EXPECT_EQ(a.ValMini, -500);
  EXPECT_EQ(a.ValMaxi, 500.5);
  EXPECT_TRUE(a.FiltrageDepassement);
  EXPECT_EQ(a.ComNumber, 3);  // the port is the dialog's own step
}

}  // namespace
}  // namespace acq
