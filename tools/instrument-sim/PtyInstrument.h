// One simulated instrument on a pseudo-terminal: the program opens the slave
// side as its serial port, the simulator plays the instrument on the master
// side, answering each request or, for an instrument that sends on its own,
// sending a message every period while the program holds the port open.
#pragma once

#include "ReplyBuilder.h"
#include "ValueSource.h"

#include "instruments/Tappareil.h"
#include "platform/Outcome.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <vector>

namespace acq {

class PtyInstrument {
 public:
  // `replies`: captured replies played in turn; empty: replies built from
  // `values`. `periodMs`: between messages of an instrument that sends on its own.
  PtyInstrument(std::unique_ptr<Tappareil> device, ValueSource values, std::vector<ByteString> replies,
                int periodMs);
  // Closes the terminal and removes the link made by makeLink.
  ~PtyInstrument();
  PtyInstrument(const PtyInstrument&) = delete;
  PtyInstrument& operator=(const PtyInstrument&) = delete;

  // Opens the pseudo-terminal (raw on both sides) and starts playing.
  Outcome start();
  // Makes `path` a symbolic link to the slave side (a link already there is replaced).
  Outcome makeLink(const Text& path);

  const Text& slavePath() const { return slavePath_; }
  const Text& name() const { return device_->NomAppareil; }
  // Whether the program holds the slave side open.
  bool connected() const { return connected_; }

 private:
  void onMasterReadable();
  void watchConnection();
  void setConnected(bool connected);
  void onPeriod();
  ByteString nextMessage();
  void send(const ByteString& bytes);
  bool answersRequests() const;

  std::unique_ptr<Tappareil> device_;
  ReplyBuilder builder_;
  ValueSource values_;
  std::vector<ByteString> replies_;
  std::size_t nextReply_ = 0;
  int periodMs_;

  int master_ = -1;
  Text slavePath_;
  Text linkPath_;
  bool connected_ = false;
  ByteString received_;  // request bytes received since the last reply
  std::unique_ptr<QSocketNotifier> readable_;
  QTimer watch_;   // looks for the program opening the terminal
  QTimer period_;  // messages of an instrument that sends on its own
  QElapsedTimer running_;
};

}  // namespace acq
