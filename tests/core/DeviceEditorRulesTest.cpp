// The device editor's rules: the speed table, the Délai spin steps, the
// captions of the "Format des données" tab, the load and save of the controls
// (quantity kind, range, drift, port settings, escaped texts, help lines) and
// the "Pilotage" tab's orders and received lines.
#include "instruments/DeviceEditorRules.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace acq {
namespace {

// The stored speed, the combo item the form should show, and the speed saved back.
struct SpeedCase {
  std::int32_t baud;
  int item;
  std::int32_t saved;
  friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.baud << " baud"; }
};

class SpeedTable : public ::testing::TestWithParam<SpeedCase> {};

// ChargeFormulaire maps the device into the form, and SauveFormulaire writes it back with no port
// chosen. A speed outside the table, such as 14400 or 0, shows item 6 and is therefore saved as
// 19200.
TEST_P(SpeedTable, ShowsItemAndSavesItsSpeed) {
  const auto& c = GetParam();
  Tappareil a;
  a.Baud = c.baud;
  DeviceEditorForm f = ChargeFormulaire(a);
  EXPECT_EQ(f.vitesseItem, c.item);
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.Baud, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTable,
                         ::testing::Values(SpeedCase{300, 0, 300}, SpeedCase{1200, 2, 1200}, SpeedCase{9600, 5, 9600},
                                           SpeedCase{115200, 9, 115200},
                                           // not in the table: shown and saved as 19200
                                           SpeedCase{14400, 6, 19200}, SpeedCase{0, 6, 19200}));

struct DelaiCase {
  int valeur;
  bool up;
  int apres;
  friend void PrintTo(const DelaiCase& c, std::ostream* os) { *os << c.valeur << (c.up ? " up" : " down"); }
};

class DelaiSpin : public ::testing::TestWithParam<DelaiCase> {};

// From the cases, results land on hundreds: 250 goes up to 300 and down to 100. Going up is capped
// at 5000, so 4999 and 5050 both give 5000, but 7000 still goes down by a hundred to 6900. 100
// stays at 100 going down, while 50 goes up to 100 and down to 0.
TEST_P(DelaiSpin, MovesByHundredsWithin100And5000) {
  const auto& c = GetParam();
  EXPECT_EQ(c.up ? DelaiMonte(c.valeur) : DelaiDescend(c.valeur), c.apres);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelaiSpin,
                         ::testing::Values(DelaiCase{250, true, 300}, DelaiCase{250, false, 100},
                                           DelaiCase{100, false, 100}, DelaiCase{5000, true, 5000},
                                           DelaiCase{5050, true, 5000}, DelaiCase{4999, true, 5000},
                                           DelaiCase{50, true, 100}, DelaiCase{50, false, 0},
                                           DelaiCase{7000, false, 6900}));

// Only whole decimal text from 0 to 65535 is read. An empty string, letters, a separator, a sign,
// a unit suffix and 65536 all give no value.
TEST(LitDelai, AcceptsWholeMillisecondsThatFitOnly) {
  EXPECT_EQ(LitDelai("500"), std::optional<std::uint16_t>(500));
  EXPECT_EQ(LitDelai("65535"), std::optional<std::uint16_t>(65535));
  for (const char* texte : {"", "abc", "1,5", "65536", "-1", "12ms"}) EXPECT_FALSE(LitDelai(texte)) << texte;
}

// The four inputs to AfficheFormat, then the captions and visibilities expected. lignesEtOrdre
// covers both the line count and the order number.
struct FormatCase {
  bool envoiDirect;
  bool fixe;
  int posDebut;
  bool demandeVide;
  const char* demande;
  const char* demandeBis;
  bool nbreCarac, posDebutVisible, lignesEtOrdre, bis;
  friend void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << (c.envoiDirect ? "continu" : "demande") << (c.fixe ? " fixe" : " variable") << " debut " << c.posDebut
        << (c.demandeVide ? " no marker" : " marker");
  }
};

class AfficheFormatTest : public ::testing::TestWithParam<FormatCase> {};

// When data is requested (envoiDirect false), the caption is "Ordre pour obtenir les données" and
// there is no second text. When data is sent continuously, the text is "after" the data for a
// start position of 0 or below (0, -7) and "before" it above 0 (3, 10). A fixed format shows the
// character count and hides the line count and order number.
TEST_P(AfficheFormatTest, CaptionsAndVisibility) {
  const auto& c = GetParam();
  const FormatAffiche f = AfficheFormat(c.envoiDirect, c.fixe, c.posDebut, c.demandeVide);
  EXPECT_EQ(f.demandeCaption, c.demande);
  EXPECT_EQ(f.demandeBisCaption, c.demandeBis);
  EXPECT_EQ(f.nbreCaracVisible, c.nbreCarac);
  EXPECT_EQ(f.posDebutVisible, c.posDebutVisible);
  EXPECT_EQ(f.nbreLignesVisible, c.lignesEtOrdre);
  EXPECT_EQ(f.numeroOrdreVisible, c.lignesEtOrdre);
  EXPECT_EQ(f.demandeBisVisible, c.bis);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfficheFormatTest,
    ::testing::Values(
        FormatCase{false, false, 1, false, "Ordre pour obtenir les données", "", false, false, true, false},
        FormatCase{false, true, 3, false, "Ordre pour obtenir les données", "", true, true, false, false},
        FormatCase{true, false, 0, false, "Texte après les données", "Autre texte après les données", false, true,
                   true, true},
        FormatCase{true, false, 3, false, "Texte avant les données", "Autre texte avant les données", false, true,
                   true, true},
        FormatCase{true, false, -7, true, "Texte après les données", "Autre texte après les données", false, false,
                   true, true},
        FormatCase{true, true, 10, true, "Texte avant les données", "Autre texte avant les données", true, true,
                   false, true}));

struct GrandeurCase {
  const char* stocke;
  int item;
  const char* texte;
  const char* tape;  // typed over the combo; null: left as loaded
  const char* sauve;
  friend void PrintTo(const GrandeurCase& c, std::ostream* os) {
    *os << c.stocke << " typed " << (c.tape != nullptr ? c.tape : "-");
  }
};

class GrandeurCombo : public ::testing::TestWithParam<GrandeurCase> {};

// "conductance" in any case shows item 6, "Conductivité", and is saved as "conductivité". Typing
// "ph" saves "pH". A kind outside the list shows item -1 with its own text and is saved unchanged
// unless something else is typed.
TEST_P(GrandeurCombo, LoadsAndSaves) {
  const auto& c = GetParam();
  Tappareil a;
  a.nomGrandeur = c.stocke;
  DeviceEditorForm f = ChargeFormulaire(a);
  EXPECT_EQ(f.grandeurItem, c.item);
  EXPECT_EQ(f.grandeurTexte, c.texte);
  if (c.tape != nullptr) f.grandeurTexte = c.tape;
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.nomGrandeur, c.sauve);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrandeurCombo,
    ::testing::Values(GrandeurCase{"conductance", 6, "Conductivité", nullptr, "conductivité"},
                      GrandeurCase{"CONDUCTANCE", 6, "Conductivité", nullptr, "conductivité"},
                      GrandeurCase{"pH", 0, "pH", nullptr, "pH"}, GrandeurCase{"tension", 1, "Tension", "ph", "pH"},
                      GrandeurCase{"pH", 0, "pH", "Tension", "tension"},
                      GrandeurCase{"température", 5, "Température", nullptr, "température"},
                      GrandeurCase{"autre", 8, "Autre", nullptr, "autre"},
                      // a kind of its own stays as it is
                      GrandeurCase{"oxygène", -1, "oxygène", nullptr, "oxygène"},
                      GrandeurCase{"ion", -1, "ion", "Autre", "autre"}));

TEST(DeviceEditorForm, RangeDriftAndNumbersNotReadGiveTheirDefaults) {
  const ScopedFormatSettings virgule(',');
  Tappareil a;
  a.Precision = 4;
  a.ValMini = -1.5;
  a.ValMaxi = 14;
  a.Derive = 0.1;
  DeviceEditorForm f = ChargeFormulaire(a);
  EXPECT_EQ(f.mini, "-1,5");
  EXPECT_EQ(f.maxi, "14");
  EXPECT_EQ(f.derive, "0,1");

  f.mini = "2.5";  // either separator is read
  f.maxi = "3,5";
  f.derive = "0.25";
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.ValMini, 2.5);
  EXPECT_EQ(a.ValMaxi, 3.5);
  EXPECT_EQ(a.Derive, 0.25);

  f.mini = "bas";
  f.maxi = "";
  f.derive = "";
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.ValMini, 0);
  EXPECT_EQ(a.ValMaxi, 1);
  EXPECT_EQ(a.Derive, -1);

  f.mini = "5";
  f.maxi = "x";
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.ValMaxi, 6);

  for (double derive : {-1.0, 0.0, 1e-30, std::nan("")}) {
    a.Derive = derive;
    EXPECT_EQ(ChargeFormulaire(a).derive, "") << derive;
  }
  a.ValMini = std::nan("");
  EXPECT_EQ(ChargeFormulaire(a).mini, "???");
}

// The second argument is the value kept when the text cannot be read.
TEST(ValeurTapee, ReadsEitherSeparatorElseKeepsTheStoredValue) {
  EXPECT_EQ(ValeurTapee("2,5", 9), 2.5);
  EXPECT_EQ(ValeurTapee("2.5", 9), 2.5);
  EXPECT_EQ(ValeurTapee("", 9), 9);
  EXPECT_EQ(ValeurTapee("???", 9), 9);
}

TEST(DeviceEditorForm, SerialSettingsAndEscapedTextsComeBackUnchanged) {
  Tappareil a;
  a.Baud = 2400;
  a.DataBits = 7;
  a.StopBits = 2;
  a.Parite = pEven;
  a.RTSCTS = true;
  a.Demande = "M\r\n";
  a.ChaineInit = "\x10PHR\r";
  a.TexteVerif = "\xB0" "C";  // degree sign, Windows-1252
  a.SeparateurChiffre = '\x7F';
  a.AidePilotage[3] = "Ligne trois";
  DeviceEditorForm f = ChargeFormulaire(a);
  // 7 data bits are item 1, 2 stop bits item 1 and even parity item 2. Control bytes show as |CR|,
  // |LF| and |DLE|, the Windows-1252 degree byte shows as °, the separator shows as its code 127,
  // and help line AidePilotage[3] lands at aide[2], so AidePilotage counts from 1.
  EXPECT_EQ(f.dataBitsItem, 1);
  EXPECT_EQ(f.stopBitsItem, 1);
  EXPECT_EQ(f.pariteItem, 2);
  EXPECT_EQ(f.demande, "M|CR||LF|");
  EXPECT_EQ(f.init, "|DLE|PHR|CR|");
  EXPECT_EQ(f.verif, "°C");
  EXPECT_EQ(f.separateur, 127);
  ASSERT_EQ(f.aide.size(), 16u);
  EXPECT_EQ(f.aide[2], "Ligne trois");

  Tappareil b;
  // Saving into a fresh device with port 4 must restore every setting and every byte of the
  // escaped texts.
  ASSERT_TRUE(SauveFormulaire(f, 4, b));
  EXPECT_EQ(b.ComNumber, 4);
  EXPECT_EQ(b.Baud, 2400);
  EXPECT_EQ(b.DataBits, 7);
  EXPECT_EQ(b.StopBits, 2);
  EXPECT_EQ(b.Parite, pEven);
  EXPECT_TRUE(b.RTSCTS);
  EXPECT_EQ(b.Demande, "M\r\n");
  EXPECT_EQ(b.ChaineInit, "\x10PHR\r");
  EXPECT_EQ(b.TexteVerif, "\xB0" "C");
  EXPECT_EQ(b.SeparateurChiffre, '\x7F');
  EXPECT_EQ(b.AidePilotage[3], "Ligne trois");

  b.ComNumber = 7;
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, b));  // no port chosen: kept
  EXPECT_EQ(b.ComNumber, 7);
}

// Help lines missing from the form are emptied, so [16] loses "ancienne". With 20 lines, the first
// 16 are kept and the rest are dropped.
TEST(DeviceEditorForm, HelpLinesBeyondSixteenAreDroppedAndMissingOnesEmptied) {
  Tappareil a;
  a.AidePilotage[16] = "ancienne";
  DeviceEditorForm f = ChargeFormulaire(a);
  f.aide = {"un", "", "trois"};
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.AidePilotage[1], "un");
  EXPECT_EQ(a.AidePilotage[3], "trois");
  EXPECT_EQ(a.AidePilotage[16], "");
  f.aide.assign(20, "x");
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.AidePilotage[16], "x");
}

// With lectureCoeff set, "mS/cm" is saved as "S/cm" and the prefix is left to be read from the
// device.
TEST(DeviceEditorForm, UnitWithPrefixIsCutToTheBaseUnitWhenThePrefixIsRead) {
  Tappareil a;
  DeviceEditorForm f = ChargeFormulaire(a);
  f.unite = "mS/cm";
  f.lectureCoeff = true;
  ASSERT_TRUE(SauveFormulaire(f, std::nullopt, a));
  EXPECT_EQ(a.UniteGrandeur, "S/cm");
  EXPECT_TRUE(a.LireCoeffUnite);
}

// A Délai of "2,5" fails the whole save with its message. No field changes: not the name, the
// format and sending choices, nor the port, which stays 1 although 3 was passed.
TEST(DeviceEditorForm, DelaiNotAWholeNumberLeavesTheDeviceUnchanged) {
  Tappareil a;
  DeviceEditorForm f = ChargeFormulaire(a);
  f.fixeItem = 1;
  f.envoiItem = 1;
  f.nomAppareil = "Nouveau";
  f.delai = "2,5";
  const Outcome r = SauveFormulaire(f, 3, a);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, "'2,5' n'est pas un nombre entier valide");
  EXPECT_FALSE(a.FormatFixe);
  EXPECT_FALSE(a.EnvoiDirect);
  EXPECT_EQ(a.NomAppareil, "");
  EXPECT_EQ(a.ComNumber, 1);
}

// OrdreManuel adds only the chosen line end and reads no |…| escapes. "µ" is sent as the single
// byte 0xB5.
TEST(Pilotage, OrdersAreSentAsTypedWithTheirLineEnd) {
  EXPECT_EQ(OrdreManuel("R", FinOrdre::Rien), "R");
  EXPECT_EQ(OrdreManuel("R", FinOrdre::CR), "R\r");
  EXPECT_EQ(OrdreManuel("R|CR|", FinOrdre::CRLF), "R|CR|\r\n");  // no escape read
  EXPECT_EQ(OrdreManuel("µ", FinOrdre::Rien), "\xB5");
  EXPECT_EQ(LigneEnvoi("R"), "Envoi de : R");
}

TEST(Pilotage, EachLineEndShowsTheBufferOnce) {
  PilotageReception r;
  std::vector<Text> lignes;
  for (char c : ByteString("7.01\r\n\x01pH\x11\t  x\x13"))
    if (auto l = r.recoit(c)) lignes.push_back(*l);
  EXPECT_EQ(lignes, (std::vector<Text>{"Réception de : 7.01", "Réception de : pH", "Réception de :   x"}));
  EXPECT_TRUE(r.tampon().empty());
  // Without a line end each byte is only buffered; the '\r' then shows "12°", with the 0xB0 byte
  // read as the degree sign.
  for (char c : ByteString("12\xB0"))  // no end yet: kept
    EXPECT_FALSE(r.recoit(c));
  EXPECT_EQ(*r.recoit('\r'), "Réception de : 12°");
}

}  // namespace
}  // namespace acq

namespace acq {
namespace {

// ---- Values refused on OK ----

struct EditorRefusalCase {
  const char* name;
  // A plain function pointer, which the captureless lambdas of the cases convert to.
  void (*edit)(DeviceEditorForm&);
  const char* control;  // "" when accepted
  const char* message;
};

void PrintTo(const EditorRefusalCase& c, std::ostream* os) { *os << c.name; }

class EditorRefusal : public ::testing::TestWithParam<EditorRefusalCase> {};

// VerifieFormulaire gives no value when the form is accepted, otherwise the control and the
// message of the refused field. The streamed r->message() is evaluated only when the expectation
// fails, that is, when r holds a value.
TEST_P(EditorRefusal, NamesTheFieldAndItsTab) {
  const ScopedFormatSettings virgule(',');
  const EditorRefusalCase& c = GetParam();
  Tappareil a;
  a.NomAppareil = "Labo pH (pH)";
  a.ValMini = 0;
  a.ValMaxi = 14;
  DeviceEditorForm f = ChargeFormulaire(a);
  c.edit(f);
  const FieldCheck r = VerifieFormulaire(f);
  if (*c.control == '\0') {
    EXPECT_FALSE(r.has_value()) << r->message();
    return;
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->control, c.control);
  EXPECT_EQ(r->message(), c.message);
}

// Each form starts from a device with the range 0 to 14 under ','. A range of -50 to -0,5 is
// accepted because its maximum is still above its minimum. "1.5" is refused for Délai because it
// is not whole, not because of its separator. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRefusal,
    ::testing::Values(
        EditorRefusalCase{"loaded_device", [](DeviceEditorForm&) {}, "", ""},
        EditorRefusalCase{"no_drift", [](DeviceEditorForm& f) { f.derive = ""; }, "", ""},
        EditorRefusalCase{"negative_range", [](DeviceEditorForm& f) { f.mini = "-50"; f.maxi = "-0,5"; }, "", ""},
        EditorRefusalCase{"empty_name", [](DeviceEditorForm& f) { f.nomAppareil = ""; }, "EditNomAppareil",
                          "Onglet « Grandeur », champ « Nom appareil » : il ne peut pas être vide."},
        EditorRefusalCase{"blank_name", [](DeviceEditorForm& f) { f.nomAppareil = "  "; }, "EditNomAppareil",
                          "Onglet « Grandeur », champ « Nom appareil » : il ne peut pas être vide."},
        EditorRefusalCase{"maximum_below", [](DeviceEditorForm& f) { f.maxi = "-50"; }, "EditMax",
                          "Onglet « Grandeur », champ « Maximum » : la valeur doit être supérieure à celle du champ "
                          "« Minimum »."},
        EditorRefusalCase{"minimum_not_a_number", [](DeviceEditorForm& f) { f.mini = "bas"; }, "EditMin",
                          "Onglet « Grandeur », champ « Minimum » : « bas » n'est pas un nombre."},
        EditorRefusalCase{"drift_not_a_number", [](DeviceEditorForm& f) { f.derive = "0,1%"; }, "DeriveEdit",
                          "Onglet « Grandeur », champ « Ecart maxi » : « 0,1% » n'est pas un nombre."},
        EditorRefusalCase{"delai_not_whole", [](DeviceEditorForm& f) { f.delai = "1.5"; }, "DelaiEdit",
                          "Onglet « Format des données », champ « Délai mini entre mesures (ms) » : « 1.5 » n'est "
                          "pas un nombre entier compris entre 0 et 65535."},
        EditorRefusalCase{"delai_too_long", [](DeviceEditorForm& f) { f.delai = "70000"; }, "DelaiEdit",
                          "Onglet « Format des données », champ « Délai mini entre mesures (ms) » : « 70000 » n'est "
                          "pas un nombre entier compris entre 0 et 65535."},
        // Several refused: the first in the order of the tabs is named.
        EditorRefusalCase{"name_before_delai", [](DeviceEditorForm& f) { f.nomAppareil = ""; f.delai = "x"; },
                          "EditNomAppareil", "Onglet « Grandeur », champ « Nom appareil » : il ne peut pas être vide."}),
    [](const ::testing::TestParamInfo<EditorRefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq
