// The journal on real files: every point written as it comes, the marker of a
// run going on, an interrupted run kept under a dated name before a new run
// replaces it, and an interrupted journal read back into a store.
#include "acquisition/InterruptedRun.h"
#include "acquisition/MeasurementJournal.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace acq {
namespace {

const Text kEntete = "Appareils RS232 3.20 10/01/2024\r\nt\tpH\tA\r\ns\t\t\r\n";
const Text kLignes[] = {"0\t7\t0.5\r\n", "2\t7.01\t0.5\r\n", "4\t7.02\t0.5\r\n"};

// A store of two channels holding `n` points: t = 2k, pH = 7 + k/100, A = 0.5.
struct TwoChannels {
  SampleStore store;
  Tappareil pH, abs;
  std::array<Tappareil*, 2> appareils{&pH, &abs};
  explicit TwoChannels(int n) {
    pH.SymboleGrandeur = "pH";
    pH.UniteGrandeur = "";
    abs.SymboleGrandeur = "A";
    abs.UniteGrandeur = "";
    store.NbreVoies = 2;
    store.mondeX.Nom = "t";
    store.mondeX.Unite = "s";
    for (int k = 0; k < n; ++k) {
      const double v[2] = {7 + k / 100.0, 0.5};
      EXPECT_TRUE(store.writePoint(v));
      store.setAbscissa(static_cast<std::size_t>(k), 2.0 * k);
      store.commitPoint();
    }
  }
};

Text contenu(const Text& path) { return readFileBytes(path).value_or("<absent>"); }
bool existe(const Text& path) { return fs::exists(path); }
Text marqueur(const Text& journal) { return MeasurementJournal::markerPath(journal); }

// The files of `folder` whose names match `pattern`.
std::vector<Text> fichiers(const Text& folder, const std::regex& pattern) {
  std::vector<Text> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), pattern)) out.push_back(e.path().string());
  return out;
}

// An interrupted run left by another program: its journal and its marker.
void runInterrompu(const Text& journal, const Text& points) {
  ASSERT_TRUE(writeFileBytes(journal, kEntete + points));
  ASSERT_TRUE(writeFileBytes(marqueur(journal), "acquisition en cours\r\n"));
}

TEST(MeasurementJournal, EachPointIsInTheFileAsSoonAsItIsAppendedAndTheRunIsMarked) {
  ScratchDir dir;
  TwoChannels data(3);
  MeasurementJournal journal(dir.file("RS232.txt"));
  ASSERT_TRUE(journal.writeHeader(data.store.mondeX, data.appareils));
  EXPECT_TRUE(existe(marqueur(journal.path())));
  Text attendu = kEntete;
  EXPECT_EQ(contenu(journal.path()), attendu);
  for (std::size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(journal.appendPoints(data.store, k, k + 1));
    attendu += kLignes[k];
    EXPECT_EQ(contenu(journal.path()), attendu) << "after point " << k;
  }
  journal.markFinished();
  EXPECT_FALSE(existe(marqueur(journal.path())));
  EXPECT_EQ(contenu(journal.path()), attendu) << "finishing leaves the points";
  // Points after a save mark the run as going on again.
  ASSERT_TRUE(journal.appendPoints(data.store, 2, 3));
  EXPECT_TRUE(existe(marqueur(journal.path())));
}

TEST(MeasurementJournal, AJournalOnADeviceGetsNoMarker) {
  TwoChannels data(1);
  MeasurementJournal journal("/dev/null");
  ASSERT_TRUE(journal.writeHeader(data.store.mondeX, data.appareils));
  ASSERT_TRUE(journal.appendPoints(data.store, 0, 1));
  EXPECT_FALSE(existe(marqueur("/dev/null")));
}

TEST(MeasurementJournal, ANewRunKeepsTheInterruptedOneUnderADatedNameInTheGivenFolder) {
  ScratchDir dir, user;
  const Text path = dir.file("RS232.txt");
  runInterrompu(path, kLignes[0] + kLignes[1]);
  TwoChannels data(1);
  MeasurementJournal journal(path, user.str());
  ASSERT_TRUE(journal.writeHeader(data.store.mondeX, data.appareils));

  const auto gardes = fichiers(user.str(), std::regex(R"(RS232-\d{4}-\d\d-\d\d-\d{6}\.txt)"));
  ASSERT_EQ(gardes.size(), 1u);
  EXPECT_EQ(journal.lastKeptRun(), gardes[0]);
  EXPECT_EQ(contenu(gardes[0]), kEntete + kLignes[0] + kLignes[1]);
  EXPECT_EQ(contenu(path), kEntete) << "the new run starts its own journal";
  EXPECT_TRUE(existe(marqueur(path))) << "the marker is the new run's";

  // The same run written again from its header keeps nothing more.
  ASSERT_TRUE(journal.appendPoints(data.store, 0, 1));
  ASSERT_TRUE(journal.writeHeader(data.store.mondeX, data.appareils));
  EXPECT_EQ(fichiers(user.str(), std::regex(".*")).size(), 1u);
}

struct KeepCase {
  const char* name;
  bool journal;  // a journal file is there
  Text points;   // its point lines
  bool marker;   // the marker is there
  bool kept;     // keepInterruptedRun keeps it
};

class KeepInterrupted : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepInterrupted, OnlyAMarkedJournalWithPointsIsKeptAndTheMarkerAlwaysGoes) {
  const KeepCase& c = GetParam();
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  if (c.journal) {
    ASSERT_TRUE(writeFileBytes(path, kEntete + c.points));
  }
  if (c.marker) {
    ASSERT_TRUE(writeFileBytes(marqueur(path), "x"));
  }
  const Text kept = keepInterruptedRun(path, "");
  EXPECT_EQ(!kept.empty(), c.kept);
  EXPECT_FALSE(existe(marqueur(path)));
  if (c.kept) {
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(dir.str())) << "beside the journal without a folder";
    EXPECT_EQ(contenu(kept), kEntete + c.points);
    EXPECT_FALSE(existe(path));
  } else if (c.journal) {
    EXPECT_EQ(contenu(path), kEntete + c.points) << "an unmarked journal stays as it is";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepInterrupted,
    testing::Values(KeepCase{"marked_with_points", true, kLignes[0], true, true},
                    KeepCase{"finished", true, kLignes[0], false, false},
                    KeepCase{"marked_without_points", true, "", true, false},
                    KeepCase{"marker_without_journal", false, "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementJournal, TwoInterruptedRunsOfTheSameSecondGetTwoNames) {
  ScratchDir dir, user;
  const Text path = dir.file("RS232.txt");
  runInterrompu(path, kLignes[0]);
  const auto date = fs::last_write_time(path);
  const Text premier = keepInterruptedRun(path, user.str());
  runInterrompu(path, kLignes[1]);
  fs::last_write_time(path, date);
  const Text second = keepInterruptedRun(path, user.str());
  ASSERT_FALSE(premier.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(premier, second);
  EXPECT_EQ(contenu(premier), kEntete + kLignes[0]);
  EXPECT_EQ(contenu(second), kEntete + kLignes[1]);
}

TEST(MeasurementJournal, FinishingLeavesTheMarkerOfARunItDidNotWrite) {
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  runInterrompu(path, kLignes[0]);
  MeasurementJournal journal(path);
  journal.markFinished();  // a run of this program that wrote nothing ends
  EXPECT_TRUE(existe(marqueur(path)));
}

struct ReadCase {
  const char* name;
  Text bytes;
  bool ok;
  std::size_t points;
  Text cause;
};

class ReadJournal : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadJournal, ReadsWholePointLinesAndSaysWhyAFileIsNotAJournal) {
  const ReadCase& c = GetParam();
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  ASSERT_TRUE(writeFileBytes(path, c.bytes));
  const JournalRead r = readJournal(path);
  EXPECT_EQ(r.ok, c.ok);
  EXPECT_EQ(r.cause, c.cause);
  EXPECT_EQ(r.contents.points.size(), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadJournal,
    testing::Values(
        ReadCase{"three_points", kEntete + kLignes[0] + kLignes[1] + kLignes[2], true, 3, ""},
        ReadCase{"last_line_cut_by_the_crash", kEntete + kLignes[0] + "2\t7.0", true, 1, ""},
        ReadCase{"a_channel_without_value", kEntete + "0\t \t0.5\r\n" + kLignes[1], true, 1, ""},
        ReadCase{"a_missing_column", kEntete + "0\t7\r\n" + kLignes[1], true, 1, ""},
        ReadCase{"header_only", kEntete, true, 0, ""},
        ReadCase{"not_a_journal", "t\tpH\r\n0\t7\r\n", false, 0,
                 "ligne 1 : « Appareils RS232 » attendu"},
        ReadCase{"names_without_units", "Appareils RS232 3.20 10/01/2024\r\nt\tpH\r\n", false, 0,
                 "lignes 2 et 3 : noms et unités des voies attendus"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementJournal, AMissingJournalSaysTheSystemsReason) {
  const JournalRead r = readJournal("/nonexistent/RS232.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.cause, "fichier ou dossier inexistant");
}

TEST(MeasurementJournal, ARecoveredRunFillsTheStoreWithItsNamesUnitsAndRanges) {
  ScratchDir dir;
  const Text path = dir.file("RS232.txt");
  ASSERT_TRUE(writeFileBytes(path, cp1252::encode("Appareils RS232 3.20 10/01/2024\r\nt\tpH\tµ\r\ns\t\tmS/cm\r\n"
                                                   "0\t4.01\t1.5\r\n2\t4.2\t1.25\r\n4\t9.875432\t1.25\r\n")));
  const JournalRead r = readJournal(path);
  ASSERT_TRUE(r.ok);
  SampleStore store;
  const RecoveredRun run = loadRecoveredRun(r.contents, store);
  EXPECT_EQ(run.points, 3);
  EXPECT_EQ(store.NbrePoints, 3);
  EXPECT_EQ(store.NbreVoies, 2);
  EXPECT_EQ(store.mondeX.Nom, "t");
  EXPECT_EQ(store.mondeX.Unite, "s");
  ASSERT_EQ(run.appareils.size(), 2u);
  EXPECT_EQ(run.appareils[1]->SymboleGrandeur, "µ");
  EXPECT_EQ(run.appareils[1]->UniteGrandeur, "mS/cm");
  EXPECT_EQ(run.appareils[0]->FormatApp(store.mondeY[0].valeur[2]), "9.875432");
  EXPECT_EQ(store.mondeX.valeur[2], 4);
  EXPECT_EQ(store.mondeY[1].valeur[0], 1.5);
  EXPECT_LE(store.mondeY[0].mini, 4.01);
  EXPECT_GE(store.mondeY[0].maxi, 9.875432);
  EXPECT_LT(store.mondeY[1].mini, store.mondeY[1].maxi);
}

TEST(MeasurementJournal, ARecoveredRunStopsAtTheStoresCapacity) {
  JournalContents c{"t", "s", {"pH"}, {""}, {}};
  for (int k = 0; k < SampleStore::maxPoints + 10; ++k) c.points.push_back({double(k), 7.0});
  SampleStore store;
  EXPECT_EQ(loadRecoveredRun(c, store).points, SampleStore::maxPoints);
  EXPECT_EQ(store.mondeX.valeur[SampleStore::maxPoints - 1], SampleStore::maxPoints - 1);
}

TEST(MeasurementJournal, TheDateOfAnInterruptionIsTheLastPointsLocalTime) {
  ScratchDir dir, user;
  const Text path = dir.file("RS232.txt");
  runInterrompu(path, kLignes[0]);
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 3;
  local.tm_hour = 14;
  local.tm_min = 22;
  local.tm_sec = 10;
  local.tm_isdst = -1;
  const auto instant = std::chrono::system_clock::from_time_t(std::mktime(&local));
  fs::last_write_time(path, std::chrono::file_clock::from_sys(instant));
  EXPECT_EQ(fileDateText(path), "03/05/2024 à 14:22");
  EXPECT_EQ(keepInterruptedRun(path, user.str()), user.file("RS232-2024-05-03-142210.txt"));
  EXPECT_EQ(fileDateText(dir.file("absent.txt")), "");
}

}  // namespace
}  // namespace acq
