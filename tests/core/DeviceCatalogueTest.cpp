// The catalogue: loading from RS232.INI or the built-in copy, name rules,
// sorting, saving back without losing what the file holds, the import list,
// the burette's section and the port test.
#include "instruments/BuiltinCatalogue.h"
#include "instruments/ChannelState.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace acq {
namespace {

namespace fs = std::filesystem;

// Answers no to every confirmation and to shellOpen, has no special folders, and keeps each
// message it is shown, so a test can check what the catalogue told the user.
class RecordingShell : public ShellServices {
 public:
  bool Confirmation(const Text&) override { return false; }
  void showMessage(const Text& m) override { messages.push_back(m); }
  bool shellOpen(const Text&) override { return false; }
  Text specialFolderPath(SpecialFolder) override { return {}; }
  std::vector<Text> messages;
};

using TempDir = ScratchDir;

// A file under the catalogue folder of the directory named by ACQUILAB_TEST_DATA.
Text fixture(const char* name) { return Text(ACQUILAB_TEST_DATA) + "/catalogue/" + name; }

// Device names in list order, for comparing whole lists at once.
std::vector<Text> names(const ListeTappareil& l) {
  std::vector<Text> out;
  for (const auto& a : l) out.push_back(a->NomAppareil);
  return out;
}

// A folder without RS232.INI makes ChargeCatalogue fall back to the built-in text. fromBuiltin is
// set and no message is shown, yet both file names point into the folder, which is where a later
// save writes. The names must rise strictly under CompareNomsUtf16, which also rules out equal
// names, and the first two names show that upper case comes first.
TEST(DeviceCatalogue, BuiltinCopyGivesTheSortedCatalogueWithPresets) {
  TempDir dir;  // no RS232.INI there
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  EXPECT_TRUE(c.fromBuiltin);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(c.NomFichierIni, dir.file("RS232.INI"));
  EXPECT_EQ(c.NomFichierTexte, dir.file("RS232.txt"));
  ASSERT_EQ(c.ListeAppareils.size(), 115u);
  for (std::size_t i = 1; i < c.ListeAppareils.size(); ++i)
    EXPECT_LT(CompareNomsUtf16(c.ListeAppareils[i - 1]->NomAppareil, c.ListeAppareils[i]->NomAppareil), 0);
  const auto n = names(c.ListeAppareils);
  EXPECT_EQ(n[0], "BAUSCH Spectronic 501/601 (A)");  // upper case before "Bain"
  EXPECT_EQ(n[1], "Bain Polystat (Bioblock)");
  // Each preset must be found by its exact name. A change of case alone, as the next check shows,
  // finds nothing.
  for (const char* preset : {"OPH218 USB (pH)", "OCD218 USB (C)", "OPH218 USB (mV)", "OPH218 USB (T)",
                             "OCD218 USB (T)", "BuretteRS232"})
    EXPECT_NE(c.TrouveAppareil(preset), nullptr) << preset;
  EXPECT_EQ(c.TrouveAppareil("buretteRS232"), nullptr);  // exact names only
  EXPECT_TRUE(c.TrouveAppareil("OCD218 USB (C)")->isOrigalys);
  ASSERT_TRUE(c.Burette);
  EXPECT_EQ(c.Burette->NomAppareil, "BuretteRS232");
  EXPECT_EQ(c.Burette->Demande, "01V=");
  // The telling rows of the shipped catalogue.
  const Tappareil* cecil = c.TrouveAppareil("CECIL 1000 (A)");
  ASSERT_NE(cecil, nullptr);
  EXPECT_EQ(cecil->Demande, "?RPTA\r");
  EXPECT_EQ(cecil->Parite, pEven);
  EXPECT_EQ(cecil->DataBits, 7);
  EXPECT_EQ(cecil->StopBits, 2);
  EXPECT_TRUE(cecil->RTSCTS && cecil->FormatFixe);
  EXPECT_EQ(cecil->NbreCarac, 9);
  const Tappareil* csd = c.TrouveAppareil("CSD22 Conductimètre Chauvin-Arnoux");
  ASSERT_NE(csd, nullptr);
  EXPECT_TRUE(csd->isSysam);
  EXPECT_DOUBLE_EQ(csd->bSysam, 0.4);
  EXPECT_EQ(csd->calibreSysam, c5V);
  EXPECT_DOUBLE_EQ(csd->coeffCalibreApp[4], 100);
}

// The built-in text is read once with '.' and once with ',' as the decimal separator, which
// ScopedFormatSettings sets for the loop body. 0.1 and 0.4 must come out the same both times, so
// reading must not depend on that setting.
TEST(DeviceCatalogue, FractionalValuesOfTheBuiltinCopyReadWithBothSeparators) {
  for (const char sep : {'.', ','}) {
    ScopedFormatSettings locale(sep);
    TempDir dir;
    RecordingShell shell;
    DeviceCatalogue c;
    ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
    EXPECT_DOUBLE_EQ(c.TrouveAppareil("WTW 197")->ValMaxi, 0.1) << sep;
    EXPECT_DOUBLE_EQ(c.TrouveAppareil("CSD22 Conductimètre Chauvin-Arnoux")->bSysam, 0.4) << sep;
  }
}

// small.ini is copied in as RS232.INI, so the file is read and fromBuiltin stays false. The
// expected list mixes the file's entries with the OPH218 and OCD218 presets.
TEST(DeviceCatalogue, FileEntriesFollowTheNameRules) {
  TempDir dir;
  fs::copy_file(fixture("small.ini"), dir.file("RS232.INI"));
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  EXPECT_FALSE(c.fromBuiltin);
  // The file's entry and the preset share a name: the earlier one gets its symbol.
  EXPECT_EQ(names(c.ListeAppareils),
            (std::vector<Text>{"Absent", "Conducti B", "OCD218 USB (C)", "OCD218 USB (T)",
                               "OPH218 USB (T)", "OPH218 USB (mV)", "OPH218 USB (pH)",
                               "OPH218 USB (pH) (pH)", "pH-mètre A"}));
  // A list of quantity names without repeats, shorter than the list of devices.
  EXPECT_EQ(c.ListeGrandeurs, (std::vector<Text>{"conductivité", "pH", "tension"}));
  const Tappareil* b = c.TrouveAppareil("Conducti B");
  EXPECT_EQ(b->nomGrandeur, "conductivité");
  EXPECT_EQ(b->SymboleGrandeur, "σ");
  EXPECT_EQ(b->UniteGrandeur, "S/cm");
  EXPECT_EQ(c.TrouveAppareil("pH-mètre A")->nomGrandeur, "pH");
  // A section named in the index but absent takes the defaults.
  EXPECT_EQ(c.TrouveAppareil("Absent")->nomGrandeur, "tension");
}

TEST(DeviceCatalogue, EqualNamesBecomeDistinct) {
  struct Case {
    std::vector<Text> in;
    std::vector<Text> sorted;
  };
  // TrieCatalogue sorts by name, then gives each later equal name the suffix " (" +
  // SymboleGrandeur + ")". For example, {"B","A","B"} sorts to A, B, B, and the second B becomes
  // "B (x)".
  const Case cases[] = {
      {{"B", "A", "B"}, {"A", "B", "B (x)"}},
      {{"A", "A", "A"}, {"A", "A (x)", "A (x) (x)"}},
      // The suffix meets an entry already passed: it is added once more.
      {{"A", "A (x)", "A"}, {"A", "A (x)", "A (x) (x)"}},
  };
  for (const Case& c : cases) {
    DeviceCatalogue cat;
    for (const Text& n : c.in) {
      cat.ListeAppareils.push_back(std::make_unique<Tappareil>());
      cat.ListeAppareils.back()->NomAppareil = n;
      cat.ListeAppareils.back()->SymboleGrandeur = "x";
    }
    cat.TrieCatalogue();
    EXPECT_EQ(names(cat.ListeAppareils), c.sorted);
  }
}

// An [Index] section with no entries makes loading fail with exactly one message naming the file,
// even though the file has another section.
TEST(DeviceCatalogue, EmptyIndexStopsTheProgramWithAMessage) {
  TempDir dir;
  ASSERT_TRUE(writeFileBytes(dir.file("RS232.INI"), "[Index]\r\n[X]\r\nNom=pH\r\n"));
  RecordingShell shell;
  DeviceCatalogue c;
  EXPECT_FALSE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "Impossible : " + dir.file("RS232.INI") + " non trouvé (aucun appareil dans la section [Index])");
}

// Saving writes over the file that was read. It must keep what the catalogue does not model: a key
// unknown to it inside a device section, and a section not listed in the index.
TEST(DeviceCatalogue, SaveKeepsUnknownKeysAndSectionsAndLoadsBackTheSame) {
  TempDir dir;
  fs::copy_file(fixture("small.ini"), dir.file("RS232.INI"));
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  // Remove one entry, change another.
  std::erase_if(c.ListeAppareils, [](const auto& a) { return a->NomAppareil == "Absent"; });
  c.TrouveAppareil("pH-mètre A")->Precision = 4;
  ASSERT_TRUE(c.SauveCatalogue());

  MemIniFile saved(dir.file("RS232.INI"));
  EXPECT_EQ(saved.readString("pH-mètre A", "CléInconnue", ""), "gardée");
  EXPECT_EQ(saved.readString("Section libre", "Note", ""), "non indexée");
  EXPECT_FALSE(saved.sectionExists("Absent"));
  // The new index follows the sections the file had; new entries come after it.
  const auto secs = saved.sections();
  // Gives the position of a section in the saved file; a missing section gives secs.size().
  const auto pos = [&](const char* n) { return std::find(secs.begin(), secs.end(), n) - secs.begin(); };
  EXPECT_LT(pos("Section libre"), pos("Index"));
  EXPECT_LT(pos("Index"), pos("OCD218 USB (C)"));
  // The new index lists exactly the devices still in memory, so the removed "Absent" has neither
  // an index entry nor a section.
  EXPECT_EQ(saved.sectionValues("Index").size(), c.ListeAppareils.size());

  DeviceCatalogue again;
  ASSERT_TRUE(again.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  const Tappareil* a = again.TrouveAppareil("pH-mètre A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Precision, 4);
  EXPECT_EQ(a->Demande, "?\r");
  // The saved preset meets the preset again: the file's copy gets the symbol,
  // and every name stays distinct.
  EXPECT_NE(again.TrouveAppareil("OPH218 USB (pH) (pH) (pH)"), nullptr);
  // The file now holds "OPH218 USB (pH) (pH)" as well as the original; reloading adds the preset
  // once more, and that pushes the file's copy to a third suffix.
  EXPECT_TRUE(again.TrouveAppareil("OPH218 USB (pH)")->isOrigalys);
  auto n = names(again.ListeAppareils);
  // Names come back sorted, so equal names would sit side by side; std::unique returning end shows
  // there are none.
  EXPECT_EQ(std::unique(n.begin(), n.end()), n.end());
}

// Saves the built-in catalogue and loads it back from the file. Presets are skipped in the
// comparison, and every other device must keep its request, speed, start position, unit and
// maximum.
TEST(DeviceCatalogue, BuiltinCatalogueSurvivesASaveAndReload) {
  TempDir dir;
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  ASSERT_TRUE(c.SauveCatalogue());
  DeviceCatalogue again;
  ASSERT_TRUE(again.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  EXPECT_FALSE(again.fromBuiltin);
  for (const auto& a : c.ListeAppareils) {
    if (a->isOrigalys) continue;  // presets come back doubled by design
    const Tappareil* b = again.TrouveAppareil(a->NomAppareil);
    ASSERT_NE(b, nullptr) << a->NomAppareil;
    EXPECT_EQ(b->Demande, a->Demande) << a->NomAppareil;
    EXPECT_EQ(b->Baud, a->Baud) << a->NomAppareil;
    EXPECT_EQ(b->DebutNombre, a->DebutNombre) << a->NomAppareil;
    EXPECT_EQ(b->UniteGrandeur, a->UniteGrandeur) << a->NomAppareil;
    EXPECT_DOUBLE_EQ(b->ValMaxi, a->ValMaxi) << a->NomAppareil;
  }
  // The first save of a built-in catalogue keeps what only the built-in text
  // held: the burette's own keys and the sections outside the index.
  EXPECT_EQ(again.Burette->DeltatMax, c.Burette->DeltatMax);
  EXPECT_EQ(again.Burette->DeltatMax, 10);
  MemIniFile saved(dir.file("RS232.INI"));
  for (const char* s : {"Titronic Basic", "Titronic Universal", "BuretteGTI"})
    EXPECT_TRUE(saved.sectionExists(s)) << s;
}

// The program folder is a path that does not exist, so the save goes to the user folder and
// NomFichierIni then names the user's copy. With an empty user folder there is nowhere else to
// write: SauveCatalogue returns an Outcome with ok false and a message naming the program folder's
// file.
TEST(DeviceCatalogue, SaveGoesToTheUserFolderWhenTheProgramFolderCannotBeWritten) {
  TempDir user;
  const Text programFolder = user.file("absent-folder");  // cannot be written
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({programFolder, user.str()}, builtinCatalogue(), shell));
  ASSERT_TRUE(c.SauveCatalogue());
  EXPECT_EQ(c.NomFichierIni, user.file("RS232.INI"));
  EXPECT_TRUE(fileExists(user.file("RS232.INI")));

  DeviceCatalogue noUser;
  ASSERT_TRUE(noUser.ChargeCatalogue({programFolder, ""}, builtinCatalogue(), shell));
  const Outcome failed = noUser.SauveCatalogue();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message, "Erreur d'écriture de " + programFolder + "/RS232.INI (fichier ou dossier inexistant)");
}

// An installed program (or one whose folder cannot be written) reads the
// catalogue shipped in its folder but writes only in the user's folder: the
// journal from the start, the catalogue from its first save, even when the
// program's folder would take the write (root).
TEST(DeviceCatalogue, AProgramFolderNotToBeWrittenKeepsJournalAndSavesInTheUserFolder) {
  TempDir program, user;
  const Text shipped = program.file("RS232.INI");
  ASSERT_TRUE(writeFileBytes(shipped, builtinCatalogue()));
  RecordingShell shell;
  DeviceCatalogue c;
  // The third field, false, keeps writes out of the program folder. The shipped file is still what
  // gets read, but the journal RS232.txt is placed in the user folder from the start.
  ASSERT_TRUE(c.ChargeCatalogue({program.str(), user.str(), false}, builtinCatalogue(), shell));
  EXPECT_FALSE(c.fromBuiltin);
  EXPECT_EQ(c.NomFichierIni, shipped);
  EXPECT_EQ(c.NomFichierTexte, user.file("RS232.txt"));

  c.ListeAppareils.front()->NomAppareil = "Mon appareil";
  // The first save moves NomFichierIni to the user folder and leaves the shipped file byte for
  // byte as it was.
  ASSERT_TRUE(c.SauveCatalogue());
  EXPECT_EQ(c.NomFichierIni, user.file("RS232.INI"));
  EXPECT_EQ(readFileBytes(shipped), builtinCatalogue());  // the shipped file is untouched
  DeviceCatalogue again;
  ASSERT_TRUE(again.ChargeCatalogue({program.str(), user.str(), false}, builtinCatalogue(), shell));
  EXPECT_EQ(again.NomFichierIni, user.file("RS232.INI"));  // the user's copy is read first
  EXPECT_NE(again.TrouveAppareil("Mon appareil"), nullptr);
}

// ChargeCatalogueImport fills only the import lists. The first two entries keep their file order
// (C, B) and the rest are sorted after them (A, D). "λ" comes through as read for the wavelength
// device.
TEST(DeviceCatalogue, ImportKeepsItsFirstTwoEntriesInPlace) {
  DeviceCatalogue c;
  c.ChargeCatalogueImport(fixture("import.ini"));
  EXPECT_EQ(names(c.ListeAppareilsImport), (std::vector<Text>{"C", "B", "A", "D"}));
  EXPECT_EQ(c.ListeGrandeursImport,
            (std::vector<Text>{"conductivité", "pH", "température", "longueur d'onde"}));
  EXPECT_EQ(c.ListeAppareilsImport[0]->SymboleGrandeur, "s");  // only G or ? become σ
  EXPECT_EQ(c.ListeAppareilsImport[3]->SymboleGrandeur, "λ");

  // A missing file empties both import lists rather than keeping the earlier ones.
  c.ChargeCatalogueImport(fixture("absent.ini"));
  EXPECT_TRUE(c.ListeAppareilsImport.empty());
  EXPECT_TRUE(c.ListeGrandeursImport.empty());
}

// The built-in text is cut every 997 bytes, starting from an empty file. loadFrom must return true
// exactly when the cut text still has entries in [Index], and must not crash whatever section or
// key the cut splits.
TEST(DeviceCatalogue, DamagedOrTruncatedFilesNeverCrash) {
  const ByteString all = builtinCatalogue();
  RecordingShell shell;
  for (std::size_t cut = 0; cut < all.size(); cut += 997) {
    MemIniFile ini;
    ini.setBytes(all.substr(0, cut));
    DeviceCatalogue c;
    const bool ok = c.loadFrom(ini, shell);
    EXPECT_EQ(ok, !ini.sectionValues("Index").empty());
  }
  // Garbage values in every key of a section.
  MemIniFile ini;
  // Each key holds an unreadable or out-of-range value: a huge precision, a negative port, text
  // for the speed, int extremes, NaN drift and ±1E308 bounds. Loading must still succeed, and the
  // device must then go through reading "12.5\r\n" and the stability test without crashing; their
  // results are not checked.
  ini.setText("[Index]\r\n0=X\r\n[X]\r\nPrecision=99999999999999999999\r\nCom=-5\r\nBaud=x\r\n"
              "Debut=-2147483648\r\nNombreCarac=2147483647\r\nNumero=300\r\nNombreLigne=-1\r\n"
              "Séparateur=1000\r\nDemande=|||\r\nMini=1E308\r\nMaxi=-1E308\r\nDerive=NAN\r\n");
  DeviceCatalogue c;
  ASSERT_TRUE(c.loadFrom(ini, shell));
  Tappareil* x = c.TrouveAppareil("X");
  ASSERT_NE(x, nullptr);
  ChannelState e;
  e.ChaineLue = "12.5\r\n";
  e.readReceived(*x, '.');
  (void)e.isStable(*x);
}

struct BuretteCase {
  const char* section;
  double dVMin, dVMax;
  int dtMax;
  const char* symbole;
  friend void PrintTo(const BuretteCase& c, std::ostream* os) { *os << c.section; }
};

class BuretteSection : public ::testing::TestWithParam<BuretteCase> {};

// From the cases, LitIni clamps dVMin to 0.01..0.1, dVMax to 0.1..1 and dtMax to 5..60, so 1E-3
// becomes 0.01, 5 becomes 1 and 100 becomes 60. Missing keys give 0.01, 1 and 5. The keys Continu,
// Fixe, Demande, FiltreDepasse, NombreLigne and Mini are overridden: the request stays "01V=",
// sending stays continuous, the line count stays 1 and the minimum stays 0.
TEST_P(BuretteSection, ClampsAndFixesItsSettings) {
  const auto& c = GetParam();
  MemIniFile ini;
  ini.setText(c.section);
  TburetteRS232 b;
  b.LitIni("BuretteRS232", ini);
  EXPECT_DOUBLE_EQ(b.VolumeMin, c.dVMin);
  EXPECT_DOUBLE_EQ(b.VolumeMax, c.dVMax);
  EXPECT_EQ(b.DeltatMax, c.dtMax);
  EXPECT_EQ(b.SymboleGrandeur, c.symbole);
  EXPECT_EQ(b.Demande, "01V=");
  EXPECT_TRUE(b.EnvoiDirect);
  EXPECT_FALSE(b.FormatFixe || b.FiltrageDepassement);
  EXPECT_EQ(b.NbreLignes, 1);
  EXPECT_DOUBLE_EQ(b.ValMini, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuretteSection,
    ::testing::Values(
        BuretteCase{"[BuretteRS232]\r\n", 0.01, 1, 5, "v"},
        BuretteCase{"[BuretteRS232]\r\ndVMin=1E-3\r\ndVMax=5\r\ndtMax=100\r\nSymbole=V\r\n", 0.01, 1, 60, "V"},
        // Both clamped to 0.1: equal bounds are spread to (0.1, 0.2).
        BuretteCase{"[BuretteRS232]\r\ndVMin=1\r\ndVMax=1E-2\r\ndtMax=2\r\nMini=3\r\n", 0.1, 0.2, 5, "v"},
        BuretteCase{"[BuretteRS232]\r\ndVMin=5E-2\r\ndVMax=5E-1\r\ndtMax=30\r\nContinu=0\r\nFixe=1\r\n"
                    "Demande=X\r\nFiltreDepasse=1\r\nNombreLigne=4\r\n",
                    0.05, 0.5, 30, "v"}));

// EcritIni leaves keys already in the section where they are and adds the burette's own keys after
// the instrument keys. Here ModeInc stays first and the five burette keys come last. Mini, being
// an instrument key, keeps its place with the 0 that LitIni forced, and reading back returns the
// VolumeMax set before writing.
TEST(TburetteRS232, WritesItsOwnKeysAfterTheInstrumentKeys) {
  MemIniFile ini;
  ini.setText("[BuretteRS232]\r\nModeInc=1\r\n");
  TburetteRS232 b;
  b.LitIni("BuretteRS232", ini);
  b.VolumeMax = 0.5;
  b.EcritIni(ini);
  const auto keys = ini.sectionKeys("BuretteRS232");
  ASSERT_GE(keys.size(), 8u);
  EXPECT_EQ(keys[0], "ModeInc");  // older keys stay where they are
  // "Mini" and "Maxi" are instrument keys already: they keep their places.
  EXPECT_EQ(std::vector<Text>(keys.end() - 5, keys.end()),
            (std::vector<Text>{"dVMax", "dVMin", "dtMax", "sensibilite", "stabilite"}));
  EXPECT_EQ(ini.readString("BuretteRS232", "Mini", ""), "0");
  TburetteRS232 back;
  back.LitIni("BuretteRS232", ini);
  EXPECT_DOUBLE_EQ(back.VolumeMax, 0.5);
}

// The dosing rule: read from "Dosage", written back only when the section
// named it or the rule changed, so that a file of before the choice is
// written back as it was.
struct DosageCase {
  const char* section;
  DosingRule setTo;           // the rule after reading (a change when it differs)
  DosingRule read;            // the rule read
  const char* written;        // "Dosage" written back; "" for no key
  friend void PrintTo(const DosageCase& c, std::ostream* os) { *os << c.section; }
};

class BuretteDosage : public ::testing::TestWithParam<DosageCase> {};

// A section without Dosage reads Courbe. Left unchanged, it writes no key, even when other burette
// keys such as sensibilite are present; set to Dynamique, it writes "Dynamique". " dynamique "
// reads as Dynamique despite its spaces and case, and an unknown value such as "Rapide" reads as
// Courbe. Since those sections named the key, "Courbe" is written back for them.
TEST_P(BuretteDosage, ReadsAndWritesTheRuleOnlyWhereItBelongs) {
  const auto& c = GetParam();
  MemIniFile ini;
  ini.setText(c.section);
  TburetteRS232 b;
  b.LitIni("BuretteRS232", ini);
  EXPECT_EQ(b.Dosage, c.read);
  b.Dosage = c.setTo;
  b.EcritIni(ini);
  EXPECT_EQ(ini.valueExists("BuretteRS232", "Dosage"), *c.written != '\0');
  EXPECT_EQ(ini.readString("BuretteRS232", "Dosage", ""), c.written);
  TburetteRS232 back;
  back.LitIni("BuretteRS232", ini);
  EXPECT_EQ(back.Dosage, c.setTo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuretteDosage,
    ::testing::Values(
        DosageCase{"[BuretteRS232]\r\nsensibilite=1E-2\r\n", DosingRule::Courbe, DosingRule::Courbe, ""},
        DosageCase{"[BuretteRS232]\r\n", DosingRule::Dynamique, DosingRule::Courbe, "Dynamique"},
        DosageCase{"[BuretteRS232]\r\nDosage=Dynamique\r\n", DosingRule::Dynamique, DosingRule::Dynamique,
                   "Dynamique"},
        DosageCase{"[BuretteRS232]\r\nDosage= dynamique \r\n", DosingRule::Courbe, DosingRule::Dynamique,
                   "Courbe"},
        DosageCase{"[BuretteRS232]\r\nDosage=Courbe\r\n", DosingRule::Courbe, DosingRule::Courbe, "Courbe"},
        DosageCase{"[BuretteRS232]\r\nDosage=Rapide\r\n", DosingRule::Courbe, DosingRule::Courbe, "Courbe"}));

// Unlike a section without the key, which reads Courbe, the built-in burette section gives
// Dynamique, with a sensitivity of 0.2.
TEST(DeviceCatalogue, BuiltinBuretteDosesDynamicallyForAPhMeter) {
  TempDir dir;
  RecordingShell shell;
  DeviceCatalogue c;
  ASSERT_TRUE(c.ChargeCatalogue({dir.str(), ""}, builtinCatalogue(), shell));
  ASSERT_TRUE(c.Burette);
  EXPECT_EQ(c.Burette->Dosage, DosingRule::Dynamique);
  EXPECT_NEAR(c.Burette->ecartSensible, 0.2, 1e-9);
}

// Ports 1 and 3 exist and port 4 throws when asked, so the test can check that the exception does
// not get out. createPort returns null, and no port is opened here.
class FakePorts : public PortSystem {
 public:
  Text deviceName(int n) const override { return "/dev/ttyFAKE" + std::to_string(n); }
  bool portExists(int n) const override {
    if (n == 4) throw std::runtime_error("driver fault");
    return n == 1 || n == 3;  // 3 is held by another program
  }
  std::unique_ptr<SerialPort> createPort(int) override { return nullptr; }
};

// VoieSerieExiste turns the exception for port 4 into false. Port 3 counts as present even though
// the stub describes it as held by another program.
TEST(PortSystem, PortTestNeverRaises) {
  FakePorts ports;
  EXPECT_EQ(NomPortCom(ports, 3), "/dev/ttyFAKE3");
  EXPECT_TRUE(VoieSerieExiste(ports, 3));
  EXPECT_FALSE(VoieSerieExiste(ports, 2));
  EXPECT_FALSE(VoieSerieExiste(ports, 4));
}

}  // namespace
}  // namespace acq
