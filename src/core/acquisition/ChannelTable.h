// The channels of the acquisition (AppareilAcq): for each channel in use, its
// device (a catalogue definition, not owned), its live state (the reading,
// the stability window, the lease on its port), the controls of its panel and
// whether its stability indicator is shown; and the arrival of the last
// complete message of a master device. The engine owns the table; the
// polling cycle binds the channels and writes their states, the recorder and
// the titration read them.
#pragma once

#include "acquisition/AcquisitionTypes.h"
#include "instruments/ChannelState.h"
#include "instruments/DeviceViews.h"
#include "instruments/Tappareil.h"
#include "plot/SampleStore.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace acq {

// The port whose replies take longest in a polling cycle, where the ports are
// asked side by side and the channels sharing a port one after the other: its
// COM number and the delays (ms) of its channels' devices added together.
// A device without a serial line (a vendor meter) counts as a port of its own:
// COM 0, named by its channel.
struct PortDelay {
  int com = 0;
  int delayMs = 0;
  int voie = -1;  // the first channel on that port (0-based); -1: no channel
};
PortDelay slowestPort(std::span<Tappareil* const> devices);
// What the user knows that port by: "COM2", or "voie 3 (USB)" for a device
// read without a serial line; empty without a channel.
Text portName(const PortDelay& port);

class ChannelTable {
 public:
  static constexpr int kMaxVoies = SampleStore::maxVoies;

  // The number of channels in use is the store's NbreVoies.
  explicit ChannelTable(SampleStore& store) : store_(store) {}
  // Every channel's lease ends.
  ~ChannelTable();
  ChannelTable(const ChannelTable&) = delete;
  ChannelTable& operator=(const ChannelTable&) = delete;

  // Channel i takes devices[i] (nulls skipped, at most 9); NbreVoies follows.
  void setDevices(std::span<Tappareil* const> devices);
  // Channels in use: the store's NbreVoies, kept within 0..9.
  int count() const { return std::clamp<int>(store_.NbreVoies, 0, kMaxVoies); }
  // The devices of the channels in use, channel order.
  std::span<Tappareil* const> devices() const;
  // The device of channel i, null outside the channels in use.
  Tappareil* device(indiceVoie i) const;
  // The device of channel i, which must be in use.
  Tappareil& appareil(indiceVoie i) const { return *devices_[slot(i)]; }

  // The live state of channel i (0..8, clamped).
  ChannelState& state(indiceVoie i) { return states_[slot(i)]; }
  const ChannelState& state(indiceVoie i) const { return states_[slot(i)]; }
  // Channel i's panel controls (0..8, clamped).
  const ChannelDisplay& display(indiceVoie i) const { return displays_[slot(i)]; }
  void setDisplay(indiceVoie i, const ChannelDisplay& display) { displays_[slot(i)] = display; }
  // Whether channel i's stability indicator is shown.
  bool indicatorShown(indiceVoie i) const { return indicators_[slot(i)]; }
  void setIndicatorShown(indiceVoie i, bool shown) { indicators_[slot(i)] = shown; }

  // Every channel in use gets a new state, which `bind` binds; a device
  // bound to a channel before goes on with its reading. The new leases are
  // taken before the old ones end, so a port the channels shared stays open.
  void rebind(const std::function<void(indiceVoie i, ChannelState& state)>& bind);
  // The lease, among all nine channels, that holds COMn (the last such); null when none.
  PortLease* leaseOf(int com);
  // Whether a channel in use holds COMn.
  bool holdsPort(int com) const;
  // The first channel in use whose lease holds COMn, else -1.
  indiceVoie firstOnPort(int com) const;
  // The port of the channels in use whose replies take longest (slowestPort).
  PortDelay slowestPort() const { return acq::slowestPort(devices()); }
  // The delays (ms) of the channels before i on the same port: the wait
  // before channel i's request.
  int delayBefore(indiceVoie i) const;
  // Channel i's axis takes its device's ValMini..ValMaxi.
  void applyRange(indiceVoie i) const;
  // Channel i's value label shows its value with its unit, or the error
  // text its instrument sent ("pH=Err 3"), or "?" for no value.
  void showValue(indiceVoie i) const;
  // Every channel in use needs six new readings to be stable.
  void resetStability();
  // The window closes: each release string still due is sent on a port that
  // is open, and every lease ends.
  void releasePorts();

  // When the last complete message of a master device arrived (days); 0: none.
  double masterArrival() const { return dateReception; }
  void setMasterArrival(double when) { dateReception = when; }

 private:
  static std::size_t slot(indiceVoie i) { return static_cast<std::size_t>(std::clamp(i, 0, kMaxVoies - 1)); }

  SampleStore& store_;
  std::array<Tappareil*, kMaxVoies> devices_{};          // AppareilAcq, not owned
  std::array<ChannelState, kMaxVoies> states_{};
  std::array<const Tappareil*, kMaxVoies> boundFor_{};   // the device each state was bound for
  std::array<ChannelDisplay, kMaxVoies> displays_{};
  std::array<bool, kMaxVoies> indicators_{};
  double dateReception = 0;
};

}  // namespace acq
