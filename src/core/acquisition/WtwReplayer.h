// The WTW 3310 replay of the acquisition: a channel whose device is named
// "WTW 3310" is read from the stored printout instead of a port. Every 2000 ms
// a printout starts; every 20 ms its next chunk (at most 8 bytes, never past
// the end of a line) goes to the reception as if the instrument had sent it.
#pragma once

#include "acquisition/WtwReplay.h"
#include "instruments/Tappareil.h"
#include "platform/Text.h"
#include "platform/Timing.h"

#include <functional>
#include <memory>

namespace acq {

class WtwReplayer {
 public:
  // `deliver` hears each chunk (the reception of the channel without a
  // port). Both timers are made stopped.
  WtwReplayer(TimerFactory& timers, std::function<void(const ByteString& chunk)> deliver);
  ~WtwReplayer();
  WtwReplayer(const WtwReplayer&) = delete;
  WtwReplayer& operator=(const WtwReplayer&) = delete;

  // SimulationWTW: whether the device being bound is a WTW 3310.
  bool replaying() const { return SimulationWTW; }
  // A device editor binds (or stops binding) the replay: back to its start.
  void setReplay(bool on);
  // A channel's device is being bound: it is replayed when it is a WTW 3310.
  void noteDevice(const Tappareil& device);
  // The device being bound takes its serial line: a replayed device that
  // sends on its own gets a printout every 2000 ms, any other stops them.
  void scheduleFor(const Tappareil& device);
  // Something that is no WTW 3310 takes a port (the burette): no replay.
  void stop();
  // A time scan starts: the printout goes on from its first line.
  void backToFirstLine() { position_.backToFirstLine(); }

 private:
  void startPrintout();
  void sendChunk();

  std::function<void(const ByteString&)> deliver_;
  std::unique_ptr<Timer> printouts_;  // TimerWTW1, 2000 ms
  std::unique_ptr<Timer> chunks_;     // TimerWTW2, 20 ms
  WtwReplay position_;                // LigneWTW, CaracWTW
  bool SimulationWTW = false;
};

}  // namespace acq
