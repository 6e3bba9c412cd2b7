// The program's two vendor libraries together: looked for once at start
// (silently absent), the USB meter list and the analog interface, and the
// engine's reading of their channels. Made by the program's main routine
// and kept for the whole run; the analog interface is released at the end.
#pragma once

#include "acquisition/VendorChannels.h"
#include "platform/Timing.h"
#include "vendor/OrigalysLibrary.h"
#include "vendor/SysamInterface.h"
#include "vendor/SysamLibrary.h"
#include "vendor/TOrigalys.h"

#include <memory>

namespace acq {

class VendorLibraries : public VendorChannels {
 public:
  // Looks for the USB meter library `origalysBaseName` (kOrigalysLibrary64
  // or kOrigalysLibrary32) and the analog interface library through
  // `loader`; calls "SP5_Reinitialisation" when an interface is present.
  // `clock` (the time of the simulated analog values) outlives this object.
  VendorLibraries(LibraryLoader& loader, const Text& origalysBaseName, const Clock& clock);
  // Over libraries already bound (either may be null).
  VendorLibraries(std::unique_ptr<OrigalysLibrary> origalys, std::unique_ptr<SysamLibrary> sysam,
                  const Clock& clock);
  // Calls "SP5_FinUtilisation" when an interface is present.
  ~VendorLibraries() override;
  VendorLibraries(const VendorLibraries&) = delete;
  VendorLibraries& operator=(const VendorLibraries&) = delete;

  bool origalysCharge() const { return origalysLibrary_ != nullptr; }
  bool sysamCharge() const { return sysamLibrary_ != nullptr; }
  // The meters found (empty until Origalys().Init(), which DetecteOrigalys calls).
  TOrigalys& Origalys() { return origalys_; }
  SysamInterface& Sysam() { return sysam_; }

  // The meter that reads `appareil`: its bound meter when that one belongs
  // to the current list, else the last meter of its product; null when none.
  TAppareilOrigalys* meterFor(const Tappareil& appareil) const;

  bool meterConnected(const Tappareil& appareil) override;
  bool sysamPresent() override;
  void initSysam(std::span<Tappareil* const> voies) override;
  // An Origalys device is bound to meterFor() if it was not, then read with
  // its Demande as command; a Sysam device gives GetValeurSysam.
  double readValue(Tappareil& appareil) override;

 private:
  void demarre();  // "SP5_Reinitialisation" when an interface is present

  std::unique_ptr<OrigalysLibrary> origalysLibrary_;
  std::unique_ptr<SysamLibrary> sysamLibrary_;
  const Clock& clock_;
  TOrigalys origalys_;
  SysamInterface sysam_;
};

}  // namespace acq
