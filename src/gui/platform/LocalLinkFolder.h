// The folder that holds the link's sockets: "acquilab-link" in a folder of the
// user's own, never under a name in a shared temporary folder that another
// user could take first. Its owner and mode are checked each time it is used.
#pragma once

#include "platform/Text.h"

#include <QString>

namespace acq {

struct LocalLinkFolder {
  // "<base>/acquilab-link", mode 0700, owned by this user; the base is
  // XDG_RUNTIME_DIR when it is a private folder of this user's (owner and
  // mode 0700 checked), else the user's cache folder (XDG_CACHE_HOME or
  // ~/.cache). Empty when no such folder can be had; `probleme` then says why
  // (French, for a message).
  QString path;
  Text probleme;

  // Finds the folder, making it when it is missing.
  static LocalLinkFolder find();

  // The longest socket path the system takes (bytes, without the final NUL).
  static constexpr std::size_t kMaxSocketPathBytes = 107;
};

}  // namespace acq
