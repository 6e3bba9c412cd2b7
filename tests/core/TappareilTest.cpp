// An instrument's definition: defaults, the device-file keys read and written,
// copying from another instrument, and the texts of its value label.
#include "instruments/ChannelState.h"
#include "instruments/Tappareil.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace acq {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MemIniFile iniOf(const Text& text) {
  MemIniFile ini;
  ini.setText(text);
  return ini;
}

TEST(Tappareil, StartsWithTheDefaultsOfANewInstrument) {
  const Tappareil a;
  EXPECT_EQ(a.Precision, 5);
  EXPECT_EQ(a.DebutNombre, 1);
  EXPECT_EQ(a.NbreCarac, 4);
  EXPECT_EQ(a.ValMaxi, 1);
  EXPECT_EQ(a.ComNumber, 1);
  EXPECT_EQ(a.Baud, 9600);
  EXPECT_EQ(a.Parite, pNone);
  EXPECT_EQ(a.DataBits, 8);
  EXPECT_EQ(a.StopBits, 1);
  EXPECT_EQ(a.Delai, 100);
  EXPECT_EQ(a.SymboleGrandeur, "V");
  EXPECT_EQ(a.UniteGrandeur, "V");
  EXPECT_EQ(a.nomGrandeur, "Tension");
  EXPECT_EQ(a.Derive, -1);
  EXPECT_FALSE(a.FiltrageDepassement);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(a.coeffCalibreApp[i], 1);
  EXPECT_EQ(a.bSysam, 1);
  EXPECT_EQ(a.calibreSysam, c10V);
  EXPECT_EQ(a.NumeroCalibreApp, 1);
  // A channel's reading starts at 0 with no previous value and no port.
  const ChannelState e;
  EXPECT_EQ(e.ValeurCourante, 0);
  EXPECT_TRUE(std::isnan(e.oldValeurCourante));
  EXPECT_EQ(e.stabilityWindow().count(), 0);
  EXPECT_FALSE(e.VoieSerie);
}

// ---- Reading a section ---------------------------------------------------------

TEST(TappareilLitIni, ASectionWithOnlyANameTakesTheReadDefaults) {
  Tappareil a;
  a.LitIni("pH-mètre", iniOf("[pH-mètre]\r\nNom=pH\r\n"));
  EXPECT_EQ(a.NomAppareil, "pH-mètre");
  EXPECT_EQ(a.nomGrandeur, "pH");
  EXPECT_EQ(a.Precision, 6);
  EXPECT_EQ(a.NbreCarac, 1);
  EXPECT_EQ(a.DebutNombre, 0);
  EXPECT_TRUE(a.FiltrageDepassement);
  EXPECT_DOUBLE_EQ(a.Derive, 1.0 / 140);
  EXPECT_EQ(a.SymboleGrandeur, "V");  // keeps the current value
  EXPECT_EQ(a.UniteGrandeur, "V");
  EXPECT_FALSE(a.InitialisationAfaire);
}

TEST(TappareilLitIni, ReadsEveryKind) {
  Tappareil a;
  a.LitIni("WTW 3310", iniOf("[WTW 3310]\r\nCom=3\r\nBaud=4800\r\nParity=2\r\nDataBits=7\r\n"
                             "StopBits=2\r\nRTS=1\r\nXonXoff=5\r\nContinu=1\r\nDemande=pH\r\n"
                             "Initialisation=|ESC|I|CR|\r\nDeblocage=Q|CR||LF|\r\nSéparateur=127\r\n"
                             "TexteVerif=°C\r\nNumVerif=6\r\nNombreLigne=8\r\nDebut=4\r\n"
                             "Symbole=pH\r\nUnité=\r\nSTAB=1\r\n3=aide 3\r\n16=aide 16\r\n"));
  EXPECT_EQ(a.ComNumber, 3);
  EXPECT_EQ(a.Baud, 4800);
  EXPECT_EQ(a.Parite, pEven);
  EXPECT_EQ(a.DataBits, 7);
  EXPECT_EQ(a.StopBits, 2);
  EXPECT_TRUE(a.RTSCTS);
  EXPECT_TRUE(a.XonXoff);
  EXPECT_TRUE(a.EnvoiDirect);
  EXPECT_EQ(a.Demande, "pH");
  EXPECT_EQ(a.ChaineInit, "\x1BI\r");
  EXPECT_EQ(a.ChaineFin, "Q\r\n");
  EXPECT_EQ(a.SeparateurChiffre, '\x7F');
  EXPECT_EQ(a.TexteVerif, "\xB0" "C");
  EXPECT_EQ(a.NumeroVerif, 6);
  EXPECT_EQ(a.NbreLignes, 8);
  EXPECT_EQ(a.DebutNombre, 4);
  EXPECT_EQ(a.SymboleGrandeur, "pH");
  EXPECT_EQ(a.UniteGrandeur, "");
  EXPECT_TRUE(a.lectureSTAB);
  EXPECT_EQ(a.AidePilotage[3], "aide 3");
  EXPECT_EQ(a.AidePilotage[16], "aide 16");
  EXPECT_EQ(a.AidePilotage[1], "");
}

struct DeriveCase {
  const char* name;
  char separator;
  Text section;
  double derive;
};

void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.name; }

class DeriveReadTest : public testing::TestWithParam<DeriveCase> {};

TEST_P(DeriveReadTest, FallsBackToTheRangeOver140) {
  const DeriveCase& c = GetParam();
  ScopedFormatSettings scoped(c.separator);
  Tappareil a;
  a.LitIni("X", iniOf("[X]\r\n" + c.section));
  EXPECT_DOUBLE_EQ(a.Derive, c.derive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveReadTest,
    testing::Values(DeriveCase{"absent", ',', "Maxi=14\r\n", 14.0 / 140},
                    DeriveCase{"zero", ',', "Derive=0\r\nMini=2\r\nMaxi=16\r\n", 14.0 / 140},
                    DeriveCase{"negative", '.', "Derive=-3\r\n", 1.0 / 140},
                    DeriveCase{"tiny", '.', "Derive=1E-30\r\n", 1.0 / 140},
                    DeriveCase{"comma_on_french_system", ',', "Derive=0,714285714285714\r\n",
                               0.714285714285714},
                    DeriveCase{"comma_on_point_system", '.', "Derive=0,714285714285714\r\n", 1.0 / 140},
                    DeriveCase{"point_on_point_system", '.', "Derive=0.05\r\n", 0.05}),
    [](const testing::TestParamInfo<DeriveCase>& info) { return std::string(info.param.name); });

struct FormatCase {
  const char* name;
  Text section;
  bool fixe;
  std::int32_t debut;
  std::int32_t nbreCarac;
  int numeroOrdre;
  int nbreLignes;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatReadTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatReadTest, SettlesTheFormatFields) {
  const FormatCase& c = GetParam();
  Tappareil a;
  a.LitIni("X", iniOf("[X]\r\n" + c.section));
  EXPECT_EQ(a.FormatFixe, c.fixe);
  EXPECT_EQ(a.DebutNombre, c.debut);
  EXPECT_EQ(a.NbreCarac, c.nbreCarac);
  EXPECT_EQ(a.NumeroOrdre, c.numeroOrdre);
  EXPECT_EQ(a.NbreLignes, c.nbreLignes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatReadTest,
    testing::Values(
        FormatCase{"fixed_sending_on_its_own_keeps_negative_start",
                   "Fixe=1\r\nDebut=-4\r\nContinu=1\r\nNombreCarac=12\r\n", true, -4, 12, 1, 1},
        FormatCase{"fixed_request_reply_starts_at_1", "Fixe=1\r\nDebut=-4\r\nContinu=0\r\n", true, 1, 10, 1, 1},
        FormatCase{"fixed_drops_order_and_lines", "Fixe=1\r\nDebut=3\r\nNumero=3\r\nNombreLigne=4\r\n",
                   true, 3, 10, 1, 1},
        FormatCase{"variable_has_one_character", "Numero=2\r\nNombreLigne=4\r\nNombreCarac=20\r\n",
                   false, 0, 1, 2, 4},
        FormatCase{"damaged_numbers_take_defaults",
                   "Numero=300\r\nNombreLigne=-1\r\nDebut=99999999999\r\nNombreCarac=x\r\n", false, 0, 1, 1, 1}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(TappareilLitIni, NumeroFillsOrderNumberAndSysamInput) {
  Tappareil a;
  a.LitIni("X", iniOf("[X]\r\nNumero=0\r\n"));
  EXPECT_EQ(a.NumeroOrdre, 1);
  EXPECT_EQ(a.indiceVoieSysam, 0);
  a.LitIni("X", iniOf("[X]\r\nNumero=7\r\n"));
  EXPECT_EQ(a.NumeroOrdre, 7);
  EXPECT_EQ(a.indiceVoieSysam, 7);
  a.LitIni("X", iniOf("[X]\r\nNumero=9\r\n"));
  EXPECT_EQ(a.NumeroOrdre, 9);
  EXPECT_EQ(a.indiceVoieSysam, 0);  // no Sysam input 9
}

TEST(TappareilLitIni, OutOfRangeCodesTakeTheirDefaults) {
  Tappareil a;
  a.LitIni("X", iniOf("[X]\r\nParity=7\r\nCalibre=4\r\nSéparateur=256\r\nCom=70000\r\nDelai=-5\r\n"));
  EXPECT_EQ(a.Parite, pNone);
  EXPECT_EQ(a.calibreSysam, c10V);
  EXPECT_EQ(a.SeparateurChiffre, '\0');
  EXPECT_EQ(a.ComNumber, 1);
  EXPECT_EQ(a.Delai, 100);
}

TEST(TappareilLitIni, ReadsTheSysamEntriesOfTheCatalogue) {
  ScopedFormatSettings scoped(',');
  Tappareil a;
  a.LitIni("Sysam EA2", iniOf("[Sysam EA2]\r\nUnité=V\r\nNom=Tension\r\nPrecision=4\r\nMini=-10\r\n"
                              "Maxi=10\r\nSymbole=U\r\nCalibre=2\r\nNumero=0\r\na=0,5\r\nb=2\r\n"
                              "Diff=1\r\nCalibreApp=3\r\nCoeffCalibreApp1=1\r\nCoeffCalibreApp2=0,1\r\n"
                              "CoeffCalibreApp3=0,01\r\nCoeffCalibreApp4=1\r\nisSysam=1\r\n"));
  EXPECT_TRUE(a.isSysam);
  EXPECT_EQ(a.calibreSysam, c1V);
  EXPECT_EQ(a.indiceVoieSysam, 0);
  EXPECT_EQ(a.NumeroOrdre, 1);
  EXPECT_EQ(a.aSysam, 0.5);
  EXPECT_EQ(a.bSysam, 2);
  EXPECT_TRUE(a.differentielSysam);
  EXPECT_EQ(a.NbreCalibreApp, 3);
  EXPECT_EQ(a.coeffCalibreApp[3], 0.01);
  EXPECT_DOUBLE_EQ(a.Derive, 20.0 / 140);
}

// ---- Unit prefix of the stored unit ------------------------------------------------

struct CoeffUniteCase {
  const char* name;
  bool lireCoeffUnite;
  Text unit;
  Text expected;
};

void PrintTo(const CoeffUniteCase& c, std::ostream* os) { *os << c.name; }

class SetCoeffUniteTest : public testing::TestWithParam<CoeffUniteCase> {};

TEST_P(SetCoeffUniteTest, KeepsTheBaseUnit) {
  const CoeffUniteCase& c = GetParam();
  Tappareil a;
  a.LitIni("X", iniOf("[X]\r\nLireCoeffUnite=" + Text(c.lireCoeffUnite ? "1" : "0") + "\r\nUnité=" + c.unit + "\r\n"));
  EXPECT_EQ(a.UniteGrandeur, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetCoeffUniteTest,
    testing::Values(CoeffUniteCase{"milli", true, "mS/cm", "S/cm"},
                    CoeffUniteCase{"micro_sign", true, "µS/cm", "S/cm"},
                    CoeffUniteCase{"giga", true, "GΩ", "Ω"},
                    CoeffUniteCase{"one_character_stays", true, "m", "m"},
                    CoeffUniteCase{"mol_per_litre_loses_its_m", true, "mol/L", "ol/L"},
                    CoeffUniteCase{"no_prefix", true, "S/cm", "S/cm"},
                    CoeffUniteCase{"not_asked", false, "mS/cm", "mS/cm"}),
    [](const testing::TestParamInfo<CoeffUniteCase>& info) { return std::string(info.param.name); });

// ---- Writing a section -----------------------------------------------------------

TEST(TappareilEcritIni, WritesTheKeysInOrderIntoANewSection) {
  Tappareil a;
  a.NomAppareil = "Test";
  a.AidePilotage[3] = "trois";
  a.AidePilotage[7] = "sept";
  MemIniFile ini;
  a.EcritIni(ini);
  const std::vector<Text> expected = {
      "LireCoeffUnite", "LireNomUnite", "Nom", "Unité", "Precision", "Mini", "Maxi", "Com",
      "Baud", "DataBits", "Parity", "StopBits", "RTS", "XonXoff", "Debut", "NombreCarac",
      "Delai", "Fixe", "Numero", "NombreLigne", "Séparateur", "Continu", "FiltreDepasse",
      "Demande", "DemandeBis", "Initialisation", "Deblocage", "Symbole", "STAB", "Calibre",
      "a", "b", "Diff", "CalibreApp", "CoeffCalibreApp1", "CoeffCalibreApp2",
      "CoeffCalibreApp3", "CoeffCalibreApp4", "Derive", "TexteVerif", "NumVerif", "isSysam",
      "3", "7"};
  EXPECT_EQ(ini.sectionKeys("Test"), expected);
}

TEST(TappareilEcritIni, WritesValuesInTheFileForms) {
  ScopedFormatSettings scoped(',');
  Tappareil a;
  a.NomAppareil = "Test";
  a.Demande = "?RPTA\r";
  a.TexteVerif = "\xB0" "C";
  a.ValMaxi = 5.0 / 7;
  a.Derive = kNaN;
  a.SeparateurChiffre = '\x7F';
  a.Parite = pMark;
  a.LireNomUnite = true;
  MemIniFile ini;
  a.EcritIni(ini);
  EXPECT_EQ(ini.readString("Test", "Demande", "?"), "?RPTA|CR|");
  EXPECT_EQ(ini.readString("Test", "TexteVerif", "?"), "°C");
  EXPECT_EQ(ini.readString("Test", "Maxi", "?"), "0,714285714285714");
  EXPECT_EQ(ini.readString("Test", "Derive", "?"), "-1");
  EXPECT_EQ(ini.readString("Test", "Séparateur", "?"), "127");
  EXPECT_EQ(ini.readString("Test", "Parity", "?"), "3");
  EXPECT_EQ(ini.readString("Test", "LireNomUnite", "?"), "1");
  EXPECT_EQ(ini.readString("Test", "Continu", "?"), "0");
}

TEST(TappareilEcritIni, ReadsBackWhatItWrote) {
  ScopedFormatSettings scoped(',');
  Tappareil a;
  a.NomAppareil = "Conductimètre CD 1";
  a.SymboleGrandeur = "σ";
  a.UniteGrandeur = "S/cm";
  a.nomGrandeur = "conductivité";
  a.LireCoeffUnite = true;
  a.ValMini = -0.5;
  a.ValMaxi = 2.25e-3;
  a.Precision = 4;
  a.ComNumber = 12;
  a.Baud = 19200;
  a.Parite = pOdd;
  a.DataBits = 7;
  a.StopBits = 2;
  a.EnvoiDirect = true;
  a.FormatFixe = true;
  a.DebutNombre = -7;
  a.NbreCarac = 14;
  a.Demande = "S/cm";
  a.DemandeBis = "a|b";
  a.ChaineInit = "\x1B" "R\r";
  a.ChaineFin = "\x13";
  a.Derive = 0.002;
  a.FiltrageDepassement = false;
  a.lectureSTAB = true;
  a.TexteVerif = "mS";
  a.NumeroVerif = 3;
  a.AidePilotage[1] = "Brancher la sonde";
  MemIniFile ini;
  a.EcritIni(ini);
  Tappareil b;
  b.LitIni(a.NomAppareil, iniOf(ini.toText()));
  EXPECT_EQ(b.SymboleGrandeur, "σ");
  EXPECT_EQ(b.UniteGrandeur, "S/cm");
  EXPECT_EQ(b.nomGrandeur, "conductivité");
  EXPECT_TRUE(b.LireCoeffUnite);
  EXPECT_EQ(b.ValMini, -0.5);
  EXPECT_EQ(b.ValMaxi, 2.25e-3);
  EXPECT_EQ(b.Precision, 4);
  EXPECT_EQ(b.ComNumber, 12);
  EXPECT_EQ(b.Baud, 19200);
  EXPECT_EQ(b.Parite, pOdd);
  EXPECT_EQ(b.DataBits, 7);
  EXPECT_EQ(b.StopBits, 2);
  EXPECT_TRUE(b.EnvoiDirect);
  EXPECT_TRUE(b.FormatFixe);
  EXPECT_EQ(b.DebutNombre, -7);
  EXPECT_EQ(b.NbreCarac, 14);
  EXPECT_EQ(b.Demande, "S/cm");
  EXPECT_EQ(b.DemandeBis, "a|b");
  EXPECT_EQ(b.ChaineInit, "\x1B" "R\r");
  EXPECT_EQ(b.ChaineFin, "\x13");
  EXPECT_EQ(b.Derive, 0.002);
  EXPECT_FALSE(b.FiltrageDepassement);
  EXPECT_TRUE(b.lectureSTAB);
  EXPECT_EQ(b.TexteVerif, "mS");
  EXPECT_EQ(b.NumeroVerif, 3);
  EXPECT_EQ(b.AidePilotage[1], "Brancher la sonde");
}

// The file's reader trims values: spaces at either end of a request, marker
// or verification text must still come back.
TEST(TappareilEcritIni, KeepsSpacesAtTheEndsOfRequestsAndMarkers) {
  Tappareil a;
  a.NomAppareil = "Conductimètre";
  a.Demande = "IN_PV_00 ";
  a.DemandeBis = "  D";
  a.ChaineInit = " ";
  a.TexteVerif = " mS ";
  MemIniFile ini;
  a.EcritIni(ini);
  EXPECT_EQ(ini.readString("Conductimètre", "Demande", ""), "IN_PV_00|SP|");
  Tappareil b;
  b.LitIni(a.NomAppareil, iniOf(ini.toText()));
  EXPECT_EQ(b.Demande, "IN_PV_00 ");
  EXPECT_EQ(b.DemandeBis, "  D");
  EXPECT_EQ(b.ChaineInit, " ");
  EXPECT_EQ(b.TexteVerif, " mS ");
}

TEST(TappareilEcritIni, NumeroHoldsTheFieldOfTheInstrumentsKind) {
  Tappareil a;
  a.NomAppareil = "X";
  a.NumeroOrdre = 3;
  a.indiceVoieSysam = 5;
  MemIniFile ini;
  a.EcritIni(ini);
  EXPECT_EQ(ini.readInteger("X", "Numero", -1), 3);
  a.isSysam = true;
  a.EcritIni(ini);
  EXPECT_EQ(ini.readInteger("X", "Numero", -1), 5);
  Tappareil b;
  b.LitIni("X", ini);
  EXPECT_EQ(b.indiceVoieSysam, 5);
}

TEST(TappareilEcritIni, KeepsUnknownKeysAndReplacesKnownOnesInPlace) {
  MemIniFile ini = iniOf("[BuretteRS232]\r\ndtMin=5\r\nCom=4\r\nModeInc=1\r\n1=ancienne aide\r\n2=reste\r\n");
  Tappareil a;
  a.LitIni("BuretteRS232", ini);
  a.ComNumber = 6;
  a.AidePilotage[1] = "";  // emptied in the editor
  a.EcritIni(ini);
  const std::vector<Text> keys = ini.sectionKeys("BuretteRS232");
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(keys[0], "dtMin");
  EXPECT_EQ(keys[1], "Com");
  EXPECT_EQ(keys[2], "ModeInc");
  EXPECT_EQ(ini.readInteger("BuretteRS232", "Com", 0), 6);
  EXPECT_FALSE(ini.valueExists("BuretteRS232", "1"));
  EXPECT_EQ(ini.readString("BuretteRS232", "2", ""), "reste");
  Tappareil b;
  b.LitIni("BuretteRS232", ini);
  EXPECT_EQ(b.AidePilotage[1], "");
}

// ---- Copy ------------------------------------------------------------------------

TEST(TappareilAssign, CopiesTheDefinitionOnly) {
  Tappareil source;
  source.NomAppareil = "pH 210";
  source.ChaineInit = "I\r";
  source.Demande = "?\r";
  source.Precision = 3;
  source.ValMaxi = 14;
  source.AidePilotage[16] = "fin";
  source.coeffCalibreApp[4] = 10;
  source.TexteVerif = "pH";
  source.Derive = 0.5;
  source.isSysam = true;
  source.lectureSTAB = true;
  Tappareil target;
  target.TexteVerif = "mV";
  target.Derive = 0.1;
  target.Assign(source);
  EXPECT_EQ(target.NomAppareil, "pH 210");
  EXPECT_EQ(target.Demande, "?\r");
  EXPECT_EQ(target.Precision, 3);
  EXPECT_EQ(target.ValMaxi, 14);
  EXPECT_EQ(target.AidePilotage[16], "fin");
  EXPECT_EQ(target.coeffCalibreApp[4], 10);
  EXPECT_TRUE(target.InitialisationAfaire);
  EXPECT_FALSE(target.DeblocageAfaire);
  EXPECT_EQ(target.TexteVerif, "mV");
  EXPECT_EQ(target.Derive, 0.1);
  EXPECT_FALSE(target.isSysam);
  EXPECT_FALSE(target.lectureSTAB);
}

// ---- Texts -----------------------------------------------------------------------

TEST(Tappareil, NomCourtIsTheNameBeforeItsFirstSpace) {
  Tappareil a;
  a.NomAppareil = "WTW 3310 pH";
  EXPECT_EQ(a.nomCourt(), "WTW");
  a.NomAppareil = "Balance";
  EXPECT_EQ(a.nomCourt(), "");
  a.NomAppareil = " X";
  EXPECT_EQ(a.nomCourt(), "");
}

struct LabelCase {
  const char* name;
  char separator;
  bool lireCoeffUnite;
  double value;
  Text label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ValueLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabelTest, ShowsSymbolValueAndUnit) {
  const LabelCase& c = GetParam();
  ScopedFormatSettings scoped(c.separator);
  Tappareil a;
  a.SymboleGrandeur = "σ";
  a.UniteGrandeur = "S/cm";
  a.Precision = 4;
  a.LireCoeffUnite = c.lireCoeffUnite;
  EXPECT_EQ(a.NomValeurUniteCourante(c.value), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueLabelTest,
    testing::Values(LabelCase{"nan", '.', true, kNaN, "σ=?"},
                    LabelCase{"milli_prefix", '.', true, 0.001234, "σ=1.234 mS/cm"},
                    LabelCase{"milli_prefix_comma", ',', true, 0.001234, "σ=1,234 mS/cm"},
                    LabelCase{"negative_micro", '.', true, -2.5e-6, "σ=-2.5 µS/cm"},
                    LabelCase{"no_prefix", '.', true, 12.5, "σ=12.5 S/cm"},
                    LabelCase{"kilo", '.', true, 4500, "σ=4.5 kS/cm"},
                    LabelCase{"nearest_third_of_the_exponent", '.', true, 45000, "σ=0.045 MS/cm"},
                    LabelCase{"half_way_rounds_down_to_even", '.', true, std::sqrt(1000.0),
                              "σ=31.62 S/cm"},
                    LabelCase{"half_way_rounds_up_to_even", '.', true, std::sqrt(1000.0) * 1e3,
                              "σ=0.03162 MS/cm"},
                    LabelCase{"half_way_2_5_rounds_to_2", '.', true, std::sqrt(1000.0) * 1e6,
                              "σ=31.62 MS/cm"},
                    LabelCase{"zero_has_no_prefix", '.', true, 0, "σ=0 S/cm"},
                    LabelCase{"below_1e_12_has_no_prefix", '.', true, 1e-13, "σ=1E-13 S/cm"},
                    LabelCase{"below_nano_keeps_nano", '.', true, 2e-12, "σ=0.002 nS/cm"},
                    LabelCase{"above_giga_keeps_giga", '.', true, 5e12, "σ=5000 GS/cm"},
                    LabelCase{"infinite", '.', true, std::numeric_limits<double>::infinity(), "σ=INF GS/cm"},
                    LabelCase{"plain_when_not_asked", '.', false, 0.001234, "σ=0.001234 S/cm"},
                    LabelCase{"plain_exponent", ',', false, 1.5e-7, "σ=1,5E-07 S/cm"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(Tappareil, ValueTextsUseThePrecisionAndTheLocale) {
  ScopedFormatSettings scoped(',');
  Tappareil a;
  a.SymboleGrandeur = "pH";
  a.UniteGrandeur = "";
  a.Precision = 3;
  EXPECT_EQ(a.FormatApp(7.3456), "7,35");
  EXPECT_EQ(a.FormatApp(kNaN), "???");
  EXPECT_EQ(a.FormatApp(123456), "1,23E05");
  EXPECT_EQ(a.ValeurUnite(7.3456), "7,35 ");
  EXPECT_EQ(a.ValeurUnite(kNaN), "NAN ");
  EXPECT_EQ(a.NomValeurUnite(7.3456), "pH=7,35 ");
  a.Precision = -4;  // a damaged file: still a number
  EXPECT_FALSE(a.FormatApp(7.3456).empty());
}

}  // namespace
}  // namespace acq
