// The command line of analysis-peer: serve the analysis program's service and
// log what it receives, or send one macro to a program and say how it went.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <set>
#include <vector>

namespace acq {

struct PeerOptions {
  Text service = "Curvalis";   // the service served, or the one --send reaches
  Text logFile;                // where received macros are recorded (none when empty)
  std::set<Text> refused;      // macros answered "refused" although known
  bool refuseAll = false;
  bool noClipboard = false;    // no display: the clipboard is not read
  bool send = false;           // --send SERVICE MACRO
  Text macro;                  // the macro to send, as typed (UTF-8)
  long repeat = 1;             // --repeat N: sent N times, one conversation each
  bool help = false;
};

// The macros the analysis program takes on its topic "ServeurDDE".
const std::set<Text>& peerKnownMacros();

Outcome parsePeerOptions(const std::vector<Text>& args, PeerOptions& options);
Text peerUsage();

}  // namespace acq
