// The simulated vendor libraries of tools/ loaded like the real ones, through
// the program's loader: their file names and entry points, three connected
// meters that become channels and acquire in a time scan, the analog input's
// conversion and calls, the saw-tooth without an interface, and silence when
// the libraries are absent or broken.
#include "EngineBench.h"
#include "platform/QtLibraryLoader.h"
#include "units/Kitutil.h"
#include "vendor/OrigalysDetection.h"
#include "vendor/OrigalysPresets.h"
#include "vendor/VendorLibraries.h"
#include "vendor/VendorLibrarySearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace acq {
namespace {

using testing::EngineBench;
using testing::VirtualLoop;

namespace fs = std::filesystem;

constexpr double kSecond = 1.0 / 86400;

// Each meter is bound as the detection at the first activation binds it; a pH
// meter's choice alternates pH, potential, pH...
class ChoosingView : public OrigalysDetectionView {
 public:
  explicit ChoosingView(const ListeTappareil& catalogue) : catalogue_(catalogue) {}
  void erreur(const Text& m) override { messages.push_back(m); }
  void information(const Text& m) override { messages.push_back(m); }
  void placeVoie(indiceVoie v, Tappareil& d) override {
    if (voies.size() <= static_cast<std::size_t>(v)) voies.resize(static_cast<std::size_t>(v) + 1);
    voies[static_cast<std::size_t>(v)] = &d;
  }
  void choixGrandeur(TAppareilOrigalys& a, indiceVoie v) override {
    const auto choix = ChoixGrandeurOrigalys(catalogue_, a, choices++ % 2 == 0);
    placeVoie(v, *choix.definition);
    messages.push_back(choix.message);
  }
  std::vector<Tappareil*> voies;
  std::vector<Text> messages;
  int choices = 0;

 private:
  const ListeTappareil& catalogue_;
};

class SimulatedLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ACQUILAB_SIM_METERS", "600,600,601", 1);
    ::unsetenv("ACQUILAB_SIM_SYSAM");
    ::setenv("ACQUILAB_SIM_SYSAM_LOG", log.c_str(), 1);
    fs::remove(log);
    setTraceSink([this](const Text& m) { trace.push_back(m); });
  }
  void TearDown() override {
    setTraceSink(nullptr);
    ::unsetenv("ACQUILAB_SIM_SYSAM_LOG");
    fs::remove(log);
  }

  std::vector<std::string> sysamCalls() const {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  QtLibraryLoader loader{{ORIGALYS_SIM_DIR, SYSAM_SIM_DIR}};
  VirtualLoop clock;
  std::string log = (fs::temp_directory_path() / ("acq-sysam-" + std::to_string(::getpid()) + ".log")).string();
  std::vector<Text> trace;
};

TEST_F(SimulatedLibraries, AreFoundUnderThePlatformNamesOfBothBuilds) {
  EXPECT_EQ(loader.libraryFileName(kOrigalysLibrary64), "libOrigaMeterUSB64.so");
  EXPECT_EQ(loader.libraryFileName(kSysamLibrary), "libProgrammationSYSAM_SP5.so");
  EXPECT_NE(OrigalysLibrary::charge(loader, kOrigalysLibrary64), nullptr);
  EXPECT_NE(OrigalysLibrary::charge(loader, kOrigalysLibrary32), nullptr);
  EXPECT_NE(SysamLibrary::charge(loader), nullptr);
  for (const Text& m : trace) EXPECT_EQ(m.find("Erreur"), Text::npos) << m;
}

TEST_F(SimulatedLibraries, TwoPHMetersAndAConductimeterAcquireInATimeScan) {
  VendorLibraries vendor(loader, kOrigalysLibrary64, clock);
  ASSERT_TRUE(vendor.origalysCharge());
  const ListeTappareil catalogue = OrigalysPresets();
  ChoosingView view(catalogue);
  ASSERT_EQ(DetecteOrigalys(vendor.Origalys(), catalogue, view), 3);
  EXPECT_EQ(view.choices, 2);
  EXPECT_EQ(view.messages,
            (std::vector<Text>{"Ajout pHmètre OPH218", "Ajout voltmètre OPH218", "Ajout conductimètre OCD218"}));

  EngineBench bench({1}, testing::uniqueJournalPath(), 0, &vendor);
  bench.bind(view.voies);
  for (Tappareil* a : view.voies) EXPECT_TRUE(bench.of(*a).VoieSerieOK) << a->NomAppareil;
  bench.engine->setTimeBase({bench.engine->timeBase().DeltatMs, 4, bench.engine->timeBase().DeltatMinMs});
  bench.engine->prepare();
  bench.engine->start();
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 20000));
  const SampleStore& store = *bench.store;
  ASSERT_GE(store.NbrePoints, 4);
  for (int k = 0; k < store.NbrePoints; ++k) {
    EXPECT_NEAR(store.mondeY[0].valeur[k], 7.0, 1.0) << "pH, point " << k;
    EXPECT_NEAR(store.mondeY[1].valeur[k], 0.0, 0.06) << "potential in volts, point " << k;
    EXPECT_NEAR(store.mondeY[2].valeur[k], 0.00141, 0.0001) << "conductivity in S/cm, point " << k;
  }
}

TEST_F(SimulatedLibraries, MetersAnswerTheirOwnQuantitiesOnly) {
  VendorLibraries vendor(loader, kOrigalysLibrary32, clock);
  TOrigalys& o = vendor.Origalys();
  EXPECT_TRUE(o.Init().empty());
  ASSERT_EQ(o.NombreApp, 3);
  EXPECT_EQ(o.NombreIdent(kIdentOPH218), 2);
  TAppareilOrigalys& pH = *o.getAppareilIdent(kIdentOPH218);
  TAppareilOrigalys& c = *o.getAppareilIdent(kIdentOCD218);
  EXPECT_NEAR(pH.GetValeur("?measure t"), 25.3, 0.5);
  EXPECT_NEAR(c.GetValeur("?measure t"), 25.3, 0.5);
  EXPECT_TRUE(std::isnan(c.GetValeur("?measure pH")));
  EXPECT_EQ(pH.GetStr("?measure stab").rfind("stab ", 0), 0U);
  EXPECT_EQ(pH.GetStr(std::string(128, 'x')), "") << "too long for the buffer: not sent";
}

TEST_F(SimulatedLibraries, AMeterThatDoesNotAnswerIsReported) {
  ::setenv("ACQUILAB_SIM_METERS", "601:absent,600", 1);
  VendorLibraries vendor(loader, kOrigalysLibrary64, clock);
  const ListeTappareil catalogue = OrigalysPresets();
  ChoosingView view(catalogue);
  EXPECT_EQ(DetecteOrigalys(vendor.Origalys(), catalogue, view), 1);
  EXPECT_EQ(view.messages, (std::vector<Text>{"601 ; /dev/hidraw-sim0 non connecté", "Ajout pHmètre OPH218"}));
}

TEST_F(SimulatedLibraries, AnAnalogInputIsConvertedAndStartedAndEnded) {
  ::setenv("ACQUILAB_SIM_SYSAM", "0.5,1.0,0,0,0,0.25", 1);
  {
    VendorLibraries vendor(loader, kOrigalysLibrary64, clock);
    ASSERT_TRUE(vendor.sysamPresent());
    Tappareil single, diff;
    single.isSysam = diff.isSysam = true;
    single.calibreSysam = diff.calibreSysam = c1V;
    single.aSysam = -2;
    single.bSysam = 4;
    diff.indiceVoieSysam = 1;
    diff.differentielSysam = true;
    std::vector<Tappareil*> voies{&single, &diff};
    vendor.initSysam(voies);
    EXPECT_NEAR(vendor.readValue(single), 0, 1e-9) << "0.5 V with a = -2, b = 4";
    EXPECT_NEAR(vendor.readValue(diff), 0.75, 1e-9) << "EA1 - EA5";
  }
  const auto calls = sysamCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "SP5_Reinitialisation");
  EXPECT_EQ(calls.back(), "SP5_FinUtilisation");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SP5_ModeDiff 1 1"), calls.end());
}

TEST_F(SimulatedLibraries, WithoutTheInterfaceAnInputGivesTheSawTooth) {
  ::setenv("ACQUILAB_SIM_SYSAM", "absent", 1);
  {
    VendorLibraries vendor(loader, kOrigalysLibrary64, clock);
    EXPECT_TRUE(vendor.sysamCharge());
    EXPECT_FALSE(vendor.sysamPresent());
    Tappareil a;
    a.isSysam = true;
    a.ValMini = 0;
    a.ValMaxi = 60;
    std::vector<Tappareil*> voies{&a};
    vendor.initSysam(voies);
    clock.runFor(37000);
    EXPECT_DOUBLE_EQ(vendor.readValue(a), 37);
  }
  EXPECT_TRUE(sysamCalls().empty());
}

TEST_F(SimulatedLibraries, AbsentOrBrokenLibrariesAreSilent) {
  const fs::path folder = fs::temp_directory_path() / ("acq-vendor-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "libProgrammationSYSAM_SP5.so") << "not a library";
  QtLibraryLoader empty({folder.string()});
  {
    VendorLibraries vendor(empty, kOrigalysLibrary64, clock);
    EXPECT_FALSE(vendor.origalysCharge());
    EXPECT_FALSE(vendor.sysamCharge());
    const ListeTappareil catalogue = OrigalysPresets();
    ChoosingView view(catalogue);
    EXPECT_EQ(DetecteOrigalys(vendor.Origalys(), catalogue, view), 0);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(vendor.meterConnected(*catalogue.front()));
  }
  fs::remove_all(folder);
  ASSERT_EQ(trace.size(), 3U);
  EXPECT_EQ(trace[0], (folder / "libOrigaMeterUSB64.so").string() + " non trouvée");
  EXPECT_EQ(trace[2].rfind("Erreur LoadLibray ", 0), 0U) << trace[2];
}

}  // namespace
}  // namespace acq
