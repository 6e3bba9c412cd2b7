// The channel table: the channels in use follow the store's NbreVoies, a
// device bound again keeps its reading on its new channel, the new leases are
// taken before the old ones end, and the wait before each request.
#include "ScriptedPort.h"
#include "VirtualTime.h"
#include "acquisition/ChannelTable.h"
#include "platform/PortPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace acq::testing {
namespace {

// Two scripted ports, 1 and 2, on a virtual loop, a pool leasing them, and a channel table writing
// NbreVoies into the store.
class Channels : public ::testing::Test {
 protected:
  // Each device is owned through a unique_ptr, so the reference returned stays valid when the
  // vector grows.
  Tappareil& device(int com, int delai) {
    auto a = std::make_unique<Tappareil>();
    a->ComNumber = static_cast<std::uint16_t>(com);
    a->Delai = delai;
    devices.push_back(std::move(a));
    return *devices.back();
  }

  VirtualLoop loop;
  ScriptedPortSystem ports{loop, {1, 2}};
  PortPool pool{ports, 0};
  SampleStore store;
  std::vector<std::unique_ptr<Tappareil>> devices;
  // Declared after store, so the table is built after the store it refers to.
  ChannelTable table{store};
};

TEST_F(Channels, InUseAreTheDevicesGivenAndNbreVoiesFollows) {
  Tappareil& a = device(1, 0);
  Tappareil& b = device(2, 0);
  std::vector<Tappareil*> voies{&a, nullptr, &b};
  table.setDevices(voies);
  // The null slot is skipped and the channels are packed, so b becomes channel 1, and indices 2
  // and −1 give nullptr.
  EXPECT_EQ(store.NbreVoies, 2) << "a missing device takes no channel";
  EXPECT_EQ(table.device(1), &b);
  EXPECT_EQ(table.device(2), nullptr);
  EXPECT_EQ(table.device(-1), nullptr);
}

TEST_F(Channels, ADeviceBoundAgainKeepsItsReadingOnItsNewChannel) {
  Tappareil& a = device(1, 0);
  Tappareil& b = device(2, 0);
  std::vector<Tappareil*> avant{&a, &b};
  table.setDevices(avant);
  // A binder that does nothing still makes the table build a state for each channel, which the
  // lines below fill in.
  table.rebind([](indiceVoie, ChannelState&) {});
  table.state(0).ValeurCourante = 7.0;
  table.state(1).ValeurCourante = 25.0;

  // c is on COM1 like a, but it is a different device, so nothing carries a's reading over to it.
  Tappareil& c = device(1, 0);
  std::vector<Tappareil*> apres{&b, &c};
  table.setDevices(apres);
  table.rebind([](indiceVoie, ChannelState&) {});
  EXPECT_EQ(table.state(0).ValeurCourante, 25.0) << "b moved from channel 1 to 0";
  EXPECT_NE(table.state(1).ValeurCourante, 7.0) << "c does not inherit a's reading";
}

TEST_F(Channels, TheNewLeasesAreTakenBeforeTheOldOnesEnd) {
  Tappareil& a = device(1, 0);
  std::vector<Tappareil*> voies{&a};
  table.setDevices(voies);
  auto bind = [&](indiceVoie, ChannelState& e) {
    e.VoieSerie = pool.lease(1, a.ligne(), [](std::size_t) {});
    // The port must already be open while the binder runs.
    EXPECT_TRUE(ports.port(1).isOpen());
  };
  table.rebind(bind);
  // The second rebind leases port 1 again while the first lease still holds it, so the port is
  // never closed and reopened: the open count stays the same.
  int opens = ports.port(1).opens;
  table.rebind(bind);
  EXPECT_TRUE(ports.port(1).isOpen());
  EXPECT_EQ(ports.port(1).opens, opens) << "the port shared by the old and new holds never closed";
  // The lease on port 1 is the one kept in channel 0's state.
  EXPECT_EQ(table.leaseOf(1), &table.state(0).VoieSerie);
  EXPECT_TRUE(table.holdsPort(1));
  EXPECT_FALSE(table.holdsPort(2));
}

TEST_F(Channels, EachChannelWaitsForTheDelaysOfTheChannelsBeforeItOnItsPort) {
  Tappareil& a = device(1, 300);
  Tappareil& b = device(2, 500);
  Tappareil& c = device(1, 200);
  Tappareil& d = device(1, 100);
  std::vector<Tappareil*> voies{&a, &b, &c, &d};
  table.setDevices(voies);
  EXPECT_EQ(table.delayBefore(0), 0);
  EXPECT_EQ(table.delayBefore(1), 0) << "alone on COM2";
  // c waits for a (300 ms); d waits for a and c (300 + 200 = 500 ms); b is alone on COM2 and waits
  // for nothing.
  EXPECT_EQ(table.delayBefore(2), 300);
  EXPECT_EQ(table.delayBefore(3), 500);
  // COM1 totals 300 + 200 + 100 = 600 ms, more than COM2's 500 ms.
  EXPECT_EQ(table.slowestPort().com, 1) << "600 ms on COM1, 500 on COM2";
  EXPECT_EQ(table.slowestPort().delayMs, 600);
}

// The ports are asked side by side: the port whose channels' delays add up
// to the most sets the shortest period; a vendor meter is a port of its own,
// named by its channel.
struct SlowestCase {
  const char* name;
  // In these pairs, COM 0 marks a vendor meter.
  std::vector<std::pair<int, int>> devices;  // (COM, Delai); COM 0: a vendor meter
  int com;
  int delayMs;
  const char* shown;  // portName
};

class SlowestPort : public ::testing::TestWithParam<SlowestCase> {};

TEST_P(SlowestPort, IsThePortWhoseDelaysAddUpToTheMost) {
  std::vector<std::unique_ptr<Tappareil>> owned;
  std::vector<Tappareil*> devices;
  for (const auto& [com, delai] : GetParam().devices) {
    owned.push_back(std::make_unique<Tappareil>());
    // A vendor meter is given COM 5 and flagged with isOrigalys. The AVendorMeterIsNotOnAPort case
    // then shows that a real COM5 device's 300 ms is not added to the meter's 800 ms.
    owned.back()->ComNumber = static_cast<std::uint16_t>(com == 0 ? 5 : com);
    owned.back()->isOrigalys = com == 0;
    owned.back()->Delai = delai;
    devices.push_back(owned.back().get());
  }
  const PortDelay lent = slowestPort(devices);
  EXPECT_EQ(lent.com, GetParam().com);
  EXPECT_EQ(lent.delayMs, GetParam().delayMs);
  EXPECT_EQ(portName(lent), GetParam().shown);
}

// No devices give COM 0, no delay and an empty name. A tie is won by the first port listed, and a
// vendor meter is reported as COM 0, named by its 1-based channel.
const SlowestCase kSlowest[] = {
    {"None", {}, 0, 0, ""},
    {"NinePortsOfOneSecond", {{1, 1000}, {2, 1000}, {3, 1000}, {4, 1000}, {5, 1000}, {6, 1000}, {7, 1000}, {8, 1000}, {9, 1000}}, 1, 1000, "COM1"},
    {"ASharedPortAddsUp", {{1, 700}, {2, 900}, {1, 400}}, 1, 1100, "COM1"},
    {"TheSlowerOfTwo", {{3, 1500}, {7, 700}}, 3, 1500, "COM3"},
    {"NoDelaysTheFirstPort", {{4, 0}, {2, 0}}, 4, 0, "COM4"},
    {"AVendorMeterIsNotOnAPort", {{0, 800}, {5, 300}, {0, 200}}, 0, 800, "voie 1 (USB)"},
    {"AVendorMeterOnALaterChannel", {{5, 300}, {2, 100}, {0, 900}}, 0, 900, "voie 3 (USB)"},
    {"AVendorMeterSlowerThanNone", {{0, 0}}, 0, 0, "voie 1 (USB)"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SlowestPort, ::testing::ValuesIn(kSlowest),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq::testing
