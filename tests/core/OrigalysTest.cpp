// The USB meters over a scripted vendor library: enumeration and look-ups,
// commands and replies, the binding of connected meters to channels at the
// first activation, the pH / potential choice, the engine's reading of a
// definition never bound, and the test window's exchanges.
#include "platform/FormatSettings.h"
#include "vendor/OrigalysDetection.h"
#include "vendor/OrigalysPresets.h"
#include "vendor/OrigalysTestExchange.h"
#include "vendor/OrigalysText.h"
#include "vendor/VendorLibraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace acq {
namespace {

// ---- A scripted library: meters, what they answer, what was sent ----

struct ScriptedMeter {
  std::int32_t ident;
  std::string path;
  bool answers;
  std::string reply;
};

struct ScriptedLibrary {
  std::vector<ScriptedMeter> meters;
  std::vector<std::string> sent;
  int enumerationsClosed = 0;
  int metersClosed = 0;
  std::vector<OrigalysBuffer> paths;
  OrigalysBuffer reply{};
};

ScriptedLibrary& lib() {
  static ScriptedLibrary l;
  return l;
}

int enumerationToken;
constexpr std::uintptr_t kMeterBase = 0x1000;

origalys::Handle meterHandle(std::size_t i) { return reinterpret_cast<origalys::Handle>(kMeterBase + i); }
ScriptedMeter* meterOf(origalys::Handle h) {
  const auto i = reinterpret_cast<std::uintptr_t>(h) - kMeterBase;
  return i < lib().meters.size() ? &lib().meters[i] : nullptr;
}

const OrigalysLibrary::EntryPoints kScripted{
    [] { return static_cast<origalys::Handle>(&enumerationToken); },
    [](origalys::Handle) {
      lib().paths.clear();
      for (const auto& m : lib().meters) lib().paths.push_back(*encodeOrigalysText(m.path));
    },
    [](origalys::Handle) { return static_cast<std::int32_t>(lib().meters.size()); },
    [](origalys::Handle, std::int32_t i) { return lib().meters[static_cast<std::size_t>(i)].ident; },
    [](origalys::Handle, std::int32_t i) -> const unsigned char* { return lib().paths[static_cast<std::size_t>(i)].data(); },
    [](origalys::Handle h) { h == &enumerationToken ? ++lib().enumerationsClosed : ++lib().metersClosed; },
    [](std::int32_t ident, const unsigned char* path) {
      for (std::size_t i = 0; i < lib().meters.size(); ++i)
        if (lib().meters[i].ident == ident && lib().meters[i].path == decodeOrigalysText(path)) return meterHandle(i);
      return meterHandle(lib().meters.size());
    },
    [](origalys::Handle h) { return meterOf(h) != nullptr && meterOf(h)->answers; },
    [](origalys::Handle h, const unsigned char* command) {
      lib().sent.push_back(decodeOrigalysText(command));
      lib().reply = *encodeOrigalysText(meterOf(h)->reply);
    },
    [](origalys::Handle) -> const unsigned char* { return lib().reply.data(); },
};

class FixedClock : public Clock {
 public:
  double now() const override { return 45000.5; }
  std::uint64_t tickCount() const override { return 0; }
};

class UsbMeters : public ::testing::Test {
 protected:
  void SetUp() override { lib() = ScriptedLibrary{}; }
  OrigalysLibrary library{kScripted};
};

// ---- Enumeration and look-ups ----

TEST_F(UsbMeters, InitListsTheMetersAndReportsThoseThatDoNotAnswer) {
  lib().meters = {{600, "/a", true, ""}, {600, "/b", true, ""}, {601, "/c", false, ""}};
  {
    TOrigalys o(&library);
    EXPECT_EQ(o.Init(), (std::vector<Text>{"601 ; /c non connecté"}));
    EXPECT_EQ(lib().enumerationsClosed, 1);
    ASSERT_EQ(o.NombreApp, 3);
    EXPECT_FALSE(o.Appareil[2]->connecte);
    EXPECT_EQ(o.getAppareilIdent(600)->path, "/b") << "the last meter of the product";
    EXPECT_EQ(o.getAppareilIdentPath(600, "/a")->path, "/a");
    EXPECT_EQ(o.getAppareilIdentPath(600, "/A"), nullptr) << "paths compare exactly";
    EXPECT_EQ(o.getAppareilIdentPath(601, "/a"), nullptr);
    EXPECT_EQ(o.NombreIdent(600), 2);
    EXPECT_EQ(o.NombreIdent(601), 1);
    EXPECT_EQ(o.getAppareilIdent(602), nullptr);
  }
  EXPECT_EQ(lib().metersClosed, 3) << "every meter opened is closed with the list, the silent one too";
}

TEST_F(UsbMeters, InitKeepsFiveMetersAndReleasesThoseFoundBefore) {
  for (int i = 0; i < 7; ++i) lib().meters.push_back({600, "/m" + std::to_string(i), true, ""});
  TOrigalys o(&library);
  o.Init();
  EXPECT_EQ(o.NombreApp, 5);
  EXPECT_EQ(lib().metersClosed, 0);
  lib().meters.resize(1);
  o.Init();
  EXPECT_EQ(lib().metersClosed, 5);
  EXPECT_EQ(o.NombreApp, 1);
}

TEST_F(UsbMeters, WithoutTheLibraryNothingIsFound) {
  TOrigalys o(nullptr);
  EXPECT_TRUE(o.Init().empty());
  EXPECT_EQ(o.NombreApp, 0);
  EXPECT_EQ(o.getAppareilIdent(600), nullptr);
}

// ---- Commands ----

TEST_F(UsbMeters, AConnectedMeterIsAskedAndItsReplyRead) {
  lib().meters = {{600, "/a", true, "125.3 mV"}};
  TAppareilOrigalys m(library, 600, "/a");
  ASSERT_TRUE(m.connecte);
  EXPECT_NEAR(m.GetValeur("?measure mV"), 0.1253, 1e-12);
  EXPECT_EQ(lib().sent, (std::vector<std::string>{"?measure mV"}));
  lib().meters[0].reply = "stab 80";
  EXPECT_FALSE(m.isStable());
  EXPECT_EQ(lib().sent.back(), "?measure stab");
}

TEST_F(UsbMeters, ANotConnectedMeterIsNeverAsked) {
  lib().meters = {{600, "/a", false, "7.00 pH"}};
  TAppareilOrigalys m(library, 600, "/a");
  EXPECT_FALSE(m.connecte);
  EXPECT_EQ(m.GetStr("?measure pH"), "");
  EXPECT_TRUE(std::isnan(m.GetValeur("?measure pH")));
  EXPECT_TRUE(lib().sent.empty());
}

TEST_F(UsbMeters, ACommandTooLongForTheBufferIsNotSent) {
  lib().meters = {{600, "/a", true, "7.00 pH"}};
  TAppareilOrigalys m(library, 600, "/a");
  EXPECT_EQ(m.GetStr(std::string(128, 'x')), "");
  EXPECT_TRUE(std::isnan(m.GetValeur(std::string(128, 'x'))));
  EXPECT_TRUE(lib().sent.empty());
  EXPECT_EQ(m.GetStr(std::string(127, 'x')), "7.00 pH");
}

// ---- Binding at the first activation ----

class RecordingDetectionView : public OrigalysDetectionView {
 public:
  void erreur(const Text& m) override { events.push_back("erreur " + m); }
  void information(const Text& m) override { events.push_back("info " + m); }
  void placeVoie(indiceVoie v, Tappareil& d) override { events.push_back("voie " + std::to_string(v) + " " + d.NomAppareil); }
  void choixGrandeur(TAppareilOrigalys& a, indiceVoie v) override {
    events.push_back("choix " + std::to_string(v) + " " + a.path);
  }
  std::vector<std::string> events;
};

TEST_F(UsbMeters, TwoPHMetersAndAConductimeterMakeThreeChannels) {
  lib().meters = {{600, "/a", true, ""}, {601, "/c", true, ""}, {600, "/b", true, ""}};
  TOrigalys o(&library);
  auto catalogue = OrigalysPresets();
  RecordingDetectionView view;
  EXPECT_EQ(DetecteOrigalys(o, catalogue, view), 3);
  EXPECT_EQ(view.events, (std::vector<std::string>{"choix 0 /a", "voie 1 OCD218 USB (C)",
                                                   "info Ajout conductimètre OCD218", "choix 2 /b"}));
  const Tappareil* c = DefinitionOrigalys(catalogue, kNomOCD218C);
  EXPECT_EQ(c->appareilOrigalys, o.Appareil[1].get());
  EXPECT_EQ(c->pathOrigalys, "/c");
}

TEST_F(UsbMeters, AMeterThatDoesNotAnswerTakesNoChannel) {
  lib().meters = {{601, "/c", false, ""}, {600, "/a", true, ""}};
  TOrigalys o(&library);
  auto catalogue = OrigalysPresets();
  RecordingDetectionView view;
  EXPECT_EQ(DetecteOrigalys(o, catalogue, view), 1);
  EXPECT_EQ(view.events, (std::vector<std::string>{"erreur 601 ; /c non connecté", "choix 0 /a"}));
}

TEST_F(UsbMeters, NoLibraryNoMeterNoChannel) {
  TOrigalys absent(nullptr);
  auto catalogue = OrigalysPresets();
  RecordingDetectionView view;
  EXPECT_EQ(DetecteOrigalys(absent, catalogue, view), 0);
  TOrigalys none(&library);
  EXPECT_EQ(DetecteOrigalys(none, catalogue, view), 0);
  EXPECT_TRUE(view.events.empty());
}

TEST_F(UsbMeters, TheChoiceBindsThePHOrThePotentialDefinition) {
  lib().meters = {{600, "/a", true, ""}, {600, "/b", true, ""}};
  TOrigalys o(&library);
  o.Init();
  auto catalogue = OrigalysPresets();
  const auto pH = ChoixGrandeurOrigalys(catalogue, *o.Appareil[0], true);
  EXPECT_EQ(pH.definition, DefinitionOrigalys(catalogue, kNomOPH218pH));
  EXPECT_EQ(pH.message, "Ajout pHmètre OPH218");
  EXPECT_EQ(pH.definition->pathOrigalys, "/a");
  const auto mV = ChoixGrandeurOrigalys(catalogue, *o.Appareil[1], false);
  EXPECT_EQ(mV.definition->NomAppareil, "OPH218 USB (mV)");
  EXPECT_EQ(mV.message, "Ajout voltmètre OPH218");

  const auto again = ChoixGrandeurOrigalys(catalogue, *o.Appareil[1], true);
  EXPECT_EQ(again.definition, pH.definition) << "the same definition, rebound to the second meter";
  EXPECT_EQ(pH.definition->appareilOrigalys, o.Appareil[1].get());
  EXPECT_EQ(pH.definition->pathOrigalys, "/b");
}

// ---- The engine's reading ----

TEST_F(UsbMeters, ADefinitionChosenWithoutBindingIsReadFromAMeterOfItsProduct) {
  lib().meters = {{600, "/a", true, "25.3 °C"}};
  FixedClock clock;
  VendorLibraries v(std::make_unique<OrigalysLibrary>(kScripted), nullptr, clock);
  v.Origalys().Init();
  auto catalogue = OrigalysPresets();
  Tappareil& t = *DefinitionOrigalys(catalogue, "OPH218 USB (T)");
  ASSERT_EQ(t.appareilOrigalys, nullptr);
  EXPECT_TRUE(v.meterConnected(t));
  EXPECT_NEAR(v.readValue(t), 25.3, 1e-12);
  EXPECT_EQ(lib().sent.back(), "?measure t");
  EXPECT_EQ(t.appareilOrigalys, v.Origalys().Appareil[0].get());
  EXPECT_EQ(t.pathOrigalys, "/a");

  Tappareil& c = *DefinitionOrigalys(catalogue, kNomOCD218C);
  EXPECT_FALSE(v.meterConnected(c)) << "no conductimeter";
  EXPECT_TRUE(std::isnan(v.readValue(c)));
}

// ---- The test window ----

TEST_F(UsbMeters, TheTestWindowFindsTheMeterByProductAndPath) {
  ScopedFormatSettings point('.');
  lib().meters = {{600, "/a", true, "-12.5 mV"}};
  TOrigalys o(&library);
  o.Init();
  auto catalogue = OrigalysPresets();
  Tappareil& mV = *DefinitionOrigalys(catalogue, kNomOPH218mV);
  mV.pathOrigalys = "/a";
  const auto ouverture = OuvreTestOrigalys(mV, o);
  EXPECT_EQ(ouverture.lignes, (std::vector<Text>{"Identificateur : 600", "Path : /a"}));
  EXPECT_TRUE(ouverture.erreur.empty());
  EXPECT_TRUE(ouverture.mesurerActif);
  const auto lignes = EchangeTestOrigalys(mV, CommandeMesureOrigalys(mV), true);
  ASSERT_EQ(lignes.size(), 3U);
  EXPECT_EQ(lignes[0], "Envoi : ?measure mV");
  EXPECT_EQ(lignes[1], "Réponse : $-12.5 mV$");
  EXPECT_EQ(lignes[2], mV.NomValeurUnite(-0.0125));
}

TEST_F(UsbMeters, TheTestWindowWithoutItsMeterSaysSoAndSendsNothing) {
  lib().meters = {{600, "/a", true, "7.00 pH"}};
  TOrigalys o(&library);
  o.Init();
  auto catalogue = OrigalysPresets();
  Tappareil& pH = *DefinitionOrigalys(catalogue, kNomOPH218pH);
  pH.pathOrigalys = "/x";
  const auto ouverture = OuvreTestOrigalys(pH, o);
  EXPECT_EQ(ouverture.erreur, "Appareil 600 ; /x non trouvé");
  EXPECT_FALSE(ouverture.mesurerActif);
  EXPECT_EQ(EchangeTestOrigalys(pH, "?measure pH", false),
            (std::vector<Text>{"Envoi : ?measure pH", "Réponse : $$"}));
  EXPECT_TRUE(lib().sent.empty());
}

}  // namespace
}  // namespace acq
