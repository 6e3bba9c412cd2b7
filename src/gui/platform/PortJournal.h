// The trace and log files of one serial port: the trace (.trc) records every
// byte sent and received in hexadecimal and as text, the log (.log) records
// the port's events (opening, closing, errors) with their time. Each file
// stops growing at its maximum size. The log goes out to its file line by
// line; the trace is buffered until flush(), a full buffer or its closing.
#pragma once

#include "platform/Text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>

namespace acq {

class PortJournal {
 public:
  PortJournal() = default;
  PortJournal(const PortJournal&) = delete;
  PortJournal& operator=(const PortJournal&) = delete;

  // Switches a file on (created afresh, or left as it is when it is already on
  // under the same name) or off. `fileName` is used as given: a relative name
  // is relative to the current folder. `maxSize` is in bytes. A file that
  // cannot be created leaves that record off.
  void setTracing(bool on, const Text& fileName, std::size_t maxSize);
  void setLogging(bool on, const Text& fileName, std::size_t maxSize);
  bool tracing() const { return trace_.file.isOpen(); }
  bool logging() const { return log_.file.isOpen(); }

  // Trace records of the bytes sent to and received from the instrument.
  void traceSent(const QByteArray& bytes);
  void traceReceived(const QByteArray& bytes);
  // A trace line of the program's own: the time, then `note`.
  void traceNote(const QString& note);
  // A log line: the time, then `event` (French text); written out at once.
  void log(const QString& event);
  // What the trace holds so far goes out to its file.
  void flush();

  // The trace text of a transfer, 16 bytes per line: time, direction, count,
  // hexadecimal bytes and the printable ASCII ones ("." for the others).
  static QByteArray traceRecord(const char* direction, const QByteArray& bytes);

 private:
  struct Capped {
    QFile file;
    std::size_t maxSize = 0;
    std::size_t written = 0;
    bool full = false;  // a record did not fit: nothing more is written
  };
  static void setOn(Capped& record, bool on, const Text& fileName, std::size_t maxSize);
  static void append(Capped& record, const QByteArray& text);

  Capped trace_;
  Capped log_;
};

}  // namespace acq
