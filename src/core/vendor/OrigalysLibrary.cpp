// Binding of the USB meters' library and its calls with text buffers.
#include "vendor/OrigalysLibrary.h"

#include "vendor/OrigalysText.h"
#include "vendor/VendorLibrarySearch.h"

namespace acq {

namespace {

// Turns a generic entry point into its real function type. Calling through a type that differs
// from what the library exports is undefined, so each cast must match its name in kNoms.
template <typename F>
F as(EntryPoint e) {
  return reinterpret_cast<F>(e);
}

}  // namespace

// Holds the library handle next to the entry points resolved from it. A null handle suits entry
// points bound by other means.
OrigalysLibrary::OrigalysLibrary(const EntryPoints& entries, std::unique_ptr<SharedLibrary> library)
    : e_(entries), library_(std::move(library)) {}

std::unique_ptr<OrigalysLibrary> OrigalysLibrary::charge(LibraryLoader& loader, const Text& baseName) {
  auto found = findVendorLibrary(loader, baseName, origalys::kNoms);
  // Any failure to find, load or resolve the library ends here with null.
  if (!found) return nullptr;
  const auto& e = found->entries;
  // Each e[i] follows the order of kNoms, which is also the field order of EntryPoints. Reordering
  // either list binds the wrong functions.
  const EntryPoints entries{
      as<origalys::OpenFirstComDll>(e[0]),    as<origalys::EnumeHIDDll>(e[1]),
      as<origalys::GetNumberDeviceDll>(e[2]), as<origalys::GetDeviceProdIdDll>(e[3]),
      as<origalys::GetDevicePathDll>(e[4]),   as<origalys::CloseComDll>(e[5]),
      as<origalys::OpenComDll>(e[6]),         as<origalys::FindTheHIDDll>(e[7]),
      as<origalys::SendCmdDll>(e[8]),         as<origalys::GetResponseDll>(e[9])};
  return std::make_unique<OrigalysLibrary>(entries, std::move(found->library));
}

Text OrigalysLibrary::GetDevicePath(origalys::Handle h, std::int32_t i) const {
  // The path is copied out of the library's buffer, so the text outlives later calls.
  return decodeOrigalysText(e_.GetDevicePath(h, i));
}

origalys::Handle OrigalysLibrary::OpenCom(std::int32_t ident, const Text& path) const {
  // A text too long for a buffer opens nothing and returns null.
  const auto buffer = encodeOrigalysText(path);
  if (!buffer) return nullptr;
  return e_.OpenCom(ident, buffer->data());
}

bool OrigalysLibrary::SendCmd(origalys::Handle h, const Text& commande) const {
  const auto buffer = encodeOrigalysText(commande);
  if (!buffer) return false;
  // The buffer is local and is only valid for the duration of this call.
  e_.SendCmd(h, buffer->data());
  return true;
}

// The reply ends at the first zero low byte, or after kOrigalysMaxReponse characters.
Text OrigalysLibrary::GetResponse(origalys::Handle h) const { return decodeOrigalysText(e_.GetResponse(h)); }

}  // namespace acq
