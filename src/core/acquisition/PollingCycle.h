// The polling cycle of the acquisition: the channels bound to their ports;
// each tick asks the channels in turn (a request on the port, after the wait
// of the channels before it on that port); the bytes of every channel's port
// are received (TriggerAvail, by COM number; the WTW replay has none); a
// complete reply is read and handed on to the following channels with the same
// port and request; a master device's messages drive the other channels; a
// reply out of turn updates its channel only; a value out of range is put to
// the user; and at the end of a cycle the stability indicators are updated.
// It tells the engine when a cycle ended and when a master message was read;
// it records no point itself.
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

#include <cstddef>
#include <functional>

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
    EventPump& pump;              // the wait before a request keeps handling events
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
  // end, then a new cycle from channel 0.
  void tick();
  // TriggerAvail: `count` bytes are waiting on COMn.
  void portData(int com, std::size_t count);
  // Bytes of the WTW replay: the channel without a port receives them.
  void replayedBytes(const ByteString& bytes);

  // The channel whose reply the cycle awaits.
  indiceVoie polledChannel() const { return VoieCourante; }
  // A whole cycle (or a master message) was processed since the last tick.
  bool replied() const { return Reponse; }
  // The next tick does not report a missing reply.
  void clearNoReply() { Reponse = true; }

 private:
  void bindChannel(indiceVoie i, ChannelState& e, bool& avecSysam);
  bool bindSerial(indiceVoie i, ChannelState& e);
  void received(int com, const ByteString& bytes);
  bool channelOfPort(int com, indiceVoie& voie) const;
  void InterrogeVoie();
  void sendRequest(indiceVoie i);
  void readValue(indiceVoie i);
  void readReply(indiceVoie i);
  void TraiteReponse();
  void handOnSharedReply(const ByteString& copie);
  void readOutOfTurn(indiceVoie r);
  void endOfCycle();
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
  EventPump& pump_;
  VendorChannels* vendor_;
  Events events_;

  indiceVoie VoieCourante = 0;      // channel being polled
  bool Reponse = false;             // a whole cycle (or a master message) was processed since the last tick
  bool rangeQuestionOpen_ = false;  // an out-of-range question is on screen
};

}  // namespace acq
