// acquilab-cli recover: the journal of a run that never finished (or any
// journal) written as a data file, in the form of its extension.
#include "CliCommands.h"

#include "acquisition/InterruptedRun.h"
#include "link/DataFiles.h"
#include "platform/QtTiming.h"

#include <filesystem>

namespace acq::cli {

namespace {

// The program's own path is read from the /proc/self/exe link; when that fails, the bare name
// "acquilab-cli" is used instead.
Text programPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? Text("acquilab-cli") : exe.string();
}

}  // namespace

// Exit codes: 2 for wrong arguments or an unreadable journal, 3 when the journal holds no point, 1
// when the write fails, 0 once written, with the count on `out`.
int recoverCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "acquilab-cli recover: JOURNAL and OUT are needed\n";
    return 2;
  }
  const Text& journal = args[0];
  const Text& sortie = args[1];
  const JournalRead lu = readJournal(journal);
  if (!lu.ok) {
    err << "acquilab-cli recover: journal " << journal << " illisible (" << lu.cause << ")\n";
    return 2;
  }
  SampleStore store;
  const RecoveredRun run = loadRecoveredRun(lu.contents, store);
  // With no point, OUT is never opened, so an earlier file of that name stays as it was.
  if (run.points == 0) {
    err << "Aucun point dans " << journal << " : " << sortie << " n'est pas écrit\n";
    return 3;
  }
  // The raw pointers borrow from `run`'s devices, so `run` must stay alive until the write below
  // is done.
  std::vector<const Tappareil*> appareils;
  for (const auto& a : run.appareils) appareils.push_back(a.get());
  const Outcome ecrit = writeNewDataFile(sortie, AcquiredData{store, appareils}, PageInfo{}, programPath(), QtClock().now());
  if (!ecrit) {
    err << ecrit.message << '\n';
    return 1;
  }
  out << run.points << " points -> " << sortie << '\n';
  return 0;
}

}  // namespace acq::cli
