// SIGINT and SIGTERM as an orderly end of a program's event loop: the signal
// handler only writes a byte into a pipe, and the loop reads it as any other
// event, so that the program tidies up (links, terminals, files) as after a
// normal end. No timer polls for it: the pipe wakes the loop at once.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace acq {

class TerminationSignals {
 public:
  // Installs the handlers; one object per program. Each signal calls
  // `onSignal` from the event loop; without one the loop quits.
  explicit TerminationSignals(std::function<void()> onSignal = {});
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool installed() const { return notifier_ != nullptr; }

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace acq
