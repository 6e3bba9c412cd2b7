// The .rs2 configuration file: a saved set-up reads back the same, the file's
// other sections survive a save, and damaged files fall back to the defaults
// or stop as unreadable without leaving a used channel without a device.
#include "acquisition/ConfigFile.h"

#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace acq {
namespace {

// A catalogue of devices with their catalogue settings; "Double" is there
// twice (Baud 1200, then 2400).
ListeTappareil catalogue() {
  // The list owns its devices; tests keep raw pointers into it, so it must outlive every set-up
  // read against it.
  ListeTappareil liste;
  // Every device starts with a 100 ms delay, so any other delay seen after a read came from the
  // file or from the test.
  auto add = [&](const Text& nom, std::int32_t baud, std::uint16_t delai) {
    auto a = std::make_unique<Tappareil>();
    a->NomAppareil = nom;
    a->Baud = baud;
    a->Delai = delai;
    liste.push_back(std::move(a));
  };
  add("Conductimètre B", 9600, 100);
  add("Double", 1200, 100);
  add("Double", 2400, 100);
  add("pH-mètre A", 9600, 100);
  return liste;
}

// A read stores pointers to catalogue entries in AppareilAcq, so the tests compare identity with
// an entry, not equal field values.
Tappareil* entree(const ListeTappareil& liste, std::size_t i) { return liste[i].get(); }

// The set-up the window holds before a read: values that differ from every
// default of the file, so a test sees which one was taken.
ConfigFile courant() {
  ConfigFile c;
  c.DeltatMs = 2000;
  c.DureeMesure = 300;
  c.NbreVoies = 0;
  c.ModeAcq = maIncrement;
  c.CodeBeep = 1;
  c.AbscisseMaitre = amIndex;
  // The fields go in the order Mini, Maxi, Nom, Unite; the keyboard tests expect -3 and "x" back
  // whenever the file's values are not used.
  c.Clavier = {-3, 30, "x", "u"};
  return c;
}

// The text is saved under the .rs2 name and then read with depart as the current set-up. EXPECT is
// used instead of ASSERT because a googletest ASSERT can only appear in a function returning void.
ConfigReadResult readText(const ScratchDir& dir, const Text& contenu, const ListeTappareil& liste,
                          const ConfigFile& depart = courant()) {
  const Text nom = dir.file("essai.rs2");
  MemIniFile ini;
  ini.setText(contenu);
  EXPECT_TRUE(ini.save(nom));
  return ConfigFile::read(nom, depart, liste);
}

// ---- Saving then reading ----

class ConfigRoundTrip : public ::testing::TestWithParam<char> {};

TEST_P(ConfigRoundTrip, ReadsBackTheSavedSetUp) {
  // The parameter sets the user's decimal separator for both the write and the read, so the
  // real-valued keys must read back under a point and under a comma.
  ScopedFormatSettings locale(GetParam());
  ScratchDir dir;
  const ListeTappareil avant = catalogue();
  // The settings changed on entries 3 and 0 go into those devices' sections; the read must put
  // them on the matching entries of the fresh catalogue.
  Tappareil& ph = *avant[3];
  Tappareil& cond = *avant[0];
  ph.Precision = 3;
  ph.Delai = 1500;
  ph.Demande = "D\r";
  ph.ValMaxi = 14.5;
  ph.ComNumber = 3;
  cond.UniteGrandeur = "mS/cm";
  cond.Delai = 700;
  cond.ComNumber = 7;
  ConfigFile sauve;
  sauve.DeltatMs = 5000;
  sauve.DureeMesure = 600;
  sauve.NbreVoies = 2;
  sauve.ModeAcq = maClavier;
  sauve.CodeBeep = 3;
  sauve.AbscisseMaitre = amVoie0;
  sauve.AppareilAcq = {&ph, &cond};
  sauve.Clavier = {-1.5, 12.25, "V", "mL"};
  // Given a .txt name, write saves under the .rs2 name instead and creates no .txt file.
  ASSERT_TRUE(sauve.write(dir.file("essai.txt")));
  EXPECT_TRUE(fileExists(dir.file("essai.rs2")));
  EXPECT_FALSE(fileExists(dir.file("essai.txt")));

  // A fresh catalogue holds only its own settings, so any changed value seen after the read came
  // from the file.
  const ListeTappareil apres = catalogue();  // the same names, catalogue settings
  const ConfigReadResult r = ConfigFile::read(dir.file("essai.rs2"), courant(), apres);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  const ConfigFile& c = r.config;
  EXPECT_EQ(c.DeltatMs, 5000);
  EXPECT_EQ(c.DureeMesure, 600);
  EXPECT_EQ(c.NbreVoies, 2);
  EXPECT_EQ(c.ModeAcq, maClavier);
  EXPECT_EQ(c.CodeBeep, 3);
  EXPECT_EQ(c.AbscisseMaitre, amVoie0);
  // ASSERT, because the checks below dereference these pointers.
  ASSERT_EQ(c.AppareilAcq[0], entree(apres, 3));
  ASSERT_EQ(c.AppareilAcq[1], entree(apres, 0));
  EXPECT_EQ(c.AppareilAcq[0]->Precision, 3);
  EXPECT_EQ(c.AppareilAcq[0]->Demande, "D\r");
  EXPECT_EQ(c.AppareilAcq[0]->ValMaxi, 14.5);
  EXPECT_EQ(c.AppareilAcq[0]->ComNumber, 3);
  EXPECT_EQ(c.AppareilAcq[1]->UniteGrandeur, "mS/cm");
  EXPECT_EQ(c.AppareilAcq[1]->ComNumber, 7);
  // The expected value is 100 ms more than the 1500 ms delay on COM3; the 700 ms on COM7 does not
  // add, since the two ports are asked at the same time.
  EXPECT_EQ(c.DeltatMinMs, 1600) << "COM3 (1500 ms) and COM7 (700 ms) are asked side by side: the slower sets it";
  EXPECT_EQ(c.Clavier.Mini, -1.5);
  EXPECT_EQ(c.Clavier.Maxi, 12.25);
  EXPECT_EQ(c.Clavier.Nom, "V");
  EXPECT_EQ(c.Clavier.Unite, "mL");
}

INSTANTIATE_TEST_SUITE_P(ConfigFile, ConfigRoundTrip, ::testing::Values('.', ','),
                         [](const auto& info) {
                           return std::string(info.param == '.' ? "DecimalPoint" : "DecimalComma");
                         });

// Sections follow a fixed order: Acquisition, Balayage, one section per device in channel order,
// and Clavier last. Each channel gets its Nom and COM keys, after the global keys.
TEST(ConfigFileWrite, NewFileHoldsSectionsAndKeysInOrder) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  ConfigFile c;
  c.NbreVoies = 2;
  c.ModeAcq = maClavier;
  c.AppareilAcq = {entree(liste, 3), entree(liste, 0)};
  ASSERT_TRUE(c.write(dir.file("essai")));
  const MemIniFile ini(dir.file("essai.rs2"));
  ASSERT_TRUE(ini.loaded());
  EXPECT_EQ(ini.sections(), (std::vector<Text>{"Acquisition", "Balayage", "pH-mètre A",
                                               "Conductimètre B", "Clavier"}));
  EXPECT_EQ(ini.sectionKeys("Acquisition"), (std::vector<Text>{"Deltat", "Duree", "Nvoies", "Mode",
                                                               "Nom0", "COM0", "Nom1", "COM1"}));
  EXPECT_EQ(ini.sectionKeys("Balayage"), (std::vector<Text>{"Beep", "Abscisse"}));
  EXPECT_EQ(ini.sectionKeys("Clavier"), (std::vector<Text>{"Mini", "Maxi", "Nom", "Unite"}));
}

// The existing file has a section and a key that write does not know; both survive. Deltat=9
// becomes 3 because 3000 ms is written as whole seconds, and the uppercase .RS2 name is kept as
// given.
TEST(ConfigFileWrite, KeepsTheOtherSectionsAndKeysOfAnExistingFile) {
  ScratchDir dir;
  const Text nom = dir.file("essai.RS2");
  ASSERT_TRUE(writeFileBytes(nom,
                             "[Perso]\r\nCle=valeur\r\n[Acquisition]\r\nDeltat=9\r\nNote=garde\r\n"
                             "[Clavier]\r\nMini=4\r\n"));
  const ListeTappareil liste = catalogue();
  ConfigFile c;
  c.DeltatMs = 3000;
  c.NbreVoies = 1;
  c.AppareilAcq = {entree(liste, 3)};
  ASSERT_TRUE(c.write(nom));
  const MemIniFile ini(nom);
  EXPECT_EQ(ini.readString("Perso", "Cle", ""), "valeur");
  EXPECT_EQ(ini.readString("Acquisition", "Note", ""), "garde");
  EXPECT_EQ(ini.readInteger("Acquisition", "Deltat", 0), 3);
  // No mode is set here, so it is not the keyboard mode, and write leaves the [Clavier] keys of
  // the file unchanged.
  EXPECT_EQ(ini.readString("Clavier", "Mini", ""), "4");  // not in keyboard mode: left alone
  EXPECT_EQ(ini.readString("Acquisition", "Nom0", ""), "pH-mètre A");
}

// The failure comes back as a false Outcome, and its message names the .rs2 file actually tried,
// not the .txt name passed in.
TEST(ConfigFileWrite, AFailedSaveIsReportedWithTheFileName) {
  ConfigFile c;
  const Outcome o = c.write("/nonexistent-folder/essai.txt");
  EXPECT_FALSE(o);
  EXPECT_EQ(o.message, "Erreur écriture /nonexistent-folder/essai.rs2");
}

// Any extension other than .rs2, in any case, is replaced; a name without one gets .rs2; a dot in
// a folder name is not taken as an extension.
TEST(ConfigFileName, ReplacesTheExtension) {
  EXPECT_EQ(ConfigFile::nomConfig("/d/essai.txt"), "/d/essai.rs2");
  EXPECT_EQ(ConfigFile::nomConfig("/d/essai"), "/d/essai.rs2");
  EXPECT_EQ(ConfigFile::nomConfig("/d/essai.RS2"), "/d/essai.RS2");
  EXPECT_EQ(ConfigFile::nomConfig("/d.x/essai"), "/d.x/essai.rs2");
}

// ---- Reading damaged files ----

struct ReadCase {
  const char* label;
  const char* contenu;
  ConfigReadStatus status;
  std::int32_t voies;
  int deltatMs;
  std::int32_t duree;
  TModeAcq mode;
  std::int32_t beep;
  TabscisseMaitre abscisse;
  std::vector<std::size_t> appareils;  // catalogue index of each channel's device
  // The COM port expected on the device of each listed channel.
  std::vector<std::uint16_t> ports;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class ConfigRead : public ::testing::TestWithParam<ReadCase> {};

// Every case starts from courant(), so a value equal to courant()'s means the file's value was not
// applied. Channels past the expected devices must hold no device.
TEST_P(ConfigRead, FallsBackAsDocumented) {
  const ReadCase& c = GetParam();
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  const ConfigReadResult r = readText(dir, c.contenu, liste);
  EXPECT_EQ(r.status, c.status);
  const ConfigFile& f = r.config;
  EXPECT_EQ(f.NbreVoies, c.voies);
  EXPECT_EQ(f.DeltatMs, c.deltatMs);
  EXPECT_EQ(f.DureeMesure, c.duree);
  EXPECT_EQ(f.ModeAcq, c.mode);
  EXPECT_EQ(f.CodeBeep, c.beep);
  EXPECT_EQ(f.AbscisseMaitre, c.abscisse);
  for (std::size_t i = 0; i < c.appareils.size(); ++i) {
    // ASSERT, because the next line dereferences the device.
    ASSERT_EQ(f.AppareilAcq[i], entree(liste, c.appareils[i])) << "channel " << i;
    EXPECT_EQ(f.AppareilAcq[i]->ComNumber, c.ports[i]) << "channel " << i;
  }
  for (std::size_t i = c.appareils.size(); i < f.AppareilAcq.size(); ++i)
    EXPECT_EQ(f.AppareilAcq[i], nullptr) << "channel " << i;
}

// Expected: status, NbreVoies, Deltat (ms), Duree, mode, beep, abscissa, then the
// catalogue index and port of each channel. The current set-up is courant():
// 0 channels, 2 s, 300 s, maIncrement, beep 1, amIndex.
const ReadCase kReadCases[] = {
    {"MissingKeysTakeTheirDefaults", "[Acquisition]\r\nNom0=pH-mètre A\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {3}, {1}},
    {"OneDeviceLayoutUsesNom", "[Acquisition]\r\nNvoies=2\r\nNom=pH-mètre A\r\nNom1=\r\nCOM1=4\r\n",
     // one device object on both channels: it keeps the last channel's port
     ConfigReadStatus::Read, 2, 1000, 128, maTemps, 0, amTemps, {3, 3}, {4, 4}},
    {"LastOfTwoDevicesOfTheSameName", "[Acquisition]\r\nNom0=Double\r\nCOM0=2\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {2}, {2}},
    {"NoChannelIsUnreadable",
     "[Acquisition]\r\nDeltat=4\r\nDuree=40\r\nNvoies=0\r\nMode=3\r\n[Balayage]\r\nBeep=2\r\n",
     ConfigReadStatus::Unreadable, 0, 4000, 40, maIncrement, 1, amIndex, {}, {}},
    {"TwelveChannelsIsUnreadable", "[Acquisition]\r\nDeltat=4\r\nNvoies=12\r\nNom0=Double\r\n",
     ConfigReadStatus::Unreadable, 0, 4000, 128, maIncrement, 1, amIndex, {}, {}},
    {"UnknownDeviceWithoutFormerIsUnreadable",
     "[Acquisition]\r\nNvoies=2\r\nMode=2\r\nNom0=pH-mètre A\r\nCOM0=5\r\nNom1=Inconnu\r\n",
     ConfigReadStatus::Unreadable, 1, 1000, 128, maAppareilMaitre, 0, amTemps, {3}, {5}},
    {"GarbageValuesTakeTheirDefaults",
     "[Acquisition]\r\nDeltat=abc\r\nDuree=-5\r\nNvoies=deux\r\nMode=9\r\nNom0=Double\r\n"
     "COM0=99\r\n[Balayage]\r\nBeep=7\r\nAbscisse=x\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {2}, {1}},
    {"PeriodAboveOneMinuteIsTheDefault", "[Acquisition]\r\nDeltat=61\r\nDuree=0\r\nNom0=Double\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {2}, {1}},
    {"NotAnIniFile", "\x01\x02 garbage ]]] [ = \r\n=\r\n[\r\n",
     ConfigReadStatus::Unreadable, 0, 1000, 128, maTemps, 0, amTemps, {}, {}},
    {"TenthsOfASecond", "[Acquisition]\r\nDeltat=0.5\r\nNom0=Double\r\n",
     ConfigReadStatus::Read, 1, 500, 128, maTemps, 0, amTemps, {2}, {1}},
    {"TenthsWithADecimalComma", "[Acquisition]\r\nDeltat=0,3\r\nNom0=Double\r\n",
     ConfigReadStatus::Read, 1, 300, 128, maTemps, 0, amTemps, {2}, {1}},
    {"TenthsAboveOneSecondAreTheDefault", "[Acquisition]\r\nDeltat=1.5\r\nNom0=Double\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {2}, {1}},
    {"HundredthsAreTheDefault", "[Acquisition]\r\nDeltat=0.05\r\nNom0=Double\r\n",
     ConfigReadStatus::Read, 1, 1000, 128, maTemps, 0, amTemps, {2}, {1}},
};

// In the unreadable cases, the Acquisition values already read (Deltat 4 gives 4000 ms) are kept,
// but the channel count drops to the devices that were found. Deltat takes tenths only below one
// second: 0.5 gives 500 ms, 0,3 gives 300 ms, while 1.5, 0.05 and 61 all fall back to 1000 ms.
INSTANTIATE_TEST_SUITE_P(ConfigFile, ConfigRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A missing file gives the Missing status and hands back the current set-up unchanged.
TEST(ConfigFileRead, AMissingFileChangesNothing) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  const ConfigReadResult r = ConfigFile::read(dir.file("absent.txt"), courant(), liste);
  EXPECT_EQ(r.status, ConfigReadStatus::Missing);
  EXPECT_EQ(r.config.DeltatMs, 2000);
  EXPECT_EQ(r.config.ModeAcq, maIncrement);
}

// With a name that is not in the catalogue, a channel that already has a device keeps that object.
// The object takes the new name, the settings of its section and the port from COM0, and the
// status is still Read, unlike the case with no former device.
TEST(ConfigFileRead, AnUnknownNameKeepsTheFormerDeviceWhichReadsThatSection) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  Tappareil ancien;
  ancien.NomAppareil = "Ancien";
  ConfigFile depart = courant();
  depart.NbreVoies = 1;
  depart.AppareilAcq[0] = &ancien;
  const ConfigReadResult r = readText(
      dir, "[Acquisition]\r\nNom0=Maison\r\nCOM0=6\r\n[Maison]\r\nBaud=300\r\nSymbole=Q\r\n", liste,
      depart);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  EXPECT_EQ(r.config.AppareilAcq[0], &ancien);
  EXPECT_EQ(ancien.NomAppareil, "Maison");
  EXPECT_EQ(ancien.Baud, 300);
  EXPECT_EQ(ancien.SymboleGrandeur, "Q");
  EXPECT_EQ(ancien.ComNumber, 6);
}

// With no section for the device, the catalogue entry keeps its own precision and symbol; only its
// port comes from COM0.
TEST(ConfigFileRead, ADeviceWithoutItsSectionKeepsItsSettings) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  liste[3]->Precision = 2;
  liste[3]->SymboleGrandeur = "pH";
  const ConfigReadResult r = readText(dir, "[Acquisition]\r\nNom0=pH-mètre A\r\nCOM0=2\r\n", liste);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  EXPECT_EQ(liste[3]->NomAppareil, "pH-mètre A");
  EXPECT_EQ(liste[3]->Precision, 2);
  EXPECT_EQ(liste[3]->SymboleGrandeur, "pH");
  EXPECT_EQ(liste[3]->ComNumber, 2);
}

TEST(ConfigFileRead, KeyboardAbscissaDefaultsToTheCurrentOneWhenUnreadable) {
  ScopedFormatSettings point('.');
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  // Mode=3 selects the keyboard mode, so [Clavier] is read. Under a point separator, "0,5" cannot
  // be read and Mini keeps the current -3; Nom and Unite are absent and keep "x" and "u".
  const ConfigReadResult r = readText(
      dir, "[Acquisition]\r\nMode=3\r\nNom0=Double\r\n[Clavier]\r\nMini=0,5\r\nMaxi=8.5\r\n",
      liste);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  EXPECT_EQ(r.config.Clavier.Mini, -3);
  EXPECT_EQ(r.config.Clavier.Maxi, 8.5);
  EXPECT_EQ(r.config.Clavier.Nom, "x");
  EXPECT_EQ(r.config.Clavier.Unite, "u");
}

// Without a Mode key the mode is not the keyboard one, so the [Clavier] values are ignored and the
// current ones stay.
TEST(ConfigFileRead, KeyboardSectionIsIgnoredOutsideKeyboardMode) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  const ConfigReadResult r =
      readText(dir, "[Acquisition]\r\nNom0=Double\r\n[Clavier]\r\nMini=5\r\nNom=V\r\n", liste);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  EXPECT_EQ(r.config.Clavier.Mini, -3);
  EXPECT_EQ(r.config.Clavier.Nom, "x");
}

TEST(ConfigFileRead, MinimumPeriodFollowsTheDevicesDelays) {
  ScratchDir dir;
  const ListeTappareil liste = catalogue();
  // All three channels share the default port, so their delays add up: 999 + 2 + 999 = 2000 ms.
  // The expected 2100 is 100 ms above that sum, just as 1600 is 100 ms above the 1500 ms delay in
  // the round trip.
  const ConfigReadResult r =
      readText(dir,
               "[Acquisition]\r\nNvoies=3\r\nNom0=Double\r\nNom1=pH-mètre A\r\nNom2=Double\r\n"
               "[Double]\r\nDelai=999\r\n[pH-mètre A]\r\nDelai=2\r\n",
               liste);
  ASSERT_EQ(r.status, ConfigReadStatus::Read);
  EXPECT_EQ(r.config.DeltatMinMs, 2100);
}

}  // namespace
}  // namespace acq

namespace acq {
namespace {

// Whole seconds are written as they always were; tenths as a decimal with a
// point, read back the same.
TEST(ConfigFileWrite, ThePeriodKeepsItsFormForWholeSecondsAndTakesTenths) {
  struct Case {
    int ms;
    const char* ligne;
  };
  // Whole seconds are written as integers (2000 ms gives 2, 60000 ms gives 60); periods under a
  // second are written in tenths with a point (500 ms gives 0.5).
  for (const Case& k : {Case{2000, "Deltat=2\r\n"}, Case{60000, "Deltat=60\r\n"}, Case{500, "Deltat=0.5\r\n"},
                        Case{100, "Deltat=0.1\r\n"}}) {
    ScratchDir dir;
    const ListeTappareil liste = catalogue();
    ConfigFile c;
    c.DeltatMs = k.ms;
    c.NbreVoies = 1;
    c.AppareilAcq = {entree(liste, 3)};
    ASSERT_TRUE(c.write(dir.file("periode.rs2")));
    const auto octets = readFileBytes(dir.file("periode.rs2"));
    ASSERT_TRUE(octets.has_value());
    EXPECT_NE(octets->find(k.ligne), std::string::npos) << *octets;
    // The read starts from a default set-up, so the expected period can only have come from the
    // file.
    const ConfigReadResult r = ConfigFile::read(dir.file("periode.rs2"), ConfigFile{}, liste);
    ASSERT_EQ(r.status, ConfigReadStatus::Read);
    EXPECT_EQ(r.config.DeltatMs, k.ms);
    EXPECT_TRUE(r.replaced.empty());
  }
}

}  // namespace
}  // namespace acq
