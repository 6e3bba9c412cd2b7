// How long the program takes to load a large device catalogue: a file of
// 5,000 instruments (generated from the built-in catalogue's entries under
// new names) read into the in-memory INI file, then its entries read,
// sorted and the burette read, as at start. Also the INI look-ups alone.
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace acq;

namespace {

constexpr int kEntries = 5000;

// Answers nothing: a catalogue with an index never asks.
class SilentShell : public ShellServices {
 public:
  bool Confirmation(const Text&) override { return false; }
  void showMessage(const Text&) override {}
  bool shellOpen(const Text&) override { return false; }
  Text specialFolderPath(SpecialFolder) override { return {}; }
};

// A catalogue file of `entries` instruments: the built-in entries again and
// again, each copy under a name of its own, with an index naming them all.
ByteString generatedCatalogue(int entries) {
  MemIniFile builtin;
  builtin.setBytes(builtinCatalogue());
  std::vector<Text> names;
  for (const Text& line : builtin.sectionValues("Index")) names.push_back(line.substr(line.find('=') + 1));
  Text index = "[Index]\r\n";
  Text body;
  for (int i = 0; i < entries; ++i) {
    const Text& model = names[static_cast<std::size_t>(i) % names.size()];
    const Text name = model + " #" + std::to_string(i);
    index += std::to_string(i) + "=" + name + "\r\n";
    body += "\r\n[" + name + "]\r\n";
    for (const Text& line : builtin.sectionValues(model)) body += line + "\r\n";
  }
  body += "\r\n[BuretteRS232]\r\n";
  for (const Text& line : builtin.sectionValues("BuretteRS232")) body += line + "\r\n";
  return cp1252::encode(index + body);
}

const ByteString& catalogueBytes() {
  static const ByteString bytes = generatedCatalogue(kEntries);
  return bytes;
}

// The whole load of the program's start, from the file's bytes.
void BM_CatalogueLoad(benchmark::State& state) {
  SilentShell shell;
  const ByteString& bytes = catalogueBytes();  // generated before the timing
  std::size_t count = 0;
  for (auto _ : state) {
    MemIniFile ini;
    ini.setBytes(bytes);
    DeviceCatalogue catalogue;
    if (!catalogue.loadFrom(ini, shell)) {
      state.SkipWithError("the generated catalogue did not load");
      return;
    }
    count = catalogue.ListeAppareils.size();
    benchmark::DoNotOptimize(count);
  }
  state.counters["entries"] = static_cast<double>(count);
  state.SetLabel(std::to_string(kEntries) + " entries");
}

// The file's bytes into the in-memory INI file only.
void BM_CatalogueParse(benchmark::State& state) {
  const ByteString& bytes = catalogueBytes();
  for (auto _ : state) {
    MemIniFile ini;
    ini.setBytes(bytes);
    benchmark::DoNotOptimize(ini);
  }
}

// One key read from a section near the end of the file.
void BM_CatalogueLookup(benchmark::State& state) {
  MemIniFile ini;
  ini.setBytes(catalogueBytes());
  const Text last = ini.sectionValues("Index").back();
  const Text section = last.substr(last.find('=') + 1);
  for (auto _ : state) benchmark::DoNotOptimize(ini.readInteger(section, "Baud", 0));
}

}  // namespace

BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CatalogueParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueLookup)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
  setFormatSettings(FormatSettings{});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
