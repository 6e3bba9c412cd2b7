// The link between this program and the analysis program (and the desktop's
// launcher): each service is a local socket in the user's runtime folder, one
// conversation per connection, carrying a topic, an item and one macro text
// that the server accepts or refuses. Only the same user can connect.
#pragma once

#include "platform/Text.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>

namespace acq {

// The server of one service name. The program's own service is named after
// its executable ("Acquilab64"), with topic "ServeurDDE". Each connection
// carries one request (bytes in link/LinkWire.h); several may be open at once
// and none blocks the others. A connection from another user is dropped.
// Past kMaxConnections, or when the system has no descriptor left, the
// connection that matters least (answered, else quiet for the longest) is
// closed to make room; the server never stops listening by itself.
class LinkServer : public QObject {
  Q_OBJECT
 public:
  // Decides on a macro received for `topic` and `item`: true accepts it (the
  // client is told so); the handler must not block (queue the work).
  using Handler = std::function<bool(const Text& topic, const Text& item, const ByteString& macro)>;

  // Connections open at once.
  static constexpr std::size_t kMaxConnections = 32;

  explicit LinkServer(QObject* parent = nullptr);
  ~LinkServer() override;

  // Starts serving `service`; false when another live server holds the name,
  // the name is not a plain word ([A-Za-z0-9._-], not starting with "."), the
  // link's folder cannot be had, or the socket cannot be made (probleme()
  // then says why). A stale socket file left by a crash is replaced.
  bool listen(const Text& service, Handler handler);
  // Why the last listen() failed (French, for a message); empty after success.
  const Text& probleme() const;
  // Stops serving and removes the socket file; open conversations finish.
  void close();
  bool isListening() const;

  // How long a client has to send its whole request once connected, in
  // milliseconds (5000 unless changed); past it the connection is closed.
  void setRequestTimeoutMs(int milliseconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

enum class LinkResult { NoServer, Accepted, Refused };

// The client side: one conversation per order, opened and closed each time.
// Waits at most `timeoutMs` for the server's answer, handling events meanwhile
// (a QCoreApplication must exist). A server that closes without answering or
// does not answer in time counts as Refused, and so does a request the link
// cannot carry (topic or item with spaces, macro over 64 KiB).
LinkResult linkExecute(const Text& service, const Text& topic, const Text& item, const ByteString& macro,
                       int timeoutMs = 5000);

// Whether a server answers on `service` now.
bool linkServiceRunning(const Text& service);

// The socket path of `service`: "<folder>/<service>", the folder being the
// link's private folder (platform/LocalLinkFolder.h). Empty when the name is
// not a plain word, no private folder can be had or the path is too long for
// a socket; linkUnavailableReason() then says why.
Text linkSocketPath(const Text& service);
Text linkUnavailableReason(const Text& service);

}  // namespace acq
