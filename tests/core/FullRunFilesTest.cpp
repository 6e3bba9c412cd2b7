// A time scan of 2048 points at 1 s, the most the program ever recorded in one
// run, written in every form it leaves: .txt, .csv, .cw3, the clipboard text,
// the RS232.txt journal and the .rs2 configuration. Each is compared byte for
// byte with the file the same run wrote before runs could be longer or faster
// (tests/data/fullrun), so that such runs keep writing exactly those files.
#include "EngineBench.h"
#include "acquisition/ConfigEngine.h"
#include "link/ClipboardText.h"
#include "link/DataFiles.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

namespace acq::testing {
namespace {

const double kSaved = 45641 + 37230.0 / 86400;  // 15/12/2024 10:20:30
const Text kProgram = "/opt/acquilab/Acquilab64";

// The k-th reply of a pH meter: a slow sine between 3 and 11 with two decimals.
ByteString pHReply(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f\r", 7.0 + 4.0 * std::sin(k / 150.0));
  return text;
}

// The k-th reply of a thermometer: 20 to 25 °C in steps of 0.1.
ByteString temperatureReply(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f\r", 20.0 + (k % 51) / 10.0);
  return text;
}

// The run, recorded once for every case: a pH meter and a thermometer, 1 s,
// 2047 s, so that the run ends with its 2048th point.
class FullRun {
 public:
  FullRun() {
    ScopedFormatSettings format{FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"}};  // for the run only
    Tappareil& pH = bench.pHMeter(1);
    Tappareil& t = bench.thermometer(2);
    t.Precision = 3;
    auto n1 = std::make_shared<int>(0), n2 = std::make_shared<int>(0);
    bench.ports.port(1).answerAfter(40, [n1](const ByteString&) { return pHReply((*n1)++); });
    bench.ports.port(2).answerAfter(60, [n2](const ByteString&) { return temperatureReply((*n2)++); });
    bench.bind({&pH, &t}, maTemps);
    bench.engine->setTimeBase({1000, 2047, bench.engine->timeBase().DeltatMinMs});
    bench.engine->showTimeBase();
    bench.loop.runFor(1500);
    bench.engine->start();
    finished = bench.runUntilState(eaTerminee, 2100 * 1000);
    appareils = {&pH, &t};
  }

  AcquiredData data() const { return {*bench.store, appareils}; }

  EngineBench bench;
  std::array<const Tappareil*, 9> appareils{};
  bool finished = false;
};

FullRun& run() {
  static FullRun* r = new FullRun;  // kept for the whole program: the cases share it
  return *r;
}

ByteString golden(const Text& name) {
  const auto bytes = readFileBytes(Text(ACQUILAB_TEST_DATA) + "/fullrun/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

// Writes `actual` beside the test's scratch folder when it differs, so that a
// difference can be looked at with a diff tool.
void expectSameBytes(const ByteString& actual, const Text& name) {
  const ByteString expected = golden(name);
  if (actual == expected) return;
  const Text keep = "/tmp/fullrun-actual-" + name;
  (void)writeFileBytes(keep, actual);
  ADD_FAILURE() << name << " differs (" << actual.size() << " bytes, expected " << expected.size()
                << "); written to " << keep;
}

TEST(FullRun, RecordsTwoThousandFortyEightPointsAtEachSecond) {
  FullRun& r = run();
  ASSERT_TRUE(r.finished);
  const SampleStore& store = *r.bench.store;
  ASSERT_EQ(store.NbrePoints, 2048);
  for (int k : {0, 1, 1000, 2047}) EXPECT_EQ(store.mondeX.valeur[k], k) << k;
}

struct FileCase {
  const char* label;
  const char* name;  // its extension chooses the form
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

class FullRunFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(FullRunFiles, WritesTheSameBytesAsBefore) {
  FullRun& r = run();
  ASSERT_TRUE(r.finished);
  ScopedFormatSettings format{FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"}};
  ScratchDir dir;
  const Text nom = dir.file(GetParam().name);
  ASSERT_TRUE(writeNewDataFile(nom, r.data(), PageInfo{}, kProgram, kSaved));
  expectSameBytes(readFileBytes(nom).value_or("<missing>"), GetParam().name);
}

const FileCase kFileCases[] = {
    {"Txt", "run.txt"},
    {"Csv", "run.csv"},
    {"Cw3", "run.cw3"},
};

INSTANTIATE_TEST_SUITE_P(FullRun, FullRunFiles, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FullRun, ClipboardTextIsTheSame) {
  FullRun& r = run();
  ScopedFormatSettings format{FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"}};
  ASSERT_TRUE(r.finished);
  PageInfo page;
  expectSameBytes(clipboardText(r.data(), page, kProgram), "clipboard.txt");
}

TEST(FullRun, JournalIsTheSame) {
  FullRun& r = run();
  ScopedFormatSettings format{FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"}};
  ASSERT_TRUE(r.finished);
  expectSameBytes(readFileBytes(r.bench.journalPath).value_or("<missing>"), "RS232.txt");
}

TEST(FullRun, ConfigurationIsTheSame) {
  FullRun& r = run();
  ScopedFormatSettings format{FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"}};
  ASSERT_TRUE(r.finished);
  ScratchDir dir;
  const Text nom = dir.file("run.rs2");
  ASSERT_TRUE(ConfigActuelle(*r.bench.engine, *r.bench.store).write(nom));
  expectSameBytes(readFileBytes(nom).value_or("<missing>"), "run.rs2");
}

}  // namespace
}  // namespace acq::testing
