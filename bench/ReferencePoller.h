// A minimal poller, the floor the benchmark measures the program against: it
// opens the same pseudo-terminals raw, sends each instrument's request at
// every scheduled time (one port after the other, or all ports together) and
// waits on poll() for the replies to be complete, nothing else. Its lag,
// processor time and wake-ups are measured on its own thread.
#pragma once

#include "instruments/Tappareil.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace acq::bench {

struct ReferenceFigures {
  std::vector<double> lagMs;  // per cycle: from its scheduled time to its last reply
  int lostCycles = 0;         // cycles whose replies were not all in before the next one
  double seconds = 0;         // wall time of the run
  double cpuSeconds = 0;      // processor time of the poller's thread
  long wakeups = 0;           // context switches of the poller's thread
  int requests = 0;           // requests sent
  long calls = 0;             // read and write system calls
};

class ReferencePoller {
 public:
  ReferencePoller() = default;
  ~ReferencePoller();
  ReferencePoller(const ReferencePoller&) = delete;
  ReferencePoller& operator=(const ReferencePoller&) = delete;

  // Opens `paths[i]` for `devices[i]` (raw, non-blocking); false when one fails.
  bool open(const std::vector<std::string>& paths, const std::vector<const Tappareil*>& devices);
  // `cycles` cycles every `periodMs`; side by side: every request at the
  // cycle's start, else each port asked once the one before has answered.
  ReferenceFigures run(int cycles, int periodMs, bool sideBySide);

 private:
  struct Port {
    int fd = -1;
    const Tappareil* device = nullptr;
    ByteString received;
    bool awaited = false;
  };
  void drain(Port& p);
  void ask(Port& p, ReferenceFigures& f);
  bool waitReplies(double deadlineMs, double& lastMs, bool idle);

  std::vector<Port> ports_;
  long calls_ = 0;
};

}  // namespace acq::bench
