// A whole time scan with nine instruments, end to end: instrument-sim plays
// them on pseudo-terminals (at the lines' real rates with --paced) and this
// process runs the acquisition engine on the program's Qt serial ports, timers
// and event loop, as acquilab-cli run does. In the same run a minimal poller
// asks the same instruments (one port after the other, then side by side) for
// the floor of the lag, and acquilab-cli run polls them headless for its
// processor time and wake-ups. A plain program that prints its figures, not a
// Google Benchmark.
#include "BenchView.h"
#include "HeadlessCost.h"
#include "ReferencePoller.h"
#include "ReplyBuilder.h"

#include "acquisition/AcquisitionEngine.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"
#include "platform/NumberFormat.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace acq;
using acq::bench::BenchView;
using acq::bench::HeadlessFigures;
using acq::bench::HeadlessWindow;
using acq::bench::ReferenceFigures;
using acq::bench::ReferencePoller;

namespace {

// A channel of the run: a catalogue instrument, the value it reports (as a
// fraction of its range, so that every channel says something different) and,
// for one that sends on its own, its period.
struct ChannelSetup {
  const char* device;
  double fraction;
  int periodMs;  // 0: answers requests
};

constexpr ChannelSetup kChannels[] = {
    {"Hanna pH 30x (pH)", 0.50, 0},                 // plain number
    {"CONSORT C831 (mS)", 0.30, 0},                 // third number, unit prefix
    {"Orion Star (pH)", 0.35, 0},                   // fifteen-line report
    {"RADIOMETER PHM210 (pH)", 0.40, 0},            // fixed place in 38 bytes
    {"CECIL 1000 (A)", 0.45, 0},                    // spectrophotometer, fixed place
    {"Sartorius", 0.55, 0},                         // balance, digit groups
    {"Heito/Chauvin Arnoux MPC350 (T)", 0.60, 0},   // fourth number of the line
    {"Ohaus Pioneer", 0.65, 250},                   // balance sending on its own
    {"Mettler SevenMulti (mS)", 0.70, 500},         // meter sending on its own, marker
};
constexpr int kVoies = static_cast<int>(std::size(kChannels));
// Every channel's reply delay, so that nine of them allow a 1 s period.
constexpr int kDelaiMs = 100;

// The command line:
//   end_to_end_bench [--points N] [--dt-ms D] [--sim PATH] [--paced] [--trace]
//                    [--reference C] [--cli PATH] [--cli-seconds S]
// N: points to record, 1..1048576 (2048); D: period in ms, whole seconds from
// 1000 to 60000 (1000), as the program's period is in seconds; PATH: the
// instrument-sim to run (the one built beside this program); --paced: the
// instruments talk at their catalogue baud rates; C: cycles of each reference
// poller (the points, at most 300; 0: none); the acquilab-cli to measure
// headless (the one built beside this program) for S s (90; 0: not run), in
// three windows beside the side-by-side reference on a second simulator;
// --trace: the program's port traces in the current folder.
struct Options {
  int points = 2048;
  int dtMs = 1000;
  QString sim = QStringLiteral(INSTRUMENT_SIM);
  bool paced = false;
  bool trace = false;
  int referenceCycles = -1;
  QString cli = QStringLiteral(ACQUILAB_CLI);
  int cliSeconds = 90;
};

bool readOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return false;
    if (a == "--paced" || a == "--trace") {
      (a == "--paced" ? o.paced : o.trace) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    const auto n = parseInteger(v);
    if (a == "--points" && n && *n >= 1 && *n <= SampleStore::maxPoints) {
      o.points = static_cast<int>(*n);
    } else if (a == "--dt-ms" && n && *n >= 1000 && *n <= 60000 && *n % 1000 == 0) {
      o.dtMs = static_cast<int>(*n);
    } else if (a == "--sim") {
      o.sim = QString::fromStdString(v);
    } else if (a == "--reference" && n && *n >= 0 && *n <= 100000) {
      o.referenceCycles = static_cast<int>(*n);
    } else if (a == "--cli") {
      o.cli = QString::fromStdString(v);
    } else if (a == "--cli-seconds" && n && *n >= 0 && *n <= 3600) {
      o.cliSeconds = static_cast<int>(*n);
    } else {
      std::fprintf(stderr, "bad option or value: %s %s\n", a.c_str(), v.c_str());
      return false;
    }
  }
  return true;
}

double processorSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

std::string loadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "?";
  return f.readLine().trimmed().toStdString();
}

double msBetween(BenchView::Instant from, BenchView::Instant to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Handles the program's events until `done` or `timeoutMs`; whether `done` came.
bool runUntil(BenchView& view, const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  view.onChange = [&] {
    if (done()) loop.quit();
  };
  deadline.start(timeoutMs);
  loop.exec();
  view.onChange = nullptr;
  return done();
}

// A channel's instrument, the value it is told to report and the value the
// program should read from its replies.
struct Channel {
  Tappareil* device = nullptr;
  Text valueText;
  double expected = 0;
  int catalogueDelai = 0;  // the catalogue's Delai, before the bench's
};

bool prepareChannels(const ListeTappareil& liste, std::vector<Channel>& channels) {
  for (int i = 0; i < kVoies; ++i) {
    const ChannelSetup& s = kChannels[i];
    auto found = std::find_if(liste.begin(), liste.end(), [&](const auto& a) { return a->NomAppareil == s.device; });
    if (found == liste.end()) {
      std::fprintf(stderr, "not in the catalogue: %s\n", s.device);
      return false;
    }
    Tappareil& a = **found;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", a.ValMini + s.fraction * (a.ValMaxi - a.ValMini));
    const BuiltReply reply = ReplyBuilder(a).build(std::strtod(text, nullptr));
    if (!reply.outcome) {
      std::fprintf(stderr, "%s: %s\n", s.device, reply.outcome.message.c_str());
      return false;
    }
    a.ComNumber = static_cast<std::uint16_t>(i + 1);
    const int catalogueDelai = a.Delai;
    a.Delai = kDelaiMs;
    channels.push_back({&a, text, reply.value, catalogueDelai});
  }
  return true;
}

// Starts instrument-sim with the nine instruments and reads the pseudo-
// terminal of each ("COMn<TAB>path" lines) into `ports`.
bool startSimulator(QProcess& sim, const Options& o, const std::vector<Channel>& channels, PortTable& ports,
                    std::map<int, std::string>& paths) {
  QStringList args;
  if (o.paced) args << "--paced";
  for (int i = 0; i < kVoies; ++i) {
    args << "--device" << QString::fromStdString(channels[static_cast<std::size_t>(i)].device->NomAppareil)
         << "--value" << QString::fromStdString("constant:" + channels[static_cast<std::size_t>(i)].valueText)
         << "--com" << QString::number(i + 1);
    if (kChannels[i].periodMs > 0) args << "--period" << QString::number(kChannels[i].periodMs);
  }
  sim.setProgram(o.sim);
  sim.setArguments(args);
  sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sim.start();
  if (!sim.waitForStarted(10000)) return false;
  int found = 0;
  QDeadlineTimer deadline(10000);
  while (found < kVoies && !deadline.hasExpired()) {
    if (!sim.canReadLine() && !sim.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    while (sim.canReadLine()) {
      const QList<QByteArray> parts = sim.readLine().trimmed().split('\t');
      if (parts.size() != 2 || !parts[0].startsWith("COM")) continue;
      ports.setMapping(parts[0].mid(3).toInt(), parts[1].toStdString());
      paths[parts[0].mid(3).toInt()] = parts[1].toStdString();
      ++found;
    }
  }
  return found == kVoies;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(at, v.size() - 1)];
}

struct RunFigures {
  int recorded = 0;
  int offSchedule = 0;   // points whose abscissa is not their slot's time
  int wrongValues = 0;   // values that are not the ones sent (NaN included)
  std::vector<double> lagMs;
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

RunFigures figuresOf(const SampleStore& store, const BenchView& view, const std::vector<Channel>& channels,
                     BenchView::Instant start, int dtMs) {
  RunFigures f;
  f.recorded = store.NbrePoints;
  for (int k = 0; k < f.recorded; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (store.mondeX.valeur[kk] != static_cast<double>(k) * dtMs / 1000) ++f.offSchedule;
    for (int v = 0; v < kVoies; ++v) {
      const double value = store.mondeY[static_cast<std::size_t>(v)].valeur[kk];
      const double expected = channels[static_cast<std::size_t>(v)].expected;
      if (!(std::fabs(value - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)))) ++f.wrongValues;
    }
    if (kk < view.pointDrawn.size())
      f.lagMs.push_back(msBetween(start, view.pointDrawn[kk]) - static_cast<double>(k) * dtMs);
  }
  return f;
}

void printFigures(const Options& o, const RunFigures& f, const BenchView& view) {
  const int expectedValues = o.points * kVoies;
  std::printf("points recorded      %d of %d (lost %d)\n", f.recorded, o.points, o.points - f.recorded);
  std::printf("values               %d of %d expected, %d not the value sent\n", f.recorded * kVoies,
              expectedValues, f.wrongValues);
  std::printf("points off schedule  %d (abscissa not k x dt)\n", f.offSchedule);
  std::printf("'Pas de réponse'     %d ticks; out-of-range questions %d\n", view.noReplyTicks, view.questions);
  if (!f.lagMs.empty()) {
    std::vector<double> late;
    for (double l : f.lagMs) late.push_back(std::fabs(l));
    const auto [lo, hi] = std::minmax_element(f.lagMs.begin(), f.lagMs.end());
    const auto beyond = std::count_if(late.begin(), late.end(), [](double l) { return l > 50; });
    std::printf("lag behind schedule  min %.1f ms, median %.1f ms, p99 %.1f ms, max %.1f ms\n", *lo,
                percentile(f.lagMs, 0.5), percentile(f.lagMs, 0.99), *hi);
    std::printf("|lag| > 50 ms        %lld points (p99 of |lag| %.1f ms)\n", static_cast<long long>(beyond),
                percentile(late, 0.99));
  }
  std::printf("processor            %.2f s in %.1f s of run: %.2f %% of one core\n", f.cpuSeconds, f.wallSeconds,
              100 * f.cpuSeconds / std::max(f.wallSeconds, 1e-9));
  for (const Text& m : view.messages) std::printf("message: %s\n", m.c_str());
}

// Binds the channels for a time scan of `o.points` points every `o.dtMs`
// and waits until each shows a value; false, with the reason, otherwise.
bool prepareScan(AcquisitionEngine& engine, BenchView& view, const std::vector<Tappareil*>& voies,
                 const Options& o) {
  engine.setTrace(o.trace);  // in the current folder: rs232-n-a.trc, each value's time after its cycle's start
  engine.setChannels(voies);
  engine.setMode({maTemps, engine.mode().CodeBeep});
  engine.setTimeBase({o.dtMs, o.points * (o.dtMs / 1000), engine.timeBase().DeltatMinMs});  // the bench stops the run at its last point
  engine.prepare();
  for (int i = 0; i < engine.NbreVoies(); ++i) {
    if (!engine.channel(i).VoieSerieOK) {
      std::fprintf(stderr, "port of %s not usable\n", engine.device(i)->NomAppareil.c_str());
      return false;
    }
  }
  if (engine.scanTimeBase().floorFor(o.dtMs) > o.dtMs) {
    std::fprintf(stderr, "the instruments allow %d ms at the shortest\n", engine.scanTimeBase().floorFor(o.dtMs));
    return false;
  }
  const bool live = runUntil(view, [&] {
    for (int i = 0; i < engine.NbreVoies(); ++i)
      if (std::isnan(engine.channel(i).ValeurCourante)) return false;
    return true;
  }, 10000);
  if (!live) std::fprintf(stderr, "not every instrument answered within 10 s\n");
  // Started right after a cycle ended, as a user starts with the values
  // settled: a start during a cycle finds its instruments still talking.
  QDeadlineTimer deadline(10000);
  for (const bool ended : {false, true})
    while (engine.replied() != ended && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return live;
}

// "Acquérir", then the program's events until the last point or the end of
// the run; the figures of the run.
RunFigures runScan(AcquisitionEngine& engine, const SampleStore& store, BenchView& view,
                   const std::vector<Channel>& channels, const Options& o) {
  const double cpuBefore = processorSeconds(RUSAGE_SELF);
  const BenchView::Instant start = std::chrono::steady_clock::now();
  engine.start();
  runUntil(view, [&] { return store.NbrePoints >= o.points || view.etat == eaTerminee; },
           (o.points + 5) * o.dtMs + 30000);
  const BenchView::Instant end = std::chrono::steady_clock::now();
  const double cpu = processorSeconds(RUSAGE_SELF) - cpuBefore;
  if (view.etat == eaEnCours) engine.stop();
  RunFigures f = figuresOf(store, view, channels, start, o.dtMs);
  f.wallSeconds = msBetween(start, end) / 1000;
  f.cpuSeconds = cpu;
  return f;
}

// The shortest period the program allows for the nine instruments with the
// catalogue's delays, beside what one port and the sum of all would give.
void printShortestPeriod(const std::vector<Channel>& channels) {
  std::vector<std::unique_ptr<Tappareil>> copies;  // the port and the catalogue's delay of each
  std::vector<Tappareil*> voies;
  int somme = 0;
  for (const Channel& c : channels) {
    copies.push_back(std::make_unique<Tappareil>());
    copies.back()->ComNumber = c.device->ComNumber;
    copies.back()->Delai = c.catalogueDelai;
    voies.push_back(copies.back().get());
    somme += c.catalogueDelai;
  }
  const PortDelay lent = slowestPort(voies);
  std::printf("shortest period      %d s with the catalogue's delays: slowest port COM%d %d ms (+ 1 s: %.1f s); "
              "the sum over all ports would give %d s\n",
              lent.delayMs / 1000 + 1, lent.com, lent.delayMs, lent.delayMs / 1000.0 + 1, somme / 1000 + 1);
}

void printLag(const char* who, const std::vector<double>& lagMs, double programMedian, double programP99) {
  if (lagMs.empty()) {
    std::printf("%-20s no complete cycle\n", who);
    return;
  }
  const double median = percentile(lagMs, 0.5), p99 = percentile(lagMs, 0.99);
  std::printf("%-20s lag median %.1f ms, p99 %.1f ms; program / this: median x%.2f, p99 x%.2f\n", who, median, p99,
              programMedian / std::max(median, 1e-3), programP99 / std::max(p99, 1e-3));
}

// The reference poller opened on a simulator's terminals (`paths`: COMi+1
// for channel i); false when one is missing or cannot be opened.
bool openReference(ReferencePoller& ref, const std::vector<Channel>& channels,
                   const std::map<int, std::string>& paths) {
  std::vector<std::string> chemins;
  std::vector<const Tappareil*> devices;
  for (int i = 0; i < kVoies; ++i) {
    const auto it = paths.find(i + 1);
    if (it == paths.end()) return false;
    chemins.push_back(it->second);
    devices.push_back(channels[static_cast<std::size_t>(i)].device);
  }
  return ref.open(chemins, devices);
}

// The minimal poller over the same instruments, one port after the other and
// side by side, beside the program's lag.
void runReferences(const Options& o, const std::vector<Channel>& channels,
                   const std::map<int, std::string>& paths, const RunFigures& program) {
  const int cycles = o.referenceCycles >= 0 ? o.referenceCycles : std::min(o.points, 300);
  if (cycles == 0 || program.lagMs.empty()) return;
  const double med = percentile(program.lagMs, 0.5), p99 = percentile(program.lagMs, 0.99);
  std::printf("reference poller     %d cycles each at %d ms (raw descriptors, poll())\n", cycles, o.dtMs);
  std::fflush(stdout);
  for (const bool sideBySide : {false, true}) {
    ReferencePoller ref;
    if (!openReference(ref, channels, paths)) {
      std::printf("reference poller could not open the terminals\n");
      return;
    }
    const ReferenceFigures f = ref.run(cycles, o.dtMs, sideBySide);
    printLag(sideBySide ? "  side by side" : "  one after another", f.lagMs, med, p99);
    std::printf("%-20s cycles lost %d; processor %.2f %% of one core; %.1f wake-ups/s for %.1f requests/s\n", "",
                f.lostCycles, 100 * f.cpuSeconds / std::max(f.seconds, 1e-9), f.wakeups / std::max(f.seconds, 1e-9),
                f.requests / std::max(f.seconds, 1e-9));
    std::fflush(stdout);
  }
}

// acquilab-cli run polling the instruments headless, measured in windows
// during which the side-by-side reference polls a second simulator's
// instruments: both in the same span, so that the machine's load weighs on
// both figures alike.
void runHeadless(const Options& o, const std::vector<Channel>& channels, const std::map<int, std::string>& paths) {
  if (o.cliSeconds == 0) return;
  QProcess refSim;
  PortTable refPorts({}, PortTable::SystemPorts::Ignored);
  std::map<int, std::string> refPaths;
  ReferencePoller ref;
  if (!startSimulator(refSim, o, channels, refPorts, refPaths) || !openReference(ref, channels, refPaths)) {
    std::printf("headless runner      not measured: the reference's instruments did not start\n");
    return;
  }
  QTemporaryDir dir;
  std::vector<Tappareil*> devices;
  int demandes = 0;
  for (const Channel& c : channels) {
    devices.push_back(c.device);
    if (!c.device->EnvoiDirect && !c.device->Demande.empty()) ++demandes;
  }
  constexpr int kWindows = 3;
  const int cycles = std::max(1, o.cliSeconds * 1000 / o.dtMs / kWindows);
  std::vector<ReferenceFigures> refs;
  const HeadlessFigures h = acq::bench::measureHeadless(
      o.cli, paths, devices, kDelaiMs, o.dtMs / 1000, dir.path(), o.cliSeconds, kWindows,
      [&](int) { refs.push_back(ref.run(cycles, o.dtMs, true)); });
  refSim.terminate();
  refSim.waitForFinished(10000);
  if (!h.ok || h.windows.size() != refs.size()) {
    std::printf("headless runner      not measured: %s\n", h.error.empty() ? "the runner stopped" : h.error.c_str());
    return;
  }
  const double requestsPerS = demandes * 1000.0 / o.dtMs;
  auto perS = [](double n, double s) { return n / std::max(s, 1e-9); };
  std::vector<double> cpuRatios;
  HeadlessWindow all;
  ReferenceFigures refAll;
  std::printf("headless runner      acquilab-cli run beside the side-by-side reference, %zu windows of %d cycles:\n",
              h.windows.size(), cycles);
  for (std::size_t i = 0; i < h.windows.size(); ++i) {
    const HeadlessWindow& w = h.windows[i];
    const ReferenceFigures& r = refs[i];
    const double cpu = 100 * perS(w.cpuSeconds, w.seconds), refCpu = 100 * perS(r.cpuSeconds, r.seconds);
    cpuRatios.push_back(cpu / std::max(refCpu, 1e-9));
    std::printf("  window %zu           processor %.3f %% of one core, reference %.3f %% (x%.2f); wake-ups/s %.1f, "
                "reference %.1f; read and write calls/s %.1f, reference %.1f\n",
                i + 1, cpu, refCpu, cpuRatios.back(), perS(w.wakeups, w.seconds), perS(r.wakeups, r.seconds),
                perS(w.calls, w.seconds), perS(r.calls, r.seconds));
    all.seconds += w.seconds;
    all.cpuSeconds += w.cpuSeconds;
    all.wakeups += w.wakeups;
    all.calls += w.calls;
    refAll.seconds += r.seconds;
    refAll.cpuSeconds += r.cpuSeconds;
    refAll.calls += r.calls;
  }
  const double wakeupsPerS = perS(all.wakeups, all.seconds);
  const double cpu = 100 * perS(all.cpuSeconds, all.seconds), refCpu = 100 * perS(refAll.cpuSeconds, refAll.seconds);
  std::printf("headless runner      %.0f s: %.1f wake-ups/s for %.1f requests/s (x%.2f); processor %.3f %% of one core, "
              "reference %.3f %% (x%.2f; median of the windows x%.2f); read and write calls x%.2f; "
              "%d lines in its data file\n",
              all.seconds, wakeupsPerS, requestsPerS, wakeupsPerS / requestsPerS, cpu, refCpu,
              cpu / std::max(refCpu, 1e-9), percentile(cpuRatios, 0.5),
              perS(all.calls, all.seconds) / std::max(perS(refAll.calls, refAll.seconds), 1e-9), h.dataLines);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!readOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: end_to_end_bench [--points 1..2048] [--dt-ms 1000..60000 (whole s)] [--sim PATH] [--paced] [--trace]\n"
                 "                        [--reference CYCLES] [--cli PATH] [--cli-seconds 0..3600]\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  setFormatSettings(FormatSettings{});

  MemIniFile ini;
  ini.setBytes(builtinCatalogue());
  ListeTappareil liste;
  std::vector<Text> grandeurs;
  LitIndex(ini, liste, grandeurs);
  std::vector<Channel> channels;
  if (!prepareChannels(liste, channels)) return 1;
  std::vector<Tappareil*> voies;
  for (const Channel& c : channels) voies.push_back(c.device);

  PortTable ports({}, PortTable::SystemPorts::Ignored);
  QProcess sim;
  std::map<int, std::string> paths;
  if (!startSimulator(sim, o, channels, ports, paths)) {
    std::fprintf(stderr, "instrument-sim did not start: %s\n", o.sim.toLocal8Bit().constData());
    return 1;
  }
  QTemporaryDir dir;
  QtTimerFactory timers;
  QtClock clock;
  QtEventPump pump;
  SampleStore store;
  BenchView view;
  view.pointDrawn.reserve(static_cast<std::size_t>(o.points));
  AcquisitionEngine engine({ports, timers, clock, pump, view, store},
                           {dir.filePath(QStringLiteral("RS232.txt")).toStdString(), 0, {}});
  if (!prepareScan(engine, view, voies, o)) return 1;

  std::printf("end-to-end: %d instruments, %d points at %d ms (%.1f min), %s; load average %s\n", kVoies,
              o.points, o.dtMs, o.points * o.dtMs / 60000.0,
              o.paced ? "lines paced at the catalogue's baud rates" : "unpaced lines", loadAverage().c_str());
  printShortestPeriod(channels);
  std::fflush(stdout);
  const RunFigures program = runScan(engine, store, view, channels, o);
  printFigures(o, program, view);
  std::fflush(stdout);

  engine.releaseChannels();
  runReferences(o, channels, paths, program);
  runHeadless(o, channels, paths);
  sim.terminate();
  sim.waitForFinished(10000);
  std::printf("instrument-sim       %.2f s of processor in all; load average %s\n",
              processorSeconds(RUSAGE_CHILDREN), loadAverage().c_str());
  return 0;
}
