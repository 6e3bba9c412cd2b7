// The journal as the engine writes it: every point as it is recorded, the
// run marked as going on until it ends (its end, "Stop", or its points
// saved), a point taken back by "Défaire" taken out of the journal too,
// a window that holds no journal, and a recovered run shown without ports.
#include "EngineBench.h"
#include "acquisition/InterruptedRun.h"
#include "acquisition/MeasurementJournal.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace acq::testing {
namespace {

// The lines of the journal after its header; empty when there is no file.
std::vector<Text> pointLines(const Text& path) {
  std::vector<Text> lines;
  const auto bytes = readFileBytes(path);
  if (!bytes) return lines;
  const Text text = cp1252::decode(*bytes);
  std::size_t debut = 0;
  for (int ligne = 0; debut < text.size(); ++ligne) {
    const std::size_t fin = text.find("\r\n", debut);
    if (fin == Text::npos) break;
    if (ligne >= 3) lines.push_back(text.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lines;
}

bool marked(const Text& journal) { return std::filesystem::exists(MeasurementJournal::markerPath(journal)); }

class RecorderJournal : public ::testing::Test {
 protected:
  // A pH meter on COM1 answering 7, 8, 9 ... one request after another.
  Tappareil& countingPHMeter() {
    Tappareil& pH = bench.pHMeter(1);
    auto k = std::make_shared<int>(0);
    bench.ports.port(1).answerAfter(50, [k](const ByteString&) { return std::to_string(7 + (*k)++) + "\r"; });
    return pH;
  }
  // Space-bar mode: `n` presses, each after a reply.
  void press(int n) {
    for (int i = 0; i < n; ++i) {
      bench.loop.runFor(1100);
      bench.engine->keyTyped(U' ');
    }
  }

  ScopedFormatSettings format{'.'};
  EngineBench bench;
};

TEST_F(RecorderJournal, EachPointOfATimeScanIsInTheJournalAsItIsRecorded) {
  Tappareil& pH = countingPHMeter();
  bench.bind({&pH}, maTemps);
  bench.engine->setTimeBase({2000, 20, bench.engine->timeBase().DeltatMinMs});
  bench.engine->showTimeBase();
  bench.loop.runFor(1500);
  bench.engine->start();
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(bench.loop.runUntil([&] { return bench.store->NbrePoints == n; }, 5000)) << n;
    const auto lines = pointLines(bench.journalPath);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n)) << "after point " << n;
    EXPECT_EQ(lines.back().substr(0, lines.back().find('\t')), std::to_string(2 * (n - 1)));
    EXPECT_TRUE(marked(bench.journalPath)) << "going on after point " << n;
  }
  ASSERT_TRUE(bench.runUntilState(eaTerminee, 10000));
  EXPECT_EQ(pointLines(bench.journalPath).size(), 11u);
  EXPECT_FALSE(marked(bench.journalPath)) << "the run ended";
}

struct EndCase {
  const char* name;
  int points;     // space-bar points before the end
  bool stop;      // "Stop" (else the points are saved)
  bool markedAfter;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RunEnd : public RecorderJournal, public ::testing::WithParamInterface<EndCase> {};

// The journal's run is finished by "Stop" with points kept, or by the points
// saved; a "Stop" that empties fewer than three points leaves nothing to keep.
TEST_P(RunEnd, FinishesTheJournalsRun) {
  const EndCase& c = GetParam();
  Tappareil& pH = countingPHMeter();
  bench.bind({&pH}, maIncrement);
  press(c.points);
  ASSERT_EQ(bench.store->NbrePoints, c.points);
  ASSERT_EQ(pointLines(bench.journalPath).size(), static_cast<std::size_t>(c.points));
  ASSERT_TRUE(marked(bench.journalPath));
  if (c.stop)
    bench.engine->stop();
  else
    bench.engine->setDataSaved(true);
  EXPECT_EQ(marked(bench.journalPath), c.markedAfter);
  EXPECT_EQ(pointLines(bench.journalPath).size(), static_cast<std::size_t>(c.points)) << "the journal stays";
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEnd,
                         ::testing::Values(EndCase{"stop_with_points", 4, true, false},
                                           EndCase{"saved_during_the_run", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderJournal, SavedPointsThenANewPointMarkTheRunAgain) {
  Tappareil& pH = countingPHMeter();
  bench.bind({&pH}, maIncrement);
  press(2);
  bench.engine->setDataSaved(true);
  ASSERT_FALSE(marked(bench.journalPath));
  press(1);
  EXPECT_EQ(pointLines(bench.journalPath).size(), 3u);
  EXPECT_TRUE(marked(bench.journalPath)) << "a point not saved is going on again";
}

TEST_F(RecorderJournal, UndoTakesThePointOutOfTheJournalAndTheNextPointIsWritten) {
  Tappareil& pH = countingPHMeter();
  bench.bind({&pH}, maIncrement);
  press(4);
  ASSERT_EQ(pointLines(bench.journalPath), (std::vector<Text>{"0\t7", "1\t8", "2\t9", "3\t10"}));
  bench.engine->undo();
  bench.engine->undo();
  EXPECT_EQ(pointLines(bench.journalPath), (std::vector<Text>{"0\t7", "1\t8"}));
  EXPECT_EQ(bench.engine->pointsJournalled(), 2);
  press(1);
  EXPECT_EQ(pointLines(bench.journalPath), (std::vector<Text>{"0\t7", "1\t8", "2\t11"}));
  bench.engine->undo();
  bench.engine->undo();
  bench.engine->undo();
  EXPECT_TRUE(pointLines(bench.journalPath).empty()) << "every point taken back";
  press(1);
  EXPECT_EQ(pointLines(bench.journalPath), (std::vector<Text>{"0\t12"}));
}

TEST_F(RecorderJournal, WithoutAJournalNothingIsWrittenAndPointsAreKept) {
  Tappareil& pH = countingPHMeter();
  bench.engine->setJournalPath({});
  bench.bind({&pH}, maIncrement);
  press(3);
  EXPECT_EQ(bench.store->NbrePoints, 3);
  EXPECT_FALSE(std::filesystem::exists(bench.journalPath));
  EXPECT_TRUE(bench.view.messages.empty());
}

TEST_F(RecorderJournal, ARecoveredRunFillsTheGridWithoutPortsAndStandsEndedUnsaved) {
  Tappareil& pH = countingPHMeter();
  bench.bind({&pH}, maTemps);
  JournalContents contents;
  contents.nomX = "t";
  contents.uniteX = "s";
  contents.symboles = {"pH", "T"};
  contents.unites = {"", "°C"};
  contents.points = {{0, 7.01, 20.5}, {2, 7.02, 20.6}, {4, 7.04, 20.8}};
  RecoveredRun run = loadRecoveredRun(contents, *bench.store);
  std::vector<Tappareil*> devices;
  for (auto& a : run.appareils) devices.push_back(a.get());
  const std::size_t sent = bench.ports.port(1).sent.size();
  bench.engine->showRecoveredRun(devices);

  EXPECT_EQ(bench.engine->NbreVoies(), 2);
  EXPECT_EQ(bench.store->NbrePoints, 3);
  EXPECT_EQ(bench.engine->state(), eaTerminee);
  EXPECT_FALSE(bench.engine->dataSaved());
  EXPECT_FALSE(bench.engine->pollingTimer().enabled());
  EXPECT_FALSE(bench.ports.port(1).isOpen()) << "the former channel's port was given back";
  EXPECT_EQ(bench.view.cell(0, 0), "t");
  EXPECT_EQ(bench.view.cell(2, 1), "°C");
  const char* const rows[3][3] = {{"0", "7.01", "20.5"}, {"2", "7.02", "20.6"}, {"4", "7.04", "20.8"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(bench.view.cell(c, r + 2), rows[r][c]) << r << "," << c;
  EXPECT_TRUE(bench.view.isEnabled(MainCommand::CurSaveBtn));
  EXPECT_FALSE(bench.view.isEnabled(MainCommand::EnregistreBtn));
  EXPECT_EQ(bench.view.states.back(), eaTerminee);
  EXPECT_FALSE(std::filesystem::exists(bench.journalPath)) << "recovered points are not journalled again";

  bench.loop.runFor(10000);
  EXPECT_EQ(bench.ports.port(1).sent.size(), sent) << "nothing polled";
  EXPECT_EQ(bench.store->NbrePoints, 3);
}

}  // namespace
}  // namespace acq::testing
