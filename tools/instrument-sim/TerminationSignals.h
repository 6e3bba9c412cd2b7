// SIGINT and SIGTERM as an orderly end of a tool's event loop: the signal
// handler only writes a byte into a pipe, and the loop quits when it reads it,
// so that the tool tidies up (links, terminals) as after a normal end.
#pragma once

#include <QSocketNotifier>

#include <memory>

namespace acq {

class TerminationSignals {
 public:
  // Installs the handlers; one object per program.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool installed() const { return notifier_ != nullptr; }

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace acq
