// The command line of instrument-sim: which instruments to play, where to
// find their definitions, what values they report and how often, whether a
// motor burette is played too, and where to put a link to each pseudo-terminal.
#pragma once

#include "SimBurette.h"

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <cstdint>
#include <vector>

namespace acq {

struct DeviceSetup {
  Text name;         // NomAppareil of the definition
  Text values;       // a ValueSource description; empty: the middle of the device's range
  int periodMs = 1000;  // between messages of an instrument that sends on its own
  int byteGapMs = 0;    // between two bytes of a message; 0: a message goes out at once
  bool linePaced = false;  // requests heard and messages sent at the line's rate (the definition's baud rate)
  Text linkPath;     // symbolic link made to the pseudo-terminal; empty: none
  Text replayFile;   // captured replies played instead of built ones; empty: none
  int label = 0;     // n of the "COMn" label printed with the terminal's path
};

struct BuretteSetup {
  bool enabled = false;       // --burette given
  BuretteSettings settings;
  Text linkPath;              // symbolic link made to the pseudo-terminal; empty: none
  int label = 0;              // n of the "COMn" label printed with the terminal's path
  std::size_t position = 0;   // number of --device given before --burette (its place in the listing)
};

struct SimOptions {
  std::vector<Text> iniFiles;  // device files searched before the built-in catalogue
  std::vector<DeviceSetup> devices;
  BuretteSetup burette;
  std::uint32_t seed = 1;      // of the noise values
  bool help = false;
  bool list = false;           // print the names of the instruments and stop
};

// Reads the arguments (the program name left out). --value, --period,
// --byte-gap, --paced and --replay given before the first --device apply to every device that
// follows; after a --device they apply to that device only, like --link and
// --com. --link and --com after --burette apply to the burette. Devices and
// the burette without --com get the lowest free numbers from 1, in the order
// given. A "burette" value source needs --burette.
Outcome parseSimOptions(const std::vector<Text>& args, SimOptions& options);

// The help text.
Text simUsage();

}  // namespace acq
