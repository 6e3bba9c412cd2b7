// Reads instrument-sim's command line.
#include "SimOptions.h"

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

void giveLabels(std::vector<DeviceSetup>& devices) {
  int next = 1;
  for (DeviceSetup& device : devices) {
    if (device.label > 0) continue;
    auto taken = [&](int n) {
      return std::any_of(devices.begin(), devices.end(), [n](const DeviceSetup& d) { return d.label == n; });
    };
    while (taken(next)) ++next;
    device.label = next++;
  }
}

}  // namespace

Outcome parseSimOptions(const std::vector<Text>& args, SimOptions& options) {
  SimOptions parsed;
  DeviceSetup defaults;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Text& option = args[i];
    if (option == "--help" || option == "-h") {
      parsed.help = true;
      continue;
    }
    if (option == "--list") {
      parsed.list = true;
      continue;
    }
    if (i + 1 >= args.size()) return Outcome::failure("option sans valeur ou inconnue : " + option);
    const Text& value = args[++i];
    DeviceSetup& target = parsed.devices.empty() ? defaults : parsed.devices.back();
    if (option == "--device") {
      parsed.devices.push_back(defaults);
      parsed.devices.back().name = value;
    } else if (option == "--ini") {
      parsed.iniFiles.push_back(value);
    } else if (option == "--value") {
      target.values = value;
    } else if (option == "--replay") {
      target.replayFile = value;
    } else if (option == "--period") {
      const auto ms = positive(value);
      if (!ms) return Outcome::failure("période illisible : " + value);
      target.periodMs = static_cast<int>(*ms);
    } else if (option == "--seed") {
      const auto seed = positive(value);
      if (!seed) return Outcome::failure("graine illisible : " + value);
      parsed.seed = static_cast<std::uint32_t>(*seed);
    } else if (option == "--link" || option == "--com") {
      if (parsed.devices.empty()) return Outcome::failure(option + " s'applique à un --device qui le précède");
      if (option == "--link") {
        target.linkPath = value;
      } else {
        const auto n = positive(value);
        if (!n || *n > 50) return Outcome::failure("numéro de port illisible : " + value);
        target.label = static_cast<int>(*n);
      }
    } else {
      return Outcome::failure("option inconnue : " + option);
    }
  }
  if (parsed.devices.empty() && !parsed.help && !parsed.list)
    return Outcome::failure("aucun appareil : donner au moins un --device");
  giveLabels(parsed.devices);
  options = parsed;
  return Outcome::success();
}

Text simUsage() {
  return R"(instrument-sim: plays laboratory instruments on pseudo-terminals.

  instrument-sim [--ini FILE]... --device NAME [options] [--device NAME [options]]...

For each --device, opens a pseudo-terminal and prints "COMn<TAB>/dev/pts/N".
An instrument that answers requests replies when the bytes received end with
its request (Demande); one that sends on its own (Continu=1, or no request)
sends a message every period once the program has opened the terminal.

  --device NAME     instrument name from the device files or the built-in catalogue
  --ini FILE        device file searched before the built-in catalogue (repeatable)
  --value VALUES    values reported, one per reply (default: middle of the range):
                      constant:V
                      ramp:START:STEP          START, START+STEP, ...
                      noise:CENTER:AMPLITUDE   uniform in CENTER +/- AMPLITUDE
                      titration:PH0:PHEND:VEQ:RATE
                          titrant at RATE mL/s of running time; a step from PH0
                          to PHEND centred on VEQ mL, VEQ/25 mL wide
  --period MS       between messages of an instrument that sends on its own (1000)
  --replay FILE     play captured replies in turn: escape notation, one reply per
                    line ("pH 7.02|CR||LF|"), or raw bytes (the file is one reply)
  --link PATH       make PATH a symbolic link to the terminal (removed at the end)
  --com N           the n of the printed COMn label (default: lowest free from 1)
  --seed N          seed of the noise values (1)
  --list            print the instruments' names and stop
  --help            this text

--value, --period and --replay before the first --device apply to all devices;
after a --device, to that device only. SIGINT and SIGTERM end the simulator.
)";
}

}  // namespace acq
