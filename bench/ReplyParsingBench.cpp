// How many instrument replies SetValeurCourante reads per second, for each
// kind of reply the built-in catalogue describes (a plain number, the n-th
// number of a line, a unit prefix and name, a number at a fixed place, digit
// groups, a marker, a verification text...) and for the whole catalogue.
#include "ReplyBuilder.h"

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace acq;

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

// One reading, as the engine does it once the reply is complete.
double readReply(const DeviceReply& r) {
  Tappareil& a = *r.device;
  a.ChaineLue = r.reply;
  a.SetValeurCourante();
  return a.ValeurCourante;
}

bool readsBack(const DeviceReply& r) {
  const double v = readReply(r);
  return std::fabs(v - r.expected) <= 1e-9 * std::max(1.0, std::fabs(r.expected));
}

void BM_SetValeurCourante(benchmark::State& state, const ReplyFormat& format) {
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

// Every serial instrument of the catalogue in turn: the mix of formats a
// school's set of instruments gives.
void BM_SetValeurCouranteWholeCatalogue(benchmark::State& state) {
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
}

}  // namespace

int main(int argc, char** argv) {
  setFormatSettings(FormatSettings{});  // "." as the user's decimal separator
  for (const ReplyFormat& format : kFormats)
    benchmark::RegisterBenchmark((std::string("SetValeurCourante/") + format.slug).c_str(), BM_SetValeurCourante,
                                 format);
  benchmark::RegisterBenchmark("SetValeurCourante/whole_catalogue", BM_SetValeurCouranteWholeCatalogue);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
