// Scripted instruments for engine tests: a serial port whose far end is a
// script on virtual time (answer each request after a delay, or send on its
// own), and the machine's set of such ports.
#pragma once

#include "VirtualTime.h"
#include "platform/SerialPort.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace acq::testing {

class ScriptedPort : public SerialPort {
 public:
  // The instrument's answer to a request; an empty answer sends nothing.
  using Reply = std::function<ByteString(const ByteString& request)>;

  ScriptedPort(VirtualLoop& loop, int n) : loop_(loop), com_(n) {}

  // ---- SerialPort ----
  int comNumber() const override { return com_; }
  void setComNumber(int n) override { com_ = n; }
  void setBaud(std::int32_t baud) override { baud_ = baud; }
  void setDataBits(int bits) override { dataBits_ = bits; }
  void setStopBits(int bits) override { stopBits_ = bits; }
  void setParity(Parity parity) override { parity_ = parity; }
  void setFlowControl(bool rtsCts, bool xonXoff) override {
    rtsCts_ = rtsCts;
    xonXoff_ = xonXoff;
  }
  void setTracing(bool on, const Text& fileName, std::size_t) override {
    tracing = on;
    traceName = fileName;
  }
  void setLogging(bool on, const Text& fileName, std::size_t) override {
    logging = on;
    logName = fileName;
  }
  // Raises SerialPortError when failOpen is set.
  void open() override;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  // Records the bytes in `sent` and lets the script answer.
  void putString(const ByteString& bytes) override;
  bool charReady() override { return !input_.empty(); }
  char getChar() override;
  void flushInBuffer() override { input_.clear(); }
  void setOnTriggerAvail(DataAvailable handler) override { handler_ = std::move(handler); }
  DataAvailable onTriggerAvail() const override { return handler_; }

  // ---- The instrument ----
  // Each request is answered by `reply(request)` `delayMs` later.
  void answerAfter(std::uint64_t delayMs, Reply reply);
  // The bytes reach the port now: appended to the input and announced by the
  // data event with the count waiting. Lost while the port is closed.
  void deliver(const ByteString& bytes);
  // The instrument sends `bytes` `delayMs` from now, in chunks of `chunk`
  // bytes 1 ms apart (0: all at once).
  void sendLater(std::uint64_t delayMs, const ByteString& bytes, std::size_t chunk = 0);
  // The instrument sends message(k), k = 0 .. count - 1, at first + k × period ms from now.
  void sendEvery(std::uint64_t firstMs, std::uint64_t periodMs, int count,
                 std::function<ByteString(int k)> message);

  std::vector<ByteString> sent;  // every write of the program
  int opens = 0;
  bool failOpen = false;
  bool tracing = false;
  bool logging = false;
  Text traceName;
  Text logName;
  std::int32_t baud() const { return baud_; }
  bool xonXoff() const { return xonXoff_; }
  bool rtsCts() const { return rtsCts_; }

 private:
  VirtualLoop& loop_;
  int com_;
  std::int32_t baud_ = 9600;
  int dataBits_ = 8;
  int stopBits_ = 1;
  Parity parity_ = Parity::None;
  bool rtsCts_ = false;
  bool xonXoff_ = false;
  bool open_ = false;
  std::deque<char> input_;
  DataAvailable handler_;
  std::uint64_t replyDelay_ = 0;
  Reply reply_;
};

// COM ports that exist: those listed. The port objects are owned by whoever
// asked for them (the engine); this keeps a pointer to reach them.
class ScriptedPortSystem : public PortSystem {
 public:
  ScriptedPortSystem(VirtualLoop& loop, std::set<int> existing) : loop_(loop), existing_(std::move(existing)) {}

  Text deviceName(int n) const override { return "/dev/virtual" + std::to_string(n); }
  bool portExists(int n) const override { return existing_.count(n) > 0; }
  std::unique_ptr<SerialPort> createPort(int n) override;

  // The port object last made for COMn.
  ScriptedPort& port(int n) { return *ports_.at(n); }

 private:
  VirtualLoop& loop_;
  std::set<int> existing_;
  std::map<int, ScriptedPort*> ports_;
};

}  // namespace acq::testing
