// acquilab-cli's subcommands: read instrument replies with a catalogue entry,
// read a unit text, list the catalogue, run an acquisition without a window,
// write an interrupted run's journal as a data file. Each returns the process
// exit code (0, or 2 for bad usage, a missing file or an unknown device; run
// and recover: 1 a data file not written, 3 no point).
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
int recoverCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace acq::cli
