// Titrations on virtual time: the simulator's burette on COM3 and a pH meter
// on COM1 whose pH follows the volume that burette delivered (10 mL of
// 0.1 mol/L acid by 0.1 mol/L base, equivalence at 10 mL), driven by the
// engine from "Acquérir" to the end of the run.
#include "EngineBench.h"
#include "SimBurette.h"
#include "ValueSource.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

class Titration : public ::testing::Test {
 protected:
  Titration() {
    burette.ComNumber = 3;
    burette.ecartSensible = 0.1;
    burette.ecartStable = 0.1;
    burette.DeltatMax = 10;
    burette.DeltatMin = 1;
    burette.VolumeMin = 0.01;
    burette.VolumeMax = 1;
    Outcome parsed = ValueSource::parse("burette:0.1:10:0.1", pHSource,
                                        [this] { return sim.volumeAt(static_cast<std::int64_t>(bench.loop.nowMs())); });
    EXPECT_TRUE(parsed) << parsed.message;
    bench.ports.port(3).answerAfter(5, [this](const ByteString& request) {
      return burettePlugged ? sim.receive(request, static_cast<std::int64_t>(bench.loop.nowMs())) : ByteString();
    });
    pH.Derive = 0.1;
    bench.ports.port(1).answerAfter(50, [this](const ByteString&) {
      char text[32];
      std::snprintf(text, sizeof text, "%.3f\r", pHSource.next(0));
      return ByteString(text);
    });
  }

  // Every command the burette received, without its CR LF.
  std::vector<ByteString> buretteCommands() {
    std::vector<ByteString> result;
    for (const ByteString& s : bench.ports.port(3).sent) result.push_back(s.substr(0, s.size() - 2));
    return result;
  }

  double volume(int k) const { return bench.store->mondeX.valeur[static_cast<std::size_t>(k)]; }
  double pHAt(int k) const { return bench.store->mondeY[0].valeur[static_cast<std::size_t>(k)]; }

  ScopedFormatSettings format{'.'};
  TburetteRS232 burette;
  SimBurette sim{BuretteSettings{20, 2000, false}};
  bool burettePlugged = true;
  EngineBench bench{{1, 3}, uniqueJournalPath(), 0, nullptr, &burette};
  Tappareil& pH = bench.pHMeter(1);
  ValueSource pHSource;
};

TEST_F(Titration, WaitsForAcquerirWithTheBuretteInitialised) {
  bench.bind({&pH}, maBuretteRS232);
  EXPECT_EQ(buretteCommands(), (std::vector<ByteString>{"01RH", "01RA", "01GDM10,0", "01MO2"}));
  EXPECT_TRUE(bench.view.messages.empty()) << bench.view.messages.front();
  EXPECT_EQ(bench.engine->mode().ModeAcq, maBuretteRS232);
  EXPECT_EQ(bench.engine->state(), eaAttente);
  EXPECT_TRUE(bench.view.visible[MainCommand::BuretteBtn]);
  EXPECT_TRUE(bench.engine->commandEnabled(MainCommand::EnregistreBtn));
  EXPECT_EQ(bench.store->mondeX.Nom, "V");
  EXPECT_EQ(bench.store->mondeX.Unite, "mL");
  EXPECT_EQ(bench.store->mondeX.Signif, "Volume versé");
  EXPECT_DOUBLE_EQ(bench.store->mondeX.maxi, 20);
  EXPECT_DOUBLE_EQ(pH.Derive, 0.1);
  // The burette reads its own replies: the engine's reception is off its port.
  EXPECT_FALSE(bench.ports.port(3).onTriggerAvail());
  // Thresholds are capped to a hundredth of channel 0's range (0..14).
  EXPECT_DOUBLE_EQ(burette.ecartSensible, 0.1);
  burette.ecartSensible = 0.5;
  bench.engine->prepare();
  EXPECT_DOUBLE_EQ(burette.ecartSensible, 0.14);
  EXPECT_EQ(buretteCommands().size(), 4u) << "an initialised burette is not set up again";
}

TEST_F(Titration, RunsToNinetyFivePercentWithSmallStepsAtTheEquivalence) {
  bench.bind({&pH}, maBuretteRS232);
  bench.loop.runFor(3000);
  bench.engine->start();
  const std::vector<ByteString> first = buretteCommands();
  ASSERT_GE(first.size(), 6u);
  EXPECT_EQ(std::vector<ByteString>(first.begin() + 4, first.begin() + 6), (std::vector<ByteString>{"01BF", "01RS"}));
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 4 * 3600 * 1000)) << bench.store->NbrePoints << " points";

  const int n = bench.store->NbrePoints;
  ASSERT_GT(n, 20);
  EXPECT_DOUBLE_EQ(volume(0), 0);
  EXPECT_NEAR(pHAt(0), 1.0, 0.01);
  EXPECT_GT(volume(n - 1), 0.95 * 20);
  EXPECT_LE(volume(n - 1), 0.95 * 20 + 1.0);
  // Steps: never below half the smallest addition, never above the largest.
  double plusGrandLoin = 0;
  double plusGrandPres = 0;
  int pente = 1;
  for (int k = 1; k < n; ++k) {
    const double dv = volume(k) - volume(k - 1);
    EXPECT_GE(dv, burette.VolumeMin / 2 - 1e-9) << "point " << k;
    EXPECT_LE(dv, burette.VolumeMax + 1e-9) << "point " << k;
    if (std::fabs(volume(k) - 10) < 0.3) plusGrandPres = std::max(plusGrandPres, dv);
    if (std::fabs(volume(k) - 10) > 3) plusGrandLoin = std::max(plusGrandLoin, dv);
    if ((pHAt(k) - pHAt(k - 1)) / dv > (pHAt(pente) - pHAt(pente - 1)) / (volume(pente) - volume(pente - 1)))
      pente = k;
  }
  EXPECT_LE(plusGrandPres, 0.1) << "steps near the equivalence";
  EXPECT_GE(plusGrandLoin, 0.5) << "steps far from it";
  // The steepest segment of the recorded curve holds the equivalence volume.
  EXPECT_LE(volume(pente - 1), 10 + 1e-6);
  EXPECT_GE(volume(pente), 10 - 1e-6);

  // No titrant after the end of the run.
  const std::size_t sent = bench.ports.port(3).sent.size();
  bench.loop.runFor(60000);
  for (std::size_t i = sent; i < bench.ports.port(3).sent.size(); ++i)
    EXPECT_NE(bench.ports.port(3).sent[i].substr(0, 4), "01DA") << "titrant poured after the end";
  EXPECT_FALSE(bench.engine->commandEnabled(MainCommand::EnregistreBtn));
}

TEST_F(Titration, StopEndsTheRunAndPoursNothingMore) {
  bench.bind({&pH}, maBuretteRS232);
  bench.engine->start();
  ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints >= 4; }, 600000));
  bench.engine->stop();
  EXPECT_EQ(bench.engine->state(), eaTerminee);
  const std::size_t sent = bench.ports.port(3).sent.size();
  const int n = bench.store->NbrePoints;
  bench.loop.runFor(30000);
  EXPECT_EQ(bench.store->NbrePoints, n);
  for (std::size_t i = sent; i < bench.ports.port(3).sent.size(); ++i)
    EXPECT_NE(bench.ports.port(3).sent[i].substr(0, 4), "01DA");
  EXPECT_TRUE(bench.engine->pollingTimer().enabled()) << "values stay live after the run";
}

TEST_F(Titration, AFullStoreEndsTheRunKeepingEverySecondPoint) {
  sim = SimBurette{BuretteSettings{50, 0, false}};
  burette.modeIncrement = true;
  burette.incrementVolume = 0.01;
  bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("7.000\r"); });
  *bench.store = SampleStore(2048);  // full after 2048 points rather than a million
  bench.bind({&pH}, maBuretteRS232);
  EXPECT_DOUBLE_EQ(burette.ValMaxi, 50);
  bench.loop.runFor(3000);
  bench.engine->start();
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 48 * 3600 * 1000));
  ASSERT_EQ(bench.store->NbrePoints, 1024);
  EXPECT_DOUBLE_EQ(volume(0), 0);
  // Point j is the former point 2j, 0.01 mL apart each.
  EXPECT_NEAR(volume(1), 0.02, 1e-9);
  EXPECT_NEAR(volume(1023), 20.46, 1e-9);
  EXPECT_EQ(bench.view.cells[std::make_pair(0, 3)], "0.02");
}

// "Dynamique" on the simulator's beakers: the points crowd around the
// equivalence, the run fits in a lesson, the plot gets the derivative and
// the equivalence, the status bar the progress, and the end is told.
struct DynamicCase {
  const char* name;
  const char* beaker;
  double largestStep;  // pH between two points: what 0.01 mL of base allows at most
};
void PrintTo(const DynamicCase& c, std::ostream* os) { *os << c.name; }

class DynamicTitration : public Titration, public ::testing::WithParamInterface<DynamicCase> {};

TEST_P(DynamicTitration, CrowdsThePointsAtTheEquivalenceAndTellsWhereItIs) {
  Outcome parsed = ValueSource::parse(GetParam().beaker, pHSource,
                                      [this] { return sim.volumeAt(static_cast<std::int64_t>(bench.loop.nowMs())); });
  ASSERT_TRUE(parsed) << parsed.message;
  burette.Dosage = DosingRule::Dynamique;
  burette.ecartSensible = 0.2;
  burette.ecartStable = 0.01;
  bench.bind({&pH}, maBuretteRS232);
  EXPECT_DOUBLE_EQ(burette.ecartSensible, 0.2) << "the target change is not capped";
  bench.loop.runFor(3000);
  bench.engine->start();
  const std::uint64_t debut = bench.loop.nowMs();
  bool progression = false;
  ASSERT_TRUE(bench.loop.runUntil(
      [&] {
        progression = progression || bench.view.status[1].rfind("V = ", 0) == 0;
        return bench.engine->state() == eaTerminee;
      },
      3600 * 1000));
  const double minutes = static_cast<double>(bench.loop.nowMs() - debut) / 60000;
  EXPECT_LT(minutes, 8);
  EXPECT_TRUE(progression) << "the status bar showed the volume and the time left";

  const int n = bench.store->NbrePoints;
  int pres = 0;
  double pas = 0;
  for (int k = 0; k < n; ++k) {
    if (std::fabs(volume(k) - 10) <= 0.5) ++pres;
    if (k > 0) pas = std::max(pas, std::fabs(pHAt(k) - pHAt(k - 1)));
  }
  EXPECT_GE(pres, 8);
  EXPECT_LE(pas, GetParam().largestStep);
  const TitrationAnalysis& a = bench.view.titrationAnalysis();
  ASSERT_EQ(a.equivalences.size(), 1u);
  EXPECT_NEAR(a.equivalences[0].volume, 10, 0.05);
  EXPECT_EQ(a.derivative.size(), static_cast<std::size_t>(n - 1));
  ASSERT_EQ(bench.view.titrationEnds().size(), 1u);
  char attendu[96];
  std::snprintf(attendu, sizeof attendu, "Fin du dosage : équivalence vers V = %.2f mL (pH %.1f)",
                a.equivalences[0].volume, a.equivalences[0].reading);
  EXPECT_EQ(bench.view.titrationEnds()[0], attendu);
}

INSTANTIATE_TEST_SUITE_P(Beakers, DynamicTitration,
                         ::testing::Values(DynamicCase{"strong", "chemistry:strong", 3.0},
                                           DynamicCase{"weak", "chemistry:weak", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Stop" acts while the titrant runs: the run ends at once, the end is told,
// and when the delivery ends nothing more is asked of the burette.
TEST_F(Titration, StopDuringADeliveryEndsTheRunAtOnce) {
  burette.modeIncrement = true;
  burette.incrementVolume = 1;  // 6 s at 10 mL/min
  bench.bind({&pH}, maBuretteRS232);
  bench.engine->start();
  ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints >= 3 && burette.livraisonEnCours(); }, 600000));
  const std::size_t sent = bench.ports.port(3).sent.size();
  EXPECT_EQ(buretteCommands().back(), "01DA1.00");
  // The program goes on during the delivery: the pH meter is still polled.
  const std::size_t asked = bench.ports.port(1).sent.size();
  bench.loop.runFor(2000);
  EXPECT_GT(bench.ports.port(1).sent.size(), asked);
  ASSERT_TRUE(burette.livraisonEnCours());
  bench.engine->stop();
  EXPECT_EQ(bench.engine->state(), eaTerminee);
  EXPECT_EQ(bench.view.titrationEnds().size(), 1u);
  const int n = bench.store->NbrePoints;
  bench.loop.runFor(30000);
  EXPECT_FALSE(burette.livraisonEnCours());
  EXPECT_EQ(bench.store->NbrePoints, n);
  EXPECT_EQ(bench.ports.port(3).sent.size(), sent) << "nothing sent to the burette after Stop";
}

struct FailureCase {
  const char* name;
  std::set<int> ports;
  bool plugged;
  std::vector<Text> messages;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TitrationFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TitrationFailure, IsReportedAndTheChannelsAreScannedInTime) {
  const FailureCase& c = GetParam();
  ScopedFormatSettings format{'.'};
  TburetteRS232 burette;
  burette.ComNumber = 3;
  EngineBench bench{c.ports, uniqueJournalPath(), 0, nullptr, &burette};
  Tappareil& pH = bench.pHMeter(1);
  if (c.ports.count(3) > 0)
    bench.ports.port(3).answerAfter(5, [&c](const ByteString&) { return c.plugged ? ByteString("ERROR\r\n") : ""; });
  bench.bind({&pH}, maBuretteRS232);
  EXPECT_EQ(bench.view.messages, c.messages);
  EXPECT_EQ(bench.engine->mode().ModeAcq, maTemps);
  EXPECT_EQ(bench.engine->state(), eaAttente);
  EXPECT_EQ(bench.store->mondeX.Nom, "t");
  EXPECT_FALSE(bench.view.visible[MainCommand::BuretteBtn]);
  EXPECT_EQ(bench.of(pH).VoieSerie.comNumber(), 1) << "the pH meter keeps its port";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitrationFailure,
    ::testing::Values(
        FailureCase{"silent", {1, 3}, false, {"Burette Schott Titronic non trouvée"}},
        FailureCase{"not_a_titronic", {1, 3}, true, {"Burette Schott Titronic non trouvée"}},
        // The only other port is the pH meter's: the burette is not put on it.
        FailureCase{"no_port_of_its_own", {1}, false, {"Problème voie série Burette"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace acq::testing
