// The vendor libraries' loader on Qt's dynamic libraries (QLibrary): the
// platform's file names (libOrigaMeterUSB64.so on Linux, OrigaMeterUSB64.dll
// on Windows) searched in the program's folder and the system's library
// folders only: never the current folder, where anyone could plant a library.
#pragma once

#include "vendor/LibraryLoader.h"

#include <vector>

namespace acq {

class QtLibraryLoader : public LibraryLoader {
 public:
  explicit QtLibraryLoader(std::vector<Text> folders) : folders_(std::move(folders)) {}

  // The folders of a normal run: the program's folder `programFolder`, the
  // system's library folders (Qt's own library folder, /usr/local/lib and
  // /usr/lib on Linux), and those listed in the environment variable
  // ACQUILAB_VENDOR_PATH (separated by ':' on Linux, ';' on Windows), which
  // lets a session try the simulated libraries of tools/. The search takes
  // the candidate files in sorted order, whatever the order of the folders.
  static std::vector<Text> defaultFolders(const Text& programFolder);

  std::vector<Text> searchFolders() const override { return folders_; }
  Text libraryFileName(const Text& baseName) const override;
  bool exists(const Text& path) const override;
  LoadResult load(const Text& path) override;

 private:
  std::vector<Text> folders_;
};

}  // namespace acq
