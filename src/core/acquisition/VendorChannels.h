// How the acquisition engine reads the channels that have no serial line: the
// Origalys USB meters and the Sysam SP5 analog inputs, each read through its
// vendor library. The vendor bindings implement it; without one, such
// channels stay unconnected and read as no value (NaN).
#pragma once

#include "instruments/Tappareil.h"

#include <span>

namespace acq {

class VendorChannels {
 public:
  virtual ~VendorChannels() = default;

  // Whether the Origalys meter of `appareil` (isOrigalys) is connected.
  virtual bool meterConnected(const Tappareil& appareil) = 0;
  // Whether a Sysam SP5 interface is present.
  virtual bool sysamPresent() = 0;
  // Prepares the Sysam for its channels (isSysam entries of `voies`): when
  // present, inputs deactivated and differential mode off; then each
  // channel's input set up, and in every case the start of the simulated
  // values that replace the readings while no interface is present.
  virtual void initSysam(std::span<Tappareil* const> voies) = 0;
  // The current value of an Origalys or Sysam channel, in the device's unit;
  // NaN when it cannot be read.
  virtual double readValue(Tappareil& appareil) = 0;
};

}  // namespace acq
