// The analog interface as the Sysam channels see it: present or not at each
// use, the preparation of its inputs when an acquisition is prepared, and a
// channel's value, either a real reading converted linearly (a + b x volts)
// or, without the interface, a one-minute saw-tooth over the device's range.
#pragma once

#include "instruments/Tappareil.h"
#include "vendor/SysamLibrary.h"

#include <span>

namespace acq {

// The number of device calibres a Sysam device can have: the device file
// keeps four factors ("CoeffCalibreApp1".."CoeffCalibreApp4").
inline constexpr int kMaxCalibresApp = 4;

class SysamInterface {
 public:
  // `library` (not owned, outlives this object) is null when not loaded.
  explicit SysamInterface(const SysamLibrary* library) : library_(library) {}

  // Present: the library is loaded and says an interface is connected.
  bool Presente() const { return library_ != nullptr && library_->Presente(); }
  const SysamLibrary* library() const { return library_; }

  // The engine's preparation: when present, inputs 0..7 deactivated and
  // differential mode off for inputs 0..3; then initialiseSysam for each
  // device of `voies` with isSysam. `maintenant` is the time in days.
  void InitSysam(std::span<Tappareil* const> voies, double maintenant);

  double referenceSimulation = 0;  // days; start of the saw-tooth, shared by all Sysam devices

 private:
  const SysamLibrary* library_;
};

// Prepares the device's input when present (range, enabled, differential
// mode when asked); in every case takes `maintenant` (days) as the
// reference of the simulated values.
void initialiseSysam(Tappareil& appareil, SysamInterface& sysam, double maintenant);

// The device's value at `maintenant` (days): aSysam + bSysam x the input's
// voltage when present; otherwise the simulated value. Then multiplied by the
// factor of the device calibre.
double GetValeurSysam(const Tappareil& appareil, const SysamInterface& sysam, double maintenant);

// The simulated value: s = the seconds field (0..59) of the time elapsed
// since `reference`; ValMini + s x (ValMaxi - ValMini) / 60.
double ValeurSimuleeSysam(const Tappareil& appareil, double reference, double maintenant);

// The factor of the device's current calibre: coeffCalibreApp[NumeroCalibreApp]
// for calibres 2..4, 1 otherwise.
double FacteurCalibreApp(const Tappareil& appareil);

}  // namespace acq
