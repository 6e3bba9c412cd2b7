// The burette settings dialog's rules: a threshold shown with its prefix and
// taken back, the caps by channel 0's range, the increments in µL, the spin
// edits' texts, the OK steps stopping at an unreadable threshold, and the
// burette's section saved into the device file.
#include "instruments/BuiltinCatalogue.h"
#include "instruments/BuretteSettingsRules.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace acq {
namespace {

// One formatting case: the value to show, the decimal separator in force, and the text and prefix
// AfficheSeuil must give.
struct ShownCase {
  double valeur;
  char separateur;
  const char* texte;
  int prefixe;
  // Names a case by its value and separator only, so a failing case is easy to spot in the test
  // output.
  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.valeur << " with '" << c.separateur << "'"; }
};

class ThresholdShown : public ::testing::TestWithParam<ShownCase> {};

// Worked example: 0.00005 with the milli prefix is 0.00005 × 1000 = 0.05, and 5e-8 with the micro
// prefix is 5e-8 × 1e6 = 0.05, so both read "0.05" and only the prefix tells them apart.
TEST_P(ThresholdShown, TakesThePrefixOfItsSize) {
  const auto& c = GetParam();
  // The expected text depends on this scope's separator: 0.5 reads "0.5" under '.' and "0,5" under
  // ','.
  const ScopedFormatSettings format(c.separateur);
  const SeuilAffiche s = AfficheSeuil(c.valeur);
  EXPECT_EQ(s.texte, c.texte);
  EXPECT_EQ(s.prefixe, c.prefixe);
}

// By these cases, 1e-4 and above take no prefix, 1e-7 up to below 1e-4 take milli, and smaller
// values take micro. Zero falls in the smallest band.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdShown,
    ::testing::Values(ShownCase{0.00005, '.', "0.05", kPrefixeMilli}, ShownCase{5e-8, '.', "0.05", kPrefixeMicro},
                      ShownCase{0.5, '.', "0.5", kPrefixeAucun}, ShownCase{0.5, ',', "0,5", kPrefixeAucun},
                      ShownCase{0.00005, ',', "0,05", kPrefixeMilli},
                      // the bounds themselves take the larger unit
                      ShownCase{1e-4, '.', "0.0001", kPrefixeAucun}, ShownCase{1e-7, '.', "0.0001", kPrefixeMilli},
                      ShownCase{0.01, '.', "0.01", kPrefixeAucun}, ShownCase{0, '.', "0", kPrefixeMicro}));

// One reading case: the text typed, the prefix chosen beside it, and the value LitSeuil must
// return.
struct ReadCase {
  const char* texte;
  int prefixe;
  double valeur;  // NaN: not a number
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.texte << "\" prefix " << c.prefixe; }
};

class ThresholdRead : public ::testing::TestWithParam<ReadCase> {};

// LitSeuil reads the text and scales it by the prefix. For example, "1,5" with milli is 1.5 / 1000
// = 0.0015.
TEST_P(ThresholdRead, ScalesByThePrefix) {
  const auto& c = GetParam();
  // The separator is ',' here, yet the "0.5" case still expects 0.5, so a point is read as well.
  const ScopedFormatSettings format(',');
  const double v = LitSeuil(c.texte, c.prefixe);
  // NaN never compares equal to itself, so an unreadable text is checked with isnan rather than
  // EXPECT_DOUBLE_EQ.
  if (std::isnan(c.valeur)) {
    EXPECT_TRUE(std::isnan(v));
  } else {
    EXPECT_DOUBLE_EQ(v, c.valeur);
  }
}

// An empty text, letters, and a letter after a readable number ("0,1m") must all give NaN rather
// than a partial reading.
INSTANTIATE_TEST_SUITE_P(Cases, ThresholdRead,
                         ::testing::Values(ReadCase{"20", kPrefixeMilli, 0.02}, ReadCase{"0,05", kPrefixeMicro, 5e-8},
                                           ReadCase{"0.5", kPrefixeAucun, 0.5}, ReadCase{"1,5", kPrefixeMilli, 0.0015},
                                           ReadCase{"", kPrefixeAucun, NAN}, ReadCase{"abc", kPrefixeMilli, NAN},
                                           ReadCase{"0,1m", kPrefixeAucun, NAN}));

// A threshold shown and taken back unchanged is shown the same way again, so
// a dialog opened and confirmed does not make the settings drift.
TEST(ThresholdRoundTrip, ShownThenReadIsShownAlike) {
  const ScopedFormatSettings format(',');
  for (double v : {0.00005, 5e-8, 0.5, 0.0123, 3e-5, 0.14, 7.5e-9}) {
    const SeuilAffiche s = AfficheSeuil(v);
    // The text and prefix are read back exactly as the dialog would hand them over on OK.
    const double lu = LitSeuil(s.texte, s.prefixe);
    EXPECT_DOUBLE_EQ(lu, v);
    // The second showing is compared as text, so a reading that is only nearly equal must still
    // not change what the user sees.
    EXPECT_EQ(AfficheSeuil(lu).texte, s.texte) << v;
  }
}

// One capping case: channel 0's axis, the two thresholds before and after PlafonneSeuils, and the
// dosing rule. The rule defaults to Courbe.
struct CapCase {
  double mini, maxi;
  double sensible, stable;
  double sensibleApres, stableApres;
  DosingRule dosage = DosingRule::Courbe;
  friend void PrintTo(const CapCase& c, std::ostream* os) {
    *os << "axis " << c.mini << ".." << c.maxi << ", thresholds " << c.sensible << ", " << c.stable << ", "
        << dosingRuleText(c.dosage);
  }
};

class ThresholdCaps : public ::testing::TestWithParam<CapCase> {};

// The cap is (maxi − mini) / 100. For 0..14 that is 0.14, so 0.5 becomes 0.14; for −500..500 it is
// 10, so 20 becomes 10. A value already at or under the cap stays as it is.
TEST_P(ThresholdCaps, AtMostAHundredthOfTheRange) {
  const auto& c = GetParam();
  TburetteRS232 b;
  b.ecartSensible = c.sensible;
  b.ecartStable = c.stable;
  b.Dosage = c.dosage;
  PlafonneSeuils(b, c.mini, c.maxi);
  EXPECT_DOUBLE_EQ(b.ecartSensible, c.sensibleApres);
  EXPECT_DOUBLE_EQ(b.ecartStable, c.stableApres);
}

// In the Dynamique case only ecartStable is capped: ecartSensible keeps 0.2, above the 0.14 cap.
INSTANTIATE_TEST_SUITE_P(Cases, ThresholdCaps,
                         ::testing::Values(CapCase{0, 14, 0.5, 0.5, 0.14, 0.14}, CapCase{0, 14, 0.01, 0.5, 0.01, 0.14},
                                           CapCase{0, 14, 0.14, 0.1, 0.14, 0.1},
                                           CapCase{-500, 500, 20, 5, 10, 5},
                                           // the target change of each addition is no sensitivity
                                           CapCase{0, 14, 0.2, 0.5, 0.2, 0.14, DosingRule::Dynamique}));

struct VolumeCase {
  double ml;
  int ul;
  friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.ml << " mL"; }
};

class IncrementInMicrolitres : public ::testing::TestWithParam<VolumeCase> {};

// VersMicrolitres rounds the volume × 1000 to an integer. For example, 0.0304 mL is 30.4 µL, which
// becomes 30.
TEST_P(IncrementInMicrolitres, Rounded) { EXPECT_EQ(VersMicrolitres(GetParam().ml), GetParam().ul); }

// 0.0625 mL is 62.5 µL and becomes 62; 0.1875 mL is 187.5 µL and becomes 188.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementInMicrolitres,
                         ::testing::Values(VolumeCase{0.01, 10}, VolumeCase{1, 1000}, VolumeCase{0.1, 100},
                                           VolumeCase{0.0304, 30},
                                           // halves to even
                                           VolumeCase{0.0625, 62}, VolumeCase{0.1875, 188}));

// entierDansBornes clamps a readable integer into [min, max]. A text that is not an integer, such
// as "" or "4,5", gives the minimum rather than an error.
TEST(SpinEditText, IntegerWithinTheRangeElseTheMinimum) {
  EXPECT_EQ(entierDansBornes("7", 2, 10), 7);
  EXPECT_EQ(entierDansBornes("12", 2, 10), 10);
  EXPECT_EQ(entierDansBornes("1", 2, 10), 2);
  EXPECT_EQ(entierDansBornes("", 5, 60), 5);
  EXPECT_EQ(entierDansBornes("4,5", 5, 60), 5);
}

// An entry that VerifieSaisie accepts as it stands (the every_value_sound case), which the tests
// below change one field at a time. The spin values vMaxi and vMini are in µL.
SaisieBurette saisie() {
  SaisieBurette s;
  s.modeIncrement = true;
  // With ',' as the separator this reads as 0.25 mL.
  s.increment = "0,25";
  s.symbole = "Vb";
  s.dtMax = 30;
  s.dtMin = 4;
  s.vMaxi = 400;
  s.vMini = 25;
  s.sensible = "20";
  s.prefixeSensible = kPrefixeMilli;
  s.stable = "5";
  s.prefixeStable = kPrefixeMicro;
  return s;
}

TEST(OkSteps, StoreEverySetting) {
  const ScopedFormatSettings format(',');
  TburetteRS232 b;
  // The unit is set to something else first, to show that PrendSaisie writes "mL" itself.
  b.UniteGrandeur = "L";
  SaisieBurette s = saisie();
  s.dosage = DosingRule::Dynamique;
  EXPECT_EQ(PrendSaisie(s, b), SeuilRefuse::aucun);
  EXPECT_EQ(b.Dosage, DosingRule::Dynamique);
  EXPECT_TRUE(b.modeIncrement);
  EXPECT_DOUBLE_EQ(b.incrementVolume, 0.25);
  EXPECT_EQ(b.SymboleGrandeur, "Vb");
  EXPECT_EQ(b.UniteGrandeur, "mL");
  EXPECT_EQ(b.DeltatMax, 30);
  EXPECT_EQ(b.DeltatMin, 4);
  // The spin values 400 µL and 25 µL are stored in mL, as 0.4 and 0.025.
  EXPECT_DOUBLE_EQ(b.VolumeMax, 0.4);
  EXPECT_DOUBLE_EQ(b.VolumeMin, 0.025);
  EXPECT_DOUBLE_EQ(b.ecartSensible, 0.02);
  EXPECT_DOUBLE_EQ(b.ecartStable, 5e-6);
}

// No separator scope is set here; "x" is unreadable under any separator.
TEST(OkSteps, IncrementNotANumberIsOneMillilitre) {
  SaisieBurette s = saisie();
  s.increment = "x";
  TburetteRS232 b;
  // An unreadable increment falls back to 1 mL and is not a refusal: PrendSaisie only refuses on
  // the two thresholds.
  EXPECT_EQ(PrendSaisie(s, b), SeuilRefuse::aucun);
  EXPECT_EQ(b.incrementVolume, 1);
}

TEST(OkSteps, StopAtAnUnreadableThreshold) {
  const ScopedFormatSettings format(',');
  {
    SaisieBurette s = saisie();
    // The letter O in place of a zero makes the text unreadable.
    s.sensible = "2O";
    TburetteRS232 b;
    EXPECT_EQ(PrendSaisie(s, b), SeuilRefuse::sensible);
    EXPECT_DOUBLE_EQ(b.VolumeMin, 0.025);  // the steps before it are taken
    // 0.01 is what a freshly built TburetteRS232 holds, so the refused threshold was left
    // untouched.
    EXPECT_EQ(b.ecartSensible, 0.01);
    EXPECT_EQ(b.ecartStable, 0.01);  // and the one after it is not
  }
  {
    SaisieBurette s = saisie();
    // The sensitivity, read before the stability, has already been stored as 0.02 when the empty
    // stability text stops the steps.
    s.stable = "";
    TburetteRS232 b;
    EXPECT_EQ(PrendSaisie(s, b), SeuilRefuse::stable);
    EXPECT_DOUBLE_EQ(b.ecartSensible, 0.02);
    EXPECT_EQ(b.ecartStable, 0.01);
  }
}

// A shell that answers no to every confirmation and opens nothing. It keeps each message shown, so
// a load can be checked to have shown none.
class RecordingShell : public ShellServices {
 public:
  bool Confirmation(const Text&) override { return false; }
  void showMessage(const Text& m) override { messages.push_back(m); }
  bool shellOpen(const Text&) override { return false; }
  Text specialFolderPath(SpecialFolder) override { return {}; }
  std::vector<Text> messages;
};

// Gives a burette the section name and the five values that verifieSection expects back after a
// save.
void modifieBurette(TburetteRS232& b) {
  b.NomAppareil = "BuretteRS232";
  b.VolumeMin = 0.025;
  b.VolumeMax = 0.4;
  b.DeltatMax = 30;
  b.ecartSensible = 0.02;
  b.ecartStable = 5e-6;
}

// Reads the "BuretteRS232" section into a fresh burette, so only what was saved to the file can
// satisfy the checks.
void verifieSection(const MemIniFile& ini) {
  TburetteRS232 lue;
  lue.LitIni("BuretteRS232", ini);
  EXPECT_DOUBLE_EQ(lue.VolumeMin, 0.025);
  EXPECT_DOUBLE_EQ(lue.VolumeMax, 0.4);
  EXPECT_EQ(lue.DeltatMax, 30);
  EXPECT_DOUBLE_EQ(lue.ecartSensible, 0.02);
  EXPECT_DOUBLE_EQ(lue.ecartStable, 5e-6);
}

TEST(DeviceFile, BuretteSectionWrittenOtherSectionsKept) {
  ScratchDir dir;
  const Text path = dir.file("RS232.INI");
  // The file already has an index entry for pH, a pH section with a key of its own, and a burette
  // section holding a key the burette never writes.
  ASSERT_TRUE(writeFileBytes(path, "[Index]\r\n0=pH\r\n[pH]\r\nCom=2\r\nPerso=1\r\n[BuretteRS232]\r\nTitroLine=1\r\n"));
  DeviceCatalogue c;
  c.NomFichierIni = path;
  TburetteRS232 b;
  modifieBurette(b);
  ASSERT_TRUE(SauveBurette(b, c));
  const MemIniFile ini(path);
  verifieSection(ini);
  // The keys the burette does not own survive in both sections.
  EXPECT_EQ(ini.readString("pH", "Perso", ""), "1");
  EXPECT_EQ(ini.readString("BuretteRS232", "TitroLine", ""), "1");
  // The index still holds its single pH entry, so saving the burette did not add it to the index.
  EXPECT_EQ(ini.sectionValues("Index").size(), 1u);
}

// Without a device file, the file written keeps the built-in catalogue: the
// next start must still find its devices.
TEST(DeviceFile, FirstWriteOverTheBuiltinCatalogueKeepsIt) {
  ScratchDir dir;
  RecordingShell shell;
  DeviceCatalogue c;
  // The scratch directory holds no RS232.INI, so this load falls back to the built-in catalogue.
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  modifieBurette(*c.Burette);
  ASSERT_TRUE(SauveBurette(*c.Burette, c));
  const MemIniFile ini(dir.file("RS232.INI"));
  // The save created the file, since none existed before.
  ASSERT_TRUE(ini.loaded());
  verifieSection(ini);
  DeviceCatalogue suivant;
  // The second load finds the file written, so it no longer comes from the built-in catalogue, yet
  // it lists as many devices.
  ASSERT_TRUE(suivant.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  EXPECT_FALSE(suivant.fromBuiltin);
  EXPECT_EQ(suivant.ListeAppareils.size(), c.ListeAppareils.size());
  EXPECT_DOUBLE_EQ(suivant.Burette->VolumeMin, 0.025);
  // Neither load showed a message through the shell.
  EXPECT_TRUE(shell.messages.empty());
}

// The catalogue lists the burette's section as a device too: saving the
// catalogue afterwards keeps the symbol the burette wrote.
TEST(DeviceFile, CatalogueSavedAfterwardsKeepsTheSymbol) {
  ScratchDir dir;
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  // The burette must be among the listed devices for SauveCatalogue to write its section as well.
  ASSERT_NE(c.TrouveAppareil("BuretteRS232"), nullptr);
  c.Burette->SymboleGrandeur = "Vb";
  ASSERT_TRUE(SauveBurette(*c.Burette, c));
  // The catalogue is saved after the burette, so its own write of that section must keep the
  // symbol "Vb".
  ASSERT_TRUE(c.SauveCatalogue());
  EXPECT_EQ(MemIniFile(dir.file("RS232.INI")).readString("BuretteRS232", "Symbole", ""), "Vb");
}

TEST(DeviceFile, FailedWriteIsReported) {
  ScratchDir dir;
  DeviceCatalogue c;
  // The "absent" directory is never created, so the write cannot succeed.
  c.NomFichierIni = dir.file("absent/RS232.INI");
  TburetteRS232 b;
  const Outcome r = SauveBurette(b, c);
  EXPECT_FALSE(r);
  // The message names the full path and the reason, in French.
  EXPECT_EQ(r.message, "Erreur d'écriture de " + c.NomFichierIni + " (fichier ou dossier inexistant)");
}

}  // namespace
}  // namespace acq

namespace acq {
namespace {

// ---- Values refused on OK ----

struct BuretteRefusalCase {
  // Becomes the test's name through the generator at the end of the instantiation, and is also
  // what PrintTo shows.
  const char* name;
  // Spoils the sound entry from saisie() in one field.
  void (*edit)(SaisieBurette&);
  const char* message;  // "" when accepted
};

void PrintTo(const BuretteRefusalCase& c, std::ostream* os) { *os << c.name; }

class BuretteRefusal : public ::testing::TestWithParam<BuretteRefusalCase> {};

// VerifieSaisie takes only the entry and no burette, so a refused entry cannot have changed the
// burette.
TEST_P(BuretteRefusal, NamesTheFieldAndLeavesTheBuretteAsItWas) {
  const ScopedFormatSettings format(',');
  const BuretteRefusalCase& c = GetParam();
  SaisieBurette s = saisie();
  c.edit(s);
  const FieldCheck r = VerifieSaisie(s);
  if (*c.message == '\0') {
    // gtest builds the streamed message only when the expectation fails, that is, only when r
    // holds a value, so r is dereferenced only then.
    EXPECT_FALSE(r.has_value()) << r->message();
    return;
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->message(), c.message);
}

// The texts are read with ',' as the separator: "0,0" is a readable zero, refused for not being
// above 0, while "2O" and "" are refused as not numbers, and the message quotes each one as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuretteRefusal,
    ::testing::Values(
        BuretteRefusalCase{"every_value_sound", [](SaisieBurette&) {}, ""},
        // Hidden while unticked: its text is not looked at.
        BuretteRefusalCase{"increment_unticked",
                           [](SaisieBurette& s) {
                             s.modeIncrement = false;
                             s.increment = "x";
                           },
                           ""},
        BuretteRefusalCase{"empty_symbol", [](SaisieBurette& s) { s.symbole = ""; },
                           "Champ « Symbole du volume » : il ne peut pas être vide."},
        BuretteRefusalCase{"increment_zero", [](SaisieBurette& s) { s.increment = "0"; },
                           "Champ « Incrément de volume » : la valeur doit être supérieure à 0."},
        BuretteRefusalCase{"increment_not_a_number", [](SaisieBurette& s) { s.increment = "un"; },
                           "Champ « Incrément de volume » : « un » n'est pas un nombre."},
        BuretteRefusalCase{"negative_sensitivity", [](SaisieBurette& s) { s.sensible = "-5"; },
                           "Champ « Ecart maxi entre deux ajouts » : la valeur doit être supérieure à 0."},
        BuretteRefusalCase{"sensitivity_not_a_number", [](SaisieBurette& s) { s.sensible = "2O"; },
                           "Champ « Ecart maxi entre deux ajouts » : « 2O » n'est pas un nombre."},
        BuretteRefusalCase{"stability_zero", [](SaisieBurette& s) { s.stable = "0,0"; },
                           "Champ « (Δx / Δt)max » : la valeur doit être supérieure à 0."},
        BuretteRefusalCase{"stability_empty", [](SaisieBurette& s) { s.stable = ""; },
                           "Champ « (Δx / Δt)max » : «  » n'est pas un nombre."}),
    [](const ::testing::TestParamInfo<BuretteRefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq
