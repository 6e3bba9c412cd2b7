// The device selection rules: which devices are offered for a kind, adding
// with the port fallback and the run-time flags, the recent devices, removal,
// and when OK says the channels changed.
#include "acquisition/DeviceSelection.h"
#include "acquisition/VendorChannels.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace acq {
namespace {

class FakeVendor : public VendorChannels {
 public:
  bool meterConnected(const Tappareil& a) override { return a.identOrigalys == connectedIdent; }
  bool sysamPresent() override { return sysam; }
  void initSysam(std::span<Tappareil* const>) override {}
  double readValue(Tappareil&) override { return 0; }
  int connectedIdent = -1;
  bool sysam = false;
};

Tappareil& add(DeviceCatalogue& c, const Text& nom, const Text& grandeur) {
  c.ListeAppareils.push_back(std::make_unique<Tappareil>());
  Tappareil& a = *c.ListeAppareils.back();
  a.NomAppareil = nom;
  a.nomGrandeur = grandeur;
  return a;
}

// ---- Offered devices ----

struct OfferCase {
  const char* name;
  bool origalys;
  bool sysam;
  bool withVendor;
  int connectedIdent;
  bool sysamPresent;
  bool offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class AppareilOffertTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(AppareilOffertTest, FollowsTheVendorLibrary) {
  const OfferCase& c = GetParam();
  Tappareil a;
  a.isOrigalys = c.origalys;
  a.isSysam = c.sysam;
  a.identOrigalys = 218;
  FakeVendor vendor;
  vendor.connectedIdent = c.connectedIdent;
  vendor.sysam = c.sysamPresent;
  EXPECT_EQ(AppareilOffert(a, c.withVendor ? &vendor : nullptr), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppareilOffertTest,
    ::testing::Values(OfferCase{"serial_without_vendor_library", false, false, false, -1, false, true},
                      OfferCase{"usb_meter_without_vendor_library", true, false, false, 218, true, false},
                      OfferCase{"sysam_without_vendor_library", false, true, false, 218, true, false},
                      OfferCase{"usb_meter_connected", true, false, true, 218, false, true},
                      OfferCase{"usb_meter_other_one_connected", true, false, true, 318, true, false},
                      OfferCase{"sysam_present", false, true, true, -1, true, true},
                      OfferCase{"sysam_absent", false, true, true, 218, false, false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST(DeviceSelection, DevicesOfAKindIgnoreLetterCaseAndLeaveOutVendorDevices) {
  DeviceCatalogue c;
  add(c, "A pH", "pH");
  add(c, "B cond", "conductivité");
  add(c, "C pH", "PH");
  add(c, "D usb", "pH").isOrigalys = true;
  add(c, "E sysam", "pH").isSysam = true;
  add(c, "F pH", "ph");
  EXPECT_EQ(AppareilsDeGrandeur(c.ListeAppareils, "pH", nullptr), (std::vector<Text>{"A pH", "C pH", "F pH"}));
  EXPECT_EQ(AppareilsDeGrandeur(c.ListeAppareils, "Conductivité", nullptr), (std::vector<Text>{"B cond"}));
  EXPECT_TRUE(AppareilsDeGrandeur(c.ListeAppareils, "absorbance", nullptr).empty());
  FakeVendor vendor;
  vendor.sysam = true;
  EXPECT_EQ(AppareilsDeGrandeur(c.ListeAppareils, "pH", &vendor),
            (std::vector<Text>{"A pH", "C pH", "E sysam", "F pH"}));
}

TEST(DeviceSelection, ReferenceIsChannelZeroElseTheFirstCatalogueDevice) {
  DeviceCatalogue c;
  EXPECT_EQ(AppareilDeReference({}, c.ListeAppareils), nullptr);
  Tappareil& first = add(c, "A", "pH");
  Tappareil& second = add(c, "B", "conductivité");
  EXPECT_EQ(AppareilDeReference({}, c.ListeAppareils), &first);
  Tappareil* voies[] = {&second, &first};
  EXPECT_EQ(AppareilDeReference(voies, c.ListeAppareils), &second);
}

TEST(DeviceSelection, HelpLinesSkipEmptyOnes) {
  Tappareil a;
  a.AidePilotage[1] = "un";
  a.AidePilotage[3] = "trois";
  a.AidePilotage[16] = "seize";
  EXPECT_EQ(LignesAide(a), (std::vector<Text>{"un", "trois", "seize"}));
  EXPECT_TRUE(LignesAide(Tappareil()).empty());
}

// ---- Adding ----

struct PortCase {
  const char* name;
  std::vector<int> ports;
  int comNumber;
  int premierPort;
  int expected;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class AddPortTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(AddPortTest, KeepsAnExistingPortElseTakesTheFirst) {
  const PortCase& c = GetParam();
  Tappareil a;
  a.ComNumber = static_cast<std::uint16_t>(c.comNumber);
  DeviceSelection s;
  ASSERT_TRUE(s.ajoute(a, c.ports, c.premierPort));
  EXPECT_EQ(a.ComNumber, c.expected);
  EXPECT_FALSE(s.ModifSerie);  // the fallback is not a change by the user
}

INSTANTIATE_TEST_SUITE_P(Cases, AddPortTest,
                         ::testing::Values(PortCase{"existing_port_kept", {1, 3, 4}, 3, 1, 3},
                                           PortCase{"missing_port_takes_first", {2, 5}, 7, 2, 2},
                                           PortCase{"no_port_at_all", {}, 7, 1, 1}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

// A new serial device whose port a chosen instrument holds takes the first
// free one; a device chosen again keeps its one port; a USB meter or an
// analog input has none to take.
struct FreePortCase {
  const char* name;
  std::vector<int> ports;   // COM numbers of the port group
  std::vector<int> chosen;  // ports of the serial instruments chosen before
  int comNumber;            // the new device's port
  bool sysam;
  int expected;
};

void PrintTo(const FreePortCase& c, std::ostream* os) { *os << c.name; }

class FreePortTest : public ::testing::TestWithParam<FreePortCase> {};

TEST_P(FreePortTest, NewDeviceTakesTheNextFreePort) {
  const FreePortCase& c = GetParam();
  std::vector<Tappareil> avant(c.chosen.size());
  DeviceSelection s;
  for (std::size_t i = 0; i < avant.size(); ++i) {
    avant[i].ComNumber = static_cast<std::uint16_t>(c.chosen[i]);
    ASSERT_TRUE(s.ajoute(avant[i], c.ports, c.ports.empty() ? 1 : c.ports.front()));
    ASSERT_EQ(avant[i].ComNumber, c.chosen[i]);
  }
  Tappareil a;
  a.ComNumber = static_cast<std::uint16_t>(c.comNumber);
  a.isSysam = c.sysam;
  ASSERT_TRUE(s.ajoute(a, c.ports, c.ports.empty() ? 1 : c.ports.front()));
  EXPECT_EQ(a.ComNumber, c.expected);
  EXPECT_FALSE(s.ModifSerie);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreePortTest,
    ::testing::Values(FreePortCase{"own_port_free", {1, 2, 3}, {1}, 3, false, 3},
                      FreePortCase{"own_port_taken", {1, 2, 3}, {1}, 1, false, 2},
                      FreePortCase{"first_free_after_gaps", {1, 2, 3, 4}, {1, 2, 4}, 4, false, 3},
                      FreePortCase{"missing_port_takes_a_free_one", {1, 2}, {1}, 9, false, 2},
                      FreePortCase{"every_port_taken_keeps_its_own", {1, 2}, {1, 2}, 2, false, 2},
                      FreePortCase{"every_port_taken_missing_takes_first", {1, 2}, {1, 2}, 9, false, 1},
                      FreePortCase{"analog_input_has_no_port", {1, 2}, {1}, 1, true, 1}),
    [](const ::testing::TestParamInfo<FreePortCase>& info) { return std::string(info.param.name); });

TEST(DeviceSelection, PortOfAUsbMeterIsFreeForASerialDevice) {
  Tappareil meter;
  meter.isOrigalys = true;
  meter.ComNumber = 1;
  Tappareil serie;
  serie.ComNumber = 1;
  DeviceSelection s;
  s.ajoute(meter, std::vector<int>{1, 2}, 1);
  s.ajoute(serie, std::vector<int>{1, 2}, 1);
  EXPECT_EQ(serie.ComNumber, 1);
  EXPECT_EQ(s.portLibre(std::vector<int>{1, 2}), std::optional<int>(2));
}

TEST(DeviceSelection, AddingSetsTheRunTimeFlagsOnTheCatalogueObject) {
  Tappareil withInit;
  withInit.ChaineInit = "R\r";
  withInit.DeblocageAfaire = true;  // no ChaineFin: reset
  Tappareil withEnd;
  withEnd.ChaineFin = "E\r";
  withEnd.InitialisationAfaire = true;
  DeviceSelection s;
  s.ajoute(withInit, std::vector<int>{1}, 1);
  s.ajoute(withEnd, std::vector<int>{1}, 1);
  EXPECT_TRUE(withInit.InitialisationAfaire);
  EXPECT_FALSE(withInit.DeblocageAfaire);
  EXPECT_FALSE(withEnd.InitialisationAfaire);
  EXPECT_TRUE(withEnd.DeblocageAfaire);
}

TEST(DeviceSelection, NineInstrumentsAtMostAndTheSameObjectMayComeTwice) {
  Tappareil a;
  a.NomAppareil = "X 1";
  DeviceSelection s;
  EXPECT_EQ(s.occurrences(a), 0);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(s.ajoute(a, std::vector<int>{1}, 1));
  EXPECT_TRUE(s.complete());
  EXPECT_EQ(s.occurrences(a), 9);
  Tappareil b;
  EXPECT_FALSE(s.ajoute(b, std::vector<int>{1}, 1));
  EXPECT_EQ(s.count(), 9);
  EXPECT_EQ(s.appareil(8), &a);
  EXPECT_EQ(s.appareil(9), nullptr);
}

TEST(DeviceSelection, RecentDeviceIsAddedOnlyOnceAndOnlyWhenTheCatalogueHasIt) {
  DeviceCatalogue c;
  Tappareil& ph = add(c, "Hanna pH", "pH");
  add(c, "Jenway A", "absorbance");
  DeviceSelection s;
  EXPECT_EQ(s.appareilRecent("Hanna pH", c), &ph);
  EXPECT_EQ(s.appareilRecent("hanna ph", c), nullptr);  // the catalogue name is exact
  EXPECT_EQ(s.appareilRecent("Ancien appareil", c), nullptr);
  s.ajoute(ph, std::vector<int>{1}, 1);
  EXPECT_EQ(s.appareilRecent("HANNA PH", c), nullptr);  // chosen already, in any case
  EXPECT_NE(s.appareilRecent("Jenway A", c), nullptr);
}

TEST(DeviceSelection, RemovingTheFirstOfThreeMovesTheOthersDown) {
  Tappareil a, b, d;
  a.NomAppareil = "A";
  b.NomAppareil = "B";
  d.NomAppareil = "D";
  DeviceSelection s;
  for (Tappareil* x : {&a, &b, &d}) s.ajoute(*x, std::vector<int>{1}, 1);
  s.supprime(0);
  EXPECT_EQ(s.count(), 2);
  EXPECT_EQ(s.appareil(0), &b);
  EXPECT_EQ(s.appareil(1), &d);
  EXPECT_EQ(s.noms(), (std::vector<Text>{"B", "D"}));
  s.supprime(5);
  EXPECT_EQ(s.count(), 2);
}

// ---- OK ----

struct OkCase {
  const char* name;
  std::vector<int> voies;   // indices into the devices of the fixture
  std::vector<int> choisis;
  int portChangedOn;        // -1: no port change
  bool modification;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

class OkDecisionTest : public ::testing::TestWithParam<OkCase> {};

TEST_P(OkDecisionTest, SaysWhetherTheChannelsChanged) {
  const OkCase& c = GetParam();
  std::array<Tappareil, 3> devices;
  std::vector<Tappareil*> voies;
  for (int i : c.voies) voies.push_back(&devices[static_cast<std::size_t>(i)]);
  DeviceSelection s;
  s.charge(voies);
  EXPECT_FALSE(s.modification(voies, static_cast<int>(voies.size())));  // reopened, unchanged
  if (c.choisis != c.voies) {
    while (s.count() > 0) s.supprime(0);
    for (int i : c.choisis) s.ajoute(devices[static_cast<std::size_t>(i)], std::vector<int>{1}, 1);
  }
  if (c.portChangedOn >= 0) s.changePort(c.portChangedOn, 4);
  EXPECT_EQ(s.modification(voies, static_cast<int>(voies.size())), c.modification);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OkDecisionTest,
    ::testing::Values(OkCase{"unchanged", {0, 1}, {0, 1}, -1, false},
                      OkCase{"only_a_port_changed", {0, 1}, {0, 1}, 0, true},
                      OkCase{"device_added", {0}, {0, 1}, -1, true},
                      OkCase{"device_removed", {0, 1}, {0}, -1, true},
                      OkCase{"same_count_other_device", {0, 1}, {0, 2}, -1, true},
                      OkCase{"order_swapped", {0, 1}, {1, 0}, -1, true},
                      OkCase{"first_channels_from_nothing", {}, {2}, -1, true},
                      OkCase{"nothing_stays_nothing", {}, {}, -1, false}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST(DeviceSelection, PortChangeOnAChannelChosenTwiceChangesBoth) {
  Tappareil a;
  a.ComNumber = 1;
  DeviceSelection s;
  s.ajoute(a, std::vector<int>{1, 2}, 1);
  s.ajoute(a, std::vector<int>{1, 2}, 1);
  s.changePort(1, 2);
  EXPECT_EQ(s.appareil(0)->ComNumber, 2);
  EXPECT_TRUE(s.ModifSerie);
  s.charge(s.appareils());
  EXPECT_FALSE(s.ModifSerie);  // the load forgets it
}

}  // namespace
}  // namespace acq
