// acquilab-cli: the program's instrument knowledge from the command line,
// without a window: reading replies, units and the catalogue, runs, and
// the recovery of an interrupted run.
#include "CliCommands.h"

#include <iostream>

namespace {

// Written to the error stream both when no command is given and when the command is unknown.
void usage(std::ostream& err) {
  err << "usage:\n"
         "  acquilab-cli parse [--ini FILE] --device NAME [--decimal SEP] [--each] [--] REPLY...\n"
         "                   (REPLY in the escape notation: |CR|, |LF|...; after -- a REPLY may start with --)\n"
         "  acquilab-cli unit TEXT\n"
         "  acquilab-cli catalogue [--ini FILE]\n"
         "  acquilab-cli run --config FILE.rs2 [--port N=PATH]... [--duration S] [--deltat S]\n                   (--deltat, or --period: 1..60 s, or tenths below 1 s: 0.1 .. 0.9)\n"
         "                   --out FILE(.cw3|.txt|.csv) [--decimal SEP] [--ini FILE] [--journal FILE]\n"
         "                   [--burette N]   (a titration: the burette on COMn)\n"
         "  acquilab-cli recover JOURNAL OUT(.cw3|.txt|.csv)\n";
}

}  // namespace

// The first argument picks the command and the rest go to it unchanged; each command gets the
// output and error streams and returns the process's exit code.
int main(int argc, char** argv) {
  if (argc < 2) {
    usage(std::cerr);
    return 2;
  }
  const std::string command = argv[1];
  // With only a command given, `args` is empty and each command judges that itself (recover, for
  // one, refuses it with 2).
  const acq::cli::Args args(argv + 2, argv + argc);
  if (command == "parse") return acq::cli::parseCommand(args, std::cout, std::cerr);
  if (command == "unit") return acq::cli::unitCommand(args, std::cout, std::cerr);
  if (command == "catalogue") return acq::cli::catalogueCommand(args, std::cout, std::cerr);
  if (command == "run") return acq::cli::runCommand(args, std::cout, std::cerr);
  if (command == "recover") return acq::cli::recoverCommand(args, std::cout, std::cerr);
  // An unknown command exits with 2, the same code the commands use for bad arguments.
  std::cerr << "acquilab-cli: unknown command '" << command << "'\n";
  usage(std::cerr);
  return 2;
}
