// The analog interface's library once bound: its nine entry points with the
// program's types. Loaded once at start and kept for the whole run; whether
// an interface is plugged in is asked again at every use (Presente).
#pragma once

#include "instruments/Tappareil.h"
#include "vendor/LibraryLoader.h"
#include "vendor/SysamEntryPoints.h"

#include <memory>

namespace acq {

class SysamLibrary {
 public:
  struct EntryPoints {
    sysam::SP5_Reinitialisation Reinitialisation;
    sysam::SP5_FinUtilisation FinUtilisation;
    sysam::SP5_Presente Presente;
    sysam::SP5_ActiveVoieA ActiveVoieA;
    sysam::SP5_DesactiveVoieA DesactiveVoieA;
    sysam::SP5_CalibreVoieA CalibreVoieA;
    sysam::SP5_ModeDiff ModeDiff;
    sysam::SP5_AcquisitionVoieUnique AcquisitionVoieUnique;
    sysam::SP5_Ux Ux;
  };

  // Over entry points already bound (none null); `library` keeps them loaded.
  explicit SysamLibrary(const EntryPoints& entries, std::unique_ptr<SharedLibrary> library = nullptr);

  // Finds and binds the library (kSysamLibrary) in the loader's folders;
  // null when absent or not loadable, with the steps reported to Trace only.
  static std::unique_ptr<SysamLibrary> charge(LibraryLoader& loader);

  bool Presente() const { return e_.Presente(); }
  void Reinitialisation() const { e_.Reinitialisation(); }
  void FinUtilisation() const { e_.FinUtilisation(); }
  void ActiveVoie(TindiceVoie entree) const { e_.ActiveVoieA(octet(entree)); }
  void DesactiveVoie(TindiceVoie entree) const { e_.DesactiveVoieA(octet(entree)); }
  void Calibre(TindiceVoie entree, Tcalibre calibre) const { e_.CalibreVoieA(octet(entree), octet(calibre)); }
  void ModeDiff(TindiceVoie entree, bool actif) const { e_.ModeDiff(octet(entree), actif); }
  // One sample of input `entree`, in volts.
  double Tension(TindiceVoie entree) const;

 private:
  static std::uint8_t octet(int v) { return static_cast<std::uint8_t>(v); }
  EntryPoints e_;
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace acq
