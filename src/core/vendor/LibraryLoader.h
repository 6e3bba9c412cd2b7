// What the program needs from the platform to use the vendors' closed
// libraries (the USB meters' and the analog interface's): whether a file is
// there, loading it, and looking its entry points up by name. The platform
// layer implements it on its dynamic-library service.
#pragma once

#include "platform/Text.h"

#include <memory>
#include <vector>

namespace acq {

// An entry point as the platform hands it out; cast to its real type before a call.
using EntryPoint = void (*)();

// One loaded library. It stays loaded for as long as the program runs, even
// after this object is released, so entry points looked up here never dangle.
class SharedLibrary {
 public:
  virtual ~SharedLibrary() = default;
  // The entry point `name` (C name, undecorated), or null when the library has none.
  virtual EntryPoint resolve(const char* name) = 0;
};

struct LoadResult {
  std::unique_ptr<SharedLibrary> library;  // null when loading failed; owned by the caller
  Text error;                              // the system's reason when it failed
};

class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // The folders searched for vendor libraries, absolute paths.
  virtual std::vector<Text> searchFolders() const = 0;
  // The platform's file name of library `baseName` ("OrigaMeterUSB64" ->
  // "libOrigaMeterUSB64.so" on Linux).
  virtual Text libraryFileName(const Text& baseName) const = 0;
  // Whether `path` names an existing regular file.
  virtual bool exists(const Text& path) const = 0;
  // Loads the library at `path` (an absolute path: no search of its own).
  virtual LoadResult load(const Text& path) = 0;
};

}  // namespace acq
