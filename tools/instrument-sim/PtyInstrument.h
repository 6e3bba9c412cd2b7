// One simulated instrument on a pseudo-terminal: the program opens the slave
// side as its serial port, the simulator plays the instrument on the master
// side, answering each request or, for an instrument that sends on its own,
// sending a message every period while the program holds the port open.
#pragma once

#include "PtyEndpoint.h"
#include "ReplyBuilder.h"
#include "ValueSource.h"

#include "instruments/Tappareil.h"
#include "platform/Outcome.h"

#include <QElapsedTimer>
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
  PtyInstrument(const PtyInstrument&) = delete;
  PtyInstrument& operator=(const PtyInstrument&) = delete;

  // Opens the pseudo-terminal (raw on both sides) and starts playing.
  Outcome start();
  // Makes `path` a symbolic link to the slave side (a link already there is
  // replaced); removed when the instrument ends.
  Outcome makeLink(const Text& path) { return terminal_.makeLink(path); }

  // Messages go out one byte every `ms` milliseconds (0: at once, the
  // default); a request heard while a message is still going out is not
  // answered, as an instrument that is talking does not listen.
  void setByteGap(int ms) { byteGapMs_ = ms; }

  // Requests heard and messages sent at the line's rate: a message starts
  // once the request would have come over the line, and its bytes go out
  // as fast as the definition's baud rate lets them (a byte is its start,
  // data, parity and stop bits). A request heard while talking is not answered.
  void setLinePaced(bool paced) { linePaced_ = paced; }

  const Text& slavePath() const { return terminal_.slavePath(); }
  const Text& name() const { return device_->NomAppareil; }
  // Whether the program holds the slave side open.
  bool connected() const { return terminal_.connected(); }

 private:
  void onBytes(const ByteString& bytes);
  void onConnection(bool connected);
  void onPeriod();
  ByteString nextMessage();
  void sendMessage(const ByteString& bytes);
  void sendNextByte();
  void sendDueBytes();
  double byteNanoseconds() const;
  bool answersRequests() const;

  std::unique_ptr<Tappareil> device_;
  ReplyBuilder builder_;
  ValueSource values_;
  std::vector<ByteString> replies_;
  std::size_t nextReply_ = 0;
  int periodMs_;

  PtyEndpoint terminal_;
  ByteString received_;  // request bytes received since the last reply
  QTimer period_;        // messages of an instrument that sends on its own
  QElapsedTimer running_;
  int byteGapMs_ = 0;
  ByteString outgoing_;  // bytes of the message still to go out, one per gap
  QTimer pace_;          // the gap between two bytes
  bool linePaced_ = false;
  qint64 messageStartNs_ = 0;  // running_ time when the message's first byte may go (line pace)
  std::size_t messageSent_ = 0; // bytes of the message already out (line pace)
  ByteString messageBytes_;     // the message going out (line pace)
};

}  // namespace acq
