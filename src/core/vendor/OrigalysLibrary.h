// The USB meters' library once bound: its ten entry points, called with the
// program's texts turned into the library's 16-bit buffers and back. Loaded
// once at start and kept for the whole run.
#pragma once

#include "vendor/LibraryLoader.h"
#include "vendor/OrigalysEntryPoints.h"

#include <cstdint>
#include <memory>

namespace acq {

class OrigalysLibrary {
 public:
  struct EntryPoints {
    origalys::OpenFirstComDll OpenFirstCom;
    origalys::EnumeHIDDll EnumeHID;
    origalys::GetNumberDeviceDll GetNumberDevice;
    origalys::GetDeviceProdIdDll GetDeviceProdId;
    origalys::GetDevicePathDll GetDevicePath;
    origalys::CloseComDll CloseCom;
    origalys::OpenComDll OpenCom;
    origalys::FindTheHIDDll FindTheHID;
    origalys::SendCmdDll SendCmd;
    origalys::GetResponseDll GetResponse;
  };

  // Over entry points already bound (none null); `library` keeps them loaded.
  explicit OrigalysLibrary(const EntryPoints& entries, std::unique_ptr<SharedLibrary> library = nullptr);

  // Finds and binds library `baseName` (kOrigalysLibrary64 or
  // kOrigalysLibrary32) in the loader's folders; null when absent or not
  // loadable, with the steps reported to Trace only.
  static std::unique_ptr<OrigalysLibrary> charge(LibraryLoader& loader, const Text& baseName);

  origalys::Handle OpenFirstCom() const { return e_.OpenFirstCom(); }
  void EnumeHID(origalys::Handle h) const { e_.EnumeHID(h); }
  std::int32_t GetNumberDevice(origalys::Handle h) const { return e_.GetNumberDevice(h); }
  std::int32_t GetDeviceProdId(origalys::Handle h, std::int32_t i) const { return e_.GetDeviceProdId(h, i); }
  Text GetDevicePath(origalys::Handle h, std::int32_t i) const;
  void CloseCom(origalys::Handle h) const { e_.CloseCom(h); }
  // Opens meter `ident` at `path`; null when the path does not fit a buffer.
  origalys::Handle OpenCom(std::int32_t ident, const Text& path) const;
  bool FindTheHID(origalys::Handle h) const { return e_.FindTheHID(h); }
  // Sends `commande`; false (nothing sent) when it has more than 127 characters.
  bool SendCmd(origalys::Handle h, const Text& commande) const;
  Text GetResponse(origalys::Handle h) const;

 private:
  EntryPoints e_;
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace acq
