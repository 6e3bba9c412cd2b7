// The headless runner's idle cost: acquilab-cli run polling the benchmark's
// instruments for a while, its processor time and its threads' wake-ups
// (context switches) read from /proc while it runs.
#pragma once

#include "instruments/Tappareil.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace acq::bench {

struct HeadlessFigures {
  bool ok = false;
  std::string error;
  double seconds = 0;     // measured span, after a warm-up
  double cpuSeconds = 0;  // processor time of the runner in that span
  long wakeups = 0;       // context switches of all its threads in that span
  int dataLines = 0;      // lines of its data file at the end
};

// Runs `cli` on `devices` (channel i on COMi+1, `ports` their paths), with
// every device's delay `delaiMs`, a `periodS` s period, files in `dir`; the
// figures of `seconds` s after a 3 s warm-up.
HeadlessFigures measureHeadless(const QString& cli, const std::map<int, std::string>& ports,
                                const std::vector<Tappareil*>& devices, int delaiMs, int periodS,
                                const QString& dir, int seconds);

}  // namespace acq::bench
