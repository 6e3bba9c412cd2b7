// The analog inputs over a scripted interface library: the linear conversion,
// the preparation of the inputs, the saw-tooth without an interface, the
// device calibre's factor, and the rules of the Sysam device dialog.
#include "EngineBench.h"
#include "platform/FormatSettings.h"
#include "vendor/SysamConfigRules.h"
#include "vendor/VendorLibraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace acq {
namespace {

struct ScriptedInterface {
  bool present = true;
  double volts = 0;  // applied to every input
  std::vector<std::string> calls;
};

ScriptedInterface& sp5() {
  static ScriptedInterface s;
  return s;
}

void note(const std::string& call) { sp5().calls.push_back(call); }
std::string n(int v) { return std::to_string(v); }

const SysamLibrary::EntryPoints kScripted{
    [] { note("Reinitialisation"); },
    [] { note("FinUtilisation"); },
    [] { return sp5().present; },
    [](std::uint8_t k) { note("Active " + n(k)); },
    [](std::uint8_t k) { note("Desactive " + n(k)); },
    [](std::uint8_t k, std::uint8_t c) { note("Calibre " + n(k) + " " + n(c)); },
    [](std::uint8_t k, bool on) { note("Diff " + n(k) + " " + n(on)); },
    [](std::uint8_t, std::uint16_t* raw) { *raw = 1234; },
    [](std::uint8_t, std::uint16_t raw) { return raw == 1234 ? sp5().volts : -99.0; },
};

constexpr double kSecond = 1.0 / 86400;

class ManualClock : public Clock {
 public:
  double now() const override { return t; }
  std::uint64_t tickCount() const override { return 0; }
  double t = 45000.25;
};

class AnalogInputs : public ::testing::Test {
 protected:
  void SetUp() override { sp5() = ScriptedInterface{}; }

  Tappareil& input(int entree, Tcalibre calibre, bool diff = false) {
    devices.push_back(std::make_unique<Tappareil>());
    Tappareil& a = *devices.back();
    a.isSysam = true;
    a.indiceVoieSysam = entree;
    a.calibreSysam = calibre;
    a.differentielSysam = diff;
    return a;
  }

  ManualClock clock;
  std::vector<std::unique_ptr<Tappareil>> devices;
};

TEST_F(AnalogInputs, TheValueIsAPlusBTimesTheVoltage) {
  SysamLibrary library(kScripted);
  SysamInterface sysam(&library);
  Tappareil& a = input(0, c1V);
  sp5().volts = 0.5;
  EXPECT_DOUBLE_EQ(GetValeurSysam(a, sysam, clock.t), 0.5) << "a = 0, b = 1: the voltage itself";
  a.aSysam = -2;
  a.bSysam = 4;
  EXPECT_DOUBLE_EQ(GetValeurSysam(a, sysam, clock.t), 0);
}

TEST_F(AnalogInputs, PreparingDeactivatesEverythingThenSetsUpEachInput) {
  VendorLibraries v(nullptr, std::make_unique<SysamLibrary>(kScripted), clock);
  EXPECT_EQ(sp5().calls, (std::vector<std::string>{"Reinitialisation"}));
  sp5().calls.clear();
  Tappareil& single = input(2, c5V);
  Tappareil& diff = input(1, c200mV, true);
  Tappareil serial;
  std::vector<Tappareil*> voies{&single, &serial, &diff};
  v.initSysam(voies);
  std::vector<std::string> expected;
  for (int k = 0; k <= 7; ++k) expected.push_back("Desactive " + n(k));
  for (int k = 0; k <= 3; ++k) expected.push_back("Diff " + n(k) + " 0");
  expected.insert(expected.end(), {"Calibre 2 1", "Active 2", "Calibre 1 3", "Active 1", "Diff 1 1"});
  EXPECT_EQ(sp5().calls, expected);
}

TEST_F(AnalogInputs, WithoutAnInterfaceNothingIsCalledAndTheInputsGiveASawTooth) {
  sp5().present = false;
  {
    VendorLibraries v(nullptr, std::make_unique<SysamLibrary>(kScripted), clock);
    Tappareil& a = input(0, c10V);
    a.ValMini = 0;
    a.ValMaxi = 60;
    std::vector<Tappareil*> voies{&a};
    v.initSysam(voies);
    struct Point {
      double seconds, value;
    };
    for (const Point p : {Point{37, 37}, Point{59, 59}, Point{60, 0}, Point{61.5, 1}, Point{125, 5}}) {
      clock.t = 45000.25 + p.seconds * kSecond;
      EXPECT_DOUBLE_EQ(v.readValue(a), p.value) << p.seconds << " s";
    }
  }
  EXPECT_TRUE(sp5().calls.empty()) << "neither the start nor the end is sent to an absent interface";
}

TEST_F(AnalogInputs, WithoutTheLibrarySysamDevicesStillGiveTheSawTooth) {
  VendorLibraries v(nullptr, nullptr, clock);
  EXPECT_FALSE(v.sysamPresent());
  Tappareil& a = input(0, c10V);
  a.ValMini = -1;
  a.ValMaxi = 2;
  std::vector<Tappareil*> voies{&a};
  v.initSysam(voies);
  clock.t += 20 * kSecond;
  EXPECT_DOUBLE_EQ(v.readValue(a), 0);
}

TEST_F(AnalogInputs, TheDeviceCalibreMultipliesTheValue) {
  SysamLibrary library(kScripted);
  SysamInterface sysam(&library);
  Tappareil& a = input(0, c10V);
  sp5().volts = 2;
  a.coeffCalibreApp = {0, 1, 10, 100, 1000};
  for (const auto& [numero, factor] : std::vector<std::pair<int, double>>{{1, 1}, {2, 10}, {4, 1000}, {5, 1}, {0, 1}}) {
    a.NumeroCalibreApp = numero;
    EXPECT_DOUBLE_EQ(GetValeurSysam(a, sysam, clock.t), 2 * factor) << "calibre " << numero;
  }
}

// The engine reaches the vendor libraries made after its bench (they need its clock).
class ForwardingVendor : public VendorChannels {
 public:
  bool meterConnected(const Tappareil& a) override { return target->meterConnected(a); }
  bool sysamPresent() override { return target->sysamPresent(); }
  void initSysam(std::span<Tappareil* const> voies) override { target->initSysam(voies); }
  double readValue(Tappareil& a) override { return target->readValue(a); }
  VendorChannels* target = nullptr;
};

TEST(SysamChannelInTheEngine, WithoutTheLibraryTheSawToothStartsWhenTheAcquisitionIsPrepared) {
  ForwardingVendor forward;
  testing::EngineBench bench({1}, testing::uniqueJournalPath(), 0, &forward);
  VendorLibraries vendor(nullptr, nullptr, bench.loop);
  forward.target = &vendor;
  bench.loop.runFor(10000);
  Tappareil& a = bench.thermometer(1);
  a.isSysam = true;
  a.Demande.clear();
  a.ValMini = 0;
  a.ValMaxi = 60;
  bench.bind({&a});
  bench.loop.runFor(37500);  // the last reading at 37 s
  EXPECT_DOUBLE_EQ(bench.of(a).ValeurCourante, 37);
}

// ---- The Sysam device dialog ----

TEST(SysamDialog, ADifferentialInputIsShownWithItsPair) {
  EXPECT_EQ(LibellesEntreesSysam(false), (std::vector<Text>{"EA0", "EA1", "EA2", "EA3"}));
  EXPECT_EQ(LibellesEntreesSysam(true), (std::vector<Text>{"EA0-EA4", "EA1-EA5", "EA2-EA6", "EA3-EA7"}));
}

TEST(SysamDialog, ThreeCalibresShowTheirFullScalesFromFactorOne) {
  ScopedFormatSettings point('.');
  Tappareil a;
  a.isSysam = true;
  a.UniteGrandeur = "V";
  a.ValMaxi = 2;
  a.NbreCalibreApp = 3;
  a.coeffCalibreApp = {0, 7, 10, 0.5, 1};
  const ConfigSysamSaisie s = ChargeConfigSysam(a);
  EXPECT_EQ(s.nbreCalibres, 3);
  EXPECT_EQ(a.coeffCalibreApp[1], 1) << "the first calibre's factor is always 1";
  EXPECT_EQ(LibellesCalibresApp(a), (std::vector<Text>{a.ValeurUnite(2), a.ValeurUnite(20), a.ValeurUnite(1)}));
  EXPECT_EQ(TexteFacteur(0.5), "0.5");
}

TEST(SysamDialog, CalibresBeyondTheFourTheDeviceFileKeepsAreNotShown) {
  Tappareil a;
  a.NbreCalibreApp = 9;
  EXPECT_EQ(LibellesCalibresApp(a).size(), 4U);
  a.NbreCalibreApp = 0;
  EXPECT_EQ(LibellesCalibresApp(a).size(), 1U);
}

TEST(SysamDialog, OkStoresTheBoxesWithTheirDefaults) {
  ScopedFormatSettings comma(',');
  Tappareil a;
  a.indiceVoieSysam = 6;  // from a file: not among the dialog's four inputs
  ConfigSysamSaisie s = ChargeConfigSysam(a);
  EXPECT_EQ(s.entree, -1);
  s.nom = "Capteur";
  s.mini = "-5";
  s.maxi = "x";
  s.a = "";
  s.b = "?";
  s.calibre = c1V;
  s.differentiel = true;
  s.nbreCalibres = 4;
  AppliqueConfigSysam(a, s, {"2,5", "abc"});
  EXPECT_EQ(a.NomAppareil, "Capteur");
  EXPECT_DOUBLE_EQ(a.ValMini, -5);
  EXPECT_DOUBLE_EQ(a.ValMaxi, -4) << "unreadable maximum: minimum + 1";
  EXPECT_DOUBLE_EQ(a.aSysam, 0);
  EXPECT_DOUBLE_EQ(a.bSysam, 1);
  EXPECT_EQ(a.indiceVoieSysam, 6) << "no input chosen: the device keeps its own";
  EXPECT_EQ(a.calibreSysam, c1V);
  EXPECT_TRUE(a.differentielSysam);
  EXPECT_EQ(a.NbreCalibreApp, 4);
  EXPECT_DOUBLE_EQ(a.coeffCalibreApp[2], 2.5);
  EXPECT_DOUBLE_EQ(a.coeffCalibreApp[3], 1) << "unreadable factor";
  EXPECT_DOUBLE_EQ(a.coeffCalibreApp[4], 1) << "no row given";
}

TEST(SysamDialog, OneCalibreSetsOnlyTheFirstFactor) {
  Tappareil a;
  a.coeffCalibreApp = {0, 3, 4, 5, 6};
  ConfigSysamSaisie s = ChargeConfigSysam(a);
  s.entree = 2;
  AppliqueConfigSysam(a, s, {"9"});
  EXPECT_EQ(a.indiceVoieSysam, 2);
  EXPECT_EQ(a.NbreCalibreApp, 1);
  EXPECT_DOUBLE_EQ(a.coeffCalibreApp[1], 1);
  EXPECT_DOUBLE_EQ(a.coeffCalibreApp[2], 4);
}

}  // namespace
}  // namespace acq
