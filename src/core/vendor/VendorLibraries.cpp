// The vendor libraries of the program and the engine's reading of their channels.
#include "vendor/VendorLibraries.h"

#include "platform/Cp1252.h"
#include "vendor/OrigalysDetection.h"

#include <limits>

namespace acq {

// The USB meter library is looked for first, then the analog interface's
// (members are made in their order of declaration).
VendorLibraries::VendorLibraries(LibraryLoader& loader, const Text& origalysBaseName, const Clock& clock)
    : origalysLibrary_(OrigalysLibrary::charge(loader, origalysBaseName)),
      sysamLibrary_(SysamLibrary::charge(loader)),
      clock_(clock),
      origalys_(origalysLibrary_.get()),
      sysam_(sysamLibrary_.get()) {
  demarre();
}

VendorLibraries::VendorLibraries(std::unique_ptr<OrigalysLibrary> origalys, std::unique_ptr<SysamLibrary> sysam,
                                 const Clock& clock)
    : origalysLibrary_(std::move(origalys)),
      sysamLibrary_(std::move(sysam)),
      clock_(clock),
      origalys_(origalysLibrary_.get()),
      sysam_(sysamLibrary_.get()) {
  demarre();
}

void VendorLibraries::demarre() {
  if (sysam_.Presente()) sysamLibrary_->Reinitialisation();
}

VendorLibraries::~VendorLibraries() {
  if (sysam_.Presente()) sysamLibrary_->FinUtilisation();
}

TAppareilOrigalys* VendorLibraries::meterFor(const Tappareil& appareil) const {
  if (origalys_.contient(appareil.appareilOrigalys)) return appareil.appareilOrigalys;
  return origalys_.getAppareilIdent(appareil.identOrigalys);
}

bool VendorLibraries::meterConnected(const Tappareil& appareil) {
  const TAppareilOrigalys* meter = meterFor(appareil);
  return meter != nullptr && meter->connecte;
}

bool VendorLibraries::sysamPresent() { return sysam_.Presente(); }

void VendorLibraries::initSysam(std::span<Tappareil* const> voies) { sysam_.InitSysam(voies, clock_.now()); }

double VendorLibraries::readValue(Tappareil& appareil) {
  if (appareil.isSysam) return GetValeurSysam(appareil, sysam_, clock_.now());
  TAppareilOrigalys* meter = meterFor(appareil);
  if (meter == nullptr) return std::numeric_limits<double>::quiet_NaN();
  if (appareil.appareilOrigalys != meter) LieAppareilOrigalys(appareil, *meter);
  return meter->GetValeur(cp1252::decode(appareil.Demande));
}

}  // namespace acq
