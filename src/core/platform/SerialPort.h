// What the program needs of a serial port and of the machine's set of ports.
// The engine, the burette and the test windows speak to instruments only
// through these interfaces; the Qt layer implements them on QSerialPort, and
// tests implement them on scripted instruments.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace acq {

enum class Parity { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };

// Raised by a port that cannot be opened or written: the program catches it by
// its class and turns it into a false result or a status text.
class SerialPortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SerialPort {
 public:
  // Called when `count` bytes are waiting to be read.
  using DataAvailable = std::function<void(std::size_t count)>;

  virtual ~SerialPort() = default;

  // Port number n of COMn; settings apply at the next open (or at once when open).
  virtual int comNumber() const = 0;
  virtual void setComNumber(int n) = 0;
  virtual void setBaud(std::int32_t baud) = 0;
  virtual void setDataBits(int bits) = 0;  // 7 or 8
  virtual void setStopBits(int bits) = 0;  // 1 or 2
  virtual void setParity(Parity parity) = 0;
  virtual void setFlowControl(bool rtsCts, bool xonXoff) = 0;

  // Trace and log files of the port, with their names and maximum sizes in bytes.
  virtual void setTracing(bool on, const Text& fileName, std::size_t maxSize) = 0;
  virtual void setLogging(bool on, const Text& fileName, std::size_t maxSize) = 0;
  // A line of the program's own in the trace (what a reply gave, and when),
  // when the trace is on.
  virtual void traceNote(const Text& note) { (void)note; }
  // What the trace and log hold so far goes out to their files.
  virtual void flushRecords() {}

  // open() raises SerialPortError when the port cannot be opened.
  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Sends the bytes as they are; raises SerialPortError when the port is closed
  // or the write fails.
  virtual void putString(const ByteString& bytes) = 0;
  virtual bool charReady() = 0;
  // The next waiting byte; call only when charReady().
  virtual char getChar() = 0;
  // Whether bytes are waiting: here, or still in the system's buffer.
  virtual bool inputPending() { return charReady(); }
  // Up to `max` waiting bytes into `out`, in order; how many were taken.
  virtual std::size_t readBytes(char* out, std::size_t max) {
    std::size_t n = 0;
    while (n < max && charReady()) out[n++] = getChar();
    return n;
  }
  virtual void flushInBuffer() = 0;

  // The data-available event; an empty function removes it. The burette takes it
  // away for the length of an exchange and gives it back afterwards.
  virtual void setOnTriggerAvail(DataAvailable handler) = 0;
  virtual DataAvailable onTriggerAvail() const = 0;
};

// The machine's serial ports, numbered COM1..COM50.
class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // The platform's name of port n: "\\.\COMn" on Windows, a device path here.
  virtual Text deviceName(int n) const = 0;
  // Whether port n exists; a port held by another program exists.
  virtual bool portExists(int n) const = 0;
  // A new, closed port object set to number n; the caller owns it.
  virtual std::unique_ptr<SerialPort> createPort(int n) = 0;
};

}  // namespace acq
