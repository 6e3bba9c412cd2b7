// The polling cycle of the acquisition: the channels bound to their ports;
// each tick asks the ports side by side: the first channel of every port gets
// its request at once, and the channels sharing a port are asked in turn on
// it (after the wait of the channels before them, a step of its own on that
// port that holds back no other port); the bytes of every
// channel's port are received (TriggerAvail, by COM number; the WTW replay has
// none); a complete reply is read, stamped with its arrival and handed on to
// the following channels with the same port and request; a master device's
// messages drive the other channels; a reply out of turn updates its channel
// only; a value out of range is put to the user; and once every channel has
// answered the stability indicators are updated. It tells the engine when a
// cycle ended and when a master message was read; it records no point itself.
#pragma once

#include "acquisition/AcquisitionView.h"
#include "acquisition/ChannelTable.h"
#include "acquisition/EngineControl.h"
#include "acquisition/VendorChannels.h"
#include "acquisition/WtwReplayer.h"
#include "instruments/Tappareil.h"
#include "platform/PortPool.h"
#include "platform/Text.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace acq {

class PollingCycle {
 public:
  // What the cycle works with; all of it outlives the cycle.
  struct Services {
    ChannelTable& channels;
    EngineControl& control;
    AcquisitionView& view;
    const SampleStore& store;     // voieMaitre: the master channel
    PortPool& ports;
    WtwReplayer& replay;
    Clock& clock;                 // the arrival of a master message
    TimerFactory& timers;         // the wait before a channel's request on a shared port
    VendorChannels* vendor;       // Origalys and Sysam channels; none: they read NaN
  };
  // What the cycle tells the engine.
  struct Events {
    // Every channel has answered (in any state): whether all the shown
    // stability indicators are down.
    std::function<void(bool toutesStables)> cycleEnded;
    // A master device's message was read and the other channels served.
    std::function<void()> masterMessageRead;
  };

  PollingCycle(const Services& services, Events events);
  PollingCycle(const PollingCycle&) = delete;
  PollingCycle& operator=(const PollingCycle&) = delete;

  // Shows the panels of the channels in use and binds each channel: an
  // Origalys meter or the Sysam when present, the WTW replay, else the
  // device's port; a channel that cannot be read sets the state eaNone.
  // Each channel's reading starts again (no value until the instrument
  // gives one), and the channels after the first on a port wait for the
  // replies before them.
  void bindChannels();
  // A hold on `device`'s port as a channel takes it: its own COMn when that
  // port exists, else the first port that exists (ComNumber then changes);
  // its line set, the port opened, and its initialisation string sent when
  // still due. `handler` hears the port's data events with its number.
  // Empty (with the reason) when no port can be used.
  PortLease leaseFor(Tappareil& device, std::function<void(int com, std::size_t count)> handler);

  // The polling timer's tick: "Pas de réponse" when the last cycle did not
  // end (a port still silent has timed out), then a new cycle: the channels
  // without a port read at once, a request on every port.
  void tick();
  // TriggerAvail: `count` bytes are waiting on COMn.
  void portData(int com, std::size_t count);
  // Bytes of the WTW replay: the channel without a port receives them.
  void replayedBytes(const ByteString& bytes);

  // The first channel whose reply the cycle awaits (0 once every channel answered).
  indiceVoie polledChannel() const;
  // Channel i answered in the cycle under way (or the last one, when it ended).
  bool answered(indiceVoie i) const { return i >= 0 && i < ChannelTable::kMaxVoies && answered_[static_cast<std::size_t>(i)]; }
  // A cycle started and has neither ended nor been cut short by a tick: its
  // requests may still be answered.
  bool inFlight() const { return cycleOpen_; }
  // A whole cycle (or a master message) was processed since the last tick.
  bool replied() const { return Reponse; }
  // The next tick does not report a missing reply.
  void clearNoReply() { Reponse = true; }

 private:
  void bindChannel(indiceVoie i, ChannelState& e, bool& avecSysam);
  bool bindSerial(indiceVoie i, ChannelState& e);
  void received(int com, ByteString bytes);
  bool channelOfPort(int com, indiceVoie& voie) const;
  void beginCycle();
  int laneOf(indiceVoie i) const;
  void askNext(int lane);
  void InterrogeVoie(indiceVoie i);
  void waitBeforeAsking(int lane, indiceVoie i, int milliseconds);
  void waitEnded(int lane);
  void cancelWaits();
  void askIfStillDue(int lane, indiceVoie i, unsigned cycle);
  void sendRequest(indiceVoie i);
  int untilLineQuiet(int lane, const Tappareil& a) const;
  void readValue(indiceVoie i);
  void readReply(indiceVoie i);
  void TraiteReponse(indiceVoie c);
  void stamp(indiceVoie i);
  void handOnSharedReply(indiceVoie c, const ByteString& copie);
  void endIfAnswered();
  void readOutOfTurn(indiceVoie r);
  void endOfCycle();
  void flushTraces();
  bool updateStability();
  void TraiteMaitre();
  void ConfirmeDepassement(indiceVoie c);
  bool redrawsCursors() const;

  ChannelTable& channels_;
  EngineControl& control_;
  AcquisitionView& view_;
  const SampleStore& store_;
  PortPool& ports_;
  WtwReplayer& replay_;
  Clock& clock_;
  TimerFactory& timers_;
  VendorChannels* vendor_;
  Events events_;

  static constexpr int kLanes = PortPool::kPortCount + 1;  // COM1..COM50, and 0: the channel without a port
  std::array<indiceVoie, kLanes> awaited_{};                // per port: the channel whose reply it awaits; -1: none
  std::array<bool, ChannelTable::kMaxVoies> answered_{};    // the channels that answered in this cycle
  // A port's wait before asking its next channel: a single-shot step of
  // the port's own (its timer made at the port's first wait).
  struct LaneWait {
    std::unique_ptr<Timer> timer;
    indiceVoie channel = -1;  // the channel asked when the wait ends; -1: none
    unsigned cycle = 0;       // the cycle it belongs to
  };
  std::array<LaneWait, kLanes> waits_{};
  static constexpr std::int64_t kNever = -1;
  std::array<std::int64_t, kLanes> lastByteAt_{};  // per port: tick count (ms) of its last bytes; kNever: none yet
  std::uint64_t cycleStart_ = 0;    // tick count (ms) of the cycle's start: its scheduled time
  unsigned cycle_ = 0;              // cycles started: a wait outlived by its cycle sends nothing
  bool cycleOpen_ = false;          // a cycle started and has not ended
  bool Reponse = false;             // a whole cycle (or a master message) was processed since the last tick
  bool rangeQuestionOpen_ = false;  // an out-of-range question is on screen
};

}  // namespace acq
