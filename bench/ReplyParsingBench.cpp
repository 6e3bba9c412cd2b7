// How many instrument replies readReply reads per second, for each
// kind of reply the built-in catalogue describes (a plain number, the n-th
// number of a line, a unit prefix and name, a number at a fixed place, digit
// groups, a marker, a verification text...) and for the whole catalogue.
// Beside each, from the same run, a minimal reference over the same replies:
// memchr for the line ends and std::from_chars at the first number; a table
// at the end gives the program's time per reply over the reference's. The
// whole catalogue's run also counts the heap allocations per reply.
#include "ReplyBuilder.h"

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/ReplyReader.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace acq;

// Every allocation of the process counted, so that a run can tell how many
// fell inside a pass over the replies. Kept out of line, so that the
// compiler never pairs an inlined malloc with a delete.
namespace {
std::size_t gAllocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

// One reply format, played by a catalogue instrument that uses it.
struct ReplyFormat {
  const char* slug;    // the benchmark's name
  const char* device;  // NomAppareil in the built-in catalogue
};

constexpr ReplyFormat kFormats[] = {
    {"plain_number", "Hanna pH 30x (pH)"},
    {"nth_number_of_line", "Heito/Chauvin Arnoux MPC350 (T)"},
    {"nth_number_of_15_lines", "Orion Star (pH)"},
    {"conductimeter_unit_prefix", "CONSORT C831 (mS)"},
    {"conductimeter_prefix_and_unit_name", "Orion Star (C)"},
    {"fixed_place", "RADIOMETER PHM210 (pH)"},
    {"fixed_place_prefix_and_unit_name", "RADIOMETER CDM210"},
    {"spectrophotometer_fixed_place", "CECIL 1000 (A)"},
    {"spectrophotometer_plain", "PERKIN LAMBDA 3 (A)"},
    {"balance_digit_groups", "Sartorius"},
    {"balance_sends_on_its_own", "Ohaus Pioneer"},
    {"marker_after_number", "Mettler SevenMulti (mS)"},
    {"marker_before_number_checked", "WTW 750 (pH)"},
    {"verification_text", "TACUSSEL PHN 130T (pH)"},
    {"fixed_record_after_marker", "WTW 197"},
    {"six_line_record", "Mettler SevenCompact S230"},
};

// The catalogue compiled into the program, read as the program reads it.
const ListeTappareil& catalogue() {
  static const ListeTappareil liste = [] {
    MemIniFile ini;
    ini.setBytes(builtinCatalogue());
    ListeTappareil l;
    std::vector<Text> grandeurs;
    LitIndex(ini, l, grandeurs);
    return l;
  }();
  return liste;
}

Tappareil* findDevice(const char* name) {
  for (const auto& a : catalogue())
    if (a->NomAppareil == name) return a.get();
  return nullptr;
}

// An instrument with the reply it sends for the middle of its range.
struct DeviceReply {
  Tappareil* device = nullptr;
  ByteString reply;
  double expected = 0;  // the value the reply says
};

bool prepare(Tappareil& device, DeviceReply& out, std::string& error) {
  const ReplyBuilder builder(device);
  const BuiltReply built = builder.build((device.ValMini + device.ValMaxi) / 2);
  if (!built.outcome) {
    error = device.NomAppareil + ": " + built.outcome.message;
    return false;
  }
  out = {&device, built.bytes, built.value};
  return true;
}

// One reading of the reply where it lies, as the engine does it once the
// reply is complete ("." as the user's separator).
double readReply(const DeviceReply& r) { return acq::readReply(r.reply, *r.device, '.', 0).value; }

// The reference: the least any reader does with a reply. memchr finds every
// line end (the framing counts them), then std::from_chars converts the
// number at the first sign or digit of the reply.
double baselineRead(const ByteString& reply) {
  const char* p = reply.data();
  const char* end = p + reply.size();
  std::size_t lines = 0;
  for (const char* q = p; q < end;) {
    const void* cr = std::memchr(q, '\r', static_cast<std::size_t>(end - q));
    if (cr == nullptr) break;
    ++lines;
    q = static_cast<const char*>(cr) + 1;
  }
  while (p < end && !((*p >= '0' && *p <= '9') || *p == '-' || *p == '+')) ++p;
  if (p < end && *p == '+') ++p;
  double v = 0;
  std::from_chars(p, end, v);
  return v + static_cast<double>(lines) * 0.0;
}

bool readsBack(const DeviceReply& r) {
  const double v = readReply(r);
  return std::fabs(v - r.expected) <= 1e-9 * std::max(1.0, std::fabs(r.expected));
}

void BM_ReadReply(benchmark::State& state, const ReplyFormat& format) {
  Tappareil* device = findDevice(format.device);
  if (device == nullptr) {
    state.SkipWithError((std::string("not in the catalogue: ") + format.device).c_str());
    return;
  }
  DeviceReply r;
  std::string error;
  if (!prepare(*device, r, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!readsBack(r)) {
    state.SkipWithError("the reply does not read back as the value sent");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(readReply(r));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(format.device);
  state.counters["reply_bytes"] = static_cast<double>(r.reply.size());
}

void BM_Baseline(benchmark::State& state, const ReplyFormat& format) {
  Tappareil* device = findDevice(format.device);
  DeviceReply r;
  std::string error;
  if (device == nullptr || !prepare(*device, r, error)) {
    state.SkipWithError("no reply for this format");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(baselineRead(r.reply));
  state.SetItemsProcessed(state.iterations());
  state.counters["reply_bytes"] = static_cast<double>(r.reply.size());
}

// Every serial instrument of the catalogue in turn: the mix of formats a
// school's set of instruments gives.
void BM_ReadReplyWholeCatalogue(benchmark::State& state) {
  std::vector<DeviceReply> replies;
  for (const auto& a : catalogue()) {
    if (a->isSysam || a->isOrigalys) continue;
    DeviceReply r;
    std::string error;
    if (prepare(*a, r, error) && readsBack(r)) replies.push_back(r);
  }
  if (replies.empty()) {
    state.SkipWithError("no instrument");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(readReply(replies[i]));
    if (++i == replies.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["instruments"] = static_cast<double>(replies.size());
  // One more pass, untimed: the heap allocations of the readings alone.
  const std::size_t allocationsBefore = gAllocations;
  for (const DeviceReply& r : replies) benchmark::DoNotOptimize(readReply(r));
  state.counters["allocs_per_reply"] =
      static_cast<double>(gAllocations - allocationsBefore) / static_cast<double>(replies.size());
}

void BM_BaselineWholeCatalogue(benchmark::State& state) {
  std::vector<ByteString> replies;
  for (const auto& a : catalogue()) {
    if (a->isSysam || a->isOrigalys) continue;
    DeviceReply r;
    std::string error;
    if (prepare(*a, r, error) && readsBack(r)) replies.push_back(r.reply);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(baselineRead(replies[i]));
    if (++i == replies.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The console's lines as usual, then per format the program's processor time
// per reply beside the reference's, and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      const std::string family = name.substr(0, slash);
      const std::string slug = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
      Pair& pair = pairs_[slug];
      (family == "Baseline" ? pair.baseline : pair.program) = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::cout << "\nReply reading, ns per reply (processor time):\n"
              << std::left << std::setw(36) << "format" << std::right << std::setw(10) << "program"
              << std::setw(10) << "reference" << std::setw(8) << "ratio" << "\n";
    for (const auto& [slug, pair] : pairs_) {
      if (pair.program <= 0 || pair.baseline <= 0) continue;
      std::cout << std::left << std::setw(36) << slug << std::right << std::fixed << std::setprecision(1)
                << std::setw(10) << pair.program << std::setw(10) << pair.baseline << std::setw(8)
                << pair.program / pair.baseline << "\n";
    }
  }

 private:
  struct Pair {
    double program = 0;
    double baseline = 0;
  };
  std::map<std::string, Pair> pairs_;
};

}  // namespace

int main(int argc, char** argv) {
  setFormatSettings(FormatSettings{});  // "." as the user's decimal separator
  for (const ReplyFormat& format : kFormats) {
    benchmark::RegisterBenchmark((std::string("ReadReply/") + format.slug).c_str(), BM_ReadReply, format);
    benchmark::RegisterBenchmark((std::string("Baseline/") + format.slug).c_str(), BM_Baseline, format);
  }
  benchmark::RegisterBenchmark("ReadReply/whole_catalogue", BM_ReadReplyWholeCatalogue);
  benchmark::RegisterBenchmark("Baseline/whole_catalogue", BM_BaselineWholeCatalogue);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
