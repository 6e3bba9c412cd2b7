// acquilab-cli's subcommands: read instrument replies with a catalogue entry,
// read a unit text, list the catalogue, run an acquisition without a window. Each returns the process exit code
// (0, or 2 for bad usage, a missing file or an unknown device).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace acq::cli {

using Args = std::vector<std::string>;

int parseCommand(const Args& args, std::ostream& out, std::ostream& err);
int unitCommand(const Args& args, std::ostream& out, std::ostream& err);
int catalogueCommand(const Args& args, std::ostream& out, std::ostream& err);
int runCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace acq::cli
