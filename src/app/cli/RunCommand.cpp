// acquilab-cli run: a whole acquisition without a window, from a .rs2
// configuration to a data file, on real serial ports.
#include "CliCommands.h"
#include "ConsoleShell.h"
#include "HeadlessView.h"

#include "platform/InstalledLayout.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"
#include "acquisition/AcquisitionEngine.h"
#include "acquisition/ConfigEngine.h"
#include "acquisition/ConfigFile.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "link/DataFiles.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>

namespace acq::cli {

namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) { interrupted = true; }

struct RunOptions {
  Text config, out, ini, journal;
  std::vector<Text> ports;
  int duration = -1, deltat = -1;
  int burette = 0;  // COM number of the burette; 0: the catalogue's
  char decimal = '.';
};

bool readSeconds(const Text& text, int& into) {
  const auto v = parseInteger(text);
  if (!v || *v < 1 || *v > 86399) return false;
  into = static_cast<int>(*v);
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
    else if (a == "--deltat") ok = readSeconds(v, o.deltat) && o.deltat <= 60;
    else if (a == "--burette") ok = readSeconds(v, o.burette) && o.burette <= AcquisitionEngine::kPortCount;
    else if (a == "--decimal") ok = v.size() == 1, o.decimal = v.empty() ? '.' : v[0];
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

// Reads the configuration into the engine; false with a message when it
// cannot be used.
bool applyConfig(const RunOptions& o, const DeviceCatalogue& catalogue, AcquisitionEngine& engine,
                 SampleStore& store, std::ostream& err, ConfigFile& cfg) {
  const ConfigReadResult r = ConfigFile::read(o.config, ConfigFile{}, catalogue.ListeAppareils);
  if (r.status == ConfigReadStatus::Missing) {
    err << "acquilab-cli run: configuration " << ConfigFile::nomConfig(o.config) << " introuvable\n";
    return false;
  }
  if (r.status == ConfigReadStatus::Unreadable || r.config.NbreVoies < 1) {
    err << "acquilab-cli run: configuration " << ConfigFile::nomConfig(o.config) << " illisible\n";
    return false;
  }
  cfg = r.config;
  if (cfg.ModeAcq != maTemps && cfg.ModeAcq != maAppareilMaitre && cfg.ModeAcq != maBuretteRS232) {
    err << "acquilab-cli run: sans fenêtre, seuls le balayage en temps, le mode appareil maître "
           "et le dosage sont possibles\n";
    return false;
  }
  AppliqueConfig(cfg, engine, store);
  if (o.deltat > 0) engine.setTimeBase({static_cast<std::uint16_t>(o.deltat), engine.timeBase().DureeMesure, engine.timeBase().DeltatMin});
  if (o.duration > 0) engine.setTimeBase({engine.timeBase().DeltatMesure, o.duration, engine.timeBase().DeltatMin});
  engine.setTimeBase({engine.timeBase().DeltatMesure, engine.timeBase().DureeMesure, static_cast<std::uint16_t>(std::min(cfg.DeltatMin, engine.timeBase().DeltatMesure))});
  return true;
}

}  // namespace

int runCommand(const Args& args, std::ostream& out, std::ostream& err) {
  RunOptions o;
  if (!readRunOptions(args, o, err)) return 2;
  static int argc = 1;
  static char name[] = "acquilab-cli";
  static char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  ScopedFormatSettings locale(o.decimal);

  ConsoleShell shell(err);
  DeviceCatalogue catalogue;
  bool loaded = false;
  if (o.ini.empty()) {
    // As the program: RS232.INI of its build folder or installed tree, the
    // user's copy first; the journal in the user's data folder when the
    // program's folder is not to be written.
    const ProgramFolders folders = programFoldersHere();
    loaded = catalogue.ChargeCatalogue({folders.dataFolder, folders.userFolder, folders.dataFolderWritable},
                                       builtinCatalogue(), shell);
  } else {
    MemIniFile ini;
    catalogue.NomFichierIni = o.ini;  // named by the message of an empty index
    loaded = ini.load(o.ini) && catalogue.loadFrom(ini, shell);
    if (!loaded) err << "acquilab-cli run: catalogue " << o.ini << " illisible\n";
  }
  if (!loaded) return 2;

  std::map<int, Text> mappings;
  for (const Text& m : o.ports) mappings.insert(*PortTable::parseMapping(m));
  PortTable ports(mappings);
  QtTimerFactory timers;
  QtClock clock;
  QtEventPump pump;
  SampleStore store;
  HeadlessView view(err, out);
  const Text journal = o.journal.empty() ? catalogue.NomFichierTexte : o.journal;
  TburetteRS232* burette = catalogue.Burette.get();
  if (burette != nullptr && o.burette > 0) burette->ComNumber = static_cast<std::uint16_t>(o.burette);
  AcquisitionEngine engine({ports, timers, clock, pump, view, store, nullptr, burette}, {journal});

  ConfigFile cfg;
  if (!applyConfig(o, catalogue, engine, store, err, cfg)) return 2;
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
  const bool titrage = engine.mode().ModeAcq == maBuretteRS232;
  if (titrage && (burette == nullptr || !VoieSerieExiste(ports, burette->ComNumber))) {
    const int n = burette != nullptr ? burette->ComNumber : 0;
    err << "acquilab-cli run: burette : port COM" << n << " introuvable (" << ports.deviceName(n) << ")\n";
    return 3;
  }
  engine.setTrace(false);  // no trace or log files of the ports from the command line
  engine.prepare();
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

  interrupted = false;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  QEventLoop loop;
  QTimer watch;
  // A master-device run has no end of its own but the store's capacity: the
  // duration ends it here. A time scan whose instruments stay silent records
  // nothing and would never reach its duration: it is stopped a minute after
  // it should have ended. A titration ends by itself; it is stopped when no
  // point has come for two minutes.
  const double debut = clock.now();
  const double fin = debut + engine.timeBase().DureeMesure / 86400.0;
  double limite = debut + ((titrage ? 0 : engine.timeBase().DureeMesure) + (titrage ? 120.0 : 60.0)) / 86400.0;
  const bool maitre = engine.mode().ModeAcq == maAppareilMaitre;
  int pointsVus = 0;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (titrage && store.NbrePoints != pointsVus) {
      pointsVus = store.NbrePoints;
      limite = clock.now() + 120.0 / 86400.0;
    }
    if (interrupted.exchange(false) && !view.ended()) {
      err << "Interrompu : fin de l'acquisition\n";
      engine.stop();
    } else if (maitre && !view.ended() && clock.now() >= fin) {
      err << "Durée atteinte : fin de l'acquisition\n";
      engine.stop();
      if (!view.ended()) engine.setState(eaTerminee);
    } else if (!maitre && !view.ended() && clock.now() > limite) {
      err << "Pas de réponse : fin de l'acquisition\n";
      engine.stop();
      if (!view.ended()) engine.setState(eaTerminee);
    }
    if (view.ended()) loop.quit();
  });
  watch.start(100);
  // The first point of a titration is taken before any titrant: wait for
  // every channel's first value (ten seconds at most) before starting.
  if (titrage) {
    pump.waitFor(10000, [&] {
      for (int i = 0; i < engine.NbreVoies(); ++i)
        if (std::isnan(engine.channel(i).ValeurCourante)) return false;
      return true;
    });
  }
  engine.start();
  if (!view.ended()) loop.exec();
  watch.stop();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);

  std::vector<const Tappareil*> devices(cfg.AppareilAcq.begin(), cfg.AppareilAcq.end());
  const AcquiredData data{store, devices};
  const Outcome written = writeNewDataFile(o.out, data, PageInfo{}, programFolder(), clock.now());
  if (!written) {
    err << written.message << '\n';
    return 1;
  }
  out << store.NbrePoints << " points -> " << o.out << '\n';
  return 0;
}

}  // namespace acq::cli
