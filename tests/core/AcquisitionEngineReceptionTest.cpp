// Reception on virtual time: the byte filter, channels sharing one request,
// an instrument that sends on its own, replies lost while a dialog is open,
// replies out of turn, out-of-range values, the master device and the WTW
// 3310 replay.
#include "EngineBench.h"
#include "instruments/ErrorWords.h"
#include "instruments/ReplyScan.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace acq::testing {
namespace {

class Reception : public ::testing::Test {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

// Of the bytes 0 to 31, only tab, LF, CR, XON (0x11) and XOFF (0x13) reach ChaineLue. 'A', 0x7F
// and 0xE9 are all kept, so bytes from 0x20 up pass unchanged. NbreLignes 5 keeps the reply
// incomplete, so the buffer is still there to inspect.
TEST_F(Reception, OnlyPrintableBytesAndTabLfCrXonXoffReachTheBuffer) {
  Tappareil& pH = bench.pHMeter(1);
  pH.NbreLignes = 5;  // never complete here
  bench.bind({&pH});
  ByteString all;
  for (int b = 0; b < 32; ++b) all += static_cast<char>(b);
  all += "A\x7F\xE9";
  bench.ports.port(1).deliver(all);
  EXPECT_EQ(bench.of(pH).ChaineLue, ByteString("\t\n\r\x11\x13" "A\x7F\xE9"));
}

// Both channels use port 1 with the same request, so each cycle writes a single "M\r" and both
// values come from that one reply. The pH channel takes the first number (7.02) and NumeroOrdre 2
// the second (25.1). In 3.5 s three cycles give three requests, and polling ends back on channel
// 0.
TEST_F(Reception, TwoChannelsOnOnePortWithOneRequestReadOneReply) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(1);
  t.NumeroOrdre = 2;  // the second number of the same line
  bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("7.02 25.1\r"); });
  bench.bind({&pH, &t});
  bench.loop.runFor(3500);

  EXPECT_EQ(bench.ports.port(1).sent, (std::vector<ByteString>{"M\r", "M\r", "M\r"}));
  EXPECT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 7.02);
  EXPECT_DOUBLE_EQ(bench.of(t).ValeurCourante, 25.1);
  EXPECT_EQ(bench.view.labels[0].text, "pH=7.02 ");
  EXPECT_EQ(bench.view.labels[1].text, "T=25.1 °C");
  EXPECT_EQ(bench.engine->polledChannel(), 0);
}

// Channels a and c share port 1, but b on port 2 sits between them, so their requests are not
// merged. In 1.5 s port 1 gets two requests, one for a and one for c, and port 2 gets one. Channel
// c reads 7.02 from the reply to its own request.
TEST_F(Reception, SameRequestOnANonAdjacentChannelIsPolledInItsOwnTurn) {
  Tappareil& a = bench.pHMeter(1);
  Tappareil& b = bench.thermometer(2);
  Tappareil& c = bench.thermometer(1);
  bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("7.02 25.1\r"); });
  bench.ports.port(2).answerAfter(50, [](const ByteString&) { return ByteString("30.5\r"); });
  bench.bind({&a, &b, &c});
  bench.loop.runFor(1500);
  EXPECT_EQ(bench.ports.port(1).sent.size(), 2u);
  EXPECT_EQ(bench.ports.port(2).sent.size(), 1u);
  EXPECT_DOUBLE_EQ(bench.of(b).ValeurCourante, 30.5);
  EXPECT_DOUBLE_EQ(bench.of(c).ValeurCourante, 7.02);
}

// Unpolled instrument whose printout alternates "T 25.1" and "pH 7.xx" lines, after a stray line
// tail at 10 ms. Checked every virtual millisecond, the buffer never holds more than two line
// ends, so older lines are dropped as new ones arrive. DebutNombre 4 points just past the "pH "
// prefix to the number.
TEST_F(Reception, InstrumentSendingTwoLinesKeepsOnlyItsLastTwoLines) {
  Tappareil& pH = bench.pHMeter(1);
  pH.EnvoiDirect = true;
  pH.Demande = "pH";  // the marker of the measurement line
  pH.DebutNombre = 4;
  pH.NbreLignes = 2;
  ScriptedPort& port = bench.ports.port(1);
  port.sendLater(10, "0.3\r\n");  // the end of a line caught in the middle
  for (int k = 0; k < 40; ++k) {
    char line[32];
    if (k % 2 == 0)
      std::snprintf(line, sizeof line, "T 25.1\r\n");
    else
      std::snprintf(line, sizeof line, "pH %.2f\r\n", 7.0 + 0.01 * (k / 2));
    // Line k goes out at 100 + 150k ms and odd k carry pH. The last one, k = 39 at 5.95 s, reads
    // 7.0 + 0.01 * 19 = 7.19.
    port.sendLater(100 + 150 * static_cast<std::uint64_t>(k), line, 3);
  }
  bench.bind({&pH});
  for (int ms = 0; ms < 7000; ++ms) {
    bench.loop.runFor(1);
    ASSERT_LE(NombreRetours(bench.of(pH).ChaineLue), 2) << "at " << ms << " ms: " << bench.of(pH).ChaineLue;
  }
  EXPECT_NEAR(bench.of(pH).ValeurCourante, 7.19, 1e-9);
  // With EnvoiDirect set, nothing is written to the port.
  EXPECT_TRUE(port.sent.empty());
}

// Replies count up from 7. The first (7.00, due at 1.05 s) is read. The second is requested at 2 s
// and due at 2.05 s, but suspend() at 2.01 s drops the engine to eaNone. That reply is neither
// stored nor parsed, and no request goes out for 2 s. After resume() the next request takes the
// counter's third value, so 9 is shown; the 8 was lost.
TEST_F(Reception, ReplyArrivingWhileADialogIsOpenIsLost) {
  Tappareil& pH = bench.pHMeter(1);
  auto n = std::make_shared<int>(7);
  bench.ports.port(1).answerAfter(50, [n](const ByteString&) { return std::to_string((*n)++) + ".00\r"; });
  bench.bind({&pH});
  bench.loop.runFor(1100);
  ASSERT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 7);

  bench.loop.runFor(910);  // the request of 2 s is out, its reply comes at 2.05 s
  bench.engine->suspend();
  EXPECT_EQ(bench.engine->state(), eaNone);
  bench.loop.runFor(2000);
  EXPECT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 7);
  EXPECT_TRUE(bench.of(pH).ChaineLue.empty());
  EXPECT_EQ(bench.ports.port(1).sent.size(), 2u) << "no tick while the dialog is open";

  bench.engine->resume();
  EXPECT_EQ(bench.engine->state(), eaAttente);
  bench.loop.runFor(1100);
  EXPECT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 9);
}

TEST_F(Reception, ReplyOfAnotherChannelNeverCutsTheAwaitedReplyShort) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(2);
  t.EnvoiDirect = true;
  t.Demande.clear();
  ScriptedPort& port1 = bench.ports.port(1);
  port1.answerAfter(0, [&](const ByteString&) {
    port1.sendLater(100, "7.");  // the reply comes in two parts,
    port1.sendLater(300, "25\r");
    return ByteString();
  });
  bench.ports.port(2).sendLater(1200, "20.5\r\n");  // and the thermometer speaks in between
  bench.bind({&pH, &t});

  bench.loop.runFor(1250);
  EXPECT_DOUBLE_EQ(bench.of(t).ValeurCourante, 20.5);
  EXPECT_TRUE(std::isnan(bench.of(pH).ValeurCourante)) << "the half reply \"7.\" was not read";
  bench.loop.runFor(100);
  EXPECT_DOUBLE_EQ(bench.of(pH).ValeurCourante, 7.25);
}

// One out-of-range scenario. The answers are fed to the view's dialogs in order, and questions is
// how many dialogs must appear. The other fields are the expected FiltrageDepassement, the
// expected ValMaxi, and whether the last reading ends as NaN.
struct RangeCase {
  const char* name;
  std::vector<bool> answers;
  std::size_t questions;
  bool filtrage;
  double valMaxi;
  bool lastIsNaN;
};

// Makes gtest print a parameter by its case name.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class OutOfRange : public Reception, public ::testing::WithParamInterface<RangeCase> {};

// The pH channel, whose range tops out at 14, reads 15.2 and then 15.3: two readings in 2.1 s. The
// first reading raises "valeur correcte ?" in every case. A No is followed by "Ne plus poser la
// question ?".
TEST_P(OutOfRange, QuestionsAndTheirAnswers) {
  const RangeCase& c = GetParam();
  Tappareil& pH = bench.pHMeter(1);
  auto k = std::make_shared<int>(0);
  bench.ports.port(1).answerAfter(50, [k](const ByteString&) { return (*k)++ == 0 ? "15.2\r" : "15.3\r"; });
  bench.view.answers.assign(c.answers.begin(), c.answers.end());
  bench.bind({&pH});
  bench.loop.runFor(2100);  // two readings

  ASSERT_EQ(bench.view.questions.size(), c.questions);
  EXPECT_EQ(bench.view.questions[0], "pH=15.2  valeur correcte ?");
  if (c.questions > 1) {
    EXPECT_EQ(bench.view.questions[1], "Ne plus poser la question ?");
  }
  EXPECT_EQ(pH.FiltrageDepassement, c.filtrage);
  EXPECT_DOUBLE_EQ(pH.ValMaxi, c.valMaxi);
  // The store's axis maximum for channel 0 follows ValMaxi.
  EXPECT_DOUBLE_EQ(bench.store->mondeY[0].maxi, c.valMaxi);
  EXPECT_EQ(std::isnan(bench.of(pH).ValeurCourante), c.lastIsNaN);
}

// YesWidensTheRange: Yes moves ValMaxi to 15.2 + 14/10 = 16.6, so 15.3 asks nothing. NoThenYes: No
// rejects 15.2, and Yes to the second question sets FiltrageDepassement, so 15.3 is dropped
// without asking. NoThenNo: each reading asks both questions, four in all, and the last reading
// ends as NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRange,
    ::testing::Values(RangeCase{"YesWidensTheRange", {true}, 1, false, 15.2 + 1.4, false},
                      RangeCase{"NoThenYesStopsAsking", {false, true}, 2, true, 14, true},
                      RangeCase{"NoThenNoKeepsAsking", {false, false, false, false}, 4, false, 14, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The starting range, the reading that is confirmed with Yes, and the range expected after it.
struct WideningCase {
  const char* name;
  double mini, maxi, lecture;
  double newMini, newMaxi;
};

void PrintTo(const WideningCase& c, std::ostream* os) { *os << c.name; }

class RangeWidening : public Reception, public ::testing::WithParamInterface<WideningCase> {};

// A confirmed reading outside [mini, maxi] moves the crossed bound a tenth of the range beyond the
// reading. The reading itself stays the current value.
TEST_P(RangeWidening, ConfirmedValueMovesTheBoundByATenthOfTheRange) {
  const WideningCase& c = GetParam();
  Tappareil& pH = bench.pHMeter(1);
  pH.ValMini = c.mini;
  pH.ValMaxi = c.maxi;
  char reply[32];
  std::snprintf(reply, sizeof reply, "%g\r", c.lecture);
  bench.ports.port(1).answerAfter(50, [reply](const ByteString&) { return ByteString(reply); });
  bench.bind({&pH});
  bench.loop.runFor(1100);
  ASSERT_EQ(bench.view.questions.size(), 1u);
  EXPECT_NEAR(pH.ValMini, c.newMini, 1e-12);
  EXPECT_NEAR(pH.ValMaxi, c.newMaxi, 1e-12);
  EXPECT_DOUBLE_EQ(bench.of(pH).ValeurCourante, c.lecture);
}

// BelowNegative: range 14, so -1 - 1.4 = -2.4. BelowStaysPositive: range 9, so 2 - 0.9 = 1.1.
// BelowStopsAtZero: 0.5 - 0.9 = -0.4 would cross zero, so the bound stops at 0. Above: 20 + 1.4 =
// 21.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeWidening,
    ::testing::Values(WideningCase{"BelowNegative", 0, 14, -1, -2.4, 14},
                      WideningCase{"BelowStaysPositive", 5, 14, 2, 1.1, 14},
                      WideningCase{"BelowStopsAtZero", 5, 14, 0.5, 0, 14},
                      WideningCase{"Above", 0, 14, 20, 0, 21.4}),
    [](const auto& info) { return std::string(info.param.name); });

// Replies that give no value, each between two good ones in a time scan:
// no point is taken from them, no question is asked about them, the axis
// stays, and the label shows no value (or the instrument's error text).
struct NoValueCase {
  const char* name;
  const char* reply;
  // The full label text expected while the bad reply is the latest one.
  const char* label;
};

void PrintTo(const NoValueCase& c, std::ostream* os) { *os << c.name; }

class NoValueReply : public Reception, public ::testing::WithParamInterface<NoValueCase> {};

// Recording starts once 7.01 is in. The first wait ends after the first bad reply has been
// requested and a label is shown. One cycle later, the label and replyGaveValue() reflect the bad
// reply. The second wait lets all three bad replies pass before the final checks.
TEST_P(NoValueReply, TakesNoPointAndAsksNothing) {
  const NoValueCase& c = GetParam();
  Tappareil& pH = bench.pHMeter(1);
  // Either word marks an error reply. The ErrorWord case's "Err 3" then appears in the label in
  // place of "?".
  pH.MotsErreur = ErrorWords::fromText("ERR|Err");
  auto k = std::make_shared<int>(0);
  const ByteString mauvaise = c.reply;
  // 7.01, then the reply without a value for three cycles, then 7.05.
  bench.ports.port(1).answerAfter(50, [k, mauvaise](const ByteString&) {
    const int n = (*k)++;
    return n < 2 ? ByteString("7.01\r") : n < 5 ? mauvaise : ByteString("7.05\r");
  });
  bench.bind({&pH});
  bench.loop.runFor(1100);
  bench.engine->start();
  ASSERT_TRUE(bench.loop.runUntil([&] { return *k >= 3 && !bench.view.labels[0].text.empty(); }, 3000));
  bench.loop.runFor(1100);
  EXPECT_EQ(bench.view.labels[0].text, c.label);
  EXPECT_FALSE(bench.of(pH).replyGaveValue());
  ASSERT_TRUE(bench.loop.runUntil([&] { return *k >= 7; }, 6000));
  bench.loop.runFor(1100);
  EXPECT_TRUE(bench.view.questions.empty());
  EXPECT_DOUBLE_EQ(pH.ValMaxi, 14);
  ASSERT_GE(bench.store->NbrePoints, 2);
  for (int p = 0; p < bench.store->NbrePoints; ++p) {
    const double v = bench.store->mondeY[0].valeur[static_cast<std::size_t>(p)];
    EXPECT_TRUE(v == 7.01 || v == 7.05) << "point " << p << ": " << v;
  }
}

// 1E400 is beyond the range of a double and inf is not finite, so both end like a reply with no
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoValueReply,
    ::testing::Values(NoValueCase{"NoNumber", "----\r", "pH=?"},
                      NoValueCase{"Empty", "\r", "pH=?"},
                      NoValueCase{"ErrorWord", "Err 3\r", "pH=Err 3"},
                      NoValueCase{"Overflow", "1E400\r", "pH=?"},
                      NoValueCase{"NotFinite", "inf\r", "pH=?"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pH meter that answers "1.NN\r\n" one byte every 300 ms (a reply takes
// longer than the 1 s period) and does not hear a request while it talks.
// The next request cuts the reply: its rest is not read as a value, and the
// channel shows no value for those cycles rather than a wrong one.
TEST_F(Reception, RestOfAReplyCutByTheNextRequestIsNoValue) {
  Tappareil& pH = bench.pHMeter(1);
  ScriptedPort& port = bench.ports.port(1);
  auto finParole = std::make_shared<std::uint64_t>(0);
  auto n = std::make_shared<int>(0);
  VirtualLoop& loop = bench.loop;
  // Each heard request starts a reply from "1.10" to "1.89" (10 + n % 80), sent one byte per 300
  // ms: six bytes over 1.8 s. finParole is when the last byte is due. Requests that arrive before
  // it get no reply, as if the device were still talking.
  port.answerAfter(0, [&port, &loop, finParole, n](const ByteString&) {
    if (loop.nowMs() < *finParole) return ByteString();
    char reply[16];
    std::snprintf(reply, sizeof reply, "1.%02d\r\n", 10 + (*n)++ % 80);
    const ByteString bytes(reply);
    for (std::size_t b = 0; b < bytes.size(); ++b) port.sendLater(300 * (b + 1), bytes.substr(b, 1));
    *finParole = loop.nowMs() + 300 * bytes.size();
    return ByteString();
  });
  std::vector<double> vues;
  bool pasDeReponse = false;
  bench.bind({&pH});
  bench.engine->start();
  for (int t = 0; t < 120; ++t) {
    bench.loop.runFor(100);
    const double v = bench.of(pH).ValeurCourante;
    if (!std::isnan(v)) vues.push_back(v);
    // At least one cycle must show the no-reply text, for the cycles whose reply was cut.
    pasDeReponse = pasDeReponse || bench.view.noReply == "Pas de réponse";
  }
  // Every value shown and every point stored stays in [1.1, 2). A leftover fragment read as a
  // number, such as the two digits after the point, would fall outside that.
  for (double v : vues) EXPECT_TRUE(v >= 1.1 && v < 2) << v;
  for (int p = 0; p < bench.store->NbrePoints; ++p) {
    const double v = bench.store->mondeY[0].valeur[static_cast<std::size_t>(p)];
    EXPECT_TRUE(v >= 1.1 && v < 2) << "point " << p << ": " << v;
  }
  EXPECT_TRUE(pasDeReponse);
  EXPECT_TRUE(bench.view.questions.empty());
}

// Replies rise by 0.1 from 15.2, and the first one raises the question. While it stays open for
// 2.5 s no further question is asked. Once Yes moves ValMaxi to 15.2 + 1.4 = 16.6, the following
// readings fall within range.
TEST_F(Reception, OutOfRangeReadingsDuringTheQuestionAskNothingMore) {
  Tappareil& pH = bench.pHMeter(1);
  auto k = std::make_shared<int>(0);
  bench.ports.port(1).answerAfter(50, [k](const ByteString&) {
    char reply[16];
    std::snprintf(reply, sizeof reply, "%.1f\r", 15.2 + 0.1 * (*k)++);
    return ByteString(reply);
  });
  bench.view.thinkMs = 2500;  // the user takes 2.5 s to answer Yes; the ticks go on
  bench.bind({&pH});
  bench.loop.runFor(3700);
  ASSERT_EQ(bench.view.questions.size(), 1u);
  EXPECT_NEAR(pH.ValMaxi, 16.6, 1e-12);
  bench.loop.runFor(1000);
  EXPECT_EQ(bench.view.questions.size(), 1u) << "the next readings are within the new range";
  EXPECT_FALSE(std::isnan(bench.of(pH).ValeurCourante));
}

// Channel 0 is an unpolled pH meter used as master device with a time abscissa. Channel 1, a
// thermometer on port 2, is polled once for each master message.
class MasterDevice : public Reception {
 protected:
  // Channel 0 sends "7.0k" every 3 s from 0.5 s; channel 1 answers requests.
  void SetUp() override {
    maitre = &bench.pHMeter(1);
    maitre->EnvoiDirect = true;
    maitre->Demande.clear();
    autre = &bench.thermometer(2);
    // Messages come at 0.5 + 3k s. k = 0 sends 7.00, k = 3 (at 9.5 s) sends 15.00, which is over
    // the range top of 14, and the others send 7.01.
    bench.ports.port(1).sendEvery(500, 3000, 10, [](int k) {
      char line[16];
      std::snprintf(line, sizeof line, "%s\r\n", k == 3 ? "15.00" : (k == 0 ? "7.00" : "7.01"));
      return ByteString(line);
    });
    bench.ports.port(2).answerAfter(50, [](const ByteString&) { return ByteString("21.0\r"); });
    bench.store->AbscisseMaitre = amTemps;
    bench.engine->setMode({bench.engine->mode().ModeAcq, 2});
    bench.bind({maitre, autre}, maAppareilMaitre);
  }
  Tappareil* maitre = nullptr;
  Tappareil* autre = nullptr;
};

// In master mode the polling timer stays off. start() at 1 s makes the 0.5 s values the point at x
// = 0. The next 12 s bring messages at 3.5, 6.5, 9.5 and 12.5 s, so there are five points at x =
// 0, 3, 6, 9 and 12, counted from the first message. The 15.0 point is kept after the delayed Yes.
TEST_F(MasterDevice, EachMessageIsAPointAtItsArrivalTime) {
  EXPECT_FALSE(bench.engine->pollingTimer().enabled());
  bench.loop.runFor(1000);  // the first message at 0.5 s
  ASSERT_DOUBLE_EQ(bench.of(*maitre).ValeurCourante, 7.0);
  EXPECT_EQ(bench.ports.port(2).sent.size(), 1u) << "the message polls the other channel";
  bench.engine->start();
  ASSERT_EQ(bench.engine->state(), eaEnCours);
  ASSERT_EQ(bench.store->NbrePoints, 1);
  EXPECT_EQ(bench.store->mondeX.valeur[0], 0);

  bench.view.thinkMs = 2000;  // the out-of-range message of 9.5 s is confirmed at 11.5 s
  bench.loop.runFor(12000);
  ASSERT_EQ(bench.view.questions.size(), 1u);
  const SampleStore& store = *bench.store;
  ASSERT_EQ(store.NbrePoints, 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(store.mondeX.valeur[k], 3.0 * k) << k;
  EXPECT_DOUBLE_EQ(store.mondeY[0].valeur[3], 15.0);
  EXPECT_DOUBLE_EQ(store.mondeY[1].valeur[4], 21.0);
  EXPECT_EQ(bench.view.beeps, (std::vector<std::uint32_t>(4, 0x40)));
  EXPECT_FALSE(bench.engine->pollingTimer().enabled());
}

// The master is channel 1 on port 2 and the thermometer is channel 0 on port 1. The thermometer
// answers 2.95 s after each request, so its reply lands between the "7." and "25\r\n" halves of
// the next master message. Messages at 3.6, 6.6, 9.6 and 12.6 s each make a point, numbered from 1
// in index mode, and the one at 0.6 s makes none.
TEST_F(Reception, MasterOnALaterChannelKeepsItsMessagesWhileTheOthersAnswer) {
  Tappareil& autre = bench.thermometer(1);
  Tappareil& maitre = bench.pHMeter(2);
  maitre.EnvoiDirect = true;
  maitre.Demande.clear();
  // Each message takes 100 ms to arrive; the other channel's reply to the
  // previous message comes in the middle of it.
  ScriptedPort& port2 = bench.ports.port(2);
  for (int k = 0; k < 5; ++k) {
    port2.sendLater(500 + 3000 * static_cast<std::uint64_t>(k), "7.");
    port2.sendLater(600 + 3000 * static_cast<std::uint64_t>(k), "25\r\n");
  }
  bench.ports.port(1).answerAfter(2950, [](const ByteString&) { return ByteString("21.0\r"); });
  bench.store->AbscisseMaitre = amIndex;
  bench.bind({&autre, &maitre}, maAppareilMaitre);
  ASSERT_EQ(bench.store->voieMaitre, 1);
  bench.loop.runFor(1000);
  bench.engine->start();
  bench.loop.runFor(12000);

  // The first master message comes before the other channel has ever
  // answered: no point without a value for every channel.
  const SampleStore& store = *bench.store;
  ASSERT_EQ(store.NbrePoints, 4);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(store.mondeY[1].valeur[k], 7.25) << k;
  EXPECT_EQ(bench.ports.port(1).sent.size(), 5u) << "one request per master message";
  EXPECT_DOUBLE_EQ(store.mondeY[0].valeur[3], 21.0);
  EXPECT_EQ(store.mondeX.valeur[3], 4) << "point number from 1";
}

// A WTW 3310 printout is replayed without opening any port. The channel counts as usable with no
// serial line. With Delai 2000 the whole-second scan minimum is 3000 ms, and after 2.5 s the
// channel shows 7.37.
TEST_F(Reception, WtwReplayIsReadAsTheInstrumentsPrintout) {
  Tappareil& wtw = bench.pHMeter(1);
  wtw.NomAppareil = "WTW 3310";
  wtw.EnvoiDirect = true;
  wtw.Demande = "pH";
  wtw.DebutNombre = 4;
  wtw.NbreLignes = 8;
  wtw.SeparateurChiffre = '\x7F';
  wtw.TexteVerif = "\xB0" "C";
  wtw.NumeroVerif = 6;
  wtw.Delai = 2000;
  wtw.Precision = 3;
  bench.bind({&wtw});
  EXPECT_TRUE(bench.of(wtw).VoieSerieOK);
  EXPECT_FALSE(bench.of(wtw).VoieSerie);
  EXPECT_EQ(bench.ports.port(1).opens, 0) << "no port is opened for the replay";
  EXPECT_EQ(bench.engine->scanTimeBase().wholeSecondMinimum(), 3000);

  bench.loop.runFor(2500);
  EXPECT_DOUBLE_EQ(bench.of(wtw).ValeurCourante, 7.37);
  EXPECT_EQ(bench.view.labels[0].text, "pH=7.37 ");
}

}  // namespace
}  // namespace acq::testing
