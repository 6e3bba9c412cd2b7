// The core's messages through the translator the window layer installs: the
// pieces placed by the translation, and messages built by the core in the
// translated wording (French when no translator is installed).
#include "platform/Translate.h"
#include "titration/EquivalenceMessage.h"
#include "titration/TitrationPace.h"
#include "units/TimeOfDayText.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace acq {
namespace {

struct ArgCase {
  const char* name;
  const char* text;
  std::vector<std::string> args;
  const char* expected;
};

void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class CoreArg : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CoreArg, PlacesTheArguments) {
  const ArgCase& c = GetParam();
  std::string result;
  switch (c.args.size()) {
    case 0: result = coreArg(c.text, {}); break;
    case 1: result = coreArg(c.text, {c.args[0]}); break;
    default: result = coreArg(c.text, {c.args[0], c.args[1]}); break;
  }
  EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreArg,
    ::testing::Values(ArgCase{"One", "%1 valeur correcte ?", {"pH=7,02"}, "pH=7,02 valeur correcte ?"},
                      ArgCase{"Two", "%1 > maxi=%2", {"12", "10"}, "12 > maxi=10"},
                      ArgCase{"Moved", "max %2 is below %1", {"12", "10"}, "max 10 is below 12"},
                      ArgCase{"Repeated", "%1 / %1", {"a"}, "a / a"},
                      ArgCase{"ArgumentHoldsAMarker", "«%1» %2", {"%2", "x"}, "«%2» x"},
                      ArgCase{"NoArgumentForTheMarker", "%1 et %3", {"a"}, "a et %3"},
                      ArgCase{"PercentAlone", "100 % à %1", {"x"}, "100 % à x"},
                      ArgCase{"PercentAtTheEnd", "%1 %", {"5"}, "5 %"},
                      ArgCase{"ZeroIsNoMarker", "%0 %1", {"a"}, "%0 a"},
                      ArgCase{"Empty", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A translator of a few messages, as the window layer's English would give.
class EnglishTranslator : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::map<std::pair<std::string, std::string>, std::string> english{
        {{"TimeOfDayText", "'%1' n'est pas une heure correcte"}, "'%1' is not a valid time"},
        {{"EquivalenceMessage", "Fin du dosage : "}, "End of titration: "},
        {{"EquivalenceMessage", "équivalences vers "}, "equivalence points near "},
        {{"EquivalenceMessage", " et "}, " and "},
        {{"TitrationPace", " sur "}, " of "},
        {{"TitrationPace", ", fin dans %1 environ"}, ", ends in about %1"},
    };
    setCoreTranslator([english](const char* context, const char* source) {
      const auto found = english.find({context, source});
      return found == english.end() ? std::string(source) : found->second;
    });
  }
  void TearDown() override { setCoreTranslator({}); }
};

TEST_F(EnglishTranslator, MessagesAreBuiltFromTheTranslatedWording) {
  EXPECT_EQ(unreadableDurationMessage("00:0x"), "'00:0x' is not a valid time");
  const EquivalenceLabels labels{"V", "mL", "pH", ""};
  EXPECT_EQ(finDosageMessage({{5.01, 4.5}, {10.02, 9.3}}, labels, '.'),
            "End of titration: equivalence points near V = 5.01 mL (pH 4.5) and V = 10.02 mL (pH 9.3)");
  EXPECT_EQ(titrationProgressText("V", 12.4, 20, "mL", 130, '.'), "V = 12.40 mL of 20 mL, ends in about 2 min 10 s");
}

TEST_F(EnglishTranslator, RemovedTranslatorGivesTheFrenchBack) {
  setCoreTranslator({});
  EXPECT_EQ(coreTr("TimeOfDayText", "'%1' n'est pas une heure correcte"), "'%1' n'est pas une heure correcte");
  EXPECT_EQ(unreadableDurationMessage("00:0x"), "'00:0x' n'est pas une heure correcte");
}

}  // namespace
}  // namespace acq
