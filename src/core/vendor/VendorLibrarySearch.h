// Finding a vendor library at start: the candidate files in the search
// folders, taken in sorted order, the first one that loads and has every
// entry point the program calls. Each step is reported to Trace only, so a
// missing library is silent.
#pragma once

#include "vendor/LibraryLoader.h"

#include <optional>
#include <span>
#include <vector>

namespace acq {

// Base names of the vendor libraries; the platform turns them into file names.
inline constexpr const char* kOrigalysLibrary64 = "OrigaMeterUSB64";  // the acquilab64 build
inline constexpr const char* kOrigalysLibrary32 = "OrigaMeterUSB";    // the acquilab build
inline constexpr const char* kSysamLibrary = "ProgrammationSYSAM_SP5";

// Each non-empty folder joined with `fileName`, sorted without regard to
// letter case, duplicates (in any letter case) kept once.
std::vector<Text> libraryCandidates(const std::vector<Text>& folders, const Text& fileName);

struct FoundLibrary {
  std::unique_ptr<SharedLibrary> library;  // keeps the library loaded
  std::vector<EntryPoint> entries;         // in the order of the names asked for, none null
  Text path;
};

// The first candidate of library `baseName` in the loader's folders that
// exists, loads and resolves every name of `entryPoints`; nothing when none
// does. A library lacking an entry point is passed over like one that does
// not load, so no call can reach a missing entry point.
std::optional<FoundLibrary> findVendorLibrary(LibraryLoader& loader, const Text& baseName,
                                              std::span<const char* const> entryPoints);

}  // namespace acq
