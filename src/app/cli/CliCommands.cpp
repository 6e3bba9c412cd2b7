// The subcommands of acquilab-cli, on the core's catalogue and reply reader.
#include "CliCommands.h"
#include "ConsoleShell.h"

#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/EscapeNotation.h"
#include "instruments/ChannelState.h"
#include "instruments/ReplyFraming.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "units/Tunite.h"

#include <charconv>
#include <cmath>

namespace acq::cli {

namespace {

struct Options {
  std::string ini;
  std::string device;
  std::string decimal = ".";
  bool each = false;
  std::vector<std::string> rest;
};

// Reads "--name value" options; false with a message on a malformed line.
// After "--" every word is an argument, even one that starts with "--" (a
// reply such as "----").
bool readOptions(const Args& args, bool parseOptions, Options& o, std::ostream& err) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded) {
      o.rest.push_back(a);
      continue;
    }
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        err << "acquilab-cli: " << a << " needs a value\n";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--ini") {
      if (!value(o.ini)) return false;
    } else if (parseOptions && a == "--device") {
      if (!value(o.device)) return false;
    } else if (parseOptions && a == "--decimal") {
      if (!value(o.decimal)) return false;
    } else if (parseOptions && a == "--each") {
      o.each = true;
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a.rfind("--", 0) == 0) {
      err << "acquilab-cli: unknown option " << a << '\n';
      return false;
    } else {
      o.rest.push_back(a);
    }
  }
  return true;
}

// The catalogue from FILE or the built-in copy, as the program loads it.
bool loadCatalogue(const std::string& iniPath, DeviceCatalogue& catalogue, std::ostream& err) {
  ConsoleShell shell(err);
  MemIniFile ini;
  if (iniPath.empty()) {
    ini.setBytes(builtinCatalogue());
  } else if (!ini.load(iniPath)) {
    err << "acquilab-cli: cannot read " << iniPath << '\n';
    return false;
  } else {
    catalogue.NomFichierIni = iniPath;  // named by the message of an empty index
  }
  return catalogue.loadFrom(ini, shell);
}

std::string valueText(double v) {
  if (std::isnan(v)) return "nan";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void printReading(const Tappareil& a, const ChannelState& e, std::ostream& out) {
  out << valueText(e.ValeurCourante) << '\t' << a.UniteGrandeur << '\t'
      << e.libelleValeur(a) << '\t' << (e.isStable(a) ? "stable" : "instable") << '\t'
      << (e.depassement ? "depassement" : "-") << '\n';
}

}  // namespace

int parseCommand(const Args& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (!readOptions(args, true, o, err)) return 2;
  if (o.device.empty() || o.rest.empty()) {
    err << "acquilab-cli parse: --device NAME and at least one REPLY are needed\n";
    return 2;
  }
  if (o.decimal.size() != 1) {
    err << "acquilab-cli parse: --decimal takes one character\n";
    return 2;
  }
  ScopedFormatSettings locale(o.decimal[0]);
  DeviceCatalogue catalogue;
  if (!loadCatalogue(o.ini, catalogue, err)) return 2;
  Tappareil* a = catalogue.TrouveAppareil(o.device);
  if (!a) {
    err << "acquilab-cli parse: unknown device '" << o.device << "'\n";
    return 2;
  }
  const char separateur = o.decimal[0];
  ChannelState e;
  if (o.each) {
    for (const std::string& reply : o.rest) {
      e.ChaineLue += DecodeControles(reply);
      e.readReceived(*a, separateur);
      printReading(*a, e, out);
    }
    return 0;
  }
  for (const std::string& reply : o.rest) e.ChaineLue += DecodeControles(reply);
  trimReplyForTest(e.ChaineLue, *a);
  e.readReceived(*a, separateur);
  printReading(*a, e, out);
  return 0;
}

int unitCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "acquilab-cli unit: one TEXT is needed\n";
    return 2;
  }
  Tunite u;
  u.setUniteGrandeur(args[0]);
  out << (u.Correct ? "correct" : "incorrect") << '\t' << static_cast<int>(u.Puissance) << '\t';
  for (std::size_t i = 0; i < u.Dimension.size(); ++i)
    out << (i ? " " : "") << static_cast<int>(u.Dimension[i]);
  out << '\t' << u.UniteGrandeur() << '\n';
  return 0;
}

int catalogueCommand(const Args& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (!readOptions(args, false, o, err)) return 2;
  if (!o.rest.empty()) {
    err << "acquilab-cli catalogue: unexpected argument '" << o.rest[0] << "'\n";
    return 2;
  }
  DeviceCatalogue catalogue;
  if (!loadCatalogue(o.ini, catalogue, err)) return 2;
  for (const auto& a : catalogue.ListeAppareils) out << a->NomAppareil << '\t' << a->nomGrandeur << '\n';
  return 0;
}

}  // namespace acq::cli
