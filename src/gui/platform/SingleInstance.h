// One running copy of the program per user: the first copy serves a link named
// after the instance name ("CURSERIE"); a second copy sends it the order to
// restore and raise its window, with its own first argument for the clipboard,
// then the notice 1026, and ends before creating any window.
#pragma once

#include "platform/LocalLink.h"
#include "platform/Text.h"

#include <functional>
#include <optional>

namespace acq {

class SingleInstance {
 public:
  enum class Role {
    First,   // serving the name: this copy goes on and receives restore orders
    Second,  // the running copy took the order: this copy ends now
    Alone,   // no order could be given nor the name served: this copy goes on
  };

  // Receives the order of a later copy: restore and raise the window and, when
  // the argument is there, put it on the clipboard. Called on the event loop.
  using RestoreOrder = std::function<void(const std::optional<Text>& argument)>;

  // Decides this copy's role for `name`; `firstArgument` is this copy's first
  // command-line argument (UTF-8), if any. Handles events while it waits for
  // the running copy's answer (at most `timeoutMs`).
  Role claim(const Text& name, const std::optional<Text>& firstArgument, int timeoutMs = 5000);

  // Where orders go once the window exists; an order that came earlier is
  // handed over at once (the latest one only).
  void setRestoreOrder(RestoreOrder onRestore);

 private:
  bool receive(const Text& topic, const ByteString& macro);

  LinkServer server_;
  RestoreOrder onRestore_;
  std::optional<std::optional<Text>> pending_;
};

}  // namespace acq
