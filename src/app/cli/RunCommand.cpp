// acquilab-cli run: a whole acquisition without a window, from a .rs2
// configuration to a data file, on real serial ports. SIGINT and SIGTERM end
// the run at once with its points kept and written.
#include "CliCommands.h"
#include "ConsoleShell.h"
#include "HeadlessView.h"

#include "platform/InstalledLayout.h"
#include "platform/JournalLock.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"
#include "platform/TerminationSignals.h"
#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ConfigEngine.h"
#include "acquisition/ConfigFile.h"
#include "acquisition/InterruptedRun.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "link/DataFiles.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <filesystem>

namespace acq::cli {

namespace {

struct RunOptions {
  Text config, out, ini, journal;
  std::vector<Text> ports;
  int duration = -1, deltatMs = -1;
  int burette = 0;  // COM number of the burette; 0: the catalogue's
  char decimal = '.';
};

bool readSeconds(const Text& text, int& into) {
  const auto v = parseInteger(text);
  if (!v || *v < 1 || *v > 86399) return false;
  into = static_cast<int>(*v);
  return true;
}

// A period of whole seconds (1..60) or tenths below one ("0.5", "0,5").
bool readPeriod(const Text& text, int& intoMs) {
  const auto ms = periodFromText(text);
  if (!ms) return false;
  intoMs = *ms;
  return true;
}

bool readRunOptions(const Args& args, RunOptions& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Text& a = args[i];
    if (i + 1 >= args.size()) {
      err << "acquilab-cli run: " << a << " needs a value\n";
      return false;
    }
    const Text& v = args[++i];
    bool ok = true;
    if (a == "--config") o.config = v;
    else if (a == "--out") o.out = v;
    else if (a == "--ini") o.ini = v;
    else if (a == "--journal") o.journal = v;
    else if (a == "--port") ok = PortTable::parseMapping(v).has_value(), o.ports.push_back(v);
    else if (a == "--duration") ok = readSeconds(v, o.duration);
    else if (a == "--deltat" || a == "--period") ok = readPeriod(v, o.deltatMs);
    else if (a == "--burette") ok = readSeconds(v, o.burette) && o.burette <= AcquisitionEngine::kPortCount;
    else if (a == "--decimal") ok = v == "." || v == ",", o.decimal = ok ? v[0] : '.';
    else {
      err << "acquilab-cli run: unknown option " << a << '\n';
      return false;
    }
    if (!ok) {
      err << "acquilab-cli run: bad value for " << a << ": '" << v << "'\n";
      return false;
    }
  }
  if (o.config.empty() || o.out.empty()) {
    err << "acquilab-cli run: --config FILE.rs2 and --out FILE are needed\n";
    return false;
  }
  return true;
}

Text programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? Text(".") : exe.parent_path().string();
}

// The catalogue as the program loads it (RS232.INI of its build folder or
// installed tree, the user's copy first), or the file of --ini.
bool loadCatalogue(const RunOptions& o, DeviceCatalogue& catalogue, ConsoleShell& shell, std::ostream& err) {
  if (o.ini.empty()) {
    const ProgramFolders folders = programFoldersHere();
    return catalogue.ChargeCatalogue({folders.dataFolder, folders.userFolder, folders.dataFolderWritable},
                                     builtinCatalogue(), shell);
  }
  MemIniFile ini;
  catalogue.NomFichierIni = o.ini;  // named by the message of an empty index
  Text raison;
  if (!ini.load(o.ini, &raison)) {
    err << "acquilab-cli run: catalogue " << o.ini << " illisible (" << raison << ")\n";
    return false;
  }
  return catalogue.loadFrom(ini, shell);
}

// Reads the configuration into the engine; false with a message when it
// cannot be used. Values replaced by their keys' defaults are said.
bool applyConfig(const RunOptions& o, const DeviceCatalogue& catalogue, AcquisitionEngine& engine,
                 SampleStore& store, std::ostream& err, ConfigFile& cfg) {
  const ConfigReadResult r = ConfigFile::read(o.config, ConfigFile{}, catalogue.ListeAppareils);
  if (r.status == ConfigReadStatus::Missing) {
    err << "acquilab-cli run: configuration " << ConfigFile::nomConfig(o.config) << " introuvable\n";
    return false;
  }
  if (r.status == ConfigReadStatus::Unreadable || r.config.NbreVoies < 1) {
    err << "acquilab-cli run: configuration " << ConfigFile::nomConfig(o.config) << " illisible ("
        << (r.cause.empty() ? Text("aucune voie") : r.cause) << ")\n";
    return false;
  }
  if (!r.replaced.empty()) err << "Attention : " << r.replacedMessage(o.config) << '\n';
  cfg = r.config;
  if (cfg.ModeAcq != maTemps && cfg.ModeAcq != maAppareilMaitre && cfg.ModeAcq != maBuretteRS232) {
    err << "acquilab-cli run: sans fenêtre, seuls le balayage en temps, le mode appareil maître "
           "et le dosage sont possibles\n";
    return false;
  }
  AppliqueConfig(cfg, engine, store);
  TimeBaseSettings t = engine.timeBase();
  if (o.deltatMs > 0) t.DeltatMs = o.deltatMs;
  if (o.duration > 0) t.DureeMesure = o.duration;
  t.DeltatMinMs = std::min(cfg.DeltatMinMs, t.DeltatMs);
  engine.setTimeBase(t);
  return true;
}

// 0 when every channel's port (and the burette's) can be used, else 3 with
// the channel and port said.
int checkPorts(const ConfigFile& cfg, PortTable& ports, const TburetteRS232* burette, bool titrage,
               std::ostream& err) {
  // The program would move a device whose port is missing to the first port
  // that exists; without a window nobody would see it, so refuse instead.
  for (int i = 0; i < cfg.NbreVoies; ++i) {
    const Tappareil* a = cfg.AppareilAcq[static_cast<std::size_t>(i)];
    if (!a->isOrigalys && !a->isSysam && !VoieSerieExiste(ports, a->ComNumber)) {
      err << "acquilab-cli run: voie " << (i + 1) << " (" << a->NomAppareil << ") : port COM"
          << a->ComNumber << " introuvable (" << ports.deviceName(a->ComNumber) << ")\n";
      return 3;
    }
  }
  if (titrage && (burette == nullptr || !VoieSerieExiste(ports, burette->ComNumber))) {
    const int n = burette != nullptr ? burette->ComNumber : 0;
    err << "acquilab-cli run: burette : port COM" << n << " introuvable (" << ports.deviceName(n) << ")\n";
    return 3;
  }
  return 0;
}

// 0 when every channel's port opened, else 3 (after prepare()).
int checkOpened(const ConfigFile& cfg, AcquisitionEngine& engine, PortTable& ports, bool titrage, std::ostream& err) {
  if (titrage && engine.mode().ModeAcq != maBuretteRS232) {
    err << "acquilab-cli run: burette inutilisable\n";
    return 3;
  }
  for (int i = 0; i < cfg.NbreVoies; ++i) {
    const Tappareil* a = cfg.AppareilAcq[static_cast<std::size_t>(i)];
    if (!engine.channel(i).VoieSerieOK && !a->isOrigalys && !a->isSysam) {
      err << "acquilab-cli run: voie " << (i + 1) << " (" << a->NomAppareil << ") : port COM"
          << a->ComNumber << " inutilisable (" << ports.deviceName(a->ComNumber) << ")\n";
      return 3;
    }
  }
  return 0;
}

// A period below what the devices' delays allow was raised to it when the
// channels were bound (from `demandeMs`): said, with the port that sets it
// (the ports are asked side by side: the slowest; a device without a serial
// line by its channel).
void sayPeriodRaised(const AcquisitionEngine& engine, int demandeMs, std::ostream& err) {
  const int periode = engine.scanTimeBase().periodMs();
  if (engine.mode().ModeAcq != maTemps || periode <= demandeMs) return;
  const PortDelay lent = engine.slowestPort();
  err << "période portée à " << periodText(periode) << " s : délais des appareils (port le plus lent : "
      << portName(lent) << ", " << lent.delayMs << " ms)\n";
}

// The event pump of a run: its waits (a burette's exchanges, the first
// values of a titration) end early once the run is interrupted.
class InterruptiblePump : public QtEventPump {
 public:
  explicit InterruptiblePump(const bool& interrupted) : interrupted_(interrupted) {}
  void waitFor(int milliseconds, const std::function<bool()>& done) override {
    QtEventPump::waitFor(milliseconds, [&] { return interrupted_ || (done && done()); });
  }

 private:
  const bool& interrupted_;
};

struct RunContext {
  AcquisitionEngine& engine;
  HeadlessView& view;
  InterruptiblePump& pump;
  const bool& interrupted;
  std::function<void()>& onSignal;  // what a signal does now (the run's end)
  std::ostream& err;
};

// Runs until the engine ends the run, a limit passes or a signal comes.
void runToEnd(RunContext& c, bool titrage) {
  AcquisitionEngine& engine = c.engine;
  QEventLoop loop;
  auto finir = [&](const char* pourquoi) {
    if (!c.view.ended()) {
      c.err << pourquoi << " : fin de l'acquisition\n";
      engine.setState(eaTerminee);  // like "Stop", but never dropping the points
    }
    loop.quit();
  };
  c.onSignal = [&] { finir("Interrompu"); };
  // A master-device run has no end of its own but the store's capacity: the
  // duration ends it here. A time scan whose instruments stay silent records
  // nothing and would never reach its duration: it is stopped a minute after
  // it should have ended. A titration ends by itself; it is stopped when no
  // point has come for two minutes. One timer at that limit, moved on by each
  // point of a titration: the run sleeps until something happens.
  const bool maitre = engine.mode().ModeAcq == maAppareilMaitre;
  const int dureeMs = engine.timeBase().DureeMesure * 1000;
  constexpr int kSansPointMs = 120000;
  QTimer limite;
  limite.setSingleShot(true);
  limite.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limite, &QTimer::timeout, [&] { finir(maitre ? "Durée atteinte" : "Pas de réponse"); });
  c.view.onEnded = [&] { loop.quit(); };
  if (titrage) c.view.onPoint = [&] { limite.start(kSansPointMs); };
  limite.start(maitre ? dureeMs : titrage ? kSansPointMs : dureeMs + 60000);
  // The first point of a titration is taken before any titrant: wait for
  // every channel's first value (ten seconds at most) before starting.
  if (titrage) {
    c.pump.waitFor(10000, [&] {
      for (int i = 0; i < engine.NbreVoies(); ++i)
        if (std::isnan(engine.channel(i).ValeurCourante)) return false;
      return true;
    });
  }
  if (!c.interrupted) {
    engine.start();
    if (!c.view.ended() && !c.interrupted) loop.exec();
  }
  c.onSignal = nullptr;
  c.view.onEnded = nullptr;
  c.view.onPoint = nullptr;
}

// The data file of the run: 0 written, 3 no point (nothing written, an
// earlier file of that name stays), 1 the write failed (the journal is then
// kept under a dated name and said).
int writeResult(const RunOptions& o, const ConfigFile& cfg, const SampleStore& store, const Text& journal,
                double now, std::ostream& out, std::ostream& err) {
  if (store.NbrePoints == 0) {
    err << "Aucun point enregistré : " << o.out << " n'est pas écrit\n";
    return 3;
  }
  std::vector<const Tappareil*> devices(cfg.AppareilAcq.begin(), cfg.AppareilAcq.end());
  const Outcome written = writeNewDataFile(o.out, AcquiredData{store, devices}, PageInfo{}, programFolder(), now);
  if (!written) {
    err << written.message << '\n';
    const Text kept = keepJournal(journal, "");
    if (!kept.empty()) err << "Les points sont gardés dans " << kept << '\n';
    return 1;
  }
  out << store.NbrePoints << " points -> " << o.out << '\n';
  return 0;
}

// Each run journals to a file of its own, named for its output, unless
// --journal names one.
Text runJournalPath(const Text& out, const Text& journal) { return journal.empty() ? out + ".journal.txt" : journal; }

}  // namespace

int runCommand(const Args& args, std::ostream& out, std::ostream& err) {
  RunOptions o;
  if (!readRunOptions(args, o, err)) return 2;
  static int argc = 1;
  static char name[] = "acquilab-cli";
  static char* argv[] = {name, nullptr};
  // The runner has no window to share its event loop with: Qt's own loop
  // does the same work as GLib's with fewer instructions at each wake-up.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QCoreApplication app(argc, argv);
  ScopedFormatSettings locale(o.decimal);
  // From here to the data file, a signal ends the run in order (before the
  // run, nothing is recorded and no file is written).
  bool interrupted = false;
  std::function<void()> onSignal;
  const TerminationSignals signaux([&] {
    const bool premier = !interrupted;
    interrupted = true;
    if (onSignal)
      onSignal();
    else if (premier)
      err << "Interrompu avant l'acquisition\n";
  });

  ConsoleShell shell(err);
  DeviceCatalogue catalogue;
  if (!loadCatalogue(o, catalogue, shell, err)) return 2;

  const Text journal = runJournalPath(o.out, o.journal);
  const JournalLock lock(journal);
  if (!lock.locked()) {
    err << "acquilab-cli run: " << lock.message() << '\n';
    return 2;
  }
  const Text kept = keepInterruptedRun(journal, "");
  if (!kept.empty()) err << "Une acquisition interrompue est gardée dans " << kept << '\n';

  std::map<int, Text> mappings;
  for (const Text& m : o.ports) mappings.insert(*PortTable::parseMapping(m));
  PortTable ports(mappings);
  QtTimerFactory timers;
  QtClock clock;
  InterruptiblePump pump(interrupted);
  SampleStore store;
  HeadlessView view(err, out);
  TburetteRS232* burette = catalogue.Burette.get();
  if (burette != nullptr && o.burette > 0) burette->ComNumber = static_cast<std::uint16_t>(o.burette);
  // An interrupted run stays beside its journal.
  AcquisitionEngine engine({ports, timers, clock, pump, view, store, nullptr, burette}, {journal, 0, {}});

  ConfigFile cfg;
  if (!applyConfig(o, catalogue, engine, store, err, cfg)) return 2;
  const bool titrage = engine.mode().ModeAcq == maBuretteRS232;
  if (const int rc = checkPorts(cfg, ports, burette, titrage, err)) return rc;
  engine.setTrace(false);  // no trace or log files of the ports from the command line
  const int demandeMs = engine.timeBase().DeltatMs;
  engine.prepare();
  if (!interrupted) {
    if (const int rc = checkOpened(cfg, engine, ports, titrage, err)) return rc;
    sayPeriodRaised(engine, demandeMs, err);
    RunContext context{engine, view, pump, interrupted, onSignal, err};
    runToEnd(context, titrage);
  }
  return writeResult(o, cfg, store, journal, clock.now(), out, err);
}

}  // namespace acq::cli
