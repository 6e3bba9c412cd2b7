// Binding of the analog interface's library.
#include "vendor/SysamLibrary.h"

#include "vendor/VendorLibrarySearch.h"

namespace acq {

namespace {

template <typename F>
F as(EntryPoint e) {
  return reinterpret_cast<F>(e);
}

}  // namespace

SysamLibrary::SysamLibrary(const EntryPoints& entries, std::unique_ptr<SharedLibrary> library)
    : e_(entries), library_(std::move(library)) {}

std::unique_ptr<SysamLibrary> SysamLibrary::charge(LibraryLoader& loader) {
  auto found = findVendorLibrary(loader, kSysamLibrary, sysam::kNoms);
  if (!found) return nullptr;
  const auto& e = found->entries;
  const EntryPoints entries{
      as<sysam::SP5_Reinitialisation>(e[0]), as<sysam::SP5_FinUtilisation>(e[1]),
      as<sysam::SP5_Presente>(e[2]),         as<sysam::SP5_ActiveVoieA>(e[3]),
      as<sysam::SP5_DesactiveVoieA>(e[4]),   as<sysam::SP5_CalibreVoieA>(e[5]),
      as<sysam::SP5_ModeDiff>(e[6]),         as<sysam::SP5_AcquisitionVoieUnique>(e[7]),
      as<sysam::SP5_Ux>(e[8])};
  return std::make_unique<SysamLibrary>(entries, std::move(found->library));
}

double SysamLibrary::Tension(TindiceVoie entree) const {
  std::uint16_t brut = 0;
  e_.AcquisitionVoieUnique(octet(entree), &brut);
  return e_.Ux(octet(entree), brut);
}

}  // namespace acq
