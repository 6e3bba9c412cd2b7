// The simulator's side of one pseudo-terminal: the program opens the slave
// side as its serial port, a simulated instrument reads and writes the master
// side through this object, which also tells when the program opens or closes
// the port and makes the link that names the terminal.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>

namespace acq {

class PtyEndpoint {
 public:
  using BytesReceived = std::function<void(const ByteString& bytes)>;
  using ConnectionChanged = std::function<void(bool connected)>;

  // `name`: the instrument's name in the messages written to stderr.
  explicit PtyEndpoint(Text name);
  // Closes the terminal and removes the link made by makeLink.
  ~PtyEndpoint();
  PtyEndpoint(const PtyEndpoint&) = delete;
  PtyEndpoint& operator=(const PtyEndpoint&) = delete;

  // Called with the bytes the program sends, and when it opens or closes the port.
  void setOnBytes(BytesReceived onBytes) { onBytes_ = std::move(onBytes); }
  void setOnConnection(ConnectionChanged onConnection) { onConnection_ = std::move(onConnection); }

  // Opens the pseudo-terminal (raw on both sides) and watches for the program.
  Outcome start();
  // Makes `path` a symbolic link to the slave side (a link already there is replaced).
  Outcome makeLink(const Text& path);
  // Writes all of `bytes` to the program; a failure is reported on stderr.
  void send(const ByteString& bytes);

  const Text& slavePath() const { return slavePath_; }
  // Whether the program holds the slave side open.
  bool connected() const { return connected_; }

 private:
  void onMasterReadable();
  void watchConnection();
  void setConnected(bool connected);

  Text name_;
  BytesReceived onBytes_;
  ConnectionChanged onConnection_;
  int master_ = -1;
  Text slavePath_;
  Text linkPath_;
  bool connected_ = false;
  std::unique_ptr<QSocketNotifier> readable_;
  QTimer watch_;  // looks for the program opening the terminal
};

}  // namespace acq
