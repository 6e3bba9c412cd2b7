// Reads instrument-sim's command line.
#include "SimOptions.h"

#include "ValueSource.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <optional>

namespace acq {

namespace {

std::optional<long long> positive(const Text& text) {
  const std::optional<long long> n = parseInteger(text);
  if (!n || *n <= 0 || *n > 1000000) return std::nullopt;
  return n;
}

// The COMn labels not asked for, lowest free first, in the order the
// instruments were given.
void giveLabels(std::vector<DeviceSetup>& devices, BuretteSetup& burette) {
  std::vector<int*> labels;
  for (std::size_t i = 0; i <= devices.size(); ++i) {
    if (burette.enabled && burette.position == i) labels.push_back(&burette.label);
    if (i < devices.size()) labels.push_back(&devices[i].label);
  }
  int next = 1;
  for (int* label : labels) {
    if (*label > 0) continue;
    auto taken = [&](int n) {
      return std::any_of(labels.begin(), labels.end(), [n](const int* l) { return *l == n; });
    };
    while (taken(next)) ++next;
    *label = next++;
  }
}

// Reads the arguments one after the other; `buretteLast_` tells whether
// --link and --com go to the burette or to the last --device.
class SimOptionsReader {
 public:
  Outcome read(const std::vector<Text>& args);
  SimOptions parsed;

 private:
  Outcome flag(const Text& option, bool& known);
  Outcome withValue(const Text& option, const Text& value);
  Outcome buretteValue(const Text& option, const Text& value, bool& known);
  Outcome portValue(const Text& option, const Text& value);
  Outcome finish();

  DeviceSetup defaults_;
  bool buretteLast_ = false;
  Text buretteOption_;  // a burette setting met on the line (checked against --burette at the end)
};

Outcome SimOptionsReader::read(const std::vector<Text>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool isFlag = false;
    if (const Outcome done = flag(args[i], isFlag); !done) return done;
    if (isFlag) continue;
    if (i + 1 >= args.size()) return Outcome::failure("option sans valeur ou inconnue : " + args[i]);
    if (const Outcome done = withValue(args[i], args[i + 1]); !done) return done;
    ++i;
  }
  return finish();
}

Outcome SimOptionsReader::flag(const Text& option, bool& known) {
  known = true;
  if (option == "--help" || option == "-h") {
    parsed.help = true;
  } else if (option == "--list") {
    parsed.list = true;
  } else if (option == "--burette") {
    if (parsed.burette.enabled) return Outcome::failure("une seule --burette par simulation");
    parsed.burette.enabled = true;
    parsed.burette.position = parsed.devices.size();
    buretteLast_ = true;
  } else if (option == "--paced") {
    if (buretteLast_) return Outcome::failure(option + " ne s'applique pas à la --burette");
    (parsed.devices.empty() ? defaults_ : parsed.devices.back()).linePaced = true;
  } else if (option == "--universal") {
    parsed.burette.settings.universal = true;
    buretteOption_ = option;
  } else {
    known = false;
  }
  return Outcome::success();
}

Outcome SimOptionsReader::withValue(const Text& option, const Text& value) {
  bool buretteSetting = false;
  if (const Outcome done = buretteValue(option, value, buretteSetting); !done || buretteSetting) return done;
  if (option == "--link" || option == "--com") return portValue(option, value);
  if (option == "--device") {
    parsed.devices.push_back(defaults_);
    parsed.devices.back().name = value;
    buretteLast_ = false;
    return Outcome::success();
  }
  if (option == "--ini") {
    parsed.iniFiles.push_back(value);
    return Outcome::success();
  }
  if (option == "--seed") {
    const auto seed = positive(value);
    if (!seed) return Outcome::failure("graine illisible : " + value);
    parsed.seed = static_cast<std::uint32_t>(*seed);
    return Outcome::success();
  }
  if (option != "--value" && option != "--replay" && option != "--period" && option != "--byte-gap")
    return Outcome::failure("option inconnue : " + option);
  if (buretteLast_) return Outcome::failure(option + " ne s'applique pas à la --burette");
  DeviceSetup& target = parsed.devices.empty() ? defaults_ : parsed.devices.back();
  if (option == "--value") {
    target.values = value;
  } else if (option == "--replay") {
    target.replayFile = value;
  } else if (option == "--byte-gap") {
    const auto ms = positive(value);
    if (!ms) return Outcome::failure("intervalle entre octets illisible : " + value);
    target.byteGapMs = static_cast<int>(*ms);
  } else {
    const auto ms = positive(value);
    if (!ms) return Outcome::failure("période illisible : " + value);
    target.periodMs = static_cast<int>(*ms);
  }
  return Outcome::success();
}

Outcome SimOptionsReader::buretteValue(const Text& option, const Text& value, bool& known) {
  known = option == "--capacity" || option == "--fill-time";
  if (!known) return Outcome::success();
  buretteOption_ = option;
  const std::optional<long long> n = parseInteger(value);
  if (option == "--capacity") {
    if (!n || *n < 1 || *n > 99) return Outcome::failure("capacité de burette illisible (1 à 99 mL) : " + value);
    parsed.burette.settings.capacityMl = static_cast<int>(*n);
  } else {
    if (!n || *n < 0 || *n > 3600000) return Outcome::failure("durée de remplissage illisible : " + value);
    parsed.burette.settings.fillMs = *n;
  }
  return Outcome::success();
}

Outcome SimOptionsReader::portValue(const Text& option, const Text& value) {
  if (parsed.devices.empty() && !buretteLast_)
    return Outcome::failure(option + " s'applique à un --device ou à la --burette qui le précède");
  Text& link = buretteLast_ ? parsed.burette.linkPath : parsed.devices.back().linkPath;
  int& label = buretteLast_ ? parsed.burette.label : parsed.devices.back().label;
  if (option == "--link") {
    link = value;
    return Outcome::success();
  }
  const auto n = positive(value);
  if (!n || *n > 50) return Outcome::failure("numéro de port illisible : " + value);
  label = static_cast<int>(*n);
  return Outcome::success();
}

Outcome SimOptionsReader::finish() {
  if (!buretteOption_.empty() && !parsed.burette.enabled)
    return Outcome::failure(buretteOption_ + " s'applique à la --burette, absente");
  for (const DeviceSetup& device : parsed.devices) {
    if (!parsed.burette.enabled && ValueSource::followsBurette(device.values))
      return Outcome::failure("« " + device.values + " » suit la burette simulée : ajouter --burette");
  }
  if (parsed.devices.empty() && !parsed.burette.enabled && !parsed.help && !parsed.list)
    return Outcome::failure("aucun appareil : donner au moins un --device ou la --burette");
  giveLabels(parsed.devices, parsed.burette);
  return Outcome::success();
}

}  // namespace

Outcome parseSimOptions(const std::vector<Text>& args, SimOptions& options) {
  SimOptionsReader reader;
  if (const Outcome done = reader.read(args); !done) return done;
  options = reader.parsed;
  return Outcome::success();
}

Text simUsage() {
  return R"usage(instrument-sim: plays laboratory instruments on pseudo-terminals.

  instrument-sim [--ini FILE]... [--burette [burette options]]
                 --device NAME [options] [--device NAME [options]]...

For each --device, and for the --burette, opens a pseudo-terminal and prints
"COMn<TAB>/dev/pts/N". An instrument that answers requests replies when the
bytes received end with its request (Demande); one that sends on its own
(Continu=1, or no request) sends a message every period once the program has
opened the terminal.

  --device NAME     instrument name from the device files or the built-in catalogue
  --ini FILE        device file searched before the built-in catalogue (repeatable)
  --value VALUES    values reported, one per reply (default: middle of the range):
                      constant:V
                      ramp:START:STEP          START, START+STEP, ...
                      noise:CENTER:AMPLITUDE   uniform in CENTER +/- AMPLITUDE
                      titration:PH0:PHEND:VEQ:RATE
                          titrant at RATE mL/s of running time; a step from PH0
                          to PHEND centred on VEQ mL, VEQ/25 mL wide
                      burette:CA:VA:CB
                          pH of VA mL of strong acid at CA mol/L titrated by the
                          strong base at CB mol/L that the --burette delivers
                          (burette:0.1:10:0.1: equivalence at 10 mL)
                      chemistry:CASE[:WATER]
                          pH of a beaker titrated by sodium hydroxide at 0.1
                          mol/L that the --burette delivers, computed from the
                          charge balance, read to 0.01 pH with a noise of
                          +/- 0.01 (drawn from --seed); WATER mL of water are
                          added to the beaker (0). CASE:
                            strong  10 mL of hydrochloric acid at 0.1 mol/L
                            weak    10 mL of acetic acid at 0.1 mol/L (pKa 4.76)
                            diacid  10 mL of sulfurous acid at 0.05 mol/L
                                    (pKa 1.81 and 7.20): equivalences at 5 mL
                                    and 10 mL
                          strong and weak: equivalence at 10 mL
  --period MS       between messages of an instrument that sends on its own (1000)
  --byte-gap MS     send each message one byte every MS milliseconds, as a slow
                    line does; a request heard while it talks is not answered
  --paced           talk at the line's real rate: a reply starts once the
                    request would have come over the line and goes out
                    byte by byte at the definition's baud rate (start, data,
                    parity and stop bits)
  --replay FILE     play captured replies in turn: escape notation, one reply per
                    line ("pH 7.02|CR||LF|"), or raw bytes (the file is one reply)
  --link PATH       make PATH a symbolic link to the terminal (removed at the end)
  --com N           the n of the printed COMn label (default: lowest free from 1)
  --seed N          seed of the noise values (1)
  --list            print the instruments' names and stop
  --help            this text

Motor burette (commands "01" + command + CR LF, answered at once; it delivers
10 mL/min; line settings are not checked):
  --burette         play the burette; --link and --com that follow apply to it
  --capacity ML     its capacity, 1 to 99 mL (20)
  --fill-time MS    running time of a fill (2000)
  --universal       the Universal model (identification "TITRONIC universal")

--value, --period, --byte-gap and --replay before the first --device apply to all devices;
after a --device, to that device only. SIGINT and SIGTERM end the simulator.

Example, a titration of acetic acid in 40 mL of water:
  instrument-sim --burette --com 1 --link /tmp/b --device "Hanna pH 30x (pH)"
                 --value chemistry:weak:40 --com 2 --link /tmp/p
)usage";
}

}  // namespace acq
