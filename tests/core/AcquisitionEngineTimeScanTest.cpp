// Time scans on virtual time: the points of a scan and its end, the silent
// instrument, "Stop", an instrument sending on its own, and the RS232.txt
// journal, including a disk that is full.
#include "EngineBench.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include "units/Kitutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

// "7.01" for k = 1: the k-th value of a pH meter that drifts by 0.01.
ByteString drift(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 7.0 + 0.01 * k);
  return text;
}

// Answers request k with 7.00 + 0.01 k, 50 ms later.
void answerWithDrift(ScriptedPort& port) {
  auto count = std::make_shared<int>(0);
  port.answerAfter(50, [count](const ByteString&) { return drift((*count)++) + "\r"; });
}

class TimeScan : public ::testing::Test {
 protected:
  // Δt 2 s, 20 s; the scan starts 1.5 s after the channels were bound.
  void startScan(std::vector<Tappareil*> voies) {
    bench.bind(std::move(voies), maTemps);
    bench.engine->setTimeBase({2000, 20, bench.engine->timeBase().DeltatMinMs});
    bench.engine->showTimeBase();
    bench.loop.runFor(1500);
    startMs = bench.loop.nowMs();
    bench.engine->start();
  }

  ScopedFormatSettings format{'.'};
  EngineBench bench;
  std::uint64_t startMs = 0;
};

TEST_F(TimeScan, RecordsAPointEveryPeriodAndEndsRightAfterTheDuration) {
  Tappareil& pH = bench.pHMeter(1);
  answerWithDrift(bench.ports.port(1));
  startScan({&pH});
  ASSERT_EQ(bench.engine->state(), eaEnCours);
  bench.engine->sendDataWhenRunEnds(true);  // "GETDATA" came during the run

  ASSERT_TRUE(bench.runUntilState(eaTerminee, 30000));
  // The point taken 20.05 s after the start is the first past 20 s: it is
  // recorded (abscissa 20) and ends the run.
  EXPECT_EQ(bench.loop.nowMs() - startMs, 20050u);
  const SampleStore& store = *bench.store;
  ASSERT_EQ(store.NbrePoints, 11);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(store.mondeX.valeur[k], 2.0 * k) << k;
    EXPECT_NEAR(store.mondeY[0].valeur[k], 7.01 + 0.01 * k, 1e-9) << k;  // request 0 came before the start
  }
  EXPECT_EQ(bench.view.cell(0, 2), "0");
  EXPECT_EQ(bench.view.cell(0, 12), "20");
  EXPECT_EQ(bench.view.cell(1, 2), "7.01");
  EXPECT_EQ(bench.view.drawn.size(), 11u);
  EXPECT_FALSE(bench.engine->dataSaved());

  EXPECT_EQ(bench.view.states.back(), eaTerminee);
  EXPECT_EQ(bench.view.sentToCurvalis, 1);
  EXPECT_FALSE(bench.engine->sendsDataWhenRunEnds());
  EXPECT_FALSE(bench.view.isEnabled(MainCommand::StopBtn));
  EXPECT_FALSE(bench.view.isEnabled(MainCommand::EnregistreBtn)) << "points exist";
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::ResetBtn));

  // The values stay live after the run; nothing more is recorded.
  const auto requests = bench.ports.port(1).sent.size();
  bench.loop.runFor(3000);
  EXPECT_GT(bench.ports.port(1).sent.size(), requests);
  EXPECT_EQ(bench.engine->pollingTimer().interval(), 1000);
  EXPECT_EQ(store.NbrePoints, 11);
}

TEST_F(TimeScan, SilentInstrumentShowsPasDeReponseAtTheNextTickUntilItAnswersAgain) {
  Tappareil& pH = bench.pHMeter(1);
  bool parle = true;
  bench.ports.port(1).answerAfter(50, [&](const ByteString&) { return parle ? ByteString("7.00\r") : ""; });
  bench.bind({&pH}, maTemps);

  bench.loop.runFor(1100);  // tick at 1 s, answered
  EXPECT_EQ(bench.view.noReply, "");
  parle = false;
  bench.loop.runFor(1000);  // tick at 2 s: the reply of 1 s counts
  EXPECT_EQ(bench.view.noReply, "");
  bench.loop.runFor(1000);  // tick at 3 s: nothing since 2 s
  EXPECT_EQ(bench.view.noReply, "Pas de réponse");
  parle = true;
  bench.loop.runFor(1000);  // tick at 4 s still reports 3 s, then is answered
  EXPECT_EQ(bench.view.noReply, "Pas de réponse");
  bench.loop.runFor(1000);
  EXPECT_EQ(bench.view.noReply, "");
}

// A silent meter beside an instrument that sends on its own: the cycle stops
// at the meter, so "Pas de réponse" shows although the other one is heard,
// whichever channel comes first.
struct SilentBesideSenderCase {
  const char* name;
  bool senderFirst;
};
void PrintTo(const SilentBesideSenderCase& c, std::ostream* os) { *os << c.name; }

class SilentBesideSender : public ::testing::TestWithParam<SilentBesideSenderCase> {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

TEST_P(SilentBesideSender, ShowsPasDeReponseWhileTheSenderStaysLive) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(2);
  t.EnvoiDirect = true;
  t.Demande.clear();
  bool parle = false;
  bench.ports.port(1).answerAfter(50, [&](const ByteString&) { return parle ? ByteString("7.00\r") : ""; });
  bench.ports.port(2).sendEvery(300, 300, 40, [](int k) { return std::to_string(20 + k % 2) + ".5\r\n"; });
  const bool first = GetParam().senderFirst;
  bench.bind(first ? std::vector<Tappareil*>{&t, &pH} : std::vector<Tappareil*>{&pH, &t}, maTemps);
  const auto voieT = static_cast<std::size_t>(first ? 0 : 1);

  bench.loop.runFor(2100);  // ticks at 1 s and 2 s: the meter never answered
  EXPECT_EQ(bench.view.noReply, "Pas de réponse");
  const Text vu = bench.view.labels[voieT].text;
  EXPECT_NE(vu, "");
  bench.loop.runFor(400);
  EXPECT_NE(bench.view.labels[voieT].text, vu) << "the sender is still shown live";

  parle = true;
  bench.loop.runFor(2000);  // a whole cycle at 3 s clears it at 4 s
  EXPECT_EQ(bench.view.noReply, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentBesideSender,
                         ::testing::Values(SilentBesideSenderCase{"SenderFirst", true},
                                           SilentBesideSenderCase{"SenderSecond", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the period the channels already had while waiting (1 s), the ticks of
// the run still count from "Acquérir": the point of 1 s is taken 1 s after
// the start, not at the waiting timer's next tick 0.7 s after it.
TEST_F(TimeScan, TicksCountFromTheStartWhenThePeriodIsTheWaitingOne) {
  Tappareil& pH = bench.pHMeter(1);
  answerWithDrift(bench.ports.port(1));
  bench.bind({&pH}, maTemps);
  bench.engine->setTimeBase({1000, 20, bench.engine->timeBase().DeltatMinMs});
  bench.engine->showTimeBase();
  ASSERT_EQ(bench.engine->pollingTimer().interval(), 1000);
  bench.loop.runFor(1300);
  bench.engine->start();

  bench.loop.runFor(900);
  EXPECT_EQ(bench.store->NbrePoints, 1) << "no point before its time";
  bench.loop.runFor(200);
  EXPECT_EQ(bench.store->NbrePoints, 2);
  bench.loop.runFor(2000);
  EXPECT_EQ(bench.store->NbrePoints, 4);
}

// "Acquérir" pressed while the instrument is still answering the cycle asked
// before the start: that reply belongs to no point. The scan waits for it
// (or, when it never comes, for a tick of the waiting period, 1 s), then
// asks at once, once the line is quiet: point k is at k x 2 s and holds the
// reply to the request asked 2k s after the start of the run's schedule.
struct StartMidCycleCase {
  const char* name;
  bool inFlightAnswered;        // the reply to the request before the start comes
  std::uint64_t anchorAfter;    // ms from "Acquérir" to the run's schedule start
  std::uint64_t firstAskAfter;  // ms from "Acquérir" to the first request of the run
};
void PrintTo(const StartMidCycleCase& c, std::ostream* os) { *os << c.name; }

class StartMidCycle : public ::testing::TestWithParam<StartMidCycleCase> {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

TEST_P(StartMidCycle, GivesPointZeroAtTheStartAndEachValueToItsOwnCycle) {
  Tappareil& pH = bench.pHMeter(1);
  // Request k is answered 300 ms later with 7.00 + 0.01 k; the first one
  // (k = 0, asked at the waiting timer's tick of 1 s) only when the case says.
  std::vector<std::uint64_t> askedAt;
  bench.ports.port(1).answerAfter(300, [&](const ByteString&) {
    askedAt.push_back(bench.loop.nowMs());
    const int k = static_cast<int>(askedAt.size()) - 1;
    return k == 0 && !GetParam().inFlightAnswered ? ByteString() : drift(k) + "\r";
  });
  bench.bind({&pH}, maTemps);
  bench.engine->setTimeBase({2000, 20, bench.engine->timeBase().DeltatMinMs});
  bench.engine->showTimeBase();
  bench.loop.runFor(1100);
  ASSERT_EQ(askedAt.size(), 1u) << "a cycle is in flight";
  const std::uint64_t startMs = bench.loop.nowMs();
  bench.engine->start();
  EXPECT_EQ(bench.engine->state(), eaEnCours);

  bench.loop.runFor(2000 * 3 + 3000);
  const SampleStore& store = *bench.store;
  ASSERT_GE(store.NbrePoints, 3);
  ASSERT_GE(askedAt.size(), 4u);
  EXPECT_EQ(askedAt[1] - startMs, GetParam().firstAskAfter);
  const std::uint64_t anchor = startMs + GetParam().anchorAfter;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(store.mondeX.valeur[k], 2.0 * k) << k;
    EXPECT_NEAR(store.mondeY[0].valeur[k], 7.01 + 0.01 * k, 1e-9) << "point " << k << " holds another cycle's reply";
    if (k > 0) EXPECT_EQ(askedAt[static_cast<std::size_t>(k) + 1] - anchor, 2000u * static_cast<std::uint64_t>(k)) << k;
  }
}

// The reply that ends the cycle in flight leaves the line busy: the first
// request waits two byte times (9600 baud, 10 bits a byte: 2.1 ms, 3 in
// whole ms); with no reply, the line is quiet at the tick.
INSTANTIATE_TEST_SUITE_P(Cases, StartMidCycle,
                         ::testing::Values(StartMidCycleCase{"ReplyInFlightComes", true, 200, 203},
                                           StartMidCycleCase{"ReplyInFlightNeverComes", false, 1000, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeScan, NoPointWhileTheInstrumentIsSilent) {
  Tappareil& pH = bench.pHMeter(1);
  bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("Err\r"); });
  startScan({&pH});
  bench.loop.runFor(5000);
  EXPECT_EQ(bench.store->NbrePoints, 0);
  EXPECT_EQ(bench.engine->state(), eaEnCours);
}

// An instrument silent for a few periods in the middle of a scan: the whole
// run waits (no point is invented for it), the status bar says so while the
// clock keeps running, and the curve leaves a gap where the points are missing.
TEST_F(TimeScan, AnOutagePausesTheRunSaysSoAndLeavesAGapInTheCurve) {
  Tappareil& pH = bench.pHMeter(1);
  bool parle = true;
  bench.ports.port(1).answerAfter(50, [&](const ByteString&) { return parle ? ByteString("7.00\r") : ""; });
  startScan({&pH});
  bench.loop.runFor(3200);  // points at 0, 2 s
  ASSERT_EQ(bench.store->NbrePoints, 2);
  parle = false;
  bench.loop.runFor(6000);
  EXPECT_EQ(bench.store->NbrePoints, 2) << "no point while a channel has no value";
  EXPECT_EQ(bench.view.status[1], "Toutes les voies en pause : pH");
  EXPECT_EQ(bench.view.progress, "00:00:08") << "the clock of the tick at 8 s";
  parle = true;
  bench.loop.runFor(3000);
  ASSERT_GE(bench.store->NbrePoints, 3);
  EXPECT_EQ(bench.store->ecartMaxJoint, 3.0) << "one and a half periods of 2 s";
  const double saut = bench.store->mondeX.valeur[2] - bench.store->mondeX.valeur[1];
  EXPECT_GT(saut, bench.store->ecartMaxJoint) << "the points after the outage are not joined to those before";
  EXPECT_EQ(bench.view.status[1], "") << "said no more once points come";
}

struct StopCase {
  const char* name;
  int pointsBeforeStop;
  int pointsAfter;
  TEtatAcquisition etat;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopButton : public TimeScan, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopButton, ClearsTwoPointsWithoutQuestionAndOnlyEndsTheRunWithMore) {
  const StopCase& c = GetParam();
  Tappareil& pH = bench.pHMeter(1);
  answerWithDrift(bench.ports.port(1));
  startScan({&pH});
  ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints == c.pointsBeforeStop; }, 30000));

  bench.engine->stop();
  EXPECT_EQ(bench.store->NbrePoints, c.pointsAfter);
  EXPECT_EQ(bench.engine->state(), c.etat);
  EXPECT_TRUE(bench.view.questions.empty());
  EXPECT_TRUE(bench.engine->pollingTimer().enabled()) << "values stay live";
}

INSTANTIATE_TEST_SUITE_P(Cases, StopButton,
                         ::testing::Values(StopCase{"TwoPoints", 2, 0, eaAttente},
                                           StopCase{"ThreePoints", 3, 3, eaTerminee}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeScan, InstrumentSendingOnItsOwnGivesAPointAtTheFirstReplyPastEachPresetTime) {
  Tappareil& pH = bench.pHMeter(1);
  pH.EnvoiDirect = true;
  pH.Demande.clear();
  bench.ports.port(1).sendEvery(700, 700, 40, [](int k) { return drift(k) + "\r\n"; });
  bench.engine->setTimeBase({2000, 10, bench.engine->timeBase().DeltatMinMs});
  bench.bind({&pH}, maTemps);
  bench.loop.runFor(1000);
  bench.engine->start();

  ASSERT_TRUE(bench.runUntilState(eaTerminee, 20000));
  const SampleStore& store = *bench.store;
  ASSERT_GE(store.NbrePoints, 6);
  for (int k = 0; k < store.NbrePoints; ++k) {
    EXPECT_GE(store.mondeX.valeur[k], 2.0 * k) << k;
    EXPECT_LE(store.mondeX.valeur[k], 2.0 * k + 1) << k;
  }
  EXPECT_TRUE(bench.ports.port(1).sent.empty()) << "nothing is ever requested";
}

TEST_F(TimeScan, JournalHoldsTheHeaderAndEveryPointOnceTheRunEnds) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(2);
  answerWithDrift(bench.ports.port(1));
  bench.ports.port(2).answerAfter(50, [](const ByteString&) { return ByteString("20.5\r"); });
  startScan({&pH, &t});
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 30000));
  ASSERT_EQ(bench.store->NbrePoints, 11);

  Text expected = "Appareils RS232 3.20 10/01/2024\r\nt\tpH\tT\r\ns\t\t°C\r\n";
  // Every point, each written as it was recorded.
  for (int k = 0; k < 11; ++k)
    expected += std::to_string(2 * k) + "\t" + ReelVersChainePoint(ChaineVersReel(drift(k + 1))) + "\t20.5\r\n";
  const auto bytes = readFileBytes(bench.journalPath);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, cp1252::encode(expected));
  EXPECT_NE(bytes->find("\t\xB0" "C\r\n"), ByteString::npos) << "Windows-1252 on disk";
  EXPECT_EQ(bench.engine->pointsJournalled(), 11);
  EXPECT_TRUE(bench.view.messages.empty());
}

TEST_F(TimeScan, JournalIsRewrittenFromItsHeaderAtTheNextRun) {
  Tappareil& pH = bench.pHMeter(1);
  answerWithDrift(bench.ports.port(1));
  ASSERT_TRUE(writeFileBytes(bench.journalPath, "old content of a former run\r\n"));
  startScan({&pH});
  ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints == 3; }, 10000));
  const auto bytes = readFileBytes(bench.journalPath);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->rfind("Appareils RS232 3.20 10/01/2024\r\nt\tpH\r\ns\t\r\n0\t", 0), 0u) << *bytes;
}

class FullDisk : public ::testing::Test {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench{{1, 2, 3}, "/dev/full"};
};

TEST_F(FullDisk, JournalErrorIsShownOncePerRunAndEveryPointIsKept) {
  Tappareil& pH = bench.pHMeter(1);
  answerWithDrift(bench.ports.port(1));
  bench.bind({&pH}, maTemps);
  bench.engine->setTimeBase({2000, 20, bench.engine->timeBase().DeltatMinMs});
  bench.engine->showTimeBase();
  bench.engine->start();
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 30000));

  EXPECT_EQ(bench.store->NbrePoints, 11);
  ASSERT_EQ(bench.view.messages.size(), 1u);
  EXPECT_EQ(bench.view.messages[0], "Erreur d'écriture de /dev/full (disque plein)");
  for (int k = 0; k < 11; ++k) EXPECT_EQ(bench.store->mondeX.valeur[k], 2.0 * k) << k;
  EXPECT_EQ(bench.engine->pointsJournalled(), 0) << "nothing was journalled";

  bench.engine->reset();  // asks, and the answer is Yes
  bench.engine->start();
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 30000));
  EXPECT_EQ(bench.store->NbrePoints, 11);
  EXPECT_EQ(bench.view.messages.size(), 2u) << "once more for the new run";
}

}  // namespace
}  // namespace acq::testing
