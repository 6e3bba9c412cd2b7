// The analysis program as the link sees it: it serves its service with topic
// "ServeurDDE", takes the four macros it knows unless told to refuse them, and
// records each macro received with what the clipboard held just after answering.
#pragma once

#include "PeerOptions.h"

#include "platform/LocalLink.h"

#include <functional>
#include <optional>

namespace acq {

class AnalysisPeer {
 public:
  // The clipboard's text as UTF-8, or nothing when the peer has no clipboard.
  using ClipboardReader = std::function<std::optional<Text>()>;

  AnalysisPeer(PeerOptions options, ClipboardReader readClipboard);

  // Starts serving; a failure says why, in French.
  Outcome listen();
  Text socketPath() const;

 private:
  bool decide(const Text& topic, const ByteString& macro) const;
  void record(const ByteString& macro, bool accepted);

  PeerOptions options_;
  ClipboardReader readClipboard_;
  LinkServer server_;
};

}  // namespace acq
