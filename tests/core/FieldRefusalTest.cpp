// A refused value's message names its field (and its tab), and a typed range
// is two numbers with the maximum above the minimum.
#include "units/FieldRefusal.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

TEST(FieldRefusal, MessageNamesTheFieldAndItsTab) {
  const FieldRefusal avecOnglet{"EditMax", "Grandeur", "Maximum", "« x » n'est pas un nombre."};
  EXPECT_EQ(avecOnglet.message(), "Onglet « Grandeur », champ « Maximum » : « x » n'est pas un nombre.");
  const FieldRefusal sansOnglet{"EditMax", "", "Maxi", RaisonPositif()};
  EXPECT_EQ(sansOnglet.message(), "Champ « Maxi » : la valeur doit être supérieure à 0.");
  // A typed text holding a marker is shown as typed, not substituted again.
  EXPECT_EQ(RaisonPasUnNombre("%2"), "« %2 » n'est pas un nombre.");
  EXPECT_EQ(RaisonEntierEntre("1.5", 0, 65535), "« 1.5 » n'est pas un nombre entier compris entre 0 et 65535.");
}

struct RangeCase {
  const char* mini;
  const char* maxi;
  const char* refused;  // control refused, "" when accepted
  const char* reason;
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << "'" << c.mini << "'..'" << c.maxi << "'"; }
};

class TypedRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TypedRange, IsTwoNumbersWithTheMaximumAbove) {
  const ScopedFormatSettings virgule(',');
  const RangeCase& c = GetParam();
  const FieldCheck r = VerifieBornes(c.mini, c.maxi, {"EditMin", "", "Mini", ""}, {"EditMax", "", "Maxi", ""});
  if (*c.refused == '\0') {
    EXPECT_FALSE(r.has_value()) << r->message();
    return;
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->control, c.refused);
  EXPECT_EQ(r->reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRange,
    ::testing::Values(RangeCase{"0", "14", "", ""}, RangeCase{"-1,5", "2.5", "", ""},  // either separator
                      RangeCase{"-50", "-10", "", ""}, RangeCase{"1E-3", "2E3", "", ""},
                      RangeCase{"0", "-50", "EditMax", "la valeur doit être supérieure à celle du champ « Mini »."},
                      RangeCase{"7", "7", "EditMax", "la valeur doit être supérieure à celle du champ « Mini »."},
                      RangeCase{"", "14", "EditMin", "«  » n'est pas un nombre."},
                      RangeCase{"bas", "14", "EditMin", "« bas » n'est pas un nombre."},
                      RangeCase{"0", "douze", "EditMax", "« douze » n'est pas un nombre."},
                      RangeCase{"0", "1E999", "EditMax", "« 1E999 » n'est pas un nombre."},
                      RangeCase{"0", "???", "EditMax", "« ??? » n'est pas un nombre."}));

}  // namespace
}  // namespace acq
