// Ports shared by several channels, on virtual time: each port waits its own
// time before asking its next channel, whatever the other ports wait at the
// same moment, and a wait that outlives its cycle (a new tick, a rebind, the
// channels given back) asks nothing.
#include "EngineBench.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

// A request as the instrument saw it: what and when (virtual ms).
struct Asked {
  ByteString request;
  std::uint64_t at;
};

// The instrument on `port` answers each known request with its value after
// that request's own delay, and notes every request it gets.
void answerEach(ScriptedPort& port, std::map<ByteString, std::pair<ByteString, std::uint64_t>> replies,
                std::vector<Asked>& asked, VirtualLoop& loop) {
  port.answerAfter(0, [&port, replies = std::move(replies), &asked, &loop](const ByteString& request) {
    const auto it = replies.find(request);
    if (it == replies.end()) return ByteString();
    asked.push_back({request, loop.nowMs()});
    port.sendLater(it->second.second, it->second.first);
    return ByteString();
  });
}

// A pH meter whose request is `demande` and whose `Delai` is `delai` ms.
Tappareil& meter(EngineBench& bench, int com, const char* demande, int delai) {
  Tappareil& a = bench.pHMeter(com);
  a.Demande = demande;
  a.Delai = static_cast<std::uint16_t>(delai);
  return a;
}

// One port shared by two channels: when its first channel's reply comes
// (ms after the cycle's start) and that channel's `Delai`.
struct SharedPort {
  std::uint64_t firstReplyMs;
  int firstDelai;
};

struct SideBySideWaitCase {
  const char* name;
  SharedPort com1;
  SharedPort com2;
};
void PrintTo(const SideBySideWaitCase& c, std::ostream* os) { *os << c.name; }

class SideBySideWaits : public ::testing::TestWithParam<SideBySideWaitCase> {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

constexpr std::uint64_t kSecondReplyMs = 40;

// The wait before a port's second channel: the first channel's delay in
// whole steps of 55 ms, and at least until the line has been quiet for two
// byte times after the reply before it (9600 baud, 10 bits a byte: 2.1 ms,
// 3 in whole ms).
constexpr std::uint64_t kQuietLineMs = 3;
std::uint64_t waitOf(int delai) { return std::max(static_cast<std::uint64_t>(delai / 55 * 55), kQuietLineMs); }

// Channels 0 and 2 on COM1, 1 and 3 on COM2; each port's second channel is
// asked at its own wait's end after its first channel's reply, even while
// the other port waits too, and every value lands in its own channel.
TEST_P(SideBySideWaits, EachPortAsksItsSecondChannelAtTheEndOfItsOwnWait) {
  const SideBySideWaitCase& c = GetParam();
  Tappareil& a1 = meter(bench, 1, "A\r", c.com1.firstDelai);
  Tappareil& b1 = meter(bench, 2, "C\r", c.com2.firstDelai);
  Tappareil& a2 = meter(bench, 1, "B\r", 100);
  Tappareil& b2 = meter(bench, 2, "D\r", 100);
  std::vector<Asked> com1;
  std::vector<Asked> com2;
  answerEach(bench.ports.port(1), {{"A\r", {"1.10\r", c.com1.firstReplyMs}}, {"B\r", {"2.20\r", kSecondReplyMs}}}, com1,
             bench.loop);
  answerEach(bench.ports.port(2), {{"C\r", {"3.30\r", c.com2.firstReplyMs}}, {"D\r", {"4.40\r", kSecondReplyMs}}}, com2,
             bench.loop);
  bench.bind({&a1, &b1, &a2, &b2});
  const std::uint64_t period = static_cast<std::uint64_t>(bench.engine->pollingTimer().interval());

  ASSERT_TRUE(bench.loop.runUntil([&] { return com1.size() >= 4 && com2.size() >= 4; }, 5 * period));
  for (std::size_t cycle = 0; cycle < 2; ++cycle) {
    const Asked& first1 = com1[2 * cycle];
    const Asked& first2 = com2[2 * cycle];
    ASSERT_EQ(first1.request, "A\r");
    ASSERT_EQ(first2.request, "C\r");
    ASSERT_EQ(com1[2 * cycle + 1].request, "B\r");
    ASSERT_EQ(com2[2 * cycle + 1].request, "D\r");
    EXPECT_EQ(first2.at, first1.at) << "the ports are asked side by side, cycle " << cycle;
    EXPECT_EQ(com1[2 * cycle + 1].at - first1.at, c.com1.firstReplyMs + waitOf(c.com1.firstDelai))
        << "COM1's second channel, cycle " << cycle;
    EXPECT_EQ(com2[2 * cycle + 1].at - first2.at, c.com2.firstReplyMs + waitOf(c.com2.firstDelai))
        << "COM2's second channel, cycle " << cycle;
  }
  bench.loop.runFor(kSecondReplyMs);
  EXPECT_DOUBLE_EQ(bench.of(a1).ValeurCourante, 1.10);
  EXPECT_DOUBLE_EQ(bench.of(a2).ValeurCourante, 2.20);
  EXPECT_DOUBLE_EQ(bench.of(b1).ValeurCourante, 3.30);
  EXPECT_DOUBLE_EQ(bench.of(b2).ValeurCourante, 4.40);
  EXPECT_EQ(bench.of(a2).replyCompletedAt, com1[3].at + kSecondReplyMs);
  EXPECT_EQ(bench.of(b2).replyCompletedAt, com2[3].at + kSecondReplyMs);
  EXPECT_EQ(bench.view.noReply, "") << "every cycle ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideBySideWaits,
    ::testing::Values(
        // COM1 begins a short wait; COM2's reply comes during it and begins a long one.
        SideBySideWaitCase{"ShortWaitThenLongWait", {50, 110}, {100, 550}},
        SideBySideWaitCase{"LongWaitOnTheFirstChannelPort", {100, 550}, {50, 110}},
        // COM2's wait begins during COM1's and ends after it.
        SideBySideWaitCase{"WaitsOverlapping", {50, 330}, {300, 220}},
        // 120 ms waits two steps of 55; under one step the next channel is asked at once.
        SideBySideWaitCase{"DelaysInWholeSteps", {50, 120}, {80, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// What comes while COM1 waits to ask its second channel.
enum class During { Nothing, Rebind, Release };

struct StaleWaitCase {
  const char* name;
  During action;                         // done 800 ms into the cycle
  std::optional<std::uint64_t> nextAsk;  // when the first channel is asked again (ms after the cycle's start)
};
void PrintTo(const StaleWaitCase& c, std::ostream* os) { *os << c.name; }

class StaleWait : public ::testing::TestWithParam<StaleWaitCase> {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

// The first channel answers 600 ms after its request and its Delai is 550:
// the second channel's wait would end 1150 ms into the cycle, after the next
// tick (the period is 1 s).
TEST_P(StaleWait, AWaitOutlivedByItsCycleAsksNothing) {
  const StaleWaitCase& c = GetParam();
  Tappareil& a1 = meter(bench, 1, "A\r", 550);
  Tappareil& a2 = meter(bench, 1, "B\r", 100);
  std::vector<Asked> asked;
  answerEach(bench.ports.port(1), {{"A\r", {"1.10\r", 600}}, {"B\r", {"2.20\r", kSecondReplyMs}}}, asked, bench.loop);
  bench.bind({&a1, &a2});
  ASSERT_EQ(bench.engine->pollingTimer().interval(), 1000);
  ASSERT_TRUE(bench.loop.runUntil([&] { return !asked.empty(); }, 2000));
  const std::uint64_t start = asked[0].at;

  bench.loop.runFor(800);
  ASSERT_DOUBLE_EQ(bench.of(a1).ValeurCourante, 1.10) << "the first channel answered: the second one's wait is on";
  if (c.action == During::Rebind) bench.engine->prepare();
  if (c.action == During::Release) bench.engine->releaseChannels();
  bench.loop.runFor(3000);

  for (const Asked& a : asked) EXPECT_EQ(a.request, "A\r") << "asked at " << a.at - start << " ms";
  if (c.nextAsk) {
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[1].at - start, *c.nextAsk);
  } else {
    EXPECT_EQ(asked.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleWait,
                         ::testing::Values(StaleWaitCase{"NextTickStartsANewCycle", During::Nothing, 1000},
                                           StaleWaitCase{"ChannelsBoundAgain", During::Rebind, 1800},
                                           StaleWaitCase{"ChannelsGivenBack", During::Release, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq::testing
