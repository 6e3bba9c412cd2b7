// Candidate names and the search of the vendor libraries, with the steps
// reported to Trace.
#include "vendor/VendorLibrarySearch.h"

#include "units/Kitutil.h"

#include <algorithm>
#include <cctype>

namespace acq {

namespace {

Text lowerAscii(const Text& s) {
  Text out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The library at `path` with all of `entryPoints`, or nothing (reported to Trace).
std::optional<FoundLibrary> tryLoad(LibraryLoader& loader, const Text& path,
                                    std::span<const char* const> entryPoints) {
  LoadResult loaded = loader.load(path);
  if (!loaded.library) {
    Trace("Erreur LoadLibray " + loaded.error);
    return std::nullopt;
  }
  FoundLibrary found{std::move(loaded.library), {}, path};
  for (const char* name : entryPoints) {
    const EntryPoint entry = found.library->resolve(name);
    if (entry == nullptr) {
      Trace(path + " : point d'entrée " + name + " absent");
      return std::nullopt;
    }
    found.entries.push_back(entry);
  }
  return found;
}

}  // namespace

std::vector<Text> libraryCandidates(const std::vector<Text>& folders, const Text& fileName) {
  std::vector<Text> names;
  for (const Text& folder : folders)
    if (!folder.empty()) names.push_back(AjouteSeparateur(folder) + fileName);
  std::stable_sort(names.begin(), names.end(),
                   [](const Text& a, const Text& b) { return lowerAscii(a) < lowerAscii(b); });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const Text& a, const Text& b) { return lowerAscii(a) == lowerAscii(b); }),
              names.end());
  return names;
}

std::optional<FoundLibrary> findVendorLibrary(LibraryLoader& loader, const Text& baseName,
                                              std::span<const char* const> entryPoints) {
  const Text fileName = loader.libraryFileName(baseName);
  for (const Text& path : libraryCandidates(loader.searchFolders(), fileName)) {
    if (!loader.exists(path)) {
      Trace(path + " non trouvée");
      continue;
    }
    Trace(path + " trouvée");
    if (auto found = tryLoad(loader, path, entryPoints)) return found;
  }
  return std::nullopt;
}

}  // namespace acq
