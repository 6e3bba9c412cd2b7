// The simulated motor burette on a pseudo-terminal's master side. The line
// settings the program chooses are not checked: a pseudo-terminal carries
// 8-bit bytes whatever they are.
#include "PtyBurette.h"

namespace acq {

PtyBurette::PtyBurette(BuretteSettings settings) : model_(settings), terminal_("Burette") {
  terminal_.setOnBytes([this](const ByteString& bytes) {
    const ByteString replies = model_.receive(bytes, running_.elapsed());
    if (!replies.empty()) terminal_.send(replies);
  });
  terminal_.setOnConnection([this](bool) { model_.dropPartialLine(); });
}

Outcome PtyBurette::start() {
  running_.start();
  return terminal_.start();
}

double PtyBurette::deliveredVolume() const { return model_.volumeAt(running_.elapsed()); }

}  // namespace acq
