// The program's serial ports, COM1..COM50: one pool owns the port objects,
// and whoever talks to an instrument (a channel of the acquisition, the
// burette, the device test window, the terminal, the device editor) holds a
// scoped lease on its port. A lease applies its line settings and its data
// handler in one place, and when it ends the lease before it gets its
// settings and handler back; the port closes when nobody holds it. Port
// failures come back as values; the pool alone catches SerialPortError.
#pragma once

#include "platform/Outcome.h"
#include "platform/SerialPort.h"
#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace acq {

// "rs232-" + n + "-" + letter ('a' + index, index 0..16): the base name of
// COMn's trace (.trc) and log (.log) files.
Text traceFileBase(int comNumber, int indexFichierTrace);
inline constexpr std::size_t kTraceFileSize = 32000;  // bytes
inline constexpr std::size_t kLogFileSize = 64000;    // bytes

// How a serial line is set: speed (bits per second), data bits (7 or 8),
// stop bits (1 or 2), parity and handshakes.
struct LineSettings {
  std::int32_t baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  Parity parity = Parity::None;
  bool rtsCts = false;
  bool xonXoff = false;
  bool operator==(const LineSettings&) const = default;
};

class PortPool;

// Whether a lease's port keeps its trace and log files: as the pool's switch
// says, or on or off whatever the switch (the device test traces its port).
enum class LeaseTrace { bySwitch, on, off };

// A hold on one port of the pool; move-only. An empty lease (no port, or a
// port that did not open) says why in outcome(). The port is given back when
// the lease is destroyed, reassigned or released.
class PortLease {
 public:
  PortLease() = default;
  ~PortLease() { release(); }
  PortLease(PortLease&& other) noexcept;
  PortLease& operator=(PortLease&& other) noexcept;
  PortLease(const PortLease&) = delete;
  PortLease& operator=(const PortLease&) = delete;

  // Whether the lease holds a port.
  explicit operator bool() const { return pool_ != nullptr; }
  // Success, or why no port is held (empty lease).
  const Outcome& outcome() const { return outcome_; }
  // n of COMn; 0 when no port is held.
  int comNumber() const { return pool_ != nullptr ? n_ : 0; }
  bool isOpen() const;

  // Sends the bytes as they are; a failure when nothing is held or the write fails.
  Outcome send(const ByteString& bytes);
  // Drops the bytes waiting to be read.
  Outcome flushInput();
  // A line of the program's own in the port's trace, when it is on.
  void traceNote(const Text& note);
  // Whether the port keeps its trace now (a note is worth writing).
  bool tracing() const;
  // The port's trace and log written out to their files now.
  void flushRecords();
  // Whether a byte is waiting, and the next one (call only when charReady()).
  bool charReady();
  char getChar();
  // Whether bytes are waiting, here or still in the system's buffer.
  bool inputPending();
  // Up to `max` waiting bytes, in order.
  ByteString readBytes(std::size_t max);

  // A further lease on the same port with the same line settings and
  // `handler`, ending before this one (the burette's exchange takes the data
  // event away this way). Empty when this one is.
  PortLease nest(SerialPort::DataAvailable handler) const;

  // Gives the port back now; the lease is then empty.
  void release();

 private:
  friend class PortPool;
  PortLease(PortPool* pool, int n, std::uint64_t id) : pool_(pool), n_(n), id_(id) {}

  PortPool* pool_ = nullptr;
  int n_ = 0;
  std::uint64_t id_ = 0;
  Outcome outcome_;
};

class PortPool {
 public:
  static constexpr int kPortCount = 50;  // COM1..COM50

  // Makes the 50 port objects of `system`, closed, with their trace and log
  // file names "rs232-" + n + "-" + letter ('a' + indexFichierTrace) + ".trc"
  // / ".log". The trace switch starts on.
  PortPool(PortSystem& system, int indexFichierTrace);
  // Closes the ports still open.
  ~PortPool();
  PortPool(const PortPool&) = delete;
  PortPool& operator=(const PortPool&) = delete;

  // Whether COMn exists on the machine (held by another program counts);
  // never raises.
  bool exists(int n) const;
  // The platform's name of COMn.
  Text deviceName(int n) const;
  // Whether COMn's port object is open; false outside 1..50.
  bool isOpen(int n) const;

  // Takes COMn: `line` and `handler` apply at once, the port is opened when
  // closed, and its trace and log follow `trace`. Empty, with the reason,
  // when n is outside 1..50 or the port cannot be opened; what held the port
  // before keeps it as it was.
  PortLease lease(int n, const LineSettings& line, SerialPort::DataAvailable handler,
                  LeaseTrace trace = LeaseTrace::bySwitch);

  // The trace and log switch, applied at once to every open port: on, or
  // written out to their files and stopped.
  void setTrace(bool on);
  bool trace() const { return trace_; }
  int indexFichierTrace() const { return indexFichierTrace_; }

 private:
  friend class PortLease;
  struct Holder {
    std::uint64_t id;
    LineSettings line;
    SerialPort::DataAvailable handler;
    LeaseTrace trace;
  };
  struct Slot {
    std::unique_ptr<SerialPort> port;
    std::vector<Holder> holders;  // the last one is in force
    LineSettings line;            // the settings last given to the port
    bool lineSet = false;
  };

  Slot* slot(int n);
  const Slot* slot(int n) const;
  void apply(int n, const Holder& holder);
  void applyTrace(int n, bool on);
  bool traceOf(const Holder& holder) const;
  void giveBack(int n, std::uint64_t id);
  PortLease nested(int n, std::uint64_t id, SerialPort::DataAvailable handler);
  Outcome guarded(int n, const std::function<void(SerialPort&)>& action);

  PortSystem& system_;
  int indexFichierTrace_;
  bool trace_ = true;
  std::uint64_t nextId_ = 1;
  std::array<Slot, kPortCount + 1> slots_;  // index 0 unused
};

}  // namespace acq
