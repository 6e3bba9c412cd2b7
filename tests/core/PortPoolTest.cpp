// The pool of serial ports and the leases on it: who holds a port, whose line
// settings and data handler are in force, when the port closes, the trace
// switch, and port failures as values.
#include "ScriptedPort.h"
#include "VirtualTime.h"
#include "platform/PortPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace acq::testing {
namespace {

LineSettings line(std::int32_t baud, bool xonXoff = false) { return {baud, 8, 1, Parity::None, false, xonXoff}; }

class Pool : public ::testing::Test {
 protected:
  // The handler that records which holder heard the data.
  SerialPort::DataAvailable heardBy(const std::string& who) {
    return [this, who](std::size_t) { heard.push_back(who); };
  }

  VirtualLoop loop;
  ScriptedPortSystem ports{loop, {1, 2}};
  PortPool pool{ports, 2};
  std::vector<std::string> heard;
};

TEST_F(Pool, ALeaseSetsTheLineAndTheHandlerAndOpensThePort) {
  PortLease a = pool.lease(1, line(4800, true), heardBy("a"));
  ASSERT_TRUE(a) << a.outcome().message;
  EXPECT_EQ(a.comNumber(), 1);
  ScriptedPort& port = ports.port(1);
  EXPECT_TRUE(port.isOpen());
  EXPECT_EQ(port.baud(), 4800);
  EXPECT_TRUE(port.xonXoff());
  EXPECT_TRUE(port.tracing) << "the switch starts on";
  EXPECT_EQ(port.traceName, "rs232-1-c.trc");
  port.deliver("x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  a.release();
  EXPECT_FALSE(a);
  EXPECT_FALSE(port.isOpen()) << "nobody holds the port";
  EXPECT_FALSE(port.tracing) << "written out at the close";
  EXPECT_FALSE(port.onTriggerAvail());
}

// Which holder hears the port and which speed is set after each step, the
// leases ending in the order given.
struct NestingCase {
  const char* name;
  std::vector<int> releaseOrder;       // indices of the leases a, b, c
  std::vector<std::string> hearers;    // who hears after each release ("" none)
  std::vector<std::int32_t> bauds;     // the speed after each release
  std::vector<bool> open;              // whether the port is open after each release
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class Nesting : public Pool, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(Nesting, TheLeaseBeforeGetsItsHandlerAndLineBack) {
  const NestingCase& c = GetParam();
  std::vector<PortLease> leases;
  leases.push_back(pool.lease(1, line(1200), heardBy("a")));
  leases.push_back(pool.lease(1, line(2400), heardBy("b")));
  leases.push_back(pool.lease(1, line(9600), heardBy("c")));
  ScriptedPort& port = ports.port(1);
  EXPECT_EQ(port.baud(), 9600);
  EXPECT_EQ(port.opens, 1) << "opened once for all";
  for (std::size_t step = 0; step < c.releaseOrder.size(); ++step) {
    SCOPED_TRACE(step);
    leases[static_cast<std::size_t>(c.releaseOrder[step])].release();
    heard.clear();
    port.deliver("x");
    EXPECT_EQ(heard, c.hearers[step].empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hearers[step]});
    EXPECT_EQ(port.baud(), c.bauds[step]);
    EXPECT_EQ(port.isOpen(), c.open[step]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Nesting,
    ::testing::Values(NestingCase{"last_in_first_out", {2, 1, 0}, {"b", "a", ""}, {2400, 1200, 1200}, {true, true, false}},
                      NestingCase{"first_out_keeps_the_top", {0, 2, 1}, {"c", "b", ""}, {9600, 2400, 2400}, {true, true, false}},
                      NestingCase{"middle_out_keeps_the_top", {1, 2, 0}, {"c", "a", ""}, {9600, 1200, 1200}, {true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pool, APortThatDoesNotOpenGivesAnEmptyLeaseAndLeavesTheHolderBefore) {
  PortLease a = pool.lease(2, line(1200), heardBy("a"));
  ASSERT_TRUE(a);
  ports.port(2).close();  // the device went away
  ports.port(2).failOpen = true;
  PortLease b = pool.lease(2, line(9600), heardBy("b"));
  EXPECT_FALSE(b);
  EXPECT_EQ(b.outcome().message, "COM2 ne peut pas être ouvert");
  EXPECT_EQ(ports.port(2).baud(), 1200) << "the holder before keeps its line";
  ports.port(2).failOpen = false;
  ports.port(2).open();
  ports.port(2).deliver("x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

// Outside COM1..COM50, and a port that does not exist.
TEST_F(Pool, NoPortNoLease) {
  for (int n : {0, -1, 51}) {
    const PortLease l = pool.lease(n, line(9600), {});
    EXPECT_FALSE(l) << n;
    EXPECT_FALSE(l.outcome()) << n;
    EXPECT_EQ(l.comNumber(), 0);
  }
  EXPECT_FALSE(pool.exists(3));
  EXPECT_TRUE(pool.exists(2));
}

TEST_F(Pool, PortFailuresAreValues) {
  PortLease none;
  EXPECT_FALSE(none.send("M\r"));
  EXPECT_FALSE(none.flushInput());
  EXPECT_FALSE(none.charReady());
  PortLease a = pool.lease(1, line(9600), {});
  ASSERT_TRUE(a.send("M\r"));
  EXPECT_EQ(ports.port(1).sent, (std::vector<ByteString>{"M\r"}));
  ports.port(1).close();  // unplugged: the adapter raises, the lease says so
  const Outcome sent = a.send("M\r");
  EXPECT_FALSE(sent);
  EXPECT_EQ(sent.message, "port fermé");
}

TEST_F(Pool, TheTraceSwitchAppliesToOpenPortsAndATracedLeaseKeepsItsTrace) {
  PortLease a = pool.lease(1, line(9600), {});
  // Every lease on the port says whether the port keeps its trace now.
  const auto leaseSaysWhatThePortDoes = [&](const PortLease& lease) {
    EXPECT_EQ(lease.tracing(), ports.port(1).tracing);
  };
  leaseSaysWhatThePortDoes(a);
  pool.setTrace(false);
  EXPECT_FALSE(ports.port(1).tracing);
  EXPECT_FALSE(ports.port(2).tracing) << "a closed port is left alone";
  leaseSaysWhatThePortDoes(a);
  {
    PortLease test = pool.lease(1, line(9600), {}, LeaseTrace::on);
    EXPECT_TRUE(ports.port(1).tracing);
    pool.setTrace(false);
    EXPECT_TRUE(ports.port(1).tracing) << "the traced lease is in force";
    leaseSaysWhatThePortDoes(test);
    leaseSaysWhatThePortDoes(a);
  }
  EXPECT_FALSE(ports.port(1).tracing) << "back to the switch";
  leaseSaysWhatThePortDoes(a);
  pool.setTrace(true);
  EXPECT_TRUE(ports.port(1).tracing);
  leaseSaysWhatThePortDoes(a);
  PortLease off = pool.lease(1, line(9600), {}, LeaseTrace::off);
  EXPECT_FALSE(ports.port(1).tracing);
  leaseSaysWhatThePortDoes(a);
  EXPECT_FALSE(PortLease{}.tracing()) << "an empty lease traces nothing";
}

TEST_F(Pool, AMovedLeaseHoldsThePortOnce) {
  PortLease a = pool.lease(1, line(9600), heardBy("a"));
  PortLease b = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  PortLease c = pool.lease(2, line(9600), {});
  c = std::move(b);  // COM2 is given back, COM1 moves on
  EXPECT_FALSE(ports.port(2).isOpen());
  EXPECT_TRUE(ports.port(1).isOpen());
  ports.port(1).deliver("x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  c.release();
  EXPECT_FALSE(ports.port(1).isOpen());
}

TEST_F(Pool, ANestedLeaseTakesTheDataAwayWithTheSameLine) {
  PortLease reception = pool.lease(1, line(4800), heardBy("reception"));
  PortLease burette = pool.lease(1, line(1200), {});
  {
    PortLease echange = burette.nest({});
    EXPECT_EQ(ports.port(1).baud(), 1200);
    ports.port(1).deliver("x");
    EXPECT_TRUE(heard.empty());
  }
  burette.release();
  ports.port(1).deliver("x");
  EXPECT_EQ(heard, (std::vector<std::string>{"reception"}));
  EXPECT_EQ(ports.port(1).baud(), 4800);
}

}  // namespace
}  // namespace acq::testing
