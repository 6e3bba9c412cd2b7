// The headless runner's idle cost: acquilab-cli run polling the benchmark's
// instruments for a while, its processor time, its threads' wake-ups (context
// switches) and its read and write calls, read from /proc while it runs, in
// windows during which the caller measures its reference over the same span.
#pragma once

#include "instruments/Tappareil.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace acq::bench {

// The runner's cost over one window.
struct HeadlessWindow {
  double seconds = 0;     // measured span
  double cpuSeconds = 0;  // processor time of the runner in that span
  long wakeups = 0;       // context switches of all its threads in that span
  long calls = 0;         // its read and write system calls in that span
};

struct HeadlessFigures {
  bool ok = false;
  std::string error;
  std::vector<HeadlessWindow> windows;
  int dataLines = 0;  // lines of its data file at the end
};

// The read and write system calls of the calling thread so far (its
// /proc/thread-self/io), so that a reference can be counted the same way.
long threadReadWriteCalls();

// Runs `cli` on `devices` (channel i on COMi+1, `ports` their paths), with
// every device's delay `delaiMs`, a `periodS` s period, files in `dir`, for
// at most about 4 x `seconds`; after a 3 s warm-up, `windows` windows: each
// measures the runner while `during(i)` runs (for about seconds / windows).
HeadlessFigures measureHeadless(const QString& cli, const std::map<int, std::string>& ports,
                                const std::vector<Tappareil*>& devices, int delaiMs, int periodS,
                                const QString& dir, int seconds, int windows,
                                const std::function<void(int)>& during);

}  // namespace acq::bench
