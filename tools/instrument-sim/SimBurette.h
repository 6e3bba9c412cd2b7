// The motor burette as the simulator plays it: it reads the commands the
// program sends (address prefix, command, CR LF), answers each one, fills
// itself and delivers titrant at 10 mL/min. Times are the simulator's running
// time in milliseconds, passed in by the caller, so the burette runs without a
// clock of its own.
#pragma once

#include "platform/Text.h"

#include <cstdint>

namespace acq {

struct BuretteSettings {
  int capacityMl = 20;        // volume of the cylinder, mL; 1 to 99 (reported on two digits)
  std::int64_t fillMs = 2000; // running time a fill takes, ms
  bool universal = false;     // the Universal model (its identification says so)
};

class SimBurette {
 public:
  // Delivery speed, mL per minute.
  static constexpr double kSpeedMlPerMinute = 10.0;
  // Bytes kept while waiting for a line end; a longer line is dropped and
  // answered with "ERROR".
  static constexpr std::size_t kMaxLineBytes = 256;

  explicit SimBurette(BuretteSettings settings = {});

  // Takes the bytes received at `nowMs` and returns the replies to every line
  // they complete, in order; bytes of an unfinished line are kept for the
  // next call.
  ByteString receive(const ByteString& bytes, std::int64_t nowMs);

  // Forgets the bytes of an unfinished line (the program closed the port).
  void dropPartialLine() { pending_.clear(); }

  // The reply to one command line (CR LF left out) received at `nowMs`, CR LF included.
  ByteString answer(const ByteString& line, std::int64_t nowMs);

  // Volume delivered at `nowMs`, mL, from 0 to the capacity.
  double volumeAt(std::int64_t nowMs) const;
  // Whether a fill or a delivery is running at `nowMs`.
  bool busyAt(std::int64_t nowMs) const;

  const BuretteSettings& settings() const { return settings_; }

 private:
  ByteString deliver(const ByteString& amount, std::int64_t nowMs);
  void fill(std::int64_t nowMs);

  BuretteSettings settings_;
  ByteString pending_;          // bytes of a line not ended yet
  double fromMl_ = 0;           // volume when the current delivery started
  double targetMl_ = 0;         // volume the current delivery goes to
  std::int64_t fromMs_ = 0;     // when the current delivery started
  std::int64_t fillEndMs_ = 0;  // when the current fill ends
};

}  // namespace acq
