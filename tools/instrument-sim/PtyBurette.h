// The simulated motor burette on a pseudo-terminal: every command line the
// program sends is answered at once, and the volume it has delivered can be
// read by the other simulated instruments (a pH meter that follows it).
#pragma once

#include "PtyEndpoint.h"
#include "SimBurette.h"

#include "platform/Outcome.h"

#include <QElapsedTimer>

namespace acq {

class PtyBurette {
 public:
  explicit PtyBurette(BuretteSettings settings);
  PtyBurette(const PtyBurette&) = delete;
  PtyBurette& operator=(const PtyBurette&) = delete;

  // Opens the pseudo-terminal (raw on both sides) and starts the running time.
  Outcome start();
  // Makes `path` a symbolic link to the slave side; removed when the burette ends.
  Outcome makeLink(const Text& path) { return terminal_.makeLink(path); }

  const Text& slavePath() const { return terminal_.slavePath(); }
  // Volume delivered now, mL.
  double deliveredVolume() const;

 private:
  SimBurette model_;
  PtyEndpoint terminal_;
  QElapsedTimer running_;
};

}  // namespace acq
