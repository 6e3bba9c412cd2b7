// Run control on virtual time: the buttons each state enables, the space-bar
// mode with "Défaire", the binding of channels to ports, the refusal of the
// titration mode and the pause around dialogs.
#include "EngineBench.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

namespace acq::testing {
namespace {

// format is declared before bench, so the '.' decimal separator is set before the bench is built
// and stays set until after it is destroyed.
class RunControl : public ::testing::Test {
 protected:
  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

// One row of the state table: the mode, state and point count to set, then the expected enabled
// state of EnregistreBtn, ResetBtn, StopBtn and RepereBtn, whether the polling timer runs, and its
// interval.
struct EtatCase {
  const char* name;
  TModeAcq mode;
  TEtatAcquisition etat;
  int points;
  bool acquerir, raz, stop, repere;
  bool timerRuns;
  int interval;  // ms, with DeltatMesure 5 and DeltatMin 1
};

void PrintTo(const EtatCase& c, std::ostream* os) { *os << c.name; }

class SetEtatRules : public RunControl, public ::testing::WithParamInterface<EtatCase> {};

// setTimeBase sets the first field to 5000 and keeps the rest, so the interval reads 5000 only in
// a running time scan and 1000 otherwise. UndoBtn is never enabled by a state alone, saving needs
// more than two points, the time panel shows only in maTemps, and the view records each state set.
TEST_P(SetEtatRules, ButtonsAndTimerFollowTheState) {
  const EtatCase& c = GetParam();
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH}, c.mode);
  bench.engine->setTimeBase({5000, bench.engine->timeBase().DureeMesure, bench.engine->timeBase().DeltatMinMs});
  bench.store->NbrePoints = static_cast<indiceVecteur>(c.points);
  bench.engine->setState(c.etat);

  EXPECT_EQ(bench.view.isEnabled(MainCommand::EnregistreBtn), c.acquerir);
  EXPECT_EQ(bench.view.isEnabled(MainCommand::ResetBtn), c.raz);
  EXPECT_EQ(bench.view.isEnabled(MainCommand::StopBtn), c.stop);
  EXPECT_EQ(bench.view.isEnabled(MainCommand::RepereBtn), c.repere);
  EXPECT_FALSE(bench.view.isEnabled(MainCommand::UndoBtn));
  EXPECT_EQ(bench.view.isEnabled(MainCommand::FileSaveItem), c.points > 2);
  EXPECT_EQ(bench.view.timePanelVisible, c.mode == maTemps);
  EXPECT_EQ(bench.engine->pollingTimer().enabled(), c.timerRuns);
  EXPECT_EQ(bench.engine->pollingTimer().interval(), c.interval);
  EXPECT_TRUE(bench.engine->replied());
  EXPECT_EQ(bench.view.states.back(), c.etat);
}

// The timer is off only for the master-device states and eaNone. ResetBtn is on only when points
// exist. RepereBtn is on only in states that can still add points: EnCours, Increment and Clavier.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetEtatRules,
    ::testing::Values(
        EtatCase{"TempsAttente", maTemps, eaAttente, 0, true, false, false, false, true, 1000},
        EtatCase{"TempsEnCours", maTemps, eaEnCours, 1, false, false, true, true, true, 5000},
        EtatCase{"TempsTermineeSansPoint", maTemps, eaTerminee, 0, true, false, false, false, true, 1000},
        EtatCase{"TempsTermineeAvecPoints", maTemps, eaTerminee, 3, false, true, false, false, true, 1000},
        EtatCase{"MaitreEnCours", maAppareilMaitre, eaEnCours, 1, false, false, true, true, false, 1000},
        EtatCase{"MaitreTerminee", maAppareilMaitre, eaTerminee, 5, false, true, false, false, false, 1000},
        EtatCase{"IncrementPret", maIncrement, eaIncrement, 2, true, true, false, true, true, 1000},
        EtatCase{"ClavierPret", maClavier, eaClavier, 0, true, false, false, true, true, 1000},
        EtatCase{"None", maTemps, eaNone, 0, false, false, false, false, false, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Replies count 7, 8, 9 and so on, and a key other than space records nothing. Each space press
// after a fresh reply records that reply at x = 0 to 3, in grid column 1 from row 2; rows 0 and 1
// hold name and unit. Two undo() calls leave 2 points and clear rows 4 and 5. A later start() then
// records the third point at x = 2.
TEST_F(RunControl, SpaceBarModeRecordsAtEachPressAndUndoRemovesTheLastPoints) {
  Tappareil& pH = bench.pHMeter(1);
  auto k = std::make_shared<int>(0);
  bench.ports.port(1).answerAfter(50, [k](const ByteString&) { return std::to_string(7 + (*k)++) + "\r"; });
  bench.bind({&pH}, maIncrement);
  ASSERT_EQ(bench.engine->state(), eaIncrement);
  EXPECT_FALSE(bench.view.joinPoints);
  bench.engine->keyTyped(U'a');  // ignored
  EXPECT_EQ(bench.store->NbrePoints, 0);
  for (int n = 0; n < 4; ++n) {
    bench.loop.runFor(n == 0 ? 1100 : 1000);  // each press follows a reply
    bench.engine->keyTyped(U' ');
  }
  const SampleStore& store = *bench.store;
  ASSERT_EQ(store.NbrePoints, 4);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(store.mondeX.valeur[n], n);
    EXPECT_EQ(store.mondeY[0].valeur[n], 7 + n);
    EXPECT_EQ(bench.view.cell(1, n + 2), std::to_string(7 + n));
  }
  EXPECT_EQ(bench.view.progress, "4");
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::UndoBtn));
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::ResetBtn));

  bench.engine->undo();
  bench.engine->undo();
  EXPECT_EQ(store.NbrePoints, 2);
  EXPECT_EQ(bench.view.progress, "2");
  EXPECT_EQ(bench.view.cell(0, 3), "1");
  EXPECT_EQ(bench.view.cell(1, 3), "8");
  for (int row : {4, 5})
    for (int col : {0, 1}) EXPECT_EQ(bench.view.cell(col, row), "") << col << "," << row;

  bench.loop.runFor(1000);
  bench.engine->start();
  EXPECT_EQ(store.NbrePoints, 3);
  EXPECT_EQ(store.mondeX.valeur[2], 2);
}

// In maIncrement the abscissa maximum starts at 16 and grows by 16 once the point count plus 16
// passes it.
TEST_F(RunControl, SpaceBarModeGrowsTheAbscissaBy16) {
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH}, maIncrement);
  bench.sends(pH, "7\r");
  ASSERT_EQ(bench.store->mondeX.maxi, 16);
  bench.engine->start();  // N + 16 = 16 is not above 16
  EXPECT_EQ(bench.store->mondeX.maxi, 16);
  bench.engine->start();  // N = 1: 17 > 16
  EXPECT_EQ(bench.store->mondeX.maxi, 32);
}

// The first reset() is answered No and keeps all three points. The second empties the store,
// returns to eaIncrement, clears the grid and sets it back to 16 rows.
TEST_F(RunControl, ResetAsksFromThreePointsAndKeepsThemOnNo) {
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH}, maIncrement);
  bench.sends(pH, "7\r");
  for (int n = 0; n < 3; ++n) bench.engine->start();
  bench.view.answers = {false};
  bench.engine->reset();
  EXPECT_EQ(bench.view.questions, (std::vector<Text>{"Suppression de toutes les données"}));
  EXPECT_EQ(bench.store->NbrePoints, 3);
  bench.engine->reset();  // Yes
  EXPECT_EQ(bench.store->NbrePoints, 0);
  EXPECT_EQ(bench.engine->state(), eaIncrement);
  EXPECT_EQ(bench.view.cell(0, 2), "");
  EXPECT_EQ(bench.view.gridRows, 16);
}

// existing lists the ports the bench creates, and com is the port the device asks for. failOpen
// makes every existing port refuse to open. boundCom is the port expected once the device is
// bound.
struct PortCase {
  const char* name;
  std::set<int> existing;
  int com;
  bool failOpen;
  bool ok;
  int boundCom;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortBinding : public ::testing::TestWithParam<PortCase> {};

// A missing port is replaced by the lowest existing one, so 7 becomes 2 when ports 2 and 3 exist.
// With no port, or a failed open, the channel is unusable but the state is still eaAttente,
// nothing is written, and the view shows "Pas de réponse". A bound port opens with the device's
// baud rate and XON/XOFF, with tracing on.
TEST_P(PortBinding, DeviceTakesItsPortOrTheFirstThatExists) {
  const PortCase& c = GetParam();
  EngineBench bench(c.existing, uniqueJournalPath(), 2);
  Tappareil& pH = bench.pHMeter(c.com);
  pH.Baud = 4800;
  pH.XonXoff = true;
  for (int n : c.existing) bench.ports.port(n).failOpen = c.failOpen;
  bench.bind({&pH});

  EXPECT_EQ(bench.of(pH).VoieSerieOK, c.ok);
  EXPECT_EQ(bench.engine->state(), eaAttente);
  if (!c.ok) {
    EXPECT_FALSE(bench.of(pH).VoieSerie);
    bench.loop.runFor(3000);
    for (int n : c.existing) EXPECT_TRUE(bench.ports.port(n).sent.empty()) << "no request goes out";
    EXPECT_EQ(bench.view.noReply, "Pas de réponse");
    return;
  }
  EXPECT_EQ(pH.ComNumber, c.boundCom);
  ScriptedPort& port = bench.ports.port(c.boundCom);
  EXPECT_EQ(bench.of(pH).VoieSerie.comNumber(), c.boundCom);
  EXPECT_TRUE(port.isOpen());
  EXPECT_EQ(port.baud(), 4800);
  EXPECT_TRUE(port.xonXoff());
  EXPECT_TRUE(port.tracing);
  EXPECT_EQ(port.traceName, "rs232-" + std::to_string(c.boundCom) + "-c.trc");
  EXPECT_EQ(port.logName, "rs232-" + std::to_string(c.boundCom) + "-c.log");
}

INSTANTIATE_TEST_SUITE_P(Cases, PortBinding,
                         ::testing::Values(PortCase{"OwnPort", {1, 2, 3}, 2, false, true, 2},
                                           PortCase{"MissingPortMovesToFirst", {2, 3}, 7, false, true, 2},
                                           PortCase{"NoPortAtAll", {}, 1, false, false, 0},
                                           PortCase{"OpenFails", {1}, 1, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// prepare() writes the init string once and clears InitialisationAfaire.
TEST_F(RunControl, InitialisationStringIsSentOnceWhenTheDeviceIsBound) {
  Tappareil& pH = bench.pHMeter(1);
  pH.ChaineInit = "INIT\r";
  pH.InitialisationAfaire = true;
  bench.bind({&pH});
  bench.engine->prepare();
  EXPECT_EQ(bench.ports.port(1).sent, (std::vector<ByteString>{"INIT\r"}));
  EXPECT_FALSE(pH.InitialisationAfaire);
}

// Asking for maBuretteRS232 shows kMessageDosageIndisponible, switches the mode to maTemps in
// eaAttente, and hides BuretteBtn.
TEST_F(RunControl, TitrationModeIsRefusedAndFallsBackToATimeScan) {
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH}, maBuretteRS232);
  EXPECT_EQ(bench.view.messages, (std::vector<Text>{kMessageDosageIndisponible}));
  EXPECT_EQ(bench.engine->mode().ModeAcq, maTemps);
  EXPECT_EQ(bench.engine->state(), eaAttente);
  EXPECT_FALSE(bench.view.visible[MainCommand::BuretteBtn]);
  EXPECT_EQ(bench.view.modeImage, ImageMode[maTemps]);
}

// Two channels make panels 0 and 1 visible and bind them to the engine's displays. The grid gets a
// time column plus one column per channel, with names in row 0 and units in row 1. The
// thermometer's axis spans -10 to 110.
TEST_F(RunControl, InitAttenteBindsThePanelsAndPreparesTheGrid) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(2);
  pH.Delai = 1500;
  bench.bind({&pH, &t});
  EXPECT_EQ(bench.view.panelVisible, (std::array<bool, 9>{true, true}));
  EXPECT_EQ(bench.engine->display(0).LabelApp, &bench.view.labels[0]);
  EXPECT_EQ(bench.engine->display(1).StableApp, &bench.view.indicators[1]);
  EXPECT_EQ(bench.view.panels[1].caption, t.NomAppareil);
  EXPECT_EQ(bench.view.gridColumns, 3);
  EXPECT_EQ(bench.view.cell(0, 0), "t");
  EXPECT_EQ(bench.view.cell(0, 1), "s");
  EXPECT_EQ(bench.view.cell(2, 0), "T");
  EXPECT_EQ(bench.view.cell(2, 1), "°C");
  EXPECT_EQ(bench.engine->scanTimeBase().wholeSecondMinimum(), 2000);
  EXPECT_EQ(bench.engine->timeBase().DeltatMinMs, 1600) << "the tenth above the slowest port (COM1, 1.5 s): the ports are asked side by side";
  EXPECT_EQ(bench.view.periodMinimumMs, 2000) << "the field offers whole seconds from 2 s";
  EXPECT_EQ(bench.store->mondeY[1].mini, -10);
  EXPECT_EQ(bench.store->mondeY[1].maxi, 110);
  EXPECT_TRUE(bench.view.joinPoints);
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::PleinEcranBtn));
}

// With Derive 0.1 and the same 7.02 every second, five readings still count as unstable at 5.1 s.
// The sixth reading presses the indicator down and sets the "Données stables" hint.
TEST_F(RunControl, StabilityButtonsFollowEachCycle) {
  Tappareil& pH = bench.pHMeter(1);
  pH.Derive = 0.1;
  bench.ports.port(1).answerAfter(50, [](const ByteString&) { return ByteString("7.02\r"); });
  bench.bind({&pH});
  bench.loop.runFor(5100);
  EXPECT_FALSE(bench.view.indicators[0].down);
  EXPECT_EQ(bench.view.hints[0], "Données non stables");
  bench.loop.runFor(1000);  // the sixth equal reading
  EXPECT_TRUE(bench.view.indicators[0].down);
  EXPECT_EQ(bench.view.hints[0], "Données stables");
}

// Vendor channels read through the seam: one value per device.
class FakeVendor : public VendorChannels {
 public:
  bool meterConnected(const Tappareil&) override { return connected; }
  bool sysamPresent() override { return present; }
  // Records how many channels each initSysam call received.
  void initSysam(std::span<Tappareil* const> voies) override { sysamInits.push_back(voies.size()); }
  // std::map::at throws std::out_of_range for a channel that has no value, so a test must give a
  // value for every vendor channel it binds.
  double readValue(Tappareil& a) override { return values.at(&a); }

  bool connected = true;
  bool present = true;
  std::vector<std::size_t> sysamInits;
  std::map<const Tappareil*, double> values;
};

// One Origalys meter and two Sysam inputs, all on port 1, are all usable. initSysam is called
// once, with three channels. The first cycle gives each channel its own value, and nothing is
// written to port 1.
TEST(VendorSeam, OrigalysAndSysamChannelsAreReadThroughTheVendorBindings) {
  FakeVendor vendor;
  EngineBench bench({1, 2, 3}, uniqueJournalPath(), 0, &vendor);
  Tappareil& meter = bench.pHMeter(1);
  meter.isOrigalys = true;
  Tappareil& in0 = bench.thermometer(1);
  in0.isSysam = true;
  in0.Demande.clear();
  Tappareil& in1 = bench.thermometer(1);
  in1.isSysam = true;
  in1.Demande.clear();
  vendor.values = {{&meter, 6.5}, {&in0, 21.5}, {&in1, 35.0}};
  bench.bind({&meter, &in0, &in1});
  EXPECT_TRUE(bench.of(meter).VoieSerieOK && bench.of(in0).VoieSerieOK && bench.of(in1).VoieSerieOK);
  EXPECT_EQ(vendor.sysamInits, (std::vector<std::size_t>{3}));
  EXPECT_EQ(bench.engine->state(), eaAttente);

  bench.loop.runFor(1000);
  EXPECT_DOUBLE_EQ(bench.of(meter).ValeurCourante, 6.5);
  EXPECT_DOUBLE_EQ(bench.of(in0).ValeurCourante, 21.5);
  EXPECT_DOUBLE_EQ(bench.of(in1).ValeurCourante, 35.0) << "each analog input is read on its own";
  EXPECT_TRUE(bench.ports.port(1).sent.empty());
}

// Without vendor bindings the Origalys channel is unusable, stays NaN, and its label shows "?".
TEST(VendorSeam, WithoutVendorBindingsTheirChannelsHaveNoValue) {
  EngineBench bench;
  Tappareil& meter = bench.pHMeter(1);
  meter.isOrigalys = true;
  bench.bind({&meter});
  EXPECT_FALSE(bench.of(meter).VoieSerieOK);
  bench.loop.runFor(1000);
  EXPECT_TRUE(std::isnan(bench.of(meter).ValeurCourante));
  EXPECT_EQ(bench.view.labels[0].text, "pH=?");
}

TEST_F(RunControl, SuspendAndResumeKeepTheTimerAndTheState) {
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH});
  bench.engine->suspend();
  EXPECT_FALSE(bench.engine->pollingTimer().enabled());
  EXPECT_EQ(bench.engine->state(), eaNone);
  bench.engine->resume();
  EXPECT_TRUE(bench.engine->pollingTimer().enabled());
  EXPECT_EQ(bench.engine->state(), eaAttente);
}

// Only the pH channel has a release string due, so "OFF\r" goes to port 1 alone and
// DeblocageAfaire is cleared. Both ports are then closed with their traces ended, and the polling
// timer stops.
TEST_F(RunControl, ClosingSendsTheReleaseStringsAndClosesThePorts) {
  Tappareil& pH = bench.pHMeter(1);
  Tappareil& t = bench.thermometer(2);
  pH.ChaineFin = "OFF\r";
  pH.DeblocageAfaire = true;
  bench.bind({&pH, &t});
  ASSERT_TRUE(bench.ports.port(1).isOpen());
  ASSERT_TRUE(bench.ports.port(1).tracing);

  bench.engine->releaseChannels();
  EXPECT_EQ(bench.ports.port(1).sent.back(), "OFF\r");
  EXPECT_FALSE(pH.DeblocageAfaire);
  for (int n : {1, 2}) {
    EXPECT_FALSE(bench.ports.port(n).isOpen()) << n;
    EXPECT_FALSE(bench.ports.port(n).tracing) << "trace written out";
  }
  EXPECT_TRUE(std::none_of(bench.ports.port(2).sent.begin(), bench.ports.port(2).sent.end(),
                           [](const ByteString& b) { return b == "OFF\r"; }));
  EXPECT_FALSE(bench.engine->pollingTimer().enabled());
}

// setTrace(false) stops tracing and logging on the open port, and setTrace(true) starts them
// again.
TEST_F(RunControl, TheTraceSwitchFollowsTheOpenPorts) {
  Tappareil& pH = bench.pHMeter(1);
  bench.bind({&pH});
  bench.engine->setTrace(false);
  EXPECT_FALSE(bench.ports.port(1).tracing);
  EXPECT_FALSE(bench.ports.port(1).logging);
  bench.engine->setTrace(true);
  EXPECT_TRUE(bench.ports.port(1).tracing);
  EXPECT_EQ(bench.ports.port(1).logName, "rs232-1-a.log");
}

}  // namespace
}  // namespace acq::testing
