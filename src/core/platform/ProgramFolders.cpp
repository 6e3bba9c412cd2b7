// Locating the program's own files in a build folder or an installed tree.
#include "platform/ProgramFolders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace acq {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

bool folderWritable(const Text& folder) {
  if (folder.empty() || !isFolder(folder)) return false;
  // Try the folder itself: permissions, read-only mounts and access rules all count.
  for (int n = 0; n < 100; ++n) {
    const fs::path probe = fs::path(folder) / (".acquilab-probe-" + std::to_string(n));
    std::error_code ec;
    if (fs::exists(probe, ec)) continue;
    bool made = false;
    {
      std::ofstream out(probe, std::ios::binary);
      made = out.is_open();
    }
    if (made) fs::remove(probe, ec);
    return made;
  }
  return false;
}

ProgramFolders locateProgramFolders(const Text& executableFolder, const Text& installedData, const Text& userFolder) {
  ProgramFolders f;
  f.programFolder = executableFolder;
  f.userFolder = userFolder;
  f.dataFolder = executableFolder;
  const fs::path installed = (fs::path(executableFolder) / installedData).lexically_normal();
  if (!isFolder(fs::path(executableFolder) / "help") && !installedData.empty() && isFolder(installed)) {
    f.installed = true;
    f.dataFolder = installed.string();
    if (!f.dataFolder.empty() && f.dataFolder.back() == '/' && f.dataFolder.size() > 1) f.dataFolder.pop_back();
  }
  // Without a user folder the writes stay where they were, and fail there as before.
  f.dataFolderWritable = userFolder.empty() || (!f.installed && folderWritable(f.dataFolder));
  return f;
}

}  // namespace acq
